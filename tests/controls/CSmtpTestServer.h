#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A small SMTP server on 127.0.0.1 and a free port for the tests. It records
// every line it receives (line ends removed; the message's lines included)
// and answers each command from a table keyed by the command's verb ("HELO",
// "MAIL", "RCPT", "DATA", "QUIT", and "." for the end of the message). A
// reply may span several lines joined by "\r\n"; an empty reply means the
// server stays silent. Connections are served one after the other.
class CSmtpTestServer
{
public:
    struct Options
    {
        std::string greeting = "220 loopback.test ESMTP ready";
        std::map<std::string, std::string> replies;
        // Sends each reply one byte at a time.
        bool dribble = false;
        // The verb on which the server drops the connection without a reply.
        std::string hangUpOn;
        // Refuses a message with a line longer than this (without its CR
        // LF), as standard servers do; 0: no limit.
        std::size_t maxLineBytes = 0;
    };

    CSmtpTestServer() : CSmtpTestServer(Options()) {}

    explicit CSmtpTestServer(Options options) : m_options(std::move(options))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        // Port() stays 0 when the listener cannot be set up: the client's
        // connection then fails and the test says so.
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_listener, 4) == 0 &&
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }

    ~CSmtpTestServer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }

    CSmtpTestServer(const CSmtpTestServer&) = delete;
    CSmtpTestServer& operator=(const CSmtpTestServer&) = delete;

    unsigned short Port() const { return m_port; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(m_port); }

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    // Everything received, byte for byte.
    std::string Raw() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_raw;
    }
    int Connections() const { return m_connections; }

    // A port on loopback that nothing listens on (bound, then released).
    static unsigned short ClosedPort()
    {
        const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const bool bound =
            ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        ::close(probe);
        // Port 0 is never listened on either.
        return bound ? ntohs(address.sin_port) : 0;
    }

private:
    // Waits a short while for input so that the stop flag is seen.
    bool Readable(int socket) const
    {
        pollfd entry{socket, POLLIN, 0};
        return ::poll(&entry, 1, 50) > 0;
    }

    void Serve()
    {
        while (!m_stop)
        {
            if (!Readable(m_listener))
                continue;
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            ++m_connections;
            Converse(client);
            ::close(client);
        }
    }

    void Reply(int client, const std::string& reply) const
    {
        if (reply.empty())
            return;
        const std::string text = reply + "\r\n";
        if (!m_options.dribble)
        {
            ::send(client, text.data(), text.size(), MSG_NOSIGNAL);
            return;
        }
        for (const char c : text)
        {
            ::send(client, &c, 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::string ReplyTo(const std::string& verb, const std::string& fallback) const
    {
        const auto found = m_options.replies.find(verb);
        return found == m_options.replies.end() ? fallback : found->second;
    }

    void Converse(int client)
    {
        Reply(client, m_options.greeting);
        std::string pending;
        bool inData = false;
        bool tooLong = false;
        while (!m_stop)
        {
            std::size_t end;
            while ((end = pending.find("\r\n")) != std::string::npos)
            {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 2);
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_lines.push_back(line);
                }
                if (inData)
                {
                    if (m_options.maxLineBytes != 0 && line.size() > m_options.maxLineBytes)
                        tooLong = true;
                    if (line == ".")
                    {
                        inData = false;
                        Reply(client, tooLong ? std::string("500 5.5.0 Line too long")
                                              : ReplyTo(".", "250 2.0.0 Queued"));
                        tooLong = false;
                    }
                    continue;
                }
                std::string verb = line.substr(0, line.find_first_of(" :"));
                for (char& c : verb)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                if (!m_options.hangUpOn.empty() && verb == m_options.hangUpOn)
                    return;
                if (verb == "DATA")
                {
                    const std::string reply =
                        ReplyTo("DATA", "354 End data with <CR><LF>.<CR><LF>");
                    inData = reply.rfind("354", 0) == 0;
                    Reply(client, reply);
                }
                else if (verb == "QUIT")
                {
                    Reply(client, ReplyTo("QUIT", "221 2.0.0 Bye"));
                    return;
                }
                else
                    Reply(client, ReplyTo(verb, "250 2.0.0 OK"));
            }
            if (!Readable(client))
                continue;
            char buffer[4096];
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            pending.append(buffer, static_cast<std::size_t>(n));
            std::lock_guard<std::mutex> lock(m_mutex);
            m_raw.append(buffer, static_cast<std::size_t>(n));
        }
    }

    Options m_options;
    int m_listener = -1;
    unsigned short m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::string m_raw;
    std::thread m_thread;
};
