#include "ClassicPageLoops.h"

#include "CItem.h"
#include "CPageReader.h"

#include <cstdint>
#include <cstring>

void ClassicReaderLoop(benchmark::State& state, const std::string* page)
{
    // Built outside the loop, so their construction is not timed; each pass scrapes into the same
    // item.
    CPageReader reader;
    CItem item;
    for (auto _ : state)
    {
        reader.ScrapeItemPage(item, page->c_str(), "UserID");
        benchmark::DoNotOptimize(item.m_strSeller.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(page->size()));
}

// Searching for a byte the page does not hold makes memchr read all of it.
void MemchrPassLoop(benchmark::State& state, const std::string* page)
{
    // A hit would end the scan early, while the byte count below still claims the whole page.
    if (page->find('\x01') != std::string::npos)
        state.SkipWithError("the page holds the byte 0x01");
    for (auto _ : state)
    {
        // A search through the bytes, which need no terminator.
        // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
        const void* hit = std::memchr(page->data(), '\x01', page->size());
        benchmark::DoNotOptimize(hit);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(page->size()));
}
