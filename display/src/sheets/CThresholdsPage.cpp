/*
 * Lists a display's thresholds and lets the user add, edit and delete them on the page's own
 * copies. The edits change m_items, and Fill then rebuilds the list widget from it, so that row n
 * stands for m_items[n], and has ShowSelection show the current row's settings. Adding and editing
 * both end in Insert, which keeps the order by time. OnApply writes the result to the display.
 */
#include "CThresholdsPage.h"

#include "CDisplayMgr.h"
#include "CEditThresholdDlg.h"
#include "CPrompter.h"
#include "CSheetServices.h"
#include "CThreshold.h"
#include "Cp1252.h"
#include "DisplayColor.h"
#include "PageWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// These values index both m_info and the captions in the constructor, so a new line needs a place
// in each; m_info has room for the five listed.
enum InfoLine
{
    blinkLine,
    transparentLine,
    soundLine,
    messageLine,
    outputsLine,
    infoLineCount
};
} // namespace

CThresholdsPage::CThresholdsPage(CDisplayMgr& display)
    : CKivoPropertyPage(tr("Thresholds")), m_display(display),
      m_runDialog([](QDialog& dialog) { return dialog.exec(); })
{
    setObjectName(QStringLiteral("thresholdsPage"));
    // The copies keep the display's order without sorting, and Insert relies on that order being
    // ascending.
    for (int i = 0; i < display.m_arThresholds.GetSize(); ++i)
        m_items.push_back(std::make_unique<CThreshold>(display.m_arThresholds.GetAt(i)));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("thresholdList"));
    auto* add = new QPushButton(tr("A&dd..."), this);
    add->setObjectName(QStringLiteral("addButton"));
    m_edit = new QPushButton(tr("&Edit..."), this);
    m_edit->setObjectName(QStringLiteral("editButton"));
    m_delete = new QPushButton(tr("De&lete"), this);
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    auto* column = new QVBoxLayout;
    for (QPushButton* button : {add, m_edit, m_delete})
    {
        // Inside a dialog push buttons are auto-default, so Enter could press one of these instead
        // of the sheet's default button.
        button->setAutoDefault(false);
        column->addWidget(button);
    }
    column->addStretch(1);
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { OnEdit(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    OnListActivate(m_list, [this] { OnEdit(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { ShowSelection(); });

    auto* info = new QGridLayout;
    info->setColumnStretch(1, 1);
    const QString names[infoLineCount] = {tr("Blink:"), tr("Transparent:"), tr("WAV File:"),
                                          tr("Message:"), tr("Outputs:")};
    for (int line = 0; line < infoLineCount; ++line)
    {
        m_info[line] = new QLabel(this);
        m_info[line]->setObjectName(QStringLiteral("info%1").arg(line));
        info->addWidget(new QLabel(names[line], this), line, 0);
        info->addWidget(m_info[line], line, 1, 1, 3);
    }
    const QString colorNames[3] = {tr("Bright"), tr("Dim"), tr("Background")};
    auto* squares = new QHBoxLayout;
    for (int i = 0; i < 3; ++i)
    {
        m_squares[i] = new QLabel(this);
        m_squares[i]->setObjectName(QStringLiteral("square%1").arg(i));
        m_squares[i]->setFixedSize(16, 16);
        m_squares[i]->setFrameShape(QFrame::Box);
        m_squares[i]->setAutoFillBackground(true);
        squares->addWidget(new QLabel(colorNames[i], this));
        squares->addWidget(m_squares[i]);
        squares->addSpacing(12);
    }
    squares->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(column);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(info);
    layout->addLayout(squares);
    // This comes last because ShowSelection writes to the labels and squares made above. With no
    // thresholds, -1 means no selection.
    Fill(m_items.empty() ? -1 : 0);
}

CThresholdsPage::~CThresholdsPage() = default;

void CThresholdsPage::Fill(int selected)
{
    m_list->clear();
    for (const auto& threshold : m_items)
        m_list->addItem(FromCp1252(threshold->GetTimeString()));
    m_list->setCurrentRow(selected);
    // Setting a row that is already current sends no signal, as with -1 on an empty list, so the
    // details are refreshed directly.
    ShowSelection();
}

void CThresholdsPage::ShowSelection()
{
    const int row = m_list->currentRow();
    // A row outside m_items, such as -1, counts as no selection: Edit and Delete are disabled and
    // the info lines go blank.
    const CThreshold* threshold =
        row >= 0 && row < GetCount() ? m_items[static_cast<std::size_t>(row)].get() : nullptr;
    m_edit->setEnabled(threshold != nullptr);
    m_delete->setEnabled(threshold != nullptr);
    std::string sound;
    std::string message;
    const int outputs = threshold != nullptr ? threshold->GetOutputs().GetCount() : 0;
    if (threshold != nullptr)
    {
        threshold->GetSoundPath(sound);
        threshold->GetMessage(message);
    }
    auto onOff = [threshold](int on) {
        return threshold == nullptr ? QString() : on ? tr("ON") : tr("OFF");
    };
    // The null test is needed here too, because the argument is evaluated before onOff makes its
    // own check.
    m_info[blinkLine]->setText(onOff(threshold != nullptr && threshold->IsBlink()));
    m_info[transparentLine]->setText(onOff(threshold != nullptr && threshold->IsTransparent()));
    m_info[soundLine]->setText(FromCp1252(sound));
    m_info[messageLine]->setText(FromCp1252(message));
    m_info[outputsLine]->setText(threshold == nullptr ? QString()
                                 : outputs > 0        ? tr("%1 outputs configured").arg(outputs)
                                                      : tr("No outputs configured"));
    for (int i = 0; i < 3; ++i)
    {
        std::uint32_t color = 0;
        // The indexes follow the captions Bright, Dim and Background. On a zero result the square
        // takes the palette's Button colour, which is still intact because only the Window role is
        // ever changed here.
        const int set = threshold == nullptr ? 0
                        : i == 0             ? threshold->GetHiColor(&color)
                        : i == 1             ? threshold->GetLoColor(&color)
                                             : threshold->GetBackgroundColor(&color);
        QPalette palette = m_squares[i]->palette();
        palette.setColor(QPalette::Window,
                         set ? ColorFromRef(color) : palette.color(QPalette::Button));
        m_squares[i]->setPalette(palette);
    }
}

void CThresholdsPage::Insert(std::unique_ptr<CThreshold> threshold)
{
    auto at = m_items.begin();
    // Equal times are passed over, so a newcomer goes behind them: 10 put into 5, 10, 10, 20 stops
    // at 20 and gets index 3.
    while (at != m_items.end() && (*at)->GetTime() <= threshold->GetTime())
        ++at;
    // The index is taken first, as the insert may invalidate the iterator.
    const int index = static_cast<int>(at - m_items.begin());
    m_items.insert(at, std::move(threshold));
    Fill(index);
    SetModified();
}

void CThresholdsPage::OnAdd()
{
    double time = 0.0;
    if (CSheetServices::Current()->BrowseTime(&time, 1, m_display.GetProfile().m_bNegativeTimes) !=
        1)
        return;
    auto threshold = std::make_unique<CThreshold>();
    threshold->SetTime(time);
    Insert(std::move(threshold));
}

void CThresholdsPage::OnEdit()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= GetCount())
    {
        CSheetServices::Current()->Beep();
        return;
    }
    // The dialog gets a copy, so a cancelled edit changes neither the list nor the modified state.
    auto copy = std::make_unique<CThreshold>(m_items[static_cast<std::size_t>(row)].get());
    CEditThresholdDlg dialog(*copy, m_display, this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    // The old entry is removed and the copy inserted afresh, since its time may have changed. Even
    // with the same time it lands behind others of equal time.
    m_items.erase(m_items.begin() + row);
    Insert(std::move(copy));
}

void CThresholdsPage::OnDelete()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= GetCount())
    {
        CSheetServices::Current()->Beep();
        return;
    }
    if (Prompt(ToCp1252(tr("Are you sure you want to delete this threshold?")), CPrompter::OkCancel,
               CPrompter::Question) != CPrompter::AnswerOk)
        return;
    m_items.erase(m_items.begin() + row);
    // Selects the threshold that moved up, or the new last one: deleting row 2 of 3 gives min(2,
    // 1) = 1, and deleting the only one gives -1.
    Fill(std::min(row, GetCount() - 1));
    SetModified();
}

void CThresholdsPage::OnApply()
{
    // The display's list is emptied first, or the old entries would stay beside the new. It gets
    // fresh copies, so the page keeps its own for further edits after an apply.
    m_display.m_arThresholds.RemoveAll();
    for (const auto& threshold : m_items)
        m_display.m_arThresholds.Add(std::make_unique<CThreshold>(threshold.get()));
}
