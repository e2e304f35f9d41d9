/*
 * Runs one local HTTP server per imitation auction site, each with its own port, listings, clock
 * skew and switchable faults. A listing keeps only a starting point for its bids; price, bid count
 * and texts are worked out from the site's clock whenever a page or a caller asks. A GET request
 * goes through Handle(), which records it, applies delays and faults and picks the page, and then
 * through Encode(), which may compress the answer. m_mutex guards the site state shared by server
 * threads and callers, and functions ending in Locked expect it to be held. m_lifecycleMutex
 * serialises starting and stopping and is taken before m_mutex.
 */
#include "CDemoSite.h"

#include "CClock.h"
#include "CSettingsKey.h"
#include "DemoPages.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

// One listing with the state its bids are counted from: the price and the
// number of bids at baseSec, and a new bid every item.bidEverySeconds after
// that until the end. All times are in site seconds (Unix time plus skew).
struct CDemoSite::Listing
{
    Item item;
    // The listing counts as ended from this second on.
    std::int64_t endSec = 0;
    // SetItemPrice() moves this forward to the moment of the change, so bids already counted are
    // not added a second time.
    std::int64_t baseSec = 0;
    // Whole cents keep the sum of many bid increments exact.
    std::int64_t baseCents = 0;
    int baseBids = 0;
};

namespace
{

// Each site counts up from its own 12-digit start. The starts lie ten billion apart, so numbers
// handed out by different sites do not meet in practice.
constexpr std::array<std::uint64_t, CDemoSite::siteCount> kFirstNumber = {
    180312000001ULL, 190312000001ULL, 200312000001ULL, 210312000001ULL};
constexpr std::size_t kLogLimit = 4000;
constexpr const char* kHtml = "text/html; charset=ISO-8859-1";
constexpr std::array<const char*, 6> kRoles = {"Main",       "Time", "Search",
                                               "DescSearch", "Item", "Current"};

// A transparent 1x1 GIF for every picture the pages refer to.
constexpr unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                  0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x21, 0xf9, 0x04,
                                  0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01,
                                  0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};

// The listener hands each connection it accepts to its pool as one task, so
// counting the tasks counts the connections.
class CountingPool : public httplib::ThreadPool
{
public:
    // The counter is shared with the site object because a pool lives only as long as its server's
    // loop, while the count must outlast a stop.
    CountingPool(std::size_t threads, std::shared_ptr<std::atomic<int>> accepted)
        : ThreadPool(threads), m_accepted(std::move(accepted))
    {
    }
    void enqueue(std::function<void()> fn) override
    {
        // Runs on the listener's thread while other threads may read the counter, which is why it
        // is atomic.
        ++*m_accepted;
        ThreadPool::enqueue(std::move(fn));
    }

private:
    std::shared_ptr<std::atomic<int>> m_accepted;
};

// Requests a client may send over one kept connection: a whole update run.
constexpr std::size_t kKeepAliveRequests = 100000;

// Rounds to the nearest cent. 19.99 * 100.0 comes out slightly below 1999 in binary floating
// point, and truncating would lose a cent.
std::int64_t Cents(double amount)
{
    return std::llround(amount * 100.0);
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char matters for Latin-1 letters: tolower() is undefined for negative
    // values other than EOF.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == Lower(prefix);
}

// Collects the run of digits that begins at pos and gives an empty text if there is none. pos must
// not lie beyond the end of the text, or substr() throws.
std::string DigitsAt(std::string_view text, std::size_t pos)
{
    std::size_t end = pos;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    return std::string(text.substr(pos, end - pos));
}

// The item number of an item page request, in either URL form; nullopt for
// any other request. An item page request without a readable number gives
// the empty text.
std::optional<std::string> ItemNumberText(std::string_view target)
{
    const std::size_t q = target.find('?');
    const std::string_view path = target.substr(0, q);
    const std::string_view query = q == std::string_view::npos ? "" : target.substr(q + 1);
    // For "/ws/eBayISAPI.dll?ViewItem&item=180312000001" the digits after "&item=" are returned.
    // The path and the command ignore case, while "&item=" must match exactly.
    if (Lower(path) == "/ws/ebayisapi.dll" && StartsWithNoCase(query, "ViewItem"))
    {
        const std::size_t at = query.find("&item=");
        return at == std::string_view::npos ? std::string() : DigitsAt(query, at + 6);
    }
    const std::size_t at = path.find("QitemZ");
    if (at != std::string_view::npos)
        return DigitsAt(path, at + 6);
    // Today's form: "/itm/<number>" or "/itm/<slug>/<number>".
    if (StartsWithNoCase(path, "/itm/"))
    {
        // The prefix guarantees a slash, so rfind() succeeds. "/itm/brass-clock/180312000001"
        // leaves the number as the last segment.
        const std::string_view last = path.substr(path.rfind('/') + 1);
        const std::string digits = DigitsAt(last, 0);
        // The segment must be digits throughout: "/itm/123abc" is still an item page request, but
        // one without a readable number.
        return digits.size() == last.size() ? digits : std::string();
    }
    return std::nullopt;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// One parameter of a raw query, with "+" as a space and %XX decoded.
std::string QueryParam(std::string_view query, std::string_view name)
{
    std::size_t pos = 0;
    // A missing "&" is turned into the end of the query, so pos then becomes size + 1 and ends the
    // loop. The first parameter of the name wins, and a missing one gives an empty text.
    while (pos <= query.size())
    {
        const std::size_t amp = std::min(query.find('&', pos), query.size());
        const std::string_view pair = query.substr(pos, amp - pos);
        // Requiring "=" right after the name keeps "query" from matching "querytext=clock".
        if (pair.size() > name.size() && pair.substr(0, name.size()) == name &&
            pair[name.size()] == '=')
        {
            std::string out;
            const std::string_view raw = pair.substr(name.size() + 1);
            for (std::size_t i = 0; i < raw.size(); ++i)
            {
                // "a%2Bb+c" decodes to "a+b c". A percent sign without two hex digits after it is
                // copied as it stands.
                if (raw[i] == '+')
                    out += ' ';
                else if (raw[i] == '%' && i + 2 < raw.size() && HexValue(raw[i + 1]) >= 0 &&
                         HexValue(raw[i + 2]) >= 0)
                {
                    out += static_cast<char>(HexValue(raw[i + 1]) * 16 + HexValue(raw[i + 2]));
                    i += 2;
                }
                else
                    out += raw[i];
            }
            return out;
        }
        pos = amp + 1;
    }
    return {};
}

bool ContainsNoCase(const std::string& haystack, const std::string& needle)
{
    return Lower(haystack).find(Lower(needle)) != std::string::npos;
}

// Lets a new listener take a port whose old connections are still in TIME_WAIT, as happens when a
// site restarts on the same port.
void ReuseAddress(int sock)
{
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

struct BlockingEntry
{
    CDemoSite::Blocking mode;
    const char* name;
};
// Read in both directions, by BlockingName() and BlockingFromName(), and listed by AllBlockings().
// A new mode needs a row here, or it has no name and the control page cannot switch it on.
constexpr BlockingEntry kBlockings[] = {
    {CDemoSite::Blocking::None, "off"},
    {CDemoSite::Blocking::BotCheck, "botcheck"},
    {CDemoSite::Blocking::Challenge, "challenge"},
    {CDemoSite::Blocking::ErrorPage, "error403"},
    {CDemoSite::Blocking::TooManyRequests, "429"},
    {CDemoSite::Blocking::Unavailable, "503"},
    {CDemoSite::Blocking::Empty, "empty"},
    {CDemoSite::Blocking::OtherItem, "otheritem"},
    {CDemoSite::Blocking::Gone, "gone404"},
};

// Keeps the unreserved URL characters and writes other bytes as two hex digits, high half first:
// "/" is 0x2F and becomes "%2F". A whole URL can therefore travel as one query parameter.
std::string PercentEncoded(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text)
    {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~')
            out += c;
        else
        {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

// Compares the whole path without its query, so "/bad/hang?x=1" matches and "/bad/hang/" does not.
CDemoSite::Misbehaviour BadPathMode(std::string_view path)
{
    using M = CDemoSite::Misbehaviour;
    static constexpr std::array<std::pair<std::string_view, M>, 7> kPaths = {{
        {"/bad/hang", M::Hang},
        {"/bad/reset", M::Reset},
        {"/bad/loop", M::Loop},
        {"/bad/huge", M::Huge},
        {"/bad/slow", M::Slow},
        {"/bad/empty", M::Empty},
        {"/bad/error", M::ServerError},
    }};
    for (const auto& [p, mode] : kPaths)
        if (path == p)
            return mode;
    return M::None;
}

} // namespace

CDemoSite::CDemoSite()
{
    for (int i = 0; i < siteCount; ++i)
        m_sites[static_cast<std::size_t>(i)].nextNumber = kFirstNumber[static_cast<std::size_t>(i)];
    // Created once and handed to the pools at each start, so the counts carry on across restarts
    // until ResetCounters().
    for (auto& accepted : m_accepted)
        accepted = std::make_shared<std::atomic<int>>(0);
}

CDemoSite::~CDemoSite()
{
    // The server threads use this object, so they must be joined before its members are destroyed.
    Stop();
}

bool CDemoSite::Start()
{
    return Start(Options());
}

// Starting a running site restarts it; its listings stay. If one port cannot be bound, false is
// returned and no site is left running.
bool CDemoSite::Start(const Options& options)
{
    std::lock_guard life(m_lifecycleMutex);
    StopServers();
    {
        std::lock_guard lock(m_mutex);
        // Kept because Misbehave() reads the sizes and delays later, while requests are being
        // answered.
        m_options = options;
        m_stopping = false;
    }

    // The servers stay local until all ports are bound, so a failure halfway leaves the members
    // untouched.
    std::array<std::unique_ptr<httplib::Server>, siteCount> servers;
    std::array<int, siteCount> ports{};
    // A server that never listened does not close its socket, so a failed
    // start closes the ones it bound itself.
    std::array<int, siteCount> sockets;
    // -1 marks a site without a socket to close.
    sockets.fill(-1);
    const auto closeBound = [&sockets]
    {
        for (const int sock : sockets)
            if (sock >= 0)
                ::close(sock);
    };
    const auto threads = static_cast<std::size_t>(std::max(1, options.threadsPerSite));
    for (int site = 0; site < siteCount; ++site)
    {
        auto server = std::make_unique<httplib::Server>();
        std::shared_ptr<std::atomic<int>> accepted = m_accepted[static_cast<std::size_t>(site)];
        // The server calls this factory from its listening thread, possibly after Start() has
        // returned, so it captures its values by copy.
        server->new_task_queue = [threads, accepted]
        { return new CountingPool(threads, accepted); };
        // The library's default also sets SO_REUSEPORT, which would let a
        // second listener share a port that is already taken.
        server->set_socket_options(
            [&sockets, site](auto sock)
            {
                sockets[static_cast<std::size_t>(site)] = sock;
                ReuseAddress(sock);
            });
        // Like a real server: a client keeps its connection for a whole run,
        // and a response's header and body do not wait for the client's
        // delayed acknowledgement between them.
        server->set_keep_alive_max_count(kKeepAliveRequests);
        server->set_tcp_nodelay(true);
        // Short waits for idle and silent connections keep Stop() prompt; a
        // client that closes its connections never makes Stop() wait.
        server->set_keep_alive_timeout(5);
        server->set_read_timeout(2, 0);
        server->set_write_timeout(2, 0);
        // A static file that Handle() has already encoded arrives at Encode() with an empty body
        // and is left as it is.
        server->Get(".*",
                    [this, site](const httplib::Request& req, httplib::Response& res)
                    {
                        Handle(site, req, res);
                        Encode(site, req, res, CAnswerCompressor::Effort::Fast);
                    });
        // A positive port is demanded exactly and fails if it is taken. Otherwise the system picks
        // a free one.
        const int wanted = options.ports[static_cast<std::size_t>(site)];
        int port = wanted;
        if (wanted > 0)
        {
            if (!server->bind_to_port("127.0.0.1", wanted))
                port = -1;
        }
        else
            port = server->bind_to_any_port("127.0.0.1");
        // The library closes the socket of a failed bind itself.
        if (port <= 0)
            sockets[static_cast<std::size_t>(site)] = -1;
        // The callback set above refers to a local array. Replacing it once the bind is done
        // leaves the server, which outlives this function, without a reference to it.
        server->set_socket_options(ReuseAddress);
        if (port <= 0)
        {
            // Closes the sockets of the sites bound before this one.
            closeBound();
            return false;
        }
        ports[static_cast<std::size_t>(site)] = port;
        servers[static_cast<std::size_t>(site)] = std::move(server);
    }

    {
        // The ports are published together with m_running under one lock, so a caller does not see
        // a running site with port 0.
        std::lock_guard lock(m_mutex);
        for (int site = 0; site < siteCount; ++site)
        {
            SiteState& s = m_sites[static_cast<std::size_t>(site)];
            s.port = ports[static_cast<std::size_t>(site)];
            // Samples are added on the first start that asks for them. A restart neither
            // duplicates them nor brings back those a caller has removed.
            if (options.sampleItems && !s.samplesAdded)
                for (const Item& item : demosite::SampleItems(site))
                    AddItemLocked(site, item, nullptr);
            s.samplesAdded = s.samplesAdded || options.sampleItems;
        }
        m_running = true;
    }
    for (int site = 0; site < siteCount; ++site)
    {
        // The thread gets a plain pointer while m_servers owns the server. That holds because
        // StopServers() joins the thread before it resets the owner.
        httplib::Server* server = servers[static_cast<std::size_t>(site)].get();
        m_servers[static_cast<std::size_t>(site)] =
            std::move(servers[static_cast<std::size_t>(site)]);
        m_threads[static_cast<std::size_t>(site)] =
            std::thread([server] { server->listen_after_bind(); });
    }
    // A stop that comes before the accept loop runs would be lost, so the
    // start returns only once every loop is running.
    for (const auto& server : m_servers)
    {
        // The limit keeps a start from waiting forever on a loop that does not come up.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server->is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void CDemoSite::Stop()
{
    std::lock_guard life(m_lifecycleMutex);
    StopServers();
}

// The caller holds m_lifecycleMutex. m_mutex is released before the threads are joined, because a
// request still being answered may need it to finish.
void CDemoSite::StopServers()
{
    {
        std::lock_guard lock(m_mutex);
        // Nothing to do for a site that is not running, which makes repeated stops and the stop in
        // the destructor harmless.
        if (!m_running)
            return;
        // Set before the wake-up, so that handlers waiting in Pause() see it, and the
        // endless-looking bodies end at their next chunk.
        m_stopping = true;
    }
    m_wake.notify_all();
    // The order is fixed: end the accept loops, join their threads, then destroy the servers those
    // threads were using.
    for (auto& server : m_servers)
        if (server)
            server->stop();
    for (auto& thread : m_threads)
        if (thread.joinable())
            thread.join();
    for (auto& server : m_servers)
        server.reset();
    // The flag is cleared only after the threads are gone. Cleared earlier, a handler could miss
    // the stop and sleep out its full delay.
    std::lock_guard lock(m_mutex);
    for (SiteState& s : m_sites)
        s.port = 0;
    m_running = false;
    m_stopping = false;
}

bool CDemoSite::IsRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_running;
}

const char* CDemoSite::SiteName(int site)
{
    static constexpr std::array<const char*, siteCount> kNames = {"United States", "Australia",
                                                                  "United Kingdom", "Canada"};
    return ValidSite(site) ? kNames[static_cast<std::size_t>(site)] : "";
}

// 0 stands for an unknown site as well as for one that is stopped.
int CDemoSite::Port(int site) const
{
    std::lock_guard lock(m_mutex);
    return ValidSite(site) ? m_sites[static_cast<std::size_t>(site)].port : 0;
}

// Takes m_mutex through Port(), so it is for code that does not hold the lock. Code that does uses
// UrlLocked().
std::string CDemoSite::Host(int site) const
{
    return "127.0.0.1:" + std::to_string(Port(site));
}

std::string CDemoSite::BaseUrl(int site) const
{
    return "http://" + Host(site);
}

// The query goes in as given, so the caller must already have encoded spaces and special
// characters.
std::string CDemoSite::SearchPath(const std::string& query, bool titlesAndDescriptions)
{
    return "/sch/i.html?_nkw=" + query + (titlesAndDescriptions ? "&LH_TitleDesc=1" : "");
}

std::vector<std::pair<std::string, std::string>> CDemoSite::HostSettings() const
{
    std::vector<std::pair<std::string, std::string>> settings;
    for (int site = 0; site < siteCount; ++site)
        for (const char* role : kRoles)
            settings.emplace_back("Site" + std::to_string(site) + "." + role, Host(site));
    settings.emplace_back("Product8.Pad", BaseUrl(UnitedStates) + padPath);
    settings.emplace_back("Product8.Download", BaseUrl(UnitedStates) + downloadPath);
    return settings;
}

// Stops at the first value that cannot be written, and values before it may already be stored.
// True means that all were set and flushed.
bool CDemoSite::WriteHostSettings() const
{
    std::unique_ptr<CSettingsKey> key = CSettingsKey::Create(CSettingsKey::UserHive, hostsKey);
    if (!key)
        return false;
    for (const auto& [name, value] : HostSettings())
        if (!key->SetText(name, value))
            return false;
    return key->Flush();
}

void CDemoSite::SetClockSkew(int site, int seconds)
{
    std::lock_guard lock(m_mutex);
    // The setters for one or all sites share this loop: allSites matches each index, and an
    // unknown site matches none and changes nothing.
    for (int s = 0; s < siteCount; ++s)
        if (site == allSites || site == s)
            m_sites[static_cast<std::size_t>(s)].skew = seconds;
}

int CDemoSite::ClockSkew(int site) const
{
    std::lock_guard lock(m_mutex);
    return ValidSite(site) ? m_sites[static_cast<std::size_t>(site)].skew : 0;
}

DateTime CDemoSite::SiteNow(int site) const
{
    std::lock_guard lock(m_mutex);
    return DateTime::FromUnixTime(static_cast<std::time_t>(SiteSecondsLocked(site)));
}

std::int64_t CDemoSite::SiteSecondsLocked(int site) const
{
    const std::int64_t ms = CClock::EpochMs();
    // Rounds down for times before 1970 too: -1500 ms gives -(2499 / 1000) = -2, where plain
    // division would give -1.
    const std::int64_t seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    return seconds + (ValidSite(site) ? m_sites[static_cast<std::size_t>(site)].skew : 0);
}

std::string CDemoSite::AddItem(int site, const Item& item, std::uint64_t* number)
{
    if (!ValidSite(site))
        return {};
    std::lock_guard lock(m_mutex);
    return AddItemLocked(site, item, number);
}

// The caller holds m_mutex and has checked the site.
std::string CDemoSite::AddItemLocked(int site, const Item& item, std::uint64_t* number)
{
    SiteState& s = m_sites[static_cast<std::size_t>(site)];
    auto listing = std::make_shared<Listing>();
    listing->item = item;
    if (listing->item.title.empty())
        listing->item.title = "Untitled item";
    // Number 0 asks for the next free one, passing over numbers that callers chose themselves. A
    // number given by the caller is used as it is and replaces a listing that already has it.
    if (listing->item.number == 0)
    {
        while (s.items.count(s.nextNumber))
            ++s.nextNumber;
        listing->item.number = s.nextNumber++;
    }
    const std::int64_t now = SiteSecondsLocked(site);
    // A valid absolute end, in site time, takes precedence over the relative one.
    listing->endSec = item.endTime && item.endTime->IsValid()
                          ? static_cast<std::int64_t>(item.endTime->ToUnixTime())
                          : now + item.endsInSeconds;
    listing->baseSec = now;
    listing->baseCents = Cents(item.startPrice);
    listing->baseBids = std::max(0, item.bids);
    if (number)
        *number = listing->item.number;
    // Built before the listing is moved into the map and the local pointer becomes empty.
    std::string url = UrlLocked(site, *listing);
    s.items[listing->item.number] = std::move(listing);
    return url;
}

// The pointer is good only while m_mutex stays held, since RemoveItem() on another thread may
// destroy the listing afterwards.
CDemoSite::Listing* CDemoSite::FindLocked(int site, std::uint64_t number)
{
    if (!ValidSite(site))
        return nullptr;
    auto& items = m_sites[static_cast<std::size_t>(site)].items;
    const auto it = items.find(number);
    return it == items.end() ? nullptr : it->second.get();
}

std::string CDemoSite::UrlLocked(int site, const Listing& listing) const
{
    return "http://127.0.0.1:" + std::to_string(m_sites[static_cast<std::size_t>(site)].port) +
           demosite::ItemPath(listing.item);
}

bool CDemoSite::RemoveItem(int site, std::uint64_t number)
{
    std::lock_guard lock(m_mutex);
    // The site is checked first, so the array is not indexed with an unknown one.
    return ValidSite(site) && m_sites[static_cast<std::size_t>(site)].items.erase(number) > 0;
}

// The time is meant on the site's own clock, skew included. An invalid time changes nothing and
// returns false.
bool CDemoSite::SetItemEnd(int site, std::uint64_t number, const DateTime& siteTime)
{
    std::lock_guard lock(m_mutex);
    Listing* listing = FindLocked(site, number);
    if (!listing || !siteTime.IsValid())
        return false;
    listing->endSec = static_cast<std::int64_t>(siteTime.ToUnixTime());
    return true;
}

bool CDemoSite::SetItemEndIn(int site, std::uint64_t number, std::int64_t seconds)
{
    std::lock_guard lock(m_mutex);
    Listing* listing = FindLocked(site, number);
    if (!listing)
        return false;
    // Counted from the site's present second. Zero or a negative value ends the item at once.
    listing->endSec = SiteSecondsLocked(site) + seconds;
    return true;
}

bool CDemoSite::SetItemPrice(int site, std::uint64_t number, double price, int bids)
{
    std::lock_guard lock(m_mutex);
    Listing* listing = FindLocked(site, number);
    if (!listing)
        return false;
    const std::int64_t now = SiteSecondsLocked(site);
    // Taken before the starting point moves, because a negative bids argument means to keep the
    // count reached so far. With 2 base bids and one more every 60 seconds, a change after 180
    // seconds stores 5 as the new base.
    const ItemState state = StateLocked(site, *listing, now);
    listing->baseSec = now;
    listing->baseCents = Cents(price);
    listing->baseBids = bids >= 0 ? bids : state.bids;
    // The pages are given the item as well as its computed state, so a fixed price is changed in
    // both places.
    if (listing->item.kind == Kind::FixedPrice)
        listing->item.startPrice = price;
    return true;
}

bool CDemoSite::SetItemBidder(int site, std::uint64_t number, const std::string& bidder)
{
    // With one name in the list, the rotation in StateLocked() gives every bid to it. The buyer is
    // set too, as that is the name shown for a fixed-price item that has ended. An empty name
    // clears both.
    return UpdateItem(site, number,
                      [&bidder](Item& item)
                      {
                          item.bidders.clear();
                          if (!bidder.empty())
                              item.bidders.push_back(bidder);
                          item.buyer = bidder;
                      });
}

bool CDemoSite::SetItemShipping(int site, std::uint64_t number, std::optional<double> shipping)
{
    return UpdateItem(site, number, [shipping](Item& item) { item.shipping = shipping; });
}

bool CDemoSite::UpdateItem(int site, std::uint64_t number, const std::function<void(Item&)>& change)
{
    std::lock_guard lock(m_mutex);
    Listing* listing = FindLocked(site, number);
    if (!listing)
        return false;
    // The change works on a copy, so the listing stays whole if the callback throws. The callback
    // runs with m_mutex held and should do no more than edit the item.
    Item copy = listing->item;
    change(copy);
    // The number is the key in the map and must not be altered by the callback.
    copy.number = number;
    if (copy.title.empty())
        copy.title = "Untitled item";
    listing->item = std::move(copy);
    return true;
}

// Derives everything from the listing and the given second without changing either, so the same
// now gives the same answer. The caller holds m_mutex.
CDemoSite::ItemState CDemoSite::StateLocked(int site, const Listing& listing,
                                            std::int64_t now) const
{
    const Item& item = listing.item;
    ItemState st;
    st.found = true;
    st.number = item.number;
    st.layout = item.layout;
    st.url = UrlLocked(site, listing);
    st.path = demosite::ItemPath(item);
    st.title = item.title;
    st.ended = now >= listing.endSec;
    st.secondsLeft = st.ended ? 0 : listing.endSec - now;

    std::int64_t autoBids = 0;
    if (item.kind != Kind::FixedPrice && item.bidEverySeconds > 0)
    {
        // Bidding stops at the end. With the base at 1000, the end at 1100 and a bid every 30
        // seconds, a look at 1200 counts up to 1100 and finds 100 / 30 = 3 bids.
        const std::int64_t until = std::min(now, listing.endSec);
        if (until > listing.baseSec)
            autoBids = (until - listing.baseSec) / item.bidEverySeconds;
    }
    const bool fixed = item.kind == Kind::FixedPrice;
    st.bids = fixed ? 0 : listing.baseBids + static_cast<int>(autoBids);
    // Those 3 bids at an increment of 0.50 raise a base of 10.00 to 1000 + 3 * 50 = 1150 cents. A
    // fixed price does not move.
    const std::int64_t cents =
        fixed ? listing.baseCents : listing.baseCents + autoBids * Cents(item.bidIncrement);
    st.price = demosite::FormatMoney(site, cents);
    if (fixed)
        st.priceLabel = st.ended && !item.buyer.empty() ? "Sold for:" : "Price:";
    else if (st.ended)
        st.priceLabel = st.bids > 0 ? "Winning bid:" : "Starting bid:";
    else
        st.priceLabel = st.bids > 0 ? "Current bid:" : "Starting bid:";

    // Without a shipping value the text stays empty, which is different from free shipping, where
    // the wording follows the site.
    if (item.shipping)
    {
        const std::int64_t ship = Cents(*item.shipping);
        if (ship > 0)
            st.shipping = demosite::FormatMoney(site, ship);
        else
            st.shipping = site == UnitedKingdom || site == Australia ? "Free" : "FREE";
    }

    // A fixed-price item names its buyer once it has ended. In an auction the bidders take turns:
    // with 3 names and 5 bids the index is 4 % 3 = 1, the second name.
    if (fixed)
    {
        if (st.ended)
            st.bidder = item.buyer;
    }
    else if (st.bids > 0 && !item.bidders.empty())
        st.bidder = item.bidders[static_cast<std::size_t>(st.bids - 1) % item.bidders.size()];
    st.bidderLink = demosite::EscapeUserId(st.bidder);
    st.seller = item.seller;
    st.sellerLink = demosite::EscapeUserId(item.seller);

    // An auction offers its buy-now price until the first bid arrives. A fixed-price item offers
    // its own price until it ends.
    if (!st.ended && item.kind == Kind::AuctionBuyItNow && st.bids == 0)
        st.buyItNow = demosite::FormatMoney(site, Cents(item.buyItNowPrice));
    else if (!st.ended && fixed)
        st.buyItNow = st.price;

    st.end = DateTime::FromUnixTime(static_cast<std::time_t>(listing.endSec));
    st.endText = demosite::EndTimeText(site, st.end);
    // The end date can be left out only on a running fixed-price item in the current layout; in
    // other cases the wish is ignored.
    st.noEndDate = item.noEndDate && fixed && item.layout == Layout::Current && !st.ended;
    return st;
}

// An unknown site or number gives a default state. StateLocked() is what sets found, so callers
// check that field.
CDemoSite::ItemState CDemoSite::GetItemState(int site, std::uint64_t number) const
{
    std::lock_guard lock(m_mutex);
    if (!ValidSite(site))
        return {};
    const auto& items = m_sites[static_cast<std::size_t>(site)].items;
    const auto it = items.find(number);
    if (it == items.end())
        return {};
    return StateLocked(site, *it->second, SiteSecondsLocked(site));
}

std::vector<CDemoSite::ItemState> CDemoSite::Items(int site) const
{
    std::lock_guard lock(m_mutex);
    std::vector<ItemState> states;
    if (!ValidSite(site))
        return states;
    // One reading of the clock for the whole list, so the states agree with each other.
    const std::int64_t now = SiteSecondsLocked(site);
    for (const auto& [number, listing] : m_sites[static_cast<std::size_t>(site)].items)
        states.push_back(StateLocked(site, *listing, now));
    return states;
}

std::string CDemoSite::ItemUrl(int site, std::uint64_t number) const
{
    std::lock_guard lock(m_mutex);
    if (!ValidSite(site))
        return {};
    const auto& items = m_sites[static_cast<std::size_t>(site)].items;
    const auto it = items.find(number);
    return it == items.end() ? std::string() : UrlLocked(site, *it->second);
}

void CDemoSite::SetTimePageFault(int site, TimePageFault fault)
{
    std::lock_guard lock(m_mutex);
    for (int s = 0; s < siteCount; ++s)
        if (site == allSites || site == s)
            m_sites[static_cast<std::size_t>(s)].timeFault = fault;
}

void CDemoSite::SetBlocking(int site, Blocking mode)
{
    std::lock_guard lock(m_mutex);
    for (int s = 0; s < siteCount; ++s)
        if (site == allSites || site == s)
            m_sites[static_cast<std::size_t>(s)].blocking = mode;
}

CDemoSite::Blocking CDemoSite::GetBlocking(int site) const
{
    std::lock_guard lock(m_mutex);
    return ValidSite(site) ? m_sites[static_cast<std::size_t>(site)].blocking : Blocking::None;
}

const char* CDemoSite::BlockingName(Blocking mode)
{
    for (const BlockingEntry& entry : kBlockings)
        if (entry.mode == mode)
            return entry.name;
    return "off";
}

std::optional<CDemoSite::Blocking> CDemoSite::BlockingFromName(const std::string& name)
{
    for (const BlockingEntry& entry : kBlockings)
        if (name == entry.name)
            return entry.mode;
    return std::nullopt;
}

const std::vector<CDemoSite::Blocking>& CDemoSite::AllBlockings()
{
    // Filled on the first call and shared from then on; C++ makes the initialisation of a local
    // static thread-safe. None is left out, as it blocks nothing.
    static const std::vector<Blocking> all = []
    {
        std::vector<Blocking> modes;
        for (const BlockingEntry& entry : kBlockings)
            if (entry.mode != Blocking::None)
                modes.push_back(entry.mode);
        return modes;
    }();
    return all;
}

// An empty text brings back the built-in error page, which Block() falls back to.
void CDemoSite::SetErrorPageBody(const std::string& html)
{
    std::lock_guard lock(m_mutex);
    m_errorPageBody = html;
}

// Called without m_mutex, as it locks for the page text and again through BaseUrl(). The other
// values it needs arrive as arguments copied by Handle().
void CDemoSite::Block(int site, Blocking mode, const httplib::Request& req, const Item& item,
                      const ItemState& state, int skew, httplib::Response& res)
{
    std::string errorPage;
    {
        std::lock_guard lock(m_mutex);
        errorPage = m_errorPageBody;
    }
    if (errorPage.empty())
        errorPage = demosite::SiteErrorPage();
    switch (mode)
    {
    case Blocking::BotCheck:
        res.set_content(demosite::BotCheckPage(), "text/html; charset=utf-8");
        return;
    case Blocking::Challenge:
        // The address asked for travels along in encoded form. The path it leads to is answered by
        // Handle() with the bot check page.
        res.set_redirect(std::string(challengePath) +
                             "?ap=1&appName=orch&ru=" + PercentEncoded(BaseUrl(site) + req.target),
                         307);
        return;
    case Blocking::ErrorPage:
    case Blocking::Gone:
        // Both modes send the same page and differ in the status.
        res.status = mode == Blocking::Gone ? 404 : 403;
        res.set_content(errorPage, "text/html; charset=utf-8");
        return;
    case Blocking::TooManyRequests:
    case Blocking::Unavailable:
        res.status = mode == Blocking::Unavailable ? 503 : 429;
        res.set_content(demosite::ErrorPage(site, res.status), kHtml);
        return;
    case Blocking::Empty:
        // No status is set here or for the bot check, so the library sends 200: a client cannot
        // tell these from a real page by the status.
        res.set_content("", "text/html; charset=utf-8");
        return;
    case Blocking::OtherItem:
    {
        // Today's page of the next listing, whatever layout the asked one has.
        Item other = item;
        ItemState otherState = state;
        other.layout = Layout::Current;
        // The page names the number after the one asked for, so a client that compares numbers can
        // notice the wrong listing.
        otherState.number = state.number + 1;
        otherState.layout = Layout::Current;
        otherState.title = "Another listing of this seller";
        res.set_content(demosite::CurrentItemPage(site, other, otherState, skew),
                        "text/html; charset=utf-8");
        return;
    }
    case Blocking::None:
        break;
    }
}

void CDemoSite::SetMisbehaviour(int site, const std::string& target, Misbehaviour mode)
{
    std::lock_guard lock(m_mutex);
    for (int s = 0; s < siteCount; ++s)
    {
        if (site != allSites && site != s)
            continue;
        // Keyed by the full target including its query, since Handle() looks up the raw request
        // target.
        auto& modes = m_sites[static_cast<std::size_t>(s)].misbehaviours;
        if (mode == Misbehaviour::None)
            modes.erase(target);
        else
            modes[target] = mode;
    }
}

void CDemoSite::SetResponseDelay(int site, int ms)
{
    std::lock_guard lock(m_mutex);
    for (int s = 0; s < siteCount; ++s)
        if (site == allSites || site == s)
            m_sites[static_cast<std::size_t>(s)].delayMs = std::max(0, ms);
}

void CDemoSite::SetDateHeaders(int site, bool on)
{
    std::lock_guard lock(m_mutex);
    for (int s = 0; s < siteCount; ++s)
        if (site == allSites || site == s)
            m_sites[static_cast<std::size_t>(s)].dateHeaders = on;
}

// Served for an exact match of the target, query included, ahead of the built-in pages. Adding the
// same target again replaces the file.
void CDemoSite::AddStaticFile(int site, const std::string& target, const std::string& contentType,
                              const std::string& body)
{
    std::lock_guard lock(m_mutex);
    for (int s = 0; s < siteCount; ++s)
        if (site == allSites || site == s)
            m_sites[static_cast<std::size_t>(s)].files[target] = StaticFile{contentType, body};
}

void CDemoSite::RemoveStaticFile(int site, const std::string& target)
{
    std::lock_guard lock(m_mutex);
    for (int s = 0; s < siteCount; ++s)
        if (site == allSites || site == s)
            m_sites[static_cast<std::size_t>(s)].files.erase(target);
}

int CDemoSite::RequestCount(int site, const std::string& target) const
{
    std::lock_guard lock(m_mutex);
    if (!ValidSite(site))
        return 0;
    const auto& counts = m_sites[static_cast<std::size_t>(site)].targetCounts;
    const auto it = counts.find(target);
    return it == counts.end() ? 0 : it->second;
}

int CDemoSite::ItemRequestCount(int site, std::uint64_t number) const
{
    std::lock_guard lock(m_mutex);
    if (!ValidSite(site))
        return 0;
    const auto& counts = m_sites[static_cast<std::size_t>(site)].itemCounts;
    const auto it = counts.find(number);
    return it == counts.end() ? 0 : it->second;
}

int CDemoSite::TotalRequests(int site) const
{
    std::lock_guard lock(m_mutex);
    return ValidSite(site) ? m_sites[static_cast<std::size_t>(site)].total : 0;
}

// Needs no lock: the counter is atomic, and the pointer to it does not change after construction.
int CDemoSite::AcceptedConnections(int site) const
{
    return ValidSite(site) ? m_accepted[static_cast<std::size_t>(site)]->load() : 0;
}

int CDemoSite::TotalRequests() const
{
    std::lock_guard lock(m_mutex);
    int total = 0;
    for (const SiteState& s : m_sites)
        total += s.total;
    return total;
}

// Returns a copy, so the caller can read it while requests keep arriving. The log holds the latest
// requests and not necessarily all of them.
std::vector<CDemoSite::Request> CDemoSite::Requests(int site) const
{
    std::lock_guard lock(m_mutex);
    return ValidSite(site) ? m_sites[static_cast<std::size_t>(site)].log : std::vector<Request>();
}

void CDemoSite::ResetCounters()
{
    std::lock_guard lock(m_mutex);
    // The counters are zeroed in place, because running pools hold pointers to these same objects.
    for (const auto& accepted : m_accepted)
        *accepted = 0;
    for (SiteState& s : m_sites)
    {
        s.targetCounts.clear();
        s.itemCounts.clear();
        s.total = 0;
        s.log.clear();
    }
}

void CDemoSite::Encode(int site, const httplib::Request& req, httplib::Response& res,
                       CAnswerCompressor::Effort effort)
{
    // Answers sent by a content provider (the misbehaving bodies), byte
    // ranges and answers already encoded go out as they are.
    if (res.body.empty() || !req.ranges.empty() || res.has_header("Content-Encoding"))
        return;
    // Copied, since the header it comes from is erased further down.
    const std::string type = res.get_header_value("Content-Type");
    if (!CAnswerCompressor::Compressible(type))
        return;
    // The answer depends on what the client accepts: caches must know.
    res.set_header("Vary", "Accept-Encoding");
    const CAnswerCompressor::Encoding encoding =
        CAnswerCompressor::Choose(req.get_header_value("Accept-Encoding"));
    if (encoding == CAnswerCompressor::Encoding::None)
        return;
    // The site is part of the key, so two sites answering the same target do not keep replacing
    // each other's entry.
    std::shared_ptr<const std::string> bytes =
        m_compressor.Compress(std::to_string(site) + ' ' + req.target, res.body, encoding, effort);
    if (!bytes)
        return;
    // The library compresses a body it is given, even one that says it is
    // encoded already; a body from a provider of known length it sends as
    // it is.
    res.body.clear();
    // set_content_provider() adds its own Content-Type, and leaving the old one would send the
    // header twice.
    res.headers.erase("Content-Type");
    // Read before the call, because the pointer is moved into the lambda and arguments have no
    // fixed order of evaluation.
    const std::size_t size = bytes->size();
    // The lambda owns a share of the bytes, so they last until they are sent even if the
    // compressor drops its entry meanwhile.
    res.set_content_provider(
        size, type,
        [bytes = std::move(bytes)](std::size_t offset, std::size_t length, httplib::DataSink& sink)
        { return sink.write(bytes->data() + offset, length); });
    res.set_header("Content-Encoding", CAnswerCompressor::Name(encoding));
}

// True when the whole time has passed, false when a stop cut it short. The wait releases m_mutex,
// so other requests go on, and the condition covers both false wake-ups and a stop that came
// before the wait.
bool CDemoSite::Pause(int ms)
{
    std::unique_lock lock(m_mutex);
    return !m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping; });
}

// The first match decides: a configured fault, a fixed "/bad/" path, a static file, the control
// and challenge paths, item pages, and then the remaining pages, with 404 at the end. Moving a
// step changes which answer wins.
void CDemoSite::Handle(int site, const httplib::Request& req, httplib::Response& res)
{
    const std::string& target = req.target;
    const std::size_t q = target.find('?');
    const std::string path = target.substr(0, q);
    const std::string query = q == std::string::npos ? std::string() : target.substr(q + 1);
    const std::optional<std::string> itemNumber = ItemNumberText(target);

    int delayMs = 0;
    bool dateHeader = true;
    Misbehaviour mode = Misbehaviour::None;
    // What the answer needs is copied out under one lock, so delays and page building run without
    // it and do not block other requests.
    std::optional<StaticFile> file;
    {
        std::lock_guard lock(m_mutex);
        SiteState& s = m_sites[static_cast<std::size_t>(site)];
        ++s.total;
        ++s.targetCounts[target];
        // At most 19 digits are converted. The largest such number is below 2^64, so stoull()
        // cannot throw here.
        if (itemNumber && !itemNumber->empty() && itemNumber->size() < 20)
            ++s.itemCounts[std::stoull(*itemNumber)];
        Request record;
        record.site = site;
        record.method = req.method;
        record.target = target;
        record.userAgent = req.get_header_value("User-Agent");
        for (const auto& [name, value] : req.headers)
            record.headers.emplace_back(name, value);
        // Drops the oldest 1000 records in one go on reaching 4000, so the costly shift of the
        // rest happens once per thousand requests.
        if (s.log.size() >= kLogLimit)
            s.log.erase(s.log.begin(), s.log.begin() + kLogLimit / 4);
        s.log.push_back(std::move(record));
        delayMs = s.delayMs;
        dateHeader = s.dateHeaders;
        const auto m = s.misbehaviours.find(target);
        if (m != s.misbehaviours.end())
            mode = m->second;
        const auto f = s.files.find(target);
        if (f != s.files.end())
            file = f->second;
    }

    // The request has been counted by now, so a client that gives up during the delay still shows
    // in the counters.
    if (delayMs > 0 && !Pause(delayMs))
    {
        res.status = 503;
        res.set_content(demosite::ErrorPage(site, 503), kHtml);
        return;
    }
    if (dateHeader)
    {
        // The site's clock as the header gives it: UTC, whole seconds.
        std::time_t site_time = 0;
        {
            std::lock_guard lock(m_mutex);
            site_time = static_cast<std::time_t>(CClock::EpochMs() / 1000 +
                                                 m_sites[static_cast<std::size_t>(site)].skew);
        }
        std::tm tm{};
        gmtime_r(&site_time, &tm);
        // HTTP wants English names, whereas strftime() would follow the program's locale.
        static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        char date[40];
        std::snprintf(date, sizeof date, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[tm.tm_wday],
                      tm.tm_mday, months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min,
                      tm.tm_sec);
        res.set_header("Date", date);
    }
    // A fault set for this very target takes precedence over the one a "/bad/" path stands for.
    if (mode == Misbehaviour::None)
        mode = BadPathMode(path);
    if (mode != Misbehaviour::None)
    {
        Misbehave(site, mode, req, res);
        return;
    }
    if (file)
    {
        res.set_content(file->body, file->contentType);
        // The file's bytes stay the same between requests, so the slow setting is paid for once
        // and the store answers afterwards.
        Encode(site, req, res, CAnswerCompressor::Effort::Best);
        return;
    }
    // The text after the prefix is the mode's name, so ending the path in "429" selects
    // TooManyRequests and "off" returns to normal pages.
    if (path.rfind(controlPath, 0) == 0)
    {
        const std::string name = path.substr(std::string_view(controlPath).size());
        const std::optional<Blocking> blocking = BlockingFromName(name);
        if (!blocking)
        {
            res.status = 404;
            res.set_content("Unknown kind: " + name + "\n", "text/plain");
            return;
        }
        // Switches all the sites, whichever one received the request. SetBlocking() takes m_mutex
        // itself, so it must not be held here.
        SetBlocking(allSites, *blocking);
        res.set_content(std::string("Item pages of every demo site now answer as: ") +
                            BlockingName(*blocking) + "\n",
                        "text/plain");
        return;
    }
    if (path == challengePath)
    {
        res.set_content(demosite::BotCheckPage(), "text/html; charset=utf-8");
        return;
    }

    if (itemNumber)
    {
        Item item;
        ItemState state;
        std::int64_t now = 0;
        int skew = 0;
        Blocking blocking = Blocking::None;
        {
            // The item and its state are read under the same lock and for the same second, so the
            // page cannot mix two versions of a listing.
            std::lock_guard lock(m_mutex);
            now = SiteSecondsLocked(site);
            skew = m_sites[static_cast<std::size_t>(site)].skew;
            blocking = m_sites[static_cast<std::size_t>(site)].blocking;
            const auto& items = m_sites[static_cast<std::size_t>(site)].items;
            // A missing number or one of 20 digits and more is treated as not found, because
            // stoull() would throw on it.
            const auto it = itemNumber->empty() || itemNumber->size() >= 20
                                ? items.end()
                                : items.find(std::stoull(*itemNumber));
            if (it != items.end())
            {
                item = it->second->item;
                state = StateLocked(site, *it->second, now);
            }
        }
        // OtherItem builds its page from the listing asked for and so needs one. The other modes
        // answer for unknown numbers as well.
        if (blocking != Blocking::None && (state.found || blocking != Blocking::OtherItem))
            Block(site, blocking, req, item, state, skew, res);
        else if (state.found && item.layout == Layout::Current)
            res.set_content(demosite::CurrentItemPage(site, item, state, skew),
                            "text/html; charset=utf-8");
        else if (state.found)
            res.set_content(
                demosite::ItemPage(site, item, state,
                                   DateTime::FromUnixTime(static_cast<std::time_t>(now))),
                item.layout == Layout::Modern ? "text/html; charset=UTF-8" : kHtml);
        else
            res.set_content(demosite::ItemNotFoundPage(site, *itemNumber), kHtml);
        return;
    }

    const std::string lowerPath = Lower(path);
    if (path == "/" || lowerPath == "/index.html")
    {
        std::vector<demosite::ItemLink> links;
        {
            std::lock_guard lock(m_mutex);
            const std::int64_t now = SiteSecondsLocked(site);
            for (const auto& [number, listing] : m_sites[static_cast<std::size_t>(site)].items)
            {
                const ItemState st = StateLocked(site, *listing, now);
                links.push_back(
                    {st.url, st.title, st.price,
                     st.ended ? "Ended" : demosite::TimeLeftText(st.secondsLeft, Layout::Modern)});
            }
        }
        res.set_content(demosite::HomePage(site, links), kHtml);
        return;
    }
    if (lowerPath == "/ws/ebayisapi.dll")
    {
        if (StartsWithNoCase(query, "EbayTime"))
        {
            DateTime now;
            TimePageFault fault = TimePageFault::None;
            {
                std::lock_guard lock(m_mutex);
                now = DateTime::FromUnixTime(static_cast<std::time_t>(SiteSecondsLocked(site)));
                fault = m_sites[static_cast<std::size_t>(site)].timeFault;
            }
            // Gone is dealt with here by its status. The other faults change the page itself and
            // are passed on to TimePage().
            if (fault == TimePageFault::Gone)
            {
                res.status = 404;
                res.set_content(demosite::ErrorPage(site, 404), kHtml);
                return;
            }
            res.set_content(demosite::TimePage(site, now, fault), kHtml);
            return;
        }
        // Other commands get a page that names them, cut at the first "&".
        const std::string command = query.substr(0, query.find('&'));
        res.set_content(demosite::NotInDemoPage(site, command.empty() ? "eBay" : command), kHtml);
        return;
    }
    // Today's search page, and the classic one.
    if (lowerPath == "/sch/i.html" || lowerPath == "/search/search.dll")
    {
        // The two search pages differ in the parameter names for the text and for including
        // descriptions.
        const bool today = lowerPath == "/sch/i.html";
        const std::string text = QueryParam(query, today ? "_nkw" : "query");
        const bool descriptions =
            query.find(today ? "LH_TitleDesc=1" : "sotextsearched=2") != std::string::npos;
        std::vector<std::string> words;
        // Splits at spaces. Runs of them add no empty words, so "brass  clock" gives two.
        for (std::size_t pos = 0; pos < text.size();)
        {
            const std::size_t space = std::min(text.find(' ', pos), text.size());
            if (space > pos)
                words.push_back(text.substr(pos, space - pos));
            pos = space + 1;
        }
        std::vector<demosite::ItemLink> results;
        {
            std::lock_guard lock(m_mutex);
            const std::int64_t now = SiteSecondsLocked(site);
            for (const auto& [number, listing] : m_sites[static_cast<std::size_t>(site)].items)
            {
                const std::string haystack =
                    descriptions ? listing->item.title + " " + listing->item.description
                                 : listing->item.title;
                // All the words must occur, in whatever order, and parts of words count: "clock"
                // finds "Clockwork".
                const bool all =
                    std::all_of(words.begin(), words.end(),
                                [&](const std::string& w) { return ContainsNoCase(haystack, w); });
                // all_of() is true for an empty list, so an empty search has to be turned away
                // separately or it would find everything.
                if (words.empty() || !all)
                    continue;
                const ItemState st = StateLocked(site, *listing, now);
                results.push_back(
                    {st.url, st.title, st.price,
                     st.ended ? "Ended" : demosite::TimeLeftText(st.secondsLeft, Layout::Modern)});
            }
        }
        res.set_content(demosite::SearchPage(site, text, descriptions, results), kHtml);
        return;
    }
    if (path == padPath || path == downloadPath)
    {
        // The files carry the address of the site that was asked, with its present port. BaseUrl()
        // locks, so m_mutex must be free here.
        const std::string base = BaseUrl(site);
        if (path == padPath)
            res.set_content(demosite::PadFile(base), "text/xml");
        else
            res.set_content(demosite::DownloadPage(base), kHtml);
        return;
    }
    if (lowerPath.rfind("/pics/", 0) == 0)
    {
        res.set_content(reinterpret_cast<const char*>(kGif), sizeof kGif, "image/gif");
        return;
    }
    res.status = 404;
    res.set_content(demosite::ErrorPage(site, 404), kHtml);
}

// Hang waits inside this call. Reset, Huge and Slow only install a provider, which the library
// calls for the body after this function has returned.
void CDemoSite::Misbehave(int site, Misbehaviour mode, const httplib::Request& req,
                          httplib::Response& res)
{
    Options options;
    {
        std::lock_guard lock(m_mutex);
        options = m_options;
    }
    switch (mode)
    {
    case Misbehaviour::Hang:
        // The client has long given up by the time this answers, if ever.
        Pause(options.hangMs);
        res.status = 503;
        res.set_content(demosite::ErrorPage(site, 503), kHtml);
        return;
    case Misbehaviour::Reset:
    {
        // Announces a whole page, sends a quarter of it, then hangs up.
        constexpr std::size_t total = 64 * 1024;
        // 16384 of the announced 65536 bytes go out. The next call finds the offset at that mark
        // and returns false, so the library gives up on the response.
        constexpr std::size_t sent = total / 4;
        res.set_content_provider(total, "text/html",
                                 [](std::size_t offset, std::size_t, httplib::DataSink& sink)
                                 {
                                     if (offset >= sent)
                                         return false;
                                     const std::string chunk =
                                         demosite::HugePageChunk(total, offset, sent - offset);
                                     return sink.write(chunk.data(), chunk.size());
                                 });
        return;
    }
    case Misbehaviour::Loop:
    {
        // Redirects to the same target at the address the client used, so following it leads
        // straight back here. Without a Host header the site's own address serves.
        std::string host = req.get_header_value("Host");
        if (host.empty())
            host = Host(site);
        res.set_redirect("http://" + host + req.target, 302);
        res.set_content(demosite::ErrorPage(site, 302), kHtml);
        return;
    }
    case Misbehaviour::Huge:
    {
        const std::size_t total = options.hugeBytes;
        res.set_content_provider(
            total, "text/html",
            [this, total](std::size_t offset, std::size_t length, httplib::DataSink& sink)
            {
                {
                    // Checked before each chunk, so a stop does not wait for the whole body to be
                    // sent.
                    std::lock_guard lock(m_mutex);
                    if (m_stopping)
                        return false;
                }
                // At most 64 KB are made at a time, however much the library asks for, so a huge
                // body does not need huge memory.
                const std::string chunk = demosite::HugePageChunk(
                    total, offset, std::min<std::size_t>(length, 64 * 1024));
                return sink.write(chunk.data(), chunk.size());
            });
        return;
    }
    case Misbehaviour::Slow:
    {
        const std::size_t total = options.trickleTotal;
        // At least one byte per step, as an empty chunk would not move the offset forward and the
        // body would not end.
        const std::size_t step = std::max<std::size_t>(1, options.trickleBytes);
        const int everyMs = options.trickleEveryMs;
        res.set_content_provider(
            total, "text/html",
            [this, total, step, everyMs](std::size_t offset, std::size_t length,
                                         httplib::DataSink& sink)
            {
                // The first chunk goes out at once and each later one after a pause: 1000 bytes in
                // steps of 100 every 200 ms take nine pauses, about 1.8 seconds. A stop ends the
                // pause and with it the body.
                if (offset > 0 && !Pause(everyMs))
                    return false;
                const std::string chunk =
                    demosite::HugePageChunk(total, offset, std::min(length, step));
                return sink.write(chunk.data(), chunk.size());
            });
        return;
    }
    case Misbehaviour::Empty:
        res.status = 200;
        res.set_content("", "text/html");
        return;
    case Misbehaviour::ServerError:
        res.status = 500;
        res.set_content(demosite::ErrorPage(site, 500), kHtml);
        return;
    case Misbehaviour::None:
        break;
    }
}
