#include "CDateHeaderClock.h"

#include "CClock.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CSettingsKey.h"
#include "CSiteTable.h"
#include "CTimeSync.h"

#include <httplib.h>

#include "CLoopbackServer.h"
#include "CTempHome.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

const std::string offlineMessage =
    "Lotwick was not able to connect to eBay to calculate the time offset.  Lotwick will now run "
    "in offline mode.  No internet operations will be available.  To go back into online mode, "
    "first make sure you are connected to the internet, then select Tools->Refresh Time Offset.";

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A site whose clock runs `ahead` seconds ahead of this machine's, whose
// every answer comes `delayMs` late (the Date header stamped as it leaves),
// and whose official time page is gone.
class LateSite
{
public:
    LateSite(double ahead, int delayMs) : m_ahead(ahead), m_delayMs(delayMs)
    {
        m_server.http.Get(".*",
                          [this](const httplib::Request& req, httplib::Response& res)
                          {
                              ++m_requests;
                              {
                                  std::lock_guard lock(m_mutex);
                                  m_methods.push_back(req.method);
                                  m_languages.push_back(req.get_header_value("Accept-Language"));
                              }
                              std::this_thread::sleep_for(std::chrono::milliseconds(m_delayMs));
                              const std::time_t site =
                                  static_cast<std::time_t>(std::floor(WallSeconds() + m_ahead));
                              std::tm tm{};
                              gmtime_r(&site, &tm);
                              char date[64];
                              std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", &tm);
                              res.set_header("Date", date);
                              // The home page answers; the time page is gone.
                              res.status = req.target == CSiteTable::timePath ? 404 : 200;
                              res.set_content("<html>site</html>", "text/html");
                          });
        m_server.Start();
    }
    std::string Host() const { return m_server.Host(); }
    int Requests() const { return m_requests; }
    std::vector<std::string> Methods()
    {
        std::lock_guard lock(m_mutex);
        return m_methods;
    }
    std::vector<std::string> Languages()
    {
        std::lock_guard lock(m_mutex);
        return m_languages;
    }

private:
    double m_ahead;
    int m_delayMs;
    std::atomic<int> m_requests = 0;
    std::mutex m_mutex;
    std::vector<std::string> m_methods;
    std::vector<std::string> m_languages;
    // Last, so that it stops before the members its handlers use go.
    CLoopbackServer m_server;
};

class DateHeaderClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        CClock::UseSystem();
        CPrompter::Install(m_prompter);
    }
    void TearDown() override { CPrompter::Install(nullptr); }

    static void StoreHosts(int site, const std::string& main, const std::string& time)
    {
        auto key = CSettingsKey::Create(CSettingsKey::UserHive, CSiteTable::hostsKeyPath);
        ASSERT_NE(key, nullptr);
        key->SetText("Site" + std::to_string(site) + ".Main", main);
        key->SetText("Site" + std::to_string(site) + ".Time", time);
        ASSERT_TRUE(key->Flush());
    }

    CTempHome m_home;
    std::shared_ptr<CScriptedPrompter> m_prompter = std::make_shared<CScriptedPrompter>();
};

// A port nothing listens on.
int ClosedPort()
{
    httplib::Server server;
    const int port = server.bind_to_any_port("127.0.0.1");
    return port;
}

} // namespace

TEST(DateHeaderClockEstimate, TheMomentTheSecondTurnedCorrectedByHalfTheRoundTrip)
{
    // The site is 7.4 s ahead; each answer is stamped halfway between its
    // request and its arrival, 50 ms apart.
    const double truth = 7.4;
    std::vector<CDateHeaderClock::Sample> samples;
    for (double sent = 1000.0; sent < 1001.2; sent += 0.1)
    {
        const double stamped = sent + 0.025;
        samples.push_back({sent, sent + 0.05, static_cast<long long>(std::floor(stamped + truth))});
    }
    const auto estimate = CDateHeaderClock::Estimate(samples);
    ASSERT_TRUE(estimate);
    EXPECT_NEAR(*estimate, truth, 0.075);

    // One answer places the clock within its second only.
    const auto one = CDateHeaderClock::Estimate({samples.front()});
    ASSERT_TRUE(one);
    EXPECT_NEAR(*one, truth, 0.55);
    EXPECT_FALSE(CDateHeaderClock::Estimate({}));

    // Answers that cannot all be true still give the last turn's estimate.
    const std::vector<CDateHeaderClock::Sample> contradicting = {
        {10.0, 10.1, 20}, {10.2, 10.3, 25}, {10.4, 10.5, 26}};
    const auto turned = CDateHeaderClock::Estimate(contradicting);
    ASSERT_TRUE(turned);
    EXPECT_NEAR(*turned, 26 - (10.2 + 10.5) / 2, 1e-9);
}

TEST_F(DateHeaderClockTest, ASiteAnswering50MsLateIsReadToWithinAGoodTenthOfASecond)
{
    LateSite site(7.4, 50);
    const auto offset = CDateHeaderClock::Measure("http://" + site.Host(), "en-AU");
    ASSERT_TRUE(offset);
    EXPECT_NEAR(*offset, 7.4, 0.15);
    const std::vector<std::string> methods = site.Methods();
    ASSERT_GE(methods.size(), 2u);
    for (const std::string& method : methods)
        EXPECT_EQ(method, "HEAD");
    for (const std::string& language : site.Languages())
        EXPECT_EQ(language, "en-AU");
}

TEST_F(DateHeaderClockTest, WithoutTheTimePageTheOffsetComesFromTheSitesAnswers)
{
    LateSite site(7.4, 50);
    StoreHosts(1, "http://" + site.Host(), site.Host());
    CTimeSync sync;
    sync.SetTimeOffset(DateTimeSpan(0, 0, 0, 30));
    testing::internal::CaptureStderr();
    sync.SetSite(1, nullptr);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(sync.IsOnline());
    // The fraction of the second is kept.
    EXPECT_NEAR(sync.GetTimeOffset().GetTotalSeconds(), 7.4, 0.15);
    EXPECT_NE(sync.GetTimeOffset().GetTotalSeconds(), std::round(7.4));
    EXPECT_TRUE(m_prompter->Texts().empty());
    EXPECT_NE(told.find("Date header"), std::string::npos) << told;

    // A refresh tells the change as before.
    sync.SetTimeOffset(DateTimeSpan(0, 0, 0, 0));
    sync.RefreshTimeOffset();
    EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{"Time Offset adjusted by 00:00:07."});
}

TEST_F(DateHeaderClockTest, OnlyWhenNeitherSourceAnswersTheProgramGoesOffline)
{
    LateSite site(7.4, 0);
    const std::string closed = "127.0.0.1:" + std::to_string(ClosedPort());
    // The time page gone and the home page's host not answering; then both
    // hosts silent.
    for (const auto& [main, time] : {std::pair{closed, site.Host()}, std::pair{closed, closed}})
    {
        SCOPED_TRACE(main + " " + time);
        m_prompter->Clear();
        StoreHosts(0, main, time);
        CTimeSync sync;
        sync.SetTimeOffset(DateTimeSpan(0, 0, 0, 30));
        testing::internal::CaptureStderr();
        sync.SetSite(0, nullptr);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(sync.IsOnline());
        EXPECT_EQ(sync.GetTimeOffset().GetTotalSeconds(), 30.0);
        EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{offlineMessage});
        EXPECT_NE(told.find("could not be read"), std::string::npos) << told;
    }
}
