#include "CPageRefusal.h"
#include "FetchPage.h"

#include "CHttpSession.h"
#include "CItem.h"
#include "CItemList.h"
#include "CPageReader.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CSettingsKey.h"
#include "CSiteConnection.h"
#include "CSiteTable.h"
#include "CTimeSync.h"

#include <httplib.h>

#include "CLoopbackServer.h"
#include "CTempHome.h"

#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

// Held apart from the middle part so that a test can check everything up to the error text without
// knowing the wording of that error.
const std::string firstMessageStart = "ERROR - Unable to open ";
const std::string firstMessageMiddle =
    ", internet connection may not exist, or web site is unavailable.  Check connection or try "
    "again later.\n\n";

std::string FirstMessage(const std::string& url, const std::string& error)
{
    return firstMessageStart + url + firstMessageMiddle + error;
}

// A loopback port that completes connections in the kernel and never reads
// or answers: the server that has hung.
class SilentPort
{
public:
    SilentPort()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zero-initialised, so the port is 0 and bind lets the kernel choose a free one;
        // getsockname then writes the chosen port back into the same structure.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        // Each call runs only if the one before it succeeded, and m_port stays 0 if one of them
        // fails. There is no accept: the backlog of 8 is what lets clients connect.
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::listen(m_fd, 8) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0)
            m_port = ntohs(addr.sin_port);
    }
    ~SilentPort() { ::close(m_fd); }
    int Port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// A port on which nobody listens.
int RefusedPort()
{
    // The return value is read while the probe is still listening; its destructor then closes the
    // socket, so a later connection to that port number is refused.
    const SilentPort probe;
    return probe.Port();
}

// A page of the current layout whose fields lie beyond the classic cut, the end time in the timer
// data.
const std::string currentPage =
    "<html><head><link rel=canonical href=https://www.ebay.com/itm/41></head><body>"
    "<script>" +
    std::string(150'000, ' ') +
    "</script><div id=mainContent><h1 class=x-item-title__mainTitle>Brass lamp</h1><div "
    "class=x-bid-price><div class=x-price-primary>US $3.00</div></div></div><script>"
    "{\"_type\":\"TimerModule\",\"timer\":{\"endTime\":{\"value\":"
    "\"2030-01-02T03:04:05Z\"},\"label\":{\"text\":\"Time left: \"}},\"meta\":"
    "{\"name\":\"TIMER\"}}</script></body></html>";

class FetchPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        CPrompter::Install(m_prompter);

        std::string page(100'000, '\0');
        for (std::size_t i = 0; i < page.size(); ++i)
            page[i] = static_cast<char>('A' + i % 26);
        // A marker just past what is read.
        page.replace(80'000, 6, "MARKER");
        m_bigPage = page;

        m_server.http.Get(R"(/bytes/(\d+))",
                          [this](const httplib::Request& req, httplib::Response& res)
                          {
                              const std::size_t n = std::stoul(req.matches[1]);
                              res.set_content(m_bigPage.substr(0, n), "text/html");
                          });
        m_server.http.Get("/gone",
                          [](const httplib::Request&, httplib::Response& res)
                          {
                              res.status = 404;
                              res.set_content("<html><title>Page not found</title></html>",
                                              "text/html");
                          });
        m_server.http.Get("/zero", [](const httplib::Request&, httplib::Response& res)
                          { res.set_content(std::string("before\0after", 12), "text/html"); });
        // An item is fetched at its stored address, whatever form was pasted.
        m_server.http.Get("/itm/41", [](const httplib::Request&, httplib::Response& res)
                          { res.set_content(currentPage, "text/html"); });
        // A page of the current form: the big page again, to any length
        // (but for item 41, registered first).
        m_server.http.Get(R"(/itm/(\d+))",
                          [this](const httplib::Request& req, httplib::Response& res)
                          {
                              const std::size_t n = std::stoul(req.matches[1]);
                              std::string body = m_bigPage;
                              while (body.size() < n)
                                  body += m_bigPage;
                              body.resize(n);
                              res.set_content(body, "text/html");
                          });
        m_server.http.Get(
            "/item", [](const httplib::Request&, httplib::Response& res)
            { res.set_content("<html><title>Brass lamp on eBay</title></html>", "text/html"); });
        m_server.Start();
    }

    // The default timeouts belong to the session class and not to one object, so values shortened
    // by one test would otherwise carry over into the next.
    void TearDown() override { CHttpSession::ResetDefaultTimeouts(); }

    // Makes the loopback server the United States site's current host.
    void ServeCurrentPages()
    {
        auto key = CSettingsKey::Create(CSettingsKey::UserHive, CSiteTable::hostsKeyPath);
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(key->SetText("Site0.Current", m_server.Url("").substr(7)));
        ASSERT_TRUE(key->Flush());
    }

    CTempHome m_home;
    std::shared_ptr<CScriptedPrompter> m_prompter = std::make_shared<CScriptedPrompter>();
    std::string m_bigPage;
    CLoopbackServer m_server;
};

} // namespace

TEST_F(FetchPageTest, HoldsTheFirstBytesOfTheBodyAndAZeroByteAfterThem)
{
    const struct
    {
        std::size_t served;
        std::size_t kept;
    } cases[] = {
        {10, 10}, {79'998, 79'998}, {79'999, 79'999}, {80'000, 79'999}, {100'000, 79'999},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.served);
        std::unique_ptr<char[]> page =
            FetchPage(m_server.Url("/bytes/" + std::to_string(c.served)));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(std::memcmp(page.get(), m_bigPage.data(), c.kept), 0);
        EXPECT_EQ(page[c.kept], '\0');
        EXPECT_EQ(std::strlen(page.get()), c.kept);
    }
    EXPECT_TRUE(m_prompter->Texts().empty());
}

TEST_F(FetchPageTest, AMarkerBeyondTheCapIsNotInTheText)
{
    std::unique_ptr<char[]> page = FetchPage(m_server.Url("/bytes/100000"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(std::string(page.get()).find("MARKER"), std::string::npos);
    EXPECT_EQ(std::strlen(page.get()), maxPageBodyBytes);
    // Ties the buffer size to the literal 80'000 at which SetUp places the marker; if the size
    // changes, the marker has to move with it.
    EXPECT_EQ(pageBufferSize, 80'000u);
}

TEST_F(FetchPageTest, APageOfACurrentAddressIsReadWholeUpToFourMebibytes)
{
    ServeCurrentPages();
    const std::size_t cap = maxCurrentPageBodyBytes;
    ASSERT_EQ(cap, 4u << 20);
    for (const std::size_t served : {std::size_t(100'000), cap, cap + 1, cap + 5000})
    {
        SCOPED_TRACE(served);
        const std::string url = m_server.Url("/itm/" + std::to_string(served));
        ASSERT_TRUE(CSiteTable::IsCurrentItemUrl(url));
        std::unique_ptr<char[]> page = FetchPage(url);
        ASSERT_NE(page, nullptr);
        const std::size_t kept = std::min(served, cap);
        EXPECT_EQ(std::strlen(page.get()), kept);
        EXPECT_EQ(std::string(page.get()).find("MARKER") != std::string::npos, served > 80'000);
    }
    // The classic addresses of the same server keep the classic cut.
    std::unique_ptr<char[]> classic = FetchPage(m_server.Url("/bytes/100000"));
    ASSERT_NE(classic, nullptr);
    EXPECT_EQ(std::strlen(classic.get()), maxPageBodyBytes);
    EXPECT_TRUE(m_prompter->Texts().empty());
}

TEST_F(FetchPageTest, AnItemOfACurrentAddressIsReadByTheCurrentReaderInTheSitesClock)
{
    ServeCurrentPages();
    CTimeSync clock;
    clock.SetTimeOffset(DateTimeSpan(0, 0, 0, 30));
    CSiteConnection connection(&clock);
    CItemList list(&connection);
    CItem* item = list.AddFromUrl(m_server.Url("/itm/Brass-lamp/41?hash=item29"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_dItemNumber, 41.0);
    EXPECT_EQ(item->m_strUrl, m_server.Url("/itm/41"));
    EXPECT_EQ(item->m_strDescription, "Brass lamp");
    EXPECT_EQ(item->m_strPrice, "US $3.00");
    std::time_t end = 1893553445; // 2030-01-02 03:04:05 UTC
    EXPECT_EQ(
        item->m_dtEnd.Format("%Y-%m-%d %H:%M:%S"),
        (DateTime::FromUnixTime(end) + DateTimeSpan(0, 0, 0, 30)).Format("%Y-%m-%d %H:%M:%S"));
}

TEST_F(FetchPageTest, APageOfAListingThatIsGoneIsReturnedLikeAnyOther)
{
    std::unique_ptr<char[]> page = FetchPage(m_server.Url("/gone"));
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page.get(), "<html><title>Page not found</title></html>");
    EXPECT_TRUE(m_prompter->Texts().empty());
}

// An empty body is no page, of either address form; nobody is told here.
TEST_F(FetchPageTest, AnEmptyBodyIsRefusedWithoutAMessage)
{
    ServeCurrentPages();
    for (const std::string path : {"/bytes/0", "/itm/0"})
    {
        SCOPED_TRACE(path);
        CPageRefusal refusal;
        EXPECT_EQ(FetchPage(m_server.Url(path), &refusal), nullptr);
        EXPECT_EQ(refusal.kind, CPageRefusal::EmptyPage);
        EXPECT_EQ(refusal.status, 200);
        EXPECT_EQ(FetchPage(m_server.Url(path)), nullptr);
    }
    EXPECT_TRUE(m_prompter->Texts().empty());
}

TEST_F(FetchPageTest, TheTextEndsAtAZeroByteInTheBody)
{
    std::unique_ptr<char[]> page = FetchPage(m_server.Url("/zero"));
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page.get(), "before");
    // The bytes after it were still received.
    EXPECT_EQ(std::memcmp(page.get() + 7, "after", 6), 0);
}

TEST_F(FetchPageTest, AnUnresolvableHostShowsTheResolversText)
{
    // The .invalid domain is reserved and does not resolve, so the failure does not depend on the
    // network.
    const std::string url = "http://nonexistent.invalid/";
    EXPECT_EQ(FetchPage(url), nullptr);
    const std::vector<CScriptedPrompter::Message> messages = m_prompter->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, FirstMessage(url, "Could not resolve host: nonexistent.invalid"));
    EXPECT_EQ(messages[0].buttons, CPrompter::Ok);
}

TEST_F(FetchPageTest, EachFailureShowsOneMessageWithTheUrl)
{
    // Shortened so that the hung server is given up after about a second of silence, well inside
    // the 30 seconds allowed below.
    CHttpSession::Timeouts quick;
    quick.connectMs = 2'000;
    quick.stallSeconds = 1;
    CHttpSession::SetDefaultTimeouts(quick);
    // Has to outlive the loop: once destroyed, its port would refuse connections and the hung case
    // would turn into a second refused one.
    const SilentPort silent;

    const std::string urls[] = {
        "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/item",
        // A URL is shown as it is, '%' and all.
        "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/item?q=%s%d%n",
        "http://127.0.0.1:" + std::to_string(silent.Port()) + "/hung",
        "file:///etc/passwd",
    };
    for (const std::string& url : urls)
    {
        SCOPED_TRACE(url);
        // Emptied for each URL, so that a count of one below means one message for this URL alone.
        m_prompter->Clear();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(FetchPage(url), nullptr);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                  30.0);
        const std::vector<CScriptedPrompter::Message> messages = m_prompter->Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].buttons, CPrompter::Ok);
        const std::string prefix = firstMessageStart + url + firstMessageMiddle;
        // Must be an assertion that ends the test: with a text shorter than the prefix, the
        // subtraction below would wrap round to a huge length.
        ASSERT_EQ(messages[0].text.compare(0, prefix.size(), prefix), 0) << messages[0].text;
        const std::size_t errorLength = messages[0].text.size() - prefix.size();
        EXPECT_GT(errorLength, 0u);
        EXPECT_LE(errorLength, 255u);
    }
}

TEST_F(FetchPageTest, TwoThreadsFetchAtTheSameTime)
{
    // A first request on its own lets the test server's library set up its
    // lazily built tables before two of its threads use them; it is built
    // without ThreadSanitizer, which would otherwise flag that set-up.
    ASSERT_NE(FetchPage(m_server.Url("/bytes/10")), nullptr);

    // Worker threads only count their successes, and the check is made after the joins. Two
    // threads of five fetches give 10; a null or shortened page leaves the total lower.
    std::atomic<int> good = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 5; ++i)
                {
                    std::unique_ptr<char[]> page = FetchPage(m_server.Url("/bytes/100000"));
                    if (page && std::strlen(page.get()) == maxPageBodyBytes)
                        ++good;
                }
            });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(good, 10);
}

TEST_F(FetchPageTest, TheSiteConnectionFetchesAndReadsWithThePageReader)
{
    CSiteConnection connection;
    std::unique_ptr<char[]> page = connection.FetchPage(m_server.Url("/item"));
    ASSERT_NE(page, nullptr);

    CItem viaConnection;
    connection.ScrapeItemPage(viaConnection, page.get(), "someone");
    CItem viaReader;
    CPageReader().ScrapeItemPage(viaReader, page.get(), "someone");
    // The literal is needed beside the comparisons, because two readers that both found nothing
    // would also agree with each other.
    EXPECT_EQ(viaConnection.m_strDescription, "Brass lamp");
    EXPECT_EQ(viaConnection.m_strDescription, viaReader.m_strDescription);
    EXPECT_EQ(viaConnection.m_strPrice, viaReader.m_strPrice);
    EXPECT_EQ(viaConnection.m_strSeller, viaReader.m_strSeller);

    EXPECT_EQ(connection.FetchPage("http://nonexistent.invalid/"), nullptr);
    // One message in total: the connection passes the null on without adding a message of its own,
    // and the successful fetch above showed none.
    EXPECT_EQ(m_prompter->Texts().size(), 1u);
}

TEST_F(FetchPageTest, TheItemListAddsAnItemThroughTheConnection)
{
    CSiteConnection connection;
    CItemList list(&connection);
    const std::string url = m_server.Url("/item");
    CItem* item = list.AddFromUrl(url);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_strUrl, url);
    EXPECT_EQ(item->m_strDescription, "Brass lamp");
    EXPECT_EQ(list.GetCount(), 1u);

    EXPECT_EQ(list.AddFromUrl("http://nonexistent.invalid/"), nullptr);
    // A failed fetch must leave the list as it was, with no half-filled item added.
    EXPECT_EQ(list.GetCount(), 1u);
}
