/*
 * Converts between UTF-16 text and Windows-1252 bytes by way of two tables worked out at compile
 * time. One is indexed by byte; the other holds just the characters of 0x80-0x9F, sorted for
 * searching, because the remaining bytes equal their Unicode values. Both derive from the same
 * list, so the two directions cannot drift apart.
 */
#include "Cp1252.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace
{
// Bytes 0x80-0x9F; the five the code page leaves undefined keep their own
// value as C1 control characters.
constexpr char16_t highControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

constexpr std::array<char16_t, 256> MakeToUnicode()
{
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = (b >= 0x80 && b < 0xA0) ? highControls[b - 0x80] : static_cast<char16_t>(b);
    return table;
}
constexpr std::array<char16_t, 256> toUnicode = MakeToUnicode();

struct ReverseEntry
{
    char16_t unit;
    unsigned char byte;
};

// The characters of 0x80-0x9F, sorted by character, for a binary search.
constexpr std::array<ReverseEntry, 32> MakeReverse()
{
    std::array<ReverseEntry, 32> table{};
    for (int i = 0; i < 32; ++i)
        table[i] = {highControls[i], static_cast<unsigned char>(0x80 + i)};
    // The search in Cp1252FromUnicode depends on this order; the list itself is ordered by byte.
    std::sort(table.begin(), table.end(),
              [](const ReverseEntry& a, const ReverseEntry& b) { return a.unit < b.unit; });
    return table;
}
constexpr std::array<ReverseEntry, 32> reverse = MakeReverse();

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}
bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}
} // namespace

char16_t UnicodeFromCp1252(unsigned char byte)
{
    return toUnicode[byte];
}

char Cp1252FromUnicode(char16_t unit)
{
    // These values are the same in both sets, such as 0xE9. Units 0x80-0x9F must go through the
    // search: 0x81 is found there, while 0x80 is not and gives '?'.
    if (unit < 0x80 || (unit >= 0xA0 && unit < 0x100))
        return static_cast<char>(unit);
    auto it = std::lower_bound(reverse.begin(), reverse.end(), unit,
                               [](const ReverseEntry& e, char16_t u) { return e.unit < u; });
    // lower_bound stops at the first entry not below unit, which may be a different character:
    // 0x2015 lands on 0x2018 and so gives '?'.
    if (it != reverse.end() && it->unit == unit)
        return static_cast<char>(it->byte);
    return '?';
}

QString FromCp1252(std::string_view bytes)
{
    // The buffer starts without defined contents; the loop fills it completely, one unit per byte.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (char c : bytes)
        *out++ = toUnicode[static_cast<unsigned char>(c)];
    return text;
}

std::string ToCp1252(const QString& text)
{
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    // One byte per unit is the upper limit, as a surrogate pair shrinks to one.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t n = 0;
    for (qsizetype i = 0; i < size; ++i)
    {
        // A character beyond the 16-bit range is one character the code page
        // lacks, so its two units give one '?'.
        if (IsHighSurrogate(in[i]) && i + 1 < size && IsLowSurrogate(in[i + 1]))
        {
            bytes[n++] = '?';
            ++i;
            continue;
        }
        // A surrogate without its partner also ends up here and becomes '?'.
        bytes[n++] = Cp1252FromUnicode(in[i]);
    }
    // Drops the bytes that pairs left over: "A" plus one pair is three units but two bytes.
    bytes.resize(n);
    return bytes;
}
