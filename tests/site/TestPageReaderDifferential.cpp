// The page reader against the reader it replaced (CReferencePageReader): on
// real saved pages, on every page of the demo site, on the project's own
// fixtures and on many random pages made of the markers, every field the
// reader writes must come out the same.

#include "CDemoSite.h"
#include "CItem.h"
#include "CPageReader.h"
#include "CReferencePageReader.h"
#include "FetchPage.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// Every marker either reader looks for, starts and ends included.
const char* const markers[] = {"<title>eBay",
                               ": ",
                               "(item ",
                               "<title>",
                               " - (item ",
                               " - (eBay item ",
                               " - eBay (item ",
                               " on eBay",
                               "<span class=\"sectiontitle\"> ",
                               "</span>",
                               "end time ",
                               ")",
                               "<span class=\"vi-is1-prcp\" id=\"v4-",
                               ">",
                               "Current bid:</td><td><b>",
                               "<",
                               "Current bid:</td>",
                               "prcp\">",
                               "Winning bid:</td>",
                               "Starting bid:</td>",
                               "Current bid:</td><td>",
                               "Winning bid:",
                               "<b>",
                               "Sold for:",
                               "Price:",
                               "Current bid:</span></td>",
                               "Current bid:",
                               "<td>",
                               "Starting bid:",
                               "Shipping costs:",
                               "</b>",
                               "<span class=\"vi-is1-tese\">",
                               "Postage:",
                               "showElem\">",
                               "High bidder:",
                               "userid=",
                               "&",
                               "aid=",
                               "requested=",
                               "Winning bidder:",
                               "Buyer:",
                               "-",
                               "Shipping:",
                               "Seller information",
                               "Meet the seller",
                               "ViewFeedback",
                               "alt=\"Buy It Now\"",
                               "Buy It Now:",
                               "<span>",
                               "Buy It Now",
                               "&#163;",
                               "&amp;",
                               "\xC2",
                               "%21",
                               "%40",
                               "UserID"};

// Values that the date parser, the user ID test and the entity clean-up read.
const char* const values[] = {"Old clock",
                              "Oct-04-09 18:22:05 PDT",
                              "Dec-15-10 07:42:16 PST",
                              "US $12.50",
                              "&#163;3.50",
                              "AT&amp;T",
                              "f%2Dstop%21",
                              "UserID",
                              "  \t padded \r\n",
                              "\x01\x7F",
                              "\xA3\xC2\xA0",
                              "12345678901",
                              "Free shipping",
                              "end time Oct-04-09 18:22:05 PDT)",
                              "end time  Dec-15-10 07:42:16 PST)",
                              "userid=UserID&",
                              "requested=UserID&"};

// Holds copies of the compared values, so that results of both readers can be kept side by side
// after their items are gone.
struct Fields
{
    std::string description, ends, price, shipping, bidder, seller, buyItNow;
    int endStatus;
    double end;
    std::int32_t myItem;
};

// Runs one of the two readers on a fresh item and copies out the result. Both start from the same
// preset values, so a field that one reader overwrites and the other leaves alone shows up as a
// difference.
Fields Read(bool reference, const char* page, const std::string& shippingBefore)
{
    CItem item;
    item.m_strEnds = "Sun, Jun 14 07:30:00 PM";
    item.m_strShipping = shippingBefore;
    // The user ID passed here is also among the markers and values, so random pages can contain it
    // and reach the code that sets m_bMyItem.
    if (reference)
        CReferencePageReader().ScrapeItemPage(item, page, "UserID");
    else
        CPageReader().ScrapeItemPage(item, page, "UserID");
    // The order must follow the declaration of Fields. Seven members are strings, so a swapped
    // pair would still compile, and as both readers pass through here the comparison would still
    // succeed, but under the wrong field name. The end time counts as 0.0 unless its status is
    // valid, which keeps leftover values out of the comparison.
    return {item.m_strDescription,
            item.m_strEnds,
            item.m_strPrice,
            item.m_strShipping,
            item.m_strBidder,
            item.m_strSeller,
            item.m_strBuyItNow,
            item.m_dtEnd.GetStatus(),
            item.m_dtEnd.GetStatus() == DateTime::valid ? item.m_dtEnd.m_dt : 0.0,
            item.m_bMyItem};
}

// Uses the non-fatal checks, so one run reports all the fields that differ. The random tests
// notice these failures through HasFailure and stop there.
void ExpectSame(const Fields& a, const Fields& b, const std::string& where)
{
    EXPECT_EQ(a.description, b.description) << where;
    EXPECT_EQ(a.ends, b.ends) << where;
    EXPECT_EQ(a.price, b.price) << where;
    EXPECT_EQ(a.shipping, b.shipping) << where;
    EXPECT_EQ(a.bidder, b.bidder) << where;
    EXPECT_EQ(a.seller, b.seller) << where;
    EXPECT_EQ(a.buyItNow, b.buyItNow) << where;
    EXPECT_EQ(a.endStatus, b.endStatus) << where;
    EXPECT_EQ(a.end, b.end) << where;
    EXPECT_EQ(a.myItem, b.myItem) << where;
}

// Both readers on the page, with and without an earlier shipping text, the
// new one with each of its searches (the widest vectors, narrower ones, byte
// by byte); the page is held in a buffer of exactly its bytes and a zero.
void ExpectSameFields(const std::string& page, const std::string& what)
{
    // With no spare bytes behind the zero, a search that reads too far leaves the allocation,
    // where a memory checker can notice it. A string's own buffer may have unused capacity that
    // hides such a read.
    const std::unique_ptr<char[]> text(new char[page.size() + 1]);
    std::copy(page.begin(), page.end(), text.get());
    text[page.size()] = '\0';
    for (const std::string shipping : {"", "US $4.00"})
    {
        // The reference result does not depend on the search width, so it is read once for each
        // shipping text and compared with all three widths.
        const Fields a = Read(true, text.get(), shipping);
        const std::string where = what + (shipping.empty() ? "" : " (shipping before)");
        for (const int bits : {512, 256, 0})
        {
            // A setting of the reader class, not of one object, so it also affects readers made
            // later. The value 0 selects the byte by byte search.
            CPageReader::LimitVectorSearch(bits);
            ExpectSame(a, Read(false, text.get(), shipping),
                       where + " searching " + std::to_string(bits) + " bits wide");
        }
        // Puts the widest search back, so that tests running later in the process do not inherit
        // the last width of the loop.
        CPageReader::LimitVectorSearch(512);
    }
}

// The page as fetched, and cut short at a few places, so that markers meet
// the end of the text.
void ExpectSameOnPageAndCuts(std::string page, const std::string& what)
{
    // Saved files can be longer than a page the reader is given, so they are cut to its limit
    // first.
    if (page.size() > CPageReader::maxPageBytes)
        page.resize(CPageReader::maxPageBytes);
    ExpectSameFields(page, what);
    // A page of 900 bytes is also read at 300, 450 and 675 bytes. With two shipping texts and
    // three widths, the four lengths make 24 comparisons for one page.
    for (const std::size_t cut : {page.size() / 3, page.size() / 2, page.size() * 3 / 4})
        ExpectSameFields(page.substr(0, cut), what + " cut at " + std::to_string(cut));
}

std::vector<std::filesystem::path> PagesIn(const std::string& folder)
{
    std::vector<std::filesystem::path> pages;
    std::error_code error;
    // The error code form makes a missing folder yield an empty list instead of an exception;
    // callers that need pages must check for that themselves.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file() &&
            (entry.path().extension() == ".html" || entry.path().extension() == ".htm"))
            pages.push_back(entry.path());
    // Directory order is unspecified, so sorting makes failures appear in the same order on each
    // run.
    std::sort(pages.begin(), pages.end());
    return pages;
}

// A linear congruential generator with its arithmetic written out, so a seed gives the same
// sequence with every standard library, which the standard distributions do not promise.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    // Gives a number from 0 to n - 1, so n must not be 0. The multiplication wraps at 64 bits by
    // design, and only the top 31 bits are used because the low bits of such a generator repeat
    // after short periods.
    std::uint32_t Below(std::uint32_t n)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(m_state >> 33) % n;
    }

private:
    std::uint64_t m_state;
};

// Filler of a length around the reader's limits (10, 256 and 512 bytes),
// from bytes that begin or end markers and plain text.
std::string Filler(Random& r)
{
    // The lengths sit just below, at and just above each limit, where an off-by-one difference
    // between the readers would show; 0 gives no filler and 2000 lies well past all of them.
    static const std::size_t around[] = {0,   1,   5,   9,   10,  11,  12,  250, 255, 256, 257,
                                         262, 500, 505, 506, 511, 512, 513, 520, 600, 2000};
    std::size_t length = around[r.Below(std::size(around))];
    // About one filler in four gets a length from 0 to 39 instead. This draw is made each time,
    // and adding or removing a draw changes all the later pages of the same seed.
    if (r.Below(4) == 0)
        length = r.Below(40);
    static const std::string_view bytes = "abc xyz<>:()&-;1B\"=/\t\r\n.$#";
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        out += bytes[r.Below(static_cast<std::uint32_t>(bytes.size()))];
    return out;
}

// Joins 1 to 60 pieces: on average half of them markers, a quarter values and a quarter filler.
// Markers come in no particular order, so starts without ends and ends without starts are common.
std::string RandomPage(Random& r)
{
    std::string page;
    const std::uint32_t pieces = 1 + r.Below(60);
    for (std::uint32_t i = 0; i < pieces; ++i)
    {
        switch (r.Below(4))
        {
        case 0:
        case 1:
            page += markers[r.Below(static_cast<std::uint32_t>(std::size(markers)))];
            break;
        case 2:
            page += values[r.Below(static_cast<std::uint32_t>(std::size(values)))];
            break;
        default:
            page += Filler(r);
            break;
        }
    }
    return page;
}

} // namespace

TEST(PageReaderDifferential, RealSavedPages)
{
    REQUIRE_SHARED_FIXTURES();
    const std::vector<std::filesystem::path> pages = PagesIn(SharedFixturePath("pages"));
    // Without this check an empty folder would let the loop do nothing and the test pass.
    ASSERT_FALSE(pages.empty());
    for (const auto& path : pages)
        ExpectSameOnPageAndCuts(ReadFileBytes(path.string()), path.filename().string());
    // No such check here: if this folder is missing, the loop simply adds no pages.
    for (const auto& path : PagesIn(SharedFixturePath("modern")))
        ExpectSameOnPageAndCuts(ReadFileBytes(path.string()), path.filename().string());
}

TEST(PageReaderDifferential, TheProjectsOwnFixturePages)
{
    const std::vector<std::filesystem::path> pages = PagesIn(FixturePath("pages"));
    ASSERT_FALSE(pages.empty());
    for (const auto& path : pages)
        ExpectSameOnPageAndCuts(ReadFileBytes(path.string()), path.filename().string());
}

TEST(PageReaderDifferential, EveryPageOfTheDemoSite)
{
    CDemoSite site;
    // The pages are fetched over HTTP, so the site has to be running before the first FetchPage
    // and is stopped only after the last.
    ASSERT_TRUE(site.Start());
    int pages = 0;
    for (int s = 0; s < CDemoSite::siteCount; ++s)
        for (const CDemoSite::ItemState& item : site.Items(s))
        {
            const std::unique_ptr<char[]> page = FetchPage(item.url);
            ASSERT_TRUE(page) << item.url;
            ExpectSameOnPageAndCuts(page.get(), item.url);
            ++pages;
        }
    site.Stop();
    // Guards against a site that lists no items, in which case nothing would have been compared.
    EXPECT_GT(pages, 0);
}

TEST(PageReaderDifferential, RandomPagesMadeOfTheMarkers)
{
    // A fixed seed makes the page number in a failure message name the same page on the next run.
    Random r(20261218);
    // How many pages gave each field, so that the pages are known to reach
    // every part of the reader and not only its failures.
    int found[8] = {};
    for (int i = 0; i < 4000; ++i)
    {
        const std::string page = RandomPage(r);
        ExpectSameFields(page, "random page " + std::to_string(i));
        // One differing page is enough to look into; going on could bury it under thousands of
        // similar reports.
        if (HasFailure())
            break;
        // The reference alone is enough here, since the comparison above has just shown that both
        // readers agree. The empty shipping text means that a non-empty one afterwards came from
        // the page.
        const Fields f = Read(true, page.c_str(), "");
        // The description is never left empty by a failed read but set to this text, so it is
        // compared with that text while the others are tested for being empty.
        const bool got[8] = {f.description != "Item no longer available.",
                             f.endStatus == DateTime::valid,
                             !f.price.empty(),
                             !f.shipping.empty(),
                             !f.bidder.empty(),
                             !f.seller.empty(),
                             !f.buyItNow.empty(),
                             f.myItem != 0};
        for (int k = 0; k < 8; ++k)
            found[k] += got[k] ? 1 : 0;
    }
    // Each field must turn up on at least 21 of the 4000 pages. After an early break the counts
    // can fall short too, so look at the differing page first.
    for (int k = 0; k < 8; ++k)
        EXPECT_GT(found[k], 20) << "field " << k;
}

TEST(PageReaderDifferential, ExtractBetweenOnRandomTexts)
{
    Random r(77);
    for (int i = 0; i < 20000 && !HasFailure(); ++i)
    {
        const std::string text = RandomPage(r);
        // One time in five the text is empty, otherwise it is one of the markers, so searches
        // without an anchor or a start are covered as well.
        const auto pick = [&r]() -> std::string
        {
            if (r.Below(5) == 0)
                return "";
            return markers[r.Below(static_cast<std::uint32_t>(std::size(markers)))];
        };
        const std::string anchor = pick(), start = pick();
        std::string end = pick();
        // The end text is kept from being empty, unlike the anchor and the start; "<" takes its
        // place.
        if (end.empty())
            end = "<";
        // Ranges from 0 to the length plus 1, so a text of three bytes gives 0 to 4: searches also
        // begin exactly at the end and one position past it.
        const std::size_t pos = r.Below(static_cast<std::uint32_t>(text.size() + 2));
        // Zero about two times in three, and otherwise a small limit from 0 to 19 that can cut the
        // extracted text short.
        const std::size_t max = r.Below(3) == 0 ? r.Below(20) : 0;
        // Deliberately different at the start: if neither reader wrote its result, "x" and "y"
        // would fail the comparison, so both have to set the output on each call, whether or not
        // they find something.
        std::string a = "x", b = "y";
        const std::size_t na =
            CReferencePageReader::ExtractBetween(text, pos, anchor, start, end, a, max);
        const std::size_t nb = CPageReader::ExtractBetween(text, pos, anchor, start, end, b, max);
        EXPECT_EQ(na, nb) << "text " << i;
        EXPECT_EQ(a, b) << "text " << i;
    }
}
