#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Sends one plain-text message over SMTP: HELO, MAIL FROM, one RCPT TO per
// recipient, DATA with a small header of its own, QUIT. No authentication,
// no TLS. Every reply is read as a whole (multi-line replies included) and
// must be of the class the step expects, otherwise the step fails.
// Diagnostics go to standard output, never to the user.
//
// The connection and every reply wait at most a bounded time, so a server
// that stays silent cannot hold the caller for long.
class CSmtpClient
{
public:
    // The port of a named TCP service, none when the system does not know it.
    using ServiceLookup = std::function<std::optional<unsigned short>(const std::string& service)>;

    static constexpr int defaultConnectTimeoutMs = 30000;
    static constexpr int defaultReplyTimeoutMs = 30000;
    static constexpr unsigned short defaultPort = 25;
    static constexpr std::size_t headerLimit = 16384;

    CSmtpClient();
    ~CSmtpClient();
    CSmtpClient(const CSmtpClient&) = delete;
    CSmtpClient& operator=(const CSmtpClient&) = delete;

    // Port 0 is the "mail" service's port, or 25 when there is none. Waits
    // for the server's greeting before HELO.
    bool Connect(const std::string& host, unsigned short port = 0);
    // False when the address is empty.
    bool AddRecipient(const std::string& address, const std::string& name = std::string());
    void SetSenderAddress(const std::string& address) { m_strSenderAddress = address; }
    void SetSenderName(const std::string& name) { m_strSenderName = name; }
    void SetSubject(const std::string& subject) { m_strSubject = subject; }
    void SetBody(const std::string& body) { m_strBody = body; }
    bool SendMail();
    bool Quit();

    bool IsConnected() const { return m_bConnected; }
    std::string GetLocalHostName();
    std::string GetLocalAddress();

    const std::vector<std::string>& Recipients() const { return m_recipients; }
    // The last whole reply the server gave, line ends included.
    const std::string& LastReply() const { return m_strLastReply; }

    // The header SendMail sends, composed from the current fields and the
    // clock; false (after the diagnostic lines) when it cannot be composed.
    bool FormatHeader(std::string& header) const;
    // The body as it goes out: every line ended by CR LF and every line that
    // begins with "." given one more in front.
    static std::string EncodeBody(const std::string& body);

    // Lines longer than this (without their CR LF) are refused by standard
    // servers.
    static constexpr std::size_t maxLineBytes = 998;
    // Encoded lines of a quoted-printable body, soft line break included.
    static constexpr std::size_t qpLineChars = 76;
    static bool HasEightBitBytes(const std::string& body);
    // Whether the body cannot go as it is: 8-bit bytes or a line too long.
    static bool NeedsQuotedPrintable(const std::string& body);
    // The body quoted-printable, lines ending in CR LF.
    static std::string QuotedPrintable(const std::string& body);

    // The port Connect uses for the given one.
    unsigned short EffectivePort(unsigned short port) const;
    // Replaces the services database lookup.
    void SetServiceLookup(ServiceLookup lookup) { m_serviceLookup = std::move(lookup); }
    void SetTimeouts(int connectMs, int replyMs);

private:
    enum class ReplyResult
    {
        Accepted,
        Refused,
        Broken // the connection is gone or out of step; it has been closed
    };

    bool SendText(const std::string& text);
    // Sends one command line; its text must not hold a CR or LF.
    bool SendCommand(const std::string& command);
    // Reads one whole reply and checks its code against the expected class
    // (a single digit) or exact code (three digits).
    ReplyResult ExpectReply(const char* step, const std::string& expected);
    bool ReadReply(std::string& reply, int& code);
    void CloseSocket();

    bool m_bConnected = false;
    char m_szHostName[255] = {};
    std::string m_strSenderAddress;
    std::string m_strSenderName;
    std::string m_strSubject;
    std::string m_strBody;
    std::string m_strLocalAddress;
    int m_hSocket = -1;
    std::vector<std::string> m_recipients;

    std::string m_strPending; // received bytes not yet taken by a reply
    std::string m_strLastReply;
    ServiceLookup m_serviceLookup;
    int m_nConnectTimeoutMs = defaultConnectTimeoutMs;
    int m_nReplyTimeoutMs = defaultReplyTimeoutMs;
};
