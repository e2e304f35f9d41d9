// The SMTP client against a loopback server whose replies are the input:
// the server sends it all, then ends its side; the client must end the
// session, successful or not, without a fault.
#include "CSmtpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <thread>

#include "CFuzzHome.h"

namespace
{
// Listens on the loopback address for the life of the process. Each call of Serve handles one
// connection on a thread of its own, which the caller has to join.
class CReplyServer
{
public:
    CReplyServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zeroed address leaves the port at 0, so the system picks a free one and runs in
        // parallel do not collide. getsockname then tells which port it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 ||
            ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_listener, 4) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            FuzzFailure("no loopback server");
        m_port = ntohs(address.sin_port);
    }

    unsigned short Port() const { return m_port; }

    // Answers one connection with the bytes, then reads what the client
    // sends until it hangs up.
    std::thread Serve(const std::uint8_t* data, std::size_t size) const
    {
        // The thread keeps the pointer to the input, not a copy, so it must be joined before the
        // input goes away.
        return std::thread(
            [this, data, size]
            {
                const int peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (peer < 0)
                    return;
                std::size_t sent = 0;
                while (sent < size)
                {
                    // The client may hang up before it has read everything. MSG_NOSIGNAL turns
                    // that into an error return, where a SIGPIPE would end the process. A short
                    // send continues from the bytes already sent.
                    const ssize_t n = ::send(peer, data + sent, size - sent, MSG_NOSIGNAL);
                    if (n <= 0)
                        break;
                    sent += static_cast<std::size_t>(n);
                }
                ::shutdown(peer, SHUT_WR);
                // What the client sends is read and dropped. Closing a socket with unread data can
                // reset the connection, and the client might then lose replies it has not read
                // yet.
                char sink[4096];
                while (::recv(peer, sink, sizeof sink, 0) > 0)
                {
                }
                ::close(peer);
            });
    }

private:
    int m_listener = -1;
    unsigned short m_port = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CReplyServer server;
    std::thread serving = server.Serve(data, size);
    {
        // The client lives in an inner block so that it is gone before the join below. The serving
        // thread reads until the peer hangs up, so joining while the connection is still open
        // could wait forever.
        CSmtpClient client;
        client.SetTimeouts(2000, 2000);
        if (client.Connect("127.0.0.1", server.Port()))
        {
            client.SetSenderName("Fuzz Sender");
            client.SetSenderAddress("fuzz@example.test");
            client.SetSubject("Support Request - Lotwick - Other");
            client.AddRecipient("support@example.test", "");
            // The body has a line with a single dot, which would end the message in SMTP if sent
            // as it is, and a byte outside ASCII.
            client.SetBody("Line one\r\n.\r\nLine three \xA3\r\n");
            client.SendMail();
            client.Quit();
        }
    }
    serving.join();
    return 0;
}
