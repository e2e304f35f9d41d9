/*
 * Splits an item address into host and number by narrowing views over the caller's text, so the
 * result lasts only as long as that text. The first part out of form ends the parse with nullopt.
 */
#include "ItemUrl.h"

#include <algorithm>

namespace
{

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b)
                      {
                          const auto lower = [](char c)
                          { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
                          return lower(a) == lower(b);
                      });
}

bool AllDigits(std::string_view text)
{
    // all_of holds for an empty text, so a missing number needs its own test.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Item numbers run to a dozen digits; a longer run is no item number.
constexpr std::size_t maxNumberDigits = 19;

} // namespace

std::optional<CurrentItemAddress> ParseCurrentItemAddress(std::string_view url)
{
    std::size_t pos = 0;
    if (StartsWithNoCase(url, "http://"))
        pos = 7;
    else if (StartsWithNoCase(url, "https://"))
        pos = 8;
    else
        return std::nullopt;

    // find_first_of gives npos when no delimiter follows; min turns that into the text's end,
    // which keeps the later substr calls in range.
    const std::size_t hostEnd = std::min(url.find_first_of("/?#", pos), url.size());
    const std::string_view host = url.substr(pos, hostEnd - pos);
    const std::size_t pathEnd = std::min(url.find_first_of("?#", hostEnd), url.size());
    std::string_view path = url.substr(hostEnd, pathEnd - hostEnd);
    if (host.empty() || !StartsWithNoCase(path, "/itm/"))
        return std::nullopt;
    path.remove_prefix(5);

    std::string_view number = path;
    const std::size_t slash = path.find('/');
    if (slash != std::string_view::npos)
    {
        // One slug segment, then the number.
        if (slash == 0)
            return std::nullopt;
        // "/itm/old-lamp/123" leaves "123". A further slash stays in the number and fails
        // AllDigits; "/itm/123/" leaves it empty and fails too.
        number = path.substr(slash + 1);
    }
    if (!AllDigits(number) || number.size() > maxNumberDigits)
        return std::nullopt;
    return CurrentItemAddress{host, number};
}
