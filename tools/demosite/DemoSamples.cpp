// The listings each site shows from its first start: one of each kind and
// state the program has to read, with end times relative to that start.

#include "DemoPages.h"

#include <array>

namespace demosite
{
namespace
{

using Kind = CDemoSite::Kind;
using Layout = CDemoSite::Layout;

constexpr int kSamples = 14;

struct Sample
{
    Kind kind;
    Layout layout;
    double startPrice;
    double bidIncrement;
    int bids;
    int bidEverySeconds;
    double buyItNowPrice;
    double shipping; // below zero: no shipping
    int seller;
    int bidders; // how many of the site's bidder IDs take turns; 0: kept private
    bool sold;
    std::int64_t endsInSeconds;
    bool noEndDate = false; // Good 'Til Cancelled: the page has no end date
};

constexpr std::array<Sample, kSamples> kShapes = {{
    // Open auction, a new bid every ten minutes.
    {Kind::Auction, Layout::Modern, 12.50, 1.00, 3, 600, 0, 12.50, 0, 3, false, 8100},
    // Ends a few minutes after the start, bids every two minutes until then.
    {Kind::Auction, Layout::Classic, 20.00, 2.50, 5, 120, 0, 8.95, 1, 2, false, 720},
    // Auction with Buy It Now and no bids yet.
    {Kind::AuctionBuyItNow, Layout::Classic, 45.00, 2.50, 0, 0, 120.00, 9.50, 2, 1, false,
     3 * 86400},
    // Fixed price, free shipping.
    {Kind::FixedPrice, Layout::Modern, 64.99, 0, 0, 0, 0, 0.0, 0, 0, false, 25 * 86400},
    // Ended with a winner.
    {Kind::Auction, Layout::Modern, 80.00, 5.00, 8, 0, 0, 25.00, 1, 1, false, -3 * 3600},
    // Ended without a bid.
    {Kind::Auction, Layout::Classic, 15.00, 1.00, 0, 0, 0, 6.50, 2, 0, false, -86400},
    // Fixed price, bought.
    {Kind::FixedPrice, Layout::Classic, 35.00, 0, 0, 0, 0, 4.00, 0, 0, true, -2 * 3600},
    // Collection only, bidders kept private.
    {Kind::Auction, Layout::Classic, 250.00, 10.00, 2, 1800, 0, -1, 1, 0, false, 5 * 86400},
    // Auction with Buy It Now; the offer goes with the first bid after an hour.
    {Kind::AuctionBuyItNow, Layout::Modern, 30.00, 1.50, 0, 3600, 55.00, 7.85, 2, 3, false,
     2 * 86400},
    // Today's pages: an open auction with bids now and then,
    {Kind::Auction, Layout::Current, 18.00, 1.00, 4, 900, 0, 6.40, 0, 2, false, 3 * 3600 + 600},
    // an auction with Buy It Now and no bids yet,
    {Kind::AuctionBuyItNow, Layout::Current, 22.00, 1.00, 0, 0, 60.00, 5.00, 1, 1, false,
     4 * 86400},
    // a fixed price with free shipping,
    {Kind::FixedPrice, Layout::Current, 39.95, 0, 0, 0, 0, 0.0, 2, 0, false, 20 * 86400},
    // an auction that ended with a winner,
    {Kind::Auction, Layout::Current, 42.00, 2.00, 6, 0, 0, 9.00, 0, 1, false, -5 * 3600},
    // and a fixed price that runs until it is cancelled.
    {Kind::FixedPrice, Layout::Current, 27.50, 0, 0, 0, 0, 4.50, 1, 0, false, 365 * 86400, true},
}};

constexpr std::array<std::array<const char*, kSamples>, CDemoSite::siteCount> kTitles = {{
    {
        "Antique oak mantel clock, 8 day, key wind",
        "Vintage brass carriage clock with leather case",
        "Silver hunter case pocket watch, c.1890, running",
        "Western Electric AT&amp;T rotary desk phone, black",
        "Black Forest cuckoo clock, hand carved, 1960s",
        "Art deco chrome alarm clock, needs repair",
        "Railroad pocket watch chain with fob",
        "Walnut tall case grandfather clock - local pickup",
        "Brass ship's bell clock, 6 inch dial",
        "Seiko 5 automatic wristwatch, 1970s, serviced",
        "Ansonia mantel clock, black iron case",
        "Westclox Baby Ben alarm clock, ivory",
        "Elgin pocket watch, 15 jewels, gold filled",
        "Smiths Empire wall clock, sunburst, working",
    },
    {
        "Antique Australian cedar mantel clock, 8 day",
        "Vintage Smiths kitchen wall clock, cream bakelite",
        "Sterling silver pocket watch, Sydney jeweller, c.1900",
        "Telecom 800 series rotary phone, orange",
        "Cuckoo clock, carved, German, working",
        "Retro 1970s flip clock radio",
        "Gold plated Albert watch chain",
        "Grandfather clock, Tasmanian oak - pick up only",
        "Marine bulkhead clock, brass, 8 inch",
        "Bulova Accutron tuning fork watch, 1968",
        "Smiths Sectric electric wall clock",
        "Metamec mantel clock, teak, 1960s",
        "Waltham pocket watch, silver case",
        "Kookaburra cuckoo clock, novelty, boxed",
    },
    {
        "Victorian black slate mantel clock, French movement",
        "Smiths Enfield 8 day mantel clock, oak case",
        "Silver full hunter pocket watch, Chester 1896",
        "GPO 746 telephone, ivory, converted for BT socket",
        "Black Forest cuckoo clock, hand carved",
        "Westclox Big Ben alarm clock, 1950s",
        "Hallmarked silver Albert chain &amp; fob",
        "Longcase clock, painted dial, 30 hour - collection only",
        "Brass ship's bell clock, Sestrel, 6 inch",
        "Smiths Astral wristwatch, 17 jewels",
        "Enfield bakelite mantel clock, brown",
        "Garrard carriage clock, brass, boxed",
        "Rotherhams silver pocket watch, 1910",
        "Smiths Empire sunburst wall clock, chrome",
    },
    {
        "Antique Canadian Pequegnat mantel clock, oak",
        "Vintage Westclox wall clock, chrome",
        "Railway grade pocket watch, 21 jewels",
        "Northern Electric rotary desk phone, beige",
        "Cuckoo clock from the Black Forest, hand carved",
        "General Electric Telechron alarm clock",
        "Gold filled watch chain with fob",
        "Grandfather clock, maple case - local pickup",
        "Brass ship's clock, Chelsea style, 6 inch",
        "Timex Marlin wristwatch, 1960s, hand wound",
        "Snider mantel clock, walnut veneer",
        "Westclox Big Ben Chime alarm clock",
        "Waltham railroad pocket watch, 23 jewels",
        "Canadiana kitchen wall clock, teapot shape",
    },
}};

constexpr std::array<std::array<const char*, 3>, CDemoSite::siteCount> kSellers = {{
    {"oak.and.brass", "ticktock_trader", "midwest-estates"},
    {"cedar.clocks", "oz_timepieces", "ballarat-finds"},
    {"brummie.clocks", "dales_timepieces", "harrogate-house"},
    {"maple.leaf.clocks", "northern_time", "kingston-attic"},
}};

// Dots and at signs reach the page escaped (%2E, %40).
constexpr std::array<const char*, 3> kBidders = {"clockfan_99", "tick@tock", "j.hansen"};

} // namespace

std::vector<CDemoSite::Item> SampleItems(int site)
{
    std::vector<CDemoSite::Item> items;
    if (site < 0 || site >= CDemoSite::siteCount)
        return items;
    const auto s = static_cast<std::size_t>(site);
    for (std::size_t i = 0; i < kShapes.size(); ++i)
    {
        const Sample& shape = kShapes[i];
        CDemoSite::Item item;
        item.title = kTitles[s][i];
        item.kind = shape.kind;
        item.layout = shape.layout;
        item.startPrice = shape.startPrice;
        item.bidIncrement = shape.bidIncrement;
        item.bids = shape.bids;
        item.bidEverySeconds = shape.bidEverySeconds;
        item.buyItNowPrice = shape.buyItNowPrice;
        if (shape.shipping >= 0)
            item.shipping = shape.shipping;
        item.seller = kSellers[s][static_cast<std::size_t>(shape.seller)];
        for (int b = 0; b < shape.bidders; ++b)
            item.bidders.emplace_back(kBidders[static_cast<std::size_t>(b)]);
        if (shape.sold)
            item.buyer = "vintage.buyer";
        item.endsInSeconds = shape.endsInSeconds;
        item.noEndDate = shape.noEndDate;
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace demosite
