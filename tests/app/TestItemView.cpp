// The item list window coming up and going away: the creation sequence, the
// view's own settings, the worker's notifications and shutdown.
#include "ItemViewTestSupport.h"

#include "CCountdowns.h"
#include "CItemDelegate.h"
#include "CItemList.h"
#include "CItemModel.h"
#include "CListClock.h"
#include "CProgramSettings.h"
#include "CommandIds.h"
#include "Cp1252.h"
#include "SettingsKeyAccess.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QThread>
#include <cstring>
#include <mutex>

namespace
{
// Compared whole with the second recorded message, so even the double spaces after the full stops
// must match what the program shows.
const char* const offlineText =
    "Lotwick was not able to connect to eBay to calculate the time offset.  Lotwick will now run "
    "in offline mode.  No internet operations will be available.  To go back into online mode, "
    "first make sure you are connected to the internet, then select Tools->Refresh Time Offset.";

// Yields the bytes of a stored value with no expected size, so a caller can check the length
// itself. If the settings key cannot be opened the string stays empty, and the size checks of 44,
// 4 and 60 bytes then fail.
std::string StoredRaw(const char* name)
{
    std::string bytes;
    if (auto key = OpenSettingsKey())
        key->QueryRaw(name, bytes);
    return bytes;
}

// Reads a fixed-size value by writing the stored bytes straight over a T, so T has to be a plain
// type such as std::int32_t or double. EXPECT is used because GoogleTest's ASSERT macros return
// without a value and cannot stand in a function that returns one.
template <typename T> T StoredValue(const char* name)
{
    // Zeroed first, so a failed read gives a defined result next to the recorded failure.
    T value{};
    auto key = OpenSettingsKey();
    EXPECT_TRUE(key);
    // EXPECT_TRUE records a missing key but carries on, so the pointer still has to be tested
    // before it is used.
    if (key)
    {
        EXPECT_TRUE(key->QueryBinary(name, &value, sizeof value)) << name;
    }
    return value;
}

// Like the program's own prompter: a message asked for on another thread is
// shown on the interface thread while the asking thread waits.
class InterfaceThreadPrompter : public CPrompter
{
public:
    Answer Show(const std::string& text, Buttons buttons, Icon icon,
                const std::string& title) override
    {
        // A blocking queued call to the thread it is made from would deadlock, so a message raised
        // on the interface thread is recorded directly.
        if (QThread::currentThread() == qApp->thread())
            return m_recorder.Show(text, buttons, icon, title);
        Answer answer = DefaultAnswer(buttons);
        // The lambda may hold references to this call's arguments and to answer because the asking
        // thread is blocked until it has run. It runs only when the interface thread processes its
        // events; if that thread merely waited for the worker, neither would go on.
        QMetaObject::invokeMethod(
            qApp, [&] { answer = m_recorder.Show(text, buttons, icon, title); },
            Qt::BlockingQueuedConnection);
        return answer;
    }
    // Show touches the recorder only on the interface thread, so this is to be read there as well.
    std::vector<std::string> Texts() const { return m_recorder.Texts(); }

private:
    CScriptedPrompter m_recorder;
};
} // namespace

// ---- start-up -------------------------------------------------------------------

TEST_F(ItemViewTest, FirstRunAsksForTheSiteThenSynchronisesWithIt)
{
    // The store holds nothing but the demo site's host names. Those make the
    // program's key exist, so the announcement of the missing offset comes
    // first; then the site question, then the synchronisation with the site
    // chosen.
    m_site.SetClockSkew(CDemoSite::UnitedKingdom, 7);
    m_siteAnswer = CDemoSite::UnitedKingdom;
    // A value the program will not produce here: if the site question is never asked, the later
    // comparison with 1 fails instead of passing by chance.
    std::size_t messagesBeforeQuestion = 99;
    bool versionChecked = false;
    // The view is built by hand instead of through MakeView, because the three hooks must be in
    // place before Create runs the start-up sequence.
    m_view = std::make_unique<CItemView>(m_frame);
    m_view->SetSiteQuestion(
        [&]
        {
            ++m_siteQuestions;
            messagesBeforeQuestion = m_prompter->Messages().size();
            return m_siteAnswer;
        });
    m_view->SetVersionCheck([&] { versionChecked = true; });
    // The quick start comes after the question and the synchronisation.
    int questionsBeforeQuickStart = -1;
    // No request count is negative, so -1 left standing shows that the quick start hook never ran.
    int timeRequestsBeforeQuickStart = -1;
    m_view->SetQuickStart(
        [&](std::uint8_t& show)
        {
            ++m_quickStarts;
            questionsBeforeQuickStart = m_siteQuestions;
            timeRequestsBeforeQuickStart =
                m_site.RequestCount(CDemoSite::UnitedKingdom, CDemoSite::timePath);
            // Written through the reference, this is the answer "do not show again"; the second
            // start at the end of the test relies on it.
            show = 0;
        });
    ASSERT_TRUE(m_view->Create());

    EXPECT_EQ(m_siteQuestions, 1);
    EXPECT_EQ(m_quickStarts, 1);
    EXPECT_EQ(questionsBeforeQuickStart, 1);
    EXPECT_EQ(timeRequestsBeforeQuickStart, 1);
    // One message had been recorded when the question came and the total is still one afterwards,
    // so the announcement came before the question and nothing followed it.
    EXPECT_EQ(messagesBeforeQuestion, 1u);
    EXPECT_TRUE(versionChecked);
    ASSERT_EQ(m_prompter->Texts().size(), 1u);
    EXPECT_EQ(m_prompter->Texts()[0], timeOffsetAnnouncement);
    EXPECT_TRUE(m_view->IsOnline());
    EXPECT_EQ(m_view->GetTimeSync().GetSite(), CDemoSite::UnitedKingdom);
    EXPECT_DOUBLE_EQ(m_view->GetTimeOffset().GetTotalSeconds(), 7.0);
    EXPECT_EQ(m_site.RequestCount(CDemoSite::UnitedKingdom, CDemoSite::timePath), 1);
    EXPECT_EQ(m_view->Clock().GetPeriod(), CListClock::periodMs);

    // The site and the offset are kept for the next start, which asks nothing.
    DestroyView();
    EXPECT_EQ(StoredValue<std::int32_t>("eBaySite"), CDemoSite::UnitedKingdom);
    // The offset is stored in days: 7 seconds is 7 / 86400, about 0.000081, and multiplying by
    // 86400 gives the seconds back.
    EXPECT_DOUBLE_EQ(StoredValue<double>("TimeOffset") * 86400.0, 7.0);
    // Drops the first start's announcement, so that the emptiness check below speaks for the
    // second start alone.
    m_prompter->Clear();
    MakeView();
    // The counter runs across both starts, so a value still at 1 means the second one did not ask.
    EXPECT_EQ(m_siteQuestions, 1);
    EXPECT_TRUE(m_prompter->Texts().empty());
    // Turned off in the quick start dialog: not shown again.
    EXPECT_EQ(m_quickStarts, 1);
}

TEST_F(ItemViewTest, FirstRunWithTheSiteDownGoesOffline)
{
    // The site has to be down before the view is made, since the synchronisation is part of its
    // creation.
    m_site.Stop();
    MakeView();
    EXPECT_EQ(m_siteQuestions, 1);
    const std::vector<std::string> texts = m_prompter->Texts();
    // Fatal on purpose: the next two lines index the vector.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], timeOffsetAnnouncement);
    EXPECT_EQ(texts[1], offlineText);
    EXPECT_FALSE(m_view->IsOnline());
    EXPECT_DOUBLE_EQ(m_view->GetTimeOffset().GetTotalSeconds(), 0.0);
}

TEST_F(ItemViewTest, WithoutStoredViewSettingsTheDefaultsHold)
{
    StoreSettings();
    MakeView();
    const QHeaderView* header = View().ListControl()->horizontalHeader();
    const char* titles[] = {"Flags",    "Item #", "Time Left", "Ends",        "Price", "Buy It Now",
                            "Shipping", "Bidder", "Seller",    "Description", "Notes"};
    // Only columns 1, 4, 5 and 6 are right-aligned: the item number and the three money columns.
    const bool right[] = {false, true, false, false, true, true, true, false, false, false, false};
    // Stops the test if the count differs, because the loop below indexes two arrays of eleven
    // entries by column.
    ASSERT_EQ(View().Model()->columnCount(), 11);
    for (int column = 0; column < 11; ++column)
    {
        SCOPED_TRACE(column);
        EXPECT_EQ(header->sectionSize(column), View().DefaultColumnWidth(column));
        EXPECT_FALSE(header->isSectionHidden(column));
        EXPECT_EQ(View().Model()->headerData(column, Qt::Horizontal).toString(),
                  QString::fromLatin1(titles[column]));
        const auto alignment = View()
                                   .Model()
                                   ->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)
                                   .value<Qt::Alignment>();
        EXPECT_EQ(alignment.testFlag(Qt::AlignRight), right[column]);
    }
    EXPECT_EQ(View().GetSortColumn(), CItemView::ColTimeLeft);
    EXPECT_EQ(View().GetSettings().m_bShowOpen, 1);
    EXPECT_EQ(View().GetSettings().m_bShowEnded, 1);
    EXPECT_EQ(View().GetSettings().m_bBidder, 0);
}

TEST_F(ItemViewTest, DefaultWidthsGrowWithTheListFontSoTheWidestTextsFit)
{
    // The widths that hold for a small font; a larger one scales them all by a common factor.
    const int specWidths[] = {50, 90, 90, 170, 90, 90, 90, 100, 100, 350, 350};
    const struct
    {
        const char* face;
        int pixelHeight;
    } fonts[] = {{"Liberation Sans", 8}, {"DejaVu Sans", 12}, {"DejaVu Sans", 20}};
    for (const auto& f : fonts)
    {
        SCOPED_TRACE(std::string(f.face) + " " + std::to_string(f.pixelHeight));
        StoreSettings(
            [&](CSettingsKey& key)
            {
                LogFont font;
                // The height is stored negative to mean pixels: -12 asks for a 12 pixel font.
                font.height = -f.pixelHeight;
                font.weight = 400;
                std::strcpy(font.faceName, f.face);
                key.SetBinary("Font", &font, sizeof font);
                // The widths the last window stored.
                key.DeleteValue("ColumnWidths3");
            });
        MakeView();
        const QFontMetrics metrics(View().ListControl()->font());
        // The delegate pads a cell on both sides, so a text needs its own width plus twice the
        // padding.
        const int padding = 2 * CItemDelegate::cellPadding;
        const QHeaderView* header = View().ListControl()->horizontalHeader();
        EXPECT_GE(header->sectionSize(CItemView::ColTimeLeft),
                  metrics.horizontalAdvance(QStringLiteral("24d 23h 59m 59s")) + padding);
        EXPECT_GE(header->sectionSize(CItemView::ColItemNumber),
                  metrics.horizontalAdvance(QStringLiteral("180312000000")) + padding);
        // Never narrower than the list's own widths, and all in proportion.
        const double scale = double(View().DefaultColumnWidth(CItemView::ColTimeLeft)) / 90;
        for (int column = 0; column < 11; ++column)
        {
            EXPECT_GE(View().DefaultColumnWidth(column), specWidths[column]) << column;
            // The tolerance leaves room for whole-pixel widths: rounding by half a pixel shifts
            // the ratio of the 50 wide column by 0.01 and that of the 90 wide one by less than
            // 0.006.
            EXPECT_NEAR(double(View().DefaultColumnWidth(column)) / specWidths[column], scale, 0.02)
                << column;
        }
        if (f.pixelHeight == 8)
        {
            EXPECT_EQ(View().DefaultColumnWidth(CItemView::ColTimeLeft), 90) << "a small font";
        }
        // Closing stores the column widths, which is why each pass deletes them first. Otherwise
        // the next font would be measured against columns sized for this one.
        DestroyView();
    }
}

TEST_F(ItemViewTest, ColumnWidthsSortColumnAndFontSurviveARestart)
{
    StoreSettings();
    MakeView();
    QHeaderView* header = View().ListControl()->horizontalHeader();
    // The Configure dialog hides a column by giving it width 0.
    View().SetColumnWidth(CItemView::ColShipping, 0);
    // Goes through the header itself, as a user's drag would, so the view has to pick up a width
    // it was not told about.
    header->resizeSection(CItemView::ColDescription, 123);
    EXPECT_EQ(View().GetColumnWidth(CItemView::ColShipping), 0);
    EXPECT_EQ(View().GetColumnWidth(CItemView::ColDescription), 123);
    View().OnColumnClick(CItemView::ColSeller);
    // A reference to the live settings, not a copy: the changes below are what the view writes out
    // when it closes.
    LogFont& font = View().GetSettings().m_lfFont;
    font.height = -17;
    font.weight = 700;
    std::strcpy(font.faceName, "Arial");
    // Taken while the view still exists, and not written as a constant, because the default width
    // depends on the font.
    const int flagsWidth = View().GetColumnWidth(CItemView::ColFlags);
    DestroyView();

    const std::string widths = StoredRaw("ColumnWidths3");
    // Eleven columns of four bytes each. The check also guards the memcpy below, which reads that
    // many bytes.
    ASSERT_EQ(widths.size(), 44u);
    std::int32_t stored[11];
    std::memcpy(stored, widths.data(), sizeof stored);
    EXPECT_EQ(stored[CItemView::ColShipping], 0);
    EXPECT_EQ(stored[CItemView::ColDescription], 123);
    EXPECT_EQ(stored[CItemView::ColFlags], flagsWidth);
    EXPECT_EQ(StoredRaw("SortColumn").size(), 4u);
    EXPECT_EQ(StoredValue<std::int32_t>("SortColumn"), CItemView::ColSeller);
    EXPECT_EQ(StoredRaw("Font").size(), 60u);

    MakeView();
    // The earlier pointer belonged to the destroyed window, so the header has to be fetched again.
    header = View().ListControl()->horizontalHeader();
    EXPECT_TRUE(header->isSectionHidden(CItemView::ColShipping));
    EXPECT_EQ(header->sectionSize(CItemView::ColDescription), 123);
    EXPECT_EQ(View().GetSortColumn(), CItemView::ColSeller);
    EXPECT_EQ(View().GetSettings().m_lfFont.height, -17);
    // The stored height of -17 comes back as a font of 17 pixels, and the weight of 700 as bold.
    EXPECT_EQ(View().ListControl()->font().pixelSize(), 17);
    EXPECT_TRUE(View().ListControl()->font().bold());
}

TEST_F(ItemViewTest, OnlyTheLowSixteenBitsOfAStoredWidthCount)
{
    StoreSettings(
        [](CSettingsKey& key)
        {
            std::int32_t widths[11] = {50, 90, 90, 170, 90, 90, 90, 100, 100, 350, 350};
            // The high half is 3 and the low half 77. Read as a full 32-bit number this would be
            // 196685 pixels; only the low half should reach the header.
            widths[CItemView::ColBidder] = 0x00030000 | 77;
            widths[CItemView::ColSeller] = 0x00010000; // low half 0: hidden
            key.SetBinary("ColumnWidths3", widths, sizeof widths);
        });
    MakeView();
    const QHeaderView* header = View().ListControl()->horizontalHeader();
    EXPECT_EQ(header->sectionSize(CItemView::ColBidder), 77);
    EXPECT_TRUE(header->isSectionHidden(CItemView::ColSeller));
}

TEST_F(ItemViewTest, TheDataFileIsLoadedListedAndCountedDownAtCreation)
{
    StoreSettings();
    {
        // The inner scope ends this list before the view loads the same data file, so everything
        // listed later has come from disk.
        CItemList saved;
        auto* soon = new CItem;
        soon->m_strDescription = "Brass carriage clock";
        // The arguments are days, hours, minutes and seconds: this item ends an hour and a half
        // after the start.
        soon->m_dtEnd = StartTime() + DateTimeSpan(0, 1, 30, 0);
        soon->m_strPrice = "US $12.50";
        saved.Add(soon);
        auto* over = new CItem;
        over->m_strDescription = "Pocket watch";
        over->m_dtEnd = StartTime() - DateTimeSpan(0, 0, 5, 0);
        saved.Add(over);
        ASSERT_TRUE(saved.Save());
    }
    MakeView();
    ASSERT_EQ(View().Model()->rowCount(), 2);
    // Sorted by Time Left: the ended one ends first.
    EXPECT_EQ(ListedDescriptions(),
              (std::vector<std::string>{"Pocket watch", "Brass carriage clock"}));
    CItemModel& model = *View().Model();
    EXPECT_EQ(model.data(model.index(1, CItemView::ColTimeLeft)).toString(),
              QStringLiteral("1h 30m 0s"));
    EXPECT_EQ(model.data(model.index(0, CItemView::ColTimeLeft)).toString(),
              QStringLiteral("Ended"));
    // An end of 01:30 PM that lies 1h 30m after the start puts the start at noon in displayed
    // time.
    EXPECT_EQ(model.data(model.index(1, CItemView::ColEnds)).toString(),
              QStringLiteral("Mon, Jun 15 01:30:00 PM"));
    EXPECT_EQ(model.data(model.index(1, CItemView::ColPrice)).toString(),
              QStringLiteral("US $12.50"));
    // The countdown runs for the open item in row 1 and passes over the ended one listed above it.
    EXPECT_EQ(View().Countdowns().GetCountdownTarget(), model.ItemAt(1));
}

TEST_F(ItemViewTest, EndedItemsAreUpdatedAtStartWhenSoConfigured)
{
    // UpdateEndedOnStart is on by default; only the ended item not yet
    // updated since its end is fetched.
    StoreSettings([](CSettingsKey& key) { key.DeleteValue("UpdateEndedOnStart"); });
    std::uint64_t endedNumber = 0;
    std::uint64_t updatedNumber = 0;
    std::uint64_t openNumber = 0;
    {
        CItemList saved;
        // Puts a listing on the demo site and saves an item that points to it. A negative endsIn
        // means already ended, and number receives the item number by which the site's requests
        // are counted later.
        const auto add =
            [&](const std::string& title, std::int64_t endsIn, std::uint64_t& number, bool updated)
        {
            CDemoSite::Item listing;
            listing.title = title;
            listing.endsInSeconds = endsIn;
            auto* item = new CItem;
            item->m_strUrl = m_site.AddItem(CDemoSite::UnitedStates, listing, &number);
            item->m_strDescription = "old";
            item->m_dtEnd = StartTime() + DateTimeSpan(0, 0, 0, static_cast<int>(endsIn));
            item->m_bEndedUpdated = updated ? 1 : 0;
            saved.Add(item);
        };
        // One item for each case: ended and not yet updated, ended but updated since, and still
        // open. Only the first should cause a request.
        add("Ended clock", -60, endedNumber, false);
        add("Updated clock", -60, updatedNumber, true);
        add("Open clock", 3600, openNumber, false);
        ASSERT_TRUE(saved.Save());
    }
    MakeView();
    // The counts mean something only once the worker is done; read earlier, the two expected zeros
    // would hold simply because nothing had been fetched yet.
    View().WaitForUpdates();
    EXPECT_EQ(m_site.ItemRequestCount(CDemoSite::UnitedStates, endedNumber), 1);
    EXPECT_EQ(m_site.ItemRequestCount(CDemoSite::UnitedStates, updatedNumber), 0);
    EXPECT_EQ(m_site.ItemRequestCount(CDemoSite::UnitedStates, openNumber), 0);
}

TEST_F(ItemViewTest, OpenItemsAreUpdatedAtStartWhenSoConfigured)
{
    StoreSettings([](CSettingsKey& key) { SetInt(key, "UpdateOpenOnStart", 1); });
    // Sized up front, because the loop passes the address of each element to be filled in.
    std::vector<std::uint64_t> numbers(3);
    {
        CItemList saved;
        for (int i = 0; i < 3; ++i)
        {
            CDemoSite::Item listing;
            listing.title = "Clock " + std::to_string(i);
            listing.endsInSeconds = 3600 * (i + 1);
            auto* item = new CItem;
            item->m_strUrl = m_site.AddItem(CDemoSite::UnitedStates, listing, &numbers[i]);
            item->m_dtEnd = StartTime() + DateTimeSpan(0, i + 1, 0, 0);
            saved.Add(item);
        }
        ASSERT_TRUE(saved.Save());
    }
    MakeView();
    View().WaitForUpdates();
    for (std::uint64_t number : numbers)
    {
        // Queued twice at start: once, or twice when the first run had
        // already finished with it by the second call; never more.
        const int count = m_site.ItemRequestCount(CDemoSite::UnitedStates, number);
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 2);
    }
    // No description was saved with the items, so this text can only have come from the fetched
    // page. Clock 0 ends first, after one hour, and therefore heads the list.
    EXPECT_EQ(ListedDescriptions().front(), "Clock 0");
}

// ---- layout -------------------------------------------------------------------------

TEST_F(ItemViewTest, TheListKeepsItsMarginsWithTheDisplayOnOrOff)
{
    for (std::uint8_t shown : {0, 1})
    {
        SCOPED_TRACE(static_cast<int>(shown));
        StoreSettings([shown](CSettingsKey& key) { SetByte(key, "ShowDisplay", shown); });
        MakeView();
        View().resize(800, 400);
        const QRect display = View().GetDisplayRect();
        // With the display off the list starts at 10 and is 385 high, ending 5 above the bottom of
        // the 400 high view. A display 50 high would move the top to 70 and leave 325.
        const int top = shown ? 10 + display.height() + 10 : 10;
        EXPECT_EQ(View().ListControl()->geometry(), QRect(5, top, 790, 395 - top));
        EXPECT_EQ(display.isNull(), shown == 0);
        DestroyView();
    }
}

// ---- the worker's notifications -----------------------------------------------

TEST_F(ItemViewTest, UpdateNotificationsShowProgressAndRewriteTheRow)
{
    StoreSettings();
    MakeView();
    CItem* item = AddItem("Brass carriage clock", 3600, true);
    // Emptied so that the status line has to fall back on the URL, and so that the title found in
    // the row afterwards must come from the fetched page. The outdated price below serves the same
    // end.
    item->m_strDescription.clear();
    item->m_strPrice = "US $1.00";
    CItem* described = AddItem("Pocket watch", 7200, true);
    Refresh();
    SelectRows({0, 1});
    // Forgets what was shown during creation, so that the count of four covers this update alone.
    m_frame.statusTexts.clear();
    View().UpdateSelectedItems();
    View().WaitForUpdates();

    // Without a description the URL stands in.
    ASSERT_EQ(m_frame.statusTexts.size(), 4u);
    EXPECT_EQ(m_frame.statusTexts[0], QStringLiteral("Updating: ") + FromCp1252(item->m_strUrl));
    EXPECT_EQ(m_frame.statusTexts[1], QString());
    EXPECT_EQ(m_frame.statusTexts[2], QStringLiteral("Updating: Pocket watch"));
    EXPECT_EQ(m_frame.statusTexts[3], QString());
    (void)described;

    CItemModel& model = *View().Model();
    // Looked up again after the update instead of assuming that the item kept its row.
    const int row = View().FindRow(item);
    EXPECT_EQ(model.data(model.index(row, CItemView::ColDescription)).toString(),
              QStringLiteral("Brass carriage clock"));
    EXPECT_EQ(model.data(model.index(row, CItemView::ColPrice)).toString(),
              QStringLiteral("US $9.99"));
}

TEST_F(ItemViewTest, TheUpdatingRowIsDarkGreyUntilTheWorkerIsDone)
{
    StoreSettings();
    MakeView();
    CItem* first = AddItem("First clock", 3600, true);
    AddItem("Second clock", 7200, true);
    Refresh();
    SelectRows({0});
    View().UpdateSelectedItems();
    // The worker now waits for its first notification to be delivered, which
    // only happens when this thread hands it over.
    WaitUntilUpdating(first);

    // The picture must be taken before WaitForUpdates, which delivers the pending notification and
    // lets the worker go on.
    const QImage during = GrabList();
    SavePng(during, "item-list-updating.png");
    // Selected as it is, the row takes the updating colour, not the inverted look.
    EXPECT_EQ(DominantColor(during, CellRect(0, CItemView::ColItemNumber)), qRgb(96, 96, 96));
    EXPECT_FALSE(ColorsIn(during, CellRect(0, CItemView::ColItemNumber)).count(qRgb(0, 0, 0)));
    // The second row is neither selected nor being updated, so its cell keeps the black ground.
    EXPECT_EQ(DominantColor(during, CellRect(1, CItemView::ColItemNumber)), qRgb(0, 0, 0));

    View().WaitForUpdates();
    // Finished, the selected row is drawn inverted: on its time colour, red
    // with a touch of green (21 of 255) an hour before the end.
    const QImage after = GrabList();
    EXPECT_EQ(DominantColor(after, CellRect(0, CItemView::ColItemNumber)), qRgb(255, 21, 0));
    EXPECT_FALSE(ColorsIn(after, CellRect(0, CItemView::ColItemNumber)).count(qRgb(96, 96, 96)));
}

// ---- shutdown -----------------------------------------------------------------------

TEST_F(ItemViewTest, ClosingWhileTheWorkerWaitsForANotificationStopsItAfterItsItem)
{
    StoreSettings();
    MakeView();
    std::vector<std::uint64_t> numbers;
    std::vector<CItem*> items;
    // The ends lie ten minutes apart, so items[0] is the first to end and the one the test expects
    // the worker to take up first.
    for (int i = 0; i < 5; ++i)
    {
        items.push_back(AddItem("Clock " + std::to_string(i), 600 * (i + 1), true));
        numbers.push_back(static_cast<std::uint64_t>(items.back()->m_dItemNumber));
    }
    Refresh();
    View().OnCommand(ID_SELECT_ALL);
    View().UpdateSelectedItems();
    WaitUntilUpdating(items[0]);
    const std::string dataFile = View().GetItemList().GetDataFilePath();

    // The worker is still blocked on its notification here, so closing has to release it and wait
    // for its end; a plain wait would never return.
    DestroyView();

    // The item under way was finished, the rest dropped, the list saved.
    int fetched = 0;
    // Summed over all five, so that a second item fetched during shutdown would show whichever one
    // it was.
    for (std::uint64_t number : numbers)
        fetched += m_site.ItemRequestCount(CDemoSite::UnitedStates, number);
    EXPECT_EQ(fetched, 1);
    // A fresh list read from the data file shows that closing saved all five items, including
    // those whose update was dropped.
    CItemList reloaded;
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetCount(), 5u);
    // The frame may be half gone by then: it hears nothing more.
    EXPECT_TRUE(m_frame.statusTexts.empty());
}

TEST_F(ItemViewTest, ClosingWhileAFailedFetchWaitsForItsMessageDoesNotHang)
{
    // With this prompter the worker blocks inside Show until the interface thread runs the call,
    // which is the very situation under test. The local pointer keeps the recorded texts readable
    // after the fixture's prompter is back.
    auto prompter = std::make_shared<InterfaceThreadPrompter>();
    StoreSettings();
    MakeView();
    CItem* dead = AddItem("Dead link", 600);
    // Port 1 of the local machine is expected to have no listener, so the fetch fails without
    // leaving the computer.
    dead->m_strUrl = "http://127.0.0.1:1/ws/eBayISAPI.dll?ViewItem&item=1";
    Refresh();
    SelectRows({0});
    // Installed only after the window is up, so messages from its creation do not count towards
    // the single one expected at the end.
    CPrompter::Install(prompter);
    View().UpdateSelectedItems();
    WaitUntilUpdating(dead);

    // The fetch fails after this thread has stopped running its event loop;
    // its message must still reach the user for the worker to end.
    DestroyView();
    // The fixture's prompter goes back only after the view is gone, since the worker asks for its
    // message during the closing.
    CPrompter::Install(m_prompter);
    EXPECT_EQ(prompter->Texts().size(), 1u);
}
