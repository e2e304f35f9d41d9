// The demo site over real HTTP: its pages are read here the way the program
// reads them (the marker tables of the item page reader and the official
// time reading; today's pages by the program's own reader of them), so a
// page that serves the wrong field, or a field where the program does not
// look for it, fails here.

#include "CClock.h"
#include "CCurrentPageReader.h"
#include "CDemoSite.h"

#include "CHttpSession.h"
#include "CItem.h"
#include "CSettingsKey.h"

#include <QTemporaryDir>
#include <arpa/inet.h>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using Kind = CDemoSite::Kind;
using Layout = CDemoSite::Layout;
using TitleForm = CDemoSite::TitleForm;
using Fault = CDemoSite::TimePageFault;

// Shared by ReadItemPage, by the padding test that pushes markers beyond it, and by the test whose
// client hangs up after this many bytes.
constexpr std::size_t kPageLimit = 79999;
// The farthest a value may begin behind the end of its anchor, the start mark included. It keeps a
// label whose own value is missing from claiming a link much further down the page.
constexpr std::size_t kAnchorReach = 512;
// Longer values are shortened to this length, not rejected. Rejection is what the maxLength
// argument of Extract is for.
constexpr std::size_t kValueCut = 256;

// A socket listening on the port of 127.0.0.1, or -1.
int ListenOn(int port)
{
    // On success the descriptor belongs to the caller, who has to close it. On failure nothing
    // stays open.
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0)
        return -1;
    int yes = 1;
    // Without this option a port with connections still in TIME_WAIT could refuse the bind, and a
    // usable port would look taken.
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(sock, 4) != 0)
    {
        close(sock);
        return -1;
    }
    return sock;
}

// Ports that nothing listens on, from a place in 20000-32000 that depends on
// the process, so runs side by side rarely try the same ones.
std::vector<int> FreePortsBelowEphemeralRange(int count)
{
    std::vector<int> ports;
    // Process 4321 starts at 20000 + 321 * 12 = 23852. Steps of twelve leave neighbouring process
    // numbers room for the five ports the caller asks for. The highest start is 31988, so the
    // search may end at 32000 with fewer ports than wanted, which is why the caller checks the
    // size of the result.
    const int start = 20000 + static_cast<int>(getpid() % 1000) * 12;
    for (int port = start; port < 32000 && static_cast<int>(ports.size()) < count; ++port)
    {
        const int sock = ListenOn(port);
        if (sock < 0)
            continue;
        // The probe is closed at once because the caller binds the port itself. The port was
        // therefore free at this moment, but it is not reserved.
        close(sock);
        ports.push_back(port);
    }
    return ports;
}

// The one search primitive of the page reader.
std::size_t Extract(std::string_view text, std::size_t pos, std::string_view anchor,
                    std::string_view start, std::string_view end, std::string& out,
                    std::size_t maxLength = 0)
{
    // Looks for anchor, then start, then end, and puts what stands between the last two into out.
    // Clearing out first matters: a failed search leaves it empty, and the marker loops in
    // ReadItemPage take an empty string as the sign to try the next marker. Failure returns pos
    // unchanged, so the next marker searches from the same place.
    out.clear();
    std::size_t anchorEnd = pos;
    if (!anchor.empty())
    {
        const std::size_t a = text.find(anchor, pos);
        if (a == std::string_view::npos)
            return pos;
        anchorEnd = a + anchor.size();
    }
    // With an empty start the value begins right behind the anchor, and with an empty anchor the
    // search for start begins at pos.
    std::size_t value = anchorEnd;
    if (!start.empty())
    {
        const std::size_t s = text.find(start, anchorEnd);
        if (s == std::string_view::npos)
            return pos;
        value = s + start.size();
    }
    // The end mark may be any distance away, but it has to exist: a value cut off by the read
    // limit counts as not found.
    const std::size_t e = text.find(end, value);
    if (e == std::string_view::npos)
        return pos;
    // Measured before trimming, so surrounding blanks count towards the limit. Zero means no
    // limit.
    if (maxLength > 0 && e - value > maxLength)
        return pos;
    // Example: with "High bidder:" ending at 1000 and "userid=" ending at 1600, the distance is
    // 600 and the find is dropped, although all three marks were there.
    if (value - anchorEnd > kAnchorReach)
        return pos;
    out = std::string(text.substr(value, std::min(e - value, kValueCut)));
    // The six ASCII white-space characters, independent of the locale.
    const auto space = [](char c)
    { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    while (!out.empty() && space(out.front()))
        out.erase(out.begin());
    while (!out.empty() && space(out.back()))
        out.pop_back();
    // The cast is needed where char is signed: the pound sign 0xA3 would be -93 there, fall below
    // 0x20 and be stripped as a control character.
    while (!out.empty() && (static_cast<unsigned char>(out.back()) < 0x20 || out.back() == 0x7f))
        out.pop_back();
    // The position just behind the end mark, counted from the start of the text, so that the next
    // field is searched from there on.
    return e + end.size();
}

// Brings page text and the site's own strings to one form before they are compared. Dropping the
// byte 0xC2 turns a UTF-8 pound sign, C2 A3, into the single byte A3, the same byte the entity
// "&#163;" becomes.
std::string Decode(std::string text)
{
    std::string out;
    for (const char c : text)
        if (static_cast<unsigned char>(c) != 0xC2)
            out += c;
    // Each replacement shortens the text by five bytes, so restarting from the front still comes
    // to an end.
    for (std::size_t at; (at = out.find("&#163;")) != std::string::npos;)
        out.replace(at, 6, "\xA3");
    // Stepping past the new ampersand unescapes one level only: "&amp;amp;" becomes "&amp;".
    // Because this runs after the pound entity was handled, "&amp;#163;" ends as the literal text
    // "&#163;".
    for (std::size_t at = 0; (at = out.find("&amp;", at)) != std::string::npos; ++at)
        out.replace(at, 5, "&");
    return out;
}

// The three search strings of one Extract call. The tables of these are ordered: the first marker
// that yields a non-empty value wins and the rest are skipped.
struct Marker
{
    const char* anchor;
    const char* start;
    const char* end;
};

// What ReadItemPage found. An empty string stands for a field that was not found, which the tests
// use to check that something is absent from a page.
struct Reading
{
    std::string description;
    std::string endText; // zone name dropped
    std::string price;
    std::string shipping;
    std::string bidder; // as in the link, not unescaped
    std::string seller;
    std::string buyItNow;
};

// The reader's steps over the first 79,999 bytes, for an item read for the
// first time (no shipping text yet).
Reading ReadItemPage(const std::string& page)
{
    // Only a view is taken, so page must outlive it, and the values are copied out by Extract. A
    // marker that straddles the limit is not found.
    std::string_view text(page.data(), std::min(page.size(), kPageLimit));
    // The text ends at the first zero byte, as a C string would. Without one, find returns npos
    // and the whole text stays.
    text = text.substr(0, text.find('\0'));
    Reading r;

    // For "<title>eBay", the ": " is searched for, so other words may stand between the two. A
    // title such as "Old clock - eBay (item 5" fails the first three rows and is caught by the
    // fourth. The loosest ending, " on eBay", comes last so that it decides only when no stricter
    // form fits.
    static constexpr Marker titles[] = {{"<title>eBay", ": ", "(item "},
                                        {"<title>", "", " - (item "},
                                        {"<title>", "", " - (eBay item "},
                                        {"<title>", "", " - eBay (item "},
                                        {"<title>", "", " on eBay"}};
    // Position behind the title once one is found, otherwise 0. The search for the end time
    // continues from here.
    std::size_t p = 0;
    for (const Marker& m : titles)
        if (r.description.empty())
            p = Extract(text, 0, m.anchor, m.start, m.end, r.description);
    if (r.description.empty())
    {
        Extract(text, 0, "<span class=\"sectiontitle\"> ", "", "</span>", r.description);
        // The heading can stand behind the end time, so that search goes back to the start of the
        // page.
        p = 0;
    }
    r.description = Decode(r.description);

    std::string end;
    // "end time Jun-14-09 19:30:00 PDT)" yields the text up to the bracket. There is no anchor
    // here, so "end time " has to end within 512 bytes of p.
    std::size_t q = Extract(text, p, "", "end time ", ")", end);
    // The last word is the zone: "Jun-14-09 19:30:00 PDT" becomes "Jun-14-09 19:30:00". A text
    // without any space gives an empty end time.
    const std::size_t lastSpace = end.rfind(' ');
    r.endText = lastSpace == std::string::npos ? std::string() : end.substr(0, lastSpace);

    // From here on q moves only forward, and only on a find. The fields must therefore stand in
    // the page in the order end time, price, shipping, bidder, seller. A field placed before the
    // previous one would be missed, which is a mistake in the page layout that these tests are
    // meant to show.
    static constexpr Marker prices[] = {{"<span class=\"vi-is1-prcp\" id=\"v4-", ">", "</span>"},
                                        {"Current bid:</td><td><b>", "", "<"},
                                        {"Current bid:</td>", "prcp\">", "<"},
                                        {"Winning bid:</td>", "prcp\">", "<"},
                                        {"Starting bid:</td>", "prcp\">", "<"},
                                        {"Current bid:</td><td>", "", "<"},
                                        {"Winning bid:", "<b>", "<"},
                                        {"Sold for:", "<b>", "<"},
                                        {"Price:", "<b>", "<"},
                                        {"Current bid:</span></td>", "<b>", "<"},
                                        {"Current bid:", "<td>", "<"},
                                        {"Starting bid:", "<b>", "<"}};
    // A marker that finds nothing hands q back unchanged, so trying many labels costs no position.
    for (const Marker& m : prices)
        if (r.price.empty())
            q = Extract(text, q, m.anchor, m.start, m.end, r.price);
    r.price = Decode(r.price);

    static constexpr Marker shippings[] = {{"Shipping costs:", "<b>", "</b>"},
                                           {"<span class=\"vi-is1-tese\">", "", "</span>"},
                                           {"Postage:", "showElem\">", "</span>"}};
    // Collected separately so that Decode is applied once, to whichever of the three markers
    // matched.
    std::string scratch;
    for (const Marker& m : shippings)
        if (scratch.empty())
            q = Extract(text, q, m.anchor, m.start, m.end, scratch);
    r.shipping = Decode(scratch);

    // The id is taken from the link, up to the next "&", and so stays percent-escaped. Several
    // rows repeat a label because the parameter carrying the id differs from link to link.
    static constexpr Marker bidders[] = {
        {"High bidder:", "userid=", "&"},       {"High bidder:", "aid=", "&"},
        {"High bidder:", "requested=", "&"},    {"Winning bidder:", "userid=", "&"},
        {"Winning bidder:", "requested=", "&"}, {"Buyer:", "userid=", "&"}};
    for (const Marker& m : bidders)
        if (r.bidder.empty())
            q = Extract(text, q, m.anchor, m.start, m.end, r.bidder);

    // Used only when the markers above gave no shipping text. By now q is behind the bidder, if
    // there was one. The limit of ten characters accepts "US $7.85" but turns down a sentence that
    // happens to follow the label.
    static constexpr Marker fallbacks[] = {{"Shipping costs:", "<td>", "-"},
                                           {"Shipping:", "showElem\">", "<"}};
    for (const Marker& m : fallbacks)
        if (r.shipping.empty())
            q = Extract(text, q, m.anchor, m.start, m.end, r.shipping, 10);

    // Searched behind the bidder, with "ViewFeedback" as the last resort because it names no role
    // and would match a feedback link of somebody else.
    static constexpr Marker sellers[] = {{"Seller information", "userid=", "&"},
                                         {"Seller information", "requested=", "&"},
                                         {"Meet the seller", "userid=", "&"},
                                         {"ViewFeedback", "userid=", "&"}};
    for (const Marker& m : sellers)
        if (r.seller.empty())
            q = Extract(text, q, m.anchor, m.start, m.end, r.seller);

    // These searches start at the top of the page again and their result position is ignored,
    // since the offer may stand before the price.
    static constexpr Marker bins[] = {{"alt=\"Buy It Now\"", "<b>", "<"},
                                      {"Buy It Now:", "<span>", "<"}};
    for (const Marker& m : bins)
        if (r.buyItNow.empty())
            Extract(text, 0, m.anchor, m.start, m.end, r.buyItNow);
    // The bare words anywhere in the text are enough: if no separate offer price was found, the
    // price read is taken to be the Buy It Now price and the price is emptied. A page without an
    // offer must therefore not contain these words at all, or it would lose its price here.
    if (r.buyItNow.empty() && text.find("Buy It Now") != std::string_view::npos)
    {
        r.buyItNow = r.price;
        r.price.clear();
    }
    return r;
}

// Tells at which stage a reading ended, so that a test can check that a broken page fails at the
// intended step and not at an earlier one.
enum class TimeReading
{
    Read,
    NoMarker,
    NoSeparator,
    Unparsable
};

// The program's reading of an official time page.
TimeReading ReadOfficialTime(int site, const std::string& page, DateTime& time)
{
    // Indexed by the site number. The first entry is unused because the United States page is
    // found by two marks in a row.
    static constexpr const char* markers[] = {
        nullptr, "<B>eBay - Australia</B><BR><font size=\"2\">",
        "<B>eBay UK</B><BR><font size=\"2\">", "<B>eBay Canada</B><BR><font size=\"2\">"};
    std::size_t at = std::string::npos;
    std::size_t after = 0;
    if (site == CDemoSite::UnitedStates)
    {
        // The two marks are searched one after the other, so white space or a line break may stand
        // between them.
        const std::size_t first = page.find("The official eBay Time is now:</p>");
        if (first != std::string::npos)
            at = page.find("<p><b>", first);
        // Six is the length of "<p><b>". If the mark is missing, this sum wraps around, which does
        // no harm because after is not used before at has been checked.
        after = at + 6;
    }
    else
    {
        at = page.find(markers[site]);
        after = at + std::string_view(markers[site]).size();
    }
    if (at == std::string::npos)
        return TimeReading::NoMarker;
    // In "Sunday, June 14, 2009 19:30:00 PDT" the first comma ends the weekday. The search runs
    // over the whole rest of the page, so a page that is to lack the separator may not contain ",
    // " anywhere behind the marker.
    const std::size_t comma = page.find(", ", after);
    if (comma == std::string::npos)
        return TimeReading::NoSeparator;
    std::string text = page.substr(comma + 2);
    text = text.substr(0, text.find('<'));
    // Drops the zone name, leaving "June 14, 2009 19:30:00" or "14 June 2009 19:30:00" for the
    // parser, which has to accept both orders.
    const std::size_t space = text.rfind(' ');
    if (space != std::string::npos)
        text.resize(space);
    return time.ParseDateTime(text) ? TimeReading::Read : TimeReading::Unparsable;
}

// The site numbers also serve as indexes into tables in this file, such as the currency prefixes
// and the expected texts, so those have to keep the order United States, Australia, United
// Kingdom, Canada.
constexpr int kSites[] = {CDemoSite::UnitedStates, CDemoSite::Australia, CDemoSite::UnitedKingdom,
                          CDemoSite::Canada};
// Just the two layouts that ReadItemPage understands. Layout::Current is left out because its
// pages go through CCurrentPageReader. The bidding test relies on there being two entries, in this
// order.
constexpr Layout kLayouts[] = {Layout::Classic, Layout::Modern};

// Decoded currency prefixes, as the reader ends up with them.
std::string Money(int site, const char* amount)
{
    // The pound sign is one Latin-1 byte without a space behind it, which is what Decode leaves.
    // Comparisons with a British amount that was not decoded would fail.
    static constexpr const char* prefixes[] = {"US $", "AU $", "\xA3", "C $"};
    return std::string(prefixes[site]) + amount;
}

std::string PathOf(const std::string& url)
{
    const std::size_t hostStart = url.find("//");
    return url.substr(url.find('/', hostStart == std::string::npos ? 0 : hostStart + 2));
}

std::string Describe(int site, Layout layout)
{
    return std::string(CDemoSite::SiteName(site)) +
           (layout == Layout::Classic ? ", classic page" : ", modern page");
}

// Gives each test a running site of its own and a clock that stands still at a known moment, so
// pages, countdowns and bids depend only on the steps a test takes with CClock::Advance.
class DemoSiteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock is frozen before the site starts, so that whatever the site derives from the
        // time while starting is counted from the same moment. Freeze takes milliseconds, hence
        // the widening to 64 bits before the multiplication.
        CClock::Freeze(static_cast<std::int64_t>(Frozen().ToUnixTime()) * 1000);
        ASSERT_TRUE(m_site.Start(StartOptions()));
    }
    void TearDown() override
    {
        // The site goes down before the real clock comes back, so it cannot answer with a time
        // that jumps.
        m_site.Stop();
        CClock::UseSystem();
    }
    // Called from SetUp and not from a constructor, so an override in a derived fixture takes
    // effect.
    virtual CDemoSite::Options StartOptions() const { return {}; }

    // Sunday 14 June 2009, 19:30:00 local time.
    static DateTime Frozen() { return DateTime(2009, 6, 14, 19, 30, 0); }

    httplib::Result Fetch(int site, const std::string& target, int timeoutMs = 5000,
                          bool follow = false)
    {
        httplib::Client client("127.0.0.1", m_site.Port(site));
        // The target goes out exactly as written. Re-encoding it would change the text under which
        // the site counts requests and looks up pages.
        client.set_url_encode(false);
        client.set_connection_timeout(0, 500000);
        // The library wants seconds and microseconds: 300 ms becomes 0 and 300000, 5000 ms becomes
        // 5 and 0.
        client.set_read_timeout(timeoutMs / 1000, (timeoutMs % 1000) * 1000);
        client.set_follow_location(follow);
        return client.Get(target.c_str());
    }

    // Reports problems without ending the test, because the fatal ASSERT macros cannot be used in
    // a function that returns a value. After a failed request the caller gets an empty page and
    // its own checks fail as well.
    std::string Page(int site, const std::string& target)
    {
        httplib::Result res = Fetch(site, target);
        if (!res)
        {
            ADD_FAILURE() << "no answer for " << target << ": " << httplib::to_string(res.error());
            return {};
        }
        EXPECT_EQ(res->status, 200) << target;
        return res->body;
    }

    std::string ItemPage(int site, std::uint64_t number)
    {
        return Page(site, m_site.GetItemState(site, number).path);
    }

    // Returns the number under which the site listed the item, also when the item itself names
    // none. The other helpers need it to find the page.
    std::uint64_t Add(int site, CDemoSite::Item item)
    {
        std::uint64_t number = 0;
        EXPECT_FALSE(m_site.AddItem(site, item, &number).empty());
        return number;
    }

    // The page read as the program reads it agrees with what the site says
    // the page shows.
    void ExpectReadAsShown(int site, std::uint64_t number, const std::string& context)
    {
        // State and page come from two separate calls. They describe the same moment only because
        // the clock is frozen.
        const CDemoSite::ItemState state = m_site.GetItemState(site, number);
        ASSERT_TRUE(state.found) << context;
        const std::string page = ItemPage(site, number);
        if (state.layout == Layout::Current)
        {
            ExpectCurrentReadAsShown(site, state, page, context);
            return;
        }
        const Reading r = ReadItemPage(page);
        // The state carries the end time with its zone, while the reader drops the last word, so
        // the same cut is made here.
        const std::string zoneLess = state.endText.substr(0, state.endText.rfind(' '));
        // Titles and amounts are stored as they stand in the page, with entities, so they are
        // decoded like the text that was read.
        EXPECT_EQ(r.description, Decode(state.title)) << context;
        EXPECT_EQ(r.endText, zoneLess) << context;
        EXPECT_EQ(DateTime::Parse(r.endText), state.end) << context << ": " << r.endText;
        EXPECT_EQ(r.price, Decode(state.price)) << context;
        EXPECT_EQ(r.shipping, Decode(state.shipping)) << context;
        // User ids are compared in their escaped form, because ReadItemPage does not unescape
        // them.
        EXPECT_EQ(r.bidder, state.bidderLink) << context;
        EXPECT_EQ(r.seller, state.sellerLink) << context;
        // Compared without Decode on either side, since the reader leaves this field as it found
        // it.
        EXPECT_EQ(r.buyItNow, state.buyItNow) << context;
        // Guards the rule that the words appear exactly when there is an offer. A stray mention
        // elsewhere in the page would make the reader move the price into the other column.
        EXPECT_EQ(page.find("Buy It Now") != std::string::npos, !state.buyItNow.empty()) << context;
    }

    // Today's pages: the end time is the instant in the site's clock, a
    // fixed price on offer stands in the Buy It Now column alone, the high
    // bidder is never named and a page without shipping keeps the old text.
    void ExpectCurrentReadAsShown(int site, const CDemoSite::ItemState& state,
                                  const std::string& page, const std::string& context)
    {
        CItem item;
        // A text the page cannot contain by itself, so that it is visible whether the reader left
        // the field alone or overwrote it.
        item.m_strShipping = "earlier";
        // The span is given in days, so a skew of 90 seconds becomes 90 / 86400.
        const DateTimeSpan offset(m_site.ClockSkew(site) / 86400.0);
        ASSERT_TRUE(CCurrentPageReader().ScrapeItemPage(item, page, "UserID", offset)) << context;
        const bool fixedOnOffer = state.priceLabel == "Price:";
        EXPECT_EQ(item.m_strDescription, Decode(state.title)) << context;
        if (state.noEndDate)
            EXPECT_TRUE(item.HasNoEnd()) << context;
        else
            EXPECT_EQ(item.m_dtEnd.Format("%Y-%m-%d %H:%M:%S"),
                      state.end.Format("%Y-%m-%d %H:%M:%S"))
                << context;
        EXPECT_EQ(item.m_strPrice, fixedOnOffer ? "" : Decode(state.price)) << context;
        EXPECT_EQ(item.m_strBuyItNow, Decode(state.buyItNow)) << context;
        EXPECT_EQ(item.m_strShipping, state.shipping.empty() ? "earlier" : Decode(state.shipping))
            << context;
        EXPECT_EQ(item.m_strBidder, "") << context;
        EXPECT_EQ(item.m_strSeller, state.seller) << context;
    }

    CDemoSite m_site;
};

// The program finds the demo site through these settings, so each of them must name the very port
// that was opened.
TEST_F(DemoSiteTest, ListensOnDistinctLoopbackPortsAndNamesThemInTheHostSettings)
{
    std::vector<int> ports;
    for (const int site : kSites)
    {
        const int port = m_site.Port(site);
        EXPECT_GT(port, 0);
        EXPECT_EQ(m_site.Host(site), "127.0.0.1:" + std::to_string(port));
        EXPECT_EQ(std::count(ports.begin(), ports.end(), port), 0);
        ports.push_back(port);
    }
    const auto settings = m_site.HostSettings();
    // Four sites with six roles each, plus the two addresses of the product: 4 * 6 + 2 = 26.
    ASSERT_EQ(settings.size(), 26u);
    const auto valueOf = [&settings](const std::string& name)
    {
        const auto it = std::find_if(settings.begin(), settings.end(),
                                     [&](const auto& s) { return s.first == name; });
        // A text that no host can equal, so a setting that is absent fails the comparison and says
        // so in the message.
        return it == settings.end() ? std::string("(missing)") : it->second;
    };
    for (const int site : kSites)
        for (const char* role : {"Main", "Time", "Search", "DescSearch", "Item", "Current"})
        {
            const std::string name = "Site" + std::to_string(site) + "." + role;
            EXPECT_EQ(valueOf(name), m_site.Host(site)) << name;
        }
    EXPECT_EQ(valueOf("Product8.Pad"),
              m_site.BaseUrl(CDemoSite::UnitedStates) + CDemoSite::padPath);
    EXPECT_EQ(valueOf("Product8.Download"),
              m_site.BaseUrl(CDemoSite::UnitedStates) + CDemoSite::downloadPath);
}

TEST_F(DemoSiteTest, OfficialTimePagesPrintEachSitesFormat)
{
    struct Case
    {
        int site;
        const char* text;
    };
    // The United States and Canada put the month first, the other two the day. The local time is
    // the same everywhere because no skew is set. Only the zone name differs, and the reader drops
    // that.
    const Case cases[] = {
        {CDemoSite::UnitedStates,
         "The official eBay Time is now:</p>\n<p><b>Sunday, June 14, 2009 19:30:00 PDT</b>"},
        {CDemoSite::Australia,
         "<B>eBay - Australia</B><BR><font size=\"2\">Sunday, 14 June 2009 19:30:00 AEST</font>"},
        {CDemoSite::UnitedKingdom,
         "<B>eBay UK</B><BR><font size=\"2\">Sunday, 14 June 2009 19:30:00 BST</font>"},
        {CDemoSite::Canada,
         "<B>eBay Canada</B><BR><font size=\"2\">Sunday, June 14, 2009 19:30:00 EDT</font>"},
    };
    for (const Case& c : cases)
    {
        // The exact text is checked as well as the reading, because the reader would also accept
        // pages that differ from the expected format.
        const std::string page = Page(c.site, CDemoSite::timePath);
        EXPECT_NE(page.find(c.text), std::string::npos) << CDemoSite::SiteName(c.site);
        DateTime read;
        EXPECT_EQ(ReadOfficialTime(c.site, page, read), TimeReading::Read);
        EXPECT_EQ(read, Frozen()) << CDemoSite::SiteName(c.site);
    }
}

TEST_F(DemoSiteTest, OfficialTimeShowsTheSkewAndFollowsTheClock)
{
    // Indexed by site number: -25202, 32430, 3 and -1 seconds. Large and small values on both
    // sides of zero are covered.
    const int skews[] = {-7 * 3600 - 2, 9 * 3600 + 30, 3, -1};
    for (const int site : kSites)
        m_site.SetClockSkew(site, skews[site]);
    // From 19:30:00 on 14 June to 07:30:05 on 15 June. The United States page then has to show
    // 00:30:03 on the 15th and the Australian one 16:30:35, so the date has to move along with the
    // time.
    CClock::Advance(12 * 60 * 60 * 1000 + 5000); // into the next day
    for (const int site : kSites)
    {
        DateTime read;
        ASSERT_EQ(ReadOfficialTime(site, Page(site, CDemoSite::timePath), read), TimeReading::Read);
        EXPECT_EQ(m_site.ClockSkew(site), skews[site]);
        // Exact only because Now stands still between the request and this line.
        EXPECT_DOUBLE_EQ((read - DateTime::Now()).GetTotalSeconds(), skews[site])
            << CDemoSite::SiteName(site);
        EXPECT_EQ(read, m_site.SiteNow(site));
    }
}

TEST_F(DemoSiteTest, BrokenTimePagesFailTheReadingWhereIntended)
{
    // The sound page comes last, which also shows that a fault can be taken back.
    const std::pair<Fault, TimeReading> cases[] = {
        {Fault::MissingMarker, TimeReading::NoMarker},
        {Fault::NoSeparator, TimeReading::NoSeparator},
        {Fault::Unparsable, TimeReading::Unparsable},
        {Fault::None, TimeReading::Read},
    };
    for (const auto& [fault, expected] : cases)
    {
        m_site.SetTimePageFault(CDemoSite::allSites, fault);
        for (const int site : kSites)
        {
            DateTime read;
            EXPECT_EQ(ReadOfficialTime(site, Page(site, CDemoSite::timePath), read), expected)
                << CDemoSite::SiteName(site) << ", fault " << static_cast<int>(fault);
        }
    }
}

TEST_F(DemoSiteTest, AnswersCarryTheSitesClockAndComeCompressedWhenAsked)
{
    m_site.SetClockSkew(CDemoSite::Australia, 90);
    const std::int64_t now = CClock::EpochMs() / 1000;
    // An ordinary page, the time page and an unknown address: the date has to be shifted on error
    // answers too.
    for (const char* target : {"/", CDemoSite::timePath, "/no/such/page"})
    {
        httplib::Result res = Fetch(CDemoSite::Australia, target);
        ASSERT_TRUE(res) << target;
        EXPECT_EQ(CHttpSession::ParseHttpDate(res->get_header_value("Date")), now + 90) << target;
        EXPECT_FALSE(res->has_header("Content-Encoding")) << target;
    }
    m_site.SetDateHeaders(CDemoSite::Australia, false);
    httplib::Result bare = Fetch(CDemoSite::Australia, "/");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->has_header("Date"));

    // Today's site: the official time page is gone.
    m_site.SetTimePageFault(CDemoSite::Australia, Fault::Gone);
    httplib::Result gone = Fetch(CDemoSite::Australia, CDemoSite::timePath);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->status, 404);

    // Asked for gzip, a page comes gzipped; the program's session asks and
    // reads it decoded.
    httplib::Client client("127.0.0.1", m_site.Port(CDemoSite::UnitedStates));
    const httplib::Headers gzipOnly = {{"Accept-Encoding", "gzip"}};
    // Left to itself the client would unpack the body. Here the answer is wanted as it came over
    // the wire.
    client.set_decompress(false);
    httplib::Result zipped = client.Get("/", gzipOnly);
    ASSERT_TRUE(zipped);
    EXPECT_EQ(zipped->get_header_value("Content-Encoding"), "gzip");
    const std::string plain = Page(CDemoSite::UnitedStates, "/");
    const CHttpResult fetched =
        CHttpSession().Get(m_site.BaseUrl(CDemoSite::UnitedStates) + "/", 1u << 20);
    ASSERT_TRUE(fetched.completed);
    EXPECT_EQ(fetched.body, plain);
    // An equal body alone would also be seen if nothing had been compressed. That fewer than half
    // the bytes travelled shows that the session really asked for it.
    EXPECT_LT(fetched.wireBodyBytes * 2, static_cast<long long>(plain.size()));
}

// The site compresses its answers itself (cheaply, and each unchanged answer
// once): what a client decodes is the page as it stands at that moment, in
// the encoding it asked for, with one Content-Encoding and one Content-Type.
TEST_F(DemoSiteTest, CompressedAnswersDecodeToThePageAsItStandsNow)
{
    const int site = CDemoSite::Canada;
    CDemoSite::Item item;
    item.title = "Carriage clock with repeater";
    item.endsInSeconds = 3600;
    item.layout = Layout::Current;
    const std::uint64_t current = Add(site, item);
    // The same item is listed twice with only the layout changed, giving one page in today's form
    // and one in the classic form.
    item.layout = Layout::Classic;
    const std::uint64_t classic = Add(site, item);
    m_site.AddStaticFile(site, "/notes.html", "text/html", std::string(30000, 'n') + "<p>1</p>");
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end.
    const std::string gif("GIF89a\x01\x00\x01\x00", 10);
    m_site.AddStaticFile(site, "/dot.gif", "image/gif", gif);

    httplib::Client raw("127.0.0.1", m_site.Port(site));
    raw.set_url_encode(false);
    // One client keeps the bytes and headers as sent, the other unpacks them. Together they check
    // both the transport and the page.
    raw.set_decompress(false);
    httplib::Client decoding("127.0.0.1", m_site.Port(site));
    decoding.set_url_encode(false);
    const struct
    {
        const char* accept;
        const char* encoding;
    } cases[] = {
        {"br", "br"},     {"deflate, gzip, br, zstd", "br"},
        {"gzip", "gzip"}, {"br;q=0, gzip", "gzip"},
        {"identity", ""},
    };
    // Takes the uncompressed page as the reference afresh on each call, so it can be repeated
    // after a change. An ASSERT inside leaves only this lambda, not the test.
    const auto expectServed = [&](const std::string& target)
    {
        httplib::Result plain = Fetch(site, target);
        ASSERT_TRUE(plain) << target;
        for (const auto& c : cases)
        {
            const httplib::Headers accept = {{"Accept-Encoding", c.accept}};
            const std::string context = target + " asked " + c.accept;
            httplib::Result res = raw.Get(target.c_str(), accept);
            ASSERT_TRUE(res) << context;
            EXPECT_EQ(res->status, plain->status) << context;
            // The number of headers is checked because a server library that also compresses could
            // add a second one, and a client would then try to unpack the body twice.
            EXPECT_EQ(res->get_header_value_count("Content-Encoding"), *c.encoding ? 1u : 0u)
                << context;
            EXPECT_EQ(res->get_header_value("Content-Encoding"), c.encoding) << context;
            // Expected for the uncompressed answer too: a cache has to know that the answer
            // depends on the request header even when it holds the plain form.
            EXPECT_EQ(res->get_header_value("Vary"), "Accept-Encoding") << context;
            EXPECT_EQ(res->get_header_value_count("Content-Type"), 1u) << context;
            EXPECT_EQ(res->get_header_value("Content-Type"),
                      plain->get_header_value("Content-Type"))
                << context;
            // The length has to be that of the compressed body. With the length of the page the
            // client would wait for bytes that never come.
            EXPECT_EQ(res->get_header_value("Content-Length"), std::to_string(res->body.size()))
                << context;
            if (!*c.encoding)
            {
                EXPECT_EQ(res->body, plain->body) << context;
                continue;
            }
            EXPECT_LT(res->body.size() * 2, plain->body.size()) << context;
            httplib::Result decoded = decoding.Get(target.c_str(), accept);
            ASSERT_TRUE(decoded) << context;
            EXPECT_EQ(decoded->body, plain->body) << context;
        }
    };
    const std::string currentPath = m_site.GetItemState(site, current).path;
    const std::string classicPath = m_site.GetItemState(site, classic).path;
    // The last address is unknown, so the error page is held to the same rules. Its status is
    // compared with that of the uncompressed answer instead of with 200.
    for (const std::string& target : {currentPath, classicPath, std::string("/notes.html"),
                                      std::string("/"), std::string("/no/such/page")})
        expectServed(target);

    // An unchanged page comes as the same bytes; one whose price or
    // countdown moved on, or a file replaced, as its new text.
    const httplib::Headers brotli = {{"Accept-Encoding", "br"}};
    httplib::Result once = raw.Get(currentPath.c_str(), brotli);
    httplib::Result again = raw.Get(currentPath.c_str(), brotli);
    ASSERT_TRUE(once && again);
    EXPECT_EQ(once->body, again->body);
    const std::string before = ItemPage(site, current);
    m_site.SetItemPrice(site, current, 123.45);
    // Makes sure that the page really changed. Otherwise the check that follows would prove
    // nothing about stale compressed answers.
    EXPECT_NE(ItemPage(site, current), before);
    expectServed(currentPath);
    const std::string classicBefore = ItemPage(site, classic);
    // One second is enough for the classic page, which shows a countdown.
    CClock::Advance(1000);
    EXPECT_NE(ItemPage(site, classic), classicBefore);
    expectServed(classicPath);
    expectServed(currentPath);
    // The new file has the same length as the old one and differs in one digit, 30000 bytes in.
    // Only a comparison of the contents can tell them apart.
    m_site.AddStaticFile(site, "/notes.html", "text/html", std::string(30000, 'n') + "<p>2</p>");
    expectServed("/notes.html");
    httplib::Result changed = decoding.Get("/notes.html", brotli);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->body.substr(30000), "<p>2</p>");

    // Pictures go as they are.
    httplib::Result picture = raw.Get("/dot.gif", brotli);
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->has_header("Content-Encoding"));
    EXPECT_EQ(picture->body, gif);
}

TEST_F(DemoSiteTest, EverySampleItemReadsAsShownThroughoutItsLife)
{
    // Listed at the start; then past the short auction's end and the first
    // bid on the Buy It Now auction; then past most ends.
    const std::int64_t steps[] = {0, 3601, 6 * 86400};
    for (const std::int64_t step : steps)
    {
        CClock::Advance(step * 1000);
        for (const int site : kSites)
        {
            // Asked for again after each step, because price, bidder and label in a state hold
            // only for the moment it was taken.
            const auto items = m_site.Items(site);
            EXPECT_GE(items.size(), 9u);
            for (const CDemoSite::ItemState& item : items)
                ExpectReadAsShown(site, item.number,
                                  std::string(CDemoSite::SiteName(site)) + " item " +
                                      std::to_string(item.number) + " at +" + std::to_string(step) +
                                      " s");
        }
    }
}

TEST_F(DemoSiteTest, SamplesCoverEveryKindOfListing)
{
    for (const int site : kSites)
    {
        std::vector<std::string> labels;
        bool buyItNow = false, privateBidder = false, noShipping = false, escaped = false;
        for (const CDemoSite::ItemState& item : m_site.Items(site))
        {
            labels.push_back(item.priceLabel);
            buyItNow = buyItNow || !item.buyItNow.empty();
            privateBidder = privateBidder || (item.bids > 0 && item.bidder.empty());
            noShipping = noShipping || item.shipping.empty();
            // At least one id must contain a character that links escape. Without it the samples
            // would not notice a reader that mixes up the two forms.
            escaped = escaped || item.sellerLink != item.seller || item.bidderLink != item.bidder;
        }
        for (const char* label :
             {"Current bid:", "Starting bid:", "Winning bid:", "Price:", "Sold for:"})
            EXPECT_NE(std::count(labels.begin(), labels.end(), label), 0)
                << CDemoSite::SiteName(site) << " " << label;
        EXPECT_TRUE(buyItNow && privateBidder && noShipping && escaped)
            << CDemoSite::SiteName(site);
    }
}

TEST_F(DemoSiteTest, ItemPagesAreCompleteDocumentsWithTheirMarkersInReach)
{
    for (const int site : kSites)
        for (const CDemoSite::ItemState& item : m_site.Items(site))
        {
            const std::string page = Page(site, item.path);
            if (item.layout == Layout::Current)
            {
                // rfind with position 0 matches only at the very start, so this tests how the page
                // begins.
                EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << item.url;
                EXPECT_NE(page.find("</body></html>"), std::string::npos) << item.url;
                EXPECT_NE(page.find("/itm/" + std::to_string(item.number) + "\""),
                          std::string::npos)
                    << item.url;
                // The address without its slug serves the same listing.
                EXPECT_EQ(Page(site, "/itm/" + std::to_string(item.number)), page) << item.url;
                continue;
            }
            // The old pages were long, and a page much smaller than this would not exercise the
            // distances the markers have to bridge.
            EXPECT_GT(page.size(), 20000u) << item.url;
            EXPECT_EQ(page.rfind("<!DOCTYPE HTML", 0), 0u) << item.url;
            EXPECT_NE(page.find("</body></html>"), std::string::npos) << item.url;
            EXPECT_NE(page.find("ViewFeedback"), std::string::npos) << item.url;
        }
}

// Crosses four sites, five title forms and two end times, 40 listings in all, because the end time
// is searched from behind the title and could be lost in just one of the combinations.
TEST_F(DemoSiteTest, TitleFormsAndEndTimesFollowTheSite)
{
    struct Case
    {
        TitleForm form;
        const char* fragment; // what follows the item title in the page title
    };
    const Case forms[] = {
        {TitleForm::EbayColon, ": Old clock (item "},
        {TitleForm::DashItem, "Old clock - (item "},
        {TitleForm::DashEbayItem, "Old clock - (eBay item "},
        {TitleForm::DashEbay, "Old clock - eBay (item "},
        {TitleForm::OnEbay, "Old clock on eBay (item "},
    };
    struct EndCase
    {
        DateTime end;
        std::array<const char*, 4> texts;
    };
    // One date in June and one in December. Summer time runs the other way round in Australia, so
    // the December row expects AEDT there but GMT, EST and PST elsewhere.
    const EndCase ends[] = {
        {DateTime(2009, 6, 14, 19, 30, 0),
         {"Jun-14-09 19:30:00 PDT", "14-Jun-09 19:30:00 AEST", "14-Jun-09 19:30:00 BST",
          "14-Jun-09 19:30:00 EDT"}},
        {DateTime(2009, 12, 15, 7, 42, 16),
         {"Dec-15-09 07:42:16 PST", "15-Dec-09 07:42:16 AEDT", "15-Dec-09 07:42:16 GMT",
          "15-Dec-09 07:42:16 EST"}},
    };
    for (const int site : kSites)
        for (const Case& c : forms)
            for (const EndCase& e : ends)
            {
                CDemoSite::Item item;
                item.title = "Old clock";
                item.titleForm = c.form;
                item.endTime = e.end;
                item.shipping = 4.0;
                const std::uint64_t number = Add(site, item);
                const std::string page = ItemPage(site, number);
                const std::string context =
                    std::string(CDemoSite::SiteName(site)) + " " + c.fragment;
                EXPECT_NE(page.find(c.fragment), std::string::npos) << context;
                EXPECT_NE(page.find(e.texts[static_cast<std::size_t>(site)]), std::string::npos)
                    << context << " " << e.texts[static_cast<std::size_t>(site)];
                // The description is the bare title in each form, so neither the site name nor the
                // item number may stick to it.
                EXPECT_EQ(ReadItemPage(page).description, "Old clock") << context;
                ExpectReadAsShown(site, number, context);
            }
}

TEST_F(DemoSiteTest, BidsRaiseThePriceAndChangeTheBidderAsTheClockMoves)
{
    struct Step
    {
        std::int64_t advance;
        const char* price;
        const char* bidder; // as in the link
        const char* label;
    };
    // A bid falls every 300 s and adds 0.50, with the two bidders taking turns: 10.50 at 300 s,
    // 11.00 at 600 s, 11.50 at 900 s. The next would be due at 1200 s, but the auction ends at
    // 1000 s. The last row, an hour later, shows that bidding has stopped for good.
    const Step steps[] = {
        {0, "10.00", "", "Starting bid:"},
        {300, "10.50", "first%2Ebidder", "Current bid:"},
        {300, "11.00", "second%40bidder", "Current bid:"},
        {300, "11.50", "first%2Ebidder", "Current bid:"},
        {200, "11.50", "first%2Ebidder", "Winning bid:"}, // ended at +1000 s
        {3600, "11.50", "first%2Ebidder", "Winning bid:"},
    };
    std::vector<std::pair<int, std::uint64_t>> items;
    for (const int site : kSites)
        for (const Layout layout : kLayouts)
        {
            CDemoSite::Item item;
            item.title = "Regulator wall clock";
            item.layout = layout;
            item.startPrice = 10.0;
            item.bidIncrement = 0.5;
            item.bidEverySeconds = 300;
            item.bidders = {"first.bidder", "second@bidder"};
            item.shipping = 5.0;
            item.endsInSeconds = 1000;
            // Added in the order of kLayouts for each site, so an even index is a classic page and
            // an odd one a modern page. The messages below depend on this.
            items.emplace_back(site, Add(site, item));
        }
    for (const Step& step : steps)
    {
        CClock::Advance(step.advance * 1000);
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            const auto [site, number] = items[i];
            const std::string context = Describe(site, kLayouts[i % 2]) + ", " + step.label;
            const std::string page = ItemPage(site, number);
            const Reading r = ReadItemPage(page);
            EXPECT_EQ(r.price, Money(site, step.price)) << context;
            EXPECT_EQ(r.bidder, step.bidder) << context;
            EXPECT_EQ(r.shipping, Money(site, "5.00")) << context;
            EXPECT_NE(page.find(step.label), std::string::npos) << context;
            // Made a string_view so that the characters are compared. Two char pointers would be
            // compared by address.
            const bool ended = std::string_view(step.label) == "Winning bid:";
            EXPECT_EQ(page.find("Winning bidder:") != std::string::npos, ended) << context;
            EXPECT_EQ(m_site.GetItemState(site, number).ended, ended) << context;
        }
    }
}

TEST_F(DemoSiteTest, BuyItNowOfferEndsWithTheFirstBid)
{
    for (const int site : kSites)
        for (const Layout layout : kLayouts)
        {
            CDemoSite::Item item;
            item.title = "Mantel clock";
            item.kind = Kind::AuctionBuyItNow;
            item.layout = layout;
            item.startPrice = 30.0;
            item.buyItNowPrice = 50.0;
            // No increment is given, so the 31.00 expected after the first bid comes from the
            // site's default step of 1.00.
            item.bidEverySeconds = 600;
            item.bidders = {"early_bird"};
            item.shipping = 6.0;
            const std::uint64_t number = Add(site, item);
            const Reading before = ReadItemPage(ItemPage(site, number));
            // The reader leaves this field undecoded, so it is decoded here, or the British amount
            // would not match.
            EXPECT_EQ(Decode(before.buyItNow), Money(site, "50.00")) << Describe(site, layout);
            EXPECT_EQ(before.price, Money(site, "30.00")) << Describe(site, layout);
            EXPECT_EQ(before.bidder, "") << Describe(site, layout);
        }
    CClock::Advance(600 * 1000);
    for (const int site : kSites)
        for (const CDemoSite::ItemState& item : m_site.Items(site))
            if (item.title == "Mantel clock")
            {
                const std::string page = Page(site, item.path);
                // The words have to vanish completely: one left anywhere would make the reader
                // empty the price.
                EXPECT_EQ(page.find("Buy It Now"), std::string::npos) << item.url;
                const Reading after = ReadItemPage(page);
                EXPECT_EQ(after.buyItNow, "") << item.url;
                EXPECT_EQ(after.price, Money(site, "31.00")) << item.url;
                EXPECT_EQ(after.bidder, "early_bird") << item.url;
            }
}

TEST_F(DemoSiteTest, FixedPriceListingsOpenSoldAndUnsold)
{
    struct Case
    {
        const char* name;
        std::int64_t endsIn;
        const char* buyer;
        const char* label;
        bool offered;
    };
    // A negative number of seconds lists an item that is already over, here for a minute. The
    // unsold one keeps the label "Price:" but must not offer the item any more.
    const Case cases[] = {
        {"open", 3600, "", "Price:", true},
        {"sold", -60, "happy.buyer", "Sold for:", false},
        {"unsold", -60, "", "Price:", false},
    };
    for (const int site : kSites)
        for (const Layout layout : kLayouts)
            for (const Case& c : cases)
            {
                CDemoSite::Item item;
                item.title = "Telephone bell";
                item.kind = Kind::FixedPrice;
                item.layout = layout;
                item.startPrice = 19.99;
                item.buyer = c.buyer;
                item.endsInSeconds = c.endsIn;
                item.shipping = 3.5;
                const std::uint64_t number = Add(site, item);
                const std::string context = Describe(site, layout) + ", " + c.name;
                const std::string page = ItemPage(site, number);
                const Reading r = ReadItemPage(page);
                EXPECT_NE(page.find(c.label), std::string::npos) << context;
                EXPECT_EQ(r.price, Money(site, "19.99")) << context;
                // While the item is open the amount stands in both fields, which shows that the
                // page gives the offer a price of its own. Otherwise the reader would have moved
                // the price and left that field empty.
                EXPECT_EQ(Decode(r.buyItNow), c.offered ? Money(site, "19.99") : "") << context;
                EXPECT_EQ(r.bidder, c.buyer[0] ? "happy%2Ebuyer" : "") << context;
                EXPECT_EQ(page.find("Buyer:") != std::string::npos, c.buyer[0] != '\0') << context;
                ExpectReadAsShown(site, number, context);
            }
}

TEST_F(DemoSiteTest, ShippingFormsAndListingsWithoutShipping)
{
    struct Case
    {
        std::optional<double> shipping;
        std::array<const char*, 4> expected; // per site, decoded
    };
    // No value means that the page has no shipping line at all, while 0.0 means free shipping. The
    // pound sign is a literal of its own because a hex escape takes all hex digits that follow:
    // written together, the 7 of "7.85" would become part of it.
    const Case cases[] = {
        {std::nullopt, {"", "", "", ""}},
        {0.0, {"FREE", "Free", "Free", "FREE"}},
        {7.85,
         {"US $7.85", "AU $7.85",
          "\xA3"
          "7.85",
          "C $7.85"}},
    };
    for (const int site : kSites)
        for (const Layout layout : kLayouts)
            for (const Case& c : cases)
            {
                CDemoSite::Item item;
                item.title = "Bracket clock";
                item.layout = layout;
                // The bidder is read after the shipping text, so a visible bidder shows that the
                // reader finds its way on even where shipping is absent.
                item.bids = 1;
                item.bidders = {"ship.watcher"};
                item.shipping = c.shipping;
                const std::uint64_t number = Add(site, item);
                const std::string context = Describe(site, layout) + ", shipping " +
                                            c.expected[static_cast<std::size_t>(site)];
                const Reading r = ReadItemPage(ItemPage(site, number));
                EXPECT_EQ(r.shipping, c.expected[static_cast<std::size_t>(site)]) << context;
                EXPECT_EQ(r.bidder, "ship%2Ewatcher") << context;
                ExpectReadAsShown(site, number, context);
            }
}

TEST_F(DemoSiteTest, UserIdsAreEscapedInLinksAndHiddenBiddersGiveNoId)
{
    // Letters, digits, "_" and "-" stay as they are. "@" becomes %40, "." %2E, "(" %28, ")" %29
    // and "!" %21. The dot and the brackets are escaped here although many encoders leave them
    // alone.
    const std::pair<const char*, const char*> ids[] = {
        {"plain_id-1", "plain_id-1"},
        {"tick@tock", "tick%40tock"},
        {"j.hansen", "j%2Ehansen"},
        {"bid(x)!", "bid%28x%29%21"},
    };
    for (const int site : kSites)
        for (const Layout layout : kLayouts)
        {
            for (const auto& [id, link] : ids)
            {
                CDemoSite::Item item;
                item.title = "Carriage clock";
                item.layout = layout;
                item.bids = 2;
                item.bidders = {id};
                item.seller = id;
                item.shipping = 2.0;
                const Reading r = ReadItemPage(ItemPage(site, Add(site, item)));
                EXPECT_EQ(r.bidder, link) << Describe(site, layout) << " " << id;
                EXPECT_EQ(r.seller, link) << Describe(site, layout) << " " << id;
            }
            // Without a visible bidder the seller's link must not be taken for one.
            for (const bool withShipping : {true, false})
            {
                CDemoSite::Item hidden;
                hidden.title = "Carriage clock";
                hidden.layout = layout;
                // Three bids but no names: the site then shows the bidding without an id.
                hidden.bids = 3;
                hidden.seller = "the.seller";
                if (withShipping)
                    hidden.shipping = 2.0;
                const Reading r = ReadItemPage(ItemPage(site, Add(site, hidden)));
                EXPECT_EQ(r.bidder, "") << Describe(site, layout);
                EXPECT_EQ(r.seller, "the%2Eseller") << Describe(site, layout);
            }
        }
}

TEST_F(DemoSiteTest, EntitiesInTitlesAndPrices)
{
    CDemoSite::Item item;
    // Titles are given as they should stand in the page, so the ampersand is already escaped.
    item.title = "AT&amp;T desk phone";
    // Large enough to need a thousands separator, which the reader has to keep.
    item.startPrice = 1250.0;
    item.bids = 1;
    item.bidders = {"x"};
    for (const Layout layout : kLayouts)
    {
        item.layout = layout;
        const Reading uk =
            ReadItemPage(ItemPage(CDemoSite::UnitedKingdom, Add(CDemoSite::UnitedKingdom, item)));
        EXPECT_EQ(uk.description, "AT&T desk phone");
        EXPECT_EQ(uk.price, "\xA3"
                            "1,250.00");
        const Reading us =
            ReadItemPage(ItemPage(CDemoSite::UnitedStates, Add(CDemoSite::UnitedStates, item)));
        EXPECT_EQ(us.price, "US $1,250.00");
    }
}

TEST_F(DemoSiteTest, BothUrlFormsReachTheItemAndAreCounted)
{
    CDemoSite::Item item;
    item.title = "Ship's clock, brass";
    // Twelve digits do not fit into 32 bits, so a number shortened anywhere on the way would lead
    // to another item.
    item.number = 123456789012ULL;
    item.urlForm = CDemoSite::UrlForm::Path;
    const std::string url = m_site.AddItem(CDemoSite::UnitedStates, item);
    // Each run of other characters in the title becomes one hyphen: the apostrophe gives one, the
    // comma with the space behind it also just one.
    EXPECT_EQ(url, m_site.BaseUrl(CDemoSite::UnitedStates) +
                       "/Ship-s-clock-brass_W0QQitemZ123456789012QQcmdZViewItem");
    EXPECT_EQ(m_site.ItemUrl(CDemoSite::UnitedStates, item.number), url);
    // The item number may be followed or preceded by other parameters.
    const std::string targets[] = {
        PathOf(url),
        "/ws/eBayISAPI.dll?ViewItem&item=123456789012",
        "/ws/eBayISAPI.dll?ViewItem&category=13850&item=123456789012&rd=1",
    };
    for (const std::string& target : targets)
    {
        EXPECT_EQ(ReadItemPage(Page(CDemoSite::UnitedStates, target)).description,
                  "Ship's clock, brass")
            << target;
        // Requests are counted under the exact target, so the three forms have one each, while the
        // count for the item gathers them.
        EXPECT_EQ(m_site.RequestCount(CDemoSite::UnitedStates, target), 1) << target;
    }
    EXPECT_EQ(m_site.ItemRequestCount(CDemoSite::UnitedStates, item.number), 3);
    // The same number on another site is another listing.
    EXPECT_EQ(ReadItemPage(Page(CDemoSite::UnitedKingdom, targets[1])).description, "");
}

TEST_F(DemoSiteTest, UnknownItemsAnswerWithAnInvalidItemPage)
{
    for (const int site : kSites)
        for (const char* target :
             {"/ws/eBayISAPI.dll?ViewItem&item=999", "/Gone_W0QQitemZ999QQcmdZViewItem",
              "/ws/eBayISAPI.dll?ViewItem&item="})
        {
            // Page also expects status 200: an unknown item is answered as a normal page that says
            // so, and a reader has to recognise it by its contents.
            const std::string page = Page(site, target);
            EXPECT_NE(page.find("Invalid Item"), std::string::npos) << target;
            const Reading r = ReadItemPage(page);
            // The empty fields show that the page carries no mark from the tables which the reader
            // could mistake for an item.
            EXPECT_EQ(r.description, "") << CDemoSite::SiteName(site) << " " << target;
            EXPECT_EQ(r.endText, "") << target;
            EXPECT_EQ(r.price, "") << target;
            EXPECT_EQ(r.seller, "") << target;
        }
    std::uint64_t number = 0;
    m_site.AddItem(CDemoSite::Canada, CDemoSite::Item{}, &number);
    // An item that did exist has to turn into the same page once it is removed, without leftovers
    // of its old contents.
    ASSERT_TRUE(m_site.RemoveItem(CDemoSite::Canada, number));
    EXPECT_EQ(ReadItemPage(Page(CDemoSite::Canada,
                                "/ws/eBayISAPI.dll?ViewItem&item=" + std::to_string(number)))
                  .description,
              "");
}

TEST_F(DemoSiteTest, SettersChangeWhatThePageShows)
{
    for (const int site : kSites)
    {
        CDemoSite::Item item;
        item.title = "Wall clock";
        item.startPrice = 5.0;
        item.bidEverySeconds = 60;
        item.bidders = {"auto_bidder"};
        item.shipping = 1.0;
        const std::uint64_t number = Add(site, item);

        // The third argument sets the number of bids, which is checked through the state below.
        ASSERT_TRUE(m_site.SetItemPrice(site, number, 42.0, 7));
        ASSERT_TRUE(m_site.SetItemBidder(site, number, "new.high"));
        ASSERT_TRUE(m_site.SetItemShipping(site, number, std::nullopt));
        ASSERT_TRUE(m_site.SetItemEnd(site, number, DateTime(2009, 6, 20, 12, 0, 0)));
        // Read only after the four changes, so it also shows that none of them undoes another.
        Reading r = ReadItemPage(ItemPage(site, number));
        EXPECT_EQ(r.price, Money(site, "42.00"));
        EXPECT_EQ(r.bidder, "new%2Ehigh");
        EXPECT_EQ(r.shipping, "");
        EXPECT_EQ(DateTime::Parse(r.endText), DateTime(2009, 6, 20, 12, 0, 0));
        EXPECT_EQ(m_site.GetItemState(site, number).bids, 7);

        // Automatic bids go on from the new price.
        CClock::Advance(60 * 1000);
        // One bid interval after the price was set, the automatic bid adds the default 1.00 to
        // 42.00 and not to the start price of 5.00.
        EXPECT_EQ(ReadItemPage(ItemPage(site, number)).price, Money(site, "43.00"));
        // Back to the starting moment, so that the next site in the loop begins under the same
        // conditions.
        CClock::Advance(-60 * 1000);

        // An end one second ago closes the auction at once, which shows in the label.
        ASSERT_TRUE(m_site.SetItemEndIn(site, number, -1));
        EXPECT_NE(ItemPage(site, number).find("Winning bid:"), std::string::npos);
        ASSERT_TRUE(
            m_site.UpdateItem(site, number, [](CDemoSite::Item& i) { i.title = "Renamed"; }));
        EXPECT_EQ(ReadItemPage(ItemPage(site, number)).description, "Renamed");
        // A number that was not listed: the setter has to report failure instead of creating an
        // item.
        EXPECT_FALSE(m_site.SetItemPrice(site, 1, 1.0));
    }
}

TEST_F(DemoSiteTest, MarkersPushedPastTheReadLimitAreNotFound)
{
    CDemoSite::Item item;
    item.title = "Padded clock";
    item.bids = 1;
    item.bidders = {"padder"};
    item.shipping = 3.0;
    item.paddingBytes = 30000;
    const std::uint64_t near = Add(CDemoSite::UnitedStates, item);
    // 30000 bytes of padding leave everything within the 79,999 bytes that are read.
    ExpectReadAsShown(CDemoSite::UnitedStates, near, "padded within reach");
    // 80999 bytes of padding alone exceed the limit. The title stands before them and is still
    // read, but price, bidder and seller lie behind and have to be missing.
    item.paddingBytes = kPageLimit + 1000;
    const Reading far =
        ReadItemPage(ItemPage(CDemoSite::UnitedStates, Add(CDemoSite::UnitedStates, item)));
    EXPECT_EQ(far.description, "Padded clock");
    EXPECT_EQ(far.price, "");
    EXPECT_EQ(far.bidder, "");
    EXPECT_EQ(far.seller, "");
}

TEST_F(DemoSiteTest, HomeSearchAndStaticPages)
{
    for (const int site : kSites)
        for (const char* target : {"/", "/index.html"})
        {
            const std::string page = Page(site, target);
            for (const CDemoSite::ItemState& item : m_site.Items(site))
                EXPECT_NE(page.find(item.url), std::string::npos) << target << " " << item.url;
        }

    CDemoSite::Item item;
    item.title = "Skeleton clock under glass dome";
    item.description = "Fusee movement, restored by a horologist.";
    const std::string url = m_site.AddItem(CDemoSite::UnitedKingdom, item);
    struct Case
    {
        const char* query;
        bool descriptions;
        bool found;
    };
    // Case does not matter. "horologist" occurs only in the description, so it is found only when
    // descriptions are searched. "skeleton+piano" finds nothing, because each word has to match.
    const Case cases[] = {
        {"skeleton+clock", false, true}, {"SKELETON", false, true},
        {"horologist", false, false},    {"horologist", true, true},
        {"skeleton+piano", true, false},
    };
    for (const Case& c : cases)
    {
        const std::string target = CDemoSite::SearchPath(c.query, c.descriptions);
        const std::string page = Page(CDemoSite::UnitedKingdom, target);
        EXPECT_EQ(page.find(url) != std::string::npos, c.found) << target;
        // The page must also state its scope, so that a request for descriptions that was ignored
        // is noticed even where the hits are the same.
        EXPECT_NE(page.find(c.descriptions ? "titles and descriptions"
                                           : "in <span id=\"srchScope\">titles</span>"),
                  std::string::npos)
            << target;
        EXPECT_EQ(m_site.RequestCount(CDemoSite::UnitedKingdom, target), 1) << target;
    }
    EXPECT_EQ(CDemoSite::SearchPath("a+b", false), "/sch/i.html?_nkw=a+b");
    EXPECT_EQ(CDemoSite::SearchPath("a+b", true), "/sch/i.html?_nkw=a+b&LH_TitleDesc=1");
    // The classic search page still answers.
    const std::string classic =
        Page(CDemoSite::UnitedKingdom, "/search/search.dll?query=skeleton&ht=1&sosortproperty=1&"
                                       "from=R10&sotextsearched=2&BasicSearch=");
    // The query "skeleton" is in the title, so this shows only that the item is listed. The scope
    // in the next line is what shows that sotextsearched=2 was understood.
    EXPECT_NE(classic.find(url), std::string::npos);
    EXPECT_NE(classic.find("titles and descriptions"), std::string::npos);

    m_site.AddStaticFile(CDemoSite::allSites, "/pad/lotwick.xml", "text/xml", "<XML_DIZ_INFO/>");
    for (const int site : kSites)
    {
        httplib::Result res = Fetch(site, "/pad/lotwick.xml");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->body, "<XML_DIZ_INFO/>");
        EXPECT_EQ(res->get_header_value("Content-Type"), "text/xml");
    }
    // Added for all sites in one call but removed from a single one, so files are kept per site.
    m_site.RemoveStaticFile(CDemoSite::Canada, "/pad/lotwick.xml");
    httplib::Result gone = Fetch(CDemoSite::Canada, "/pad/lotwick.xml");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->status, 404);
}

TEST_F(DemoSiteTest, RequestsAreCountedAndLogged)
{
    // The counts below are exact, so anything counted earlier has to go.
    m_site.ResetCounters();
    httplib::Client client("127.0.0.1", m_site.Port(CDemoSite::Australia));
    client.set_url_encode(false);
    const httplib::Headers headers = {{"User-Agent", "Lotwick"}, {"Cache-Control", "no-cache"}};
    ASSERT_TRUE(client.Get(CDemoSite::timePath, headers));
    ASSERT_TRUE(client.Get(CDemoSite::timePath, headers));
    ASSERT_TRUE(client.Get("/", headers));
    EXPECT_EQ(m_site.RequestCount(CDemoSite::Australia, CDemoSite::timePath), 2);
    EXPECT_EQ(m_site.RequestCount(CDemoSite::Australia, "/"), 1);
    // A total for one site and a total over all sites. The zero for the United States shows that
    // requests are booked to the port they arrived at.
    EXPECT_EQ(m_site.TotalRequests(CDemoSite::Australia), 3);
    EXPECT_EQ(m_site.TotalRequests(CDemoSite::UnitedStates), 0);
    EXPECT_EQ(m_site.TotalRequests(), 3);
    const auto log = m_site.Requests(CDemoSite::Australia);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].target, CDemoSite::timePath);
    EXPECT_EQ(log[0].method, "GET");
    EXPECT_EQ(log[0].userAgent, "Lotwick");
    // Headers are logged as pairs of name and value, so the test can see what a client sent beyond
    // the fields that have members of their own.
    EXPECT_NE(std::find(log[0].headers.begin(), log[0].headers.end(),
                        std::pair<std::string, std::string>("Cache-Control", "no-cache")),
              log[0].headers.end());
    EXPECT_EQ(log[2].target, "/");
}

TEST_F(DemoSiteTest, MisbehavingPathsMisbehave)
{
    const int site = CDemoSite::Canada;

    httplib::Result hang = Fetch(site, "/bad/hang", 300);
    EXPECT_FALSE(hang);
    // The connection is accepted and the request sent, so the failure has to be one of reading and
    // not of connecting.
    EXPECT_EQ(hang.error(), httplib::Error::Read);

    httplib::Result reset = Fetch(site, "/bad/reset");
    EXPECT_FALSE(reset) << "a body cut short must not arrive as a page";

    httplib::Result loop = Fetch(site, "/bad/loop");
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->status, 302);
    // The address leads back to itself. Followed, it can end only through the client's own limit
    // on redirects.
    EXPECT_EQ(loop->get_header_value("Location"), m_site.BaseUrl(site) + "/bad/loop");
    httplib::Result followed = Fetch(site, "/bad/loop", 5000, true);
    EXPECT_FALSE(followed);
    EXPECT_EQ(followed.error(), httplib::Error::ExceedRedirectCount);

    httplib::Result huge = Fetch(site, "/bad/huge", 20000);
    ASSERT_TRUE(huge);
    // Read with a longer patience than usual. The size is compared with the option's default, as
    // the fixture starts the site with default options.
    EXPECT_EQ(huge->body.size(), CDemoSite::Options().hugeBytes);
    EXPECT_GE(huge->body.size(), 3u << 20);
    EXPECT_EQ(huge->body.rfind("<html>", 0), 0u);
    // Fifteen characters, the line break included, are the last of the page: the body came through
    // to its end.
    EXPECT_EQ(huge->body.substr(huge->body.size() - 15), "</body></html>\n");

    httplib::Result empty = Fetch(site, "/bad/empty");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->status, 200);
    EXPECT_EQ(empty->body, "");

    httplib::Result error = Fetch(site, "/bad/error");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->status, 500);
    EXPECT_NE(error->body.find("</html>"), std::string::npos);

    // Trickling at 250 ms a step outlasts a 50 ms read patience.
    httplib::Result slow = Fetch(site, "/bad/slow", 50);
    EXPECT_FALSE(slow);
}

TEST_F(DemoSiteTest, ClientsThatHangUpEarlyDoNotHarmTheSite)
{
    // The program reads the first 79,999 bytes of a page and closes.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        httplib::Client client("127.0.0.1", m_site.Port(CDemoSite::UnitedStates));
        std::size_t received = 0;
        const httplib::Result res = client.Get("/bad/huge",
                                               [&](const char*, std::size_t length)
                                               {
                                                   received += length;
                                                   // Returning false makes the client close the
                                                   // connection in the middle of the body. That counts
                                                   // as a failed request, hence the empty result below.
                                                   return received < kPageLimit;
                                               });
        EXPECT_FALSE(res);
        EXPECT_GE(received, kPageLimit);
    }
    // After three broken connections an ordinary request has to be answered as before.
    DateTime read;
    EXPECT_EQ(ReadOfficialTime(CDemoSite::UnitedStates,
                               Page(CDemoSite::UnitedStates, CDemoSite::timePath), read),
              TimeReading::Read);
}

TEST_F(DemoSiteTest, AnyTargetCanBeMadeToMisbehaveAndRecover)
{
    const int site = CDemoSite::UnitedKingdom;
    // The path of some sample item will do, as a misbehaviour is set by target and not by the kind
    // of page.
    const std::string item = m_site.Items(site).front().path;
    m_site.SetMisbehaviour(site, CDemoSite::timePath, CDemoSite::Misbehaviour::Hang);
    m_site.SetMisbehaviour(site, item, CDemoSite::Misbehaviour::ServerError);
    EXPECT_FALSE(Fetch(site, CDemoSite::timePath, 300));
    EXPECT_EQ(Fetch(site, item)->status, 500);
    // Only that site and only those targets.
    EXPECT_TRUE(Fetch(CDemoSite::Australia, CDemoSite::timePath, 300));

    // Setting None takes the fault back, and the pages have to return unchanged.
    m_site.SetMisbehaviour(site, CDemoSite::timePath, CDemoSite::Misbehaviour::None);
    m_site.SetMisbehaviour(site, item, CDemoSite::Misbehaviour::None);
    DateTime read;
    EXPECT_EQ(ReadOfficialTime(site, Page(site, CDemoSite::timePath), read), TimeReading::Read);
    EXPECT_EQ(Fetch(site, item)->status, 200);

    m_site.SetResponseDelay(site, 2000);
    // Ten times the client's patience, so the request has to fail. With the delay at 0 the same
    // 200 ms are enough.
    EXPECT_FALSE(Fetch(site, CDemoSite::timePath, 200));
    m_site.SetResponseDelay(site, 0);
    EXPECT_TRUE(Fetch(site, CDemoSite::timePath, 200));
}

// The switch that makes every site answer item pages as a site that blocks
// or fails, by call or by visiting its control address; other pages answer.
TEST_F(DemoSiteTest, ItemPagesAnswerAsABlockingSiteWhileSwitchedSo)
{
    CDemoSite::Item listing;
    listing.title = "Brass lamp";
    std::uint64_t number = 0;
    const std::string url = m_site.AddItem(CDemoSite::UnitedKingdom, listing, &number);
    // The address without its host, in the form a client asks for, because it is compared with
    // what the redirect carries.
    const std::string target = url.substr(m_site.BaseUrl(CDemoSite::UnitedKingdom).size());

    // Visited on the Australian site but checked on the British one: the control address switches
    // all sites together.
    httplib::Result res = Fetch(CDemoSite::Australia, "/demo/block/challenge");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "Item pages of every demo site now answer as: challenge\n");
    EXPECT_EQ(m_site.GetBlocking(CDemoSite::UnitedKingdom), CDemoSite::Blocking::Challenge);
    res = Fetch(CDemoSite::UnitedKingdom, target);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 307);
    // The address asked for rides along (the test's client reads it decoded).
    const std::string location = res->get_header_value("Location");
    // The redirect is relative, so the client that follows it stays on the same port.
    EXPECT_EQ(location.rfind("/splashui/challenge?ap=1&appName=orch&ru=http", 0), 0u) << location;
    EXPECT_NE(location.find(target.substr(1)), std::string::npos) << location;
    res = Fetch(CDemoSite::UnitedKingdom, target, 5000, true);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_NE(res->body.find("<title>Pardon Our Interruption...</title>"), std::string::npos);
    EXPECT_NE(res->body.find("Checking your browser before you access eBay."), std::string::npos);
    // The home page is no item page.
    EXPECT_NE(Page(CDemoSite::UnitedKingdom, "/").find(target), std::string::npos);

    const struct
    {
        const char* name;
        int status;
        std::string mark; // in the body
    } cases[] = {
        {"botcheck", 200, "Pardon Our Interruption"},
        {"error403", 403, "<title>Error Page | eBay</title>"},
        {"429", 429, ""},
        {"503", 503, ""},
        {"otheritem", 200, "/itm/" + std::to_string(number + 1) + "\""},
        {"gone404", 404, "Something went wrong on our end"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each visit replaces the mode before it, so no switching off is needed in between.
        ASSERT_TRUE(Fetch(CDemoSite::UnitedStates, std::string("/demo/block/") + c.name));
        res = Fetch(CDemoSite::UnitedKingdom, target);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        EXPECT_NE(res->body.find(c.mark), std::string::npos);
    }
    m_site.SetBlocking(CDemoSite::allSites, CDemoSite::Blocking::Empty);
    res = Fetch(CDemoSite::UnitedKingdom, target);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "");

    res = Fetch(CDemoSite::UnitedStates, "/demo/block/nonsense");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    // An unknown name is refused and leaves the mode as it was.
    EXPECT_EQ(m_site.GetBlocking(CDemoSite::UnitedKingdom), CDemoSite::Blocking::Empty);
    ASSERT_TRUE(Fetch(CDemoSite::UnitedStates, "/demo/block/off"));
    EXPECT_NE(Page(CDemoSite::UnitedKingdom, target).find("Brass lamp"), std::string::npos);
    // Each mode must have a name that leads back to it, since the control address knows the modes
    // only by name.
    for (const CDemoSite::Blocking mode : CDemoSite::AllBlockings())
        EXPECT_EQ(CDemoSite::BlockingFromName(CDemoSite::BlockingName(mode)), mode);
}

TEST_F(DemoSiteTest, StopWakesHangingRequestsAndRestartUsesFreshPorts)
{
    // Without the wake-up this would wait the full hang time of a minute.
    std::thread client([&] { Fetch(CDemoSite::UnitedStates, "/bad/hang", 30000); });
    // Waits until the site has counted the request. Stopping earlier could close the port before
    // the request arrives, and then nothing would be there to wake up.
    while (m_site.RequestCount(CDemoSite::UnitedStates, "/bad/hang") == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Kept now, because Port gives 0 once the site has stopped.
    const int oldPort = m_site.Port(CDemoSite::UnitedStates);
    const auto before = m_site.Items(CDemoSite::UnitedStates);
    m_site.Stop();
    // Joined only after Stop, which is what releases the client. The other way round, the test
    // would wait for the client's own timeout.
    client.join();
    EXPECT_FALSE(m_site.IsRunning());
    EXPECT_EQ(m_site.Port(CDemoSite::UnitedStates), 0);

    httplib::Client closed("127.0.0.1", oldPort);
    closed.set_connection_timeout(0, 300000);
    EXPECT_FALSE(closed.Get("/"));

    ASSERT_TRUE(m_site.Start());
    EXPECT_TRUE(m_site.IsRunning());
    const auto after = m_site.Items(CDemoSite::UnitedStates);
    ASSERT_EQ(after.size(), before.size()) << "the samples are listed once";
    // Numbers survive the restart, but the addresses have to carry the new port, so they cannot
    // simply be kept from the first start.
    EXPECT_EQ(after.front().number, before.front().number);
    EXPECT_EQ(after.front().url.find(m_site.BaseUrl(CDemoSite::UnitedStates)), 0u);
    EXPECT_EQ(ReadItemPage(Page(CDemoSite::UnitedStates, after.front().path)).description,
              Decode(after.front().title));
    m_site.Stop();
    // A second Stop has to do nothing. TearDown calls it once more after this.
    m_site.Stop();
}

TEST_F(DemoSiteTest, ExplicitPortsAndPortsInUse)
{
    // Ports below the kernel's ephemeral range, so that no connection of the
    // tests running beside this one can take them between the checks.
    const std::vector<int> unused = FreePortsBelowEphemeralRange(CDemoSite::siteCount + 1);
    ASSERT_EQ(unused.size(), static_cast<std::size_t>(CDemoSite::siteCount + 1));
    CDemoSite::Options options;
    options.sampleItems = false;
    for (const int site : kSites)
        options.ports[static_cast<std::size_t>(site)] = unused[static_cast<std::size_t>(site)];
    // The last site's port is taken, so the start fails after binding the
    // first three; they must be given back.
    const int taken = unused.back();
    options.ports[CDemoSite::Canada] = taken;
    // The holder keeps listening while the start is tried. If it were closed earlier, the port
    // would be free and the start would succeed.
    const int holder = ListenOn(taken);
    ASSERT_GE(holder, 0);
    CDemoSite second;
    EXPECT_FALSE(second.Start(options));
    EXPECT_FALSE(second.IsRunning());
    close(holder);

    // The same object and the same options succeed now. This is possible only if the failed start
    // released the ports it had already bound.
    ASSERT_TRUE(second.Start(options));
    for (const int site : kSites)
        EXPECT_EQ(second.Port(site), options.ports[static_cast<std::size_t>(site)]);
    EXPECT_TRUE(second.Items(CDemoSite::UnitedStates).empty());
    // The port that was taken before now answers, so the site listens there and does not merely
    // report the number.
    httplib::Client client("127.0.0.1", second.Port(CDemoSite::Canada));
    const httplib::Result res = client.Get("/");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

TEST_F(DemoSiteTest, WritesTheHostSettingsIntoTheUserHive)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the text that getenv pointed to. Afterwards the
    // pointer itself serves only to tell whether the variable was set.
    const std::string saved = previous ? previous : "";
    // Sends the settings into a temporary directory, so that a run of the tests does not change
    // those of the user.
    setenv("XDG_CONFIG_HOME", home.path().toStdString().c_str(), 1);

    ASSERT_TRUE(m_site.WriteHostSettings());
    std::unique_ptr<CSettingsKey> key =
        CSettingsKey::Open(CSettingsKey::UserHive, CDemoSite::hostsKey, false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->ValueNames().size(), 26u);
    // Names and values are read back through the settings class, not from the file, so the check
    // is independent of how the file is laid out.
    for (const auto& [name, value] : m_site.HostSettings())
    {
        std::string text;
        EXPECT_TRUE(key->QueryText(name, text)) << name;
        EXPECT_EQ(text, value) << name;
        EXPECT_EQ(key->QueryType(name), CSettingsKey::TextValue) << name;
    }
    // Makes sure that the redirection took effect: the file in use lies below the temporary
    // directory.
    EXPECT_EQ(CSettingsKey::HiveFile(CSettingsKey::UserHive).rfind(home.path().toStdString(), 0),
              0u);

    // A variable that was not set is removed again and not set to an empty text, which are
    // different things to other readers of the environment.
    if (previous)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// A slow body that trickles in steps shorter than the client's patience
// still arrives whole.
class DemoSiteTrickleTest : public DemoSiteTest
{
protected:
    CDemoSite::Options StartOptions() const override
    {
        CDemoSite::Options options;
        // Seven portions of 100 bytes, one every 10 ms, take well under a tenth of a second, so
        // the test stays quick.
        options.trickleTotal = 700;
        options.trickleBytes = 100;
        options.trickleEveryMs = 10;
        options.sampleItems = false;
        return options;
    }
};

TEST_F(DemoSiteTrickleTest, SlowBodyArrivesWhole)
{
    httplib::Result slow = Fetch(CDemoSite::Australia, "/bad/slow", 2000);
    // The whole body takes some 70 ms and each pause is far below the 2000 ms allowed, so the
    // client has no reason to give up.
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->body.size(), 700u);
    EXPECT_EQ(slow->body.substr(slow->body.size() - 15), "</body></html>\n");
    // No samples were asked for, so an empty list also shows that the options of this fixture
    // reached the site.
    EXPECT_TRUE(m_site.Items(CDemoSite::Australia).empty());
}

} // namespace
