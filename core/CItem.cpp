#include "CItem.h"

#include "CArchive.h"
#include "ItemUrl.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

const CClassRecord CItem::classRecord{"CItem", 1, true, &CItem::CreateObject, nullptr};

namespace
{
const CClassRegistration registration(CItem::classRecord);

// The item number is the run of digits at the start of text, with an optional
// fraction after a point; anything else (a sign, a space, an exponent, a hex
// prefix, "inf" or "nan") ends it or makes it 0. A run too long for a double
// is no usable number either.
double LeadingNumber(std::string_view text)
{
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return 0;
    // Item numbers are a dozen digits and nothing after them: those are
    // read here exactly (below 2^53), the rest by the library.
    constexpr std::size_t exactDigits = 15;
    std::uint64_t whole = 0;
    std::size_t i = 0;
    // Eight digits at a time where eight are there.
    if (text.size() >= 8)
    {
        std::uint64_t chunk;
        std::memcpy(&chunk, text.data(), 8);
        const std::uint64_t digits = chunk - 0x3030303030303030ULL;
        // Every byte 0-9: none borrowed below '0', none above '9'.
        if (((chunk & 0xF0F0F0F0F0F0F0F0ULL) == 0x3030303030303030ULL) &&
            (((digits + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) == 0) &&
            std::endian::native == std::endian::little)
        {
            std::uint64_t v = digits;
            v = (v * 10) + (v >> 8);
            v = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
                 (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
                32;
            whole = v;
            i = 8;
        }
    }
    for (; i < text.size() && i < exactDigits && text[i] >= '0' && text[i] <= '9'; ++i)
        whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (i == text.size() || (i < exactDigits && text[i] != '.'))
        return static_cast<double>(whole);
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    (void)end;
    return error == std::errc() ? value : 0;
}

constexpr double secondsPerDay = 86400.0;

// Where marker first stands in text, npos for nowhere: one library scan
// from one occurrence of its first character to the next, and the marker
// compared in place there.
template <std::size_t size>
std::size_t FindMarker(std::string_view text, const char (&marker)[size])
{
    constexpr std::size_t length = size - 1;
    const char* const begin = text.data();
    const char* const last = begin + text.size();
    for (const char* at = begin; static_cast<std::size_t>(last - at) >= length; ++at)
    {
        at = static_cast<const char*>(
            std::memchr(at, marker[0], static_cast<std::size_t>(last - at) - (length - 1)));
        if (at == nullptr)
            break;
        if (std::memcmp(at, marker, length) == 0)
            return static_cast<std::size_t>(at - begin);
    }
    return std::string_view::npos;
}

// The number after the first marker in url; the bool says whether there is one.
template <std::size_t size>
bool NumberAfter(const std::string& url, const char (&marker)[size], double& number)
{
    const std::size_t pos = FindMarker(url, marker);
    if (pos == std::string_view::npos)
        return false;
    number = LeadingNumber(std::string_view(url).substr(pos + size - 1));
    return true;
}
} // namespace

CSerializable* CItem::CreateObject()
{
    return new CItem;
}

double ItemNumberFromUrl(const std::string& url)
{
    // A current address carries the number in its path; the query markers
    // belong to the classic addresses.
    if (const auto address = ParseCurrentItemAddress(url))
        return LeadingNumber(address->number);
    // Every item joins the list through here (the whole data file at
    // start), so the markers are looked for without the library's general
    // search.
    double number = 0;
    if (NumberAfter(url, "&item=", number) || NumberAfter(url, "QitemZ", number))
        return number;
    return 0;
}

void UnescapeUserId(std::string& id)
{
    std::size_t p = id.find('%');
    while (p != std::string::npos)
    {
        const std::size_t taken = std::min<std::size_t>(2, id.size() - p - 1);
        const std::string digits = id.substr(p + 1, taken);
        char replacement = 0;
        switch (std::atoi(digits.c_str()))
        {
        case 21:
            replacement = '!';
            break;
        case 28:
            replacement = '(';
            break;
        case 29:
            replacement = ')';
            break;
        case 40:
            replacement = '@';
            break;
        default:
            break;
        }
        if (replacement != 0)
            id.replace(p, 1 + taken, 1, replacement);
        else
            id.erase(p, 1 + taken);
        p = id.find('%', p + 1);
    }
}

void CItem::ComputeItemNumber()
{
    m_dItemNumber = ItemNumberFromUrl(m_strUrl);
}

void CItem::UpdateTimeLeft(const DateTimeSpan& offset)
{
    UpdateTimeLeft(offset, DateTime::Now());
}

namespace
{
// Writes a number and its unit letter at out and returns the end; the clock
// tick writes these texts for every row twice a second, so they are built
// without a formatting call and stored with one assignment.
char* AppendPart(char* out, long value, char unit)
{
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    unsigned long v =
        negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do
    {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (negative)
        *out++ = '-';
    while (n > 0)
        *out++ = digits[--n];
    *out++ = unit;
    return out;
}
} // namespace

void CItem::UpdateTimeLeft(const DateTimeSpan& offset, const DateTime& now)
{
    if (HasNoEnd())
    {
        m_strTimeLeft.clear();
        m_bEnded = false;
        m_bEndedUpdated = 0;
        return;
    }
    if (!m_dtEnd.IsValid())
    {
        m_strTimeLeft.clear();
        m_bEnded = true;
        return;
    }

    // Subtracting the offset turns the local clock into the site's clock.
    m_tsTimeLeft = (m_dtEnd - now) - offset;
    if (m_tsTimeLeft.GetTotalSeconds() < 0)
    {
        m_strTimeLeft = "Ended";
        m_bEnded = true;
        return;
    }

    // Three parts of at most 21 characters (a sign and 19 digits, the unit)
    // and two spaces.
    char text[3 * 21 + 2];
    char* end = text;
    const DateTimeSpan::Parts parts = m_tsTimeLeft.GetParts();
    if (parts.days != 0)
    {
        end = AppendPart(end, parts.days, 'd');
        *end++ = ' ';
        end = AppendPart(end, parts.hours, 'h');
        *end++ = ' ';
        end = AppendPart(end, parts.minutes, 'm');
    }
    else
    {
        end = AppendPart(end, parts.hours, 'h');
        *end++ = ' ';
        end = AppendPart(end, parts.minutes, 'm');
        *end++ = ' ';
        end = AppendPart(end, parts.seconds, 's');
    }
    m_strTimeLeft.assign(text, static_cast<std::size_t>(end - text));
    m_bEnded = false;
    m_bEndedUpdated = 0;
}

void CItem::UpdateEndText(const DateTimeSpan& offset)
{
    if (HasNoEnd())
    {
        m_strEnds = noEndText;
        return;
    }
    if (!m_dtEnd.IsValid())
    {
        m_strEnds.clear();
        return;
    }
    // "%a, %b %d %I:%M:%S %p" in fixed-width fields: every item's text is
    // made at start, so no pattern is interpreted and no number formatted
    // through the C library.
    DateTime::Parts p;
    if (!(m_dtEnd - offset).GetParts(p))
    {
        m_strEnds.clear();
        return;
    }
    static constexpr char dayNames[] = "SunMonTueWedThuFriSat";
    static constexpr char monthNames[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    const auto two = [](char* at, int value)
    {
        at[0] = static_cast<char>('0' + value / 10);
        at[1] = static_cast<char>('0' + value % 10);
    };
    char text[] = "Sun, Jan 01 12:00:00 AM";
    std::memcpy(text, dayNames + 3 * (p.dayOfWeek - 1), 3);
    std::memcpy(text + 5, monthNames + 3 * (p.month - 1), 3);
    two(text + 9, p.day);
    two(text + 12, hour12);
    two(text + 15, p.minute);
    two(text + 18, p.second);
    text[21] = p.hour < 12 ? 'A' : 'P';
    m_strEnds.assign(text, sizeof text - 1);
}

std::uint32_t CItem::GetTimeLeftColor(int shortChannel, int longChannel) const
{
    int component[3] = {0, 0, 0};
    // Channels come from the stored settings; one outside 0-2 is ignored
    // rather than written past the three components.
    auto set = [&component](int channel, int value)
    {
        if (channel >= 0 && channel < 3)
            component[channel] = value;
    };

    // An item without an end date has always more than a day left.
    const double seconds = m_tsTimeLeft.GetTotalSeconds();
    if (HasNoEnd() || seconds > secondsPerDay)
    {
        set(longChannel, 255);
    }
    else
    {
        const long long s = seconds > 0 ? static_cast<long long>(seconds) : 0;
        const int v = static_cast<int>(s * 510 / 86400);
        if (v > 255)
        {
            set(shortChannel, 510 - v);
            set(longChannel, 255);
        }
        else
        {
            set(shortChannel, 255);
            set(longChannel, v);
        }
    }
    return static_cast<std::uint32_t>(component[0]) |
           static_cast<std::uint32_t>(component[1]) << 8 |
           static_cast<std::uint32_t>(component[2]) << 16;
}

void CItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << recordVersion << m_dtEnd << m_strDescription << m_strBidder << m_strPrice << m_strUrl
           << m_strSeller << m_nFlags << m_strBuyItNow << m_strNotes << m_strShipping
           << m_bDontUpdate << m_bMyItem << m_bEndedUpdated;
        return;
    }

    std::int32_t version = 0;
    ar >> version >> m_dtEnd >> m_strDescription >> m_strBidder >> m_strPrice >> m_strUrl >>
        m_strSeller >> m_nFlags >> m_strBuyItNow >> m_strNotes >> m_strShipping;
    // Older records carry fewer of the marks; any other version ends here.
    switch (version)
    {
    case 4:
        ar >> m_bDontUpdate >> m_bMyItem >> m_bEndedUpdated;
        break;
    case 3:
        ar >> m_bMyItem >> m_bEndedUpdated;
        break;
    case 2:
        ar >> m_bEndedUpdated;
        break;
    default:
        break;
    }
}
