// Item pages in the site's current layout: served minified, with unquoted
// attributes and comments between tags as the real ones are. The listing's
// fields sit in its summary panels; the end time is not page text but the
// timer's script data (open auctions) and the listing's semantic data (every
// listing). A carousel of other listings below the panels reuses the same
// components, as the real pages do, so a reader that strays from the panels
// reads the wrong item.

#include "DemoPages.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <ctime>

namespace demosite
{
namespace
{

using Kind = CDemoSite::Kind;

// Wording of the current layout that depends on the site. The price's currency is not here because
// it arrives ready-made in ItemState::price.
struct CurrentStyle
{
    // Goes into the canonical link, the seller link and the "Located in" line. The two links name
    // this domain, not the local listener, so a client that follows them leaves the demo.
    const char* domain;
    const char* shippingLabel;
    const char* service;
};

// Rows stand in the order of CDemoSite::Site, because the page picks its row by site number. If
// siteCount grows without a new row here, the array still compiles and the added entry holds null
// pointers.
constexpr std::array<CurrentStyle, CDemoSite::siteCount> kCurrentStyles = {{
    {"www.ebay.com", "Shipping:", "Standard Shipping"},
    {"www.ebay.com.au", "Postage:", "Australia Post Parcel Post"},
    {"www.ebay.co.uk", "Postage:", "Royal Mail 2nd Class"},
    {"www.ebay.ca", "Shipping:", "Canada Post Expedited Parcel"},
}};

// Writes a Unix time as a UTC instant, for example 0 as 1970-01-01T00:00:00.000Z. The milliseconds
// are fixed text, since the input has whole seconds.
std::string IsoInstant(std::int64_t unixSeconds)
{
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // gmtime_r fills this function's own tm instead of a shared static one, so pages built on
    // different threads do not overwrite each other's result.
    gmtime_r(&t, &tm);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &tm);
    return text;
}

// The text goes in as HTML, so entities in it stay as they are. The extra text is joined straight
// onto the class name and must begin with a space: " ux-textspans--BOLD" adds a second class,
// while without the space the two names would merge into one.
std::string Span(const std::string& text, const char* extra = "")
{
    return std::string("<span class=\"ux-textspans") + extra + "\">" + text + "</span>";
}

// The block name is used as a class, as the data-testid and, with "__content" added, as the class
// of the inner box: "x-bid-price" gives "x-bid-price__content". Two of these attributes are
// unquoted, so the name must not contain a space.
void AppendPriceBlock(std::string& out, const char* block, const std::string& label,
                      const std::string& price)
{
    out += "<div class=\"vim ";
    out += block;
    out += "\" data-testid=";
    out += block;
    out += "><div class=x-label data-testid=x-label><!--F#f_1-->" + Span(label) +
           "<!--F/--></div><div class=";
    out += block;
    out += "__content><div class=x-price-primary data-testid=x-price-primary><!--F#f_1-->" +
           Span(price) + "<!--F/--></div></div></div>";
}

// A JSON string of an HTML text: the entities the demo's titles use are
// decoded, quotes and backslashes escaped.
std::string JsonText(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // Skips the entity's five characters, four here and one in the loop header, so "AT&amp;T"
        // becomes "AT&T". Other entities are copied as they stand.
        if (text.compare(i, 5, "&amp;") == 0)
        {
            out += '&';
            i += 4;
            continue;
        }
        // Adds just the backslash; the character itself follows from the line below.
        if (text[i] == '"' || text[i] == '\\')
            out += '\\';
        out += text[i];
    }
    return out;
}

} // namespace

// The number must already be assigned. Title "Old clock" with number 1 gives "/itm/Old-clock/1".
std::string CurrentItemPath(const CDemoSite::Item& item)
{
    return "/itm/" + Slug(item.title) + "/" + std::to_string(item.number);
}

// Takes the listing's kind from item and the values it prints from state, so the page shows the
// moment at which the caller worked out the state. The site must be 0 to 3, because it indexes the
// style table directly.
std::string CurrentItemPage(int site, const CDemoSite::Item& item,
                            const CDemoSite::ItemState& state, int skewSeconds)
{
    const CurrentStyle& style = kCurrentStyles[static_cast<std::size_t>(site)];
    const std::string number = std::to_string(state.number);
    // state.end is in site time, which runs skewSeconds ahead of the local clock, while the script
    // data needs the real instant. With a skew of 90, an end at 12:01:30 on the site's clock is
    // written as 12:00:00.
    const std::int64_t endInstant =
        static_cast<std::int64_t>(state.end.ToUnixTime()) - static_cast<std::int64_t>(skewSeconds);
    // True for AuctionBuyItNow as well as for Auction.
    const bool auction = item.kind != Kind::FixedPrice;

    std::string out;
    out.reserve(24 * 1024);
    out += "<!DOCTYPE html><html lang=en><head><meta charset=utf-8><link rel=\"canonical\" "
           "href=\"https://";
    out += style.domain;
    out += "/itm/" + number + "\" /><title>" + state.title +
           " | eBay</title><style>.x-item-title__mainTitle{display:inline;font-weight:700}"
           ".x-price-primary{font-size:1.5rem}.ux-timer__text{color:#e0103a}</style></head>"
           "<body><!--F#0--><header class=gh-header><a href=/ class=gh-logo>eBay</a><form "
           "action=/sch/i.html><input name=_nkw placeholder=\"Search for anything\"></form>"
           "</header><div id=CenterPanel class=\"center-panel-container vi-mast\">"
           "<div id=LeftSummaryPanel><div class=\"vim x-item-title\" data-testid=x-item-title>"
           "<h1 class=x-item-title__mainTitle><!--F#f_1-->";
    out += Span(state.title, " ux-textspans--BOLD");
    out += "<!--F/--></h1></div><div id=mainContent class=\"vim x-evo-atf-right-river\">";

    // An ended listing gets the notice and an open auction the countdown. An open fixed-price
    // listing gets neither.
    if (state.ended)
        out += "<div class=x-alert data-testid=x-alert><div class=ux-message>" +
               Span("This listing has ended.") + "</div></div>";
    else if (auction)
        out += "<div class=\"vim x-timer-module\"><span class=ux-textspans>Time left: </span>"
               "<span class=x-timer-module__timer><span class=ux-timer data-testid=ux-timer>"
               "<span class=ux-timer__text aria-live=off>" +
               TimeLeftText(state.secondsLeft, CDemoSite::Layout::Modern) +
               "</span></span></span></div>";

    if (auction)
    {
        AppendPriceBlock(out, "x-bid-price", state.priceLabel, state.price);
        out += "<div class=x-bid-count>" +
               Span("[ " + std::to_string(state.bids) + (state.bids == 1 ? " bid ]" : " bids ]")) +
               "</div>";
        // The auction's own price label belongs to the bid, so the second block has the fixed
        // label "Price:". It is left out once the state has no Buy It Now price.
        if (!state.buyItNow.empty())
            AppendPriceBlock(out, "x-bin-price", "Price:", state.buyItNow);
    }
    else
        AppendPriceBlock(out, "x-bin-price", state.priceLabel, state.price);

    out += "<ul class=x-buybox__cta-section>";
    if (!state.ended && auction)
        out += "<li><a class=\"ux-call-to-action fake-btn fake-btn--primary\" href=/bfl/placebid/" +
               number + "><span class=ux-call-to-action__text>Place bid</span></a></li>";
    if (!state.buyItNow.empty())
        out +=
            "<li><a class=\"ux-call-to-action fake-btn fake-btn--primary\" href=/atc/binctr?item=" +
            number + "><span class=ux-call-to-action__text>Buy It Now</span></a></li>";
    out += "<li><a class=\"ux-call-to-action fake-btn\" href=/myb/WatchList?item=" + number +
           "><span class=ux-call-to-action__text>Add to Watchlist</span></a></li></ul>";

    // An empty text means the listing has no shipping row at all; free shipping arrives as text of
    // its own and does get the row.
    if (!state.shipping.empty())
    {
        out +=
            "<div class=\"ux-labels-values col-12 ux-labels-values--shipping\"><div "
            "class=\"ux-labels-values__labels col-3\"><div class=ux-labels-values__labels-content>"
            "<div><!--F#f_1-->";
        out += Span(style.shippingLabel);
        out += "<!--F/--></div></div></div><div class=\"ux-labels-values__values col-9\"><div "
               "class=ux-labels-values__values-content><div>";
        // Amount, gap and service name sit in separate spans, so the bold span holds the amount
        // alone.
        out += Span(state.shipping, " ux-textspans--BOLD") + Span("&nbsp;") + Span(style.service);
        out +=
            "<span class=ux-textspans> | </span><a href=#SHIPPING>" +
            Span("See details<span class=clipped>for shipping</span>", " ux-textspans--SECONDARY") +
            "</a></div><div>" +
            Span("Located in: " + std::string(style.domain), " ux-textspans--SECONDARY") +
            "</div></div></div></div>";
    }
    out += "</div></div><div id=RightSummaryPanel class=\"right-summary-panel-container\"><div "
           "class=ux-seller-section><ul class=ux-seller-section__content><li "
           "class=ux-seller-section__item><div class=ux-seller-section__item--seller "
           "data-testid=ux-seller-section__item--seller><a href=https://";
    out += style.domain;
    out += "/usr/" + state.seller + "?_trksid=p2047675.m3561.l2559>" +
           Span(state.seller, " ux-textspans--PSEUDOLINK ux-textspans--BOLD") + "</a>" +
           Span(" (1234)") + "</div></li></ul></div></div></div>";

    // Other listings, built from the same components as the listing's own.
    out += "<div class=\"vim x-rx-carousel\" data-testid=x-rx-carousel><h2>Similar sponsored items"
           "</h2><ul class=carousel__list><li><div class=x-item-title__mainTitle>" +
           Span("Not this item") + "</div><div class=x-bid-price><div class=x-price-primary>" +
           Span("US $1.00") +
           "</div></div><div class=ux-seller-section__item--seller><a "
           "href=/usr/someone_else>someone_else</a></div></li></ul></div>";

    // The countdown data exists just for an open auction. For other listings the end can be found
    // in the semantic data further down.
    if (auction && !state.ended)
        out += "<script>$vim_C=(window.$vim_C||[]).concat({\"w\":[[\"TIMER0-0\",0,{\"model\":{"
               "\"_type\":\"TimerModule\",\"timer\":{\"_type\":\"TimerModel\",\"endTime\":{"
               "\"value\":\"" +
               IsoInstant(endInstant) +
               "\"},\"label\":{\"_type\":\"TextSpan\",\"text\":\"Time left: \"},\"expiredText\":"
               "{\"_type\":\"TextualDisplay\",\"textSpans\":[{\"_type\":\"TextSpan\",\"text\":"
               "\"Ended\"}]}},\"meta\":{\"name\":\"TIMER\"}}}]]})</script>";
    // Another listing's data, with the next number and an end one hour later, stands ahead of the
    // listing's own. A reader that takes the first "endDate" it meets gets the wrong time.
    out += "<script>$MC=(window.$MC||[]).concat({\"o\":{\"w\":[[\"RECOMMENDATIONS\",{\"items\":[{"
           "\"listingId\":\"" +
           std::to_string(state.number + 1) + "\",\"endDate\":\"" + IsoInstant(endInstant + 3600) +
           "\",\"sellerUserName\":\"someone_else\"}]}]]}})</script>";
    out += "<script>$MC=(window.$MC||[]).concat({\"SEMANTIC_DATA\":{\"_type\":\"SemanticData\","
           "\"isHighBidder\":false,\"listingStatus\":\"";
    out += state.ended ? "ENDED" : "ACTIVE";
    // Seller and title pass through JsonText, because a bare quote in them would end the JSON
    // string early.
    out += "\",\"sellerUserName\":\"" + JsonText(state.seller) + "\",\"listingId\":\"" + number +
           "\",\"title\":\"" + JsonText(state.title) + "\",";
    // Leaves out the whole member rather than writing an empty value, so a reader has to cope with
    // a missing key.
    if (!state.noEndDate)
        out += "\"endDate\":{\"value\":\"" + IsoInstant(endInstant) + "\"},";
    out += "\"meta\":{\"name\":\"SEMANTIC_DATA\"}}})</script>";
    out += "<footer class=gh-footer>Copyright &copy; 1995-2026 eBay Inc. All Rights Reserved."
           "</footer></body></html>\n";
    return out;
}

} // namespace demosite
