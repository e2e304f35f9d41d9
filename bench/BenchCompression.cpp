// Bytes on the wire for today's item pages: each saved page of the current
// layout (from ../shared, skipped without it) is served by the demo site and
// fetched as the program fetches pages, asking for compression; beside it the
// same page asked for without compression (the anchor). Prints the bytes of
// both and their ratio; it never judges them.

#include "CDemoSite.h"
#include "CHttpSession.h"

#include <curl/curl.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const char* const modernPages[] = {
    "wrnkt-laybel_auction-live-us-2022.html",
    "FlexTaco-web-scraper_bin-us-ebay2.html",
    "FlexTaco-web-scraper_bin-us-saletimer-ebay1.html",
    "MohammedKamalAlsyd-Ebay-Scrapper_bin-us-2025.html",
    "Zizeo-rust-ebay-scrapper_bin-fr-rendered.html",
    "jmfrancklab-orderapp_bin-us-ebay_product.html", // a catalogue page
};

// The anchor: the same GET without asking for any encoding.
long long PlainWireBytes(const std::string& url)
{
    CURL* curl = curl_easy_init();
    if (!curl)
        return -1;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION,
        +[](char*, std::size_t size, std::size_t count, void*) { return size * count; });
    long long bytes = -1;
    if (curl_easy_perform(curl) == CURLE_OK)
    {
        curl_off_t body = 0;
        long header = 0;
        curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &body);
        curl_easy_getinfo(curl, CURLINFO_HEADER_SIZE, &header);
        bytes = body + header;
    }
    curl_easy_cleanup(curl);
    return bytes;
}

} // namespace

int main()
{
    CDemoSite site;
    CDemoSite::Options options;
    options.sampleItems = false;
    if (!site.Start(options))
    {
        std::fprintf(stderr, "the demo site did not start\n");
        return 1;
    }
    std::printf("%-52s %10s %10s %10s %7s\n", "page", "decoded", "plain", "wire", "ratio");
    long long totalPlain = 0;
    long long totalWire = 0;
    int pages = 0;
    CHttpSession session;
    for (const char* name : modernPages)
    {
        const std::string bytes =
            ReadFile(std::string(LOTWICK_SHARED_FIXTURES_DIR) + "/modern/" + name);
        if (bytes.empty())
        {
            std::printf("%-52s skipped: not found under ../shared/fixtures/modern\n", name);
            continue;
        }
        const std::string target = std::string("/saved/") + name;
        site.AddStaticFile(CDemoSite::UnitedStates, target, "text/html; charset=utf-8", bytes);
        const std::string url = site.BaseUrl(CDemoSite::UnitedStates) + target;
        const CHttpResult result = session.Get(url, 8u << 20, "en-US");
        const long long plain = PlainWireBytes(url);
        if (!result.completed || result.body != bytes || plain <= 0)
        {
            std::printf("%-52s failed to fetch\n", name);
            continue;
        }
        const long long wire = result.wireBodyBytes + result.headerBytes;
        std::printf("%-52s %10zu %10lld %10lld %7.3f\n", name, result.body.size(), plain, wire,
                    static_cast<double>(wire) / static_cast<double>(plain));
        totalPlain += plain;
        totalWire += wire;
        ++pages;
    }
    site.Stop();
    if (pages > 0)
        std::printf("%-52s %10s %10lld %10lld %7.3f  (goal: at most 0.25)\n", "all pages", "",
                    totalPlain, totalWire,
                    static_cast<double>(totalWire) / static_cast<double>(totalPlain));
    return 0;
}
