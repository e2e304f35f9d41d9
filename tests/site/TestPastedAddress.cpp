/*
 * Puts pasted texts through CPastedAddress::Resolve and checks the outcome, the stored address and
 * the word named in a refusal. A loopback HTTP server plays the short-link host: its routes answer
 * with redirects or a plain page, and each route notes the request it got, so a test can count the
 * fetches a link cost. Host names come from the settings in a temporary home, which the fixture
 * fills once the server is listening. A scripted prompter collects what the user would have been
 * told, so silence can be checked as well as messages.
 */
#include "CPastedAddress.h"

#include "CHttpSession.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CSettingsKey.h"
#include "CSiteTable.h"

#include <httplib.h>

#include "CLoopbackServer.h"
#include "CTempHome.h"

#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

// The short-link host is a loopback server; the United States site's item
// addresses live on a host name of its own, www.lotwick.test, which only
// the redirects name (nothing is fetched from it).
class PastedAddressTest : public ::testing::Test
{
protected:
    // The order matters: the prompter and the routes are in place before the server starts, and
    // the hosts are stored after it, because the port they name is known only then.
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        CPrompter::Install(m_prompter);
        // A countdown of redirects: /r/3 leads to /r/2, then /r/1, and /r/1 names the item. So
        // /r/N costs N requests, and the item address arrives with the Nth redirect.
        m_server.http.Get(R"(/r/(\d+))",
                          [this](const httplib::Request& req, httplib::Response& res)
                          {
                              Record(req);
                              const int left = std::stoi(req.matches[1]);
                              // Odd steps answer 301 and even ones 302, so a chain of two or more
                              // needs both kinds followed.
                              res.status = left % 2 ? 301 : 302;
                              // The steps between are relative addresses, which have to be
                              // resolved against the link's own host. The last is absolute, on the
                              // mobile host name and with a query, neither of which may reach the
                              // stored address.
                              res.set_header("Location",
                                             left > 1 ? "/r/" + std::to_string(left - 1)
                                                      : Item("https://m.lotwick.test", "77?x=1"));
                          });
        // Redirects to itself. The table below expects a single request, so an address already
        // visited has to end the chain at once, not after ten rounds.
        m_server.http.Get("/loop",
                          [this](const httplib::Request& req, httplib::Response& res)
                          {
                              Record(req);
                              res.status = 302;
                              res.set_header("Location", "/loop");
                          });
        m_server.http.Get("/elsewhere",
                          [this](const httplib::Request& req, httplib::Response& res)
                          {
                              Record(req);
                              res.status = 302;
                              res.set_header("Location", "/page");
                          });
        m_server.http.Get("/page",
                          [this](const httplib::Request& req, httplib::Response& res)
                          {
                              Record(req);
                              res.set_content("<html>a page</html>", "text/html");
                          });
        // The target is a search page on the loopback address itself. It would answer if asked, so
        // the one request expected shows that it is turned down by its address alone.
        m_server.http.Get("/search",
                          [this](const httplib::Request& req, httplib::Response& res)
                          {
                              Record(req);
                              res.status = 301;
                              res.set_header("Location",
                                             "http://127.0.0.1:" + std::to_string(m_server.Port()) +
                                                 "/sch/i.html?_nkw=lamp");
                          });
        // Host and path are those of an item, but the scheme is not a web one, and that alone must
        // refuse it.
        m_server.http.Get("/ftp",
                          [this](const httplib::Request& req, httplib::Response& res)
                          {
                              Record(req);
                              res.status = 301;
                              res.set_header("Location", "ftp://www.lotwick.test/itm/77");
                          });
        m_server.Start();
        StoreHost("ShortLink", m_server.Host());
        // Site 0 is on https without a port and site 2 on http with the server's port, so the
        // resulting address tells which site was matched.
        StoreHost("Site0.Current", "https://www.lotwick.test");
        StoreHost("Site2.Current", "http://www.lotwick.test:" + std::to_string(m_server.Port()));
    }
    void TearDown() override { CPrompter::Install(nullptr); }

    // The ASSERTs leave just this helper: after a failure here the calling test is marked as
    // failed but still runs on.
    static void StoreHost(const std::string& name, const std::string& host)
    {
        auto key = CSettingsKey::Create(CSettingsKey::UserHive, CSiteTable::hostsKeyPath);
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(key->SetText(name, host));
        ASSERT_TRUE(key->Flush());
    }
    static std::string Item(const std::string& base, const std::string& rest)
    {
        return base + "/itm/" + rest;
    }
    // Runs on the server's threads while the test runs on its own, hence the lock. Both lists grow
    // under the same lock, so they stay the same length and in the same order.
    void Record(const httplib::Request& req)
    {
        std::lock_guard lock(m_mutex);
        m_targets.push_back(req.target);
        m_languages.push_back(req.get_header_value("Accept-Language"));
    }
    // Hands out a copy, so the caller can look at it without holding the lock.
    std::vector<std::string> Targets()
    {
        std::lock_guard lock(m_mutex);
        return m_targets;
    }

    // Declared first and so destroyed last: the temporary home outlasts the server and the
    // prompter.
    CTempHome m_home;
    std::shared_ptr<CScriptedPrompter> m_prompter = std::make_shared<CScriptedPrompter>();
    CLoopbackServer m_server;
    std::mutex m_mutex;
    std::vector<std::string> m_targets;
    std::vector<std::string> m_languages;
};

// The form in which the different spellings of item 77 must come out: site 0's host, no title in
// the path, no query. Both /itm/Brass-lamp/77 and m.lotwick.test/itm/77?x=1 end up as this.
const std::string stored = "https://www.lotwick.test/itm/77";

} // namespace

TEST_F(PastedAddressTest, AShortTextWithOneAddressIsThatAddress)
{
    const std::string address = "https://www.lotwick.test/itm/Brass-lamp/77";
    // Punctuation and brackets around an address are stripped, including \x93 and \x94, the curly
    // quotes of Windows-1252. Two addresses are refused even if they are equal, and the first is
    // the one named. An address needs no scheme to be recognized, as m.lotwick.test/p/12 shows.
    const struct
    {
        std::string text;
        bool item;
        std::string refused; // the word named when refused
    } cases[] = {
        {address, true, ""},
        {"Look what I found on eBay: " + address, true, ""},
        {"Look what I found on eBay: " + address + ".", true, ""},
        {"(" + address + "), ", true, ""},
        {"<" + address + ">", true, ""},
        {"\"" + address + "\";", true, ""},
        {"\x93" + address + "\x94", true, ""},
        {"Look\tat\n" + address + "\r\nnow!", true, ""},
        {"Two of them: " + address + " and https://www.lotwick.test/itm/78", false, address},
        {"The same one twice: " + address + " " + address, false, address},
        {"No address here, just words.", false, ""},
        {"See https://www.lotwick.test/sch/i.html?_nkw=lamp. Cheap!", false,
         "https://www.lotwick.test/sch/i.html?_nkw=lamp"},
        {"m.lotwick.test/p/12", false, "m.lotwick.test/p/12"},
        // Another host is no business of ours.
        {"See https://example.com/itm/77 now", false, ""},
        {"3.5/5 stars, https://www.lotwick.test/b/x", false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const CPastedAddress::Result result = CPastedAddress::Resolve(c.text, 0);
        EXPECT_EQ(result.outcome, c.item ? CPastedAddress::Item : CPastedAddress::Refused);
        // The address is filled in for an item alone; a refusal must leave it empty.
        EXPECT_EQ(result.url, c.item ? stored : "");
        EXPECT_EQ(result.refusedWord, c.refused);
    }
    // Blank input has an outcome of its own, apart from the refusal that words without an address
    // get.
    EXPECT_EQ(CPastedAddress::Resolve("", 0).outcome, CPastedAddress::Nothing);
    EXPECT_EQ(CPastedAddress::Resolve(" \t\n", 0).outcome, CPastedAddress::Nothing);
    // Resolve refuses silently, leaving it to the caller to tell the user, and an address that is
    // already an item's costs no request.
    EXPECT_TRUE(m_prompter->Texts().empty());
    EXPECT_TRUE(Targets().empty());
}

TEST_F(PastedAddressTest, OnlyAShortTextIsSearchedButOneWordMayBeLong)
{
    const std::string address = "https://www.lotwick.test/itm/77";
    std::string text = "Look: " + address + " ";
    // Fills the text up to the limit exactly: 38 characters are there already, so 462 are added to
    // make 500.
    text += std::string(CPastedAddress::maxSharedTextLength - text.size(), 'x');
    ASSERT_EQ(text.size(), 500u);
    EXPECT_EQ(CPastedAddress::Resolve(text, 0).outcome, CPastedAddress::Item);
    // One character more and the text is not searched at all, so there is no word to name although
    // it still holds the address.
    const CPastedAddress::Result longer = CPastedAddress::Resolve(text + "x", 0);
    EXPECT_EQ(longer.outcome, CPastedAddress::Refused);
    EXPECT_EQ(longer.refusedWord, "");

    // 942 characters without a space. The limit is for texts of several words; a single word is
    // read whatever its length here, and its tracking query dropped.
    const std::string tracked = address + "?_trkparms=" + std::string(900, 'a');
    const CPastedAddress::Result single = CPastedAddress::Resolve(tracked, 0);
    EXPECT_EQ(single.outcome, CPastedAddress::Item);
    EXPECT_EQ(single.url, stored);

    // The word a refusal names is cut at 200 characters.
    const std::string search = "https://www.lotwick.test/sch/i.html?_nkw=" + std::string(300, 'b');
    // The address has 341 characters, 41 before the run of b's, so the named word keeps 159 of
    // them.
    const CPastedAddress::Result refused = CPastedAddress::Resolve(search, 0);
    EXPECT_EQ(refused.outcome, CPastedAddress::Refused);
    EXPECT_EQ(refused.refusedWord, search.substr(0, 200));
}

TEST_F(PastedAddressTest, AShortLinkIsFollowedToItsItemUpToTenRedirects)
{
    // Ten redirects are the limit. /r/10 gets its item from the tenth; /r/11 makes eleven
    // requests, and the eleventh redirect is one too many although it names an item.
    const struct
    {
        std::string link;
        bool item;
        // How many requests reach the server, the link itself included.
        std::size_t requests;
    } cases[] = {
        {m_server.Host() + "/r/1", true, 1},
        {"http://" + m_server.Host() + "/r/10", true, 10},
        {"Shared from the app: http://" + m_server.Host() + "/r/2.", true, 2},
        {"http://" + m_server.Host() + "/r/11", false, 11},
        {"http://" + m_server.Host() + "/loop", false, 1},
        {"http://" + m_server.Host() + "/elsewhere", false, 2},
        {"http://" + m_server.Host() + "/page", false, 1},
        // (The search page it leads to is not one of the recorded ones.)
        {"http://" + m_server.Host() + "/search", false, 1},
        {"http://" + m_server.Host() + "/ftp", false, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.link);
        {
            // The server's records go on from case to case, so they are emptied before each one to
            // make the counts its own.
            std::lock_guard lock(m_mutex);
            m_targets.clear();
            m_languages.clear();
        }
        // Site 2 decides the language asked for, not the result: the item is on site 0's host, and
        // that is the address expected.
        const CPastedAddress::Result result = CPastedAddress::Resolve(c.link, 2);
        EXPECT_EQ(result.outcome, c.item ? CPastedAddress::Item : CPastedAddress::Refused);
        EXPECT_EQ(result.url, c.item ? stored : "");
        if (!c.item)
        {
            // The link as the text has it, its punctuation taken off.
            EXPECT_EQ(result.refusedWord, c.link);
        }
        // Targets() takes the mutex itself, and a std::mutex cannot be locked twice by one thread,
        // so this has to come before the lock below.
        EXPECT_EQ(Targets().size(), c.requests);
        std::lock_guard lock(m_mutex);
        for (const std::string& language : m_languages)
            EXPECT_EQ(language, "en-GB");
    }
    // A redirect to an item on a site's own host name, reached through the
    // resolve list: the item address is taken without fetching it.
    StoreHost("Site0.Current", "http://www.lotwick.test:" + std::to_string(m_server.Port()));
    m_server.http.Get("/to-bare",
                      [this](const httplib::Request& req, httplib::Response& res)
                      {
                          Record(req);
                          res.status = 301;
                          // The host lacks its www, and the path has a title and a closing slash.
                          // The expected address gains the first and loses the other two, but
                          // keeps the port.
                          res.set_header("Location",
                                         "http://lotwick.test:" + std::to_string(m_server.Port()) +
                                             "/itm/Lamp/5/");
                      });
    const CPastedAddress::Result bare =
        CPastedAddress::Resolve("http://" + m_server.Host() + "/to-bare", 0);
    EXPECT_EQ(bare.outcome, CPastedAddress::Item);
    EXPECT_EQ(bare.url, "http://www.lotwick.test:" + std::to_string(m_server.Port()) + "/itm/5");
    EXPECT_TRUE(m_prompter->Texts().empty());
}

TEST_F(PastedAddressTest, AShortLinkThatCannotBeFetchedIsToldAsAPageWouldBe)
{
    int closedPort = 0;
    {
        // Lends its port number and is gone at the end of the block; the test counts on nobody
        // listening there afterwards.
        CLoopbackServer gone;
        gone.Start();
        closedPort = gone.Port();
    }
    // Replaces the host that SetUp stored. Without this the link would belong to a foreign host
    // and would be refused without a fetch.
    StoreHost("ShortLink", "127.0.0.1:" + std::to_string(closedPort));
    const std::string link = "http://127.0.0.1:" + std::to_string(closedPort) + "/m/AbC123";
    const CPastedAddress::Result result = CPastedAddress::Resolve(link, 0);
    // Unlike a refusal, this failure has already been reported through the prompter when Resolve
    // returns.
    EXPECT_EQ(result.outcome, CPastedAddress::Unreachable);
    ASSERT_EQ(m_prompter->Texts().size(), 1u);
    // A search that may match only at position 0 checks how the message begins and leaves the rest
    // of it open.
    EXPECT_EQ(m_prompter->Texts()[0].rfind(
                  "ERROR - Unable to open " + link + ", internet connection may not exist", 0),
              0u);
}
