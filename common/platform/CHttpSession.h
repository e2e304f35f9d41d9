#pragma once

#include "LotwickCommonExport.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// What one GET brought back. A response with any status is completed; the
// body then holds its first bytes (up to the cap the caller gave). When no
// response came back, error describes why (it may be empty when the client
// had no description to give).
struct LOTWICKCOMMON_EXPORT CHttpResult
{
    bool completed = false;
    // The status and the address of the last answer, after redirects.
    long status = 0;
    std::string finalUrl;
    std::string body;
    std::string error;
    // Where a redirect that was not followed points, made absolute.
    std::string redirectUrl;
    // The answer's "Date" header as sent; empty without one.
    std::string date;
    // Body bytes as they came over the wire (compressed when the server
    // compressed them), and the bytes of the response headers.
    long long wireBodyBytes = 0;
    long long headerBytes = 0;
};

// One request. A GET unless head is set; redirects are followed unless
// followRedirects is off, when a redirect is itself the answer.
struct LOTWICKCOMMON_EXPORT CHttpRequest
{
    std::string url;
    std::size_t maxBodyBytes = 0;
    bool head = false;
    bool followRedirects = true;
    // The language the page is asked for in ("en-GB"); empty: none.
    std::string acceptLanguage;
    // A ceiling for this request below the session's own; 0: none.
    long overallMs = 0;
};

// HTTP GET over libcurl. A session keeps one easy handle from its first
// request to its end, so consecutive requests to a host reuse the connection
// (and, over https, the TLS session): an update run fetches all its pages
// through one session. A session is used by one thread at a time; threads
// that fetch at the same time each have their own.
//
// Every request carries the user agent (UserAgent()), asks every cache on the
// way for a fresh copy, asks for a compressed answer (any encoding libcurl
// can decode; the body handed back is decoded, and the cap counts decoded
// bytes) and for HTML, and names the language the caller asks for. Cookies a
// server sets are kept for the session's later requests, in memory only.
// Proxies come from the environment (http_proxy, https_proxy, no_proxy);
// redirects are followed, to http and https URLs only and at most
// maxRedirects times.
//
// Time-outs, so that nobody waits minutes on a dead server:
//   connect   15 s to resolve the name and open the connection;
//   stall     a transfer slower than 1 byte/s for 30 s is dropped (this also
//             ends a server that accepts the connection and never answers);
//   overall   120 s for the whole request, a ceiling for a server that
//             trickles just enough bytes to never stall.
class LOTWICKCOMMON_EXPORT CHttpSession
{
public:
    struct Timeouts
    {
        long connectMs = 15'000;
        long stallBytesPerSecond = 1;
        long stallSeconds = 30;
        long overallMs = 120'000;
    };

    static constexpr long maxRedirects = 10;
    static constexpr const char* acceptHeader = "Accept: text/html,application/xhtml+xml";
    // A text value under the program's Hosts key that replaces the user agent.
    static constexpr const char* userAgentName = "UserAgent";

    // The seconds since the Unix epoch an HTTP date ("Sun, 06 Nov 1994
    // 08:49:37 GMT") names; -1 when the text is no date.
    static long long ParseHttpDate(const std::string& text);

    // "Lotwick/<version>", or the stored UserAgent value when there is one.
    static std::string UserAgent();

    // A session with the current process-wide time-outs.
    CHttpSession();
    explicit CHttpSession(const Timeouts& timeouts);
    ~CHttpSession();
    CHttpSession(const CHttpSession&) = delete;
    CHttpSession& operator=(const CHttpSession&) = delete;

    // Reads at most maxBodyBytes of the body; a body cut off there is a
    // completed response, not an error.
    CHttpResult Get(const std::string& url, std::size_t maxBodyBytes,
                    const std::string& acceptLanguage = std::string());
    CHttpResult Perform(const CHttpRequest& request);

    const Timeouts& GetTimeouts() const { return m_timeouts; }

    // The time-outs sessions start with. The program keeps the defaults;
    // tests shorten them so that a silent server does not hold them for long.
    static Timeouts DefaultTimeouts();
    static void SetDefaultTimeouts(const Timeouts& timeouts);
    static void ResetDefaultTimeouts();

    // Host names resolved without asking the system, as libcurl's resolve
    // list takes them ("host:port:address"), for sessions made from now on.
    // Tests use it to reach other host names on loopback.
    static void SetResolveList(const std::vector<std::string>& entries);

private:
    struct Handle;

    Timeouts m_timeouts;
    // Made at the first request, with every option that stays the same.
    std::unique_ptr<Handle> m_handle;
};
