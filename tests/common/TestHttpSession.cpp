/*
 * Checks CHttpSession against servers on the loopback interface, without contacting outside hosts.
 * CLoopbackServer answers well-formed requests through httplib, while RawServer gives a test the
 * bare socket for silence, endless data, trickles and resets. In a typical test the handler runs
 * on a server thread and stores what it saw under a mutex, the test thread fetches through a
 * session, and then it takes the same mutex to compare. Handlers must be registered before the
 * server is started, and a lock on that mutex must not be held across a fetch whose handler needs
 * it. Proxy variables and default time-outs are process-wide, so the fixture clears or resets them
 * around each test.
 */
#include "CHttpSession.h"

#include "CLoopbackServer.h"
#include "CSettingsKey.h"
#include "CTempHome.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace
{

using Clock = std::chrono::steady_clock;

// A listening socket on a free loopback port. With a connection handler it
// accepts and hands each connection to it on its own thread; without one it
// never accepts, so clients connect (the kernel completes the handshake) and
// then hear nothing.
class RawServer
{
public:
    using Handler = std::function<void(int fd, const std::atomic<bool>& stopping)>;

    // Binds, listens and learns the port before returning, so a client may connect as soon as the
    // object exists. If a socket call fails, the constructor gives up with the port still 0 and no
    // thread started.
    explicit RawServer(Handler handler = nullptr) : m_handler(std::move(handler))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port; getsockname below reads back which one it
        // took.
        addr.sin_port = 0;
        if (m_listen < 0 ||
            ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(m_listen, 16) != 0)
            return;
        // In and out parameter: getsockname needs the size of the buffer on entry.
        socklen_t length = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &length);
        m_port = ntohs(addr.sin_port);
        // Started last, because the loop uses the listening socket at once and the other members
        // from its first connection on.
        if (m_handler)
            m_acceptor = std::thread([this] { AcceptLoop(); });
    }

    // The order matters: raise the flag, end the accept loop, join the connections, then close.
    // Closing the socket earlier would let its number be reused while the acceptor could still be
    // using it.
    ~RawServer()
    {
        // Set before any join, since handlers that loop leave only when they see this flag or a
        // failed send.
        m_stopping = true;
        // Wakes the blocked accept.
        ::shutdown(m_listen, SHUT_RDWR);
        // Not joinable when there is no handler or when the set-up failed.
        if (m_acceptor.joinable())
            m_acceptor.join();
        // The acceptor has ended by now, so nothing can add to the vector during this walk. A
        // handler that never returns would hang the test here.
        for (std::thread& t : m_connections)
            t.join();
        ::close(m_listen);
    }

    int Port() const { return m_port; }
    // The path is appended as it is, so it has to bring its own leading slash.
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // Reads the request head, so that the client is past sending.
    static std::string ReadRequest(int fd)
    {
        // Collects until the blank line that ends the headers, which may arrive split over several
        // reads. If the client closes or the read fails first, the caller gets whatever came so
        // far, possibly an empty string.
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos)
        {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        return head;
    }

    // True only if the whole text was taken; a partial send counts as failure. MSG_NOSIGNAL turns
    // a write to a departed client into an error return, where SIGPIPE would by default end the
    // test program.
    static bool Send(int fd, const std::string& bytes)
    {
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }

private:
    // Runs on the acceptor thread until accept fails, which is what the shutdown in the destructor
    // brings about.
    void AcceptLoop()
    {
        for (;;)
        {
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                return;
            // The descriptor is captured by value because each pass of the loop has its own. The
            // thread owns it and closes it once the handler returns, so a handler only borrows it
            // and must not close it itself.
            m_connections.emplace_back(
                [this, fd]
                {
                    m_handler(fd, m_stopping);
                    ::close(fd);
                });
        }
    }

    // Called from several connection threads at once, so whatever a handler captures must stand
    // concurrent use.
    Handler m_handler;
    int m_listen = -1;
    // Remains 0 if the socket could not be set up.
    int m_port = 0;
    std::atomic<bool> m_stopping = false;
    std::thread m_acceptor;
    // Filled by the acceptor thread alone and read by the destructor only after that thread is
    // joined, which is why it needs no lock.
    std::vector<std::thread> m_connections;
};

// The loopback servers must be reached directly whatever the environment
// says about proxies; a test that wants a proxy sets one itself.
class ProxyEnvironment
{
public:
    // Saves one entry per name, in the order of the list, since the destructor pairs the two by
    // index.
    ProxyEnvironment()
    {
        for (const char* name : names)
        {
            // The pointer refers to the environment itself, so the text is copied before the
            // variable is removed.
            const char* value = std::getenv(name);
            m_saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    // Unsets what was absent before, so that a proxy set by a test does not leak into the next
    // one.
    ~ProxyEnvironment()
    {
        for (std::size_t i = 0; i < std::size(names); ++i)
            if (m_saved[i])
                ::setenv(names[i], m_saved[i]->c_str(), 1);
            else
                ::unsetenv(names[i]);
    }

private:
    // Environment names are case sensitive, so both spellings are listed.
    static constexpr const char* names[] = {"http_proxy",  "HTTP_PROXY", "https_proxy",
                                            "HTTPS_PROXY", "all_proxy",  "ALL_PROXY",
                                            "no_proxy",    "NO_PROXY"};
    // An empty optional means the variable did not exist, as distinct from existing with an empty
    // value.
    std::vector<std::optional<std::string>> m_saved;
};

class HttpSessionTest : public ::testing::Test
{
protected:
    // The defaults are static and would outlast the test; resetting them here works even when an
    // assertion ended the test early.
    void TearDown() override { CHttpSession::ResetDefaultTimeouts(); }

    // Built before the test body runs and destroyed after TearDown, so the variables are absent
    // for the whole test unless it sets them.
    ProxyEnvironment m_proxies;
};

// Time-outs short enough for a test to see them end a transfer.
CHttpSession::Timeouts QuickTimeouts()
{
    CHttpSession::Timeouts t;
    t.connectMs = 2'000;
    // Together with the next line: a transfer slower than 1 byte per second for 1 second counts as
    // stalled.
    t.stallBytesPerSecond = 1;
    t.stallSeconds = 1;
    // Kept far above the stall limit, so that a test can tell from the elapsed time which of the
    // two ended the transfer.
    t.overallMs = 60'000;
    return t;
}

// Uses the steady clock, so a change of the system time cannot distort a measured wait.
double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

TEST_F(HttpSessionTest, DefaultTimeoutsAreTheDocumentedOnesAndCanBeSetForTests)
{
    const CHttpSession::Timeouts d = CHttpSession().GetTimeouts();
    EXPECT_EQ(d.connectMs, 15'000);
    EXPECT_EQ(d.stallBytesPerSecond, 1);
    EXPECT_EQ(d.stallSeconds, 30);
    EXPECT_EQ(d.overallMs, 120'000);

    // Each check below builds a new session, because it is the defaults given to new sessions that
    // are under test.
    CHttpSession::SetDefaultTimeouts(QuickTimeouts());
    EXPECT_EQ(CHttpSession().GetTimeouts().stallSeconds, 1);
    EXPECT_EQ(CHttpSession().GetTimeouts().connectMs, 2'000);
    CHttpSession::ResetDefaultTimeouts();
    EXPECT_EQ(CHttpSession().GetTimeouts().stallSeconds, 30);
}

TEST_F(HttpSessionTest, SendsTheUserAgentAndAsksCachesForAFreshCopy)
{
    std::mutex mutex;
    std::string method, agent, cacheControl, pragma;
    CLoopbackServer server;
    server.http.Get("/page",
                    [&](const httplib::Request& req, httplib::Response& res)
                    {
                        std::lock_guard lock(mutex);
                        method = req.method;
                        agent = req.get_header_value("User-Agent");
                        cacheControl = req.get_header_value("Cache-Control");
                        pragma = req.get_header_value("Pragma");
                        res.set_content("<html>hello</html>", "text/html");
                    });
    server.Start();

    const CHttpResult result = CHttpSession().Get(server.Url("/page"), 1000);
    ASSERT_TRUE(result.completed) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "<html>hello</html>");
    EXPECT_TRUE(result.error.empty());

    // The handler wrote these strings on a server thread, so reading them takes the same lock.
    std::lock_guard lock(mutex);
    EXPECT_EQ(method, "GET");
    EXPECT_EQ(agent, "Lotwick/5.26");
    EXPECT_EQ(cacheControl, "no-cache");
    EXPECT_EQ(pragma, "no-cache");
}

TEST_F(HttpSessionTest, ASessionKeepsItsConnectionAndEachRequestStandsAlone)
{
    std::mutex mutex;
    // The client's port as the server sees it identifies the connection: equal ports on successive
    // requests mean that it was reused.
    std::vector<int> ports;
    std::vector<std::string> agents;
    CLoopbackServer server;
    server.http.Get("/(\\w+)",
                    [&](const httplib::Request& req, httplib::Response& res)
                    {
                        std::lock_guard lock(mutex);
                        ports.push_back(req.remote_port);
                        agents.push_back(req.get_header_value("User-Agent"));
                        if (req.matches[1] == "gone")
                            res.status = 404;
                        res.set_content("page " + std::string(req.matches[1]), "text/html");
                    });
    server.Start();

    CHttpSession session;
    const char* const paths[] = {"one", "gone", "three", "four"};
    for (const char* path : paths)
    {
        // The cap cuts only its own body; the next one is whole again.
        const std::size_t cap = std::string(path) == "one" ? 3 : 100;
        // With the cap of 3, "page one" comes back as "pag"; the cap of 100 leaves the later pages
        // whole, including the one with status 404.
        const CHttpResult result = session.Get(server.Url(std::string("/") + path), cap);
        ASSERT_TRUE(result.completed) << result.error;
        EXPECT_EQ(result.status, std::string(path) == "gone" ? 404 : 200);
        EXPECT_EQ(result.body, ("page " + std::string(path)).substr(0, cap));
    }
    // The first session is still alive here, so its open connection keeps its port and the two
    // cannot match by chance.
    CHttpSession other;
    ASSERT_TRUE(other.Get(server.Url("/five"), 100).completed);

    std::lock_guard lock(mutex);
    // Stops the test on a wrong count, since the checks below index up to ports[4].
    ASSERT_EQ(ports.size(), 5u);
    // A body cut off at the cap closes that connection; the session's
    // requests after it share the next one, and another session has its own.
    EXPECT_EQ(ports[2], ports[1]);
    EXPECT_EQ(ports[3], ports[1]);
    EXPECT_NE(ports[4], ports[1]);
    for (const std::string& agent : agents)
        EXPECT_EQ(agent, "Lotwick/5.26");
}

// A fetch counts as completed once an answer was read in full, whatever its status; callers have
// to look at the status themselves.
TEST_F(HttpSessionTest, AnErrorStatusIsAPageLikeAnyOther)
{
    CLoopbackServer server;
    server.http.Get("/gone",
                    [](const httplib::Request&, httplib::Response& res)
                    {
                        res.status = 404;
                        res.set_content("<html>No such item</html>", "text/html");
                    });
    server.http.Get("/broken",
                    [](const httplib::Request&, httplib::Response& res)
                    {
                        res.status = 500;
                        res.set_content("<html>Try later</html>", "text/html");
                    });
    server.Start();

    const struct
    {
        const char* path;
        long status;
        const char* body;
    } cases[] = {
        {"/gone", 404, "<html>No such item</html>"},
        {"/broken", 500, "<html>Try later</html>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        const CHttpResult result = CHttpSession().Get(server.Url(c.path), 1000);
        ASSERT_TRUE(result.completed) << result.error;
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body, c.body);
    }
}

TEST_F(HttpSessionTest, ReadsTheBodyUpToTheCapOnly)
{
    // A repeating alphabet rather than one letter, so that a lost, doubled or shifted piece of the
    // body shows up in the comparison.
    std::string big(100'000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>('a' + i % 26);
    CLoopbackServer server;
    server.http.Get(R"(/bytes/(\d+))",
                    [&big](const httplib::Request& req, httplib::Response& res)
                    {
                        // The number in the address sets the length of the body: /bytes/10 answers
                        // with the first 10 letters, "abcdefghij".
                        const std::size_t n = std::stoul(req.matches[1]);
                        res.set_content(big.substr(0, n), "text/html");
                    });
    server.Start();

    // Covers one byte below, exactly at and one byte above the cap of 79,999. An empty page and a
    // cap of 0 both give an empty body, yet still count as completed with status 200.
    const struct
    {
        std::size_t served;
        std::size_t cap;
        std::size_t expected;
    } cases[] = {
        {0, 100, 0},
        {10, 79'999, 10},
        {79'998, 79'999, 79'998},
        {79'999, 79'999, 79'999},
        {80'000, 79'999, 79'999},
        {100'000, 79'999, 79'999},
        {100'000, 39'999, 39'999},
        {10, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("served " + std::to_string(c.served) + ", cap " + std::to_string(c.cap));
        const CHttpResult result =
            CHttpSession().Get(server.Url("/bytes/" + std::to_string(c.served)), c.cap);
        ASSERT_TRUE(result.completed) << result.error;
        EXPECT_EQ(result.status, 200);
        EXPECT_EQ(result.body, big.substr(0, c.expected));
    }
}

TEST_F(HttpSessionTest, AServerSendingMegabytesIsCutOffAtTheCap)
{
    // Sends until the client goes away; a client that read everything would
    // take 200 MB.
    RawServer server(
        [](int fd, const std::atomic<bool>& stopping)
        {
            // The request is read first so that the answer does not overtake it.
            RawServer::ReadRequest(fd);
            if (!RawServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 200000000\r\n\r\n"))
                return;
            const std::string block(64 * 1024, 'x');
            // The division rounds down to 3051 blocks of 65,536 bytes. The loop is expected to end
            // much sooner, when a send fails because the client has closed the connection.
            for (int i = 0; i < 200'000'000 / (64 * 1024) && !stopping; ++i)
                if (!RawServer::Send(fd, block))
                    return;
        });

    const auto start = Clock::now();
    const CHttpResult result = CHttpSession(QuickTimeouts()).Get(server.Url("/huge"), 79'999);
    ASSERT_TRUE(result.completed) << result.error;
    EXPECT_EQ(result.status, 200);
    // Being cut off is a success here: the transfer completes with exactly the capped number of
    // bytes.
    EXPECT_EQ(result.body, std::string(79'999, 'x'));
    EXPECT_LT(SecondsSince(start), 30.0);
}

TEST_F(HttpSessionTest, FollowsRedirectsUpToTenTimes)
{
    CLoopbackServer server;
    server.http.Get(R"(/hop/(\d+))",
                    [&server](const httplib::Request& req, httplib::Response& res)
                    {
                        // Each hop redirects to the next lower number, so /hop/N costs N redirects
                        // before "arrived".
                        const int left = std::stoi(req.matches[1]);
                        if (left == 0)
                            res.set_content("arrived", "text/plain");
                        else
                            res.set_redirect(server.Url("/hop/" + std::to_string(left - 1)));
                    });
    server.http.Get("/relative", [](const httplib::Request&, httplib::Response& res)
                    { res.set_redirect("/hop/0", 301); });
    server.Start();

    // /hop/10 uses exactly the ten redirects allowed, while /hop/11 needs an eleventh and fails.
    // /relative sends a Location without a host, which must be resolved against the address of the
    // request.
    const struct
    {
        std::string path;
        bool completes;
    } cases[] = {
        {"/hop/0", true},   {"/hop/1", true},    {"/hop/10", true},
        {"/hop/11", false}, {"/relative", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        const CHttpResult result = CHttpSession().Get(server.Url(c.path), 1000);
        EXPECT_EQ(result.completed, c.completes) << result.error;
        if (c.completes)
        {
            EXPECT_EQ(result.status, 200);
            EXPECT_EQ(result.body, "arrived");
            // The address of the answer at the end of the redirects.
            EXPECT_EQ(result.finalUrl, server.Url("/hop/0"));
        }
        else
        {
            EXPECT_TRUE(result.body.empty());
            EXPECT_NE(result.error.find("Maximum (10) redirects"), std::string::npos)
                << result.error;
        }
    }
}

TEST_F(HttpSessionTest, ARedirectLoopFails)
{
    CLoopbackServer server;
    server.http.Get("/loop", [&server](const httplib::Request&, httplib::Response& res)
                    { res.set_redirect(server.Url("/loop")); });
    server.Start();

    const auto start = Clock::now();
    const CHttpResult result = CHttpSession().Get(server.Url("/loop"), 1000);
    EXPECT_FALSE(result.completed);
    EXPECT_FALSE(result.error.empty());
    // Half of the default overall ceiling of 120 seconds, so a pass means that the redirect limit
    // ended the loop and not that ceiling.
    EXPECT_LT(SecondsSince(start), 60.0);
}

TEST_F(HttpSessionTest, OnlyHttpAndHttpsAreFetchedOrFollowed)
{
    CLoopbackServer server;
    server.http.Get("/to-file", [](const httplib::Request&, httplib::Response& res)
                    { res.set_redirect("file:///etc/passwd"); });
    server.http.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res)
                    { res.set_redirect("ftp://127.0.0.1:21/pub/file"); });
    server.Start();

    // The first two addresses are plain http and fail only at the redirect; the last two are
    // refused as given.
    for (const std::string& url :
         {server.Url("/to-file"), server.Url("/to-ftp"), std::string("file:///etc/passwd"),
          std::string("ftp://127.0.0.1:21/")})
    {
        SCOPED_TRACE(url);
        const CHttpResult result = CHttpSession().Get(url, 1000);
        EXPECT_FALSE(result.completed);
        EXPECT_TRUE(result.body.empty());
        EXPECT_FALSE(result.error.empty());
    }
}

TEST_F(HttpSessionTest, AFailedRequestGivesTheClientsDescription)
{
    // A port that was free a moment ago refuses connections.
    int refusedPort = 0;
    {
        // Without a handler this only reserves a port. Leaving the block closes the socket, so
        // connecting to that port afterwards is refused.
        RawServer probe;
        refusedPort = probe.Port();
    }
    RawServer resetting(
        [](int fd, const std::atomic<bool>&)
        {
            RawServer::ReadRequest(fd);
            // Promises 50,000 bytes but delivers 1000, so the reset falls in the middle of the
            // body.
            RawServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 50000\r\n\r\n" +
                                    std::string(1000, 'r'));
            // Closing with a zero linger time resets the connection.
            linger hard{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        });

    // The cases fail at different stages: name lookup, connecting, reading the body, and parsing
    // an address whose bracket is never closed.
    const struct
    {
        std::string url;
        const char* errorPart; // a piece of the expected description, or ""
    } cases[] = {
        {"http://nonexistent.invalid/", "nonexistent.invalid"},
        {"http://127.0.0.1:" + std::to_string(refusedPort) + "/", "onnect"},
        {resetting.Url("/item"), ""},
        {"http://[::1/", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url);
        const CHttpResult result = CHttpSession(QuickTimeouts()).Get(c.url, 79'999);
        EXPECT_FALSE(result.completed);
        // Holds for the reset connection too, although its status line said 200: a failed fetch
        // reports neither status nor partial body.
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(result.body.empty());
        EXPECT_FALSE(result.error.empty());
        // "onnect" matches with either a capital or a small c before it. An empty part is found in
        // any text, so for those cases the check above carries the weight.
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
    }
}

// The top-level name "invalid" is reserved and never registered, so the lookup fails without
// depending on a real host.
TEST_F(HttpSessionTest, AnUnresolvableHostGivesTheResolversText)
{
    const CHttpResult result = CHttpSession().Get("http://nonexistent.invalid/", 79'999);
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.error, "Could not resolve host: nonexistent.invalid");
}

TEST_F(HttpSessionTest, ASilentServerIsDroppedAfterTheStallTimeOut)
{
    RawServer silent; // accepts nothing, answers nothing
    // Takes the request but never answers, so the wait is for the first byte of the response.
    RawServer mute(
        [](int fd, const std::atomic<bool>& stopping)
        {
            RawServer::ReadRequest(fd);
            // Checks the flag every 20 ms, which lets the server's destructor join this thread
            // promptly.
            while (!stopping)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        });
    RawServer stalling(
        [](int fd, const std::atomic<bool>& stopping)
        {
            RawServer::ReadRequest(fd);
            // Delivers 11 of the 1000 promised bytes and then goes quiet, so the stall begins
            // inside the body.
            RawServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nhalf a page");
            while (!stopping)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        });

    const CHttpSession::Timeouts quick = QuickTimeouts();
    for (const std::string& url : {silent.Url("/"), mute.Url("/"), stalling.Url("/")})
    {
        SCOPED_TRACE(url);
        const auto start = Clock::now();
        const CHttpResult result = CHttpSession(quick).Get(url, 79'999);
        EXPECT_FALSE(result.completed);
        // Also covers the stalling server, whose 11 bytes must be dropped rather than passed off
        // as a page.
        EXPECT_TRUE(result.body.empty());
        EXPECT_FALSE(result.error.empty());
        // Ended by the stall time-out, well before the overall ceiling. The
        // client averages its speed over a few seconds, so bytes that came
        // before the stall delay the verdict by that much.
        EXPECT_LT(SecondsSince(start), 3.0 * quick.stallSeconds + 12.0);
    }
}

TEST_F(HttpSessionTest, ATricklingServerIsDroppedAtTheOverallCeiling)
{
    // Fast enough never to stall, too slow ever to finish.
    RawServer trickling(
        [](int fd, const std::atomic<bool>& stopping)
        {
            RawServer::ReadRequest(fd);
            if (!RawServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n"))
                return;
            // One byte every 100 ms is about 10 bytes per second, above the stall limit of 1. At
            // that pace the promised 100,000 bytes would take hours.
            while (!stopping && RawServer::Send(fd, "."))
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        });

    CHttpSession::Timeouts t = QuickTimeouts();
    // Short enough to be reached in a test; the stall limit stays as it was and must not be what
    // ends the transfer.
    t.overallMs = 1'500;
    const auto start = Clock::now();
    const CHttpResult result = CHttpSession(t).Get(trickling.Url("/"), 79'999);
    EXPECT_FALSE(result.completed);
    EXPECT_FALSE(result.error.empty());
    // Comes to 6.5 seconds, which leaves a loaded machine some slack over the ceiling of 1.5.
    EXPECT_LT(SecondsSince(start), 3.0 * 1.5 + 2.0);
}

TEST_F(HttpSessionTest, UsesTheProxyTheEnvironmentNames)
{
    std::mutex mutex;
    std::string target, host;
    CLoopbackServer proxy;
    // The pattern matches every path, because a client talking to a proxy puts the whole address
    // in the request line.
    proxy.http.Get(".*",
                   [&](const httplib::Request& req, httplib::Response& res)
                   {
                       std::lock_guard lock(mutex);
                       target = req.path;
                       host = req.get_header_value("Host");
                       res.set_content("through the proxy", "text/plain");
                   });
    proxy.Start();
    ::setenv("http_proxy", proxy.Url("").c_str(), 1);

    // This host name cannot be resolved, so an answer can only have come by way of the proxy.
    const CHttpResult result = CHttpSession().Get("http://auction.example.invalid/item?x=1", 1000);
    ASSERT_TRUE(result.completed) << result.error;
    EXPECT_EQ(result.body, "through the proxy");
    std::lock_guard lock(mutex);
    // The query is missing because httplib splits it from the path; it was not dropped from the
    // request.
    EXPECT_EQ(target, "http://auction.example.invalid/item");
    EXPECT_EQ(host, "auction.example.invalid");
}

TEST_F(HttpSessionTest, SeveralThreadsFetchAtTheSameTime)
{
    // Answers "page <path>" to every request, each connection on its own
    // thread, so the fetches overlap.
    RawServer server(
        [](int fd, const std::atomic<bool>&)
        {
            const std::string head = RawServer::ReadRequest(fd);
            // Takes what stands between the first two spaces, so "GET /n/203 HTTP/1.1" gives
            // "/n/203". For an empty head the failed search wraps round to 0 and the path is
            // empty.
            const std::size_t start = head.find(' ') + 1;
            const std::string path = head.substr(start, head.find(' ', start) - start);
            const std::string body = "page " + path;
            // The handler serves one request and returns, after which the connection is closed;
            // the header tells the client not to reuse it.
            RawServer::Send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " +
                                    std::to_string(body.size()) + "\r\n\r\n" + body);
        });

    constexpr int threadCount = 6;
    constexpr int fetchesEach = 5;
    // Counted by all the fetching threads and compared only after they are joined.
    std::atomic<int> good = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < fetchesEach; ++i)
                {
                    // Gives each fetch its own number, so an answer delivered to the wrong thread
                    // is noticed: thread 2, fetch 3 asks for 203. This holds while each thread
                    // makes at most 100 fetches.
                    const std::string n = std::to_string(t * 100 + i);
                    const CHttpResult r = CHttpSession().Get(server.Url("/n/" + n), 100);
                    if (r.completed && r.body == "page /n/" + n)
                        ++good;
                }
            });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(good, threadCount * fetchesEach);
}

namespace
{

// Compresses the whole text in one call. It uses EXPECT because the fatal ASSERT macros need a
// function that returns void.
std::string Gzip(const std::string& text)
{
    z_stream z{};
    // 15 is the largest window; adding 16 makes zlib write a gzip header and trailer instead of
    // its own format.
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    // An upper bound for this stream's settings, so it is asked for after the initialisation. With
    // that much room a single deflate call can finish.
    std::string out(deflateBound(&z, text.size()), '\0');
    // The cast only satisfies the pointer type; zlib does not write to its input.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // Cuts the buffer from the upper bound down to the bytes really produced.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Returns exactly the number of bytes asked for. The changing number keeps the lines from being
// identical, yet the page still compresses very well; the final resize may cut the last line
// anywhere.
std::string RepetitivePage(std::size_t bytes)
{
    std::string page = "<html><body>";
    while (page.size() < bytes)
        page += "<div class=\"x-item\"><span>Brass lamp " + std::to_string(page.size() % 977) +
                "</span></div>\n";
    page.resize(bytes);
    return page;
}

} // namespace

TEST_F(HttpSessionTest, AsksForCompressionHtmlAndTheLanguageAndReadsTheDecodedPage)
{
    // 3 MiB lies under the 4 MiB cap used below and 5 MiB lies over it, while both are far smaller
    // once compressed.
    const std::string big = RepetitivePage(3u << 20);
    const std::string huge = RepetitivePage(5u << 20);
    const std::string bigGzip = Gzip(big);
    const std::string hugeGzip = Gzip(huge);
    std::mutex mutex;
    httplib::Headers seen;
    CLoopbackServer server;
    server.http.Get("/(big|huge)",
                    [&](const httplib::Request& req, httplib::Response& res)
                    {
                        const bool asked = req.get_header_value("Accept-Encoding").find("gzip") !=
                                           std::string::npos;
                        {
                            std::lock_guard lock(mutex);
                            // Overwritten by every request, so it holds the headers of the latest
                            // one only.
                            seen = req.headers;
                        }
                        const bool isBig = req.matches[1] == "big";
                        // Compressed only when asked; a type the server
                        // library leaves alone.
                        if (asked)
                            res.set_header("Content-Encoding", "gzip");
                        res.set_content(asked ? (isBig ? bigGzip : hugeGzip) : (isBig ? big : huge),
                                        "application/x-lotwick-page");
                    });
    server.Start();

    CHttpSession session;
    const CHttpResult result = session.Get(server.Url("/big"), 4u << 20, "en-CA");
    ASSERT_TRUE(result.completed) << result.error;
    EXPECT_EQ(result.body, big);
    // Counts the body as it travelled, compressed, whereas the body itself is the decoded text.
    EXPECT_EQ(result.wireBodyBytes, static_cast<long long>(bigGzip.size()));
    EXPECT_LT(result.wireBodyBytes * 10, static_cast<long long>(big.size()));
    {
        // The lock lives in its own block because the next fetch makes the handler take the same
        // mutex; holding it any longer would block the answer.
        std::lock_guard lock(mutex);
        const auto header = [&](const char* name)
        {
            const auto it = seen.find(name);
            return it == seen.end() ? std::string("(none)") : it->second;
        };
        EXPECT_NE(header("Accept-Encoding").find("gzip"), std::string::npos);
        EXPECT_EQ(header("Accept"), "text/html,application/xhtml+xml");
        EXPECT_EQ(header("Accept-Language"), "en-CA");
        EXPECT_EQ(header("User-Agent"), "Lotwick/5.26");
        EXPECT_EQ(header("Cache-Control"), "no-cache");
        EXPECT_EQ(header("Pragma"), "no-cache");
    }

    // The cap counts the decoded page, however small it came.
    const CHttpResult capped = session.Get(server.Url("/huge"), 4u << 20);
    ASSERT_TRUE(capped.completed) << capped.error;
    EXPECT_EQ(capped.body.size(), 4u << 20);
    // Comparing the content as well shows that decoding was right up to the very byte of the cut.
    EXPECT_EQ(capped.body, huge.substr(0, 4u << 20));
    std::lock_guard lock(mutex);
    // Without a language asked for, none is sent.
    EXPECT_EQ(seen.count("Accept-Language"), 0u);
}

TEST_F(HttpSessionTest, CookiesLastAsLongAsTheSessionAndTheUserAgentCanBeReplaced)
{
    // Declared first so that it outlives the server and sessions; the folder is searched at the
    // end of the test.
    CTempHome home;
    std::mutex mutex;
    std::vector<std::string> cookies, agents;
    CLoopbackServer server;
    server.http.Get("/set",
                    [](const httplib::Request&, httplib::Response& res)
                    {
                        res.set_header("Set-Cookie", "visit=abc123; Path=/");
                        res.set_content("set", "text/html");
                    });
    server.http.Get("/check",
                    [&](const httplib::Request& req, httplib::Response& res)
                    {
                        std::lock_guard lock(mutex);
                        cookies.push_back(req.get_header_value("Cookie"));
                        agents.push_back(req.get_header_value("User-Agent"));
                        res.set_content("checked", "text/html");
                    });
    server.Start();

    {
        // Both fetches use one session, so the cookie set by the first goes out with the second.
        CHttpSession session;
        ASSERT_TRUE(session.Get(server.Url("/set"), 100).completed);
        ASSERT_TRUE(session.Get(server.Url("/check"), 100).completed);
    }
    {
        // The replacement agent is stored and flushed before the next session is built, since that
        // session is expected to send it.
        auto key = CSettingsKey::Create(CSettingsKey::UserHive,
                                        "SOFTWARE\\Marrowfen Software\\Lotwick\\5.0\\Hosts");
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(key->SetText("UserAgent", "Mozilla/5.0 (X11; Linux x86_64)"));
        ASSERT_TRUE(key->Flush());
    }
    ASSERT_TRUE(CHttpSession().Get(server.Url("/check"), 100).completed);

    std::lock_guard lock(mutex);
    // The second entry is empty because the new session sent no Cookie header, for which httplib
    // returns an empty string.
    EXPECT_EQ(cookies, (std::vector<std::string>{"visit=abc123", ""}));
    EXPECT_EQ(agents,
              (std::vector<std::string>{"Lotwick/5.26", "Mozilla/5.0 (X11; Linux x86_64)"}));
    // Nothing of the cookie reached the home folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Path()))
        if (entry.is_regular_file())
        {
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            EXPECT_EQ(text.find("abc123"), std::string::npos) << entry.path();
        }
}
