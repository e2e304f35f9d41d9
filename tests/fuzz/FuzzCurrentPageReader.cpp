// The reader of today's item pages on any bytes, under the page fetch's
// buffer contract for current addresses: the page's bytes, at most the
// reader's cap, and a zero after them.
#include "CCurrentPageReader.h"
#include "CItem.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::size_t length =
        size < CCurrentPageReader::maxPageBytes ? size : CCurrentPageReader::maxPageBytes;
    auto page = std::make_unique<char[]>(length + 1);
    std::memcpy(page.get(), data, length);
    page[length] = '\0';
    const std::string_view text(page.get(), strnlen(page.get(), length));

    const CCurrentPageReader reader;
    CItem item;
    item.m_strUrl = "https://www.ebay.com/itm/1234567890";
    reader.ScrapeItemPage(item, text, "UserID", DateTimeSpan(0.0));
    // A second read of the same page into the filled item, with an offset.
    reader.ScrapeItemPage(item, text, "seller", DateTimeSpan(1.5));
    return 0;
}
