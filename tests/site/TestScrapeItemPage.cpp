/*
 * Feeds saved and hand-made auction pages to the item page reader and compares the fields of the
 * resulting item with what each page should yield. A case table supplies the page, ExactPage puts
 * it into a tight buffer, Scrape runs the reader on an item full of earlier values, and
 * ExpectFields compares the outcome. The order of the markup matters: the reading goes on from the
 * last marker found, through title, end time, price, shipping, bidder, fallback shipping and
 * seller. Buy It Now is looked for from the start of the page again. The names T1, P1, S1 and so
 * on number the markers in the order they are tried.
 */
#include "CItem.h"
#include "CItemList.h"
#include "CPageReader.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace
{

// Real pages are cut to this length before reading, and the tests near the end place text just
// inside and just outside it.
constexpr std::size_t maxPage = CPageReader::maxPageBytes;
// The description given to an item when no title is found. ExpectFields also uses it to tell
// whether the earlier m_strEnds should have been cleared.
const std::string noTitle = "Item no longer available.";
const std::string earlierEnds = "Sun, Jun 14 07:30:00 PM";

// A page in a buffer of exactly its bytes and the zero after them (or no zero
// at all), so that AddressSanitizer reports any read beyond.
class ExactPage
{
public:
    // The bytes are copied, so a temporary string may be passed. An empty page still gets a buffer
    // of one byte, the zero, unless terminated is false.
    explicit ExactPage(std::string_view bytes, bool terminated = true)
        : m_bytes(new char[bytes.size() + (terminated ? 1 : 0)])
    {
        // memcpy and not a string copy: some pages hold a zero byte in the middle, and what
        // follows it must be in the buffer for the test to mean anything.
        std::memcpy(m_bytes.get(), bytes.data(), bytes.size());
        if (terminated)
            m_bytes[bytes.size()] = '\0';
    }
    // The pointer is good only as long as this object lives, so the page needs a name that
    // outlasts the call to Scrape.
    const char* get() const { return m_bytes.get(); }

private:
    std::unique_ptr<char[]> m_bytes;
};

// An item as it stands before an update: every field the reader writes holds
// an earlier value, so a test sees which ones the page replaced.
CItem EarlierItem(const std::string& shipping = "earlier shipping")
{
    // m_bMyItem is not set here; the tests about the mark set it themselves.
    CItem item;
    item.m_strDescription = "earlier title";
    item.m_strPrice = "earlier price";
    // A parameter because the earlier shipping steers the reader: the fallback markers S4 and S5
    // are tried only while the shipping is empty.
    item.m_strShipping = shipping;
    item.m_strBidder = "earlier bidder";
    item.m_strSeller = "earlier seller";
    item.m_strBuyItNow = "earlier buy it now";
    item.m_strEnds = earlierEnds;
    item.m_dtEnd = DateTime(2001, 2, 3, 4, 5, 6);
    return item;
}

// Takes the item by value and returns the updated copy, so a test can compare it with the item it
// passed in.
CItem Scrape(const char* page, CItem item = EarlierItem(), const std::string& userId = "UserID")
{
    CPageReader reader;
    // The list is given a pointer to the reader, which is declared first and therefore destroyed
    // last.
    CItemList list(&reader);
    list.SetUserID(userId);
    // True is expected for pages without a title as well; such a page shows in the fields, not in
    // the result.
    EXPECT_TRUE(list.ScrapeItemPage(item, page));
    return item;
}

CItem ScrapeExact(std::string_view bytes, CItem item = EarlierItem())
{
    // Held in a local so that the buffer stays alive while the page is read.
    const ExactPage page(bytes);
    return Scrape(page.get(), std::move(item));
}

std::string EndText(const CItem& item)
{
    // Turns an unreadable end time into the word "invalid", so that the tables can state it as a
    // string like the other fields.
    return item.m_dtEnd.IsValid() ? item.m_dtEnd.Format("%Y-%m-%d %H:%M:%S") : "invalid";
}

// A page whose title the reader finds, with the given markup after it; the
// reading after the title goes on right after its closing parenthesis.
std::string Titled(const std::string& body)
{
    // The end time in this title is what clockEnd holds. Cases that put text in front of Titled
    // use it to show what is read from the start of the page and what is not.
    return "<html><head><title>Old clock - eBay (item 110 end time  Dec-15-10 07:42:16 "
           "PST)</title></head><body>" +
           body + "</body></html>";
}

// What a page yields, field by field.
struct Expected
{
    std::string description;
    std::string end;
    std::string price;
    std::string shipping;
    std::string bidder;
    std::string seller;
    std::string buyItNow;
    int myItem;
};

// Uses EXPECT throughout, so one run reports each field that differs and not just the first.
void ExpectFields(const CItem& item, const Expected& e)
{
    EXPECT_EQ(item.m_strDescription, e.description);
    EXPECT_EQ(EndText(item), e.end);
    EXPECT_EQ(item.m_strPrice, e.price);
    EXPECT_EQ(item.m_strShipping, e.shipping);
    EXPECT_EQ(item.m_strBidder, e.bidder);
    EXPECT_EQ(item.m_strSeller, e.seller);
    EXPECT_EQ(item.m_strBuyItNow, e.buyItNow);
    EXPECT_EQ(item.m_bMyItem, e.myItem);
    // The earlier text survives when a title was found and is cleared when the notice took its
    // place.
    EXPECT_EQ(item.m_strEnds, e.description == noTitle ? "" : earlierEnds);
}

// ---------------------------------------------------------------------------
// The project's own pages of the four national sites.

struct FixtureCase
{
    // The suites are instantiated without a name generator, so gtest numbers the cases; this name
    // appears through PrintTo.
    const char* name;
    const char* file;
    std::string userId;
    // Empty lets the fallback markers run; other text must survive unless one of S1 to S3 finds
    // something.
    std::string shippingBefore;
    Expected expected;
};

// gtest finds this by the argument's type and prints the name in failure messages instead of a
// dump of the whole struct.
void PrintTo(const FixtureCase& c, std::ostream* os)
{
    *os << c.name;
}

class FixturePageTest : public ::testing::TestWithParam<FixtureCase>
{
};

TEST_P(FixturePageTest, Fields)
{
    const FixtureCase& c = GetParam();
    // The file's bytes are a temporary, which is fine because ExactPage copies them.
    const ExactPage page(ReadFileBytes(FixturePath(std::string("pages/") + c.file)));
    ExpectFields(Scrape(page.get(), EarlierItem(c.shippingBefore), c.userId), c.expected);
}

// Some files appear twice with a different user ID or earlier shipping. The fixed-price page
// yields "$6.25" when the shipping was empty but keeps "US $5.00" when it was known; in both cases
// the price ends up in the Buy It Now field. The mark is 1 where the user is the bidder or the
// seller. The pound sign stands in a literal of its own because the digits after it would
// otherwise be taken as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Pages, FixturePageTest,
    ::testing::Values(
        FixtureCase{"Us2005OpenAuction",
                    "us-2005-open-auction.html",
                    "UserID",
                    "earlier",
                    {"Chelsea Clock Co. brass ship&#39;s bell clock & base, 1920s",
                     "2005-03-12 19:45:00", "US $41.00", "US $12.50", "clock(fan)",
                     "harbor.antiques", "", 0}},
        FixtureCase{"Us2005EndedWonByTheUser",
                    "us-2005-ended-winning-bid.html",
                    "trainfan1955",
                    "earlier",
                    {"Lionel 2046 Hudson steam locomotive & tender, O gauge, boxed",
                     "2005-11-28 18:30:00", "US $152.50", "US $18.00", "trainfan1955",
                     "depot-trains", "", 1}},
        // The page escapes the dots of the ID, and their escapes vanish.
        FixtureCase{"Us2005EndedDottedIdDoesNotMatch",
                    "us-2005-ended-winning-bid.html",
                    "train.fan.1955",
                    "earlier",
                    {"Lionel 2046 Hudson steam locomotive & tender, O gauge, boxed",
                     "2005-11-28 18:30:00", "US $152.50", "US $18.00", "trainfan1955",
                     "depot-trains", "", 0}},
        FixtureCase{"Us2009AuctionWithBuyItNow",
                    "us-2009-auction-buy-it-now.html",
                    "UserID",
                    "earlier",
                    {"Vintage Polaroid SX-70 Land Camera Alpha 1, tested", "2009-10-04 18:22:05",
                     "US $36.00", "Free shipping", "fstop!", "shutterbug-lane", "US $59.99", 0}},
        FixtureCase{"Us2010FixedPriceMovesPriceAndTakesS5",
                    "us-2010-fixed-price.html",
                    "UserID",
                    "",
                    {"Canon EF 50mm f/1.8 II lens, boxed, with caps", "2010-12-29 16:38:18", "",
                     "$6.25", "", "lens.depot", "US $84.95", 0}},
        FixtureCase{"Us2010FixedPriceKeepsKnownShipping",
                    "us-2010-fixed-price.html",
                    "UserID",
                    "US $5.00",
                    {"Canon EF 50mm f/1.8 II lens, boxed, with caps", "2010-12-29 16:38:18", "",
                     "US $5.00", "", "lens.depot", "US $84.95", 0}},
        FixtureCase{"Uk2009OpenPoundPrices",
                    "uk-2009-open-pound.html",
                    "UserID",
                    "earlier",
                    {"Victorian walnut mantel clock 14\xBDin, French drum movement, NO RESERVE",
                     "2009-06-14 19:30:00",
                     "\xA3"
                     "12.50",
                     "\xA3"
                     "3.20",
                     "bertiewooster", "antiques@abbey", "", 0}},
        FixtureCase{"Uk2008SoldByTheUser",
                    "uk-2008-sold-for.html",
                    "penny.post.stamps",
                    "earlier",
                    {"Penny Black 1840 plate 6 & Twopenny Blue, fine used", "2008-03-03 20:05:11",
                     "\xA3"
                     "7.99",
                     "earlier", "gbstamps_1966", "penny.post.stamps", "", 1}},
        FixtureCase{"Au2009ShippingFromS4",
                    "au-2009-starting-bid.html",
                    "UserID",
                    "",
                    {"Holden FJ hubcaps, set of 4, original", "2009-02-21 20:15:42", "AU $45.00",
                     "AU $12.00", "wombat!fan", "outback_auto_parts", "AU $89.95", 0}},
        FixtureCase{"Au2009KnownShippingSkipsS4",
                    "au-2009-starting-bid.html",
                    "UserID",
                    "AU $9.00",
                    {"Holden FJ hubcaps, set of 4, original", "2009-02-21 20:15:42", "AU $45.00",
                     "AU $9.00", "wombat!fan", "outback_auto_parts", "AU $89.95", 0}},
        FixtureCase{"Ca2007KeepsEarlierShipping",
                    "ca-2007-no-shipping.html",
                    "UserID",
                    "C $15.00",
                    {"Wayne Gretzky 1979-80 O-Pee-Chee #18 rookie card, PSA 7",
                     "2007-01-05 10:00:00", "C $250.00", "C $15.00", "habfan93", "mapleleafcards",
                     "", 0}},
        FixtureCase{"Ca2007NoShippingAtAll",
                    "ca-2007-no-shipping.html",
                    "UserID",
                    "",
                    {"Wayne Gretzky 1979-80 O-Pee-Chee #18 rookie card, PSA 7",
                     "2007-01-05 10:00:00", "C $250.00", "", "habfan93", "mapleleafcards", "", 0}},
        FixtureCase{"Us2004InvalidItem",
                    "us-2004-invalid-item.html",
                    "UserID",
                    "US $3.00",
                    {noTitle, "invalid", "", "US $3.00", "", "", "", 0}},
        FixtureCase{"Us2006SectionTitle",
                    "us-2006-section-title.html",
                    "UserID",
                    "earlier",
                    {"Tiffany style stained glass table lamp, 16in shade", "invalid", "US $67.00",
                     "US $21.00", "lamplighter", "desert_glass_works", "US $120.00", 0}}));

TEST(ScrapeItemPage, LeavesTheFieldsItDoesNotReadAlone)
{
    CItem item = EarlierItem();
    // This and the fields below get distinctive values, none of which the reading may touch even
    // though the page is a good one.
    item.m_strUrl = "http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=4512345678";
    item.m_strNotes = "ask about the key";
    item.m_nFlags = 5;
    item.m_bDontUpdate = 1;
    item.m_bEndedUpdated = 1;
    item.m_dItemNumber = 4512345678.0;
    item.m_strTimeLeft = "1d 4h 0m";
    item.m_tsTimeLeft = DateTimeSpan(1, 4, 0, 0);
    item.m_bEnded = true;
    const std::string page = ReadFileBytes(FixturePath("pages/us-2005-open-auction.html"));

    // The original item stays unchanged, as Scrape works on a copy, and serves as the reference
    // below.
    const CItem read = Scrape(page.c_str(), item);
    EXPECT_EQ(read.m_strUrl, item.m_strUrl);
    EXPECT_EQ(read.m_strNotes, item.m_strNotes);
    EXPECT_EQ(read.m_nFlags, 5u);
    EXPECT_EQ(read.m_bDontUpdate, 1);
    EXPECT_EQ(read.m_bEndedUpdated, 1);
    EXPECT_EQ(read.m_dItemNumber, 4512345678.0);
    EXPECT_EQ(read.m_strTimeLeft, "1d 4h 0m");
    EXPECT_EQ(read.m_tsTimeLeft, DateTimeSpan(1, 4, 0, 0));
    EXPECT_TRUE(read.m_bEnded);
    EXPECT_EQ(read.m_strEnds, earlierEnds);
}

// ---------------------------------------------------------------------------
// Real saved pages of the US site (2010-2012), read as the fetch delivers them.

struct RealPageCase
{
    // There is no user ID or earlier shipping in these cases: the test uses the default "UserID"
    // and an empty shipping for each.
    const char* name;
    const char* file;
    Expected expected;
};

void PrintTo(const RealPageCase& c, std::ostream* os)
{
    *os << c.name;
}

class RealPageTest : public ::testing::TestWithParam<RealPageCase>
{
};

TEST_P(RealPageTest, Fields)
{
    // Stands before the file is read, so that the pages are opened only once the macro has had its
    // say.
    REQUIRE_SHARED_FIXTURES();
    const RealPageCase& c = GetParam();
    // Needs a name: the string_view in the next statement points into it.
    const std::string bytes = ReadFileBytes(SharedFixturePath(std::string("pages/") + c.file));
    // substr takes at most maxPage bytes, so a shorter page goes in whole.
    const ExactPage fetched(std::string_view(bytes).substr(0, maxPage));
    // The empty earlier shipping lets S4 and S5 run, and a shipping cost in the results cannot be
    // a leftover.
    ExpectFields(Scrape(fetched.get(), EarlierItem("")), c.expected);
}

// The 2012 title runs to " | eBay": the first " on eBay" is in a meta tag far
// down, so the description is the first 256 bytes after "<title>".
const std::string kodakTitle =
    "Kodak Infrared, Kodacolor X, Kodachrome 8mm, Ektachrome E 120 Sealed Film | "
    "eBay</title><meta name=\"y_key\" content=\"acf32e2a69cbc2b0\"><meta name=\"description\" "
    "content=\"Kodak Infrared, Kodacolor X, Kodachrome 8mm, Ektachrome E 120 Sealed Film in "
    "Cameras &am";

// None of these pages names a high bidder, and none has "Seller information"
// or "Meet the seller": the seller comes from the feedback link, whose "&amp;"
// ends the ID. Prices sit in spans with the id before the class, which no
// price marker expects.
INSTANTIATE_TEST_SUITE_P(
    Pages, RealPageTest,
    ::testing::Values(
        RealPageCase{"XmasSweater",
                     "dibson-Beway_xmas-sweater.html",
                     {"UGLY CHRISTMAS BIG BALLS SWEATER SZ S/M", "2010-12-15 07:42:16", "", "$7.85",
                      "", "biloxibaglady", "", 0}},
        RealPageCase{"PinkSweaterBidAndBuyItNow",
                     "dibson-Beway_pink-sweater-bid-bin.html",
                     {"ALFANI  MENS SWEATER PINK SMALL  NEW WITH TAGS", "2010-12-15 10:10:36", "",
                      "", "", "leon18612009", "", 0}},
        RealPageCase{"SpringMercerFixedPrice",
                     "dibson-Beway_spring-mercer-bin-mo.html",
                     {"NWT Mens SPRING+MERCER L/S Shirt NEW Sz Small (S)", "2010-12-17 15:09:10",
                      "", "FREE shipping", "", "iwanpants", "", 0}},
        // The only page with the class before the id: P1 reads the price, and
        // the "Buy It Now" button moves it.
        RealPageCase{"MensCardigansMultiQuantity",
                     "dibson-Beway_mens-cardigans-dutch-bin.html",
                     {"St. John's Bay man Cardigans Size: S, M, L, XL, 2XL NEW",
                      "2010-12-29 16:38:18", "", "$7.99", "", "teegrand", "US $19.99", 0}},
        RealPageCase{"CashmereSweaterLive",
                     "dibson-Beway_cashmere-sweater.html",
                     {"Mens 100% CASHMERE SWEATER Gray 3 Button Collar L to XL",
                      "2010-12-26 20:36:09", "", "FREE shipping", "", "needylearner", "", 0}},
        RealPageCase{"CashmereSweaterEnded",
                     "dibson-Beway_cashmere-sweater-complete.html",
                     {"Mens 100% CASHMERE SWEATER Gray 3 Button Collar L to XL",
                      "2010-12-26 20:36:09", "", "FREE shipping", "", "needylearner", "", 0}},
        RealPageCase{"AlfaniSweaterEndedUnsold",
                     "dibson-Beway_alfani-sweater-complete.html",
                     {"Alfani Grey V-Neck Merino Wool Size Small", "2010-12-26 20:09:00", "", "",
                      "", "the_express_merchant", "", 0}},
        RealPageCase{"OffWhiteSweater",
                     "dibson-Beway_off-white-sweater.html",
                     {"J CREW Hooded Sweater Off-White Cable Knit w Cashmere S",
                      "2011-01-07 15:00:44", "", "$3.50", "", "newenglandcountryliving", "", 0}},
        RealPageCase{"CashmerePaleGrayPdt",
                     "dibson-Beway_cashmere-pale-gray.html",
                     {"J. Crew Wool Cashmere Pale Gray Cardigan. Size Small.",
                      "2011-03-15 14:26:35", "", "$7.00", "", "coutureetc.inc", "", 0}},
        RealPageCase{"KodakFilm2012Layout",
                     "dibson-Beway_kodak-film-old.html",
                     {kodakTitle, "invalid", "", "$6.00", "", "vinylone45", "", 0}}));

TEST(ScrapeItemPage, RealPageReadsTheSameWhetherCutOrWhole)
{
    REQUIRE_SHARED_FIXTURES();
    const std::string bytes =
        ReadFileBytes(SharedFixturePath("pages/dibson-Beway_spring-mercer-bin-mo.html"));
    // With a shorter page, both readings would get the same bytes and the test would prove
    // nothing.
    ASSERT_GT(bytes.size(), maxPage);
    const ExactPage fetched(std::string_view(bytes).substr(0, maxPage));
    const CItem cut = Scrape(fetched.get());
    // The whole page goes in uncut, so the reader has to stop by itself at the bound to give the
    // same fields.
    const CItem whole = Scrape(bytes.c_str());
    EXPECT_EQ(whole.m_strDescription, cut.m_strDescription);
    EXPECT_EQ(whole.m_strShipping, cut.m_strShipping);
    EXPECT_EQ(whole.m_strSeller, cut.m_strSeller);
    EXPECT_EQ(whole.m_dtEnd, cut.m_dtEnd);
}

// ---------------------------------------------------------------------------
// The rules one by one, on small pages.

struct RuleCase
{
    // One small page per rule; the name is the marker or the behaviour that the page singles out.
    const char* name;
    std::string page;
    std::string shippingBefore;
    Expected expected;
};

void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScrapeRuleTest : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(ScrapeRuleTest, Fields)
{
    const RuleCase& c = GetParam();
    // The user ID is the default here, which none of the pages names as bidder or seller, so the
    // mark stays 0.
    ExpectFields(ScrapeExact(c.page, EarlierItem(c.shippingBefore)), c.expected);
}

const std::string clock = "Old clock";
const std::string clockEnd = "2010-12-15 07:42:16";
// An end time placed ahead of the title. It turns up in a result only if the search for the end
// time began at the start of the page.
const std::string decoyEnd = "<!-- end time Jan-02-05 10:00:00 PST) -->";

// For pages with no more than a title and an end time: price, bidder, seller and Buy It Now are
// cleared, while the shipping keeps the "kept" it started with.
Expected Only(std::string description, std::string end)
{
    return {std::move(description), std::move(end), "", "kept", "", "", "", 0};
}

// The first marker in the table that matches wins. "eBay: Old clock - eBay (item" fits T1 and T4;
// T1 comes first and ends at "(item", so " - eBay" stays in the description. Without "(item", T1
// fails and T5 takes the text from right after the tag, "eBay: " included. T6 and a failed search
// do not move the reading, so the decoy end time counts. In the decoding case "&amp;" and "&#163;"
// are turned into characters, and the byte C2 before E9 disappears.
INSTANTIATE_TEST_SUITE_P(
    Title, ScrapeRuleTest,
    ::testing::Values(
        RuleCase{"T1", "<title>eBay: Old clock (item 123 end time Dec-15-05 07:42:16 PST)</title>",
                 "kept", Only(clock, "2005-12-15 07:42:16")},
        RuleCase{"T2", "<title>Old clock - (item 123 end time Dec-15-05 07:42:16 PST)</title>",
                 "kept", Only(clock, "2005-12-15 07:42:16")},
        RuleCase{"T3",
                 "<title>Old clock - (eBay item 123 end time 21-Feb-09 20:15:42 AEDT)</title>",
                 "kept", Only(clock, "2009-02-21 20:15:42")},
        RuleCase{"T4",
                 "<title>Old clock - eBay (item 123 end time  Dec-15-10 07:42:16 PST)</title>",
                 "kept", Only(clock, clockEnd)},
        RuleCase{"T5",
                 "<title>Old clock on eBay (item 123 end time 14-Jun-09 19:30:00 BST)</title>",
                 "kept", Only(clock, "2009-06-14 19:30:00")},
        RuleCase{"T6ReadsOnFromTheStart",
                 "<html>" + decoyEnd + "<span class=\"sectiontitle\"> Old clock </span></html>",
                 "kept", Only(clock, "2005-01-02 10:00:00")},
        RuleCase{"FailedT6AlsoReadsOnFromTheStart", "<html>" + decoyEnd + "</html>", "kept",
                 Only(noTitle, "2005-01-02 10:00:00")},
        RuleCase{"ReadingGoesOnAfterTheTitleFound",
                 "<html>" + decoyEnd +
                     "<title>Old clock - eBay (item 1 end time  Dec-15-10 07:42:16 PST)</title>",
                 "kept", Only(clock, clockEnd)},
        RuleCase{"EarlierMarkerWins",
                 "<title>eBay: Old clock - eBay (item 1 end time  Dec-15-10 07:42:16 PST)</title>",
                 "kept", Only("Old clock - eBay", clockEnd)},
        RuleCase{"FailedT1LeavesTheTitleToT5", "<title>eBay: Old clock on eBay</title>", "kept",
                 Only("eBay: Old clock", "invalid")},
        RuleCase{"T1StartBeyondReach",
                 "<title>eBay" + std::string(600, '.') +
                     ": Old clock (item 1 end time Dec-15-05 07:42:16 PST)</title>",
                 "kept", Only(noTitle, "invalid")},
        RuleCase{"TitleIsDecoded",
                 "<title>AT&amp;T phone &#163;5 caf\xC2\xE9 - eBay (item 1 end time  Dec-15-10 "
                 "07:42:16 PST)</title>",
                 "kept",
                 Only("AT&T phone \xA3"
                      "5 caf\xE9",
                      clockEnd)},
        RuleCase{"NoTitleGivesTheNotice", "<html><body>Nothing to see</body></html>", "kept",
                 Only(noTitle, "invalid")},
        RuleCase{"EmptyPage", "", "kept", Only(noTitle, "invalid")}));

// The caller supplies the closing parenthesis, so that a case can leave it out.
std::string TitleEnding(const std::string& endTime)
{
    return "<title>Old clock - eBay (item 1 end time " + endTime + "</title>";
}

// The text up to the parenthesis loses everything from its last space on, which is meant for the
// zone. "14-Jun-09 19:30:00 BST" keeps its time, unconverted; "Dec-15-10 07:42:16" is left with
// the date alone and becomes midnight; "Dec-15-10" has no space and nothing remains. Both
// day-month and month-day order are read. An end time more than 510 bytes behind the title is not
// reached.
INSTANTIATE_TEST_SUITE_P(
    EndTime, ScrapeRuleTest,
    ::testing::Values(
        RuleCase{"ZoneNameDropped", TitleEnding("14-Jun-09 19:30:00 BST)"), "kept",
                 Only(clock, "2009-06-14 19:30:00")},
        RuleCase{"WithoutZoneTheTimeIsDropped", TitleEnding("Dec-15-10 07:42:16)"), "kept",
                 Only(clock, "2010-12-15 00:00:00")},
        RuleCase{"WithoutSpaceNothingIsLeft", TitleEnding("Dec-15-10)"), "kept",
                 Only(clock, "invalid")},
        RuleCase{"Unreadable", TitleEnding("soon PST)"), "kept", Only(clock, "invalid")},
        RuleCase{"Unclosed", TitleEnding("Dec-15-10 07:42:16 PST"), "kept", Only(clock, "invalid")},
        RuleCase{"BeyondReachOfTheTitle",
                 "<title>Old clock - eBay (item 1" + std::string(510, ' ') +
                     "end time Dec-15-10 07:42:16 PST)</title>",
                 "kept", Only(clock, "invalid")},
        RuleCase{"NotOnThePage", "<title>Old clock - eBay (item 1)</title>", "kept",
                 Only(clock, "invalid")}));

// For pages from Titled that add a price and nothing else; the shipping stays "kept".
Expected Price(std::string price)
{
    return {clock, clockEnd, std::move(price), "kept", "", "", "", 0};
}

// The markers are tried in the order P1 to P12, whatever their order on the page: "Winning bid"
// (P7) beats a "Price" (P9) that stands before it. The search begins behind the end time, so a
// price ahead of the title is missed. Prices are decoded: "&#163;8.00" and the UTF-8 pound sign
// both end up as the single byte A3. When no marker yields a value, the earlier price is cleared
// rather than kept.
INSTANTIATE_TEST_SUITE_P(
    PriceMarkers, ScrapeRuleTest,
    ::testing::Values(
        RuleCase{"P1", Titled("<span class=\"vi-is1-prcp\" id=\"v4-27\">US $1.00</span>"), "kept",
                 Price("US $1.00")},
        RuleCase{"P2", Titled("Current bid:</td><td><b>US $2.00</b>"), "kept", Price("US $2.00")},
        RuleCase{"P3", Titled("Current bid:</td><td><span class=\"prcp\">US $3.00</span>"), "kept",
                 Price("US $3.00")},
        RuleCase{"P4", Titled("Winning bid:</td><td class=\"prcp\">US $4.00</td>"), "kept",
                 Price("US $4.00")},
        RuleCase{"P5", Titled("Starting bid:</td><td class=\"prcp\">US $5.00</td>"), "kept",
                 Price("US $5.00")},
        RuleCase{"P6", Titled("Current bid:</td><td>C $6.00 <span>(about US $5)</span>"), "kept",
                 Price("C $6.00")},
        RuleCase{"P7", Titled("Winning bid: <b>US $7.00</b>"), "kept", Price("US $7.00")},
        RuleCase{"P8", Titled("Sold for: <b>&#163;8.00</b>"), "kept",
                 Price("\xA3"
                       "8.00")},
        RuleCase{"P9", Titled("Price: <b>US $9.00</b>"), "kept", Price("US $9.00")},
        RuleCase{"P10", Titled("Current bid:</span></td><td><b>US $10.00</b>"), "kept",
                 Price("US $10.00")},
        RuleCase{"P11", Titled("Current bid: <td>US $11.00</td>"), "kept", Price("US $11.00")},
        RuleCase{"P12", Titled("Starting bid: <b>US $12.00</b>"), "kept", Price("US $12.00")},
        RuleCase{"TableOrderNotPageOrder",
                 Titled("Price: <b>US $9.00</b> Winning bid: <b>US $7.00</b>"), "kept",
                 Price("US $7.00")},
        RuleCase{"Utf8Pound",
                 Titled("Price: <b>\xC2\xA3"
                        "9.50</b>"),
                 "kept",
                 Price("\xA3"
                       "9.50")},
        RuleCase{"NoPriceClearsTheEarlierOne", Titled("Time left: 2 days"), "kept", Price("")},
        RuleCase{"PriceBeforeTheEndTimeIsNotSeen",
                 "<html>Price: <b>US $9.00</b><title>Old clock - eBay (item 110 end time  "
                 "Dec-15-10 07:42:16 PST)</title>",
                 "kept", Price("")},
        // P11 succeeds with nothing between its markers, which moves the
        // reading past the first "Starting bid:".
        RuleCase{"EmptyValueMovesTheReading",
                 Titled("Starting bid: <b>US $1.00</b> Current bid: <td> </td> Starting bid: "
                        "<b>US $3.00</b>"),
                 "kept", Price("US $3.00")}));

// The bidder is a second argument because several cases check how finding a shipping cost affects
// the search for the bidder.
Expected Shipping(std::string shipping, std::string bidder = "")
{
    return {clock, clockEnd, "", std::move(shipping), std::move(bidder), "", "", 0};
}

// S1 to S3 are tried even when a shipping text is already known, and replace it. If none matches,
// or the value is blank, the earlier text stays, unlike the price, which is cleared. The search
// begins behind the price and a hit moves the reading on: a bidder that stands before the shipping
// cost is then passed over, and one after it is found.
INSTANTIATE_TEST_SUITE_P(
    ShippingMarkers, ScrapeRuleTest,
    ::testing::Values(
        RuleCase{"S1", Titled("Shipping costs:</td><td><b>US $8.95</b> - USPS"), "kept",
                 Shipping("US $8.95")},
        RuleCase{"S2", Titled("<span class=\"vi-is1-tese\">FREE shipping</span>"), "kept",
                 Shipping("FREE shipping")},
        RuleCase{"S3",
                 Titled("Postage:<span class=\"vi-is1-showElem\">\xC2\xA3"
                        "2.50</span>"),
                 "kept",
                 Shipping("\xA3"
                          "2.50")},
        RuleCase{"S1Decoded", Titled("Shipping costs: <b>&#163;4.00 &amp; up</b>"), "kept",
                 Shipping("\xA3"
                          "4.00 & up")},
        RuleCase{"TableOrderNotPageOrder",
                 Titled("<span class=\"vi-is1-tese\">FREE</span> Shipping costs: <b>$1.00</b>"),
                 "kept", Shipping("$1.00")},
        RuleCase{"NoneKeepsTheEarlierText", Titled("Item location: Leeds"), "kept",
                 Shipping("kept")},
        RuleCase{"EmptyValueKeepsTheEarlierText", Titled("Shipping costs: <b> </b>"), "kept",
                 Shipping("kept")},
        RuleCase{"ShippingBeforeThePriceIsNotSeen",
                 Titled("Shipping costs: <b>$1.00</b> Price: <b>US $9.00</b>"),
                 "kept",
                 {clock, clockEnd, "US $9.00", "kept", "", "", "", 0}},
        RuleCase{"ShippingMovesTheReadingPastTheBidder",
                 Titled("High bidder: <a href=\"?userid=early&amp;x\"> Shipping costs: "
                        "<b>$1.00</b>"),
                 "kept", Shipping("$1.00", "")},
        RuleCase{
            "BidderAfterTheShipping",
            Titled("Shipping costs: <b>$1.00</b> High bidder: <a href=\"?userid=late&amp;x\">"),
            "kept", Shipping("$1.00", "late")}));

INSTANTIATE_TEST_SUITE_P(
    ShippingFallbacks, ScrapeRuleTest,
    ::testing::Values(
        RuleCase{"S4TakesTenCharacters", Titled("Shipping costs:</td><td>US $12.00 - USPS</td>"),
                 "", Shipping("US $12.00")},
        RuleCase{"S4RejectsEleven", Titled("Shipping costs:</td><td>US $120.00 - USPS</td>"), "",
                 Shipping("")},
        RuleCase{"S4IsNotDecoded", Titled("Shipping costs:</td><td>&#163;2.00- Royal Mail</td>"),
                 "", Shipping("&#163;2.00")},
        RuleCase{"S4OnlyWhileShippingIsEmpty",
                 Titled("Shipping costs:</td><td>US $12.00 - USPS</td>"), "kept", Shipping("kept")},
        RuleCase{"S5", Titled("Shipping:<span class=\"vi-is1-showElem\">$7.85</span>"), "",
                 Shipping("$7.85")},
        RuleCase{"S5RejectsEleven",
                 Titled("Shipping:<span class=\"vi-is1-showElem\">AU $1200.00</span>"), "",
                 Shipping("")},
        RuleCase{"S4BeforeS5",
                 Titled("Shipping costs:<td>$2.00 -</td> Shipping:<span class=\"showElem\">$3.00<"),
                 "", Shipping("$2.00")},
        RuleCase{"EmptyS4MovesOnToS5",
                 Titled("Shipping:<span class=\"showElem\">$1.00< Shipping costs:<td> - "
                        "Shipping:<span class=\"showElem\">$3.00<"),
                 "", Shipping("$3.00")},
        RuleCase{"S4BeforeTheBidderIsNotSeen",
                 Titled("Shipping costs:<td>$2.00 - High bidder: <a href=\"?userid=bob&amp;\">"),
                 "", Shipping("", "bob")},
        RuleCase{"S4AfterTheBidder",
                 Titled("High bidder: <a href=\"?userid=bob&amp;\"> Shipping costs:<td>$2.00 -"),
                 "", Shipping("$2.00", "bob")}));

// The bidder is given as it looks after unescaping, which is the form kept in the item.
Expected Bidder(std::string bidder)
{
    return {clock, clockEnd, "", "kept", std::move(bidder), "", "", 0};
}

// Some escapes become their character, such as %28, %29, %40 and %21, but %2E simply vanishes:
// "john%2Esmith" is read as "johnsmith". "%25%21" comes out as "%21", not as "%!". The ID
// parameters follow the table and not the link: in "aid=second&userid=first" the userid is taken,
// because B1 is tried before B2.
INSTANTIATE_TEST_SUITE_P(
    BidderMarkers, ScrapeRuleTest,
    ::testing::Values(
        RuleCase{"B1", Titled("High bidder: <a href=\"?ViewFeedback&userid=john%2Esmith&iid=1\">"),
                 "kept", Bidder("johnsmith")},
        RuleCase{"B2", Titled("High bidder: <a href=\"?aid=bid%28x%29&x=1\">"), "kept",
                 Bidder("bid(x)")},
        RuleCase{"B3", Titled("High bidder: <a href=\"?requested=a%40b&x=1\">"), "kept",
                 Bidder("a@b")},
        RuleCase{"B4", Titled("Winning bidder: <a href=\"?userid=w%21n&x=1\">"), "kept",
                 Bidder("w!n")},
        RuleCase{"B5", Titled("Winning bidder: <a href=\"?requested=%25%21&x=1\">"), "kept",
                 Bidder("%21")},
        RuleCase{"B6", Titled("Buyer: <a href=\"?userid=buyer1&x=1\">"), "kept", Bidder("buyer1")},
        RuleCase{"UseridBeforeAid", Titled("High bidder: <a href=\"?aid=second&userid=first&\">"),
                 "kept", Bidder("first")},
        RuleCase{"NoBidderClearsTheEarlierOne", Titled("History: 0 bids"), "kept", Bidder("")}));

// For pages that add a seller only. A case that also finds a shipping cost spells out its expected
// fields instead.
Expected Seller(std::string seller)
{
    return {clock, clockEnd, "", "kept", "", std::move(seller), "", 0};
}

// The last two cases use the same page with a different earlier shipping. When it is empty, S4
// reads $1.00 and leaves the reading behind the first feedback link, so the seller is "second".
// When it is "kept", S4 is skipped, the reading has not moved, and the seller is "first". L1 gives
// up when the ID is more than 520 bytes away, and L4 then finds it through the feedback link. As
// with the bidder, %2D vanishes while %40 becomes "@".
INSTANTIATE_TEST_SUITE_P(
    SellerMarkers, ScrapeRuleTest,
    ::testing::Values(
        RuleCase{"L1", Titled("Seller information <a href=\"?userid=harbor.antiques&iid=1\">"),
                 "kept", Seller("harbor.antiques")},
        RuleCase{"L2", Titled("Seller information <a href=\"?requested=maple%2Dleaf&iid=1\">"),
                 "kept", Seller("mapleleaf")},
        RuleCase{"L3", Titled("Meet the seller <a href=\"?userid=lens%2Edepot&iid=1\">"), "kept",
                 Seller("lensdepot")},
        RuleCase{"L4", Titled("<a href=\"?ViewFeedback&amp;userid=tick%40tock&amp;\">"), "kept",
                 Seller("tick@tock")},
        RuleCase{"L1BeyondReachLeavesItToL4",
                 Titled("Seller information" + std::string(520, ' ') +
                        "<a href=\"?ViewFeedback&amp;userid=far&amp;\">"),
                 "kept", Seller("far")},
        // L1 succeeds with an empty ID; L4 then starts where L1 stopped.
        RuleCase{"AttemptsChain",
                 Titled("<a href=\"?ViewFeedback&userid=early&\"> Seller information <a "
                        "href=\"?userid=&amp;\"> <a href=\"?ViewFeedback&userid=late&\">"),
                 "kept", Seller("late")},
        RuleCase{"NoSellerClearsTheEarlierOne", Titled("Item location: Leeds"), "kept", Seller("")},
        RuleCase{"S4MovesTheReadingPastASeller",
                 Titled("<a href=\"?ViewFeedback&userid=first&\"> Shipping costs:<td>$1.00 - <a "
                        "href=\"?ViewFeedback&userid=second&\">"),
                 "",
                 {clock, clockEnd, "", "$1.00", "", "second", "", 0}},
        RuleCase{"SkippedS4DoesNotMoveTheReading",
                 Titled("<a href=\"?ViewFeedback&userid=first&\"> Shipping costs:<td>$1.00 - <a "
                        "href=\"?ViewFeedback&userid=second&\">"),
                 "kept", Seller("first")}));

// Takes both prices, because a mention of Buy It Now can move the one into the other.
Expected BuyItNow(std::string price, std::string buyItNow)
{
    return {clock, clockEnd, std::move(price), "kept", "", "", std::move(buyItNow), 0};
}

// N1 and N2 search from the start of the page, so a price ahead of the title counts, and their
// value is not decoded. If neither yields one but the exact words "Buy It Now" occur anywhere,
// even in a comment, the item is taken as fixed price: the price read before moves to the Buy It
// Now field and its own field is emptied. That price has already been decoded, so it arrives with
// the byte A3. Without the words, the earlier Buy It Now value is cleared.
INSTANTIATE_TEST_SUITE_P(
    BuyItNowMarkers, ScrapeRuleTest,
    ::testing::Values(
        RuleCase{"N1", Titled("Price: <b>US $9.00</b> <img alt=\"Buy It Now\"> <b>US $25.00</b>"),
                 "kept", BuyItNow("US $9.00", "US $25.00")},
        RuleCase{"N2", Titled("Price: <b>US $9.00</b> Buy It Now: <span>US $30.00</span>"), "kept",
                 BuyItNow("US $9.00", "US $30.00")},
        RuleCase{"ReadFromTheStartOfThePage",
                 "<img alt=\"Buy It Now\"> <b>US $25.00</b>" + Titled("Price: <b>US $9.00</b>"),
                 "kept", BuyItNow("US $9.00", "US $25.00")},
        RuleCase{"NotDecoded", Titled("<img alt=\"Buy It Now\"> <b>&#163;25.00</b>"), "kept",
                 BuyItNow("", "&#163;25.00")},
        RuleCase{"MentionMovesThePrice", Titled("Price: <b>US $9.00</b> <i>Buy It Now</i>"), "kept",
                 BuyItNow("", "US $9.00")},
        RuleCase{"MentionAnywhereMovesThePrice",
                 "<!-- Buy It Now -->" + Titled("Price: <b>US $9.00</b>"), "kept",
                 BuyItNow("", "US $9.00")},
        RuleCase{"MovedPriceIsTheDecodedOne", Titled("Price: <b>&#163;9.00</b> Buy It Now"), "kept",
                 BuyItNow("", "\xA3"
                              "9.00")},
        RuleCase{"FailedN1MovesThePrice", Titled("Price: <b>US $9.00</b> <img alt=\"Buy It Now\">"),
                 "kept", BuyItNow("", "US $9.00")},
        RuleCase{"MentionIsCaseSensitive", Titled("Price: <b>US $9.00</b> Buy it now"), "kept",
                 BuyItNow("US $9.00", "")},
        RuleCase{"NoMentionClearsTheEarlierOne", Titled("Price: <b>US $9.00</b>"), "kept",
                 BuyItNow("US $9.00", "")}));

// ---------------------------------------------------------------------------
// The my-item mark.

struct MyItemCase
{
    const char* name;
    std::string userId;
    // The mark the item carries before the reading, to show that a page can set it but does not
    // take it away.
    int markBefore;
    int expected;
};

void PrintTo(const MyItemCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScrapeMyItemTest : public ::testing::TestWithParam<MyItemCase>
{
};

// The bidder is "john.smith" escaped and the seller "Harbor".
const std::string bidderAndSeller =
    Titled("High bidder: <a href=\"?userid=john%2Esmith&\"> Seller information <a "
           "href=\"?userid=Harbor&\">");

TEST_P(ScrapeMyItemTest, Mark)
{
    const MyItemCase& c = GetParam();
    CItem item = EarlierItem();
    // Set after EarlierItem, which leaves the mark at its default.
    item.m_bMyItem = c.markBefore;
    const ExactPage page(bidderAndSeller);
    EXPECT_EQ(Scrape(page.get(), item, c.userId).m_bMyItem, c.expected);
}

// The user ID is compared with the unescaped ID. The page's "john%2Esmith" becomes "johnsmith", so
// that user matches and "john.smith" does not. The comparison is exact in case: "harbor" is not
// "Harbor".
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrapeMyItemTest,
    ::testing::Values(MyItemCase{"Bidder", "johnsmith", 0, 1}, MyItemCase{"Seller", "Harbor", 0, 1},
                      MyItemCase{"ComparedAfterUnescaping", "john.smith", 0, 0},
                      MyItemCase{"CaseSensitive", "harbor", 0, 0},
                      MyItemCase{"Neither", "someone", 0, 0},
                      MyItemCase{"NeverCleared", "someone", 1, 1}));

// With no bidder on the page the bidder field is empty, which equals the empty user ID, so the
// item is marked although its seller is someone else.
TEST(ScrapeItemPage, EmptyUserIdMatchesAMissingBidder)
{
    const ExactPage page(Titled("Seller information <a href=\"?userid=Harbor&\">"));
    EXPECT_EQ(Scrape(page.get(), EarlierItem(), "").m_bMyItem, 1);
}

// ---------------------------------------------------------------------------
// Bad input: the reader stops at the first zero byte and at 79,999 bytes.

const Expected nothingFound = {noTitle, "invalid", "", "kept", "", "", "", 0};

TEST(ScrapeItemPageBadInput, RandomBytes)
{
    // The fixed seed makes each run use the same bytes, so a failure can be repeated.
    std::mt19937 random(20091004);
    std::string bytes(maxPage, '\0');
    // The values run from 1 to 255. A zero would end the page early and leave the rest of it
    // untested.
    for (char& c : bytes)
        c = static_cast<char>(1 + random() % 255);
    ExpectFields(ScrapeExact(bytes, EarlierItem("kept")), nothingFound);
}

TEST(ScrapeItemPageBadInput, EveryByteValue)
{
    std::string bytes;
    // Adds whole rounds of the 255 values while they fit: 313 rounds, 79,815 bytes. The counter is
    // an int because a char could not reach 256 to end the loop.
    while (bytes.size() + 255 <= maxPage)
        for (int c = 1; c < 256; ++c)
            bytes += static_cast<char>(c);
    ExpectFields(ScrapeExact(bytes, EarlierItem("kept")), nothingFound);
}

TEST(ScrapeItemPageBadInput, PageOfAngleBrackets)
{
    // Each byte could be the start of a tag, yet none is followed by the rest of a marker.
    ExpectFields(ScrapeExact(std::string(maxPage, '<'), EarlierItem("kept")), nothingFound);
}

TEST(ScrapeItemPageBadInput, TextWithoutMarkers)
{
    std::string text;
    // The sentence has 45 bytes, so the text stops at 60,030, below the bound: the search ends at
    // the zero byte here and not at the limit.
    while (text.size() < 60000)
        text += "The quick brown fox jumps over the lazy dog. ";
    ExpectFields(ScrapeExact(text, EarlierItem("kept")), nothingFound);
}

// States only the two fields that differ between the cases; the test expects the others to be
// empty.
struct EndCase
{
    const char* name;
    std::string page;
    std::string description;
    std::string buyItNow;
};

void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.name;
}

class MarkerAtPageEndTest : public ::testing::TestWithParam<EndCase>
{
};

TEST_P(MarkerAtPageEndTest, IsHandled)
{
    const EndCase& c = GetParam();
    // The empty shipping makes the reader try S4 and S5 as well, so that their markers are also
    // met at the end of the page.
    CItem item = EarlierItem("");
    item.m_strPrice.clear();
    const CItem read = ScrapeExact(c.page, item);
    EXPECT_EQ(read.m_strDescription, c.description);
    EXPECT_EQ(read.m_strBuyItNow, c.buyItNow);
    EXPECT_EQ(read.m_strPrice, "");
    EXPECT_EQ(read.m_strBidder, "");
    EXPECT_EQ(read.m_strSeller, "");
    EXPECT_EQ(read.m_strShipping, "");
}

// Has no end time, so a case can append the beginning of one as the last thing on the page.
const std::string shortTitle = "<title>Old clock - eBay (item 1)</title>";

// Each page breaks off in or right after a marker, where a search that did not check for the end
// would run out of the buffer. A value without its end marker is not taken: "Price: <b>US $9.00"
// gives no price. An end marker that is itself the last text on the page does count, so TitleEnd
// yields the description. The full "Buy It Now" has no price to move, and the field stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerAtPageEndTest,
    ::testing::Values(EndCase{"TitleAnchor", "<html><title>eBay", noTitle, ""},
                      EndCase{"TitleStart", "<html><title>eBay: ", noTitle, ""},
                      EndCase{"TitleEnd", "<html><title>eBay: Old clock (item ", clock, ""},
                      EndCase{"SectionTitle", "<span class=\"sectiontitle\"> ", noTitle, ""},
                      EndCase{"EndTimeStart", shortTitle + "end time ", clock, ""},
                      EndCase{"PriceAnchor", shortTitle + "Current bid:</td><td><b>", clock, ""},
                      EndCase{"PriceWithoutEnd", shortTitle + "Price: <b>US $9.00", clock, ""},
                      EndCase{"ShippingStart", shortTitle + "Shipping costs: <b>", clock, ""},
                      EndCase{"BidderAnchor", shortTitle + "High bidder:", clock, ""},
                      EndCase{"BidderStart", shortTitle + "High bidder: userid=", clock, ""},
                      EndCase{"BidderWithoutEnd", shortTitle + "Buyer: userid=bob", clock, ""},
                      EndCase{"SellerWithoutEnd", shortTitle + "ViewFeedback userid=harbor", clock,
                              ""},
                      EndCase{"FallbackShipping", shortTitle + "Shipping:showElem\">$1", clock, ""},
                      EndCase{"BuyItNowAnchor", shortTitle + "alt=\"Buy It Now\"", clock, ""},
                      EndCase{"BuyItNowStart", shortTitle + "Buy It Now:<span>", clock, ""},
                      EndCase{"BuyItNowMention", shortTitle + "Buy It Now", clock, ""},
                      EndCase{"CutBuyItNowMention", shortTitle + "Buy It No", clock, ""}));

TEST(ScrapeItemPageBadInput, NothingAfterAZeroByteIsFound)
{
    // The length 7 is needed to get the zero byte into the string; built from the literal alone it
    // would stop before it. Good markup for several fields follows, and none of it may be found.
    const std::string page =
        std::string("<html>\0", 7) +
        Titled("Current bid:</td><td><b>US $2.00</b> Shipping costs: <b>$1.00</b> High bidder: "
               "userid=bob& Seller information userid=harbor& <i>Buy It Now</i>");
    ExpectFields(ScrapeExact(page, EarlierItem("kept")), nothingFound);
}

TEST(ScrapeItemPageBadInput, EndMarkerAfterAZeroByteIsNotFound)
{
    // Here the zero falls between the start and the end of the title: 17 bytes are "<title>", "Old
    // clock" and the zero itself. The half title must not be taken up to the zero, so the notice
    // appears.
    const std::string page = std::string("<title>Old clock\0", 17) +
                             " - eBay (item 1 end time  Dec-15-10 07:42:16 PST)</title>";
    ExpectFields(ScrapeExact(page, EarlierItem("kept")), nothingFound);
}

TEST(ScrapeItemPageBadInput, BuyItNowMentionAfterAZeroByteIsNotFound)
{
    // What stands before the zero is read as usual, which gives the price. Were the words behind
    // it seen, that price would move to the Buy It Now field.
    const std::string page = Titled("Price: <b>US $9.00</b>") + std::string("\0Buy It Now", 11);
    ExpectFields(ScrapeExact(page, EarlierItem("kept")), Price("US $9.00"));
}

// Nothing beyond the first 79,999 bytes is read, even without a zero byte.
TEST(ScrapeItemPageBadInput, UnterminatedPageOfMaximumSize)
{
    std::string bytes = Titled("Price: <b>US $9.00</b>");
    // Fills the page up to exactly the bound, so that the byte after the last one read already
    // lies outside the buffer.
    bytes.resize(maxPage, 'x');
    // Built directly because ScrapeExact adds a zero byte, and the point here is that the reader
    // stops without one.
    const ExactPage page(bytes, false);
    ExpectFields(Scrape(page.get(), EarlierItem("kept")), Price("US $9.00"));
}

struct BoundCase
{
    const char* name;
    // Offset of the first byte of the mention; it takes up ten bytes from there.
    std::size_t mentionAt;
    bool found;
};

void PrintTo(const BoundCase& c, std::ostream* os)
{
    *os << c.name;
}

class PageBoundTest : public ::testing::TestWithParam<BoundCase>
{
};

TEST_P(PageBoundTest, BuyItNowMention)
{
    const BoundCase& c = GetParam();
    const std::string_view mention = "Buy It Now";
    std::string bytes = Titled("Price: <b>US $9.00</b>");
    // Longer than the bound, so that bytes do exist past it and the zero at the end cannot be what
    // stops the reading.
    bytes.resize(100000, 'x');
    // Overwrites as many filler bytes as it inserts, so the page keeps its length. The title and
    // price at the front are untouched.
    bytes.replace(c.mentionAt, mention.size(), mention);
    const CItem read = ScrapeExact(bytes);
    // The moved price serves as the signal: it sits in the Buy It Now field if the mention was
    // seen, and in the price field if not.
    EXPECT_EQ(read.m_strBuyItNow, c.found ? "US $9.00" : "");
    EXPECT_EQ(read.m_strPrice, c.found ? "" : "US $9.00");
}

// At maxPage - 10 the mention covers the offsets 79,989 to 79,998, the last ones read. One byte
// further on, its final letter falls outside, and a mention that is cut short does not count.
INSTANTIATE_TEST_SUITE_P(Cases, PageBoundTest,
                         ::testing::Values(BoundCase{"EndsAtTheLastByteRead", maxPage - 10, true},
                                           BoundCase{"CrossesTheBound", maxPage - 9, false},
                                           BoundCase{"BeyondTheBound", maxPage + 100, false}));

TEST(ScrapeItemPageBadInput, NullPageReadsAsEmpty)
{
    CPageReader reader;
    CItem item = EarlierItem("kept");
    // Calls the reader directly, without a list in between, so the null pointer and the user ID
    // reach it just as written here.
    reader.ScrapeItemPage(item, nullptr, "UserID");
    ExpectFields(item, nothingFound);
}

} // namespace
