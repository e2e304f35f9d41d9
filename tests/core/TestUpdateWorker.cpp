#include "CClock.h"
#include "CDemoSite.h"
#include "CItem.h"
#include "CItemList.h"
#include "CPageRefusal.h"
#include "CScriptedPrompter.h"
#include "CSiteConnection.h"
#include "CUpdateNotifier.h"
#include "CUpdateObserver.h"
#include "CUpdateRequests.h"
#include "CUpdateWorker.h"
#include "Fixtures.h"

#include "CTempHome.h"

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// Stands in for the item list window: records each notification with what
// the window shows for it (the status text of the first, the item's title as
// its row is rewritten for the second), and checks that the window can take
// the list lock in each, as it does to draw.
class RecordingObserver : public CUpdateObserver
{
public:
    explicit RecordingObserver(CItemList& list) : m_list(list) {}

    void OnUpdatingItem(CItem* item, const std::string& shown) override
    {
        Record("updating", item, "Updating: " + shown);
    }
    void OnItemUpdated(CItem* item) override { Record("updated", item, {}); }
    void OnRunFinished() override { ++m_finished; }

    std::vector<std::pair<std::string, CItem*>> m_events;
    // What the window showed, one line per notification.
    std::vector<std::string> m_shown;
    int m_finished = 0;
    bool m_lockWasFree = true;
    std::function<void(const std::string&, CItem*)> m_onEvent;

private:
    void Record(const std::string& what, CItem* item, const std::string& status)
    {
        // The worker may hold the lock for a moment while it reads a page,
        // never while it waits for this thread: a lock that stays taken for
        // seconds is one it holds while waiting.
        std::unique_lock lock(m_list.Lock(), std::defer_lock);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!lock.try_lock() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!lock.owns_lock())
            m_lockWasFree = false;
        else
            m_shown.push_back(what == "updating" ? status : "row: " + item->m_strDescription);
        lock = {};
        m_events.emplace_back(what, item);
        if (m_onEvent)
            m_onEvent(what, item);
    }
    CItemList& m_list;
};

class UpdateWorkerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_prompter = std::make_shared<CScriptedPrompter>();
        CPrompter::Install(m_prompter);
        CDemoSite::Options options;
        options.sampleItems = false;
        ASSERT_TRUE(m_site.Start(options));
        // Built in order of dependence: each object refers to those made before it, so the list
        // comes first and the requests last.
        m_list = std::make_unique<CItemList>(&m_connection);
        m_observer = std::make_unique<RecordingObserver>(*m_list);
        m_notifier = std::make_unique<CUpdateNotifier>(*m_observer);
        m_worker = std::make_unique<CUpdateWorker>(*m_list, *m_notifier);
        // The callback reads m_online anew at each call, so a test can go offline after the
        // set-up.
        m_requests =
            std::make_unique<CUpdateRequests>(*m_list, *m_worker, [this] { return m_online; });
    }
    void TearDown() override
    {
        // The worker goes first, while the site, the list and the notifier still exist; stopping
        // the site earlier could make a running fetch fail.
        m_worker.reset();
        m_site.Stop();
    }

    // A notifier whose worker keeps in step with this thread item by item:
    // before each next item it waits until this thread has handled at least
    // the current item's first notification.
    void UseLockStep()
    {
        m_requests.reset();
        m_worker.reset();
        m_notifier = std::make_unique<CUpdateNotifier>(*m_observer, std::function<void()>(), 2);
        m_worker = std::make_unique<CUpdateWorker>(*m_list, *m_notifier);
        m_requests =
            std::make_unique<CUpdateRequests>(*m_list, *m_worker, [this] { return m_online; });
    }

    // An item on the demo site, watched with a stale title.
    CItem* Watch(std::int64_t endsIn, const std::string& title)
    {
        CDemoSite::Item listing;
        listing.title = title;
        listing.endsInSeconds = endsIn;
        auto* item = new CItem;
        item->m_strUrl = m_site.AddItem(CDemoSite::UnitedStates, listing);
        // The title differs from the listing's, so a description that is still "old" afterwards
        // proves that the page was not read.
        item->m_strDescription = "old";
        // DateTimeSpan counts in days, hence the division: 3600 seconds are 1/24 of a day. A
        // negative value gives an item that has already ended.
        item->m_dtEnd = DateTime::Now() + DateTimeSpan(endsIn / 86400.0);
        m_list->Add(item);
        return item;
    }

    std::string Order() const
    {
        std::string order;
        for (const auto& [what, item] : m_observer->m_events)
            order += (what == "updating" ? "+" : "-") + item->m_strNotes;
        return order;
    }

    CTempHome m_home;
    std::shared_ptr<CScriptedPrompter> m_prompter;
    CDemoSite m_site;
    CSiteConnection m_connection;
    std::unique_ptr<CItemList> m_list;
    std::unique_ptr<RecordingObserver> m_observer;
    std::unique_ptr<CUpdateNotifier> m_notifier;
    std::unique_ptr<CUpdateWorker> m_worker;
    std::unique_ptr<CUpdateRequests> m_requests;
    bool m_online = true;
};
} // namespace

TEST_F(UpdateWorkerTest, SelectedItemsAreReadWithBothNotificationsAndTheListIsSaved)
{
    CItem* a = Watch(3600, "Brass carriage clock");
    CItem* b = Watch(7200, "Pocket watch");
    a->m_strNotes = "a";
    b->m_strNotes = "b";
    // The items are passed as b, a, the reverse of their order in the list and of their end times,
    // to show that the given order is kept.
    m_requests->UpdateSelectedItems({b, a});
    m_worker->Wait();

    EXPECT_EQ(Order(), "+b-b+a-a");
    EXPECT_TRUE(m_observer->m_lockWasFree);
    EXPECT_EQ(m_observer->m_finished, 1);
    EXPECT_EQ(a->m_strDescription, "Brass carriage clock");
    EXPECT_EQ(b->m_strDescription, "Pocket watch");
    EXPECT_FALSE(m_list->IsBusy());
    EXPECT_EQ(m_list->GetUpdatingItem(), nullptr);
    EXPECT_EQ(m_list->QueueLength(), 0u);
    EXPECT_TRUE(::access(m_list->GetDataFilePath().c_str(), F_OK) == 0);
    EXPECT_TRUE(m_prompter->Messages().empty());
}

// The worker posts its notifications and goes on: while nobody hands them
// over it reads every page of a short run and only then, before the run is
// over, waits for the window. A window that falls behind so sees what it
// always saw, in the same order: the status text with the title the item had
// when it was taken, then its row rewritten with the page's title, item
// after item; and the list stays busy until it has seen them all.
TEST_F(UpdateWorkerTest, AWindowThatFallsBehindSeesTheSameEffectsInTheSameOrder)
{
    CItem* a = Watch(600, "Brass carriage clock");
    CItem* b = Watch(1200, "Pocket watch");
    CItem* c = Watch(1800, "Sextant");
    b->m_strDescription.clear();
    m_requests->UpdateSelectedItems({a, b, c});
    while (m_notifier->PendingCount() < 6)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(m_list->QueueLength(), 0u);
    {
        std::lock_guard lock(m_list->Lock());
        EXPECT_EQ(a->m_strDescription, "Brass carriage clock");
        EXPECT_EQ(b->m_strDescription, "Pocket watch");
        EXPECT_EQ(c->m_strDescription, "Sextant");
    }
    EXPECT_TRUE(m_observer->m_events.empty());
    EXPECT_TRUE(m_list->IsBusy());

    m_worker->Wait();
    const std::vector<std::string> expected = {"Updating: old",
                                               "row: Brass carriage clock",
                                               "Updating: " + b->m_strUrl,
                                               "row: Pocket watch",
                                               "Updating: old",
                                               "row: Sextant"};
    EXPECT_EQ(m_observer->m_shown, expected);
    EXPECT_TRUE(m_observer->m_lockWasFree);
    EXPECT_EQ(m_observer->m_finished, 1);
    EXPECT_FALSE(m_list->IsBusy());
}

// A window far behind holds the worker back once it is the notifier's
// allowance behind; a stop it asks for in the first item's notification then
// ends the run within that lead, with the rest dropped and the list saved.
TEST_F(UpdateWorkerTest, StopFromAWindowFarBehindEndsTheRunWithinTheWorkersLead)
{
    std::vector<CItem*> items;
    for (int i = 0; i < 100; ++i)
        items.push_back(Watch(600 * (i + 1), "Item " + std::to_string(i)));
    m_observer->m_onEvent = [this](const std::string& what, CItem*)
    {
        if (what == "updating")
            m_list->RequestStop();
    };
    m_requests->UpdateSelectedItems(items);
    // Nobody delivers: the worker stops when it is the allowance ahead.
    while (m_notifier->PendingCount() < CUpdateNotifier::defaultMaxPending)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(m_list->QueueLength(), items.size() - CUpdateNotifier::defaultMaxPending / 2);
    m_worker->Wait();
    const std::size_t done = m_observer->m_events.size() / 2;
    EXPECT_GE(done, 1u);
    EXPECT_LE(done, CUpdateNotifier::defaultMaxPending / 2 + 1);
    EXPECT_EQ(items[done - 1]->m_strDescription, "Item " + std::to_string(done - 1));
    EXPECT_EQ(items[done]->m_strDescription, "old");
    EXPECT_EQ(m_list->QueueLength(), 0u);
    EXPECT_FALSE(m_list->IsBusy());
    EXPECT_TRUE(::access(m_list->GetDataFilePath().c_str(), F_OK) == 0);
}

TEST_F(UpdateWorkerTest, ARunOfAThousandItemsKeepsItsConnectionToEachSite)
{
    // Two sites in turn, so that the run's session keeps a connection to each.
    constexpr int count = 1000;
    std::vector<CItem*> items;
    for (int i = 0; i < count; ++i)
    {
        CDemoSite::Item listing;
        listing.title = "Lot " + std::to_string(i);
        auto* item = new CItem;
        item->m_strUrl = m_site.AddItem(
            i % 2 == 0 ? CDemoSite::UnitedStates : CDemoSite::UnitedKingdom, listing);
        m_list->Add(item);
        items.push_back(item);
    }
    // Clears the counters, so that the totals below cover the run alone.
    m_site.ResetCounters();
    m_requests->UpdateSelectedItems(items);
    m_worker->Wait();

    for (int i = 0; i < count; ++i)
        ASSERT_EQ(items[static_cast<std::size_t>(i)]->m_strDescription, "Lot " + std::to_string(i));
    EXPECT_EQ(m_observer->m_events.size(), 2u * count);
    EXPECT_EQ(m_site.TotalRequests(), count);
    EXPECT_GE(m_site.AcceptedConnections(CDemoSite::UnitedStates), 1);
    // Each site serves 500 of the 1000 pages. An upper limit of 4 leaves room for a few
    // reconnections but fails if each page opens its own.
    EXPECT_LE(m_site.AcceptedConnections(CDemoSite::UnitedStates), 4);
    EXPECT_GE(m_site.AcceptedConnections(CDemoSite::UnitedKingdom), 1);
    EXPECT_LE(m_site.AcceptedConnections(CDemoSite::UnitedKingdom), 4);
    EXPECT_TRUE(m_prompter->Messages().empty());
}

TEST_F(UpdateWorkerTest, UpdateFiveSkipsDontUpdateItemsButCountsThem)
{
    std::vector<CItem*> items;
    for (int i = 0; i < 6; ++i)
    {
        items.push_back(Watch(600 * (i + 1), "Item " + std::to_string(i)));
        items.back()->m_strNotes = std::to_string(i);
    }
    // The five items ending soonest are 0 to 4. Items 1 and 3 use up two of those places without
    // being read, so 0, 2 and 4 remain and item 5 does not move up.
    items[1]->m_bDontUpdate = 1;
    items[3]->m_bDontUpdate = 1;
    m_list->RecomputeAll(DateTimeSpan());
    m_requests->UpdateOpenItems(5);
    m_worker->Wait();
    EXPECT_EQ(Order(), "+0-0+2-2+4-4");
    EXPECT_EQ(m_site.TotalRequests(), 3u);
}

// Items without an end date follow every item with one: the open-item
// updates reach them within their count, the ended-item update never.
TEST_F(UpdateWorkerTest, ItemsWithoutAnEndDateComeLastInTheOpenUpdatesAndNeverInTheEnded)
{
    CItem* n1 = Watch(300, "No end 1");
    CItem* e1 = Watch(600, "Ends first");
    CItem* x = Watch(-60, "Ended");
    CItem* n2 = Watch(300, "No end 2");
    CItem* e2 = Watch(1200, "Ends second");
    const std::vector<std::pair<CItem*, const char*>> names{
        {n1, "n1"}, {e1, "e1"}, {x, "x"}, {n2, "n2"}, {e2, "e2"}};
    for (auto [item, name] : names)
        item->m_strNotes = name;
    const auto reset = [&]
    {
        m_observer->m_events.clear();
        for (CItem* item : {n1, n2})
            item->SetNoEnd();
        x->m_dtEnd = DateTime::Now() - DateTimeSpan(0, 0, 1, 0);
        m_list->RecomputeAll(DateTimeSpan());
    };
    const struct
    {
        int n;
        const char* order;
    } cases[] = {
        {2, "+e1-e1+e2-e2"},
        {3, "+e1-e1+e2-e2+n1-n1"},
        {0, "+e1-e1+e2-e2+n1-n1+n2-n2"},
    };
    for (const auto& c : cases)
    {
        reset();
        m_requests->UpdateOpenItems(c.n);
        m_worker->Wait();
        EXPECT_EQ(Order(), c.order) << "Update " << c.n;
    }
    reset();
    m_requests->UpdateEndedItems({n1, e1, x, n2, e2});
    m_worker->Wait();
    EXPECT_EQ(Order(), "+x-x");
    reset();
    m_requests->UpdateSelectedItems({n2, e1});
    m_worker->Wait();
    EXPECT_EQ(Order(), "+n2-n2+e1-e1");
}

// A fixed-price listing of today's pages without an end date is open when
// added, after an update and after the data file is read again.
TEST_F(UpdateWorkerTest, AListingWithoutAnEndDateStaysOpenThroughPasteUpdateAndRestart)
{
    CDemoSite::Item listing;
    listing.title = "Sunburst wall clock";
    listing.kind = CDemoSite::Kind::FixedPrice;
    listing.layout = CDemoSite::Layout::Current;
    listing.noEndDate = true;
    std::uint64_t number = 0;
    const std::string url = m_site.AddItem(CDemoSite::UnitedStates, listing, &number);
    ASSERT_TRUE(m_site.GetItemState(CDemoSite::UnitedStates, number).noEndDate);
    ASSERT_TRUE(m_site.WriteHostSettings());

    CItem* item = m_list->AddFromUrl(url);
    ASSERT_NE(item, nullptr);
    const auto expectOpen = [](CItem& i, const char* when)
    {
        i.UpdateTimeLeft(DateTimeSpan());
        i.UpdateEndText(DateTimeSpan());
        EXPECT_TRUE(i.HasNoEnd()) << when;
        EXPECT_FALSE(i.IsEnded()) << when;
        EXPECT_EQ(i.m_strEnds, "Good 'Til Cancelled") << when;
        EXPECT_EQ(i.m_strDescription, "Sunburst wall clock") << when;
        EXPECT_EQ(i.m_strBuyItNow, "US $9.99") << when;
    };
    expectOpen(*item, "added");
    EXPECT_EQ(m_list->NextToEnd(), nullptr);

    m_requests->UpdateOpenItems(0);
    m_worker->Wait();
    EXPECT_EQ(m_site.ItemRequestCount(CDemoSite::UnitedStates, number), 2);
    expectOpen(*item, "updated");
    EXPECT_EQ(item->IsEndedUpdated(), 0);

    CItemList reread;
    ASSERT_TRUE(reread.Load());
    ASSERT_EQ(reread.GetCount(), 1u);
    expectOpen(*reread.Items()[0], "read again");
    EXPECT_TRUE(m_prompter->Messages().empty());
}

namespace
{
// Every field of an item, stored or not, as one text.
std::string Snapshot(const CItem& i)
{
    std::string s;
    for (const std::string* text :
         {&i.m_strShipping, &i.m_strEnds, &i.m_strTimeLeft, &i.m_strSeller, &i.m_strBidder,
          &i.m_strPrice, &i.m_strDescription, &i.m_strUrl, &i.m_strBuyItNow, &i.m_strNotes})
        s += *text + "|";
    s += std::to_string(i.m_dtEnd.m_dt) + "/" + std::to_string(i.m_dtEnd.GetStatus()) + "|" +
         std::to_string(i.m_tsTimeLeft.m_span) + "/" + std::to_string(i.m_tsTimeLeft.GetStatus()) +
         "|" + std::to_string(i.m_bEndedUpdated) + std::to_string(i.m_bEnded) +
         std::to_string(i.m_bDontUpdate) + std::to_string(i.m_bMyItem) +
         std::to_string(i.m_nFlags) + "|" + std::to_string(i.m_dItemNumber);
    return s;
}
} // namespace

// The site blocks or fails on one national site: each watched item there,
// of every reader, open or ended, stays exactly as it was; the run goes on
// to the items of the other site; one text for the run; the items are
// fetched again by the next update. A 404 is read as before.
TEST_F(UpdateWorkerTest, AnswersThatAreNotTheItemsPageChangeNothingAndTheRunGoesOn)
{
    ASSERT_TRUE(m_site.WriteHostSettings());
    std::vector<CItem*> blocked;
    for (const CDemoSite::Layout layout :
         {CDemoSite::Layout::Classic, CDemoSite::Layout::Modern, CDemoSite::Layout::Current})
        for (const std::int64_t endsIn : {3600, -60})
        {
            CDemoSite::Item listing;
            listing.title = "Watched";
            listing.layout = layout;
            listing.endsInSeconds = endsIn;
            auto* item = new CItem;
            item->m_strUrl = m_site.AddItem(CDemoSite::UnitedStates, listing);
            m_list->Add(item);
            blocked.push_back(item);
        }
    CDemoSite::Item elsewhere;
    elsewhere.title = "On the British site";
    auto* other = new CItem;
    other->m_strUrl = m_site.AddItem(CDemoSite::UnitedKingdom, elsewhere);
    m_list->Add(other);

    // Read once while the site answers, with marks of the user's own.
    std::vector<CItem*> all = blocked;
    all.push_back(other);
    m_requests->UpdateSelectedItems(all);
    m_worker->Wait();
    for (CItem* item : blocked)
    {
        ASSERT_EQ(item->m_strDescription, "Watched");
        item->m_strNotes = "my note";
        item->m_nFlags = 5;
    }
    m_list->RecomputeAll(DateTimeSpan());
    m_list->RefreshEndTexts(DateTimeSpan());
    EXPECT_TRUE(m_list->TakeRunRefusals().empty());
    std::vector<std::string> before;
    for (CItem* item : blocked)
        before.push_back(Snapshot(*item));

    const struct
    {
        CDemoSite::Blocking mode;
        const char* text;
    } cases[] = {
        {CDemoSite::Blocking::BotCheck, "(it asked to check the browser, or it failed)"},
        {CDemoSite::Blocking::Challenge, "(it asked to check the browser, or it failed)"},
        {CDemoSite::Blocking::ErrorPage, "(HTTP status 403)"},
        {CDemoSite::Blocking::TooManyRequests, "(HTTP status 429)"},
        {CDemoSite::Blocking::Unavailable, "(HTTP status 503)"},
        {CDemoSite::Blocking::Empty, "(it asked to check the browser, or it failed)"},
        {CDemoSite::Blocking::OtherItem, "(it asked to check the browser, or it failed)"},
    };
    if (SharedFixturesPresent())
        m_site.SetErrorPageBody(ReadFileBytes(
            SharedFixturePath("blocked/shokandon-sync_ebay_item_errorpage-2026.html")));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CDemoSite::BlockingName(c.mode));
        m_site.SetBlocking(CDemoSite::UnitedStates, c.mode);
        m_site.UpdateItem(
            CDemoSite::UnitedKingdom, static_cast<std::uint64_t>(other->m_dItemNumber),
            [&c](CDemoSite::Item& i)
            { i.title = std::string("Read during ") + CDemoSite::BlockingName(c.mode); });
        m_site.ResetCounters();
        m_observer->m_finished = 0;
        m_requests->UpdateSelectedItems(all);
        m_worker->Wait();
        // Ended items waiting for their after-end update are taken again.
        m_requests->UpdateEndedItems(blocked);
        m_worker->Wait();

        for (std::size_t i = 0; i < blocked.size(); ++i)
        {
            EXPECT_EQ(Snapshot(*blocked[i]), before[i]) << i;
            EXPECT_EQ(
                m_site.ItemRequestCount(CDemoSite::UnitedStates,
                                        static_cast<std::uint64_t>(blocked[i]->m_dItemNumber)),
                i % 2 == 0 ? 1 : 2)
                << i;
        }
        EXPECT_EQ(other->m_strDescription,
                  std::string("Read during ") + CDemoSite::BlockingName(c.mode));
        EXPECT_EQ(m_observer->m_finished, 2);
        const std::vector<CPageRefusal> refusals = m_list->TakeRunRefusals();
        ASSERT_EQ(refusals.size(), blocked.size() + 3);
        const std::vector<CPageRefusal> firstRun(
            refusals.begin(), refusals.begin() + static_cast<long>(blocked.size()));
        EXPECT_EQ(RefusedRunMessage(firstRun),
                  std::string("The site did not send the item pages ") + c.text +
                      ": 6 items were left as they were.");
        EXPECT_TRUE(m_list->TakeRunRefusals().empty());
        EXPECT_TRUE(m_prompter->Messages().empty());
    }

    // A 404 is the listing gone, whatever the page: read as before.
    m_site.SetBlocking(CDemoSite::UnitedStates, CDemoSite::Blocking::Gone);
    m_requests->UpdateSelectedItems({blocked[0]});
    m_worker->Wait();
    EXPECT_EQ(blocked[0]->m_strDescription, "Item no longer available.");
    EXPECT_TRUE(m_list->TakeRunRefusals().empty());
}

TEST_F(UpdateWorkerTest, EmptyUrlIsNotFetchedButNotified)
{
    CItem* empty = new CItem;
    empty->m_strNotes = "e";
    m_list->Add(empty);
    m_requests->UpdateSelectedItems({empty});
    m_worker->Wait();
    EXPECT_EQ(Order(), "+e-e");
    EXPECT_EQ(m_site.TotalRequests(), 0u);
}

TEST_F(UpdateWorkerTest, StopDuringTheFirstOfTenFinishesItAndDropsTheRest)
{
    UseLockStep();
    std::vector<CItem*> items;
    for (int i = 0; i < 10; ++i)
    {
        items.push_back(Watch(600 * (i + 1), "Item " + std::to_string(i)));
        items.back()->m_strNotes = std::to_string(i);
    }
    m_observer->m_onEvent = [this](const std::string& what, CItem*)
    {
        if (what == "updating")
            m_list->RequestStop();
    };
    m_requests->UpdateSelectedItems(items);
    m_worker->Wait();
    EXPECT_EQ(Order(), "+0-0");
    EXPECT_EQ(items[0]->m_strDescription, "Item 0");
    EXPECT_EQ(items[1]->m_strDescription, "old");
    EXPECT_EQ(m_list->QueueLength(), 0u);
    EXPECT_FALSE(m_list->IsBusy());
    EXPECT_TRUE(::access(m_list->GetDataFilePath().c_str(), F_OK) == 0);
}

TEST_F(UpdateWorkerTest, FailedFetchDropsTheQueueAfterItsMessage)
{
    CItem* dead = Watch(600, "Dead");
    CItem* next = Watch(1200, "Next");
    dead->m_strNotes = "d";
    next->m_strNotes = "n";
    // The address is swapped after the item was added, for a port where no server is expected, so
    // the connection is refused.
    dead->m_strUrl = "http://127.0.0.1:1/ws/eBayISAPI.dll?ViewItem&item=1";
    m_requests->UpdateSelectedItems({dead, next});
    m_worker->Wait();
    EXPECT_EQ(Order(), "+d-d");
    EXPECT_EQ(next->m_strDescription, "old");
    EXPECT_EQ(dead->m_strDescription, "old");
    const auto texts = m_prompter->Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("ERROR - Unable to open " + dead->m_strUrl, 0), 0u) << texts[0];
    EXPECT_EQ(m_list->QueueLength(), 0u);
}

// The second worker finds the first busy and ends; the first takes what the
// second queued in the same run.
TEST_F(UpdateWorkerTest, SecondRunInQuickSuccessionJoinsTheFirst)
{
    CItem* a = Watch(600, "A");
    CItem* b = Watch(1200, "B");
    a->m_strNotes = "a";
    b->m_strNotes = "b";
    // The callback also runs for b. Without this guard that call would queue b again and start yet
    // another worker.
    bool started = false;
    m_observer->m_onEvent = [&](const std::string& what, CItem*)
    {
        if (what == "updating" && !started)
        {
            started = true;
            m_requests->UpdateSelectedItems({b});
            // The first run waits for this notification to be handled, so
            // the second thread meets it busy, whenever it gets to run.
            while (m_worker->RunningCount() > 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    m_requests->UpdateSelectedItems({a});
    m_worker->Wait();
    EXPECT_EQ(Order(), "+a-a+b-b");
    // Only the run that did the work ends with a repaint.
    EXPECT_EQ(m_observer->m_finished, 1);
}

TEST_F(UpdateWorkerTest, EndedItemsOfTheShownRowsOnly)
{
    CItem* shownEnded = Watch(-60, "Ended shown");
    CItem* hiddenEnded = Watch(-60, "Ended hidden");
    CItem* open = Watch(600, "Open");
    CItem* done = Watch(-60, "Ended before");
    shownEnded->m_strNotes = "s";
    m_list->RecomputeAll(DateTimeSpan());
    // Marked as already updated, so it is left out although it has ended. Of the others, open has
    // not ended and hiddenEnded is not among the rows passed, which leaves s.
    done->SetEndedUpdated();
    m_requests->UpdateEndedItems({shownEnded, open, done});
    m_worker->Wait();
    EXPECT_EQ(Order(), "+s-s");
    EXPECT_EQ(shownEnded->IsEndedUpdated(), 1);
    EXPECT_EQ(hiddenEnded->IsEndedUpdated(), 0);
}

TEST_F(UpdateWorkerTest, OfflineNothingHappens)
{
    CItem* a = Watch(600, "A");
    m_online = false;
    m_requests->UpdateSelectedItems({a});
    m_requests->UpdateOpenItems(0);
    m_requests->UpdateEndedItems({a});
    EXPECT_FALSE(m_worker->IsRunning());
    EXPECT_EQ(m_list->QueueLength(), 0u);
    EXPECT_EQ(m_observer->m_finished, 0);
}

// Shutting down while the worker waits on a notification must not deadlock:
// the waiting side hands the notification over itself.
TEST_F(UpdateWorkerTest, StopAndWaitWhileANotificationIsPending)
{
    UseLockStep();
    std::vector<CItem*> items;
    for (int i = 0; i < 5; ++i)
        items.push_back(Watch(600 * (i + 1), "Item"));
    m_requests->UpdateSelectedItems(items);
    // Give the worker time to block on its first notification; nobody delivers.
    while (m_observer->m_events.empty() && m_list->GetUpdatingItem() == nullptr)
        std::this_thread::yield();
    m_worker->StopAndWait();
    EXPECT_FALSE(m_worker->IsRunning());
    EXPECT_LE(m_observer->m_events.size(), 2u);
    EXPECT_EQ(m_list->QueueLength(), 0u);
}

// The busy flag holds from the first notification of a run to its last;
// update commands given meanwhile start no second worker and clear no flag,
// and what they queue is taken by the running worker.
TEST_F(UpdateWorkerTest, BusyHoldsForTheWholeRunWhateverCommandsComeMeanwhile)
{
    CItem* a = Watch(600, "A");
    CItem* b = Watch(1200, "B");
    CItem* c = Watch(1800, "C");
    a->m_strNotes = "a";
    b->m_strNotes = "b";
    c->m_strNotes = "c";
    bool alwaysBusy = true;
    int commands = 0;
    m_observer->m_onEvent = [&](const std::string& what, CItem* item)
    {
        alwaysBusy = alwaysBusy && m_list->IsBusy();
        if (what == "updating" && item == a && commands == 0)
        {
            ++commands;
            m_requests->UpdateSelectedItems({b});
        }
        // By the time b is reported as updated the queue is otherwise empty. c is still taken by
        // the same run, so the worker has to look at the queue again after the last notification
        // before it drops the busy flag.
        if (what == "updated" && item == b && commands == 1)
        {
            ++commands;
            m_requests->UpdateSelectedItems({c});
        }
    };
    m_requests->UpdateSelectedItems({a});
    m_worker->Wait();
    EXPECT_TRUE(alwaysBusy);
    EXPECT_EQ(Order(), "+a-a+b-b+c-c");
    EXPECT_EQ(m_observer->m_finished, 1);
    EXPECT_FALSE(m_list->IsBusy());
    EXPECT_FALSE(m_worker->IsRunning());
}

// A run that finds another under way returns at once and leaves the other's
// flag, queue and update item alone.
TEST_F(UpdateWorkerTest, RunThatFindsAnotherRunningLeavesItsFlagAlone)
{
    UseLockStep();
    CItem* a = Watch(600, "A");
    CItem* b = Watch(1200, "B");
    m_list->Enqueue(a);
    m_list->Enqueue(b);
    // The first run waits, after its first item, for that item's
    // notifications, which nobody hands over until the second run has come
    // and gone.
    std::thread first([this] { m_list->RunUpdates(*m_notifier); });
    while (m_notifier->PendingCount() < 2 || m_list->QueueLength() > 1)
        std::this_thread::yield();
    CUpdateNotifier other(*m_observer);
    m_list->RunUpdates(other);
    EXPECT_TRUE(m_list->IsBusy());
    EXPECT_EQ(m_list->GetUpdatingItem(), a);
    EXPECT_EQ(m_list->QueueLength(), 1u);
    while (m_list->IsBusy())
        m_notifier->WaitAndDeliver(std::chrono::milliseconds(20));
    first.join();
    m_notifier->Deliver();
    EXPECT_EQ(m_list->QueueLength(), 0u);
    EXPECT_EQ(m_observer->m_finished, 1);
}
