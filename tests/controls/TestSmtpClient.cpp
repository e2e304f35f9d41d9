/*
 * Runs CSmtpClient against a scripted mail server on the loopback address and compares what the
 * server received, what the client returned and what it printed. A session test connects, fills in
 * sender, recipients and body, calls SendMail and mostly Quit, then reads the server's recorded
 * lines or raw bytes. Replies, silence and hang-ups are set in the server's options before it is
 * constructed. The client reports faults on standard output, so a capture is opened before the
 * call under test and read after it. The clock is frozen for each test, which fixes the DATE line;
 * header formatting, body encoding and port choice are also tested without a connection.
 */
#include "CClock.h"
#include "CSmtpClient.h"
#include "CSmtpTestServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <netdb.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// 2024-02-05 14:03:09 UTC, a Monday afternoon.
constexpr std::int64_t kMondayAfternoonMs = 1707141789000;
// 2023-11-09 07:05:02 UTC, a Thursday morning.
constexpr std::int64_t kThursdayMorningMs = 1699513502000;

// The empty string at the end stands for the blank line that separates header and body.
const std::vector<std::string> kHeaderTail = {"MIME-Version: 1.0",
                                              "Content-type: text/plain; charset=US-ASCII", ""};

class SmtpClientTest : public ::testing::Test
{
protected:
    void SetUp() override { CClock::Freeze(kMondayAfternoonMs); }
    // The frozen clock belongs to the whole process, so it has to be released for whatever runs
    // after this test.
    void TearDown() override { CClock::UseSystem(); }

    // Connects to the server with short waits, so that a fault shows as a
    // failure rather than a hang.
    static bool ConnectTo(CSmtpClient& client, const CSmtpTestServer& server)
    {
        client.SetTimeouts(5000, 5000);
        return client.Connect("127.0.0.1", server.Port());
    }

    // Fills in the message of the first worked example: sender N and S, one
    // recipient R without a name.
    static void FillExample(CSmtpClient& client)
    {
        client.SetSenderName("Nell Quist");
        client.SetSenderAddress("nell@sender.test");
        client.SetSubject("Printer on fire");
        // A fatal failure leaves only this helper, not the test that called it, which then goes on
        // with an incomplete message.
        ASSERT_TRUE(client.AddRecipient("help@desk.test"));
        // The body has no line break at its end, so the client has to supply one before the end
        // marker.
        client.SetBody("First line\r\nSecond line");
    }
};

TEST_F(SmtpClientTest, ExchangeRunsInOrderLineByLine)
{
    CSmtpTestServer server;
    CSmtpClient client;
    // The capture starts before the connection, so that output from the greeting and HELO steps
    // would be noticed too.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(ConnectTo(client, server));
    EXPECT_TRUE(client.IsConnected());
    FillExample(client);
    EXPECT_TRUE(client.SendMail());
    EXPECT_TRUE(client.Quit());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // HELO comes from Connect, the rest up to the end marker from SendMail. The time is on the
    // 24-hour clock and still carries AM or PM, and the Cc line is sent with nothing after its
    // space.
    std::vector<std::string> expected = {"HELO 127.0.0.1",
                                         "MAIL FROM: <nell@sender.test>",
                                         "RCPT TO: <help@desk.test>",
                                         "DATA",
                                         "DATE: Mon 05 Feb 2024 14:03:09 PM",
                                         "FROM: Nell Quist <nell@sender.test>",
                                         "To: <help@desk.test>",
                                         "Cc: ",
                                         "Subject: Printer on fire"};
    expected.insert(expected.end(), kHeaderTail.begin(), kHeaderTail.end());
    expected.insert(expected.end(), {"First line", "Second line", ".", "QUIT"});
    EXPECT_EQ(server.Lines(), expected);

    // Every line, the header's empty one and the end marker included, ends
    // in CR LF.
    const std::string raw = server.Raw();
    EXPECT_NE(raw.find("Content-type: text/plain; charset=US-ASCII\r\n\r\nFirst line\r\n"
                       "Second line\r\n.\r\nQUIT\r\n"),
              std::string::npos);
    EXPECT_EQ(raw.find('\n'), raw.find("\r\n") + 1);
}

// FormatHeader needs no server, so the forms of each line can be checked on an unconnected client.
TEST_F(SmtpClientTest, HeaderVariants)
{
    struct Case
    {
        const char* what;
        std::int64_t clockMs;
        std::string senderName;
        std::string senderAddress;
        std::string subject;
        std::vector<std::pair<std::string, std::string>> recipients; // address, name
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"morning, both sender parts, two recipients",
         kThursdayMorningMs,
         "Ann Bee",
         "ann@bee.test",
         "Hi",
         {{"one@x.test", "One"}, {"two@y.test", ""}},
         {"DATE: Thu 09 Nov 2023 07:05:02 AM", "FROM: Ann Bee <ann@bee.test>",
          "To: One<one@x.test>,<two@y.test>", "Cc: ", "Subject: Hi"}},
        {"address only, no subject",
         kMondayAfternoonMs,
         "",
         "ann@bee.test",
         "",
         {{"one@x.test", ""}},
         {"DATE: Mon 05 Feb 2024 14:03:09 PM", "FROM: ann@bee.test", "To: <one@x.test>", "Cc: "}},
        {"name only",
         kMondayAfternoonMs,
         "Ann Bee",
         "",
         "",
         {{"one@x.test", ""}},
         {"DATE: Mon 05 Feb 2024 14:03:09 PM", "FROM: Ann Bee", "To: <one@x.test>", "Cc: "}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Replaces the time set in SetUp, so that one case can fall in the morning.
        CClock::Freeze(c.clockMs);
        CSmtpClient client;
        client.SetSenderName(c.senderName);
        client.SetSenderAddress(c.senderAddress);
        client.SetSubject(c.subject);
        for (const auto& [address, name] : c.recipients)
            client.AddRecipient(address, name);
        std::string header;
        ASSERT_TRUE(client.FormatHeader(header));
        std::string expected;
        for (const std::string& line : c.lines)
            expected += line + "\r\n";
        expected += "MIME-Version: 1.0\r\nContent-type: text/plain; charset=US-ASCII\r\n\r\n";
        EXPECT_EQ(header, expected);
    }
}

// RCPT carries the bare address in brackets; the name Alpha is for the header only. The commands
// come in the order in which the recipients were added.
TEST_F(SmtpClientTest, EveryRecipientGetsItsOwnRcpt)
{
    CSmtpTestServer server;
    CSmtpClient client;
    ASSERT_TRUE(ConnectTo(client, server));
    client.SetSenderAddress("s@x.test");
    client.AddRecipient("a@x.test", "Alpha");
    client.AddRecipient("b@y.test");
    client.SetBody("hi");
    ASSERT_TRUE(client.SendMail());
    const std::vector<std::string> lines = server.Lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "MAIL FROM: <s@x.test>");
    EXPECT_EQ(lines[2], "RCPT TO: <a@x.test>");
    EXPECT_EQ(lines[3], "RCPT TO: <b@y.test>");
    EXPECT_EQ(lines[4], "DATA");
}

TEST_F(SmtpClientTest, AddRecipientForms)
{
    CSmtpClient client;
    EXPECT_FALSE(client.AddRecipient(""));
    EXPECT_FALSE(client.AddRecipient("", "Name Only"));
    EXPECT_TRUE(client.AddRecipient("a@x.test"));
    EXPECT_TRUE(client.AddRecipient("b@x.test", "Bea"));
    // The list holds the finished header form of each recipient, and the two refused calls have
    // left no entry in it.
    EXPECT_EQ(client.Recipients(), (std::vector<std::string>{"<a@x.test>", "Bea<b@x.test>"}));
}

TEST_F(SmtpClientTest, MissingSenderOrRecipientSendsNothing)
{
    struct Case
    {
        const char* what;
        std::string sender;
        bool recipient;
        const char* diagnostics;
    };
    // The missing recipient is noticed while the header is formatted, which adds a second line of
    // output. A missing sender address gives one line only.
    const Case cases[] = {
        {"no recipients", "s@x.test", false,
         "Please add a message recipient!\r\nFailed to format message header\r\n"},
        {"no sender address", "", true, "Please specifiy a sender email address\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSmtpTestServer server;
        CSmtpClient client;
        ASSERT_TRUE(ConnectTo(client, server));
        client.SetSenderAddress(c.sender);
        if (c.recipient)
            client.AddRecipient("r@x.test");
        client.SetBody("never sent");
        testing::internal::CaptureStdout();
        EXPECT_FALSE(client.SendMail());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.diagnostics);
        EXPECT_TRUE(client.Quit());
        // Nothing stands between HELO and QUIT: the fault is found before MAIL FROM goes out, so
        // the server has no half-finished message and the session can be closed normally.
        EXPECT_EQ(server.Lines(), (std::vector<std::string>{"HELO 127.0.0.1", "QUIT"}));
    }
}

TEST_F(SmtpClientTest, BodyLinesStartingWithDotGetOneMore)
{
    struct Case
    {
        const char* body;
        const char* wire;
    };
    // The rule looks at the first character of a line only, so the dots in "x.y" and "a." stay
    // single. In "a\r\n.\r\nb" the second line is a lone dot and becomes "..", which the server
    // cannot take for the end of the message.
    const Case cases[] = {
        {".", ".."},
        {"a\r\n.\r\nb", "a\r\n..\r\nb"},
        {"..two", "...two"},
        {"x.y\r\n. z", "x.y\r\n.. z"},
        {"a.\r\nb", "a.\r\nb"},
        // Lone line feeds and carriage returns end lines as well; each goes
        // out as CR LF and the rule applies after it.
        {"a\n.b\n", "a\r\n..b\r\n"},
        {"a\r.\r", "a\r\n..\r\n"},
        {"\r\n.", "\r\n.."},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(CSmtpClient::EncodeBody(c.body), c.wire);
    }
}

TEST_F(SmtpClientTest, SingleDotLineDoesNotEndTheMessage)
{
    CSmtpTestServer server;
    CSmtpClient client;
    ASSERT_TRUE(ConnectTo(client, server));
    client.SetSenderAddress("s@x.test");
    client.AddRecipient("r@x.test");
    client.SetBody("before\r\n.\r\nafter");
    ASSERT_TRUE(client.SendMail());
    ASSERT_TRUE(client.Quit());
    const std::vector<std::string> lines = server.Lines();
    // The last five lines are the three of the body, the end marker and QUIT. The send and Quit
    // asserted above guarantee that there are that many.
    const std::vector<std::string> tail(lines.end() - 5, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"before", "..", "after", ".", "QUIT"}));
}

TEST_F(SmtpClientTest, RefusedStepFailsAndStopsThere)
{
    struct Case
    {
        const char* verb;
        const char* reply;
        const char* diagnostic;
        const char* lastLine; // the last line the server saw before QUIT
    };
    // The key "." stands for the reply to the end marker, after the body has been sent. A
    // temporary refusal such as 451 is treated like a permanent one: SendMail fails and does not
    // try again.
    const Case cases[] = {
        {"MAIL", "553 5.1.8 Sender rejected",
         "Server refused MAIL FROM: 553 5.1.8 Sender rejected\r\n", "MAIL FROM: <s@x.test>"},
        {"RCPT", "550 5.1.1 No such user", "Server refused RCPT TO: 550 5.1.1 No such user\r\n",
         "RCPT TO: <r@x.test>"},
        {"DATA", "554 5.5.1 No valid recipients",
         "Server refused DATA: 554 5.5.1 No valid recipients\r\n", "DATA"},
        // A 250 to DATA is still not the go-ahead for the message.
        {"DATA", "250 OK", "Server refused DATA: 250 OK\r\n", "DATA"},
        {".", "552 5.3.4 Message too big",
         "Server refused the message: 552 5.3.4 Message too big\r\n", "."},
        {"RCPT", "451 4.3.0 Try again later",
         "Server refused RCPT TO: 451 4.3.0 Try again later\r\n", "RCPT TO: <r@x.test>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        CSmtpTestServer::Options options;
        // Only this one reply is changed; the steps before it have to succeed for the refused one
        // to be reached.
        options.replies[c.verb] = c.reply;
        CSmtpTestServer server(options);
        CSmtpClient client;
        ASSERT_TRUE(ConnectTo(client, server));
        client.SetSenderAddress("s@x.test");
        client.AddRecipient("r@x.test");
        client.SetBody("body");
        testing::internal::CaptureStdout();
        EXPECT_FALSE(client.SendMail());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.diagnostic);
        // The session is still usable for a clean goodbye.
        EXPECT_TRUE(client.IsConnected());
        EXPECT_TRUE(client.Quit());
        const std::vector<std::string> lines = server.Lines();
        ASSERT_GE(lines.size(), 2u);
        // Shows that nothing followed the refused step. With RCPT refused the server sees HELO,
        // MAIL, RCPT and QUIT, so the line at size 4 - 2 is the RCPT one. With DATA refused, no
        // header line has been sent either.
        EXPECT_EQ(lines[lines.size() - 2], c.lastLine);
        EXPECT_EQ(lines.back(), "QUIT");
    }
}

TEST_F(SmtpClientTest, RefusedGreetingOrHeloFailsTheConnection)
{
    struct Case
    {
        const char* what;
        CSmtpTestServer::Options options;
        const char* diagnostic;
        std::vector<std::string> lines;
    };
    CSmtpTestServer::Options busy;
    busy.greeting = "554 5.3.2 Too busy";
    CSmtpTestServer::Options noHelo;
    noHelo.replies["HELO"] = "501 5.5.4 Bad name";
    // The client drops the connection without a QUIT in both cases. After a refused greeting the
    // server has not even seen a HELO, so its list is empty.
    const Case cases[] = {
        {"greeting 554", busy, "Server refused the connection: 554 5.3.2 Too busy\r\n", {}},
        {"HELO 501", noHelo, "Server refused HELO: 501 5.5.4 Bad name\r\n", {"HELO 127.0.0.1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSmtpTestServer server(c.options);
        CSmtpClient client;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(ConnectTo(client, server));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.diagnostic);
        EXPECT_FALSE(client.IsConnected());
        EXPECT_EQ(server.Lines(), c.lines);
    }
}

// A hyphen after the code announces another line and a space marks the last one, so "250-SIZE
// 1000000" must not end the reply. Sending the same replies byte by byte checks that the client
// collects a reply over several reads instead of relying on one.
TEST_F(SmtpClientTest, MultiLineRepliesAreReadWhole)
{
    for (const bool dribble : {false, true})
    {
        SCOPED_TRACE(dribble ? "one byte at a time" : "in one piece");
        CSmtpTestServer::Options options;
        options.dribble = dribble;
        options.greeting = "220-loopback.test ESMTP\r\n220-no unsolicited mail\r\n220 ready";
        options.replies["HELO"] = "250-loopback.test\r\n250-SIZE 1000000\r\n250 HELP";
        options.replies["MAIL"] = "250 2.1.0 Sender ok";
        options.replies["RCPT"] = "250-2.1.5 Recipient ok\r\n250 2.1.5 really";
        options.replies["."] = "250 2.0.0 Queued as 42";
        CSmtpTestServer server(options);
        CSmtpClient client;
        ASSERT_TRUE(ConnectTo(client, server));
        // After Connect the last reply is the one to HELO, not the greeting. It keeps all its
        // lines, each with its CR LF.
        EXPECT_EQ(client.LastReply(), "250-loopback.test\r\n250-SIZE 1000000\r\n250 HELP\r\n");
        client.SetSenderAddress("s@x.test");
        client.AddRecipient("r@x.test");
        client.SetBody("body");
        EXPECT_TRUE(client.SendMail());
        // Had a continuation line been taken for a whole reply, the replies
        // would have fallen out of step with the commands.
        EXPECT_EQ(client.LastReply(), "250 2.0.0 Queued as 42\r\n");
        EXPECT_TRUE(client.Quit());
        EXPECT_EQ(client.LastReply(), "221 2.0.0 Bye\r\n");
    }
}

TEST_F(SmtpClientTest, QuitTwice)
{
    CSmtpTestServer server;
    CSmtpClient client;
    ASSERT_TRUE(ConnectTo(client, server));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(client.Quit());
    EXPECT_FALSE(client.IsConnected());
    // The first Quit has already closed the session, so the second fails with a message and sends
    // nothing: the server's list below holds a single QUIT.
    EXPECT_FALSE(client.Quit());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Not connected to server!\r\n");
    EXPECT_EQ(server.Lines(), (std::vector<std::string>{"HELO 127.0.0.1", "QUIT"}));
}

TEST_F(SmtpClientTest, DestroyingAConnectedClientSaysQuit)
{
    CSmtpTestServer server;
    {
        // The inner block makes the destructor run while the server is still there to record the
        // QUIT.
        CSmtpClient client;
        ASSERT_TRUE(ConnectTo(client, server));
    }
    EXPECT_EQ(server.Lines(), (std::vector<std::string>{"HELO 127.0.0.1", "QUIT"}));
}

TEST_F(SmtpClientTest, ConnectingAgainEndsTheFirstSession)
{
    CSmtpTestServer server;
    CSmtpClient client;
    ASSERT_TRUE(ConnectTo(client, server));
    ASSERT_TRUE(ConnectTo(client, server));
    // The server keeps one list across connections, so the position of QUIT shows that the old
    // session was closed before the new one said HELO.
    EXPECT_EQ(server.Lines(),
              (std::vector<std::string>{"HELO 127.0.0.1", "QUIT", "HELO 127.0.0.1"}));
    EXPECT_EQ(server.Connections(), 2);
}

TEST_F(SmtpClientTest, PortZeroUsesTheMailService)
{
    struct Case
    {
        const char* what;
        std::optional<unsigned short> service;
        unsigned short port;
        unsigned short expected;
    };
    // A port other than 0 is used as it is. For 0 the lookup decides, and both a missing service
    // and one with port 0 fall back to 25.
    const Case cases[] = {
        {"service named", 2525, 0, 2525},
        {"no such service", std::nullopt, 0, 25},
        {"service with port 0", 0, 0, 25},
        {"explicit port wins", 2525, 587, 587},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSmtpClient client;
        std::vector<std::string> asked;
        // The lookup replaces the system's services database, so the result does not depend on the
        // machine, and it notes each name it is asked for.
        client.SetServiceLookup(
            [&](const std::string& name)
            {
                asked.push_back(name);
                return c.service;
            });
        EXPECT_EQ(client.EffectivePort(c.port), c.expected);
        if (c.port == 0)
        {
            // Exactly one question, for the name "mail".
            EXPECT_EQ(asked, std::vector<std::string>{"mail"});
        }
    }
}

TEST_F(SmtpClientTest, PortZeroReachesTheServiceThatIsNamed)
{
    CSmtpTestServer server;
    CSmtpClient client;
    // The waits are set here because ConnectTo would pass the server's real port, and this test
    // has to pass 0 to reach the server through the lookup.
    client.SetTimeouts(5000, 5000);
    client.SetServiceLookup([&](const std::string&) { return server.Port(); });
    ASSERT_TRUE(client.Connect("127.0.0.1", 0));
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(SmtpClientTest, PortZeroWithTheSystemsServicesDatabase)
{
    // No lookup is installed, so the expected port is taken from the same system database. The
    // entry is null on a machine that does not list the service, and its port is in network byte
    // order.
    const servent* entry = ::getservbyname("mail", "tcp");
    const unsigned short expected =
        entry ? static_cast<unsigned short>(ntohs(static_cast<std::uint16_t>(entry->s_port))) : 25;
    CSmtpClient client;
    EXPECT_EQ(client.EffectivePort(0), expected);
}

TEST_F(SmtpClientTest, UnreachableServerIsAnInvalidSocket)
{
    struct Case
    {
        const char* host;
        unsigned short port;
    };
    // A port nobody listens on, an empty name and a name that cannot be resolved all end in the
    // same message. The top-level domain "invalid" is reserved and never resolves in the public
    // name system.
    const Case cases[] = {
        {"127.0.0.1", CSmtpTestServer::ClosedPort()},
        {"", 25},
        {"no-such-host.invalid", 25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.host);
        CSmtpClient client;
        client.SetTimeouts(5000, 5000);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(client.Connect(c.host, c.port));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Invalid socket\r\n");
        EXPECT_FALSE(client.IsConnected());
    }
}

TEST_F(SmtpClientTest, SilentServerCannotHoldTheClient)
{
    struct Case
    {
        const char* what;
        CSmtpTestServer::Options options;
        bool connects;
    };
    // An empty greeting or reply makes the server stay silent at that step while the connection
    // remains open.
    CSmtpTestServer::Options mute;
    mute.greeting.clear();
    CSmtpTestServer::Options muteAfterHelo;
    muteAfterHelo.replies["MAIL"] = "";
    const Case cases[] = {
        {"never greets", mute, false},
        {"stops answering after HELO", muteAfterHelo, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSmtpTestServer server(c.options);
        CSmtpClient client;
        // The second wait is the short one, because these cases connect at once and then run into
        // a reply that does not come.
        client.SetTimeouts(5000, 300);
        const auto start = std::chrono::steady_clock::now();
        testing::internal::CaptureStdout();
        EXPECT_EQ(client.Connect("127.0.0.1", server.Port()), c.connects);
        if (c.connects)
        {
            client.SetSenderAddress("s@x.test");
            client.AddRecipient("r@x.test");
            EXPECT_FALSE(client.SendMail());
            // Unlike a refusal, a timeout ends the session: a reply that came late would otherwise
            // be read as the answer to the next command.
            EXPECT_FALSE(client.IsConnected());
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "No reply from the server in time\r\n");
        // The bound is far above the configured waits, so a slow machine does not fail the test,
        // but a client that waits without limit does.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    }
}

// The server closes the connection at RCPT instead of answering. SendMail reports that and gives
// up its socket, so the following Quit finds no connection and prints the second of the two
// expected lines.
TEST_F(SmtpClientTest, ServerHangingUpMidSessionIsAFailure)
{
    CSmtpTestServer::Options options;
    options.hangUpOn = "RCPT";
    CSmtpTestServer server(options);
    CSmtpClient client;
    ASSERT_TRUE(ConnectTo(client, server));
    client.SetSenderAddress("s@x.test");
    client.AddRecipient("r@x.test");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(client.SendMail());
    EXPECT_FALSE(client.IsConnected());
    EXPECT_FALSE(client.Quit());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Connection closed by the server\r\nNot connected to server!\r\n");
}

TEST_F(SmtpClientTest, LineBreaksInHeaderFieldsAreRefused)
{
    struct Case
    {
        const char* what;
        std::string senderName;
        std::string senderAddress;
        std::string subject;
        std::string recipient;
        std::string recipientName;
    };
    // Each case puts a break into one field, as CR LF, a lone LF or a lone CR. Sent as it is, the
    // text after the break would be read as a header line or a command of its own.
    const Case cases[] = {
        {"sender address", "N", "s@x.test>\r\nRCPT TO:<victim@y.test>", "S", "r@x.test", ""},
        {"sender name", "N\r\nBcc: victim@y.test", "s@x.test", "S", "r@x.test", ""},
        {"subject", "N", "s@x.test", "S\nBcc: victim@y.test", "r@x.test", ""},
        {"recipient", "N", "s@x.test", "S", "r@x.test>\rDATA", ""},
        {"recipient name", "N", "s@x.test", "S", "r@x.test", "R\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSmtpTestServer server;
        CSmtpClient client;
        ASSERT_TRUE(ConnectTo(client, server));
        client.SetSenderName(c.senderName);
        client.SetSenderAddress(c.senderAddress);
        client.SetSubject(c.subject);
        // The result is not checked here: the refusal is expected from SendMail, where the header
        // is put together.
        client.AddRecipient(c.recipient, c.recipientName);
        client.SetBody("body");
        testing::internal::CaptureStdout();
        EXPECT_FALSE(client.SendMail());
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Refused a header line holding a line break\r\n"
                  "Failed to format message header\r\n");
        EXPECT_TRUE(client.Quit());
        // The sender address case depends on the check coming before MAIL FROM, which would
        // otherwise carry the break to the server.
        EXPECT_EQ(server.Lines(), (std::vector<std::string>{"HELO 127.0.0.1", "QUIT"}));
    }
}

TEST_F(SmtpClientTest, OverlongHeaderIsRefused)
{
    CSmtpClient client;
    client.SetSenderAddress("s@x.test");
    client.AddRecipient("r@x.test");
    // The subject alone is as long as the limit, so together with the other header lines it is
    // certain to exceed it.
    client.SetSubject(std::string(CSmtpClient::headerLimit, 'x'));
    std::string header;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(client.FormatHeader(header));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Message header too long\r\n");
}

TEST_F(SmtpClientTest, SendingWithoutAConnectionIsASendError)
{
    CSmtpClient client;
    client.SetSenderAddress("s@x.test");
    client.AddRecipient("r@x.test");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(client.SendMail());
    // The error number is taken from the platform's ENOTCONN, since its value differs between
    // systems.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Socket send error: " + std::to_string(ENOTCONN) + "\r\n");
}

TEST_F(SmtpClientTest, LocalHostNameAndAddress)
{
    char name[256] = {};
    // One byte is held back and the array starts as zeros, so the name is terminated even where
    // gethostname cuts it off without a zero.
    ASSERT_EQ(::gethostname(name, sizeof name - 1), 0);
    CSmtpClient client;
    EXPECT_EQ(client.GetLocalHostName(), name);
    const std::string address = client.GetLocalAddress();
    in_addr parsed{};
    // A host whose name does not resolve has no address to give.
    if (!address.empty())
    {
        // inet_pton returns 1 only for a well-formed dotted IPv4 address; the parsed value itself
        // is not used.
        EXPECT_EQ(::inet_pton(AF_INET, address.c_str(), &parsed), 1) << address;
    }
}

} // namespace

namespace
{
// The text a quoted-printable body stands for, its lines ended by CR LF.
std::string DecodeQuotedPrintable(const std::string& encoded)
{
    // Works on text from which the doubled dots have already been removed. "=A3" becomes the
    // single byte 0xA3, and a "=" at the end of a line joins it to the next.
    std::string text;
    for (std::size_t i = 0; i < encoded.size(); ++i)
    {
        if (encoded[i] != '=')
        {
            text += encoded[i];
            continue;
        }
        // Tested before the hex digits, since CR LF is no number. Adding 2 here, with the loop's
        // own step, passes the three characters of the sequence.
        if (encoded.compare(i + 1, 2, "\r\n") == 0)
        {
            i += 2; // a soft line break
            continue;
        }
        text += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return text;
}

// What the server received between the end of the header and the end mark.
std::string ReceivedBody(const std::string& raw)
{
    // Searching from DATA on keeps the commands before it out of the way; the first blank line
    // after it ends the header. The CR LF in front of the final dot counts as part of the end
    // mark, so a body that ends in CR LF keeps its own.
    const std::size_t data = raw.find("DATA\r\n");
    const std::size_t start = raw.find("\r\n\r\n", data) + 4;
    return raw.substr(start, raw.rfind("\r\n.\r\n") - start);
}
} // namespace

// A paragraph longer than servers accept on one line is folded with soft
// line breaks: a server that refuses lines over 998 bytes takes it, and the
// text is unchanged.
TEST_F(SmtpClientTest, LongLineIsFoldedSoThatAStandardServerAcceptsIt)
{
    CSmtpTestServer::Options options;
    options.maxLineBytes = CSmtpClient::maxLineBytes;
    CSmtpTestServer server(options);
    CSmtpClient client;
    ASSERT_TRUE(ConnectTo(client, server));
    FillExample(client);
    std::string paragraph;
    // Each word holds the length so far, "word=0 word=7 word=14 " and so on, so a lost or repeated
    // piece changes the text. The equals signs need encoding themselves, and the paragraph ends in
    // a space, which quoted-printable cannot leave bare at the end of a line.
    while (paragraph.size() < 1500)
        paragraph += "word=" + std::to_string(paragraph.size()) + " ";
    const std::string body = "Hello,\r\n" + paragraph + "\r\n.lone dot line\r\nend \r\n";
    client.SetBody(body);
    EXPECT_TRUE(client.SendMail());
    EXPECT_EQ(client.LastReply().substr(0, 3), "250") << client.LastReply();
    EXPECT_TRUE(client.Quit());

    const std::string raw = server.Raw();
    EXPECT_NE(raw.find("Content-type: text/plain; charset=US-ASCII\r\n"
                       "Content-Transfer-Encoding: quoted-printable\r\n\r\n"),
              std::string::npos);
    std::string sent = ReceivedBody(raw);
    // Undoes the doubled dots before decoding, because they were added to the encoded lines. The
    // erase takes one dot and the step of 3 passes CR LF and the dot that is left. A doubled dot
    // on the very first line would not be found, but this body starts with "Hello,".
    for (std::size_t at = 0; (at = sent.find("\r\n..", at)) != std::string::npos; at += 3)
        sent.erase(at + 2, 1);
    // The length is measured without the CR LF, after the extra dots are gone.
    for (std::size_t start = 0, end; (end = sent.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        EXPECT_LE(end - start, CSmtpClient::qpLineChars);
    EXPECT_EQ(DecodeQuotedPrintable(sent), body);
}

// 8-bit bytes are declared as the Windows-1252 text they are; a message
// without them and without long lines goes as before.
TEST_F(SmtpClientTest, EightBitBodyIsDeclaredWindows1252)
{
    {
        CSmtpTestServer server;
        CSmtpClient client;
        ASSERT_TRUE(ConnectTo(client, server));
        FillExample(client);
        // The literal is split after \xA3 because the digits of "12.50" would otherwise be read as
        // part of the hex escape.
        const std::string body = "Price: \xA3"
                                 "12.50 \x96 caf\xE9";
        client.SetBody(body);
        EXPECT_TRUE(client.SendMail());
        // No Quit is needed first: SendMail returns after the reply to the end marker, and by then
        // the server has the whole message.
        const std::string raw = server.Raw();
        EXPECT_NE(raw.find("Content-type: text/plain; charset=windows-1252\r\n"
                           "Content-Transfer-Encoding: quoted-printable\r\n"),
                  std::string::npos);
        EXPECT_NE(raw.find("Price: =A312.50 =96 caf=E9"), std::string::npos);
        // None of the encoded lines starts with a dot, so the received body can be decoded
        // directly.
        EXPECT_EQ(DecodeQuotedPrintable(ReceivedBody(raw)), body);
    }
    {
        CSmtpTestServer server;
        CSmtpClient client;
        ASSERT_TRUE(ConnectTo(client, server));
        // The example text is plain ASCII with short lines, so the header names no transfer
        // encoding and the body goes out unencoded.
        FillExample(client);
        EXPECT_TRUE(client.SendMail());
        const std::string raw = server.Raw();
        EXPECT_NE(raw.find("charset=US-ASCII\r\n\r\nFirst line\r\nSecond line\r\n.\r\n"),
                  std::string::npos);
        EXPECT_EQ(raw.find("Content-Transfer-Encoding"), std::string::npos);
    }
}
