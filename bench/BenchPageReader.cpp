// The page reader on three pages: a synthetic one of the largest size the
// fetch delivers, a real saved page of the site (from ../shared, skipped
// without it) and an item page of the demo site. Each is measured next to two
// anchors on the same bytes: libxml2's HTML parser with XPath reading the
// same seven fields, and a single memchr pass. Prints the figures and the
// ratios; it never judges them.

#include "CDemoSite.h"
#include "CItem.h"
#include "CPageReader.h"
#include "ClassicPageLoops.h"
#include "FetchPage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#ifdef LOTWICK_HAVE_LIBXML2
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>
#endif

namespace
{

const char* const fixtureFile = LOTWICK_FIXTURES_DIR "/pages/us-2009-auction-buy-it-now.html";
// A real saved page of the site, kept beside the project when it is there.
const char* const realPageFile =
    LOTWICK_SHARED_FIXTURES_DIR "/pages/dibson-Beway_xmas-sweater.html";

// Binary mode keeps the size equal to the bytes stored, from which BuildLargePage works out its
// padding. A file that cannot be opened ends the program, so a caller never sees that failure as
// an empty string.
std::string ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(1);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Markup of the kind real pages carry in bulk around the item: recommendation
// cells, item specifics, tracking images and script settings, in whole
// pieces, the rest filled by a comment. None of it holds a marker.
std::string Filler(std::size_t size, unsigned seed)
{
    // The result is exactly size bytes long. Size must be at least 7, the length of an empty
    // comment, or the subtraction near the end would wrap round.
    std::string out;
    unsigned n = seed;
    char piece[1024];
    for (;;)
    {
        // Unsigned arithmetic wraps by definition, so a seed yields the same markup on every run.
        // Seed 1 gives n = 1103527590, hence id 810654 and case 2, the tracking image.
        n = n * 1103515245u + 12345u;
        // Stays between 100000 and 999999, so the item numbers built from it always have ten
        // digits.
        const unsigned id = 100000 + (n >> 8) % 900000;
        switch ((n >> 4) % 4)
        {
        case 0:
            std::snprintf(piece, sizeof piece,
                          "<div class=\"rcmd-cell\" id=\"rc%u\"><a href=\"http://cgi.ebay.com/ws/"
                          "eBayISAPI.dll?ViewItem&amp;item=2003%06u&amp;_trksid=p3286.c0.m14\">"
                          "<img src=\"http://thumbs.ebaystatic.com/pict/2003%06u_8.jpg\" "
                          "width=\"80\" height=\"80\" alt=\"\" border=\"0\"></a><div "
                          "class=\"rcmd-ttl\"><a href=\"http://cgi.ebay.com/ws/"
                          "eBayISAPI.dll?ViewItem&amp;item=2003%06u\">Instant film camera lot %u, "
                          "tested with film</a></div><div class=\"rcmd-prc\">US $%u.%02u</div>"
                          "<div class=\"rcmd-shp\">+US $%u.95 shipping</div></div>\n",
                          id, id, id, id, id % 97, 5 + id % 60, id % 100, 3 + id % 9);
            break;
        case 1:
            std::snprintf(piece, sizeof piece,
                          "<tr><td class=\"is-lbl\">Model</td><td class=\"is-val\">SX-70 "
                          "Alpha %u</td><td class=\"is-lbl\">Format</td><td "
                          "class=\"is-val\">Integral film, %u mm</td></tr><tr><td "
                          "class=\"is-lbl\">Country of manufacture</td><td "
                          "class=\"is-val\">United States</td><td class=\"is-lbl\">Features</td>"
                          "<td class=\"is-val\">Folding body, leather trim, ref. %u</td></tr>\n",
                          id % 7, 70 + id % 30, id);
            break;
        case 2:
            std::snprintf(piece, sizeof piece,
                          "<img src=\"http://rover.ebay.com/roversync/?site=0&amp;stg=1&amp;"
                          "mpt=%u&amp;cguid=%08x%08x\" width=\"1\" height=\"1\" border=\"0\" "
                          "alt=\"\"><a href=\"http://pages.ebay.com/help/buy/"
                          "shipping-overview.html?ref=%u\" class=\"vi-hlp\" "
                          "title=\"Learn more\">Learn more about how shipping works</a>\n",
                          id, n, n ^ id, id % 1000);
            break;
        default:
            std::snprintf(piece, sizeof piece,
                          "<script type=\"text/javascript\">vjo.darwin.cfg.push({\"id\":\"rc%u\","
                          "\"w\":80,\"h\":80,\"lazy\":true,\"src\":\"http://thumbs."
                          "ebaystatic.com/pict/2003%06u_8.jpg\"});</script>\n",
                          id, id);
            break;
        }
        // The 7 keeps room for the comment's opening and closing marks, 4 and 3 characters. A
        // piece that does not fit is dropped whole and ends the loop, so no tag is cut in half.
        if (out.size() + std::strlen(piece) + 7 > size)
            break;
        out += piece;
    }
    out += "<!--";
    // The opening mark is already in out, so only the closing 3 characters are held back: for size
    // 1000 with 900 bytes of pieces, 904 are used, 93 spaces follow and the mark makes 1000.
    out.append(size - out.size() - 3, ' ');
    out += "-->";
    return out;
}

// The fixture padded to exactly 79,999 bytes, with the markers spread over
// the page: scripts before the item table, more rows between the bidder and
// the seller, a long description, and recommendations at the end.
std::string BuildLargePage()
{
    std::string page = ReadFile(fixtureFile);
    // The fixture must not be larger than the limit, since the difference is unsigned. The four
    // insertions together add exactly this many bytes.
    const std::size_t padding = CPageReader::maxPageBytes - page.size();
    struct Insertion
    {
        const char* before;
        double share;
    };
    // The shares add up to 1. Each text is searched for in the page as grown so far; the filler
    // contains none of them, so the hit lies in the fixture's own markup.
    const Insertion insertions[] = {
        {"<div id=\"vi-content\">", 0.25},
        {"<td class=\"vi-is1-sel\">", 0.20},
        {"<div class=\"vi-cmb\" id=\"vi-desc-maincntr\">", 0.30},
        {"<div id=\"glbfooter\"", 0.25},
    };
    std::size_t used = 0;
    unsigned seed = 1;
    for (const Insertion& insertion : insertions)
    {
        const std::size_t at = page.find(insertion.before);
        if (at == std::string::npos)
        {
            std::fprintf(stderr, "fixture lacks %s\n", insertion.before);
            std::exit(1);
        }
        // The last insertion takes what is left, because the others are rounded down. With a
        // padding of 1003 they take 250, 200 and 300 bytes and the last gets 253; its plain share
        // of 250 would leave the page short.
        const std::size_t size = &insertion == &insertions[3]
                                     ? padding - used
                                     : static_cast<std::size_t>(padding * insertion.share);
        page.insert(at, Filler(size, seed++));
        used += size;
    }
    return page;
}

// The order of the members matters: ReadWithPageReader fills them by position.
struct Fields
{
    std::string title, end, price, shipping, bidder, seller, buyItNow;
};

// The page must end in a zero byte, as no length is passed. Reader and item are new in each call,
// so no field carries over from an earlier page.
Fields ReadWithPageReader(const char* page)
{
    CPageReader reader;
    CItem item;
    reader.ScrapeItemPage(item, page, "UserID");
    return {item.m_strDescription, item.m_dtEnd.Format("%Y-%m-%d %H:%M:%S"),
            item.m_strPrice,       item.m_strShipping,
            item.m_strBidder,      item.m_strSeller,
            item.m_strBuyItNow};
}

// Built on the first call and kept until the program ends, so the reference main holds stays
// valid.
const std::string& LargePage()
{
    static const std::string page = BuildLargePage();
    return page;
}

#ifdef LOTWICK_HAVE_LIBXML2

// The same seven fields the reader takes, the way a DOM-based reader would.
const char* const xpaths[] = {
    "normalize-space(substring-before(//title, ' - eBay (item '))",
    "normalize-space(substring-before(substring-before(substring-after(//title, 'end time'), "
    "')'), ' P'))",
    "string((//span[contains(@class, 'vi-is1-prcp')])[1])",
    "string((//span[@class='vi-is1-tese'])[1])",
    "substring-before(substring-after((//th[.='High bidder:']/following-sibling::td[1]//a)[1]/"
    "@href, 'userid='), '&')",
    "substring-before(substring-after((//h2[.='Seller information']/ancestor::div[@class='vi-cmb']"
    "[1]//a[contains(@href, 'ViewFeedback')])[1]/@href, 'userid='), '&')",
    "string((//img[@alt='Buy It Now'])[1]/following::b[1])",
};

// Each call parses the page into a tree and frees it, so the benchmark times the parse as well as
// the seven lookups. The end time comes out as the title words it, not in ReadWithPageReader's
// format, so the two printed values can differ in form.
Fields ReadWithLibxml2(const std::string& page)
{
    Fields fields;
    // Entry i receives the result of xpaths[i], so both lists must keep the same order and length.
    std::string* const out[] = {&fields.title,  &fields.end,    &fields.price,   &fields.shipping,
                                &fields.bidder, &fields.seller, &fields.buyItNow};
    // The options accept broken markup, silence the parser's messages and bar network access, so
    // neither output nor a fetch enters the timing.
    htmlDocPtr doc = htmlReadMemory(
        page.data(), static_cast<int>(page.size()), "http://cgi.ebay.com/", "UTF-8",
        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    for (std::size_t i = 0; i < std::size(xpaths); ++i)
    {
        xmlXPathObjectPtr result =
            xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpaths[i]), context);
        // The cast returns a string the caller must free, so it is copied into the field first. An
        // expression that matches nothing gives an empty one.
        xmlChar* text = xmlXPathCastToString(result);
        *out[i] = reinterpret_cast<const char*>(text);
        xmlFree(text);
        xmlXPathFreeObject(result);
    }
    // The context refers to the document and is therefore freed before it.
    xmlXPathFreeContext(context);
    xmlFreeDoc(doc);
    return fields;
}

#endif

void PrintFields(const char* who, const Fields& f)
{
    std::printf("%-10s title \"%s\"\n%-10s end \"%s\" price \"%s\" shipping \"%s\" bidder \"%s\" "
                "seller \"%s\" buy it now \"%s\"\n",
                who, f.title.c_str(), "", f.end.c_str(), f.price.c_str(), f.shipping.c_str(),
                f.bidder.c_str(), f.seller.c_str(), f.buyItNow.c_str());
}

// Keeps the median time per iteration of each benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Colour is used only on a terminal, which keeps control codes out of a file or pipe.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Only the median aggregate is stored, so a benchmark run without repetitions leaves no
        // figure. The key is the registered name without the repetition suffix, which is what main
        // passes to Get.
        for (const Run& run : runs)
            if (run.aggregate_name == "median" && !run.error_occurred)
                m_nanoseconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() * NanosecondsPer(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

    double Get(const std::string& name) const
    {
        // 0.0 means no median, for example when a filter left the benchmark out or it failed; main
        // tests for that before dividing.
        const auto it = m_nanoseconds.find(name);
        return it == m_nanoseconds.end() ? 0.0 : it->second;
    }

private:
    // Reported times are in each benchmark's own unit; a common one makes them comparable: 12.5
    // microseconds become 12,500.
    static double NanosecondsPer(benchmark::TimeUnit unit)
    {
        switch (unit)
        {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        default:
            return 1.0;
        }
    }

    std::map<std::string, double> m_nanoseconds;
};

// The pages measured, by name; each must end in a zero byte, as fetched.
struct Page
{
    std::string name;
    std::string bytes;
};

// An item page of the demo site in its current layout, as the program
// fetches it.
std::string DemoPage()
{
    // The result stays empty when the site does not start, has no open item or the fetch fails,
    // and Pages then skips this page.
    CDemoSite site;
    CDemoSite::Options options;
    if (!site.Start(options))
        return {};
    std::string page;
    for (const CDemoSite::ItemState& item : site.Items(CDemoSite::UnitedStates))
    {
        if (item.ended)
            continue;
        if (const std::unique_ptr<char[]> text = FetchPage(item.url))
            page = text.get();
        // Only the first open item is tried; a failed fetch does not move on to the next.
        break;
    }
    site.Stop();
    return page;
}

std::vector<Page> Pages()
{
    std::vector<Page> pages{{"synthetic", LargePage()}};
    std::ifstream in(realPageFile, std::ios::binary);
    if (in)
    {
        // The extra parentheses keep this from being parsed as a function declaration.
        std::string real((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Cuts a longer page to the limit and leaves a shorter one as it is: of 100,000 bytes the
        // last 20,001 go.
        real.resize(std::min(real.size(), CPageReader::maxPageBytes));
        pages.push_back({"real", real});
    }
    else
        std::printf("real page: %s not found, skipped\n", realPageFile);
    const std::string demo = DemoPage();
    if (!demo.empty())
        pages.push_back({"demo", demo});
    else
        std::printf("demo page: the demo site gave none, skipped\n");
    return pages;
}

#ifdef LOTWICK_HAVE_LIBXML2
void Libxml2XPath(benchmark::State& state, const std::string* page)
{
    for (auto _ : state)
    {
        Fields fields = ReadWithLibxml2(*page);
        // Marking the result as used keeps the compiler from dropping work whose outcome nobody
        // reads.
        benchmark::DoNotOptimize(fields.seller.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(page->size()));
}
#endif

} // namespace

int main(int argc, char** argv)
{
    const std::string& large = LargePage();
    std::printf("synthetic page: %zu bytes from %s\n", large.size(), fixtureFile);
    // The temporary string lives until this statement ends, which is enough because Fields holds
    // copies.
    const Fields small = ReadWithPageReader(ReadFile(fixtureFile).c_str());
    const Fields padded = ReadWithPageReader(large.c_str());
    // Shows whether the padding changed what the reader finds. A difference is only printed; the
    // run goes on.
    const bool same = small.title == padded.title && small.end == padded.end &&
                      small.price == padded.price && small.shipping == padded.shipping &&
                      small.bidder == padded.bidder && small.seller == padded.seller &&
                      small.buyItNow == padded.buyItNow;
    std::printf("padded page reads %s the fixture\n", same ? "the same as" : "DIFFERENTLY from");
#ifdef LOTWICK_HAVE_LIBXML2
    // Comes before the first parse, which is the field printout below, and is matched by the
    // cleanup after the last benchmark.
    xmlInitParser();
#endif
    // The benchmarks are registered with pointers to these bytes, so the vector must stay alive
    // and unchanged until they have run.
    const std::vector<Page> pages = Pages();
    for (const Page& page : pages)
    {
        std::printf("\n%s page, %zu bytes:\n", page.name.c_str(), page.bytes.size());
        PrintFields("reader", ReadWithPageReader(page.bytes.c_str()));
#ifdef LOTWICK_HAVE_LIBXML2
        PrintFields("libxml2", ReadWithLibxml2(page.bytes));
#endif
    }
    std::printf("\n");

    for (const Page& page : pages)
    {
        // This only registers; the timing happens in RunSpecifiedBenchmarks. The repetitions are
        // needed for RatioReporter to receive a median at all.
        benchmark::RegisterBenchmark(("Reader/" + page.name).c_str(), ClassicReaderLoop,
                                     &page.bytes)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("MemchrPass/" + page.name).c_str(), MemchrPassLoop,
                                     &page.bytes)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
#ifdef LOTWICK_HAVE_LIBXML2
        benchmark::RegisterBenchmark(("Libxml2XPath/" + page.name).c_str(), Libxml2XPath,
                                     &page.bytes)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
#endif
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nratios of the medians (reader target: at most 12x one memchr pass)\n");
    for (const Page& page : pages)
    {
        // The names must match the registered ones exactly, or the line is left out. 24,000 ns
        // against 3,000 ns prints 8.0.
        const double reader = reporter.Get("Reader/" + page.name);
        const double memchrPass = reporter.Get("MemchrPass/" + page.name);
        if (reader > 0 && memchrPass > 0)
            std::printf("%-10s reader / memchr pass: %5.1f (%.0f ns / %.0f ns)\n",
                        page.name.c_str(), reader / memchrPass, reader, memchrPass);
#ifdef LOTWICK_HAVE_LIBXML2
        // Printed the other way up, as a fraction: 20,000 ns for the reader against 2,000,000 ns
        // for libxml2 prints 1/100.
        const double libxml2 = reporter.Get("Libxml2XPath/" + page.name);
        if (reader > 0 && libxml2 > 0)
            std::printf("%-10s reader / libxml2:     1/%.0f (%.0f ns / %.0f ns)\n",
                        page.name.c_str(), libxml2 / reader, reader, libxml2);
#endif
    }
#ifdef LOTWICK_HAVE_LIBXML2
    xmlCleanupParser();
#endif
    benchmark::Shutdown();
    return 0;
}
