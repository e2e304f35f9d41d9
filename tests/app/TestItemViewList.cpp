// The list of the item list window: sorting, filters, row colours as painted,
// the flag images, selection and the scroll position.
#include "ItemViewTestSupport.h"

#include "CItemDelegate.h"
#include "CItemList.h"
#include "CItemModel.h"
#include "CommandIds.h"
#include "FlagImages.h"
#include "ItemSort.h"
#include "LogFont.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstring>

namespace
{
// Clicks the middle of the column's header section through the header's viewport, so the click
// takes the same path as a user's. sectionViewportPosition() allows for sideways scrolling, so the
// column must be in view when this is called; the click would otherwise land outside the header.
void ClickHeader(CItemView& view, int column)
{
    QHeaderView* header = view.ListControl()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Sets the three fields that the Flags, Item Number and end time comparisons need and leaves the
// rest at their defaults. endDays may be fractional: 0.25 is six hours.
CItem MakeItem(std::uint32_t flags, double endDays, double number = 0)
{
    CItem item;
    item.m_nFlags = flags;
    // The base day is arbitrary. The tests depend on the distance between two ends, so MakeItem(1,
    // 5) ends four days after MakeItem(0, 1).
    item.m_dtEnd = DateTime(46000.0 + endDays);
    item.m_dItemNumber = number;
    return item;
}
} // namespace

// ---- sorting rules ---------------------------------------------------------------

TEST(ItemViewSortTest, MoneyTextAmounts)
{
    struct Case
    {
        const char* text;
        double amount;
    };
    // The amount starts at the first digit and ends at the first character that is neither digit,
    // comma nor first decimal point. Commas are dropped, not read as decimals: "EUR 12,50" gives
    // 1250, and "1.2.3" stops at the second point with 1.2. Text without digits gives 0. The pound
    // sign is a literal of its own because the escape \xA3 would otherwise take in the following 3
    // as another hex digit.
    const Case cases[] = {
        {"US $1,234.56", 1234.56},
        {"US $9.99", 9.99},
        {"US $1,000.00", 1000.0},
        {"no price yet", 0.0},
        {"", 0.0},
        {"\xA3"
         "3.50",
         3.5},
        {"AU $12.00 (approx)", 12.0},
        {"EUR 12,50", 1250.0},
        {"1.2.3", 1.2},
        {"Free shipping, 2 days", 2.0},
        // Only the first 19 characters of the run count; commas take no place.
        {"US $12345678901234567890123", 1234567890123456789.0},
        {"9,999,999,999,999,999,999,999", 9999999999999999999.0},
        {"$0000000000000000000000001", 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, which the 19-digit amounts need
        // because a double cannot hold that many digits exactly.
        EXPECT_DOUBLE_EQ(AmountFromMoneyText(c.text), c.amount);
    }
}

TEST(ItemViewSortTest, ComparisonOfEachColumn)
{
    CItem a;
    CItem b;
    struct Case
    {
        const char* name;
        // Fills a and b, which the lambdas capture by reference. It has to run just before the
        // comparison, because the cases share the two items.
        std::function<void()> setUp;
        int column;
        int expected; // CompareItems(a, b)
    };
    const auto reset = [&]
    {
        // Fresh items for each case, so that a price, a flag or an invalid date from one case
        // cannot decide the next.
        a = CItem();
        b = CItem();
    };
    const Case cases[] = {
        {"flags: red only before none",
         [&]
         {
             // a ends four days after b and still comes first: flags value 1 against 0 overrules
             // the end time. The next case swaps the two to check the opposite sign.
             a = MakeItem(1, 5);
             b = MakeItem(0, 1);
         },
         0, -1},
        {"flags: none after red only",
         [&]
         {
             a = MakeItem(0, 1);
             b = MakeItem(1, 5);
         },
         0, 1},
        {"flags: white and none by end",
         [&]
         {
             // White does not get the preference that red has. With flags 2 against 0 the ends
             // decide, and day 5 after day 1 gives 1.
             a = MakeItem(2, 5);
             b = MakeItem(0, 1);
         },
         0, 1},
        {"flags: red and white by end",
         [&]
         {
             // Red alone goes ahead of unflagged items but not of white ones, so here day 5
             // against day 1 gives 1 although a is red.
             a = MakeItem(1, 5);
             b = MakeItem(2, 1);
         },
         0, 1},
        {"flags: equal ends",
         [&]
         {
             // Flags 3 is red and white together, which does not count as red only. If it did, the
             // result would be -1 instead of the 0 for equal ends.
             a = MakeItem(3, 1);
             b = MakeItem(0, 1);
         },
         0, 0},
        {"item number smaller",
         [&]
         {
             a = MakeItem(0, 0, 5);
             b = MakeItem(0, 0, 9);
         },
         1, -1},
        {"item number larger",
         [&]
         {
             a = MakeItem(0, 0, 9);
             b = MakeItem(0, 0, 5);
         },
         1, 1},
        {"item number equal is never 0",
         [&]
         {
             // Equal numbers give -1, and since the two items are alike, swapping them gives -1
             // too. A caller therefore cannot read -1 in this column as proof that a is the
             // smaller; EqualRowsKeepTheirOrder checks that sorting copes with it.
             a = MakeItem(0, 0, 5);
             b = MakeItem(0, 0, 5);
         },
         1, -1},
        {"time left by end",
         [&]
         {
             a = MakeItem(0, 2);
             b = MakeItem(0, 1);
         },
         2, 1},
        {"ends by end",
         [&]
         {
             a = MakeItem(0, 1);
             b = MakeItem(0, 2);
         },
         3, -1},
        {"ends equal",
         [&]
         {
             a = MakeItem(0, 1);
             b = MakeItem(0, 1);
         },
         3, 0},
        {"invalid end first",
         [&]
         {
             // The date under the invalid status is day 9, later than b's day 1, so the -1 can
             // come only from the status and not from the stored value.
             a = MakeItem(0, 9);
             a.m_dtEnd.SetStatus(DateTime::invalid);
             b = MakeItem(0, 1);
         },
         2, -1},
        {"valid end after an invalid one",
         [&]
         {
             a = MakeItem(0, 1);
             b = MakeItem(0, 9);
             b.m_dtEnd.SetStatus(DateTime::invalid);
         },
         3, 1},
        {"price by amount",
         [&]
         {
             // As text "US $10.00" would come before "US $9.99", because '1' is less than '9'. The
             // expected 1 shows that 10.00 and 9.99 are compared as amounts.
             a.m_strPrice = "US $10.00";
             b.m_strPrice = "US $9.99";
         },
         4, 1},
        {"buy it now",
         [&]
         {
             a.m_strBuyItNow = "$5";
             b.m_strBuyItNow = "$50";
         },
         5, -1},
        {"shipping equal",
         [&]
         {
             // Neither text has a digit, so both amounts are 0 and the items are equal, however
             // different the words.
             a.m_strShipping = "FREE";
             b.m_strShipping = "";
         },
         6, 0},
        {"bidder ignores case",
         [&]
         {
             a.m_strBidder = "Alice";
             b.m_strBidder = "aLICE";
         },
         7, 0},
        {"seller",
         [&]
         {
             a.m_strSeller = "bob";
             b.m_strSeller = "Alice";
         },
         8, 1},
        {"description accents ignore case",
         [&]
         {
             // 0xE9 and 0xC9 are the small and capital forms of one accented letter in the
             // single-byte Latin code page, so case folding has to reach beyond ASCII.
             a.m_strDescription = "\xE9tui";
             b.m_strDescription = "\xC9TUI";
         },
         9, 0},
        {"description bytes above ASCII after letters",
         [&]
         {
             // The bytes must be compared as unsigned values. 0xC9 is 201 and goes after 'Z' at
             // 90; as a signed char it would be -55 and the result would turn to -1.
             a.m_strDescription = "\xC9tui";
             b.m_strDescription = "Zither";
         },
         9, 1},
        {"notes",
         [&]
         {
             a.m_strNotes = "a";
             b.m_strNotes = "b";
         },
         10, -1},
        {"unknown column",
         [&]
         {
             // Notes, column 10, is the last one with a rule. Column 11, like -1 in the next case,
             // gives 0 even though the items differ, so an unknown column leaves rows as equals.
             a.m_strNotes = "a";
             b.m_strNotes = "b";
         },
         11, 0},
        {"negative column", [&] { a.m_dItemNumber = 1; }, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        reset();
        c.setUp();
        EXPECT_EQ(CompareItems(a, b, c.column), c.expected);
    }
}

TEST(ItemViewSortTest, SortingSurvivesAComparisonThatGoesInCircles)
{
    // Red-only before unflagged, but everything else by end time: red (late)
    // < none (early) < white (middle) < red. Whatever order comes out, every
    // row is still there once.
    std::vector<CItem> items;
    // 7919 leaves 41 when divided by 101, so the ends are well mixed and pass through all 101
    // values before one repeats. A circle among them: row 3 (none, day 22) is before row 8 (white,
    // day 25), which is before row 4 (red, day 63), which is before row 3 again.
    for (int i = 0; i < 300; ++i)
        items.push_back(MakeItem(static_cast<std::uint32_t>(i % 3), (i * 7919) % 101));
    // The pointers are taken only after the vector is full, because push_back may move the items
    // and leave earlier addresses dangling.
    std::vector<CItem*> rows;
    for (CItem& item : items)
        rows.push_back(&item);
    std::vector<CItem*> sorted = rows;
    // A comparison with circles is not a strict weak ordering, and handing it to std::sort or
    // std::stable_sort as it stands would be undefined behaviour. SortItemRows() has to end with a
    // complete set of rows anyway.
    SortItemRows(sorted, 0);
    std::vector<CItem*> a = rows;
    std::vector<CItem*> b = sorted;
    // Sorting both lists by address makes them comparable as sets: they are equal only if no row
    // was lost or doubled. std::less gives a total order over pointers to separate objects, which
    // plain < does not promise.
    std::sort(a.begin(), a.end(), std::less<CItem*>());
    std::sort(b.begin(), b.end(), std::less<CItem*>());
    EXPECT_EQ(a, b);
}

// By end time: rows without a valid end time first in their order, then the
// others as points in time (an OLE date before 1899-12-30 does not sort by
// its raw number), equal ones in their order, and the rows without an end
// date last in their order; with the Flags column red-only
// rows before unflagged ones among rows of one end time.
TEST(ItemViewSortTest, EndTimeColumnsSortAsPointsInTime)
{
    std::vector<CItem> items;
    for (int i = 0; i < 400; ++i)
    {
        CItem item = MakeItem(static_cast<std::uint32_t>(i % 2), 0);
        // Before and after 1899-12-30, whole days and times of day, with
        // repeats.
        item.m_dtEnd = DateTime((i * 7919 % 61 - 30) * 0.25);
        // Rows 0 and 391 match both this test and the one for 23. SetNoEnd() comes second, and the
        // reference order below asks for HasNoEnd() first, so those two belong at the end.
        if (i % 17 == 0)
            item.m_dtEnd.SetStatus(DateTime::invalid);
        if (i % 23 == 0)
            item.SetNoEnd();
        items.push_back(item);
    }
    std::vector<CItem*> rows;
    for (CItem& item : items)
        rows.push_back(&item);
    // Time Left and Ends are different columns with one sorting rule, so both are held to the same
    // expected order.
    for (int column : {2, 3})
    {
        SCOPED_TRACE(column);
        std::vector<CItem*> expected = rows;
        // The expected order comes from a stable sort with the rule written out independently.
        // Comparing pointers, not dates, also checks that SortItemRows() keeps rows with equal
        // ends in their order.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const CItem* a, const CItem* b)
                         {
                             // Two rows without an end date return false in both directions, which
                             // makes them equal and leaves them in list order.
                             if (a->HasNoEnd() || b->HasNoEnd())
                                 return b->HasNoEnd() && !a->HasNoEnd();
                             if (a->m_dtEnd.IsValid() != b->m_dtEnd.IsValid())
                                 return !a->m_dtEnd.IsValid();
                             // Two invalid rows count as equal. DateTime's own < compares points
                             // in time: -1.25 is 06:00 and -1.75 is 18:00 on 1899-12-29, so -1.25
                             // comes first although its number is larger.
                             return a->m_dtEnd.IsValid() && a->m_dtEnd < b->m_dtEnd;
                         });
        std::vector<CItem*> sorted = rows;
        SortItemRows(sorted, column);
        EXPECT_EQ(sorted, expected);
    }

    // Flags, on rows that all have one end time: red-only before unflagged,
    // the rest of the rule leaves them in their order.
    for (CItem& item : items)
        item.m_dtEnd = DateTime(-1.25);
    std::vector<CItem*> expected = rows;
    // The flags here are 0 or 1, so the greater value is the red-only one. With a single end time
    // for all rows, the rule has no circle and the order is fully determined.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const CItem* a, const CItem* b) { return a->m_nFlags > b->m_nFlags; });
    std::vector<CItem*> sorted = rows;
    SortItemRows(sorted, 0);
    EXPECT_EQ(sorted, expected);
}

TEST(ItemViewSortTest, EqualRowsKeepTheirOrder)
{
    // Six copies are equal in every column, so the only correct result is the order they came in.
    // Column 1 is the hard one, since CompareItems() answers -1 for equal numbers.
    std::vector<CItem> items(6, MakeItem(0, 1, 7));
    std::vector<CItem*> rows;
    for (CItem& item : items)
        rows.push_back(&item);
    for (int column : {0, 1, 2, 9})
    {
        SCOPED_TRACE(column);
        std::vector<CItem*> sorted = rows;
        SortItemRows(sorted, column);
        EXPECT_EQ(sorted, rows);
    }
}

// ---- sorting in the window ---------------------------------------------------------

TEST_F(ItemViewTest, ClickingPriceSortsByAmount)
{
    StoreSettings();
    MakeView();
    const std::pair<const char*, const char*> prices[] = {
        {"thousand", "US $1,000.00"}, {"ten", "US $10.00"}, {"nine", "US $9.99"}, {"none", "-"}};
    int endsIn = 100;
    // The ends rise by 100 seconds from 200 to 500 in the order of the table, so the first check,
    // made in the default end time order, sees the rows as they were added.
    for (const auto& [name, price] : prices)
        AddItem(name, endsIn += 100)->m_strPrice = price;
    Refresh();
    EXPECT_EQ(ListedDescriptions(), (std::vector<std::string>{"thousand", "ten", "nine", "none"}));

    ClickHeader(View(), CItemView::ColPrice);
    EXPECT_EQ(View().GetSortColumn(), CItemView::ColPrice);
    // "-" has no digits, counts as 0 and goes first. Sorted as text, "US $1,000.00" would come
    // ahead of "US $10.00" and "US $9.99".
    EXPECT_EQ(ListedDescriptions(), (std::vector<std::string>{"none", "nine", "ten", "thousand"}));
}

TEST_F(ItemViewTest, ClickingTheSortColumnAgainChangesNothing)
{
    StoreSettings();
    MakeView();
    AddItem("b", 300)->m_strPrice = "2";
    AddItem("a", 200)->m_strPrice = "3";
    AddItem("c", 100)->m_strPrice = "1";
    // Items() keeps the order of adding, whatever the window shows, so b gets 20, a gets 10 and c
    // gets 30. This differs from the order by end time (c, a, b), so the first click has something
    // to change.
    View().GetItemList().Items()[0]->m_dItemNumber = 20;
    View().GetItemList().Items()[1]->m_dItemNumber = 10;
    View().GetItemList().Items()[2]->m_dItemNumber = 30;
    Refresh();

    ClickHeader(View(), CItemView::ColItemNumber);
    const std::vector<std::string> once = ListedDescriptions();
    EXPECT_EQ(once, (std::vector<std::string>{"a", "b", "c"}));
    ClickHeader(View(), CItemView::ColItemNumber);
    EXPECT_EQ(ListedDescriptions(), once) << "there is no descending order";

    // Not even a changed number re-sorts the rows until another column is chosen.
    View().GetItemList().Items()[2]->m_dItemNumber = 1;
    // With its new number 1, c would move to the top if this click sorted again.
    ClickHeader(View(), CItemView::ColItemNumber);
    EXPECT_EQ(ListedDescriptions(), once);
    ClickHeader(View(), CItemView::ColPrice);
    EXPECT_EQ(ListedDescriptions(), (std::vector<std::string>{"c", "b", "a"}));
    // Coming from another column, the click sorts with the current numbers: c is 1, a is 10, b is
    // 20.
    ClickHeader(View(), CItemView::ColItemNumber);
    EXPECT_EQ(ListedDescriptions(), (std::vector<std::string>{"c", "a", "b"}));
}

// Without an end date an item is open, shows no time left, reads "Good 'Til
// Cancelled" and goes after all others by Time Left and Ends, in list order,
// in the colour of an item with days left.
TEST_F(ItemViewTest, ItemsWithoutAnEndDateGoLastInListOrder)
{
    StoreSettings();
    MakeView();
    AddItem("no end 1", 100)->SetNoEnd();
    AddItem("late", 500);
    AddItem("no end 2", 100)->SetNoEnd();
    CItem* invalid = AddItem("invalid", 100);
    invalid->m_dtEnd.SetStatus(DateTime::invalid);
    AddItem("early", 200);
    AddItem("no end 3", 100)->SetNoEnd();
    // The dates were changed after AddItem(), so the end texts are worked out again before the
    // checks on m_strTimeLeft and m_strEnds.
    View().GetItemList().RefreshEndTexts(DateTimeSpan());
    Refresh();
    const std::vector<std::string> byEnd{"invalid",  "early",    "late",
                                         "no end 1", "no end 2", "no end 3"};
    EXPECT_EQ(ListedDescriptions(), byEnd);
    // Price and Flags are clicked in between so that each click on Ends or Time Left really
    // changes the sort column; a click on the current one does nothing. The order under Price and
    // Flags is not checked here.
    for (int column :
         {CItemView::ColPrice, CItemView::ColEnds, CItemView::ColFlags, CItemView::ColTimeLeft})
    {
        ClickHeader(View(), column);
        if (column == CItemView::ColEnds || column == CItemView::ColTimeLeft)
        {
            EXPECT_EQ(ListedDescriptions(), byEnd) << column;
        }
    }
    const CItem* open = View().GetItemList().Items()[0].get();
    EXPECT_FALSE(open->IsEnded());
    EXPECT_EQ(open->m_strTimeLeft, "");
    EXPECT_EQ(open->m_strEnds, "Good 'Til Cancelled");
    // Neither the invalid date, although listed first, nor the items without an end date can be
    // the next to end.
    EXPECT_EQ(View().GetItemList().NextToEnd()->m_strDescription, "early");
}

TEST_F(ItemViewTest, SortingByFlagsPutsRedOnlyBeforeUnflagged)
{
    StoreSettings();
    MakeView();
    AddItem("unflagged early", 100);
    AddItem("red late", 500)->m_nFlags = 1;
    AddItem("white middle", 300)->m_nFlags = 2;
    Refresh();
    View().OnColumnClick(CItemView::ColFlags);
    const std::vector<std::string> rows = ListedDescriptions();
    const auto at = [&rows](const char* name)
    { return std::find(rows.begin(), rows.end(), name) - rows.begin(); };
    // These three rows form a circle: red is before unflagged, unflagged before white by time (100
    // and 300), and white before red by time (300 and 500). No order satisfies all three, so the
    // test fixes the two relations that must win.
    EXPECT_LT(at("red late"), at("unflagged early"));
    EXPECT_LT(at("unflagged early"), at("white middle"));
}

TEST_F(ItemViewTest, TheSelectionFollowsItsRowsWhenSorted)
{
    StoreSettings();
    MakeView();
    CItem* a = AddItem("a", 100);
    AddItem("b", 200);
    CItem* c = AddItem("c", 300);
    a->m_strSeller = "zed";
    c->m_strSeller = "amy";
    Refresh();
    // Row 0 is a, which ends first. After sorting by seller it moves to row 2, so a selection kept
    // by row number would point at another item.
    SelectRows({0});
    View().OnColumnClick(CItemView::ColSeller);
    EXPECT_EQ(View().SelectedItems(), (std::vector<CItem*>{a}));
    // By seller: none, "amy", "zed".
    EXPECT_EQ(View().FindRow(a), 2);
    EXPECT_EQ(View().FindRow(c), 1);
}

// ---- filters ---------------------------------------------------------------------

TEST_F(ItemViewTest, FiltersHideOpenEndedAndOtherPeoplesItems)
{
    StoreSettings();
    MakeView();
    // Needed for the My Items command: without a user ID it shows a message and leaves the filter
    // off, as MyItemsNeedsTheUserIdFirst checks.
    View().GetItemList().SetUserID("me");
    AddItem("open mine", 100)->m_bMyItem = 1;
    AddItem("open", 200);
    AddItem("ended mine", -100)->m_bMyItem = 1;
    AddItem("ended", -200);
    Refresh();

    struct Case
    {
        // Each command toggles a filter. Open and ended items are shown by default and My Items is
        // off, so an empty list of commands means everything is listed.
        std::vector<int> commands; // flipped from the defaults
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {{}, {"ended", "ended mine", "open mine", "open"}},
        {{ID_VIEW_OPEN_ITEMS}, {"ended", "ended mine"}},
        {{ID_VIEW_ENDED_ITEMS}, {"open mine", "open"}},
        {{ID_VIEW_MY_ITEMS}, {"ended mine", "open mine"}},
        {{ID_VIEW_MY_ITEMS, ID_VIEW_ENDED_ITEMS}, {"open mine"}},
        {{ID_VIEW_OPEN_ITEMS, ID_VIEW_ENDED_ITEMS}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.commands));
        for (int id : c.commands)
            EXPECT_TRUE(View().OnCommand(id));
        EXPECT_EQ(ListedDescriptions(), c.listed);
        for (int id : {ID_VIEW_OPEN_ITEMS, ID_VIEW_ENDED_ITEMS, ID_VIEW_MY_ITEMS})
        {
            CCommandTarget::State state;
            ASSERT_TRUE(View().QueryCommand(id, state));
            EXPECT_TRUE(state.enabled);
            const bool flipped = std::count(c.commands.begin(), c.commands.end(), id) != 0;
            // My Items is checked when flipped, the other two when not flipped. For
            // ID_VIEW_OPEN_ITEMS left alone both sides are false, so the expected state is
            // checked.
            EXPECT_EQ(state.checked, (id == ID_VIEW_MY_ITEMS) == flipped) << id;
        }
        // The same commands again put the toggles back, so each case starts from the defaults.
        for (int id : c.commands)
            View().OnCommand(id);
    }
    EXPECT_TRUE(m_prompter->Texts().empty());
}

TEST_F(ItemViewTest, MyItemsNeedsTheUserIdFirst)
{
    StoreSettings();
    MakeView();
    AddItem("not mine", 100);
    Refresh();
    // OnCommand() returns true because the command was handled, even though the filter stays off.
    // The setting and the list are checked separately below.
    EXPECT_TRUE(View().OnCommand(ID_VIEW_MY_ITEMS));
    const auto messages = m_prompter->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "You must first enter your online auction User ID.  Select Tools->Configure... from "
              "the menu and enter your User ID in the box provided.");
    EXPECT_EQ(messages[0].buttons, CPrompter::Ok);
    EXPECT_EQ(messages[0].icon, CPrompter::NoIcon);
    EXPECT_EQ(View().GetSettings().m_bBidder, 0);
    EXPECT_EQ(ListedDescriptions(), (std::vector<std::string>{"not mine"}));

    View().GetItemList().SetUserID("collector");
    EXPECT_TRUE(View().OnCommand(ID_VIEW_MY_ITEMS));
    EXPECT_EQ(View().GetSettings().m_bBidder, 1);
    // The only item is not marked as the user's, so an empty list shows that the filter now works.
    EXPECT_TRUE(ListedDescriptions().empty());
}

TEST_F(ItemViewTest, MyItemsCanAlwaysBeTurnedOff)
{
    // Stored on from a time when a user ID was set; the ID is the default now.
    StoreSettings([](CSettingsKey& key) { SetByte(key, "Bidder", 1); });
    MakeView();
    AddItem("not mine", 100);
    Refresh();
    // The stored filter takes effect even without a user ID; the ID is asked for when the filter
    // is turned on, not when it is applied.
    ASSERT_TRUE(ListedDescriptions().empty());
    EXPECT_TRUE(View().OnCommand(ID_VIEW_MY_ITEMS));
    EXPECT_TRUE(m_prompter->Texts().empty());
    EXPECT_EQ(View().GetSettings().m_bBidder, 0);
    EXPECT_EQ(ListedDescriptions(), (std::vector<std::string>{"not mine"}));
}

TEST_F(ItemViewTest, TheEndedItemUpdateTakesOnlyListedItems)
{
    StoreSettings();
    MakeView();
    View().GetItemList().SetUserID("me");
    CItem* mine = AddItem("ended mine", -100, true);
    mine->m_bMyItem = 1;
    CItem* other = AddItem("ended other", -100, true);
    Refresh();
    // Hides "ended other" from the window while it stays in the item list. That sets the listed
    // items apart from all items for the update that follows.
    View().OnCommand(ID_VIEW_MY_ITEMS);
    View().UpdateEndedItems();
    // The requests must be finished before they are counted, or a count of 0 could just mean that
    // one had not been sent yet.
    View().WaitForUpdates();
    EXPECT_EQ(m_site.ItemRequestCount(0, static_cast<std::uint64_t>(mine->m_dItemNumber)), 1);
    EXPECT_EQ(m_site.ItemRequestCount(0, static_cast<std::uint64_t>(other->m_dItemNumber)), 0);
}

// ---- colours as painted --------------------------------------------------------------

TEST_F(ItemViewTest, RowsArePaintedInTheirTimeColours)
{
    // A crisp bold font, so that text pixels carry the text colour exactly.
    StoreSettings(
        [](CSettingsKey& key)
        {
            LogFont font;
            font.height = -16;
            font.weight = 700;
            // In a Windows LOGFONT this quality turns antialiasing off. Blended edge pixels would
            // add further colours and break the comparison with exactly two.
            font.quality = 3;
            std::strcpy(font.faceName, "Arial");
            key.SetBinary("Font", &font, sizeof font);
            // Stored widths, kept as they are, so every column tested is in view.
            const std::int32_t widths[11] = {50, 90, 90, 170, 90, 90, 90, 100, 100, 350, 350};
            key.SetBinary("ColumnWidths3", widths, sizeof widths);
        });
    MakeView();
    struct Case
    {
        const char* name;
        std::int64_t endsIn;
        bool selected;
        QRgb text;
        QRgb background;
    };
    const QRgb black = qRgb(0, 0, 0);
    // The colours run from red at the end through yellow at twelve hours to green. Six hours is
    // half way to yellow, and half of 255 cut to a whole number is the 127 in the green channel. A
    // selected row swaps its colours: black text on the time colour.
    const Case cases[] = {
        {"ended", -10, false, qRgb(192, 192, 192), black},
        {"one second", 1, false, qRgb(255, 0, 0), black},
        {"twelve hours", 12 * 3600, false, qRgb(255, 255, 0), black},
        {"two days", 2 * 86400, false, qRgb(0, 255, 0), black},
        {"selected, six hours", 6 * 3600, true, black, qRgb(255, 127, 0)},
    };
    for (const Case& c : cases)
        AddItem(c.name, c.endsIn);
    Refresh();
    // Items() is in the order of the cases, but the window sorts by end time, so FindRow() must
    // translate. The selected case is item 4 and stands in row 2, between "one second" and "twelve
    // hours". Rows exist only after Refresh().
    for (std::size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].selected)
            SelectRows({View().FindRow(View().GetItemList().Items()[i].get())});

    SavePng(View().grab().toImage(), "item-list-window.png");
    const QImage list = GrabList();
    SavePng(list, "item-list-colours.png");
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const int row = View().FindRow(View().GetItemList().Items()[i].get());
        for (int column : {CItemView::ColTimeLeft, CItemView::ColDescription})
        {
            const std::set<QRgb> colors = ColorsIn(list, CellRect(row, column));
            std::vector<QString> seen;
            for (QRgb rgb : colors)
                seen.push_back(RgbText(rgb));
            // Exactly two colours, so a grid line, focus frame or blended pixel inside the cell
            // would fail the test.
            EXPECT_EQ(colors, (std::set<QRgb>{c.text, c.background}))
                << testing::PrintToString(seen);
            // The set alone would also match with text and background exchanged; the most frequent
            // colour tells which one is the background.
            EXPECT_EQ(DominantColor(list, CellRect(row, column)), c.background)
                << RgbText(DominantColor(list, CellRect(row, column))).toStdString();
        }
    }
    // Painting leaves the selection as it was.
    EXPECT_EQ(View().SelectedCount(), 1);
    EXPECT_EQ(View().SelectedItems().front()->m_strDescription, "selected, six hours");
}

TEST_F(ItemViewTest, TheRowColoursFollowTheColoursSetting)
{
    StoreSettings();
    MakeView();
    // Blue as it runs out, red while much time is left, on white; ended
    // items dark blue.
    std::uint32_t* colors = View().GetItemList().m_colors;
    // The channel entries are indexes, not colours: 0 is red and 2 is blue, as the expected row
    // colours show.
    colors[CItemList::ShortChannel] = 2;
    colors[CItemList::LongChannel] = 0;
    colors[CItemList::BackgroundColor] = 0xFFFFFF;
    // These colours hold red in the lowest byte, as a Windows COLORREF does, so 0x800000 is blue
    // 128 and matches qRgb(0, 0, 128) below.
    colors[CItemList::ExpiredColor] = 0x800000;
    // The array was written to directly, so the view has to be told to take the new colours over.
    View().ApplyListColors();
    AddItem("ended", -5);
    AddItem("two days", 2 * 86400);
    AddItem("one second", 1);
    Refresh();
    const QImage list = GrabList();
    const QRgb white = qRgb(255, 255, 255);
    const std::pair<const char*, QRgb> expected[] = {
        {"ended", qRgb(0, 0, 128)}, {"one second", qRgb(0, 0, 255)}, {"two days", qRgb(255, 0, 0)}};
    for (const auto& [name, text] : expected)
    {
        SCOPED_TRACE(name);
        const auto items = View().ListedItems();
        // A plain copy for the lambda, since C++17 does not let a lambda capture a structured
        // binding.
        const char* const wanted = name;
        // ListedItems() is in row order, so the distance from begin() to the match is the row
        // number that CellRect() needs.
        const auto it = std::find_if(items.begin(), items.end(),
                                     [&](CItem* item) { return item->m_strDescription == wanted; });
        ASSERT_NE(it, items.end());
        const std::set<QRgb> colors =
            ColorsIn(list, CellRect(static_cast<int>(it - items.begin()), CItemView::ColTimeLeft));
        EXPECT_EQ(DominantColor(
                      list, CellRect(static_cast<int>(it - items.begin()), CItemView::ColTimeLeft)),
                  white);
        EXPECT_TRUE(colors.count(text)) << "antialiased text still reaches its colour";
    }
    // Below the last row, the list's own background.
    EXPECT_EQ(list.pixel(10, list.height() - 3) | 0xFF000000u, white);
}

// ---- flag images ---------------------------------------------------------------------

TEST(ItemViewFlagImagesTest, EightImagesOfUpToThreeStarsFromOneStrip)
{
    const QImage strip = FlagImages::MakeStrip();
    // Eight images of 42 pixels side by side, each with three stars of 14 pixels.
    EXPECT_EQ(strip.size(), QSize(336, 14));
    SavePng(strip.scaled(strip.width() * 4, strip.height() * 4), "flag-strip.png");
    const auto images = FlagImages::Load();
    const QRgb fills[3] = {qRgb(255, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 255)};
    for (int index = 0; index < 8; ++index)
    {
        SCOPED_TRACE(index);
        const QImage& image = images[static_cast<std::size_t>(index)];
        ASSERT_EQ(image.size(), QSize(42, 14));
        for (int star = 0; star < 3; ++star)
        {
            int opaque = 0;
            bool hasFill = false;
            bool stripKeyed = true;
            for (int y = 0; y < 14; ++y)
                for (int x = star * 14; x < star * 14 + 14; ++x)
                {
                    const QRgb pixel = image.pixel(x, y);
                    // A pixel is either fully opaque or fully transparent; partial alpha would
                    // blend magenta edges into the row.
                    if (qAlpha(pixel) == 255)
                        ++opaque;
                    else
                        EXPECT_EQ(qAlpha(pixel), 0);
                    if (qAlpha(pixel) == 255 && (pixel | 0xFF000000u) == fills[star])
                        hasFill = true;
                    // Image number index starts at index * 42 in the strip: pixel 3 of image 5 is
                    // strip pixel 213. The mask removes the alpha byte so that the colour can be
                    // compared.
                    const QRgb source = strip.pixel(index * 42 + x, y) & 0xFFFFFF;
                    if ((qAlpha(pixel) == 0) != (source == 0xFF00FF))
                        stripKeyed = false;
                }
            // The image number is the item's flags value, one bit per star from the left. Image 5
            // is 1 + 4, so it has the red and the blue star but not the white one.
            const bool shown = (index & (1 << star)) != 0;
            // A shown star must fill more than 40 of its 196 pixels, and the check after it wants
            // a hidden one to have none at all.
            EXPECT_EQ(opaque > 40, shown) << "star " << star;
            EXPECT_EQ(opaque, shown ? opaque : 0) << "star " << star;
            EXPECT_EQ(hasFill, shown) << "star " << star;
            EXPECT_TRUE(stripKeyed) << "transparent exactly where the strip is magenta";
        }
    }
}

TEST_F(ItemViewTest, TheFlagsColumnShowsTheItemsStars)
{
    StoreSettings();
    MakeView();
    CItem* item = AddItem("red and blue", 100);
    item->m_nFlags = 5;
    Refresh();
    const QImage list = GrabList();
    SavePng(list, "item-list-flags.png");
    const std::set<QRgb> colors = ColorsIn(list, CellRect(0, CItemView::ColFlags));
    EXPECT_TRUE(colors.count(qRgb(255, 0, 0)));
    EXPECT_TRUE(colors.count(qRgb(0, 0, 255)));
    // Flags 5 lacks the white bit, so white in the cell would mean a star too many.
    EXPECT_FALSE(colors.count(qRgb(255, 255, 255)));
    EXPECT_FALSE(colors.count(qRgb(255, 0, 255))) << "magenta is transparent";
}

// ---- rows, selection and scrolling ---------------------------------------------------

TEST_F(ItemViewTest, RowsAreFoundSelectedAndRewritten)
{
    StoreSettings();
    MakeView();
    CItem* a = AddItem("a", 100);
    CItem* b = AddItem("b", 200);
    Refresh();
    EXPECT_EQ(View().FindRow(a), 0);
    EXPECT_EQ(View().FindRow(b), 1);
    CItem stranger;
    // An item that is not in the list gives -1 instead of a row.
    EXPECT_EQ(View().FindRow(&stranger), -1);

    SelectRows({0, 1});
    // Both rows are selected beforehand, so this shows that SelectItem() replaces the selection
    // and does not add to it. With an item that is not listed, as in the next call, nothing stays
    // selected.
    View().SelectItem(b);
    EXPECT_EQ(View().SelectedItems(), (std::vector<CItem*>{b}));
    View().SelectItem(&stranger);
    EXPECT_EQ(View().SelectedCount(), 0);

    // A new row goes in at the top, unsorted.
    CItem* c = AddItem("c", 300);
    c->m_strPrice = "US $1.00";
    // By end time c would go last, after 100 and 200, so its place at the top shows that
    // InsertRow() does not sort.
    View().InsertRow(c);
    EXPECT_EQ(ListedDescriptions(), (std::vector<std::string>{"c", "a", "b"}));
    CItemModel& model = *View().Model();
    c->m_strPrice = "US $2.00";
    View().UpdateRowTexts(0, c);
    EXPECT_EQ(model.data(model.index(0, CItemView::ColPrice)).toString(),
              QStringLiteral("US $2.00"));
}

TEST_F(ItemViewTest, SelectingAnItemScrollsItIntoView)
{
    StoreSettings();
    MakeView();
    std::vector<CItem*> items;
    // The ends rise by a minute per item, so in end time order item i stands in row i, and
    // items[150] should be found at row 150.
    for (int i = 0; i < 200; ++i)
        items.push_back(AddItem("Clock " + std::to_string(i), 60 * (i + 1)));
    Refresh();
    QTableView* table = View().ListControl();
    View().SelectItem(items[150]);
    const int top = table->rowAt(0);
    // rowAt() gives -1 where there is no row, so the check on bottom also fails if the viewport is
    // not filled down to its last pixel.
    const int bottom = table->rowAt(table->viewport()->height() - 1);
    EXPECT_LE(top, 150);
    EXPECT_GE(bottom, 150);
}

TEST_F(ItemViewTest, RebuildingKeepsTheScrollPosition)
{
    StoreSettings();
    MakeView();
    for (int i = 0; i < 200; ++i)
        AddItem("Clock " + std::to_string(i), 60 * (i + 1));
    Refresh();
    QTableView* table = View().ListControl();
    table->verticalScrollBar()->setValue(40);
    // Makes sure the scroll bar counts in rows, so that value 40 puts row 40 at the top, before
    // the rebuild is judged by it.
    ASSERT_EQ(table->rowAt(0), 40);
    View().RebuildList();
    EXPECT_EQ(table->verticalScrollBar()->value(), 40);
    EXPECT_EQ(table->rowAt(0), 40);
}

TEST_F(ItemViewTest, TheListFontComesFromTheFontSetting)
{
    StoreSettings();
    MakeView();
    LogFont& font = View().GetSettings().m_lfFont;
    font.height = -24;
    font.italic = 1;
    // The settings were changed in place through the reference, which does not touch the table
    // until this call.
    View().ApplyListFont();
    const QTableView* table = View().ListControl();
    // A negative LogFont height is the character height in pixels without its sign, so -24 becomes
    // 24.
    EXPECT_EQ(table->font().pixelSize(), 24);
    EXPECT_TRUE(table->font().italic());
    AddItem("tall", 100);
    Refresh();
    // A row height that stayed at the old font's size would cut off the taller text.
    EXPECT_GE(table->rowHeight(0), QFontMetrics(table->font()).height());
}

TEST_F(ItemViewTest, ClickingAPartlyVisibleCellKeepsTheListWhereItIsSideways)
{
    StoreSettings();
    MakeView();
    View().resize(500, 400);
    for (int i = 0; i < 3; ++i)
        AddItem("item " + std::to_string(i), 3600 * (i + 1));
    Refresh();
    QTableView* table = View().ListControl();
    // Lets the resize and layout finish, since the range of the scroll bar is read next.
    QApplication::processEvents();
    QScrollBar* bar = table->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // A third of the way leaves room to move in both directions, so an unwanted scroll either way
    // would change the value.
    bar->setValue(bar->maximum() / 3);
    const int before = bar->value();
    // The column cut by the right edge: clicking it would bring it into view.
    const int x = table->viewport()->width() - 3;
    const int column = table->columnAt(x);
    ASSERT_GE(column, 0);
    // Confirms that the column's right edge lies beyond the viewport. If the column were fully
    // visible, nothing would want to scroll and the test would prove nothing.
    ASSERT_GT(table->columnViewportPosition(column) + table->columnWidth(column),
              table->viewport()->width());
    const QPoint at(x, CellRect(1, column).center().y());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(View().SelectedCount(), 1);
    ASSERT_EQ(table->currentIndex().column(), column);
    // What the view does a moment after the click, without waiting for it.
    table->scrollTo(table->currentIndex());
    EXPECT_EQ(bar->value(), before);
    // The program selecting an item scrolls up or down only, too.
    View().SelectItem(View().GetItemList().Items()[0].get());
    EXPECT_EQ(bar->value(), before);
    // Moving through the cells with the keyboard still follows the cell.
    bar->setValue(0);
    // With the bar at 0 the column lies even further to the right than before, so the cell that
    // Key_Right moves to is out of view and following it must raise the value.
    table->setCurrentIndex(table->model()->index(1, column));
    QTest::keyClick(table, Qt::Key_Right);
    EXPECT_GT(bar->value(), 0);
}

// An item without an end date is painted like one with days left, in the
// long-time colour, its Ends text included; its Time Left cell is empty.
TEST_F(ItemViewTest, AnItemWithoutAnEndDateIsPaintedInTheLongTimeColour)
{
    StoreSettings(
        [](CSettingsKey& key)
        {
            LogFont font;
            font.height = -16;
            font.weight = 700;
            font.quality = 3;
            std::strcpy(font.faceName, "Arial");
            // The same font without antialiasing and the same stored widths as in
            // RowsArePaintedInTheirTimeColours, because this test compares exact colour sets too.
            key.SetBinary("Font", &font, sizeof font);
            const std::int32_t widths[11] = {50, 90, 90, 170, 90, 90, 90, 100, 100, 350, 350};
            key.SetBinary("ColumnWidths3", widths, sizeof widths);
        });
    MakeView();
    AddItem("Good 'Til Cancelled", 100)->SetNoEnd();
    AddItem("Ends soon", 60);
    Refresh();
    const QImage list = GrabList();
    SavePng(list, "item-list-no-end-date.png");
    const QRgb black = qRgb(0, 0, 0);
    const int row = View().FindRow(View().GetItemList().Items()[0].get());
    // It was added first but goes after the item with an end date, so it is in row 1.
    EXPECT_EQ(row, 1);
    for (int column : {CItemView::ColEnds, CItemView::ColDescription})
        EXPECT_EQ(ColorsIn(list, CellRect(row, column)), (std::set<QRgb>{qRgb(0, 255, 0), black}))
            << column;
    // A single colour means that no text was drawn in the cell, which an empty text in the model
    // alone would not show.
    EXPECT_EQ(ColorsIn(list, CellRect(row, CItemView::ColTimeLeft)), std::set<QRgb>{black});
}
