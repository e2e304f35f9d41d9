/*
 * Lists the display's bars and lets the user add, delete, reorder, hide and configure them. Row i
 * of the list stands for bar i of the display, and the handlers rely on that to find their bar.
 * After adding, deleting, moving or editing properties, the handler changes the display first and
 * then calls Fill, which rebuilds the list and restores a selection. Adding, deleting, moving and
 * ticking also tell the display's parent that the layout changed.
 */
#include "CBarsPage.h"

#include "CAddBarDlg.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "CPrompter.h"
#include "CSheetServices.h"
#include "Cp1252.h"
#include "PageWidgets.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
QPushButton* PageButton(QWidget* page, const QString& text, const QString& name)
{
    auto* button = new QPushButton(text, page);
    button->setObjectName(name);
    // In a dialog an auto-default button can be pressed by Enter when it has the focus. Switched
    // off, Enter does not add or delete a bar by accident.
    button->setAutoDefault(false);
    return button;
}
} // namespace

CBarsPage::CBarsPage(CDisplayMgr& display)
    : CKivoPropertyPage(tr("Bars")), m_display(display),
      m_runAddDialog([](CAddBarDlg& dialog) { return dialog.exec(); })
{
    setObjectName(QStringLiteral("barsPage"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("barList"));
    QPushButton* add = PageButton(this, tr("A&dd..."), QStringLiteral("addButton"));
    QPushButton* remove = PageButton(this, tr("De&lete"), QStringLiteral("deleteButton"));
    QPushButton* up = PageButton(this, tr("Move &Up"), QStringLiteral("upButton"));
    QPushButton* down = PageButton(this, tr("&Move Down"), QStringLiteral("downButton"));
    QPushButton* properties =
        PageButton(this, tr("&Properties..."), QStringLiteral("propertiesButton"));
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(up, &QPushButton::clicked, this, [this] { OnMoveUp(); });
    connect(down, &QPushButton::clicked, this, [this] { OnMoveDown(); });
    connect(properties, &QPushButton::clicked, this, [this] { OnProperties(); });
    OnListActivate(m_list, [this] { OnProperties(); });
    connect(m_list, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { OnItemChanged(item); });

    auto* column = new QVBoxLayout;
    for (QPushButton* button : {add, remove, up, down, properties})
        column->addWidget(button);
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_list, 1);
    row->addLayout(column);

    auto* note = new QLabel(
        tr("IMPORTANT:  Pressing Cancel will not undo any changes made on this tab."), this);
    note->setObjectName(QStringLiteral("importantLabel"));
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addWidget(note);
    // Row 0 starts out selected; -1 for a display without bars selects nothing.
    Fill(display.GetBarCount() > 0 ? 0 : -1);
}

// Rebuilds the list from the display. A row outside the list, such as -1, leaves the selection
// alone.
void CBarsPage::Fill(int selected)
{
    // While this is set OnItemChanged returns at once, so a half-built list cannot write its check
    // states into the bars.
    m_bFilling = true;
    m_list->clear();
    for (int i = 0; i < m_display.GetBarCount(); ++i)
    {
        const CBar* bar = m_display.GetBar(i);
        auto* item = new QListWidgetItem(
            QCoreApplication::translate("CBar", GetBarTypeName(bar->GetType())));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(bar->m_bVisible ? Qt::Checked : Qt::Unchecked);
        m_list->addItem(item);
    }
    if (selected >= 0 && selected < m_list->count())
        m_list->setCurrentRow(selected);
    m_bFilling = false;
}

void CBarsPage::OnItemChanged(QListWidgetItem*)
{
    if (m_bFilling)
        return;
    // Writes the visible state of every row instead of looking up the changed one. The double
    // bound keeps both indexes valid if list and display differ in length.
    for (int i = 0; i < m_list->count() && i < m_display.GetBarCount(); ++i)
        m_display.GetBar(i)->m_bVisible = m_list->item(i)->checkState() == Qt::Checked ? 1 : 0;
    m_display.NotifyParent(CDisplayNotifyEvent::layoutChanged);
}

void CBarsPage::OnAdd()
{
    CAddBarDlg dialog(m_display.GetProfile(), this);
    // A cancelled dialog and one without a selected type both end here, with no beep.
    if (m_runAddDialog(dialog) != QDialog::Accepted || dialog.GetType() < 0)
        return;
    // A null result means that the display took no bar, so the list still matches it and needs no
    // refill.
    if (m_display.AddBar(dialog.GetType()) == nullptr)
    {
        CSheetServices::Current()->Beep();
        return;
    }
    // The new bar is the last one: with four bars now, row 3 is selected.
    Fill(m_display.GetBarCount() - 1);
    m_display.NotifyParent(CDisplayNotifyEvent::layoutChanged);
}

void CBarsPage::OnDelete()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_display.GetBarCount())
    {
        CSheetServices::Current()->Beep();
        return;
    }
    if (Prompt(ToCp1252(tr("Are you sure you want to delete the selected display bar?")),
               CPrompter::YesNo, CPrompter::Question) != CPrompter::AnswerYes)
        return;
    // The row was checked against the bar count above, so GetBar gets a valid index.
    m_display.DeleteBar(m_display.GetBar(row));
    // The selection stays on the same row, or goes to the new last one. Deleting row 2 of three
    // bars gives min(2, 1) = 1; deleting the sole bar gives min(0, -1) = -1, no selection.
    Fill(std::min(row, m_display.GetBarCount() - 1));
    m_display.NotifyParent(CDisplayNotifyEvent::layoutChanged);
}

// Moves the selected bar by step rows, -1 for up and 1 for down. The target is not checked here:
// on the top row MoveBar is asked for -1, and when it answers false the page beeps and leaves the
// list as it is.
void CBarsPage::Move(int step)
{
    const int row = m_list->currentRow();
    const int to = row + step;
    if (row < 0 || !m_display.MoveBar(row, to))
    {
        CSheetServices::Current()->Beep();
        return;
    }
    // Selects the target row, so the selection travels with the bar and repeated clicks keep
    // moving the same one.
    Fill(to);
    m_display.NotifyParent(CDisplayNotifyEvent::layoutChanged);
}

void CBarsPage::OnProperties()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_display.GetBarCount())
    {
        CSheetServices::Current()->Beep();
        return;
    }
    m_display.GetBar(row)->DoProperties();
    // Reads the bars again, since the visible state shown here may have changed meanwhile, and
    // returns to the same row.
    Fill(row);
}
