/*
 * Lets the user choose which control buttons a bar shows and which bitmap files they are cut from.
 * Two lists split the button codes into unused and used, and moving an item from one to the other
 * is the whole edit. The file paths are edited as copies in m_strFiles. Nothing of this reaches
 * the bar until Applied, which hands over the used codes, reloads the images of changed files and
 * reports the new layout.
 */
#include "CButtonsPage.h"

#include "CBarButtons.h"
#include "CButtonFilesDlg.h"
#include "CColorButton.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "CSheetServices.h"
#include "PageWidgets.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
// The page counts from code 0 up to one of these two, so the log buttons must come after the plain
// ones in the code order.
constexpr int lastPlainButton = CBarButtons::buttonCountdownMode;
constexpr int lastLogButton = CBarButtons::buttonReport;

// Makes an item that belongs to no list yet; the caller's addItem hands it over. The code travels
// as item data because the row changes with each move.
QListWidgetItem* ButtonItem(int code)
{
    auto* item = new QListWidgetItem(
        QCoreApplication::translate("CBarButtons", CBarButtons::GetButtonName(code)));
    item->setData(Qt::UserRole, code);
    return item;
}
} // namespace

CButtonsPage::CButtonsPage(CBarButtons& bar)
    : CKivoPropertyPage(tr("Control Buttons")), m_bar(bar),
      m_runDialog([](QDialog& dialog) { return dialog.exec(); })
{
    setObjectName(QStringLiteral("buttonsPage"));
    const CDisplayMgr* display = bar.GetDisplayMgr();
    const bool logging = display != nullptr && display->GetProfile().m_bLogging != 0;
    // Indexed by button group. OnFiles passes this array to CButtonFilesDlg, so the groups must
    // keep the order of its File enum: stopwatch, mode, log.
    m_strFiles[CBarButtons::groupStopwatch] = bar.m_strStopwatchBitmapFile;
    m_strFiles[CBarButtons::groupMode] = bar.m_strModeBitmapFile;
    m_strFiles[CBarButtons::groupLog] = bar.m_strLogBitmapFile;

    m_unused = new QListWidget(this);
    m_unused->setObjectName(QStringLiteral("unusedList"));
    m_used = new QListWidget(this);
    m_used->setObjectName(QStringLiteral("usedList"));
    // The used buttons keep the order of the code list, as the page opens.
    const std::vector<int> used = bar.GetUsedButtons();
    const int last = logging ? lastLogButton : lastPlainButton;
    for (int code = 0; code <= last; ++code)
    {
        // Each code up to last goes into exactly one list. Without logging the log codes appear in
        // neither, so the list that Applied hands to the bar has none of them.
        const bool inUse = std::find(used.begin(), used.end(), code) != used.end();
        (inUse ? m_used : m_unused)->addItem(ButtonItem(code));
    }

    auto button = [this](const QString& text, const QString& name)
    {
        auto* made = new QPushButton(text, this);
        made->setObjectName(name);
        made->setAutoDefault(false);
        return made;
    };
    QPushButton* use = button(QStringLiteral(">"), QStringLiteral("useButton"));
    QPushButton* unuse = button(QStringLiteral("<"), QStringLiteral("unuseButton"));
    QPushButton* unuseAll = button(QStringLiteral("<<"), QStringLiteral("unuseAllButton"));
    QPushButton* files = button(tr("Button &Files..."), QStringLiteral("filesButton"));
    connect(use, &QPushButton::clicked, this, [this] { OnUse(); });
    connect(unuse, &QPushButton::clicked, this, [this] { OnUnuse(); });
    connect(unuseAll, &QPushButton::clicked, this, [this] { OnUnuseAll(); });
    connect(files, &QPushButton::clicked, this, [this] { OnFiles(); });
    m_transparent =
        BindCheck(tr("&Transparent"), QStringLiteral("transparentBox"), bar.m_bTransparent);
    m_color = BindColor(tr("&Color..."), QStringLiteral("colorButton"), bar.m_crBackground);

    auto* unusedLabel = new QLabel(tr("&Unused Buttons:"), this);
    unusedLabel->setBuddy(m_unused);
    auto* usedLabel = new QLabel(tr("Used &Buttons:"), this);
    usedLabel->setBuddy(m_used);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QPushButton* move : {use, unuse, unuseAll})
        moves->addWidget(move);
    moves->addStretch(1);
    auto* grid = new QGridLayout;
    grid->addWidget(unusedLabel, 0, 0);
    grid->addWidget(usedLabel, 0, 2);
    grid->addWidget(m_unused, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(m_used, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_transparent);
    bottom->addWidget(m_color);
    bottom->addStretch(1);
    bottom->addWidget(files);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(bottom);
}

// Moves the current item of one list to the end of the other. Both directions use it, with the
// lists swapped.
void CButtonsPage::MoveSelected(QListWidget* from, QListWidget* to)
{
    const int row = from->currentRow();
    if (row < 0)
    {
        CSheetServices::Current()->Beep();
        return;
    }
    // takeItem gives up ownership and addItem takes it, so the same item moves over with its code.
    to->addItem(from->takeItem(row));
    // Selects the moved item in its new list, so the opposite button can send it straight back.
    to->setCurrentRow(to->count() - 1);
    SetModified();
}

void CButtonsPage::OnUse()
{
    MoveSelected(m_unused, m_used);
}

void CButtonsPage::OnUnuse()
{
    MoveSelected(m_used, m_unused);
}

void CButtonsPage::OnUnuseAll()
{
    // Taking an item shifts the rest up, so row 0 is the next one until the list is empty, and the
    // buttons keep their order.
    while (m_used->count() > 0)
        m_unused->addItem(m_used->takeItem(0));
    SetModified();
}

// The dialog starts from the page's copies and not from the bar, so opening it again before an
// apply shows the earlier choice.
void CButtonsPage::OnFiles()
{
    const CDisplayMgr* display = m_bar.GetDisplayMgr();
    CButtonFilesDlg dialog(m_strFiles, display != nullptr && display->GetProfile().m_bLogging,
                           this);
    // Any result but Accepted leaves the copies and the modified state as they were.
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    for (int group = 0; group < CButtonFilesDlg::fileCount; ++group)
        m_strFiles[group] = dialog.GetPath(group);
    SetModified();
}

// Passes the used codes on in list order, from top to bottom. Transparency and colour are bound in
// the constructor and need no copying here.
void CButtonsPage::Applied()
{
    std::vector<int> used;
    used.reserve(static_cast<std::size_t>(m_used->count()));
    for (int row = 0; row < m_used->count(); ++row)
        used.push_back(m_used->item(row)->data(Qt::UserRole).toInt());
    m_bar.SetUsedButtons(used);
    // Same order as the groups, so one index serves the stored path, the edited copy and
    // LoadButtonImages.
    std::string* stored[3] = {&m_bar.m_strStopwatchBitmapFile, &m_bar.m_strModeBitmapFile,
                              &m_bar.m_strLogBitmapFile};
    for (int group = 0; group < 3; ++group)
    {
        // An unchanged path keeps its loaded images. If just the mode file differs, group 1 alone
        // is reloaded.
        if (*stored[group] == m_strFiles[group])
            continue;
        *stored[group] = m_strFiles[group];
        // Gets the group number and no path, so the new path is stored in the bar first.
        m_bar.LoadButtonImages(group);
    }
    // Comes last, so the parent lays out the display with the new buttons and images. A bar
    // without a display has no one to tell.
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::layoutChanged);
}
