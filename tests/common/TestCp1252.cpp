/*
 * Checks the conversion between Windows-1252 bytes and UTF-16 text, for single characters with
 * UnicodeFromCp1252 and Cp1252FromUnicode and for whole strings with FromCp1252 and ToCp1252. A
 * table gives the expected characters for bytes 0x80-0x9F; outside that range a byte and its
 * character have the same number. The later tests cover characters without a byte, NUL bytes
 * inside a text and surrogates.
 */
#include "Cp1252.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace
{
// Windows-1252 bytes 0x80-0x9F as Unicode; the undefined five keep their value.
const char16_t expectedHigh[32] = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

std::string AllBytes()
{
    std::string bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}
} // namespace

TEST(Cp1252, EveryByteMapsToItsCharacter)
{
    for (int b = 0; b < 256; ++b)
    {
        // Byte 0x80 takes entry 0 and 0x9F entry 31; 0xA0 and above equal Latin-1 again.
        const char16_t expected =
            (b >= 0x80 && b < 0xA0) ? expectedHigh[b - 0x80] : static_cast<char16_t>(b);
        EXPECT_EQ(UnicodeFromCp1252(static_cast<unsigned char>(b)), expected) << "byte " << b;
    }
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip)
{
    // The cast to unsigned char matters where char is signed: byte 0xE9 would otherwise compare as
    // -23 with 233.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(static_cast<unsigned char>(
                      Cp1252FromUnicode(UnicodeFromCp1252(static_cast<unsigned char>(b)))),
                  b)
            << "byte " << b;

    const std::string bytes = AllBytes();
    const QString text = FromCp1252(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1252(text), bytes);
}

TEST(Cp1252, CharactersTheCodePageLacksBecomeQuestionMarks)
{
    struct Case
    {
        char16_t unit;
        const char* what;
    };
    // U+0080 must not pass through as byte 0x80, since that byte reads back as the euro sign.
    const Case cases[] = {
        {u'\u0080', "C1 control whose byte holds the euro sign"},
        {u'\u0082', "C1 control whose byte holds a quotation mark"},
        {u'\u009F', "C1 control whose byte holds Y with diaeresis"},
        {u'\u0100', "first character past Latin-1"},
        {u'\u0394', "Greek capital delta"},
        {u'\u20AD', "next to the euro sign"},
        {u'\u2011', "just below the en dash"},
        {u'\u2123', "just above the trade mark sign"},
        {u'\uFFFD', "replacement character"},
        {char16_t(0xD800), "lone high surrogate"},
        {char16_t(0xDFFF), "lone low surrogate"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cp1252FromUnicode(c.unit), '?') << c.what;
}

TEST(Cp1252, ConvertsTextsBothWays)
{
    struct Case
    {
        const char* bytes;
        QString text;
    };
    // A hex escape takes every hex digit that follows it, so "\xA3" and "52.01" stand as separate
    // literals.
    const Case cases[] = {
        {"", QString()},
        {"plain ASCII", QStringLiteral("plain ASCII")},
        {"\xA3"
         "52.01",
         QStringLiteral("\u00A3"
                        "52.01")},
        {"\x80 9,99", QStringLiteral("\u20AC 9,99")},
        {"caf\xE9 \x93quoted\x94", QStringLiteral("caf\u00E9 \u201Cquoted\u201D")},
        {"\x99\x9F\xFF", QStringLiteral("\u2122\u0178\u00FF")},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(FromCp1252(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(ToCp1252(c.text), c.bytes) << c.bytes;
    }
}

TEST(Cp1252, NulBytesAreKept)
{
    // The length is given because the constructor from a pointer alone would stop after "a".
    const std::string bytes("a\0b", 3);
    const QString text = FromCp1252(bytes);
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text[1], QChar(u'\0'));
    EXPECT_EQ(ToCp1252(text), bytes);
}

TEST(Cp1252, CharacterBeyondSixteenBitsGivesOneQuestionMark)
{
    struct Case
    {
        QString text;
        const char* bytes;
    };
    // The emoji is the pair D83D DE00 and gives one question mark. In the last row the first D83D
    // has no partner and gives its own, the pair after it gives the second.
    const Case cases[] = {
        {QString::fromUtf8("a\xF0\x9F\x98\x80"
                           "b"),
         "a?b"},
        {QString(QChar(0xD83D)) + QStringLiteral("x"), "?x"},
        {QStringLiteral("x") + QString(QChar(0xDE00)), "x?"},
        {QString(QChar(0xD83D)) + QString(QChar(0xD83D)) + QString(QChar(0xDE00)), "??"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToCp1252(c.text), c.bytes);
}
