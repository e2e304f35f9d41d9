#include "CSiteConnection.h"

#include "CItem.h"
#include "CSiteTable.h"
#include "CTimeSync.h"
#include "FetchPage.h"
#include "ItemUrl.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// The first place of needle (two bytes or more) in text from the offset on.
// HTML is full of every single letter, so looking for the first letter and
// comparing from there stops at every "c" of a page; this looks at sixteen
// places at once for both the first and the last letter.
std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from)
{
#if defined(__SSE2__)
    const std::size_t n = needle.size();
    std::size_t at = from;
    if (n >= 2)
    {
        const __m128i first = _mm_set1_epi8(needle.front());
        const __m128i last = _mm_set1_epi8(needle.back());
        // Both loads of 16 bytes lie within the text.
        for (; at + n + 15 <= text.size(); at += 16)
        {
            const __m128i heads =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            const __m128i tails =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at + n - 1));
            auto candidates = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi8(heads, first), _mm_cmpeq_epi8(tails, last))));
            while (candidates != 0)
            {
                const std::size_t place = at + static_cast<std::size_t>(__builtin_ctz(candidates));
                if (std::memcmp(text.data() + place + 1, needle.data() + 1, n - 2) == 0)
                    return place;
                candidates &= candidates - 1;
            }
        }
    }
    return text.find(needle, at);
#else
    return text.find(needle, from);
#endif
}

// The number a page names as its own in its canonical "/itm/" link, found
// without parsing the page: on a classic address only a page of today's
// layout carries one. Empty when there is none.
std::string CanonicalNumberInText(std::string_view page)
{
    for (std::size_t at = FindText(page, "canonical", 0); at != std::string_view::npos;
         at = FindText(page, "canonical", at + 1))
    {
        const std::size_t open = page.rfind('<', at);
        const std::size_t close = page.find('>', at);
        if (open == std::string_view::npos || close == std::string_view::npos)
            return {};
        const std::string_view tag = page.substr(open, close - open);
        if (tag.substr(0, 5) != "<link")
            continue;
        std::size_t href = tag.find("href=");
        if (href == std::string_view::npos)
            continue;
        href += 5;
        const char quote =
            href < tag.size() && (tag[href] == '"' || tag[href] == '\'') ? tag[href] : 0;
        if (quote)
            ++href;
        const std::size_t end = quote ? tag.find(quote, href) : tag.find_first_of(" \t\r\n", href);
        std::string_view value =
            tag.substr(href, end == std::string_view::npos ? tag.size() - href : end - href);
        // An unquoted value of a self-closing tag ("href=.../itm/123/>").
        if (!quote && !value.empty() && value.back() == '/')
            value.remove_suffix(1);
        const auto address = ParseCurrentItemAddress(value);
        return address ? std::string(address->number) : std::string();
    }
    return {};
}

std::string ItemNumberText(const CItem& item)
{
    if (const auto address = ParseCurrentItemAddress(item.m_strUrl))
        return std::string(address->number);
    if (item.m_dItemNumber <= 0)
        return {};
    // A whole number below 2^53 is exact in the double and prints as its
    // digits, which "%.0f" would give as well.
    if (item.m_dItemNumber < 9007199254740992.0 &&
        item.m_dItemNumber == std::floor(item.m_dItemNumber))
    {
        char digits[20];
        const auto end = std::to_chars(std::begin(digits), std::end(digits),
                                       static_cast<std::uint64_t>(item.m_dItemNumber))
                             .ptr;
        return std::string(digits, end);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", item.m_dItemNumber);
    return text;
}
} // namespace

std::unique_ptr<char[]> CSiteConnection::FetchPage(const std::string& url, CPageRefusal* refusal)
{
    return ::FetchPage(url, refusal);
}

std::unique_ptr<char[]> CSiteConnection::FetchPageInSession(const std::string& url,
                                                            CHttpSession& session,
                                                            CPageRefusal* refusal)
{
    return ::FetchPage(url, session, refusal);
}

std::string CSiteConnection::StoredUrl(const std::string& url) const
{
    return CSiteTable::StoredItemUrl(url);
}

void CSiteConnection::ScrapeItemPage(CItem& item, const char* page, const std::string& userId)
{
    if (CSiteTable::IsCurrentItemUrl(item.m_strUrl))
    {
        // strnlen stops at the first zero byte or at maxPageBytes, so the view never reaches past
        // the terminator or the cap.
        const std::string_view text(page, strnlen(page, CCurrentPageReader::maxPageBytes));
        const DateTimeSpan offset = m_clock ? m_clock->SharedTimeOffset() : DateTimeSpan(0.0);
        if (m_currentReader.ScrapeItemPage(item, text, userId, offset))
            return;
    }
    m_reader.ScrapeItemPage(item, page, userId);
}

bool CSiteConnection::ReadItemPage(CItem& item, const char* page, const std::string& userId,
                                   CPageRefusal& refusal)
{
    const std::string number = ItemNumberText(item);
    std::string other;
    if (CSiteTable::IsCurrentItemUrl(item.m_strUrl))
    {
        const std::string_view text(page, strnlen(page, CCurrentPageReader::maxPageBytes));
        const DateTimeSpan offset = m_clock ? m_clock->SharedTimeOffset() : DateTimeSpan(0.0);
        const CCurrentPageReader::Reading reading =
            m_currentReader.ReadItemPage(item, text, userId, offset, number, &other);
        if (reading == CCurrentPageReader::Reading::Read)
            return true;
    }
    else if (!number.empty())
    {
        other = CanonicalNumberInText(std::string_view(page, strnlen(page, maxPageBodyBytes)));
        if (!other.empty() && SameItemNumber(other, number))
            other.clear();
    }
    if (!other.empty())
    {
        refusal.kind = CPageRefusal::OtherItem;
        refusal.status = 200;
        refusal.url = item.m_strUrl;
        refusal.detail = "item " + other;
        return false;
    }
    m_reader.ScrapeItemPage(item, page, userId);
    return true;
}
