// The item page reader under the page fetch's buffer contract: an
// 80,000-byte buffer holding at most 79,999 bytes of the page and a zero
// after them.
#include "CItem.h"
#include "CPageReader.h"
#include "FetchPage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static_assert(CPageReader::maxPageBytes + 1 == pageBufferSize);
    const std::size_t length = size < CPageReader::maxPageBytes ? size : CPageReader::maxPageBytes;
    auto page = std::make_unique<char[]>(pageBufferSize);
    std::memcpy(page.get(), data, length);
    page[length] = '\0';

    CPageReader reader;
    CItem item;
    item.m_strUrl = "http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=1234567890";
    reader.ScrapeItemPage(item, page.get(), "UserID");
    // A second read of the same page into the filled item.
    reader.ScrapeItemPage(item, page.get(), "bidder");
    return 0;
}
