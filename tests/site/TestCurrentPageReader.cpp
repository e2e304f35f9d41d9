/*
 * Runs CCurrentPageReader over saved pages and over small pages assembled in place, and compares
 * the fields it leaves in a CItem. Most tests go through Read, which scrapes into a prefilled item
 * so that kept, cleared and newly read fields can be told apart, and through EndText, which turns
 * the end time into comparable text. Two tests go through CSiteConnection instead and compare its
 * choice of reader with a direct CPageReader call. End times come out in local time, so a test
 * that expects a fixed one sets the zone with CScopedTimeZone before reading.
 */
#include "CCurrentPageReader.h"
#include "CItem.h"
#include "CPageReader.h"
#include "CScopedTimeZone.h"
#include "CSiteConnection.h"
#include "CTempHome.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace
{

// Must stay byte for byte the text the reader puts in the description when an item page yields no
// title.
const std::string noTitle = "Item no longer available.";

// Fills the fields the tests compare with recognisable old values. A read that forgets to clear
// one then shows up as "earlier ..." instead of passing as empty, and a field meant to survive can
// be checked for its old text.
CItem EarlierItem()
{
    CItem item;
    item.m_strDescription = "earlier title";
    item.m_strPrice = "earlier price";
    item.m_strShipping = "earlier shipping";
    item.m_strBidder = "earlier bidder";
    item.m_strSeller = "earlier seller";
    item.m_strBuyItNow = "earlier buy it now";
    item.m_strEnds = "Sun, Jun 14 07:30:00 PM";
    // A valid date, so a reader that leaves the end time alone gives "2001-02-03 04:05:06" in
    // EndText, not "none".
    item.m_dtEnd = DateTime(2001, 2, 3, 4, 5, 6);
    return item;
}

// Folds the end time into one string with three regular outcomes: "no end date" for an open
// listing, "none" for a time that was not read, and otherwise the formatted local time.
std::string EndText(const CItem& item)
{
    // HasNoEnd has to be asked before IsValid, so that an open listing is not reported as "none".
    // Its stored value must be exactly 0.0; anything else gives a text that no test expects, and
    // so fails the comparison.
    if (item.HasNoEnd())
        return item.m_dtEnd.m_dt == 0.0 ? "no end date" : "null, not 0.0";
    return item.m_dtEnd.IsValid() ? item.m_dtEnd.Format("%Y-%m-%d %H:%M:%S") : "none";
}

// Needs the shared fixtures on disk, so a test calls REQUIRE_SHARED_FIXTURES before it calls this.
std::string ModernPage(const std::string& name)
{
    return ReadFileBytes(SharedFixturePath("modern/" + name));
}

CItem Read(const std::string& page, const DateTimeSpan& offset = DateTimeSpan(0.0),
           const std::string& userId = "UserID", bool expectItemPage = true)
{
    CItem item = EarlierItem();
    // The return value says whether the page was taken for an item page. EXPECT_EQ does not stop
    // the test, so the item is still returned and its fields are still compared after a mismatch
    // here.
    EXPECT_EQ(CCurrentPageReader().ScrapeItemPage(item, page, userId, offset), expectItemPage);
    return item;
}

// A page of the current layout as served: unquoted attributes, comments
// between tags, the listing's panels, then what the body holds.
std::string Served(const std::string& panels, const std::string& rest = "",
                   const std::string& number = "110012345678")
{
    // The number in the canonical link is what ties script data to this listing: data with another
    // listingId must be ignored. The title element says "Brass lamp" and the style block names the
    // heading's class, so a title taken from either place differs from the headings the tests
    // supply.
    return "<!DOCTYPE html><html lang=en><head><meta charset=utf-8>"
           "<link rel=\"canonical\" href=\"https://www.ebay.co.uk/itm/" +
           number +
           "\" /><title>Brass lamp | eBay</title><style>.x-item-title__mainTitle{color:red}"
           "</style></head><body><div id=CenterPanel><div id=LeftSummaryPanel>" +
           panels + "</div></div>" + rest + "</body></html>";
}

} // namespace

TEST(CurrentPageReaderTest, RealPagesReadFieldByField)
{
    REQUIRE_SHARED_FIXTURES();
    // The end column is written in UTC while the reader yields local time, so the two agree only
    // with the local zone set to UTC.
    const CScopedTimeZone utc("UTC");
    const struct
    {
        const char* file;
        const char* title;
        const char* price;
        const char* buyItNow;
        const char* shipping;
        const char* seller;
        const char* end; // UTC, offset 0
    } cases[] = {
        {"wrnkt-laybel_auction-live-us-2022.html",
         "Vintage 100% Silk Marvel Neck Tie Spider-Man Spiderman Venom Mark Bagley art",
         "US $14.99", "", "US $4.90", "gammaboy71", "2022-12-19 03:30:01"},
        {"FlexTaco-web-scraper_bin-us-ebay2.html",
         "The Year Without A Santa Claus Snow Miser Adult T-Shirt", "", "US $25.73", "Free",
         "yourfavoritetshirts", "no end date"},
        // The clock on this page counts down a sale, not the listing.
        {"FlexTaco-web-scraper_bin-us-saletimer-ebay1.html",
         "Spider-man Christmas Unisex Softstyle T-Shirt, Merry Christmas, Marvel, Gift", "",
         "US $23.34", "Free", "inlc1971", "no end date"},
        {"MohammedKamalAlsyd-Ebay-Scrapper_bin-us-2025.html",
         "NVIDIA GeForce RTX 5090 FE Founders Edition", "", "EUR 3,500.00", "EUR 150.00",
         "salomon0651", "no end date"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const CItem item = Read(ModernPage(c.file));
        EXPECT_EQ(item.m_strDescription, c.title);
        EXPECT_EQ(item.m_strPrice, c.price);
        EXPECT_EQ(item.m_strBuyItNow, c.buyItNow);
        EXPECT_EQ(item.m_strShipping, c.shipping);
        EXPECT_EQ(item.m_strSeller, c.seller);
        // The prefilled bidder must be cleared, not kept.
        EXPECT_EQ(item.m_strBidder, "");
        EXPECT_EQ(EndText(item), c.end);
        // Reading a page that has a title sets m_dtEnd but leaves the end text alone;
        // UpdateEndText is the step that rewrites it. Hence the prefilled text is still there.
        EXPECT_EQ(item.m_strEnds, "Sun, Jun 14 07:30:00 PM");
    }
}

TEST(CurrentPageReaderTest, AuctionEndIsTheInstantInTheSiteClock)
{
    REQUIRE_SHARED_FIXTURES();
    const std::string page = ModernPage("wrnkt-laybel_auction-live-us-2022.html");
    // The site's clock 90 seconds ahead of the local one.
    const DateTimeSpan offset(90.0 / 86400.0);
    {
        const CScopedTimeZone utc("UTC");
        // DateTimeSpan counts in days, so 90.0 / 86400.0 is 90 seconds, and the page's 03:30:01
        // becomes 03:31:31.
        EXPECT_EQ(EndText(Read(page, offset)), "2022-12-19 03:31:31");
    }
    {
        // Local time eight hours behind UTC: the same instant, earlier on
        // the local clock; the end text shows it in local time again.
        const CScopedTimeZone west("XST8");
        // XST8 is a POSIX zone eight hours behind UTC without daylight saving: 03:31:31 on the
        // 19th becomes 19:31:31 on the 18th.
        CItem item = Read(page, offset);
        EXPECT_EQ(EndText(item), "2022-12-18 19:31:31");
        // Needs the same offset as the read, because it takes it off again: 19:31:31 less 90
        // seconds is 19:30:01, shown as 07:30:01 PM.
        item.UpdateEndText(offset);
        EXPECT_EQ(item.m_strEnds, "Sun, Dec 18 07:30:01 PM");
    }
    {
        // This zone has daylight saving from March to November. A December end must use the winter
        // difference of eight hours, giving 19:30:01; the summer difference would give 20:30:01.
        const CScopedTimeZone pacific("PST8PDT,M3.2.0,M11.1.0");
        EXPECT_EQ(EndText(Read(page)), "2022-12-18 19:30:01");
    }
}

TEST(CurrentPageReaderTest, SellerMarksTheUsersOwnItem)
{
    REQUIRE_SHARED_FIXTURES();
    const std::string page = ModernPage("wrnkt-laybel_auction-live-us-2022.html");
    EXPECT_EQ(Read(page, DateTimeSpan(0.0), "gammaboy71").m_bMyItem, 1);
    // User names are compared with case, so the same name in other capitals does not mark the
    // item.
    EXPECT_EQ(Read(page, DateTimeSpan(0.0), "GammaBoy71").m_bMyItem, 0);
}

TEST(CurrentPageReaderTest, CatalogPageIsNoItemPageAndReadsAsTheClassicReaderReadsIt)
{
    REQUIRE_SHARED_FIXTURES();
    const std::string page = ModernPage("jmfrancklab-orderapp_bin-us-ebay_product.html");
    // The reader must return false and leave the item as it was, because the connection then hands
    // the same item to the classic reader.
    const CItem untouched = Read(page, DateTimeSpan(0.0), "UserID", false);
    EXPECT_EQ(untouched.m_strDescription, "earlier title");
    EXPECT_EQ(untouched.m_strPrice, "earlier price");

    const CTempHome home;
    CItem viaConnection = EarlierItem();
    // An address of the current form, so it is the page's content, not the address, that sends
    // this read to the classic reader.
    viaConnection.m_strUrl = "https://www.ebay.com/itm/298293090902";
    CSiteConnection().ScrapeItemPage(viaConnection, page.c_str(), "UserID");
    // Starts from the same values as viaConnection. Otherwise a field that the classic reader
    // keeps from before would differ between the two items for no real reason.
    CItem classic = EarlierItem();
    CPageReader().ScrapeItemPage(classic, page.c_str(), "UserID");
    EXPECT_EQ(viaConnection.m_strDescription, classic.m_strDescription);
    EXPECT_EQ(viaConnection.m_strPrice, classic.m_strPrice);
    EXPECT_EQ(viaConnection.m_strBuyItNow, classic.m_strBuyItNow);
    EXPECT_EQ(viaConnection.m_strShipping, classic.m_strShipping);
    EXPECT_EQ(viaConnection.m_strSeller, classic.m_strSeller);
    EXPECT_EQ(EndText(viaConnection), EndText(classic));
}

TEST(CurrentPageReaderTest, BrowserRenderedFrenchPageReads)
{
    REQUIRE_SHARED_FIXTURES();
    const CScopedTimeZone utc("UTC");
    const CItem item = Read(ModernPage("Zizeo-rust-ebay-scrapper_bin-fr-rendered.html"));
    // Windows-1252 carries the accented letters; <wbr> splits no word.
    EXPECT_EQ(item.m_strDescription, "Article presse,Les Rothschild,\xE9pop\xE9"
                                     "e d'une dynastie de financiers,1952");
    // No "Buy It Now" offer in English: the fixed price stays the price.
    EXPECT_EQ(item.m_strPrice, "8,50 EUR");
    EXPECT_EQ(item.m_strBuyItNow, "");
    EXPECT_EQ(item.m_strSeller, "guenzone");
    // The listing's own end date from the page's data.
    EXPECT_EQ(EndText(item), "2026-03-16 17:09:49");
}

TEST(CurrentPageReaderTest, ConnectionChoosesTheReaderByAddressAndPage)
{
    REQUIRE_SHARED_FIXTURES();
    const CTempHome home;
    const std::string page = ModernPage("wrnkt-laybel_auction-live-us-2022.html");
    CItem current;
    // The item number may follow a title in the path and be followed by a query; the address must
    // still count as a current one.
    current.m_strUrl = "https://www.ebay.com/itm/Silk-Tie/304733347369?hash=item46f3";
    CSiteConnection().ScrapeItemPage(current, page.c_str(), "UserID");
    EXPECT_EQ(current.m_strPrice, "US $14.99");

    // A classic address is read by the classic reader whatever the page.
    CItem classic;
    classic.m_strUrl = "http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=304733347369";
    CSiteConnection().ScrapeItemPage(classic, page.c_str(), "UserID");
    CItem expected;
    // The expected values come from a direct classic read of the same page, so this checks which
    // reader ran without fixing what the classic reader finds on a page of the newer layout.
    CPageReader().ScrapeItemPage(expected, page.c_str(), "UserID");
    EXPECT_EQ(classic.m_strDescription, expected.m_strDescription);
    EXPECT_EQ(classic.m_strPrice, expected.m_strPrice);
}

TEST(CurrentPageReaderTest, EndedAuctionReadsItsWinningBidAndEndDate)
{
    const CScopedTimeZone utc("UTC");
    const std::string page = Served(
        "<h1 class=x-item-title__mainTitle><span class=\"ux-textspans ux-textspans--BOLD\">"
        "Brass &amp; oak lamp</span></h1><div id=mainContent>"
        "<div class=\"vim x-bid-price\"><div class=x-label><span class=ux-textspans>Winning bid:"
        "</span></div><div class=x-price-primary><span class=ux-textspans>&pound;12.00</span>"
        "</div></div><div class=\"ux-labels-values ux-labels-values--shipping\"><div "
        "class=ux-labels-values__labels><span class=ux-textspans>Postage:</span></div><div "
        "class=ux-labels-values__values><div class=ux-labels-values__values-content><div><span "
        "class=\"ux-textspans ux-textspans--BOLD\">&pound;3.20</span><span class=ux-textspans>"
        "&nbsp;Royal Mail</span></div></div></div></div></div><div id=RightSummaryPanel><div "
        "class=ux-seller-section__item--seller><a href=/usr/lamp_man><span>lamp_man</span></a>"
        "</div></div>",
        "<script>$C=(window.$C||[]).concat({\"SEMANTIC_DATA\":{\"sellerUserName\":\"lamp_man\","
        "\"listingId\":\"110012345678\",\"listingStatus\":\"ENDED\",\"endDate\":{\"value\":"
        "\"2026-11-30T18:05:09.000Z\"}}})</script>");
    // The script's listingId equals the default number in Served, so its endDate is accepted. The
    // fraction of a second is dropped.
    const CItem item = Read(page);
    EXPECT_EQ(item.m_strDescription, "Brass & oak lamp");
    // The pound entity becomes the single byte A3 of Windows-1252. The literal is split because
    // the digits after it are hex digits too and would be read as part of the escape.
    EXPECT_EQ(item.m_strPrice, "\xA3"
                               "12.00");
    EXPECT_EQ(item.m_strBuyItNow, "");
    // The postage is the bold amount alone; the carrier's name in the next span must not be
    // appended.
    EXPECT_EQ(item.m_strShipping, "\xA3"
                                  "3.20");
    EXPECT_EQ(item.m_strSeller, "lamp_man");
    EXPECT_EQ(EndText(item), "2026-11-30 18:05:09");
}

TEST(CurrentPageReaderTest, PageWithoutTimerDataHasNoEndAndKeepsEarlierShipping)
{
    const std::string page =
        Served("<h1 class=x-item-title__mainTitle>Lamp</h1><div class=x-bin-price><div "
               "class=x-price-primary>C $40.00</div></div><a href=/atc>Buy It Now</a>",
               // An end date of another listing says nothing about this one.
               "<script>{\"listingId\":\"999\",\"endDate\":\"2026-01-01T00:00:00Z\"}</script>");
    const CItem item = Read(page);
    // With a Buy It Now offer on the page the fixed price moves to m_strBuyItNow and the price is
    // emptied. The French page above, without that wording, keeps its fixed price in m_strPrice.
    EXPECT_EQ(item.m_strBuyItNow, "C $40.00");
    EXPECT_EQ(item.m_strPrice, "");
    // For sale until cancelled: open, without an end date.
    EXPECT_EQ(EndText(item), "no end date");
    // Shipping is the exception to clearing: a page without a postage block keeps the value read
    // before.
    EXPECT_EQ(item.m_strShipping, "earlier shipping");
}

// Only a listing on sale has no end: without a Buy It Now offer, or with a
// notice that it is over, a missing end date stays an end time not read.
TEST(CurrentPageReaderTest, AListingWithoutAnEndDateIsOpenOnlyWhileItOffersBuyItNow)
{
    // Holds the fixed price without the offer link, so each row decides for itself whether Buy It
    // Now is offered.
    const std::string bin = "<h1 class=x-item-title__mainTitle>Lamp</h1><div class=x-bin-price>"
                            "<div class=x-price-primary>C $40.00</div></div>";
    const struct
    {
        std::string panels;
        std::string rest;
        const char* end;
    } cases[] = {
        {bin + "<a href=/atc>Buy It Now</a>", "", "no end date"},
        {bin, "", "none"},
        {"<div class=x-alert><span>This listing has ended.</span></div>" + bin +
             "<a href=/atc>Buy It Now</a>",
         "", "none"},
        {"<div class=x-alert><span>This listing was ended by the seller because the item is no "
         "longer available.</span></div>" +
             bin + "<a href=/atc>Buy It Now</a>",
         "", "none"},
        {bin + "<a href=/atc>Buy It Now</a>",
         "<script>{\"listingId\":\"110012345678\",\"listingStatus\":\"ENDED\"}</script>", "none"},
        {"<h1 class=x-item-title__mainTitle>Lamp</h1><div class=x-bid-price><div "
         "class=x-price-primary>C $4.00</div></div>",
         "", "none"},
    };
    for (const auto& c : cases)
    {
        // The rows have no names, so the page parts themselves identify a failing one.
        SCOPED_TRACE(c.panels + c.rest);
        EXPECT_EQ(EndText(Read(Served(c.panels, c.rest))), c.end);
    }
}

TEST(CurrentPageReaderTest, CarouselsScriptsAndStylesNeverCount)
{
    const CScopedTimeZone utc("UTC");
    // The carousel below the panels reuses the listing's components and its
    // timer module; a script in the title and a style in the price hold text
    // that is no page text.
    const std::string timer =
        "{\"_type\":\"TimerModule\",\"timer\":{\"_type\":\"TimerModel\",\"endTime\":{\"value\":"
        "\"%s\"},\"label\":{\"_type\":\"TextSpan\",\"text\":\"%s\"}},\"meta\":{\"name\":\"%s\"}}";
    auto timerOf = [&](const char* end, const char* label, const char* name)
    {
        std::string t = timer;
        // Each round replaces the first placeholder still left, so the parts must be in the order
        // of the template: end, label, name. None of them may contain "%s", or the next round
        // would replace that instead.
        for (const char* part : {end, label, name})
            t.replace(t.find("%s"), 2, part);
        return t;
    };
    // The carousel's timer comes before the listing's and has the same type and label; only the
    // meta name tells them apart. Taking the first one would give an end in 2020.
    const std::string page = Served(
        "<h1 class='x-item-title__mainTitle'>\n  Oak <script>document.write('x')</script>"
        "<!-- a comment -->clock\n</h1><div class=\"x-bid-price\" data-testid=\"x-bid-price\">"
        "<div class=\"x-price-primary\"><style>.a{}</style><span>AU $7.50</span></div></div>"
        "<div class=x-bin-price><div class=x-price-primary>AU $30.00</div></div>",
        "<div class=x-carousel><h1 class=x-item-title__mainTitle>Other</h1><div "
        "class=x-bid-price><div class=x-price-primary>AU $1.00</div></div></div><script>" +
            timerOf("2020-01-01T00:00:00Z", "Time left: ", "CAROUSEL_TIMER") + "," +
            timerOf("2026-05-01T10:00:00.000+02:00", "Time left: ", "TIMER") + "</script>");
    const CItem item = Read(page);
    // Once the script and the comment are dropped, line breaks and runs of spaces shrink to single
    // spaces and the ends are trimmed, leaving "Oak clock".
    EXPECT_EQ(item.m_strDescription, "Oak clock");
    // With a bid panel and a fixed-price panel both present, each price goes to its own field,
    // even though this page never says "Buy It Now".
    EXPECT_EQ(item.m_strPrice, "AU $7.50");
    EXPECT_EQ(item.m_strBuyItNow, "AU $30.00");
    // 10:00 at +02:00 is 08:00 UTC.
    EXPECT_EQ(EndText(item), "2026-05-01 08:00:00");
}

TEST(CurrentPageReaderTest, PagesWithoutTheListingsFieldsDoNotBreakTheReader)
{
    const struct
    {
        const char* page;
        // Decided by the canonical link: an /itm/ address makes it an item page even if nothing
        // else is there, while a /p/ address or no link does not.
        bool itemPage;
    } cases[] = {
        {"", false},
        {"<html><head><link rel=canonical href=https://www.ebay.com/p/123></head></html>", false},
        {"<link rel=canonical href=https://www.ebay.com/itm/123>", true},
        {"<link rel=canonical href=https://www.ebay.com/itm/123><div id=mainContent><h1 "
         "class=x-item-title__mainTitle>",
         true},
        {"<link rel=canonical href=https://www.ebay.com/itm/123><script>{\"_type\":"
         "\"TimerModule\",\"meta\":{\"name\":\"TIMER\"},\"timer\":{\"endTime\":{\"value\":"
         "\"2026-13-45T99:00:00Z\"}}}</script>",
         true},
        {"<link rel=canonical href=https://www.ebay.com/itm/123><script>\"_type\":"
         "\"TimerModule\"{{{{\"</script>",
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        const CItem item = Read(c.page, DateTimeSpan(0.0), "UserID", c.itemPage);
        // For the other pages only the return value, checked inside Read, matters here.
        if (c.itemPage)
        {
            EXPECT_EQ(item.m_strDescription, noTitle);
            // Without a title the old end text is cleared as well, unlike on a page whose title
            // was read.
            EXPECT_EQ(item.m_strEnds, "");
            // Month 13, day 45 and hour 99 must be refused, not rolled over into a later date, and
            // the prefilled valid date must not survive.
            EXPECT_EQ(EndText(item), "none");
            EXPECT_EQ(item.m_strPrice, "");
            EXPECT_EQ(item.m_strSeller, "");
        }
    }
}

TEST(CurrentPageReaderTest, InstantsParse)
{
    const CScopedTimeZone utc("UTC");
    const struct
    {
        const char* text;
        // Offsets are subtracted to reach UTC: 23:00 at -05:00 is 04:00 the next day, and 01:00 at
        // +0130 is 23:30 the day before, which in 2024 is 29 February. A text without a zone, with
        // anything after the zone, or with a day that does not exist gives no instant.
        const char* local; // "none": no instant
    } cases[] = {
        {"2022-12-19T03:30:01.000Z", "2022-12-19 03:30:01"},
        {"2022-12-19T03:30:01Z", "2022-12-19 03:30:01"},
        {"2023-12-03T01:03:06.652Z", "2023-12-03 01:03:06"},
        {"2024-02-29T23:00:00-05:00", "2024-03-01 04:00:00"},
        {"2024-03-01T01:00:00+0130", "2024-02-29 23:30:00"},
        {"2023-02-29T00:00:00Z", "none"},
        {"2022-12-19T03:30:01", "none"},
        {"2022-12-19T03:30:01Zjunk", "none"},
        {"2022-12-19 03:30:01 PST", "none"},
        {"", "none"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto local = CCurrentPageReader::LocalTimeOfInstant(c.text);
        // The result is dereferenced only when there is one; an empty result is compared as
        // "none".
        EXPECT_EQ(local ? local->Format("%Y-%m-%d %H:%M:%S") : "none", c.local);
    }
}
