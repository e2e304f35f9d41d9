/*
 * Runs the item list window: it owns the item list, the table that shows it, the settings and the
 * helpers for updates, clock, countdowns, clipboard and tray. Create works in a fixed order:
 * table, view settings, program settings, data file, rows, then clock and startup updates.
 * RebuildList is the path from item list to screen: filter, sort, hand the rows to the model, put
 * back scroll position and selection. Updates go through m_requests to the worker held by
 * m_notices. The destructor saves the settings while the table still exists.
 */
#include "CItemView.h"

#include "CClipboardWatch.h"
#include "CCountdowns.h"
#include "CCountryDlg.h"
#include "CDesktopPresence.h"
#include "CFrameHost.h"
#include "CItem.h"
#include "CItemDelegate.h"
#include "CItemList.h"
#include "CItemModel.h"
#include "CItemTable.h"
#include "CListClock.h"
#include "CQuickStartDlg.h"
#include "CUpdateRequests.h"
#include "CUpdateWorker.h"
#include "CWorkerNotices.h"
#include "Cp1252.h"
#include "FontConversion.h"
#include "ItemSort.h"
#include "SettingsKeyAccess.h"

#include <QDialog>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <unordered_set>

namespace
{
// The flag images are 14 pixels high; a row leaves a little room around
// its text or image.
constexpr int minimumRowContent = FlagImages::imageHeight;
// A row is as high as the taller of font and image, plus this: a 12-pixel font gives 14 + 4 = 18,
// a 20-pixel font 20 + 4 = 24.
constexpr int rowExtra = 4;

const char* const columnWidthsName = "ColumnWidths3";
const char* const sortColumnName = "SortColumn";
const char* const fontName = "Font";
} // namespace

CItemView::CItemView(CFrameHost& frame, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_connection(&m_timeSync),
      m_list(std::make_unique<CItemList>(&m_connection))
{
    // The order matters: m_requests takes the worker that m_notices holds, so the notices have to
    // exist first.
    m_notices = std::make_unique<CWorkerNotices>(*this, *m_list);
    m_clipboardWatch = std::make_unique<CClipboardWatch>(*this);
    m_countdowns = std::make_unique<CCountdowns>(*this, m_frame);
    m_clock = std::make_unique<CListClock>(*this, m_frame);
    m_desktop = std::make_unique<CDesktopPresence>(*this, m_frame);
    m_requests = std::make_unique<CUpdateRequests>(*m_list, m_notices->Worker(),
                                                   [this] { return m_timeSync.IsOnline(); });

    m_askSite = [this] { return CCountryDlg::Ask(this); };
    m_openUrl = [this](const std::string& url) { OpenInBrowser(url); };
    m_runMenu = [](QMenu& menu, const QPoint& at) { return menu.exec(at); };
    m_runDialog = [](QDialog& dialog) { return dialog.exec(); };
    m_quickStart = [this](std::uint8_t& show) { CQuickStartDlg::ShowAtStartup(this, show); };
}

CItemView::~CItemView()
{
    // Set first, so that SetStatusText no longer reaches for the frame while the helpers below are
    // shut down.
    m_bShuttingDown = true;
    m_countdowns->CloseTimerWindow(false);
    m_desktop->RemoveTrayIcon();
    m_notices->ShutDown();
    m_clock->Stop();
    // A view that was not fully created saves nothing, so the stored values stay. The widths are
    // read from the table's header, which is why this happens before the table is deleted.
    if (m_bCreated)
    {
        SaveViewSettings();
        m_settings.m_tsTimeOffset = m_timeSync.GetTimeOffset();
        m_settings.SaveSettings();
    }
    // The list control reads the item list; it goes before the list does.
    delete m_table;
    // The cleared pointers matter: FindRow, SelectedItems, RebuildList and others test them and do
    // nothing when called late in the shutdown.
    m_table = nullptr;
    delete m_delegate;
    m_delegate = nullptr;
    delete m_model;
    m_model = nullptr;
}

void CItemView::SetNotificationAllowance(std::size_t notifications)
{
    m_notices->SetAllowance(notifications);
}

// ---- creation -----------------------------------------------------------------

bool CItemView::Create()
{
    if (m_bCreated)
        return true;

    // The list control and its columns.
    CreateListControl();
    if (!m_table)
        return false;

    // The view's own settings: sort column, font and column widths.
    m_nSortColumn = defaultSortColumn;
    m_settings.m_lfFont = LogFont();
    ReadViewSettings();

    // Whole-row selection is set with the control; the flag images.
    m_model->SetFlagImages(FlagImages::Load());

    // Font and background.
    ApplyListFont();
    ApplyListColors();

    // The program's settings, with the first-run questions and the
    // synchronisation with the site.
    LoadProgramSettings();

    // The large display.
    m_countdowns->CreateLargeDisplay();

    // The data file, with every text and remaining time computed.
    LoadDataFile();

    // The rows, and the countdown pointed at the next item to end.
    RebuildList();

    // From here on a copied item address is pasted.
    m_clipboardWatch->Join();

    // The first automatic update is due at once.
    m_clock->ResetAutoUpdateSchedule();
    m_clock->Start(CListClock::periodMs);

    ShowQuickstartIfSet();

    // The updates on start the settings ask for.
    RunStartupUpdates();

    m_desktop->Create();

    // From here on the destructor saves the settings; the early return above leaves the stored
    // ones alone.
    m_bCreated = true;
    LayoutDisplay();
    return true;
}

void CItemView::CreateListControl()
{
    m_table = new CItemTable(this);
    m_table->setObjectName(QStringLiteral("itemList"));
    m_table->setGeometry(5, 5, 295, 295);
    m_model = new CItemModel(*m_list, this);
    m_delegate = new CItemDelegate(*m_list, *m_model, this);
    m_table->setModel(m_model);
    m_table->setItemDelegate(m_delegate);

    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setCornerButtonEnabled(false);
    m_table->setFrameShape(QFrame::StyledPanel);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);

    QHeaderView* rows = m_table->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);

    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
    header->setStretchLastSection(false);
    // Lets stored widths of a few pixels stand; the header would otherwise raise them to its
    // style's minimum.
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Works only after setModel, as the header has no columns to size before that.
    for (int column = 0; column < columnCount; ++column)
        header->resizeSection(column, CItemModel::columns[column].defaultWidth);

    connect(header, &QHeaderView::sectionClicked, this, &CItemView::OnColumnClick);
    connect(m_table, &QTableView::customContextMenuRequested, this, &CItemView::OnRightClick);
    connect(m_table, &QTableView::doubleClicked, this, &CItemView::OnDoubleClick);
}

void CItemView::ReadViewSettings()
{
    std::int32_t widths[columnCount];
    std::unique_ptr<CSettingsKey> key = OpenSettingsKey();
    // The default widths follow the list's font, so the font goes first.
    if (key)
    {
        std::int32_t sort = m_nSortColumn;
        key->QueryBinary(sortColumnName, &sort, sizeof sort);
        m_nSortColumn = sort;
        key->QueryBinary(fontName, &m_settings.m_lfFont, sizeof(LogFont));
    }
    // The array has no values yet. Every element gets a default first, so that the columns have
    // usable widths even when no settings key could be opened.
    for (int column = 0; column < columnCount; ++column)
        widths[column] = DefaultColumnWidth(column);
    if (key)
        key->QueryBinary(columnWidthsName, widths, sizeof widths);
    ApplyColumnWidths(widths);
}

void CItemView::ApplyColumnWidths(const std::int32_t (&widths)[columnCount])
{
    // Only the low 16 bits count: a stored 65626 (0x1005A) gives 90. A result of 0 hides the
    // column, see SetColumnWidth.
    for (int column = 0; column < columnCount; ++column)
        SetColumnWidth(column,
                       static_cast<int>(static_cast<std::uint32_t>(widths[column]) & 0xFFFF));
}

int CItemView::DefaultColumnWidth(int column) const
{
    if (column < 0 || column >= columnCount)
        return 0;
    const int width = CItemModel::columns[column].defaultWidth;
    const QFontMetricsF metrics(FontFromLogFont(m_settings.m_lfFont));
    const struct
    {
        int column;
        QString text;
    } widest[] = {{ColTimeLeft, QStringLiteral("24d 23h 59m 59s")},
                  {ColItemNumber, QStringLiteral("888888888888")}};
    // One factor serves all columns and never falls below 1, so a small font leaves the defaults.
    // If one sample text with its padding needs 135 pixels in a 90-pixel column and the other
    // needs less, the factor is 1.5: Description goes from 350 to 525, Flags from 50 to 75.
    double scale = 1.0;
    for (const auto& [sample, text] : widest)
        scale = std::max(scale, (metrics.horizontalAdvance(text) + 2 * CItemDelegate::cellPadding) /
                                    CItemModel::columns[sample].defaultWidth);
    return static_cast<int>(std::ceil(width * scale));
}

int CItemView::GetColumnWidth(int column) const
{
    if (!m_table || column < 0 || column >= columnCount)
        return 0;
    const QHeaderView* header = m_table->horizontalHeader();
    // A hidden column reports 0, which SaveViewSettings stores and SetColumnWidth turns into a
    // hidden column again on the next start.
    return header->isSectionHidden(column) ? 0 : header->sectionSize(column);
}

void CItemView::SetColumnWidth(int column, int width)
{
    if (!m_table || column < 0 || column >= columnCount)
        return;
    QHeaderView* header = m_table->horizontalHeader();
    if (width <= 0)
    {
        header->hideSection(column);
        return;
    }
    header->showSection(column);
    header->resizeSection(column, width);
}

void CItemView::SaveViewSettings()
{
    if (!m_table)
        return;
    std::int32_t widths[columnCount];
    for (int column = 0; column < columnCount; ++column)
        widths[column] = GetColumnWidth(column);
    auto key = CreateSettingsKey();
    if (!key)
        return;
    key->SetBinary(columnWidthsName, widths, sizeof widths);
    const std::int32_t sort = m_nSortColumn;
    key->SetBinary(sortColumnName, &sort, sizeof sort);
    key->SetBinary(fontName, &m_settings.m_lfFont, sizeof(LogFont));
    CommitSettingsKey(*key, false);
}

void CItemView::LoadProgramSettings()
{
    CProgramSettings::LoadHooks hooks;
    hooks.versionCheck = m_versionCheck;
    hooks.askSite = m_askSite;
    // Reads the offset when LoadSettings calls it, not when the hook is made. The offset is handed
    // over before the site, so SetSite starts from the stored one.
    hooks.setSite = [this](std::int32_t site)
    {
        m_timeSync.SetTimeOffset(m_settings.m_tsTimeOffset);
        m_timeSync.SetSite(site, m_list.get());
    };
    m_settings.LoadSettings(hooks);
}

void CItemView::LoadDataFile()
{
    m_list->Load();
    // One offset serves both steps, so end texts and remaining times agree. RebuildList has to
    // come later, as its filter asks IsEnded.
    const DateTimeSpan offset = m_timeSync.GetTimeOffset();
    m_list->RefreshEndTexts(offset);
    m_list->RecomputeAll(offset);
}

void CItemView::ShowQuickstartIfSet()
{
    // The flag goes by reference: the dialog can change it, and the destructor saves the settings
    // with the new value.
    if (m_settings.m_bShowQuickstart && m_quickStart)
        m_quickStart(m_settings.m_bShowQuickstart);
}

void CItemView::RunStartupUpdates()
{
    if (m_settings.m_bUpdateOpenOnStart)
        UpdateOpenItems(0);
    if (m_settings.m_bUpdateEndedOnStart)
        UpdateEndedItems();
    if (m_settings.m_bUpdateOpenOnStart)
        UpdateOpenItems(0);
}

// ---- the list -------------------------------------------------------------------

void CItemView::RebuildList()
{
    if (!m_table)
        return;
    m_countdowns->SetCountdownTarget(nullptr);

    // In per-row scrolling the scroll bar's value is the top row's index.
    const int topRow = m_table->verticalScrollBar()->value();
    // The refill resets the model, which would drop the selection: an item
    // ending, an update or an edit must not take away the rows the user
    // picked. The rows still listed are selected again.
    const std::vector<CItem*> selectedBefore = SelectedItems();
    // With no current row the index has row -1 and ItemAt answers null. Both old pointers and
    // selection are later only compared with the new rows, not followed, so an item may have left
    // the list meanwhile.
    const CItem* currentBefore = m_model->ItemAt(m_table->selectionModel()->currentIndex().row());

    std::vector<CItem*> rows;
    {
        std::lock_guard lock(m_list->Lock());
        const auto& items = m_list->Items();
        rows.reserve(items.size());
        m_clock->ClearHiddenItems();
        // Each item goes in at the top, so the rows start in reverse list order.
        for (auto it = items.rbegin(); it != items.rend(); ++it)
        {
            CItem& item = **it;
            // Both kinds of item must also pass the last test: an ended item with m_bShowEnded on
            // is still left out when m_bBidder is set and its m_bMyItem is 0.
            if ((!item.IsEnded() && !m_settings.m_bShowOpen) ||
                (item.IsEnded() && !m_settings.m_bShowEnded) ||
                (m_settings.m_bBidder && item.m_bMyItem == 0))
            {
                // Open items without a row are handed to the clock, whose list was cleared above
                // so that none stays there from the last refill; ended ones are not.
                if (!item.IsEnded())
                    m_clock->AddHiddenItem(item);
                continue;
            }
            rows.push_back(it->get());
        }
        SortItemRows(rows, m_nSortColumn);
        PutNoEndRowsInListOrder(rows, m_nSortColumn, items);
    }
    m_model->SetRows(std::move(rows));

    // The view lays out a reset model later; the scroll range must be there
    // now for the old position to be taken.
    m_table->doItemsLayout();
    // The scroll bar limits the value to its range, so a list that became shorter simply shows its
    // end.
    m_table->verticalScrollBar()->setValue(topRow);
    RestoreSelection(selectedBefore, currentBefore);
    m_table->viewport()->update();
}

void CItemView::RestoreSelection(const std::vector<CItem*>& selected, const CItem* current)
{
    QItemSelectionModel* selectionModel = m_table->selectionModel();
    if (current)
    {
        // NoUpdate moves the current row without touching the selection. An item no longer listed
        // gives -1, and the list is left without a current row.
        const int row = m_model->FindRow(current);
        if (row >= 0)
            selectionModel->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
    }
    if (selected.empty())
        return;
    // One range per run of neighbouring rows, so a large selection costs one
    // pass over the rows.
    const std::unordered_set<const CItem*> wanted(selected.begin(), selected.end());
    // Each range must reach the last column: SelectedItems and SelectedCount ask selectedRows,
    // which counts a row only when all its columns are selected.
    const int lastColumn = m_model->columnCount() - 1;
    QItemSelection selection;
    const int rows = m_model->rowCount();
    for (int row = 0; row < rows;)
    {
        if (!wanted.count(m_model->ItemAt(row)))
        {
            ++row;
            continue;
        }
        // row stops one past the run, hence row - 1 as its end: selected rows 2, 3, 4 and 7 give
        // the ranges 2 to 4 and 7 to 7.
        const int first = row;
        while (row < rows && wanted.count(m_model->ItemAt(row)))
            ++row;
        selection.select(m_model->index(first, 0), m_model->index(row - 1, lastColumn));
    }
    selectionModel->select(selection, QItemSelectionModel::ClearAndSelect);
}

void CItemView::InsertRow(CItem* item)
{
    if (m_model && item)
        m_model->InsertAtTop(item);
}

void CItemView::UpdateRowTexts(int row, CItem* item)
{
    // The row shows its own item's texts; a row holding another item is left.
    if (m_model && item && m_model->ItemAt(row) == item)
    {
        // The fresh stamp makes the next tick compute the time left again; the signal has the view
        // read the texts anew.
        m_model->ResetStamp(row);
        m_model->RowChanged(row, ColItemNumber, ColNotes);
    }
}

void CItemView::SelectItem(CItem* item)
{
    if (!m_table)
        return;
    QItemSelectionModel* selection = m_table->selectionModel();
    const int row = FindRow(item);
    // An item without a row, for example one the filter hides, clears the selection instead of
    // leaving another item selected.
    if (row < 0)
    {
        selection->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    selection->setCurrentIndex(index,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->scrollTo(index);
}

int CItemView::FindRow(const CItem* item) const
{
    return m_model ? m_model->FindRow(item) : -1;
}

int CItemView::SelectedCount() const
{
    if (!m_table)
        return 0;
    return static_cast<int>(m_table->selectionModel()->selectedRows().size());
}

std::vector<CItem*> CItemView::SelectedItems() const
{
    std::vector<CItem*> items;
    if (!m_table)
        return items;
    // selectedRows follows the order of the selection's ranges, which depends on how the user
    // clicked; sorting gives callers the window's order.
    QModelIndexList rows = m_table->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    items.reserve(static_cast<std::size_t>(rows.size()));
    for (const QModelIndex& index : rows)
        if (CItem* item = m_model->ItemAt(index.row()))
            items.push_back(item);
    return items;
}

std::vector<CItem*> CItemView::ListedItems() const
{
    return m_model ? m_model->Rows() : std::vector<CItem*>();
}

void CItemView::SetStatusText(const QString& text)
{
    // While the window goes away the frame may be gone already.
    if (!m_bShuttingDown)
        m_frame.SetStatusText(text);
}

void CItemView::ApplyListFont()
{
    if (!m_table)
        return;
    const QFont font = FontFromLogFont(m_settings.m_lfFont);
    m_table->setFont(font);
    const int content = std::max(QFontMetrics(font).height(), minimumRowContent);
    // The style's own minimum could be higher than the row height wanted here, so it is lowered
    // first.
    m_table->verticalHeader()->setMinimumSectionSize(1);
    m_table->verticalHeader()->setDefaultSectionSize(content + rowExtra);
    m_table->viewport()->update();
}

void CItemView::ApplyListColors()
{
    if (!m_table)
        return;
    QColor background;
    {
        std::lock_guard lock(m_list->Lock());
        background = CItemDelegate::FromColorRef(m_list->m_colors[CItemList::BackgroundColor]);
    }
    QPalette palette = m_table->viewport()->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Window, background);
    m_table->viewport()->setPalette(palette);
    m_table->viewport()->setAutoFillBackground(true);
    m_table->viewport()->update();
}

void CItemView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutDisplay();
}

void CItemView::OnColumnClick(int column)
{
    // A click on the column already sorted by does nothing; it does not turn the order around.
    if (column < 0 || column >= columnCount || column == m_nSortColumn)
        return;
    m_nSortColumn = column;
    SortRows();
}

void CItemView::SortRows()
{
    // Only reorders the rows already listed, and the model moves the selection along. RebuildList
    // is needed when the filter's outcome may have changed.
    if (m_model)
        m_model->SortBy(m_nSortColumn);
}

// ---- updates ----------------------------------------------------------------------

bool CItemView::IsBusy() const
{
    return m_list->IsBusy();
}

void CItemView::UpdateSelectedItems()
{
    // The note is made before the request goes out, so it is in place when the first results come
    // in. Offline there is no note, though the request is still passed on.
    if (IsOnline())
        m_notices->NoteSelectedUpdateAsked();
    m_requests->UpdateSelectedItems(SelectedItems());
}

void CItemView::UpdateOpenItems(int n)
{
    m_requests->UpdateOpenItems(n);
}

void CItemView::UpdateEndedItems()
{
    // Only rows in the window are passed on, so items that the filter in RebuildList left out do
    // not take part.
    m_requests->UpdateEndedItems(ListedItems());
}

void CItemView::WaitForUpdates()
{
    m_notices->Worker().Wait();
}
