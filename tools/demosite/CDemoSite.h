#pragma once

#include "CAnswerCompressor.h"
#include "DateTime.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib
{
class Server;
struct Request;
struct Response;
} // namespace httplib

// A local stand-in for the auction site: one HTTP listener on 127.0.0.1 per
// national site (0 United States, 1 Australia, 2 United Kingdom, 3 Canada),
// each serving the home page, item pages, the official time page and search
// results in the formats the site used, plus misbehaving paths for testing
// the program's handling of a bad connection. The site's clock is the
// process clock (CClock) in local wall-clock time plus a skew per site, so
// the time offset the program measures equals that skew.
//
// Every public member may be called from any thread while the listeners run.
class CDemoSite
{
public:
    static constexpr int siteCount = 4;
    // For the setters that take a site: apply to every site.
    static constexpr int allSites = -1;
    enum Site
    {
        UnitedStates = 0,
        Australia = 1,
        UnitedKingdom = 2,
        Canada = 3
    };

    // The settings key the program reads its host names from.
    static constexpr const char* hostsKey = "SOFTWARE\\Marrowfen Software\\Lotwick\\5.0\\Hosts";
    static constexpr const char* timePath = "/ws/eBayISAPI.dll?EbayTime";
    // Every site also stands in for the maker's web server: it publishes the
    // program's PAD file, announcing a release newer than this build, and
    // the page its download offer opens.
    static constexpr const char* padPath = "/pad/lotwick-pad.xml";
    static constexpr const char* downloadPath = "/download/lotwick.html";
    static constexpr const char* padVersion = "5.30";
    static constexpr const char* padChangeNotes =
        "Faster start. New icons. Fixes for the Australian site";

    enum class Kind
    {
        Auction,
        AuctionBuyItNow, // the Buy It Now offer goes away with the first bid
        FixedPrice
    };
    // Classic: the table pages of about 2005-2007 ("Current bid:</td><td><b>");
    // Modern: the vi-is1 pages of about 2008-2010; Current: today's pages,
    // at "/itm/<slug>/<number>" (also "/itm/<number>").
    enum class Layout
    {
        Classic,
        Modern,
        Current
    };
    // How the page title frames the item title. Auto: "eBay: ..." on classic
    // pages (the national brand outside the US), " - eBay (item " on modern
    // US pages, " on eBay (item " on the other modern pages.
    enum class TitleForm
    {
        Auto,
        EbayColon,    // eBay: Old clock (item 1 end time ...)
        DashItem,     // Old clock - (item 1 end time ...)
        DashEbayItem, // Old clock - (eBay item 1 end time ...)
        DashEbay,     // Old clock - eBay (item 1 end time ...)
        OnEbay        // Old clock on eBay (item 1 end time ...)
    };
    // Auto: the query form for classic pages, the path form for modern ones.
    enum class UrlForm
    {
        Auto,
        Query, // /ws/eBayISAPI.dll?ViewItem&item=N
        Path   // /Old-clock_W0QQitemZNQQcmdZViewItem
    };
    enum class TimePageFault
    {
        None,
        MissingMarker, // the page lacks the marker the program looks for
        NoSeparator,   // the marker is there but no ", " follows it
        Unparsable,    // the time text is no date
        Gone           // the page answers 404, as today's site does
    };
    enum class Misbehaviour
    {
        None,
        Hang,       // no answer until Options::hangMs has passed or Stop()
        Reset,      // the connection closes in the middle of the body
        Loop,       // a redirect to the same URL
        Huge,       // a body of Options::hugeBytes
        Slow,       // the body trickles out a few bytes at a time
        Empty,      // status 200 with an empty body
        ServerError // status 500 with an HTML error page
    };

    // How the site answers item pages while it blocks programs that are not
    // browsers, or fails: in place of the item's page.
    enum class Blocking
    {
        None,
        BotCheck,        // 200 with the browser-check page
        Challenge,       // 307 to challengePath, which sends the browser check
        ErrorPage,       // 403 with the site's error page
        TooManyRequests, // 429
        Unavailable,     // 503
        Empty,           // 200 with an empty body
        OtherItem,       // 200 with today's page of another item
        Gone             // 404 with the site's error page: the listing is gone
    };
    static constexpr const char* challengePath = "/splashui/challenge";
    // Visiting controlPath + a blocking's name ("botcheck", ... or "off")
    // switches every site's item pages to it.
    static constexpr const char* controlPath = "/demo/block/";

    // One listing. Prices are in the site's currency.
    struct Item
    {
        std::uint64_t number = 0; // 0: the site's next free number
        std::string title;        // HTML text: "AT&amp;T" reads as AT&T
        std::string description;  // HTML body text; empty: made from the title
        Kind kind = Kind::Auction;
        Layout layout = Layout::Modern;
        TitleForm titleForm = TitleForm::Auto;
        UrlForm urlForm = UrlForm::Auto;
        double startPrice = 9.99; // the starting bid, or the fixed price
        double bidIncrement = 1.0;
        int bids = 0;                   // bids placed when listed
        int bidEverySeconds = 0;        // a new bid this often while open; 0: none
        double buyItNowPrice = 0;       // AuctionBuyItNow only
        std::optional<double> shipping; // none: no shipping row; 0: free
        std::string seller = "demo_seller";
        // The high bidder after the 1st, 2nd, ... bid, in turn; empty: the
        // bidder is kept private.
        std::vector<std::string> bidders;
        std::string buyer; // FixedPrice: who bought it once it ended; empty: unsold
        // End in site time; when unset, endsInSeconds after the item is added.
        std::optional<DateTime> endTime;
        std::int64_t endsInSeconds = 7 * 86400;
        // A fixed-price listing of today's pages that runs until it is
        // cancelled: its page carries no end date (the site still keeps the
        // end above, so that the listing can be ended by hand).
        bool noEndDate = false;
        // Extra script bytes ahead of the item details, to push the markers
        // towards or past the end of what the program reads of a page.
        std::size_t paddingBytes = 0;
    };

    // What an item's page shows at this moment, as printed (entities and
    // escapes included); the empty text where the page shows nothing.
    struct ItemState
    {
        bool found = false;
        std::uint64_t number = 0;
        Layout layout = Layout::Modern;
        std::string url; // with the current port
        std::string path;
        std::string title;
        bool ended = false;
        std::int64_t secondsLeft = 0; // 0 once ended
        int bids = 0;
        std::string priceLabel; // "Current bid:", "Starting bid:", "Price:", ...
        std::string price;      // "US $12.50", "&#163;3.50"
        std::string shipping;   // "US $7.85", "FREE"
        std::string bidder;     // the user ID
        std::string bidderLink; // the user ID as the link carries it ("a%2Eb")
        std::string seller;
        std::string sellerLink;
        std::string buyItNow;
        DateTime end;           // site time
        std::string endText;    // as in the title, zone name included
        bool noEndDate = false; // a page of today's layout without an end date
    };

    struct Options
    {
        std::array<int, siteCount> ports{}; // 0: a free port
        bool sampleItems = true;            // list the ready-made items at the first start
        int threadsPerSite = 6;
        int hangMs = 60000;
        std::size_t hugeBytes = 6u << 20;
        std::size_t trickleBytes = 32; // per step of the slow body
        int trickleEveryMs = 250;
        std::size_t trickleTotal = 4096;
    };

    struct Request
    {
        int site = 0;
        std::string method;
        std::string target; // path and query as sent
        std::string userAgent;
        std::vector<std::pair<std::string, std::string>> headers;
    };

    CDemoSite();
    ~CDemoSite();
    CDemoSite(const CDemoSite&) = delete;
    CDemoSite& operator=(const CDemoSite&) = delete;

    // Binds the four listeners and serves until Stop(); false (and nothing
    // running) when a port cannot be bound. Items survive a restart.
    bool Start();
    bool Start(const Options& options);
    // Prompt: waiting requests are woken and answered or dropped.
    void Stop();
    bool IsRunning() const;

    static const char* SiteName(int site);
    int Port(int site) const;
    std::string Host(int site) const;    // "127.0.0.1:port"
    std::string BaseUrl(int site) const; // "http://127.0.0.1:port"
    // Today's search page for a search text (already form-encoded); the
    // classic "/search/search.dll?query=" page answers too.
    static std::string SearchPath(const std::string& query, bool titlesAndDescriptions);

    // "Site<n>.<Role>" = host for every site and role, in a stable order,
    // then "Product8.Pad" and "Product8.Download" = the PAD file and the
    // download page on the United States site.
    std::vector<std::pair<std::string, std::string>> HostSettings() const;
    // Writes HostSettings() into hostsKey of the user hive.
    bool WriteHostSettings() const;

    // Site clock minus local clock, in seconds.
    void SetClockSkew(int site, int seconds);
    int ClockSkew(int site) const;
    DateTime SiteNow(int site) const;

    // Returns the item's URL (empty for a bad site); number receives its number.
    std::string AddItem(int site, const Item& item, std::uint64_t* number = nullptr);
    bool RemoveItem(int site, std::uint64_t number);
    bool SetItemEnd(int site, std::uint64_t number, const DateTime& siteTime);
    bool SetItemEndIn(int site, std::uint64_t number, std::int64_t seconds);
    // The current price becomes price; the count of bids becomes bids (-1:
    // unchanged). Automatic bids go on from there.
    bool SetItemPrice(int site, std::uint64_t number, double price, int bids = -1);
    // One high bidder from now on; empty: kept private.
    bool SetItemBidder(int site, std::uint64_t number, const std::string& bidder);
    bool SetItemShipping(int site, std::uint64_t number, std::optional<double> shipping);
    // Any other change; the end and the bid state are kept as they are.
    bool UpdateItem(int site, std::uint64_t number, const std::function<void(Item&)>& change);
    ItemState GetItemState(int site, std::uint64_t number) const;
    std::vector<ItemState> Items(int site) const;
    std::string ItemUrl(int site, std::uint64_t number) const;

    void SetTimePageFault(int site, TimePageFault fault);
    // Makes a request target (path and query as sent) misbehave; None undoes it.
    void SetMisbehaviour(int site, const std::string& target, Misbehaviour mode);
    // Item pages answer as mode says from now on; None undoes it.
    void SetBlocking(int site, Blocking mode);
    Blocking GetBlocking(int site) const;
    static const char* BlockingName(Blocking mode);
    static std::optional<Blocking> BlockingFromName(const std::string& name);
    static const std::vector<Blocking>& AllBlockings();
    // The body of the error page ErrorPage and Gone send; empty: the demo's own.
    void SetErrorPageBody(const std::string& html);
    // Every answer of the site waits this long first.
    void SetResponseDelay(int site, int ms);
    // Whether answers carry the site's clock in a Date header (they do
    // unless turned off), stamped as the answer leaves.
    void SetDateHeaders(int site, bool on);
    // Serves a fixed body at a request target.
    void AddStaticFile(int site, const std::string& target, const std::string& contentType,
                       const std::string& body);
    void RemoveStaticFile(int site, const std::string& target);

    int RequestCount(int site, const std::string& target) const;
    int ItemRequestCount(int site, std::uint64_t number) const;
    int TotalRequests(int site) const;
    int TotalRequests() const;
    // Connections the site's listener has accepted (a client that keeps its
    // connection open makes one for many requests).
    int AcceptedConnections(int site) const;
    // The latest requests of a site, oldest first (at most a few thousand).
    std::vector<Request> Requests(int site) const;
    void ResetCounters();

private:
    struct Listing;
    struct StaticFile
    {
        std::string contentType;
        std::string body;
    };
    struct SiteState
    {
        int port = 0;
        int skew = 0;
        int delayMs = 0;
        bool dateHeaders = true;
        TimePageFault timeFault = TimePageFault::None;
        Blocking blocking = Blocking::None;
        std::map<std::uint64_t, std::shared_ptr<Listing>> items;
        std::uint64_t nextNumber = 0;
        std::map<std::string, Misbehaviour> misbehaviours;
        std::map<std::string, StaticFile> files;
        std::map<std::string, int> targetCounts;
        std::map<std::uint64_t, int> itemCounts;
        int total = 0;
        std::vector<Request> log;
        bool samplesAdded = false;
    };

    static bool ValidSite(int site) { return site >= 0 && site < siteCount; }
    std::int64_t SiteSecondsLocked(int site) const;
    ItemState StateLocked(int site, const Listing& listing, std::int64_t now) const;
    std::string UrlLocked(int site, const Listing& listing) const;
    Listing* FindLocked(int site, std::uint64_t number);
    std::string AddItemLocked(int site, const Item& item, std::uint64_t* number);

    void StopServers();
    void Handle(int site, const httplib::Request& req, httplib::Response& res);
    // Sends the body compressed when the request accepts an encoding the
    // site speaks and the answer is text; the library then leaves it alone.
    void Encode(int site, const httplib::Request& req, httplib::Response& res,
                CAnswerCompressor::Effort effort);
    void Misbehave(int site, Misbehaviour mode, const httplib::Request& req,
                   httplib::Response& res);
    void Block(int site, Blocking mode, const httplib::Request& req, const Item& item,
               const ItemState& state, int skew, httplib::Response& res);
    // Waits up to ms unless the site is stopping; false when it is.
    bool Pause(int ms);

    // Start and Stop one at a time; m_mutex guards everything else.
    std::mutex m_lifecycleMutex;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    bool m_running = false;
    Options m_options;
    std::array<SiteState, siteCount> m_sites;
    std::string m_errorPageBody;
    CAnswerCompressor m_compressor;
    std::array<std::unique_ptr<httplib::Server>, siteCount> m_servers;
    std::array<std::thread, siteCount> m_threads;
    // Counted by the listeners' pools, which hold on to them.
    std::array<std::shared_ptr<std::atomic<int>>, siteCount> m_accepted;
};
