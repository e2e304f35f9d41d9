#include "ItemUrl.h"

#include <array>

namespace
{

constexpr char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// prefix is lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i])
            return false;
    return true;
}

// A letter's byte with 0x20 set is its lower case, and no other byte is.
constexpr bool IsLetterNoCase(char c, char lower)
{
    return (static_cast<unsigned char>(c) | 0x20) == static_cast<unsigned char>(lower);
}

// The length of a leading "http://" or "https://" (letters in any case), 0
// for none. Every item address is looked at when the data file is read:
// each byte is tested once, without a loop.
std::size_t SchemeLength(std::string_view url)
{
    if (url.size() < 7 || !IsLetterNoCase(url[0], 'h') || !IsLetterNoCase(url[1], 't') ||
        !IsLetterNoCase(url[2], 't') || !IsLetterNoCase(url[3], 'p'))
        return 0;
    std::size_t at = 4;
    if (IsLetterNoCase(url[at], 's'))
        ++at;
    if (url.size() < at + 3 || url[at] != ':' || url[at + 1] != '/' || url[at + 2] != '/')
        return 0;
    return at + 3;
}

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What a host name, an IPv6 literal and a port are written with. Anything
// else (a space, "@" of a user name, "%") makes the text no address.
constexpr bool IsHostChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '.' || c == '-' ||
           c == ':' || c == '_' || c == '[' || c == ']';
}

// Each byte once looked up: a host character, the end of the host, or
// neither. Every item's address is parsed when the data file is read.
enum HostKind : unsigned char
{
    notHost,
    inHost,
    afterHost
};
constexpr std::array<unsigned char, 256> MakeHostKinds()
{
    std::array<unsigned char, 256> kinds{};
    for (int c = 0; c < 256; ++c)
        kinds[static_cast<std::size_t>(c)] = IsHostChar(static_cast<char>(c)) ? inHost : notHost;
    for (const char c : {'/', '?', '#'})
        kinds[static_cast<unsigned char>(c)] = afterHost;
    return kinds;
}
constexpr std::array<unsigned char, 256> hostKinds = MakeHostKinds();

// Item numbers run to a dozen digits; a longer run is no item number.
constexpr std::size_t maxNumberDigits = 19;

} // namespace

std::optional<CurrentItemAddress> ParseCurrentItemAddress(std::string_view url)
{
    CurrentItemAddress address;
    const std::size_t schemeLength = SchemeLength(url);
    std::size_t pos = 0;
    if (schemeLength != 0)
    {
        address.scheme = url.substr(0, schemeLength - 3);
        pos = schemeLength;
    }

    // The host ends at the first '/', '?' or '#', and only a '/' that
    // starts "/itm/" may follow it: unless the first '/' does, the address
    // is of another form (every classic address in the data file is), and
    // one library scan tells so without looking at the host.
    const std::size_t firstSlash = url.find('/', pos);
    if (firstSlash == std::string_view::npos || !StartsWithNoCase(url.substr(firstSlash), "/itm/"))
        return std::nullopt;

    const std::size_t size = url.size();
    const std::size_t hostStart = pos;
    for (; pos < size; ++pos)
    {
        const unsigned char kind = hostKinds[static_cast<unsigned char>(url[pos])];
        if (kind == afterHost)
            break;
        if (kind == notHost)
            return std::nullopt;
    }
    if (pos == hostStart || !StartsWithNoCase(url.substr(pos), "/itm/"))
        return std::nullopt;
    address.host = url.substr(hostStart, pos - hostStart);
    pos += 5;

    // Up to three segments: [slug "/"] number ["/"]. The path ends at a
    // query, a fragment or the end of the text.
    std::size_t segmentStart = pos;
    std::size_t numberStart = pos;
    std::size_t numberEnd = std::string_view::npos;
    bool allDigits = true;
    int slashes = 0;
    for (;; ++pos)
    {
        const bool end = pos == size || url[pos] == '?' || url[pos] == '#';
        if (end || url[pos] == '/')
        {
            if (pos == segmentStart)
            {
                // An empty segment is only the one after a trailing slash.
                if (!end || slashes == 0 || numberEnd != pos - 1)
                    return std::nullopt;
                break;
            }
            // Two segments at most before the path ends.
            if (end && slashes == 2)
                return std::nullopt;
            if (allDigits)
            {
                numberStart = segmentStart;
                numberEnd = pos;
            }
            else
                numberEnd = std::string_view::npos;
            if (end)
                break;
            // After the number only the path's end may come.
            if (++slashes > 2 || (slashes == 2 && numberEnd == std::string_view::npos))
                return std::nullopt;
            segmentStart = pos + 1;
            allDigits = true;
            continue;
        }
        allDigits = allDigits && IsDigit(url[pos]);
    }
    if (numberEnd == std::string_view::npos)
        return std::nullopt;
    // The number is the last segment, or the one before a trailing slash;
    // a slug may stand before it, but never a second one.
    const std::size_t digits = numberEnd - numberStart;
    if (digits == 0 || digits > maxNumberDigits)
        return std::nullopt;
    address.number = url.substr(numberStart, digits);
    return address;
}

bool SameItemNumber(std::string_view a, std::string_view b)
{
    while (a.size() > 1 && a.front() == '0')
        a.remove_prefix(1);
    while (b.size() > 1 && b.front() == '0')
        b.remove_prefix(1);
    return a == b;
}
