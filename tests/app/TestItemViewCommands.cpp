// The commands of the item list window: when each is available, what each
// does, the row context menu and the double-click.
#include "ItemViewTestSupport.h"

#include "CAutostartEntry.h"
#include "CBrowserLauncher.h"
#include "CConfigureDlg.h"
#include "CCountdowns.h"
#include "CItemDlg.h"
#include "CItemList.h"
#include "CItemModel.h"
#include "CNotesDlg.h"
#include "CSiteTable.h"
#include "CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace
{
// Kept in one place because the Delete command and the context menu's Delete both have to ask
// exactly this.
const char* const deleteQuestion = "Are you sure you want to delete all selected items?";

// A double-click as the platform delivers it to a widget.
void DoubleClickAt(QWidget* widget, const QPoint& at)
{
    // The first click is complete with its release, so the view handles it as a single click
    // before the double-click arrives.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// One context menu entry as the user would see it. The text keeps its "&" mnemonic, and the
// defaulted equality lets whole menus be compared as vectors.
struct MenuEntry
{
    std::string text;
    bool enabled;
    bool operator==(const MenuEntry&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MenuEntry; failures then print the label instead of raw bytes.
void PrintTo(const MenuEntry& e, std::ostream* os)
{
    *os << e.text << (e.enabled ? "" : " (disabled)");
}
} // namespace

class ItemViewCommandTest : public ItemViewTest
{
protected:
    // Checks two things at once: the view must claim the command, or the test fails with its id,
    // and the returned flag says whether it is available.
    bool Enabled(int id) const
    {
        CCommandTarget::State state;
        EXPECT_TRUE(m_view->QueryCommand(id, state)) << id;
        return state.enabled;
    }

    // Three open items on the demo site and an ended one, listed by end.
    void ListFour()
    {
        // The numbers are seconds until the end. m_items keeps the order of adding while the rows
        // go by end time, so the two differ: row 0 is m_items[3] ("ended") and rows 1 to 3 are
        // m_items[0] to m_items[2].
        m_items = {AddItem("first", 600, true), AddItem("second", 1200, true),
                   AddItem("third", 1800, true), AddItem("ended", -60, true)};
        Refresh();
    }

    // A right-click on a cell as the platform delivers it: the press, then
    // the context menu request.
    void RightClick(int row, int column) { RightClickAt(CellRect(row, column).center()); }
    // Two row heights below the centre of the last row, which is one and a half below its lower
    // edge. At least one row must be listed, as the position is worked out from the last one.
    QPoint BelowTheLastRow(int column) const
    {
        const QRect last = CellRect(m_view->Model()->rowCount() - 1, column);
        return last.center() + QPoint(0, 2 * last.height());
    }
    void RightClickAt(const QPoint& at)
    {
        // Mouse events of a table view go to its viewport, and cell positions are in viewport
        // coordinates. QTest's click does not produce a context menu request, so that is sent by
        // hand; sendEvent handles it before returning, which lets the event live on the stack.
        QWidget* viewport = View().ListControl()->viewport();
        QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
    }

    // Records the context menu when it opens and picks an entry by its text.
    void ChooseInMenu(const std::string& choice)
    {
        // The runner stays installed after this call, so it holds its own copy of the choice. It
        // replaces the real menu loop, which would block the test waiting for the user.
        View().SetMenuRunner(
            [this, choice](QMenu& menu, const QPoint&) -> QAction*
            {
                // Each opening adds a list, even if nothing is chosen, so the size of m_menus
                // tells how often a menu opened.
                m_menus.emplace_back();
                QAction* chosen = nullptr;
                for (QAction* action : menu.actions())
                {
                    m_menus.back().push_back({action->text().toStdString(), action->isEnabled()});
                    // The choice has to be spelled with its mnemonic, as in "&Edit...". An empty
                    // choice matches none of the four entries and gives null, which stands for a
                    // menu closed without a pick.
                    if (action->text().toStdString() == choice)
                        chosen = action;
                }
                return chosen;
            });
    }

    // Plain pointers in the order of adding. After a deletion the tests use the pointer of a
    // removed item for comparison only and do not follow it.
    std::vector<CItem*> m_items;
    std::vector<std::vector<MenuEntry>> m_menus;
};

// ---- availability --------------------------------------------------------------------

TEST_F(ItemViewCommandTest, EachCommandIsAvailableUnderItsRule)
{
    StoreSettings();
    MakeView();
    ListFour();

    // For each command: available with 0, 1, 2 rows selected, first online
    // and idle, then offline, then online with the worker busy.
    struct Rule
    {
        // In each string the character at position n is '1' if the command is available with n
        // rows selected.
        int id;
        const char* idle;
        const char* offline;
        const char* busy;
    };
    // For example, ID_ITEM_GOTO has "010" when idle: off with no row, on with one, off with two.
    // ID_ITEM_UPDATE5 has "111" because it needs no selection, and ID_ITEM_STOP_UPDATE is the one
    // command here that is available solely while the worker is busy.
    const Rule rules[] = {
        {ID_ITEM_DELETE, "011", "011", "000"},          {ID_FLAG_RED, "011", "011", "011"},
        {ID_FLAG_WHITE, "011", "011", "011"},           {ID_FLAG_BLUE, "011", "011", "011"},
        {ID_SELECT_ALL, "111", "111", "111"},           {ID_SELECT_OPEN, "111", "111", "111"},
        {ID_SELECT_ENDED, "111", "111", "111"},         {ID_ITEM_GOTO, "010", "000", "010"},
        {ID_ITEM_UPDATE, "011", "000", "000"},          {ID_ITEM_UPDATE5, "111", "000", "000"},
        {ID_ITEM_STOP_UPDATE, "000", "000", "111"},     {ID_TOOLS_GOTO_EBAY, "111", "000", "111"},
        {ID_TOOLS_REFRESH_OFFSET, "111", "111", "111"}, {ID_VIEW_OPEN_ITEMS, "111", "111", "111"},
        {ID_VIEW_ENDED_ITEMS, "111", "111", "111"},     {ID_VIEW_MY_ITEMS, "111", "111", "111"},
    };
    // The member pointer picks the column to compare with, so the same loop serves all three
    // states. Sixteen commands at three selection sizes make 48 checks a call.
    const auto check = [&](const char* state, const char* Rule::*column)
    {
        for (int selected = 0; selected < 3; ++selected)
        {
            std::vector<int> rows;
            for (int r = 0; r < selected; ++r)
                rows.push_back(r);
            SelectRows(rows);
            // Guards the index into the rule strings: a selection of another size would compare
            // with the wrong character. The ASSERT leaves the lambda, not the test.
            ASSERT_EQ(View().SelectedCount(), selected);
            for (const Rule& rule : rules)
                EXPECT_EQ(Enabled(rule.id), (rule.*column)[selected] == '1')
                    << state << ", command " << rule.id << ", " << selected << " selected";
        }
    };

    ASSERT_TRUE(View().IsOnline());
    check("online", &Rule::idle);

    // Refresh Time Offset against a time page it cannot read: offline.
    m_site.SetTimePageFault(CDemoSite::UnitedStates, CDemoSite::TimePageFault::MissingMarker);
    // The Date headers go as well, so the answer gives the time neither in the page nor beside it.
    m_site.SetDateHeaders(CDemoSite::UnitedStates, false);
    EXPECT_TRUE(View().OnCommand(ID_TOOLS_REFRESH_OFFSET));
    ASSERT_FALSE(View().IsOnline());
    check("offline", &Rule::offline);
    m_site.SetTimePageFault(CDemoSite::UnitedStates, CDemoSite::TimePageFault::None);
    m_site.SetDateHeaders(CDemoSite::UnitedStates, true);
    // Drops whatever the failed attempt put up, as the check below expects the adjustment message
    // alone.
    m_prompter->Clear();
    // This command stays available while offline, and running it successfully is what brings the
    // view back online.
    EXPECT_TRUE(View().OnCommand(ID_TOOLS_REFRESH_OFFSET));
    ASSERT_TRUE(View().IsOnline());
    EXPECT_EQ(m_prompter->Texts(), (std::vector<std::string>{"Time Offset adjusted by 00:00:00."}));

    SelectRows({0});
    View().UpdateSelectedItems();
    // The busy column holds only during a run, so the check waits until the worker has really
    // started on the item.
    WaitUntilUpdating(View().Model()->ItemAt(0));
    check("busy", &Rule::busy);
    View().WaitForUpdates();
}

// False from both calls means "not mine", which differs from a command that is disabled: Delete
// with nothing selected still returns true from OnCommand.
TEST_F(ItemViewCommandTest, CommandsOfOtherWindowsAreLeftToThem)
{
    StoreSettings();
    MakeView();
    for (int id : {ID_APP_EXIT, ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_HELP_TOPICS})
    {
        CCommandTarget::State state;
        EXPECT_FALSE(View().QueryCommand(id, state)) << id;
        EXPECT_FALSE(View().OnCommand(id)) << id;
    }
}

// The dialogs the list window opens itself: available always, or while online.
TEST_F(ItemViewCommandTest, DialogCommandsAndTheirAvailability)
{
    StoreSettings();
    MakeView();
    struct Case
    {
        int id;
        bool needsOnline;
    };
    for (const Case& c : {Case{ID_TOOLS_SEARCH, true}, Case{ID_HELP_CHECK_VERSION, true},
                          Case{ID_HELP_REQUEST_SUPPORT, false}, Case{ID_APP_ABOUT, false}})
    {
        CCommandTarget::State state;
        EXPECT_TRUE(View().QueryCommand(c.id, state)) << c.id;
        // Reads as "enabled if online, or if being online does not matter". The commands are only
        // queried here, so no dialog opens.
        EXPECT_EQ(state.enabled, View().IsOnline() || !c.needsOnline) << c.id;
    }
}

// ---- updates -------------------------------------------------------------------------

TEST_F(ItemViewCommandTest, UpdateCommandsFetchTheirItemsAndStopEndsTheRun)
{
    StoreSettings();
    MakeView();
    ListFour();
    // Takes an index into m_items, not a row, and counts the requests the site has received for
    // that item since the start of the test.
    const auto fetched = [this](int i)
    { return m_site.ItemRequestCount(0, static_cast<std::uint64_t>(m_items[i]->m_dItemNumber)); };

    // Rows: ended, first, second, third.
    SelectRows({2, 3});
    EXPECT_TRUE(View().OnCommand(ID_ITEM_UPDATE));
    View().WaitForUpdates();
    // Rows 2 and 3 hold m_items[1] and m_items[2], so exactly these two have been asked for and
    // "first" has not.
    EXPECT_EQ(fetched(0), 0);
    EXPECT_EQ(fetched(1), 1);
    EXPECT_EQ(fetched(2), 1);

    // Update 5 takes the open items only.
    EXPECT_TRUE(View().OnCommand(ID_ITEM_UPDATE5));
    View().WaitForUpdates();
    // The counts add up over the runs: "first" now has its first request, "second" its second, and
    // the ended item still none.
    EXPECT_EQ(fetched(0), 1);
    EXPECT_EQ(fetched(1), 2);
    EXPECT_EQ(fetched(3), 0);

    // Stopped during the first item, the run drops the rest.
    SelectRows({1, 2, 3});
    View().UpdateSelectedItems();
    // Stopping earlier could end the run before any request was made, and the total below would
    // come out one short.
    WaitUntilUpdating(View().Model()->ItemAt(1));
    EXPECT_TRUE(View().OnCommand(ID_ITEM_STOP_UPDATE));
    View().WaitForUpdates();
    // Two requests from Update, three from Update 5 and one from the stopped run, whose first item
    // had already been asked for.
    EXPECT_EQ(fetched(0) + fetched(1) + fetched(2) + fetched(3), 2 + 3 + 1);
    EXPECT_FALSE(View().IsBusy());
}

// ---- delete --------------------------------------------------------------------------

TEST_F(ItemViewCommandTest, DeleteAsksThenRemovesEverySelectedItem)
{
    StoreSettings();
    MakeView();
    ListFour();
    SelectRows({1, 3});

    // The answer is queued beforehand because the question is asked and answered inside OnCommand.
    m_prompter->QueueAnswer(CPrompter::AnswerNo);
    EXPECT_TRUE(View().OnCommand(ID_ITEM_DELETE));
    auto messages = m_prompter->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, deleteQuestion);
    EXPECT_EQ(messages[0].buttons, CPrompter::YesNo);
    EXPECT_EQ(View().GetItemList().GetCount(), 4u);
    EXPECT_EQ(View().Model()->rowCount(), 4);

    m_prompter->QueueAnswer(CPrompter::AnswerYes);
    EXPECT_TRUE(View().OnCommand(ID_ITEM_DELETE));
    EXPECT_EQ(m_prompter->Messages().size(), 2u);
    // Rows 1 and 3 were "first" and "third". Both go with one question, and the other two keep
    // their order.
    EXPECT_EQ(ListedDescriptions(), (std::vector<std::string>{"ended", "second"}));
    EXPECT_EQ(View().GetItemList().GetCount(), 2u);
    EXPECT_FALSE(View().GetItemList().Contains(m_items[0]));
    EXPECT_EQ(View().SelectedCount(), 0);
    // The countdown moved on to the next item to end.
    EXPECT_EQ(View().Countdowns().GetCountdownTarget(), m_items[1]);
    {
        // A second list loaded from the data file shows that the deletion was already saved when
        // the command returned.
        CItemList saved;
        ASSERT_TRUE(saved.Load());
        EXPECT_EQ(saved.GetCount(), 2u);
    }

    // With nothing selected it is unavailable and asks nothing.
    EXPECT_TRUE(View().OnCommand(ID_ITEM_DELETE));
    EXPECT_EQ(m_prompter->Messages().size(), 2u);
}

// ---- flags ---------------------------------------------------------------------------

TEST_F(ItemViewCommandTest, FlagCommandsToggleTheirBitOnTheSelectedItems)
{
    StoreSettings();
    MakeView();
    ListFour();
    // The red bit is 1, white 2 and blue 4. "First" starts red and "second" without a flag, so one
    // command has to set the bit on one item and clear it on the other.
    m_items[0]->m_nFlags = 1;
    m_items[2]->m_nFlags = 0x18 | 4; // stray bits from a damaged file
    // Sorting by flags makes the later order check meaningful, as any re-sort after a change could
    // then move rows.
    View().OnColumnClick(CItemView::ColFlags);
    const std::vector<std::string> order = ListedDescriptions();

    struct Case
    {
        int command;
        std::vector<std::uint32_t> flags; // of first, second, third, ended afterwards
    };
    // Each case starts from the flags the one before left. "First" goes 1, 0, 2, 6, 7 and "second"
    // 0, 1, 3, 7, 6, while the unselected "third" keeps 0x1C, stray bits included.
    const Case cases[] = {
        {ID_FLAG_RED, {0, 1, 0x1C, 0}}, // the red one loses it, the other gains it
        {ID_FLAG_WHITE, {2, 3, 0x1C, 0}},
        {ID_FLAG_BLUE, {6, 7, 0x1C, 0}},
        {ID_FLAG_RED, {7, 6, 0x1C, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        // Rows are looked up by item, since the list is now sorted by flags and the fixed row
        // numbers of ListFour need not hold.
        SelectRows({View().FindRow(m_items[0]), View().FindRow(m_items[1])});
        EXPECT_TRUE(View().OnCommand(c.command));
        for (std::size_t i = 0; i < m_items.size(); ++i)
            EXPECT_EQ(m_items[i]->m_nFlags, c.flags[i]) << i;
        EXPECT_EQ(ListedDescriptions(), order) << "flags do not re-sort the list";

        // The row's image and the data file follow.
        CItemModel& model = *View().Model();
        const int row = View().FindRow(m_items[0]);
        EXPECT_EQ(
            model.data(model.index(row, CItemView::ColFlags), Qt::DecorationRole).value<QImage>(),
            model.FlagImage(c.flags[0]));
        CItemList saved;
        ASSERT_TRUE(saved.Load());
        ASSERT_EQ(saved.GetCount(), 4u);
        // The file keeps the order of adding, so entries 0 and 1 are "first" and "second" however
        // the window is sorted.
        EXPECT_EQ(saved.Items()[0]->m_nFlags, c.flags[0]);
        EXPECT_EQ(saved.Items()[1]->m_nFlags, c.flags[1]);
    }

    // One flag on a stray-bit item keeps it within the three bits.
    SelectRows({View().FindRow(m_items[2])});
    EXPECT_TRUE(View().OnCommand(ID_FLAG_WHITE));
    // 0x1C cut down to three bits is 4, and toggling white (2) gives 6; the stray 0x18 is gone.
    EXPECT_EQ(m_items[2]->m_nFlags, 6u);
}

// ---- selection -----------------------------------------------------------------------

TEST_F(ItemViewCommandTest, SelectionCommandsSelectAllOpenOrEndedRows)
{
    StoreSettings();
    MakeView();
    ListFour();
    struct Case
    {
        int command;
        std::vector<std::string> selected;
    };
    const Case cases[] = {
        {ID_SELECT_ALL, {"ended", "first", "second", "third"}},
        {ID_SELECT_OPEN, {"first", "second", "third"}},
        {ID_SELECT_ENDED, {"ended"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        // Starts from "ended" and "second", so a command that merely added to the selection would
        // fail: Select Ended has to drop "second".
        SelectRows({0, 2});
        EXPECT_TRUE(View().OnCommand(c.command));
        std::vector<std::string> selected;
        for (CItem* item : View().SelectedItems())
            selected.push_back(item->m_strDescription);
        // Compared without sorting, so SelectedItems must also return the items in row order.
        EXPECT_EQ(selected, c.selected);
    }
}

// A refill (a filter, an item ending, an update, an edit) keeps the rows the
// user selected, as far as they are still listed.
TEST_F(ItemViewCommandTest, RefillKeepsTheSelectedRowsStillListed)
{
    StoreSettings();
    MakeView();
    ListFour();
    const auto selectedNames = [this]
    {
        std::vector<std::string> names;
        for (CItem* item : View().SelectedItems())
            names.push_back(item->m_strDescription);
        // Sorted by name because this test is about which rows stay selected, not about their
        // order.
        std::sort(names.begin(), names.end());
        return names;
    };
    SelectRows({View().FindRow(m_items[1]), View().FindRow(m_items[3])});
    ASSERT_EQ(selectedNames(), (std::vector<std::string>{"ended", "second"}));
    // NoUpdate moves the current row to "ended" without touching the selection, so the two can be
    // checked separately after the refill.
    View().ListControl()->selectionModel()->setCurrentIndex(
        View().Model()->index(View().FindRow(m_items[3]), 0), QItemSelectionModel::NoUpdate);

    Refresh();
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"ended", "second"}));
    // The current row is found again by its item and not simply left at a row number or reset.
    EXPECT_EQ(View().Model()->ItemAt(View().ListControl()->currentIndex().row()), m_items[3]);

    // The command toggles. The first call hides the ended item, which takes it out of the
    // selection; the second lists it again.
    EXPECT_TRUE(View().OnCommand(ID_VIEW_ENDED_ITEMS));
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"second"}));
    EXPECT_TRUE(View().OnCommand(ID_VIEW_ENDED_ITEMS));
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"second"}))
        << "a row that was hidden comes back unselected";
}

// ---- pages in the browser ------------------------------------------------------------

TEST_F(ItemViewCommandTest, GotoOpensTheSelectedItemsPage)
{
    StoreSettings();
    MakeView();
    ListFour();
    SelectRows({1});
    EXPECT_TRUE(View().OnCommand(ID_ITEM_GOTO));
    EXPECT_EQ(m_openedUrls, (std::vector<std::string>{View().Model()->ItemAt(1)->m_strUrl}));

    m_openedUrls.clear();
    // An item without a URL still has the command available, so the refusal comes as a message
    // when it runs.
    View().Model()->ItemAt(1)->m_strUrl.clear();
    EXPECT_TRUE(View().OnCommand(ID_ITEM_GOTO));
    EXPECT_TRUE(m_openedUrls.empty());
    EXPECT_EQ(
        m_prompter->Texts(),
        (std::vector<std::string>{"This item does not have a URL set.  Cannot go to web site."}));
    EXPECT_EQ(m_prompter->Messages().back().icon, CPrompter::NoIcon);

    EXPECT_TRUE(View().OnCommand(ID_TOOLS_GOTO_EBAY));
    // Needs no item: the page opened is the home page of site 0, although the selected row has no
    // URL.
    EXPECT_EQ(m_openedUrls, (std::vector<std::string>{CSiteTable::HomeUrl(0)}));
}

// The program's own opener, with the system launcher: a browser that cannot be
// started is said, one that starts is not.
TEST_F(ItemViewCommandTest, OpeningWithoutAnyBrowserSaysSo)
{
    StoreSettings();
    MakeView();
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing; the restore at the end relies on that difference.
    const QByteArray oldPath = qgetenv("PATH");
    const QByteArray oldBrowser = qgetenv("BROWSER");
    QTemporaryDir emptyPath;
    // Checked before the environment is touched, so a failure here leaves PATH and BROWSER as they
    // were.
    ASSERT_TRUE(emptyPath.isValid());
    const std::string url = "http://127.0.0.1:1/ws/eBayISAPI.dll?ViewItem&item=42";

    // Neither $BROWSER nor xdg-open anywhere on the path.
    qunsetenv("BROWSER");
    qputenv("PATH", emptyPath.path().toLocal8Bit());
    // A new launcher is installed after each change of the environment, so neither attempt depends
    // on what an earlier one found.
    CBrowserLauncher::Install(std::make_shared<CSystemBrowserLauncher>());
    EXPECT_FALSE(View().OpenInBrowser(url));
    ASSERT_EQ(m_prompter->Texts().size(), 1u);
    EXPECT_NE(m_prompter->Texts().front().find("No web browser could be started"),
              std::string::npos);

    // A program that exists and exits at once with success stands in for the browser, so nothing
    // is shown on the screen.
    qputenv("BROWSER", "/bin/true");
    CBrowserLauncher::Install(std::make_shared<CSystemBrowserLauncher>());
    EXPECT_TRUE(View().OpenInBrowser(url));
    EXPECT_EQ(m_prompter->Texts().size(), 1u) << "nothing said when the browser starts";

    CBrowserLauncher::Install(nullptr);
    qputenv("PATH", oldPath);
    if (oldBrowser.isNull())
        qunsetenv("BROWSER");
    else
        qputenv("BROWSER", oldBrowser);
}

TEST_F(ItemViewCommandTest, DoubleClickOpensTheRowsPageEvenOffline)
{
    StoreSettings();
    // The site is stopped before the view is made, so the view starts offline. The Goto command
    // would be unavailable in that state, but the double-click works without it.
    m_site.Stop();
    MakeView();
    ASSERT_FALSE(View().IsOnline());
    AddItem("clock", 600)->m_strUrl = "http://127.0.0.1:1/ws/eBayISAPI.dll?ViewItem&item=42";
    Refresh();
    QWidget* viewport = View().ListControl()->viewport();

    DoubleClickAt(viewport, CellRect(0, CItemView::ColFlags).center());
    EXPECT_TRUE(m_openedUrls.empty()) << "not from the Flags column";
    DoubleClickAt(viewport, CellRect(0, CItemView::ColDescription).center());
    // Exactly one page for the whole sequence: the single click that comes first must not open it
    // as well.
    EXPECT_EQ(m_openedUrls,
              (std::vector<std::string>{"http://127.0.0.1:1/ws/eBayISAPI.dll?ViewItem&item=42"}));
}

// ---- the context menu ----------------------------------------------------------------

TEST_F(ItemViewCommandTest, RightClickOpensTheMenuOnlyOverARowOutsideTheFlags)
{
    StoreSettings();
    MakeView();
    ListFour();
    ChooseInMenu("");

    // Neither place may open a menu: a click in the Flags column of a listed row, nor one in a
    // valid column below the last row.
    RightClick(1, CItemView::ColFlags);
    RightClickAt(BelowTheLastRow(CItemView::ColDescription));
    EXPECT_TRUE(m_menus.empty());

    RightClick(2, CItemView::ColDescription);
    ASSERT_EQ(m_menus.size(), 1u);
    // The context item is the row clicked, and it stays set after the menu has closed without a
    // choice.
    EXPECT_EQ(View().GetContextItem(), View().Model()->ItemAt(2));
    EXPECT_EQ(
        m_menus[0],
        (std::vector<MenuEntry>{
            {"&Edit...", true}, {"&Delete", true}, {"&Red Flag", true}, {"&Notes...", true}}));
}

TEST_F(ItemViewCommandTest, ContextMenuEntriesFollowTheSelectionAndTheWorker)
{
    StoreSettings();
    MakeView();
    ListFour();
    ChooseInMenu("");

    SelectRows({1, 2});
    RightClick(2, CItemView::ColPrice);
    ASSERT_EQ(m_menus.size(), 1u);
    EXPECT_EQ(View().SelectedCount(), 2) << "right-clicking a selected row keeps the selection";
    // With two rows selected, Edit and Notes are off because they work on one item, while Delete
    // and the flag take them all.
    EXPECT_EQ(
        m_menus[0],
        (std::vector<MenuEntry>{
            {"&Edit...", false}, {"&Delete", true}, {"&Red Flag", true}, {"&Notes...", false}}));

    SelectRows({0});
    View().UpdateSelectedItems();
    // The menu has to open while the worker is on this very item. Edit and Delete are then off,
    // but the flag and the notes can still be changed.
    WaitUntilUpdating(View().Model()->ItemAt(0));
    RightClick(0, CItemView::ColSeller);
    ASSERT_EQ(m_menus.size(), 2u);
    EXPECT_EQ(
        m_menus[1],
        (std::vector<MenuEntry>{
            {"&Edit...", false}, {"&Delete", false}, {"&Red Flag", true}, {"&Notes...", true}}));
    View().WaitForUpdates();
}

TEST_F(ItemViewCommandTest, ContextMenuCommandsActOnTheRow)
{
    StoreSettings();
    MakeView();
    ListFour();

    ChooseInMenu("&Red Flag");
    RightClick(1, CItemView::ColDescription);
    // The row was not selected before the click, so the right-click itself has to make it the one
    // the flag command works on.
    EXPECT_EQ(View().Model()->ItemAt(1)->m_nFlags, 1u);

    // Edit and Notes open their dialogs on the row clicked, whatever is
    // selected.
    std::vector<std::string> opened;
    // Stands in for running the dialogs: it notes which one was opened and returns Rejected, as if
    // the user had cancelled, so the items stay unchanged.
    View().SetDialogRunner(
        [&opened](QDialog& dialog)
        {
            if (auto* item = qobject_cast<CItemDlg*>(&dialog))
                opened.push_back("item " + item->DescriptionEdit()->text().toStdString());
            else if (qobject_cast<CNotesDlg*>(&dialog))
                opened.push_back("notes");
            return int(QDialog::Rejected);
        });
    // Row 0 is selected while rows 3 and 2 are clicked, so a dialog opened on the old selection
    // would show the wrong description.
    SelectRows({0});
    const std::string third = View().Model()->ItemAt(3)->m_strDescription;
    ChooseInMenu("&Edit...");
    RightClick(3, CItemView::ColDescription);
    ChooseInMenu("&Notes...");
    RightClick(2, CItemView::ColNotes);
    EXPECT_EQ(opened, (std::vector<std::string>{"item " + third, "notes"}));
    EXPECT_EQ(View().GetContextItem(), View().Model()->ItemAt(2));
    EXPECT_TRUE(m_frame.posted.empty());

    ChooseInMenu("&Delete");
    m_prompter->QueueAnswer(CPrompter::AnswerYes);
    // Taken before the deletion, as row 0 holds another item afterwards; from then on the pointer
    // is only compared.
    CItem* doomed = View().Model()->ItemAt(0);
    RightClick(0, CItemView::ColDescription);
    EXPECT_EQ(m_prompter->Texts(), (std::vector<std::string>{deleteQuestion}));
    EXPECT_FALSE(View().GetItemList().Contains(doomed));
    // The context item is reset along with the deletion, so no pointer to the removed item is left
    // behind.
    EXPECT_EQ(View().GetContextItem(), nullptr);
}

// Configure's "Start Lotwick when I log in" shows whether the login entry
// exists, writes it ticked (starting the program in the tray) and removes it
// unticked.
TEST_F(ItemViewCommandTest, TheLoginEntryFollowsConfiguresBox)
{
    StoreSettings();
    MakeView();
    const QString entry =
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart/lotwick.desktop");
    EXPECT_EQ(CAutostartEntry::Path(), entry);
    std::vector<bool> shown;
    // Builds a dialog runner that notes how the box stood on opening, then sets it to the given
    // value and presses OK. The cast to a reference throws if another dialog opens, which fails
    // the test.
    auto answer = [&shown](bool tick)
    {
        return [&shown, tick](QDialog& dialog)
        {
            auto& configure = dynamic_cast<CConfigureDlg&>(dialog);
            shown.push_back(configure.StartAtLoginBox()->isChecked());
            configure.StartAtLoginBox()->setChecked(tick);
            QTest::mouseClick(configure.OkButton(), Qt::LeftButton);
            return configure.result();
        };
    };
    View().SetDialogRunner(answer(true));
    View().Configure();
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    // The line breaks on both sides make this match a whole line, so extra arguments or a
    // different program name would fail.
    EXPECT_TRUE(text.contains("\nExec=Lotwk --minimized\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nType=Application\n"));

    // The box now opens ticked, as the entry written by the first round exists; unticking it
    // removes the file.
    View().SetDialogRunner(answer(false));
    View().Configure();
    EXPECT_FALSE(QFile::exists(entry));
    // A third round shows that the box follows the file again: unticked on opening, and OK with no
    // entry to remove raises no message.
    View().SetDialogRunner(answer(false));
    View().Configure();
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(m_prompter->Texts().empty());
}
