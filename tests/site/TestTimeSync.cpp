/*
 * Checks how the program works out the offset between the local clock and a site's official time,
 * using small HTTP servers on the local machine. The fixture stores their hosts in the user hive,
 * so CTimeSync reaches them through the site table. A test freezes the local clock a known
 * distance from the time printed on the page, synchronises, and expects that distance as the
 * offset. Messages go to a scripted prompter, which is cleared before a step whose messages are to
 * be checked. The clock must be frozen before the synchronisation, since the offset is taken
 * during that call.
 */
#include "CTimeSync.h"

#include "CClock.h"
#include "CDemoSite.h"
#include "CItem.h"
#include "CItemList.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CSettingsKey.h"
#include "CSiteTable.h"

#include <httplib.h>

#include "CLoopbackServer.h"
#include "CTempHome.h"

#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace
{

// Compared as a whole, with two spaces after each full stop. SetSite and RefreshTimeOffset show it
// when they fail, while SyncTimeOffset reports failure through its result and shows nothing.
const std::string offlineMessage =
    "Lotwick was not able to connect to eBay to calculate the time offset.  Lotwick will now run "
    "in offline mode.  No internet operations will be available.  To go back into online mode, "
    "first make sure you are connected to the internet, then select Tools->Refresh Time Offset.";

// The official time pages of the four sites, each printing the local time
// below (the zone names are dropped by the reader).
const std::array<std::string, 4> sitePages = {
    "<html><body><p><b>Welcome, guest</b></p>\n"
    "<p>The official eBay Time is now:</p>\n"
    "<p><b>Sunday, June 14, 2009 19:30:00 PDT</b></p></body></html>",
    "<html><table><tr><td><B>eBay - Australia</B><BR><font size=\"2\">"
    "Monday, 15 June 2009 12:30:00 AEST</font></td></tr></table></html>",
    "<html><table><tr><td><B>eBay UK</B><BR><font size=\"2\">"
    "Sunday, 14 June 2009 20:30:00 BST</font></td></tr></table></html>",
    "<html><table><tr><td><B>eBay Canada</B><BR><font size=\"2\">"
    "Sunday, June 14, 2009 22:30:00 EDT</font></td></tr></table></html>",
};
// Indexed by site like the pages above, so a page and its entry here have to change together. The
// values are plain local times: the entries for sites 0, 1 and 3 name the same instant in their
// zones, yet they differ here because zones are dropped.
const std::array<DateTime, 4> pageTimes = {
    DateTime(2009, 6, 14, 19, 30, 0),
    DateTime(2009, 6, 15, 12, 30, 0),
    DateTime(2009, 6, 14, 20, 30, 0),
    DateTime(2009, 6, 14, 22, 30, 0),
};

// A DateTimeSpan is built from days, so 2 seconds become 2 / 86,400, about 0.000023. Negative and
// fractional seconds are allowed, and the rounding tests depend on that.
DateTimeSpan Seconds(double seconds)
{
    return DateTimeSpan(seconds / 86'400.0);
}

// Makes the local clock read `local` (whole seconds).
void FreezeAt(const DateTime& local)
{
    // Freeze takes milliseconds. The cast comes before the multiplication because a date in 2009
    // is about 1.2 million million milliseconds, far beyond 32 bits.
    CClock::Freeze(static_cast<std::int64_t>(local.ToUnixTime()) * 1000);
}

// One site's official-time host: answers the time page's path and query
// with whatever page the test set, and nothing else.
class TimePageServer
{
public:
    // The handler is set before the server starts, so no request can arrive without one. It runs
    // on a thread of the HTTP library while the test thread may change the page, hence the lock
    // around the shared members.
    void Start()
    {
        // The pattern takes any path, so a request for a wrong address is counted too before it
        // gets its 404.
        m_server.http.Get(".*",
                          [this](const httplib::Request& req, httplib::Response& res)
                          {
                              // Copies taken under the lock and used after it is released. The
                              // action can then call Serve or Requests on this same server; with
                              // the lock still held, that would block for good, as std::mutex
                              // cannot be locked twice by one thread.
                              std::function<void()> whileServing;
                              std::string page;
                              int status;
                              {
                                  std::lock_guard lock(m_mutex);
                                  ++m_requests;
                                  page = m_page;
                                  status = m_status;
                                  whileServing = m_whileServing;
                              }
                              // The target is the path with its query, so an address that lacks
                              // the query or adds to it gets a 404.
                              if (req.target != "/ws/eBayISAPI.dll?EbayTime")
                              {
                                  res.status = 404;
                                  return;
                              }
                              // Runs before the answer is sent, while the client is still waiting
                              // for the page.
                              if (whileServing)
                                  whileServing();
                              res.status = status;
                              // The page goes out with its full length, so a zero byte inside it
                              // reaches the reader instead of cutting the answer short here.
                              res.set_content(page, "text/html");
                          });
        m_server.Start();
    }

    // Page and status change together under the lock, so a request sees a matching pair. They stay
    // in force until the next call, and leaving out the status sets it back to 200.
    void Serve(const std::string& page, int status = 200)
    {
        std::lock_guard lock(m_mutex);
        m_page = page;
        m_status = status;
    }
    // The action stays set and runs for each later request of the time page, not just for the next
    // one.
    void WhileServing(std::function<void()> action)
    {
        std::lock_guard lock(m_mutex);
        m_whileServing = std::move(action);
    }
    int Requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    std::string Host() const { return m_server.Host(); }

private:
    // Mutable so that the const Requests can lock it.
    mutable std::mutex m_mutex;
    std::string m_page;
    int m_status = 200;
    int m_requests = 0;
    std::function<void()> m_whileServing;
    // Last, so that it stops before the members its handlers use go.
    CLoopbackServer m_server;
};

class TimeSyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // Installed before any synchronisation, so that a message is recorded from the first call
        // on.
        CPrompter::Install(m_prompter);

        auto key = CSettingsKey::Create(CSettingsKey::UserHive, CSiteTable::hostsKeyPath);
        ASSERT_NE(key, nullptr);
        for (int site = 0; site < 4; ++site)
        {
            m_servers[site].Start();
            m_servers[site].Serve(sitePages[site]);
            key->SetText("Site" + std::to_string(site) + ".Time", m_servers[site].Host());
            // Its answers carry no Date header, so a time page it cannot
            // read leaves the site's clock unknown.
            key->SetText("Site" + std::to_string(site) + ".Main", m_servers[site].Host());
        }
        // One flush after the loop writes the values of all four sites.
        ASSERT_TRUE(key->Flush());
    }

    // The frozen clock is static state that outlives the fixture. Without this, tests that run
    // later in the same process would still read the frozen time.
    void TearDown() override { CClock::UseSystem(); }

    CTempHome m_home;
    // Shared with CPrompter, while the fixture keeps a pointer of its own to read and clear the
    // recorded messages.
    std::shared_ptr<CScriptedPrompter> m_prompter = std::make_shared<CScriptedPrompter>();
    std::array<TimePageServer, 4> m_servers;
};

} // namespace

// The offset is the site's time minus the local time. With a skew of 2, site 0's page says
// 19:30:00 while the local clock reads 19:29:58, which gives +2. The last skew is more than a day
// back, so the offset may not be folded into a single day.
TEST_F(TimeSyncTest, EachSitesPageGivesTheOffsetToTheSecond)
{
    for (int site = 0; site < 4; ++site)
        for (int skew : {2, -2, 0, 3'600, -86'400 - 61})
        {
            SCOPED_TRACE("site " + std::to_string(site) + ", skew " + std::to_string(skew));
            // The local clock is `skew` seconds behind the site's.
            FreezeAt(pageTimes[site] - Seconds(skew));
            // A new object for each pass, so an offset left from the pass before cannot make the
            // check succeed.
            CTimeSync sync;
            sync.SetSite(site, nullptr);
            EXPECT_TRUE(sync.IsOnline());
            EXPECT_EQ(sync.GetSite(), site);
            EXPECT_TRUE(sync.GetTimeOffset().IsValid());
            EXPECT_EQ(sync.GetTimeOffset().GetTotalSeconds(), skew);
        }
    // A successful SetSite is silent; only RefreshTimeOffset reports success.
    EXPECT_TRUE(m_prompter->Texts().empty());
    // Five skews with one SetSite each make five requests per site. A second read of the page, or
    // a read from another site's server, would change the count.
    for (const TimePageServer& server : m_servers)
        EXPECT_EQ(server.Requests(), 5);
}

TEST_F(TimeSyncTest, RefreshTellsTheChangeAsAPositiveTime)
{
    for (int site = 0; site < 4; ++site)
        for (int skew : {2, -2})
        {
            SCOPED_TRACE("site " + std::to_string(site) + ", skew " + std::to_string(skew));
            m_prompter->Clear();
            FreezeAt(pageTimes[site] - Seconds(skew));
            CTimeSync sync;
            sync.SetSite(site, nullptr);
            // Puts the offset back to zero so that the refresh has a change to report. Without it
            // the offset would already be right and the message would say 00:00:00.
            sync.SetTimeOffset(DateTimeSpan());
            sync.RefreshTimeOffset();
            EXPECT_TRUE(sync.IsOnline());
            EXPECT_EQ(sync.GetTimeOffset().GetTotalSeconds(), skew);
            const auto messages = m_prompter->Messages();
            ASSERT_EQ(messages.size(), 1u);
            // The same text for +2 and -2: the message gives the size of the change and not its
            // direction.
            EXPECT_EQ(messages[0].text, "Time Offset adjusted by 00:00:02.");
            EXPECT_EQ(messages[0].buttons, CPrompter::Ok);
        }
}

// The difference is taken without its sign, rounded to a whole second, and then split into hours,
// minutes and seconds with whole days left out. So 0.4 to 2 is 1.6 and shows 2 seconds, and a day
// plus 3,723 seconds shows 01:02:03. In the last row 86,399.6 rounds up to a full day, which
// leaves 00:00:00; rounding after the days were removed would give another text.
TEST_F(TimeSyncTest, AdjustmentMessageRoundsToTheSecondAndLeavesOutDays)
{
    const struct
    {
        double previous;
        double current;
        const char* text;
    } cases[] = {
        {0, 2, "Time Offset adjusted by 00:00:02."},
        {0, -2, "Time Offset adjusted by 00:00:02."},
        {5, 2, "Time Offset adjusted by 00:00:03."},
        {2, 5, "Time Offset adjusted by 00:00:03."},
        {0, 0, "Time Offset adjusted by 00:00:00."},
        {0.4, 2, "Time Offset adjusted by 00:00:02."},
        {0, 1.4, "Time Offset adjusted by 00:00:01."},
        {0, 0.5, "Time Offset adjusted by 00:00:01."},
        {-10'800, 10'800, "Time Offset adjusted by 06:00:00."},
        {0, 86'400 + 3'723, "Time Offset adjusted by 01:02:03."},
        {0, -3 * 86'400 - 59, "Time Offset adjusted by 00:00:59."},
        {0, 86'399.6, "Time Offset adjusted by 00:00:00."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.previous) + " -> " + std::to_string(c.current));
        // Called directly, with no page read, because the pages print whole seconds and could not
        // produce these fractions.
        EXPECT_EQ(CTimeSync::AdjustmentMessage(Seconds(c.previous), Seconds(c.current)), c.text);
    }
}

// The pages fail at different steps: the text that must come first, the marker after it, the comma
// that ends the weekday, or the date itself. The outcome must be the same for each: offline, the
// old offset kept, one message.
TEST_F(TimeSyncTest, APageWithoutAReadableTimeLeavesTheOffsetAndGoesOffline)
{
    // With this padding, site 1's marker starts at index 40,014. The page is served whole, so the
    // row relies on the reader stopping earlier; if more bytes are ever read, the padding has to
    // grow too.
    const std::string padding(39'990, ' ');
    const struct
    {
        const char* what;
        int site;
        std::string page;
        int status;
    } cases[] = {
        {"empty page", 0, "", 200},
        {"error page", 0, "<html>Not found</html>", 404},
        {"no anchor", 0, "<p><b>Sunday, June 14, 2009 19:30:00 PDT</b>", 200},
        {"marker only before the anchor", 0,
         "<p><b>Sunday, June 14, 2009 19:30:00 PDT</b><p>The official eBay Time is now:</p>", 200},
        {"no separator", 0, "<p>The official eBay Time is now:</p><p><b>June 14 2009 19:30:00 PDT",
         200},
        {"no separator after the marker", 2,
         "Monday, <B>eBay UK</B><BR><font size=\"2\">14 June 2009 20:30:00 BST</font>", 200},
        {"time does not parse", 0,
         "<p>The official eBay Time is now:</p><p><b>Sunday, Junember 14, 2009 19:30:00 PDT</b>",
         200},
        {"time text that is no date", 3,
         "<B>eBay Canada</B><BR><font size=\"2\">Sunday, soon</font>", 200},
        {"another site's page", 1, sitePages[0], 200},
        {"marker case differs", 2,
         "<b>eBay UK</b><br><font size=\"2\">Sunday, 14 June 2009 20:30:00 BST</font>", 200},
        {"text ends at a zero byte", 0,
         std::string("<p>The official eBay Time is now:</p>") + '\0' +
             "<p><b>Sunday, June 14, 2009 19:30:00 PDT</b>",
         200},
        {"marker beyond the bytes read", 1, padding + sitePages[1], 200},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_servers[c.site].Serve(c.page, c.status);
        // The clock equals the page's time, so a page read by mistake would give an offset of 0,
        // which cannot be taken for the stored 7.
        FreezeAt(pageTimes[c.site]);
        const DateTimeSpan stored = Seconds(7);

        CTimeSync sync;
        sync.SetTimeOffset(stored);
        m_prompter->Clear();
        sync.SetSite(c.site, nullptr);
        EXPECT_FALSE(sync.IsOnline());
        EXPECT_EQ(sync.GetTimeOffset(), stored);
        EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{offlineMessage});

        // Removes the message from SetSite, so that the silence of the plain synchronisation can
        // be seen.
        m_prompter->Clear();
        EXPECT_FALSE(sync.SyncTimeOffset());
        EXPECT_EQ(sync.GetTimeOffset(), stored);
        EXPECT_TRUE(m_prompter->Texts().empty());

        // Refreshing while already offline shows the message again, and still leaves the offset
        // alone.
        sync.RefreshTimeOffset();
        EXPECT_FALSE(sync.IsOnline());
        EXPECT_EQ(sync.GetTimeOffset(), stored);
        EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{offlineMessage});
        // The servers outlive the row, so the site's usual page and status 200 are put back.
        m_servers[c.site].Serve(sitePages[c.site]);
    }
}

TEST_F(TimeSyncTest, AnUnreachableTimeHostShowsOnlyTheOfflineMessage)
{
    {
        auto key = CSettingsKey::Create(CSettingsKey::UserHive, CSiteTable::hostsKeyPath);
        ASSERT_NE(key, nullptr);
        // Names under .invalid are reserved and do not resolve, so the failure comes from the name
        // lookup and needs no real host to be down.
        key->SetText("Site2.Time", "nonexistent.invalid");
        ASSERT_TRUE(key->Flush());
    }
    CTimeSync sync;
    sync.SetTimeOffset(Seconds(-4));
    sync.SetSite(2, nullptr);
    EXPECT_FALSE(sync.IsOnline());
    // The offset set before the failure stays, and it becomes the starting point of the change
    // reported further down.
    EXPECT_EQ(sync.GetTimeOffset().GetTotalSeconds(), -4);
    EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{offlineMessage});

    // Back online as soon as the page can be read again.
    {
        auto key = CSettingsKey::Create(CSettingsKey::UserHive, CSiteTable::hostsKeyPath);
        // The same CTimeSync object is used again below, so it has to look the host up anew and
        // not hold on to the one that failed.
        key->SetText("Site2.Time", m_servers[2].Host());
        ASSERT_TRUE(key->Flush());
    }
    FreezeAt(pageTimes[2] - Seconds(2));
    m_prompter->Clear();
    sync.RefreshTimeOffset();
    EXPECT_TRUE(sync.IsOnline());
    EXPECT_EQ(sync.GetTimeOffset().GetTotalSeconds(), 2);
    // The change runs from the kept -4 to the new 2, which makes six seconds. Had the failure
    // reset the offset to zero, this would say two.
    EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{"Time Offset adjusted by 00:00:06."});
}

TEST_F(TimeSyncTest, NowIsTakenAfterThePageWasRead)
{
    // The page takes five seconds to arrive.
    m_servers[0].WhileServing([] { CClock::Advance(5'000); });
    FreezeAt(pageTimes[0] - Seconds(2));
    CTimeSync sync;
    // Without a SetSite first, a new object reads site 0's page. The clock starts at 19:29:58 and
    // stands at 19:30:03 once the page has arrived, so 19:30:00 on the page gives -3. Taking the
    // local time before the request would give +2.
    EXPECT_TRUE(sync.SyncTimeOffset());
    EXPECT_EQ(sync.GetTimeOffset().GetTotalSeconds(), -3);
}

TEST_F(TimeSyncTest, ASiteNumberOutsideTheTableReadsTheUnitedStatesPage)
{
    FreezeAt(pageTimes[0] - Seconds(2));
    CTimeSync sync;
    sync.SetSite(7, nullptr);
    EXPECT_TRUE(sync.IsOnline());
    // The number is kept as it was set; the fallback to site 0 happens only when the page is
    // looked up.
    EXPECT_EQ(sync.GetSite(), 7);
    EXPECT_EQ(sync.GetTimeOffset().GetTotalSeconds(), 2);
    EXPECT_EQ(m_servers[0].Requests(), 1);
}

TEST_F(TimeSyncTest, SetSiteRecomputesEndTextsAndRefreshDoesNot)
{
    CItemList list;
    // The raw pointer is kept so that the item's text can be read after it is in the list. The
    // test does not delete it.
    auto* item = new CItem;
    item->m_dtEnd = DateTime(2009, 6, 20, 12, 0, 0);
    // A text no computation would produce, so it shows whether the end text was written again.
    item->m_strEnds = "old text";
    list.Add(item);

    FreezeAt(pageTimes[0] - Seconds(2));
    CTimeSync sync;
    sync.SetSite(0, &list);
    // The end time is in the site's time and the text in local time: 12:00:00 less the offset of 2
    // seconds gives 11:59:58.
    EXPECT_EQ(item->m_strEnds, "Sat, Jun 20 11:59:58 AM");

    FreezeAt(pageTimes[0] - Seconds(10));
    sync.RefreshTimeOffset();
    EXPECT_EQ(sync.GetTimeOffset().GetTotalSeconds(), 10);
    // The offset is now 10 but the text still reflects 2. A caller that wants new end texts after
    // a refresh has to have them recomputed.
    EXPECT_EQ(item->m_strEnds, "Sat, Jun 20 11:59:58 AM");

    // A failed synchronisation still recomputes with the offset in force.
    m_servers[0].Serve("<html>Down for maintenance</html>");
    item->m_strEnds = "old text";
    sync.SetSite(0, &list);
    EXPECT_FALSE(sync.IsOnline());
    // The failed read left the offset at 10, so the text becomes 12:00:00 less 10 seconds.
    EXPECT_EQ(item->m_strEnds, "Sat, Jun 20 11:59:50 AM");
}

// The last word is dropped without a check that it is a zone. In the row without one, the clock
// time itself is lost and the result is midnight. The end of the page serves as well as a tag, and
// a PM before the zone is kept, so 07:30:05 PM reads as 19:30:05.
TEST_F(TimeSyncTest, TheTimeTextEndsAtTheFirstTagAndThenAtItsLastSpace)
{
    const struct
    {
        const char* what;
        int site;
        std::string page;
        DateTime expected;
    } cases[] = {
        {"page ends after the zone", 0,
         "<p>The official eBay Time is now:</p><p><b>Sunday, June 14, 2009 19:30:00 PDT",
         DateTime(2009, 6, 14, 19, 30, 0)},
        {"no zone: the last word is dropped all the same", 0,
         "<p>The official eBay Time is now:</p><p><b>Sunday, June 14, 2009 19:30:00</b>",
         DateTime(2009, 6, 14, 0, 0, 0)},
        {"twelve-hour clock", 3,
         "<B>eBay Canada</B><BR><font size=\"2\">Sunday, June 14, 2009 07:30:05 PM EDT</font>",
         DateTime(2009, 6, 14, 19, 30, 5)},
        {"first marker counts", 1,
         "<B>eBay - Australia</B><BR><font size=\"2\">Monday, 15 June 2009 12:30:00 AEST</font>"
         "<B>eBay - Australia</B><BR><font size=\"2\">Tuesday, 16 June 2009 12:30:00 AEST</font>",
         DateTime(2009, 6, 15, 12, 30, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        DateTime read;
        // Must stop on failure, since the comparison below would otherwise look at a time that was
        // not read.
        ASSERT_TRUE(CTimeSync::ReadOfficialTime(c.site, c.page, read));
        EXPECT_EQ(read, c.expected);
    }
}

TEST_F(TimeSyncTest, TheDemoSitesTimePagesGiveTheirClockSkew)
{
    CDemoSite demo;
    CDemoSite::Options options;
    // The time pages need no items, so none are set up.
    options.sampleItems = false;
    ASSERT_TRUE(demo.Start(options));
    // Has to come after SetUp, whose hosts it replaces: from here on the pages come from the demo
    // site and not from the fixture's servers.
    ASSERT_TRUE(demo.WriteHostSettings());
    // The date is free to choose: the demo pages follow this frozen clock plus the skew, so the
    // offset comes out as the skew on any day.
    FreezeAt(DateTime(2009, 11, 20, 8, 15, 30));

    for (int site = 0; site < CDemoSite::siteCount; ++site)
        for (int skew : {2, -2})
        {
            SCOPED_TRACE("site " + std::to_string(site) + ", skew " + std::to_string(skew));
            demo.SetClockSkew(site, skew);
            m_prompter->Clear();
            CTimeSync sync;
            sync.SetSite(site, nullptr);
            EXPECT_TRUE(sync.IsOnline());
            EXPECT_EQ(sync.GetTimeOffset().GetTotalSeconds(), skew);

            sync.SetTimeOffset(DateTimeSpan());
            sync.RefreshTimeOffset();
            EXPECT_EQ(m_prompter->Texts(),
                      std::vector<std::string>{"Time Offset adjusted by 00:00:02."});
        }

    // Without the Date headers of its answers, a site whose time page cannot
    // be read leaves the program offline.
    demo.SetDateHeaders(CDemoSite::allSites, false);
    for (CDemoSite::TimePageFault fault :
         {CDemoSite::TimePageFault::MissingMarker, CDemoSite::TimePageFault::NoSeparator,
          CDemoSite::TimePageFault::Unparsable, CDemoSite::TimePageFault::Gone})
        for (int site = 0; site < CDemoSite::siteCount; ++site)
        {
            SCOPED_TRACE("site " + std::to_string(site) + ", fault " +
                         std::to_string(static_cast<int>(fault)));
            // The fault is set for one site at a time, just before that site is read.
            demo.SetTimePageFault(site, fault);
            m_prompter->Clear();
            CTimeSync sync;
            // 30 differs from the skew of -2 still set from the loop above, so an offset worked
            // out by any route would be told apart from the kept one.
            sync.SetTimeOffset(Seconds(30));
            sync.SetSite(site, nullptr);
            EXPECT_FALSE(sync.IsOnline());
            EXPECT_EQ(sync.GetTimeOffset().GetTotalSeconds(), 30);
            EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{offlineMessage});
        }
}
