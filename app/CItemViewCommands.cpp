// The commands the item list window carries out, their availability, and the
// row context menu.
#include "CAboutDlg.h"
#include "CBrowserLauncher.h"
#include "CFrameHost.h"
#include "CItem.h"
#include "CItemList.h"
#include "CItemModel.h"
#include "CItemView.h"
#include "CProductTable.h"
#include "CPrompter.h"
#include "CSearchDlg.h"
#include "CSiteTable.h"
#include "CVersionCheck.h"
#include "CommandIds.h"
#include "Cp1252.h"
#include "KivoControls.h"

#include <QAction>
#include <QCoreApplication>
#include <QItemSelection>
#include <QMenu>
#include <QTableView>
#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
const char* const userIdMissingText = QT_TRANSLATE_NOOP(
    "CItemView",
    "You must first enter your online auction User ID.  Select Tools->Configure... from the menu "
    "and enter your User ID in the box provided.");
const char* const deleteQuestion =
    QT_TRANSLATE_NOOP("CItemView", "Are you sure you want to delete all selected items?");
const char* const noUrlText =
    QT_TRANSLATE_NOOP("CItemView", "This item does not have a URL set.  Cannot go to web site.");
const char* const noBrowserText = QT_TRANSLATE_NOOP(
    "CItemView", "No web browser could be started to open the page.  Install xdg-utils, or set the "
                 "BROWSER variable to your browser's command.");
const char* const defaultUserId = "UserID";

constexpr std::uint32_t redFlag = 1;
constexpr std::uint32_t whiteFlag = 2;
constexpr std::uint32_t blueFlag = 4;
// The flags are single bits, so an item can carry several at once; red and blue together are 1 + 4
// = 5. This mask is the sum of the three, and ToggleFlag clears every bit outside it, so a further
// flag must be added here too.
constexpr std::uint32_t allFlags = 7;

struct ContextEntry
{
    int id;
    const char* text;
    const char* statusTip;
};
// The texts are the command table's, and translated as they are there.
const ContextEntry contextEntries[] = {
    {ID_CONTEXT_EDIT, QT_TRANSLATE_NOOP("CCommandTable", "&Edit..."),
     QT_TRANSLATE_NOOP("CCommandTable", "Edit")},
    {ID_ITEM_DELETE, QT_TRANSLATE_NOOP("CCommandTable", "&Delete"),
     QT_TRANSLATE_NOOP("CCommandTable", "Delete")},
    {ID_FLAG_RED, QT_TRANSLATE_NOOP("CCommandTable", "&Red Flag"),
     QT_TRANSLATE_NOOP("CCommandTable", "Red Flag Item")},
    {ID_CONTEXT_NOTES, QT_TRANSLATE_NOOP("CCommandTable", "&Notes..."),
     QT_TRANSLATE_NOOP("CCommandTable", "Notes")},
};
} // namespace

bool CItemView::QueryCommand(int id, State& state) const
{
    const bool online = m_timeSync.IsOnline();
    const bool busy = m_list->IsBusy();
    state = State();
    switch (id)
    {
    case ID_EDIT_PASTE:
        state.enabled = ClipboardHasText();
        return true;
    case ID_ITEM_ADD:
    case ID_TOOLS_CONFIGURE:
    case ID_TOOLS_FONT_COLORS:
    case ID_TOOLS_SOUNDS:
        return true;
    case ID_ITEM_EDIT:
        state.enabled = SelectedCount() == 1 && !busy;
        return true;
    case ID_ITEM_NOTES:
        state.enabled = SelectedCount() == 1;
        return true;
    // The context menu decides for its own entries when it opens.
    case ID_CONTEXT_EDIT:
    case ID_CONTEXT_NOTES:
        state.enabled = m_pContextItem != nullptr;
        return true;
    case ID_ITEM_DELETE:
        state.enabled = SelectedCount() >= 1 && !busy;
        return true;
    case ID_FLAG_RED:
    case ID_FLAG_WHITE:
    case ID_FLAG_BLUE:
        state.enabled = SelectedCount() >= 1;
        return true;
    case ID_SELECT_ALL:
    case ID_SELECT_OPEN:
    case ID_SELECT_ENDED:
    case ID_TOOLS_REFRESH_OFFSET:
        return true;
    case ID_ITEM_GOTO:
        state.enabled = online && SelectedCount() == 1;
        return true;
    case ID_ITEM_UPDATE:
        state.enabled = online && SelectedCount() >= 1 && !busy;
        return true;
    case ID_ITEM_UPDATE5:
        state.enabled = online && !busy;
        return true;
    case ID_ITEM_STOP_UPDATE:
        state.enabled = busy;
        return true;
    case ID_TOOLS_GOTO_EBAY:
    case ID_TOOLS_SEARCH:
    case ID_HELP_CHECK_VERSION:
        state.enabled = online;
        return true;
    case ID_HELP_REQUEST_SUPPORT:
    case ID_APP_ABOUT:
        return true;
    case ID_VIEW_OPEN_ITEMS:
        state.checked = m_settings.m_bShowOpen != 0;
        return true;
    case ID_VIEW_ENDED_ITEMS:
        state.checked = m_settings.m_bShowEnded != 0;
        return true;
    case ID_VIEW_MY_ITEMS:
        state.checked = m_settings.m_bBidder != 0;
        return true;
    case ID_VIEW_DISPLAY:
        state.checked = m_settings.m_bShowDisplay != 0;
        return true;
    case ID_VIEW_TIMER:
        state.checked = IsTimerWindowOpen();
        return true;
    default:
        return false;
    }
}

// Runs the command after QueryCommand has allowed it, so the cases can count on its conditions.
// The result says whether the id belongs to this window, not whether anything was done.
bool CItemView::OnCommand(int id)
{
    State state;
    if (!QueryCommand(id, state))
        return false;
    // An unavailable command reached by its key does nothing.
    if (!state.enabled)
        return true;

    switch (id)
    {
    case ID_EDIT_PASTE:
        PasteFromClipboard();
        break;
    case ID_ITEM_ADD:
        AddItem();
        break;
    case ID_ITEM_EDIT:
    {
        const std::vector<CItem*> selected = SelectedItems();
        // The first of the selected items is the top row's. The test keeps front() from being
        // called on an empty vector.
        if (!selected.empty())
            EditItem(selected.front());
        break;
    }
    case ID_ITEM_NOTES:
    {
        const std::vector<CItem*> selected = SelectedItems();
        if (!selected.empty())
            EditNotes(selected.front());
        break;
    }
    case ID_CONTEXT_EDIT:
        // Not null here: QueryCommand disables this id and the notes one while there is no context
        // item.
        EditItem(m_pContextItem);
        break;
    case ID_CONTEXT_NOTES:
        EditNotes(m_pContextItem);
        break;
    case ID_TOOLS_CONFIGURE:
        Configure();
        break;
    case ID_TOOLS_FONT_COLORS:
        FontAndColors();
        break;
    case ID_TOOLS_SOUNDS:
        Sounds();
        break;
    case ID_ITEM_DELETE:
        DeleteSelected();
        break;
    case ID_FLAG_RED:
        ToggleFlag(redFlag);
        break;
    case ID_FLAG_WHITE:
        ToggleFlag(whiteFlag);
        break;
    case ID_FLAG_BLUE:
        ToggleFlag(blueFlag);
        break;
    case ID_SELECT_ALL:
        SelectWhere([](const CItem&) { return true; });
        break;
    case ID_SELECT_OPEN:
        SelectWhere([](const CItem& item) { return !item.IsEnded(); });
        break;
    case ID_SELECT_ENDED:
        SelectWhere([](const CItem& item) { return item.IsEnded(); });
        break;
    case ID_ITEM_GOTO:
    {
        const std::vector<CItem*> selected = SelectedItems();
        if (!selected.empty())
            GotoItemPage(selected.front());
        break;
    }
    case ID_ITEM_UPDATE:
        UpdateSelectedItems();
        break;
    case ID_ITEM_UPDATE5:
        UpdateOpenItems(5);
        break;
    case ID_ITEM_STOP_UPDATE:
        m_list->RequestStop();
        break;
    case ID_TOOLS_GOTO_EBAY:
        GotoSiteHome();
        break;
    case ID_TOOLS_REFRESH_OFFSET:
        m_timeSync.RefreshTimeOffset();
        break;
    case ID_TOOLS_SEARCH:
    {
        // The search strings file lives beside the data file.
        const std::string& data = m_list->GetDataFilePath();
        // Cutting just after the last slash keeps the slash: "/home/u/items.dat" gives "/home/u/".
        // With no slash, rfind returns npos, adding 1 wraps to 0, and the folder is an empty
        // string.
        CSearchDlg::Run(this, m_timeSync.GetSite(), data.substr(0, data.rfind('/') + 1));
        break;
    }
    case ID_HELP_CHECK_VERSION:
        CVersionCheck(CProductTable::lotwickIndex).RunCheck(1);
        break;
    case ID_HELP_REQUEST_SUPPORT:
    {
        ProductDescriptor product;
        product.nProductIndex = CProductTable::lotwickIndex;
        CKivoControls().SupportRequest(product, -1);
        break;
    }
    case ID_APP_ABOUT:
        CAboutDlg::Run(this);
        break;
    case ID_VIEW_OPEN_ITEMS:
        // The negation stores 0 or 1, whatever non-zero value was there. The rows are refilled
        // because the filters apply at that point.
        m_settings.m_bShowOpen = !m_settings.m_bShowOpen;
        RebuildList();
        break;
    case ID_VIEW_ENDED_ITEMS:
        m_settings.m_bShowEnded = !m_settings.m_bShowEnded;
        RebuildList();
        break;
    case ID_VIEW_MY_ITEMS:
        ToggleMyItems();
        break;
    case ID_VIEW_DISPLAY:
        ToggleDisplay();
        break;
    case ID_VIEW_TIMER:
        ToggleTimerWindow();
        break;
    default:
        break;
    }
    return true;
}

// Flips the bit for each selected item by itself, so a mixed selection stays mixed: with blue (4),
// an item with flags 5 goes to 1 while one with flags 1 goes to 5.
void CItemView::ToggleFlag(std::uint32_t bit)
{
    const QModelIndexList selected = m_table->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    {
        // The lock covers just the flag changes; the rows are redrawn and the file is written once
        // it is released.
        std::lock_guard lock(m_list->Lock());
        for (const QModelIndex& index : selected)
            if (CItem* item = m_model->ItemAt(index.row()))
                item->m_nFlags = (item->m_nFlags ^ bit) & allFlags;
    }
    for (const QModelIndex& index : selected)
        m_model->RowChanged(index.row(), ColFlags, ColFlags);
    m_list->Save();
}

// Replaces the selection with the rows whose items pass the test, gathering neighbouring rows into
// one range each. For rows that give yes, yes, no, yes the ranges are 0-1 and 3-3. The test is
// called with the list's lock held, so it should do no more than read the item.
void CItemView::SelectWhere(const std::function<bool(const CItem&)>& keep)
{
    if (!m_table)
        return;
    QItemSelection selection;
    {
        std::lock_guard lock(m_list->Lock());
        const std::vector<CItem*>& rows = m_model->Rows();
        // Ranges run across all columns, 0 to 10, since selectedRows() reports a row only when
        // every column of it is selected.
        const int last = columnCount - 1;
        int runStart = -1;
        // Goes one step past the last row; that step counts as not kept and so closes a run that
        // reaches the end of the list.
        for (int row = 0; row <= static_cast<int>(rows.size()); ++row)
        {
            // The bounds test comes first, so the extra step never reads beyond the vector.
            const bool kept =
                row < static_cast<int>(rows.size()) && keep(*rows[static_cast<std::size_t>(row)]);
            if (kept && runStart < 0)
                runStart = row;
            if (!kept && runStart >= 0)
            {
                selection.select(m_model->index(runStart, 0), m_model->index(row - 1, last));
                runStart = -1;
            }
        }
    }
    // Done after the lock is released, as the selection model signals its change during this call.
    // With no matching row the old selection is simply cleared.
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void CItemView::ToggleMyItems()
{
    // Without a user ID nothing is the user's own, so the filter is not
    // turned on; turning it off always works, so that a list hidden by it
    // can be shown again.
    if (!m_settings.m_bBidder && m_list->GetUserID() == defaultUserId)
    {
        Prompt(ToCp1252(tr(userIdMissingText)), CPrompter::Ok, CPrompter::NoIcon);
        return;
    }
    m_settings.m_bBidder = !m_settings.m_bBidder;
    RebuildList();
}

void CItemView::DeleteSelected()
{
    if (Prompt(ToCp1252(tr(deleteQuestion)), CPrompter::YesNo, CPrompter::Question) !=
        CPrompter::AnswerYes)
        return;
    // All selected rows at once: the rows leave the table before their items
    // are deleted (a failed save shows a message, and the table may be
    // painted meanwhile), and the data file is written once.
    std::vector<CItem*> doomed;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        if (CItem* item = m_model->ItemAt(index.row()))
            doomed.push_back(item);
    if (!doomed.empty())
    {
        if (std::find(doomed.begin(), doomed.end(), m_pContextItem) != doomed.end())
            m_pContextItem = nullptr;
        m_model->RemoveRows(doomed);
        m_list->Remove(doomed);
    }
    RebuildList();
}

void CItemView::GotoItemPage(CItem* item)
{
    if (!item)
        return;
    std::string url;
    {
        std::lock_guard lock(m_list->Lock());
        url = item->m_strUrl;
    }
    if (url.empty())
    {
        Prompt(ToCp1252(tr(noUrlText)), CPrompter::Ok, CPrompter::NoIcon);
        return;
    }
    m_openUrl(url);
}

bool CItemView::OpenInBrowser(const std::string& url)
{
    if (CBrowserLauncher::Open(url))
        return true;
    Prompt(ToCp1252(tr(noBrowserText)));
    return false;
}

void CItemView::GotoSiteHome()
{
    // Goes through the same replaceable opener as the item pages.
    m_openUrl(CSiteTable::HomeUrl(m_timeSync.GetSite()));
}

void CItemView::OnRightClick(const QPoint& viewportPos)
{
    if (!m_table)
        return;
    const QModelIndex index = m_table->indexAt(viewportPos);
    if (!index.isValid() || index.column() == ColFlags)
        return;
    m_pContextItem = m_model->ItemAt(index.row());

    const bool busy = m_list->IsBusy();
    const bool several = SelectedCount() > 1;
    QMenu menu(this);
    for (const ContextEntry& entry : contextEntries)
    {
        QAction* action = menu.addAction(QCoreApplication::translate("CCommandTable", entry.text));
        action->setData(entry.id);
        action->setStatusTip(QCoreApplication::translate("CCommandTable", entry.statusTip));
        if (entry.id == ID_CONTEXT_EDIT)
            action->setEnabled(!busy && !several);
        else if (entry.id == ID_ITEM_DELETE)
            action->setEnabled(!busy);
        else if (entry.id == ID_CONTEXT_NOTES)
            action->setEnabled(!several);
    }
    QAction* chosen = m_runMenu(menu, m_table->viewport()->mapToGlobal(viewportPos));
    if (!chosen || !chosen->isEnabled())
        return;
    OnCommand(chosen->data().toInt());
}

void CItemView::OnDoubleClick(const QModelIndex& index)
{
    if (!index.isValid() || index.column() == ColFlags)
        return;
    GotoItemPage(m_model->ItemAt(index.row()));
}
