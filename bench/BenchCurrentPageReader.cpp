// The reader of today's item pages on each real saved page (from ../shared,
// skipped without it) and on a page of the demo site, each next to two
// anchors on the same bytes: one memchr pass, and libxml2's HTML parse alone
// (the parse the reader builds on, without reading any field). The classic
// reader runs beside it on its own pages. Prints the figures and the ratios;
// it never judges them.

#include "BenchMedianReporter.h"
#include "CCurrentPageReader.h"
#include "CDemoSite.h"
#include "CHttpSession.h"
#include "CItem.h"
#include "CPageReader.h"
#include "ClassicPageLoops.h"

#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// The address of bytes is handed to the benchmarks, so a Page must stay where it is from
// registration until the last run.
struct Page
{
    std::string name;
    std::string bytes;
};

std::string ReadFile(const std::string& path)
{
    // An unopened file and an empty one both come back as an empty string, which main takes as a
    // missing page.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Label and file name. The label ends up in the benchmark names under which the medians are looked
// up, so each one must be different.
const char* const modernPages[][2] = {
    {"live-2022", "wrnkt-laybel_auction-live-us-2022.html"},
    {"bin-2023", "FlexTaco-web-scraper_bin-us-ebay2.html"},
    {"sale-2023", "FlexTaco-web-scraper_bin-us-saletimer-ebay1.html"},
    {"bin-2025", "MohammedKamalAlsyd-Ebay-Scrapper_bin-us-2025.html"},
    {"fr-2026", "Zizeo-rust-ebay-scrapper_bin-fr-rendered.html"},
    {"catalog", "jmfrancklab-orderapp_bin-us-ebay_product.html"},
};

// Serves one item in the current layout from a demo site started here and fetches it over HTTP, so
// the reader gets the bytes as a client receives them. An empty string means that the site did not
// start or the transfer did not complete.
std::string DemoCurrentPage()
{
    CDemoSite site;
    CDemoSite::Options options;
    options.sampleItems = false;
    if (!site.Start(options))
        return {};
    CDemoSite::Item item;
    item.title = "Brass ship's bell clock, 6 inch dial";
    item.layout = CDemoSite::Layout::Current;
    item.bids = 3;
    item.shipping = 7.5;
    // AddItem fills in the number, which is then the key to the item's state and so to its URL.
    std::uint64_t number = 0;
    site.AddItem(CDemoSite::UnitedStates, item, &number);
    const CDemoSite::ItemState state = site.GetItemState(CDemoSite::UnitedStates, number);
    // The fetch is limited to the reader's own page size, and it has to come before Stop, while
    // the site still answers.
    const CHttpResult result = CHttpSession().Get(state.url, CCurrentPageReader::maxPageBytes);
    site.Stop();
    return result.completed ? result.body : std::string();
}

// Times the whole reading of one page. The reader and the item are made once outside the loop, so
// their construction is not counted and each pass writes over the fields of the one before.
void CurrentReader(benchmark::State& state, const std::string* page)
{
    const CCurrentPageReader reader;
    CItem item;
    for (auto _ : state)
    {
        reader.ScrapeItemPage(item, *page, "UserID", DateTimeSpan(0.0));
        // The seller's text is marked as used and memory as changed, so that the compiler cannot
        // drop the item's writes as dead.
        benchmark::DoNotOptimize(item.m_strSeller.data());
        benchmark::ClobberMemory();
    }
    // Gives the throughput: 1,000 iterations over a page of 200,000 bytes count as 200,000,000
    // bytes. The casts keep the product in signed 64 bits.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(page->size()));
}

void Libxml2Parse(benchmark::State& state, const std::string* page)
{
    for (auto _ : state)
    {
        // Recovery lets the parse go on through malformed markup, and the two quiet flags keep
        // libxml2 from printing messages within the timed loop. The length is passed as an int, so
        // a page must be below 2 GB.
        xmlDoc* doc =
            htmlReadMemory(page->data(), static_cast<int>(page->size()), nullptr, "UTF-8",
                           HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                               HTML_PARSE_NONET | HTML_PARSE_COMPACT);
        benchmark::DoNotOptimize(doc);
        // Each pass frees its own tree, so the figure covers building and releasing it, and memory
        // does not grow with the iterations.
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(page->size()));
}

// Five repetitions are run and just their aggregates reported, among them the median that the
// closing table needs. Only the pointer to the bytes is kept until the run.
void Register(const std::string& name, void (*fn)(benchmark::State&, const std::string*),
              const std::string* bytes)
{
    benchmark::RegisterBenchmark(name.c_str(), fn, bytes)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv)
{
    // Sets up libxml2's global state before the first parse. Its counterpart, xmlCleanupParser,
    // comes at the end of main.
    xmlInitParser();
    std::vector<Page> current;
    for (const auto& [name, file] : modernPages)
    {
        std::string bytes = ReadFile(std::string(LOTWICK_SHARED_FIXTURES_DIR "/modern/") + file);
        if (bytes.empty())
            std::printf("%s: %s not found, skipped\n", name, file);
        else
            current.push_back({name, std::move(bytes)});
    }
    if (std::string demo = DemoCurrentPage(); !demo.empty())
        current.push_back({"demo", std::move(demo)});
    else
        std::printf("demo: the demo site gave no page, skipped\n");

    // Both vectors are filled completely before anything is registered: a later push_back could
    // move the pages and leave the registered pointers dangling.
    std::vector<Page> classic;
    if (std::string bytes = ReadFile(LOTWICK_FIXTURES_DIR "/pages/us-2009-auction-buy-it-now.html");
        !bytes.empty())
        classic.push_back({"us-2009", std::move(bytes)});
    if (std::string bytes =
            ReadFile(LOTWICK_SHARED_FIXTURES_DIR "/pages/dibson-Beway_xmas-sweater.html");
        !bytes.empty())
        classic.push_back({"real-2011", std::move(bytes)});

    for (const Page& page : current)
    {
        CItem item;
        // One untimed read shows what the reader finds on the page, so a fast figure can be told
        // from a page that was not recognised. The page is benchmarked either way.
        const bool read =
            CCurrentPageReader().ScrapeItemPage(item, page.bytes, "UserID", DateTimeSpan(0.0));
        // The temporary strings behind the c_str() calls live until the end of this whole
        // statement, so printf may read them.
        std::printf(
            "%-10s %8zu bytes  %s | %s | %s | bin %s | ship %s | %s | ends %s\n", page.name.c_str(),
            page.bytes.size(), read ? "item page" : "no item page",
            item.m_strDescription.substr(0, 30).c_str(), item.m_strPrice.c_str(),
            item.m_strBuyItNow.c_str(), item.m_strShipping.c_str(), item.m_strSeller.c_str(),
            item.m_dtEnd.IsValid() ? item.m_dtEnd.Format("%Y-%m-%d %H:%M:%S").c_str() : "-");
        Register("Current/" + page.name, CurrentReader, &page.bytes);
        Register("Libxml2Parse/" + page.name, Libxml2Parse, &page.bytes);
        Register("MemchrPass/" + page.name, MemchrPassLoop, &page.bytes);
    }
    for (const Page& page : classic)
    {
        Register("Classic/" + page.name, ClassicReaderLoop, &page.bytes);
        // Shares its prefix with the current pages. The names stay distinct because the classic
        // labels differ from the modern ones and from "demo".
        Register("MemchrPass/" + page.name, MemchrPassLoop, &page.bytes);
    }

    // Initialize takes the library's own options out of argv, so whatever is left over is a
    // mistyped one and ends the program before any run.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BenchMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nmedians per page, and their ratios to the anchors on the same bytes\n");
    for (const Page& page : current)
    {
        const std::string& n = page.name;
        // The names must be put together exactly as at registration. A libxml2 ratio of 1.25 would
        // mean that the reader took a quarter longer than the bare parse.
        std::printf("current %-10s %9.0f us   / memchr pass %7.1f   / libxml2 parse %5.2f\n",
                    n.c_str(), reporter.Time("Current/" + n),
                    reporter.Ratio("Current/" + n, "MemchrPass/" + n),
                    reporter.Ratio("Current/" + n, "Libxml2Parse/" + n));
    }
    for (const Page& page : classic)
    {
        const std::string& n = page.name;
        std::printf("classic %-10s %9.1f us   / memchr pass %7.1f\n", n.c_str(),
                    reporter.Time("Classic/" + n),
                    reporter.Ratio("Classic/" + n, "MemchrPass/" + n));
    }
    benchmark::Shutdown();
    xmlCleanupParser();
    return 0;
}
