/*
 * These tests run an item view against a notification service of their own on the session bus and
 * check what arrives there. Each test stores settings, makes a view, adds items and moves the
 * clock forward with AdvanceAndTick, which drives the alarm and end-of-item checks. The service
 * records what it receives, and Flush has to come before the record is read, because notifications
 * cross the bus from another connection. The clicked notification travels the other way and ends
 * in m_openedUrls.
 */
#include "CDesktopNotifier.h"
#include "CItemList.h"
#include "CNotificationService.h"
#include "ItemViewTestSupport.h"

#include <QTest>
#include <cstdlib>

namespace
{
class NotificationTest : public ItemViewTest
{
protected:
    // GTEST_SKIP returns from SetUp at once, so neither the view support nor the service is set up
    // without a private bus. A failed ASSERT here likewise keeps the test body from running.
    void SetUp() override
    {
        const char* privateBus = std::getenv("LOTWICK_PRIVATE_BUS");
        // The null check comes first because std::string must not be built from a null pointer;
        // any value but exactly "1" skips too.
        if (!privateBus || std::string(privateBus) != "1")
            GTEST_SKIP() << "not on a private session bus (dbus-run-session is not installed)";
        ItemViewTest::SetUp();
        m_service = std::make_unique<CNotificationService>();
        ASSERT_TRUE(m_service->Start()) << "the notification service's name is taken";
    }

    void TearDown() override
    {
        // The service outlives the view's teardown. GoogleTest calls TearDown after a skip as
        // well, when m_service is still null and reset does nothing.
        ItemViewTest::TearDown();
        m_service.reset();
    }

    // The alarm is set to 60 seconds before the end; only the desktop notification switch varies,
    // 1 for on and 0 for off.
    void StoreAlarm(std::int32_t notifications)
    {
        StoreSettings(
            [&](CSettingsKey& key)
            {
                SetInt(key, "UseAlarm", 1);
                SetDouble(key, "AlarmTime", 60.0);
                SetInt(key, "DesktopNotifications", notifications);
            });
    }

    std::unique_ptr<CNotificationService> m_service;
};
} // namespace

TEST_F(NotificationTest, TheAlarmSendsOneNotificationNamingTheItemThatOpensItsPage)
{
    StoreAlarm(1);
    MakeView();
    CItem* item = AddItem("Brass carriage clock", 120);
    item->m_strPrice = "US $45.00";
    item->m_strUrl = "http://127.0.0.1:1/ws/eBayISAPI.dll?ViewItem&item=4711";
    Refresh();

    // 120 - 30 leaves 90 seconds, still above the alarm time of 60.
    AdvanceAndTick(30 * 1000);
    ASSERT_TRUE(m_service->Flush());
    EXPECT_TRUE(m_service->Received().empty()) << "not before the alarm time";

    // Another 31 seconds leave 59, the first tick below 60. The text is kept now because the next
    // ticks change it and the body must hold the time of the alarm.
    AdvanceAndTick(31 * 1000);
    const QString timeLeftAtAlarm = QString::fromLatin1(item->m_strTimeLeft.c_str());
    EXPECT_EQ(timeLeftAtAlarm, QStringLiteral("0h 0m 59s"));
    // Four more ticks inside the alarm period must not send a second notification.
    for (int i = 0; i < 4; ++i)
        AdvanceAndTick(1000);
    ASSERT_TRUE(m_service->Flush());
    ASSERT_EQ(m_service->Received().size(), 1u);
    const CNotificationService::Notification& sent = m_service->Received().front();
    EXPECT_EQ(sent.summary, QStringLiteral("Brass carriage clock"));
    EXPECT_TRUE(sent.body.contains(QStringLiteral("US $45.00"))) << sent.body.toStdString();
    EXPECT_TRUE(sent.body.contains(timeLeftAtAlarm)) << sent.body.toStdString();
    EXPECT_EQ(sent.appName, QStringLiteral("Lotwick"));
    EXPECT_EQ(sent.icon, QStringLiteral("lotwick"));
    EXPECT_TRUE(sent.actions.contains(QStringLiteral("default")));
    EXPECT_TRUE(m_openedUrls.empty());
    EXPECT_TRUE(m_prompter->Texts().empty());

    // A click on another program's notification opens nothing; on ours, the page.
    m_service->Invoke(sent.id + 100, QStringLiteral("default"));
    m_service->Invoke(sent.id, QStringLiteral("default"));
    // The click comes back over the bus, so the page opens only once events are processed. The
    // comparison with a list of one also fails if the foreign id opened something.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_openedUrls.empty(); }, 10000));
    EXPECT_EQ(m_openedUrls, std::vector<std::string>{item->m_strUrl});
}

TEST_F(NotificationTest, TurnedOffNothingIsSent)
{
    StoreAlarm(0);
    MakeView();
    AddItem("Pocket watch", 90);
    Refresh();
    // 50 of the 90 seconds are left, so the alarm time has passed and only the setting holds the
    // notification back.
    AdvanceAndTick(40 * 1000);
    ASSERT_TRUE(m_service->Flush());
    EXPECT_TRUE(m_service->Received().empty());
}

TEST_F(NotificationTest, AnItemOfTheUsersOwnThatEndsIsAnnouncedOnce)
{
    StoreSettings();
    // With and without an item of the user's that had ended before the start.
    for (bool endedBefore : {false, true})
    {
        SCOPED_TRACE(endedBefore ? "with an item ended before" : "none ended before");
        if (endedBefore)
        {
            MakeView();
            AddItem("Ended long ago", -3600)->m_bMyItem = 1;
            ASSERT_TRUE(View().GetItemList().Save());
            DestroyView();
        }
        MakeView();
        // The service's record runs on through both passes, so the check counts from here instead
        // of from zero.
        const std::size_t before = m_service->Received().size();
        CItem* mine = AddItem("My winning bid", 3);
        mine->m_bMyItem = 1;
        mine->m_strPrice = "GBP 12.00";
        AddItem("Someone else's lot", 3);
        Refresh();
        // 8.5 seconds in all take both 3-second items past their end and leave several ticks in
        // which a repeat would show. Only the user's own item may add to the count.
        AdvanceAndTick(500);
        for (int i = 0; i < 8; ++i)
            AdvanceAndTick(1000);
        ASSERT_TRUE(mine->IsEnded());
        ASSERT_TRUE(m_service->Flush());
        ASSERT_EQ(m_service->Received().size(), before + 1);
        EXPECT_EQ(m_service->Received().back().summary, QStringLiteral("My winning bid"));
        EXPECT_TRUE(m_service->Received().back().body.contains(QStringLiteral("GBP 12.00")));
        DestroyViewAndItems();
    }
}

// A background update that the site answered with its browser check tells
// once, in one notification carrying the run's text; turned off, none.
TEST_F(NotificationTest, ABlockedBackgroundRunSendsOneNotification)
{
    // The order matters: the pass with 1 leaves one notification in the record, and the pass with
    // 0 expects that same one and no more.
    for (const std::int32_t on : {1, 0})
    {
        SCOPED_TRACE(on);
        StoreSettings([&](CSettingsKey& key) { SetInt(key, "DesktopNotifications", on); });
        MakeView();
        AddItem("Brass carriage clock", 3600, true);
        AddItem("Pocket watch", 7200, true);
        Refresh();
        m_site.SetBlocking(CDemoSite::allSites, CDemoSite::Blocking::BotCheck);
        View().UpdateOpenItems(0);
        View().WaitForUpdates();
        QCoreApplication::processEvents();
        ASSERT_TRUE(m_service->Flush());
        const QString text = QStringLiteral(
            "The site did not send the item pages (it asked to check the browser, or it "
            "failed): 2 items were left as they were.");
        if (on)
        {
            ASSERT_EQ(m_service->Received().size(), 1u);
            EXPECT_EQ(m_service->Received().front().summary, QStringLiteral("Lotwick"));
            EXPECT_EQ(m_service->Received().front().body, text);
        }
        else
            EXPECT_EQ(m_service->Received().size(), 1u) << "none more";
        // The status text appears whether notifications are on or off, and no prompt is shown in
        // either case.
        EXPECT_EQ(m_frame.statusTexts.back(), text);
        EXPECT_TRUE(m_prompter->Texts().empty());
        m_site.SetBlocking(CDemoSite::allSites, CDemoSite::Blocking::None);
        DestroyViewAndItems();
    }
}
