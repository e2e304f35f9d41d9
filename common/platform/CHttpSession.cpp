/*
 * Runs HTTP requests over one libcurl easy handle that a session makes in its first Perform and
 * then keeps. Get only fills in a request for Perform, which sets the lasting options once and the
 * varying ones each time, collects the body through WriteBody and turns libcurl's outcome into a
 * CHttpResult. The default time-outs and the resolve list are shared by the process behind one
 * mutex. A session copies the time-outs when constructed and the resolve list when its handle is
 * made, so later changes do not reach it.
 */
#include "CHttpSession.h"

#include "CProductTable.h"
#include "SettingsKeyAccess.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace
{

struct DefaultTimeoutState
{
    std::mutex mutex;
    CHttpSession::Timeouts timeouts;
    std::vector<std::string> resolve;
};

// A local static is built at first use, and by one thread only, so sessions made during static
// initialisation find it ready.
DefaultTimeoutState& DefaultState()
{
    static DefaultTimeoutState state;
    return state;
}

void InitCurlOnce()
{
    // Sessions on different threads may make their first requests together; call_once lets one
    // initialise libcurl while the others wait for it to finish.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

constexpr std::size_t initialBodyRoom = 128 * 1024;

struct BodySink
{
    std::string* body;
    std::size_t cap;
    bool cutOff = false;
};

// Keeps the bytes up to the cap and then ends the transfer: returning fewer
// bytes than offered makes libcurl stop reading from the server.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t offered = size * count;
    // The body never grows past the cap, so this cannot wrap below zero. With a cap of 10, 8 bytes
    // held and 5 offered, room is 2: two bytes are kept and 2 is returned, which libcurl reports
    // as a write error. A chunk that exactly fills the cap is no cut; the next byte is.
    const std::size_t room = sink->cap - sink->body->size();
    if (offered <= room)
    {
        sink->body->append(data, offered);
        return offered;
    }
    sink->body->append(data, room);
    sink->cutOff = true;
    return room;
}

struct EasyDeleter
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

struct ListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Null for no lines as well as for a failed append.
std::unique_ptr<curl_slist, ListDeleter> MakeList(const std::vector<std::string>& lines)
{
    std::unique_ptr<curl_slist, ListDeleter> list;
    for (const std::string& line : lines)
    {
        // The append returns the head of the list, the same pointer once the list has an entry.
        // Ownership is therefore released before the reset, which would otherwise free the nodes
        // it is about to hold. When the append fails, the old list is untouched, still owned here
        // and freed on return.
        curl_slist* grown = curl_slist_append(list.get(), line.c_str());
        if (grown == nullptr)
            return nullptr;
        (void)list.release();
        list.reset(grown);
    }
    return list;
}

// The request headers besides the user agent; the language is the caller's.
std::unique_ptr<curl_slist, ListDeleter> MakeHeaders(const std::string& language)
{
    // Both no-cache headers: Pragma for HTTP/1.0 caches that do not know
    // Cache-Control.
    std::vector<std::string> lines = {"Cache-Control: no-cache", "Pragma: no-cache",
                                      CHttpSession::acceptHeader};
    if (!language.empty())
        lines.push_back("Accept-Language: " + language);
    return MakeList(lines);
}

} // namespace

// The easy handle and the lists it points to, which must live as long.
struct CHttpSession::Handle
{
    std::unique_ptr<CURL, EasyDeleter> curl;
    std::unique_ptr<curl_slist, ListDeleter> headers;
    // The language the current headers were built for; Perform rebuilds them only when a request
    // names another.
    std::string headersLanguage;
    std::unique_ptr<curl_slist, ListDeleter> resolve;
    std::string userAgent;
};

CHttpSession::CHttpSession() : m_timeouts(DefaultTimeouts()) {}

CHttpSession::CHttpSession(const Timeouts& timeouts) : m_timeouts(timeouts) {}

CHttpSession::~CHttpSession() = default;

CHttpSession::Timeouts CHttpSession::DefaultTimeouts()
{
    DefaultTimeoutState& s = DefaultState();
    std::lock_guard lock(s.mutex);
    return s.timeouts;
}

void CHttpSession::SetDefaultTimeouts(const Timeouts& timeouts)
{
    DefaultTimeoutState& s = DefaultState();
    std::lock_guard lock(s.mutex);
    s.timeouts = timeouts;
}

void CHttpSession::ResetDefaultTimeouts()
{
    SetDefaultTimeouts(Timeouts{});
}

void CHttpSession::SetResolveList(const std::vector<std::string>& entries)
{
    DefaultTimeoutState& s = DefaultState();
    std::lock_guard lock(s.mutex);
    s.resolve = entries;
}

long long CHttpSession::ParseHttpDate(const std::string& text)
{
    if (text.empty())
        return -1;
    // Unreadable text gives -1 and a date before 1970 a negative number; both come back as -1.
    const time_t parsed = curl_getdate(text.c_str(), nullptr);
    return parsed < 0 ? -1 : static_cast<long long>(parsed);
}

std::string CHttpSession::UserAgent()
{
    std::string agent;
    // A key that does not open, a value that cannot be read and an empty value all lead to the
    // built-in name.
    if (auto key = OpenSettingsKey(programKeyPath + "\\Hosts"))
        if (key->QueryText(userAgentName, agent) && !agent.empty())
            return agent;
    return "Lotwick/" + CProductTable::VersionText(CProductTable::lotwickIndex);
}

CHttpResult CHttpSession::Get(const std::string& url, std::size_t maxBodyBytes,
                              const std::string& acceptLanguage)
{
    CHttpRequest request;
    request.url = url;
    request.maxBodyBytes = maxBodyBytes;
    request.acceptLanguage = acceptLanguage;
    return Perform(request);
}

CHttpResult CHttpSession::Perform(const CHttpRequest& request)
{
    InitCurlOnce();
    CHttpResult result;
    const std::string& url = request.url;
    const std::size_t maxBodyBytes = request.maxBodyBytes;

    if (!m_handle)
    {
        // Built in a local and moved into the session only when fully set up, so after a failed
        // curl_easy_init the next request starts over.
        auto handle = std::make_unique<Handle>();
        handle->curl.reset(curl_easy_init());
        if (!handle->curl)
        {
            result.error = curl_easy_strerror(CURLE_FAILED_INIT);
            return result;
        }
        // Read once per handle: a stored value changed later does not alter a session that has
        // already made a request.
        handle->userAgent = UserAgent();
        {
            // The block holds the shared lock just long enough to copy the entries into a list of
            // the handle's own.
            DefaultTimeoutState& state = DefaultState();
            std::lock_guard lock(state.mutex);
            if (!state.resolve.empty())
                handle->resolve = MakeList(state.resolve);
        }
        CURL* curl = handle->curl.get();
        curl_easy_setopt(curl, CURLOPT_USERAGENT, handle->userAgent.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, maxRedirects);
        // Every encoding this libcurl can decode; pages shrink about tenfold.
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
        // The cookie engine without a file: cookies live as long as the
        // session and are never written anywhere.
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
        if (handle->resolve)
            curl_easy_setopt(curl, CURLOPT_RESOLVE, handle->resolve.get());
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // The update worker fetches too, and signal-based time-outs are not
        // thread-safe. Name look-ups run on libcurl's resolver thread, so the
        // connect time-out still covers them.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_timeouts.connectMs);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, m_timeouts.stallBytesPerSecond);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, m_timeouts.stallSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_timeouts.overallMs);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
        m_handle = std::move(handle);
    }
    CURL* curl = m_handle->curl.get();

    if (!m_handle->headers || m_handle->headersLanguage != request.acceptLanguage)
    {
        auto headers = MakeHeaders(request.acceptLanguage);
        if (!headers)
        {
            result.error = curl_easy_strerror(CURLE_OUT_OF_MEMORY);
            return result;
        }
        // libcurl keeps the pointer and does not copy the list, so the handle is given the new
        // list before the move below frees the old one.
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
        m_handle->headers = std::move(headers);
        m_handle->headersLanguage = request.acceptLanguage;
    }
    // Options stay on the handle between requests. CURLOPT_HTTPGET also switches NOBODY off again,
    // so a GET that follows a HEAD gets its body.
    if (request.head)
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    else
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    // With the default time-outs, a request asking for 5000 ms gets 5000 overall, and its connect
    // limit drops from 15000 to 5000; one asking for 0 keeps 120000 and 15000. Both are set on
    // every request, or a short limit would linger for the next.
    const long overall = request.overallMs > 0 ? std::min(request.overallMs, m_timeouts.overallMs)
                                               : m_timeouts.overallMs;
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, overall);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(m_timeouts.connectMs, overall));

    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Room for a usual page at once, so the body is not copied as it grows.
    result.body.reserve(std::min<std::size_t>(maxBodyBytes, initialBodyRoom));
    BodySink sink{&result.body, maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);

    const CURLcode code = curl_easy_perform(curl);
    // The buffer and the sink are this call's; nothing may point at them later.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);

    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // A write error counts as a response only when WriteBody caused it by reaching the cap.
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && sink.cutOff))
    {
        result.status = status;
        // The strings fetched here belong to the handle and last only until its next use, so they
        // are copied into the result.
        const char* finalUrl = nullptr;
        if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl)
            result.finalUrl = finalUrl;
        char* redirect = nullptr;
        if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect)
            result.redirectUrl = redirect;
        curl_header* date = nullptr;
        // Index 0 is the first such header and -1 the last request of a redirect chain, so the
        // date comes from the same answer as the status.
        if (curl_easy_header(curl, "Date", 0, CURLH_HEADER, -1, &date) == CURLHE_OK && date)
            result.date = date->value;
        curl_off_t bytes = 0;
        if (curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &bytes) == CURLE_OK)
            result.wireBodyBytes = bytes;
        long headerBytes = 0;
        if (curl_easy_getinfo(curl, CURLINFO_HEADER_SIZE, &headerBytes) == CURLE_OK)
            result.headerBytes = headerBytes;
        // A transfer that ended well without any status line is no response;
        // it carries no error text either.
        result.completed = status != 0;
        if (!result.completed)
            result.body.clear();
        return result;
    }

    result.body.clear();
    // libcurl does not fill the buffer for every error, hence the general text for the code as a
    // fallback. The status stays 0 here even if one was received before the failure.
    result.error = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
    return result;
}
