/*
 * Holds an SMTP conversation over a non-blocking IPv4 socket and sends one text message at a time.
 * Connect opens the socket, reads the greeting and says HELO; SendMail builds the header, then
 * sends envelope, header and body; Quit ends the session. Commands go out through SendCommand and
 * SendText, and ExpectReply must take exactly one reply after each, or later replies would be
 * matched to the wrong step. Received bytes not yet used wait in m_strPending, which CloseSocket
 * empties together with the socket. Waits are bounded by deadlines on the steady clock.
 */
#include "CSmtpClient.h"

#include "CClock.h"
#include "DateTime.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// A reply longer than this is not a server speaking SMTP.
constexpr std::size_t kReplyLimit = 65536;

using Clock = std::chrono::steady_clock;

// The attribute lets the compiler check the arguments against the format, as it does for printf.
void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));

void Say(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    // Flushed at once, because stdout is fully buffered when it goes to a pipe or a file.
    std::fflush(stdout);
}

// Used on commands and header values: a CR or LF inside one would start a new line, which the
// receiver would read as another command or header field.
bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

std::optional<unsigned short> LookUpService(const std::string& service)
{
    servent entry{};
    servent* found = nullptr;
    char buffer[1024];
    // A service that is not listed can give a return value of 0 with a null result, so both are
    // tested. The port in the entry is in network byte order.
    if (getservbyname_r(service.c_str(), "tcp", &entry, buffer, sizeof buffer, &found) != 0 ||
        !found)
        return std::nullopt;
    return static_cast<unsigned short>(ntohs(static_cast<std::uint16_t>(found->s_port)));
}

int RemainingMs(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Clamped at 0 because poll takes a negative timeout as a wait without end.
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until the socket is ready for the events or the deadline has passed.
bool WaitFor(int socket, short events, Clock::time_point deadline)
{
    for (;;)
    {
        pollfd entry{socket, events, 0};
        // The remaining time is worked out afresh on each round, so a signal that interrupts poll
        // does not extend the wait.
        const int ready = ::poll(&entry, 1, RemainingMs(deadline));
        // An error or hang-up on the socket also counts as ready; the socket call that follows
        // reports it.
        if (ready > 0)
            return true;
        if (ready == 0)
        {
            // poll does not set errno on a timeout. The callers report errno, and ReadReply picks
            // its message by this value.
            errno = ETIMEDOUT;
            return false;
        }
        if (errno != EINTR)
            return false;
    }
}

std::string FirstLine(const std::string& reply)
{
    // Without a line feed, find gives npos and substr takes the whole text.
    std::string line = reply.substr(0, reply.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}
} // namespace

CSmtpClient::CSmtpClient() = default;

CSmtpClient::~CSmtpClient()
{
    // QUIT needs the open socket, so it comes before the close. Closing again afterwards does
    // nothing, as the handle is then -1.
    if (m_bConnected)
        Quit();
    CloseSocket();
}

void CSmtpClient::SetTimeouts(int connectMs, int replyMs)
{
    // Zero and negative limits become 1 ms, so a wait always has an end.
    m_nConnectTimeoutMs = connectMs > 0 ? connectMs : 1;
    m_nReplyTimeoutMs = replyMs > 0 ? replyMs : 1;
}

unsigned short CSmtpClient::EffectivePort(unsigned short port) const
{
    if (port != 0)
        return port;
    // An explicit port wins, then the "mail" service, then defaultPort. A lookup set in
    // m_serviceLookup replaces the system's one, and a result of 0 counts as not found.
    const std::optional<unsigned short> service =
        m_serviceLookup ? m_serviceLookup("mail") : LookUpService("mail");
    return service && *service != 0 ? *service : defaultPort;
}

bool CSmtpClient::Connect(const std::string& host, unsigned short port)
{
    // The object can be used for several connections. An open session is ended first, and bytes
    // left from the old server are dropped so they cannot pass for the new one's greeting.
    if (m_bConnected)
        Quit();
    m_bConnected = false;
    CloseSocket();

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    bool opened = false;
    if (!host.empty() && ::getaddrinfo(host.c_str(), nullptr, &hints, &addresses) == 0 && addresses)
    {
        sockaddr_in target{};
        // The AF_INET hint makes this a sockaddr_in, which the copy relies on. The first address
        // found is used, and the port is filled in here because the lookup was given no service.
        std::memcpy(&target, addresses->ai_addr, sizeof target);
        target.sin_port = htons(EffectivePort(port));
        // On a blocking socket connect could wait far longer than the limit; here it returns with
        // EINPROGRESS and WaitFor keeps the time.
        m_hSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (m_hSocket >= 0)
        {
            const auto deadline = Clock::now() + std::chrono::milliseconds(m_nConnectTimeoutMs);
            if (::connect(m_hSocket, reinterpret_cast<const sockaddr*>(&target), sizeof target) ==
                0)
                opened = true;
            else if (errno == EINPROGRESS && WaitFor(m_hSocket, POLLOUT, deadline))
            {
                // Writable only means that the attempt has ended. SO_ERROR tells whether it
                // succeeded.
                int error = 0;
                socklen_t length = sizeof error;
                opened = ::getsockopt(m_hSocket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
                         error == 0;
            }
        }
    }
    if (addresses)
        ::freeaddrinfo(addresses);
    if (!opened)
    {
        CloseSocket();
        Say("Invalid socket\r\n");
        return false;
    }

    // The server speaks first, so its greeting has to be read before HELO is sent.
    if (ExpectReply("the connection", "2") != ReplyResult::Accepted ||
        !SendCommand("HELO " + host) || ExpectReply("HELO", "2") != ReplyResult::Accepted)
    {
        CloseSocket();
        return false;
    }
    // Set only after both replies were accepted, so Quit and the destructor send no QUIT to a
    // server that never completed the greeting.
    m_bConnected = true;
    return true;
}

bool CSmtpClient::AddRecipient(const std::string& address, const std::string& name)
{
    if (address.empty())
        return false;
    m_recipients.push_back(name + "<" + address + ">");
    return true;
}

// The text is built in a local string and moved to header at the very end, so a failure leaves the
// caller's string unchanged.
bool CSmtpClient::FormatHeader(std::string& header) const
{
    if (m_recipients.empty())
    {
        Say("Please add a message recipient!\r\n");
        return false;
    }
    bool lineBreak = HasLineBreak(m_strSenderName) || HasLineBreak(m_strSenderAddress) ||
                     HasLineBreak(m_strSubject);
    for (const std::string& recipient : m_recipients)
        lineBreak = lineBreak || HasLineBreak(recipient);
    if (lineBreak)
    {
        Say("Refused a header line holding a line break\r\n");
        return false;
    }

    // The date is UTC without a zone, in English, with the 24-hour clock and
    // the AM/PM marker both present.
    const std::int64_t seconds = CClock::EpochMs() / 1000;
    // Seconds become days with a fraction: 0 gives 25569.0 and 43200, half a day, gives 25569.5.
    const DateTime utc(25569.0 + static_cast<double>(seconds) / 86400.0);
    std::string text =
        "DATE: " + utc.Format("%a %d %b %Y") + " " + utc.Format("%H:%M:%S %p") + "\r\n";

    // With only one of the two set, it stands alone without angle brackets. SendMail refuses an
    // empty address, so from there the lone value is the address.
    if (!m_strSenderName.empty() && !m_strSenderAddress.empty())
        text += "FROM: " + m_strSenderName + " <" + m_strSenderAddress + ">\r\n";
    else
        text +=
            "FROM: " + (m_strSenderName.empty() ? m_strSenderAddress : m_strSenderName) + "\r\n";

    text += "To: ";
    for (std::size_t i = 0; i < m_recipients.size(); ++i)
    {
        if (i > 0)
            text += ",";
        text += m_recipients[i];
    }
    text += "\r\n";
    text += "Cc: \r\n";
    if (!m_strSubject.empty())
        text += "Subject: " + m_strSubject + "\r\n";
    // A body that plain SMTP cannot carry as it is (8-bit bytes, lines
    // longer than servers accept) goes quoted-printable, which changes none
    // of its text; its 8-bit bytes are Windows-1252.
    if (!NeedsQuotedPrintable(m_strBody))
        text += "MIME-Version: 1.0\r\nContent-type: text/plain; charset=US-ASCII\r\n";
    else
        text += std::string("MIME-Version: 1.0\r\nContent-type: text/plain; charset=") +
                (HasEightBitBytes(m_strBody) ? "windows-1252" : "US-ASCII") +
                "\r\nContent-Transfer-Encoding: quoted-printable\r\n";
    // The empty line separates the header from the body, which SendMail sends directly after it.
    text += "\r\n";

    if (text.size() > headerLimit)
    {
        Say("Message header too long\r\n");
        return false;
    }
    header = std::move(text);
    return true;
}

bool CSmtpClient::HasEightBitBytes(const std::string& body)
{
    // Where char is signed, bytes from 0x80 up are negative and would never pass the test without
    // the cast.
    return std::any_of(body.begin(), body.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool CSmtpClient::NeedsQuotedPrintable(const std::string& body)
{
    if (HasEightBitBytes(body))
        return true;
    // Line length as it goes out: CR LF, a lone LF and a lone CR end a line,
    // and a leading '.' is doubled.
    std::size_t length = 0;
    for (const char c : body)
    {
        if (c == '\r' || c == '\n')
        {
            length = 0;
            continue;
        }
        length += (length == 0 && c == '.') ? 2 : 1;
        // A line of exactly maxLineBytes still passes; one byte more needs the encoding.
        if (length > maxLineBytes)
            return true;
    }
    return false;
}

std::string CSmtpClient::QuotedPrintable(const std::string& body)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(body.size() + body.size() / 8 + 8);
    std::size_t column = 0;
    auto put = [&](const std::string& piece)
    {
        // A soft line break keeps each encoded line within the limit; an
        // escape sequence is never split.
        if (column + piece.size() > qpLineChars - 1)
        {
            out += "=\r\n";
            column = 0;
        }
        out += piece;
        column += piece.size();
    };
    for (std::size_t i = 0; i < body.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(body[i]);
        if (c == '\r' || c == '\n')
        {
            if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n')
                ++i;
            out += "\r\n";
            column = 0;
            continue;
        }
        // The end of the body counts as a line end too, so a space there becomes "=20".
        const bool lineEnds = i + 1 == body.size() || body[i + 1] == '\r' || body[i + 1] == '\n';
        // Spaces and tabs at a line's end would be lost on the way; a '.' at
        // a line's start is escaped so no line can end the data early.
        const bool literal = (c >= 33 && c <= 126 && c != '=' && !(c == '.' && column == 0)) ||
                             ((c == ' ' || c == '\t') && !lineEnds);
        // An equals sign goes out as "=3D" and the byte 0xE9 as "=E9", high digit first.
        if (literal)
            put(std::string(1, static_cast<char>(c)));
        else
            put(std::string{'=', digits[c >> 4], digits[c & 15]});
    }
    return out;
}

std::string CSmtpClient::EncodeBody(const std::string& body)
{
    std::string out;
    out.reserve(body.size() + body.size() / 16 + 2);
    bool lineStart = true;
    for (std::size_t i = 0; i < body.size(); ++i)
    {
        const char c = body[i];
        if (c == '\r' || c == '\n')
        {
            // CR LF, a lone LF and a lone CR all end a line.
            if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n')
                ++i;
            out += "\r\n";
            lineStart = true;
            continue;
        }
        // A line with a single "." ends the message in SMTP, so a leading dot is doubled and the
        // server removes the extra one. The body ".\n" becomes "..\r\n".
        if (lineStart && c == '.')
            out += '.';
        out += c;
        lineStart = false;
    }
    return out;
}

bool CSmtpClient::SendMail()
{
    if (m_strSenderAddress.empty())
    {
        Say("Please specifiy a sender email address\r\n");
        return false;
    }
    // The header is built before the first command, so a message that fails these checks costs the
    // server nothing and leaves the session as it was.
    std::string header;
    if (!FormatHeader(header))
    {
        Say("Failed to format message header\r\n");
        return false;
    }

    if (!SendCommand("MAIL FROM: <" + m_strSenderAddress + ">") ||
        ExpectReply("MAIL FROM", "2") != ReplyResult::Accepted)
        return false;
    for (const std::string& recipient : m_recipients)
    {
        // The address part keeps its closing ">".
        const std::string address = recipient.substr(recipient.rfind('<') + 1);
        // Cutting after the last "<" turns "name<addr>" into "addr>", even if the name holds a "<"
        // itself. The first refused recipient ends the attempt before DATA, so nobody is sent the
        // message.
        if (!SendCommand("RCPT TO: <" + address) ||
            ExpectReply("RCPT TO", "2") != ReplyResult::Accepted)
            return false;
    }
    // Exactly 354 is needed here: it is the reply that asks for the message text, which a 2xx code
    // does not.
    if (!SendCommand("DATA") || ExpectReply("DATA", "354") != ReplyResult::Accepted)
        return false;
    // The final piece starts with CR LF so that its dot stands on a line of its own even when the
    // body has no line end. A body that does end in one gains an empty line.
    if (!SendText(header) ||
        !SendText(
            EncodeBody(NeedsQuotedPrintable(m_strBody) ? QuotedPrintable(m_strBody) : m_strBody)) ||
        !SendText("\r\n.\r\n"))
        return false;
    // This reply, not the one to DATA, says whether the server has taken the message.
    return ExpectReply("the message", "2") == ReplyResult::Accepted;
}

bool CSmtpClient::Quit()
{
    if (!m_bConnected)
    {
        Say("Not connected to server!\r\n");
        return false;
    }
    // When sending fails, SendText has already closed the socket and cleared m_bConnected.
    if (!SendCommand("QUIT"))
        return false;
    const ReplyResult result = ExpectReply("QUIT", "2");
    // The connection is closed whatever the server answered; its answer only decides the return
    // value.
    CloseSocket();
    m_bConnected = false;
    return result == ReplyResult::Accepted;
}

std::string CSmtpClient::GetLocalHostName()
{
    if (::gethostname(m_szHostName, sizeof m_szHostName) != 0)
        Say("Failed to get the local hostname\r\n");
    // gethostname need not terminate a name it had to cut short, so the last byte is set by hand.
    m_szHostName[sizeof m_szHostName - 1] = '\0';
    return m_szHostName;
}

std::string CSmtpClient::GetLocalAddress()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
    {
        Say("Failed to get the local ip address\r\n");
        return m_strLocalAddress;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &addresses) == 0)
    {
        // Each address overwrites the one before, so the last in the list is returned. If the
        // lookup fails, the result of an earlier call stands.
        for (const addrinfo* entry = addresses; entry; entry = entry->ai_next)
        {
            char text[INET_ADDRSTRLEN] = {};
            const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
            if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
                m_strLocalAddress = text;
        }
        ::freeaddrinfo(addresses);
    }
    return m_strLocalAddress;
}

bool CSmtpClient::SendCommand(const std::string& command)
{
    // Tested before anything is sent, so a refusal leaves the conversation where it was.
    if (HasLineBreak(command))
    {
        Say("Refused to send a command holding a line break\r\n");
        return false;
    }
    return SendText(command + "\r\n");
}

bool CSmtpClient::SendText(const std::string& text)
{
    // The wait is for a stalled connection, so it starts again after every
    // piece that goes out.
    auto deadline = Clock::now() + std::chrono::milliseconds(m_nReplyTimeoutMs);
    std::size_t sent = 0;
    while (sent < text.size())
    {
        if (m_hSocket < 0)
        {
            Say("Socket send error: %d\r\n", ENOTCONN);
            return false;
        }
        // May take only part of the text, hence the running offset. MSG_NOSIGNAL makes a lost
        // connection return an error instead of raising SIGPIPE, which by default ends the
        // process.
        const ssize_t n = ::send(m_hSocket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n > 0)
        {
            sent += static_cast<std::size_t>(n);
            deadline = Clock::now() + std::chrono::milliseconds(m_nReplyTimeoutMs);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A full send buffer is no failure while the deadline lasts. On a timeout WaitFor leaves
        // ETIMEDOUT in errno for the message below.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
            WaitFor(m_hSocket, POLLOUT, deadline))
            continue;
        Say("Socket send error: %d\r\n", errno);
        // Part of a command or message may already be out, so the conversation cannot go on. errno
        // is printed first because closing may change it.
        CloseSocket();
        m_bConnected = false;
        return false;
    }
    return true;
}

CSmtpClient::ReplyResult CSmtpClient::ExpectReply(const char* step, const std::string& expected)
{
    std::string reply;
    int code = 0;
    if (!ReadReply(reply, code))
    {
        // Without a complete reply it is unknown which step the next bytes belong to, so the
        // connection is given up. A plain refusal leaves it open.
        CloseSocket();
        m_bConnected = false;
        return ReplyResult::Broken;
    }
    m_strLastReply = reply;
    // One character stands for a class of replies: "2" accepts 250 and 251, since both divided by
    // 100 give 2. A longer text such as "354" must match the whole code.
    const bool accepted =
        expected.size() == 1 ? code / 100 == expected[0] - '0' : code == std::stoi(expected);
    if (!accepted)
    {
        Say("Server refused %s: %s\r\n", step, FirstLine(reply).c_str());
        return ReplyResult::Refused;
    }
    return ReplyResult::Accepted;
}

bool CSmtpClient::ReadReply(std::string& reply, int& code)
{
    // One deadline covers the whole reply; unlike in SendText, arriving data does not renew it.
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_nReplyTimeoutMs);
    reply.clear();
    for (;;)
    {
        // Lines already received are used before the socket is read. Anything after the end of
        // this reply stays in m_strPending for the next call.
        const std::size_t end = m_strPending.find('\n');
        if (end != std::string::npos)
        {
            const std::string line = m_strPending.substr(0, end + 1);
            m_strPending.erase(0, end + 1);
            reply += line;
            const bool digits = line.size() >= 3 &&
                                std::isdigit(static_cast<unsigned char>(line[0])) &&
                                std::isdigit(static_cast<unsigned char>(line[1])) &&
                                std::isdigit(static_cast<unsigned char>(line[2]));
            if (!digits)
            {
                Say("Malformed reply from the server: %s\r\n", FirstLine(line).c_str());
                return false;
            }
            // "250-" continues the reply; "250 " or a bare "250" ends it.
            if (line.size() > 3 && line[3] == '-')
                continue;
            // The code comes from the last line of the reply: '2', '5', '0' give 200 + 50 + 0 =
            // 250.
            code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
            return true;
        }
        // Counts the lines already taken and the unfinished one, so neither endless continuation
        // lines nor a line without an end can grow without bound.
        if (reply.size() + m_strPending.size() > kReplyLimit)
        {
            Say("Reply from the server too long\r\n");
            return false;
        }
        if (m_hSocket < 0)
        {
            Say("Socket receive error: %d\r\n", ENOTCONN);
            return false;
        }
        if (!WaitFor(m_hSocket, POLLIN, deadline))
        {
            if (errno == ETIMEDOUT)
                Say("No reply from the server in time\r\n");
            else
                Say("Socket receive error: %d\r\n", errno);
            return false;
        }
        char buffer[4096];
        // The socket can turn out empty even after poll reported it ready; EAGAIN then just leads
        // to another wait under the same deadline.
        const ssize_t n = ::recv(m_hSocket, buffer, sizeof buffer, 0);
        if (n > 0)
            m_strPending.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0)
        {
            Say("Connection closed by the server\r\n");
            return false;
        }
        else if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
        {
            Say("Socket receive error: %d\r\n", errno);
            return false;
        }
    }
}

// May be called repeatedly, as the handle is -1 after the first time. m_bConnected is left for the
// callers to clear.
void CSmtpClient::CloseSocket()
{
    if (m_hSocket >= 0)
        ::close(m_hSocket);
    m_hSocket = -1;
    m_strPending.clear();
}
