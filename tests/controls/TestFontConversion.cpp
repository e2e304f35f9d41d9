/*
 * Checks both directions of the conversion between a LogFont record and a QFont. Most tests build
 * a record with MakeRecord, change a few fields, pass it to FontFromLogFont and read the QFont's
 * properties. The later ones send a QFont through LogFontFromFont into a record that already has
 * contents, because that function updates an existing record and must leave the fields a font
 * cannot express. The last test joins the two directions and compares bytes.
 */
#include "FontConversion.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace
{
// strncpy writes at most one byte less than the field and pads a short name with zeros. The last
// byte is not touched here, so the terminator comes from LogFont's own initial value, as do the
// fields not set here.
LogFont MakeRecord(int height, int weight, const char* face)
{
    LogFont record;
    record.height = height;
    record.weight = weight;
    std::strncpy(record.faceName, face, sizeof record.faceName - 1);
    return record;
}

// Takes the font by value so that trying another pixel size leaves the caller's font alone. The
// cell is ascent plus descent, without the leading between lines.
int CellHeight(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}
} // namespace

TEST(FontConversionTest, NegativeHeightIsThePixelSizeOfTheCharacters)
{
    const struct
    {
        int height;
        int pixels;
    } cases[] = {{-13, 13}, {-1, 1}, {-96, 96}, {std::numeric_limits<int>::min(), 4096}};
    for (const auto& c : cases)
    {
        const QFont font = FontFromLogFont(MakeRecord(c.height, 400, "Liberation Sans"));
        EXPECT_EQ(font.pixelSize(), c.pixels) << c.height;
    }
}

TEST(FontConversionTest, PositiveHeightIsTheCellHeight)
{
    for (const int cell : {10, 15, 23, 40, 100})
    {
        const QFont font = FontFromLogFont(MakeRecord(cell, 400, "Liberation Sans"));
        // pixelSize() is -1 for a font sized in points, so this stops the test before a
        // meaningless size is measured.
        ASSERT_GT(font.pixelSize(), 0) << cell;
        // The largest character size whose cell still fits.
        EXPECT_LE(CellHeight(font, font.pixelSize()), cell) << cell;
        // Together with the check before it, this pins the result from both sides: the returned
        // size fits the cell and one pixel more does not.
        EXPECT_GT(CellHeight(font, font.pixelSize() + 1), cell) << cell;
        // A positive height read as a character height would return the cell value itself, which
        // this rules out.
        EXPECT_LT(font.pixelSize(), cell) << cell;
    }
}

TEST(FontConversionTest, ZeroHeightAndEmptyFaceKeepTheDefaults)
{
    const QFont font = FontFromLogFont(MakeRecord(0, 400, ""));
    // QFont reports -1 pixels while its size is held in points, so -1 shows that no pixel size was
    // set.
    EXPECT_EQ(font.pixelSize(), -1);
    EXPECT_EQ(font.pointSizeF(), QFont().pointSizeF());
    EXPECT_EQ(font.family(), QFont().family());
}

TEST(FontConversionTest, WeightAndFlagsCarryOver)
{
    // Weight 0 means no preference and becomes 400. Other values are clamped to QFont's range of 1
    // to 1000, so 1500 gives 1000 and -5 gives 1, while 550 passes through without being rounded
    // to a named weight.
    const struct
    {
        int weight;
        int expected;
    } weights[] = {{0, 400},   {100, 100},   {400, 400},   {550, 550},
                   {700, 700}, {1000, 1000}, {1500, 1000}, {-5, 1}};
    for (const auto& c : weights)
        EXPECT_EQ(FontFromLogFont(MakeRecord(-13, c.weight, "Liberation Sans")).weight(),
                  c.expected)
            << c.weight;

    // A flag counts as set for any nonzero byte, not just 1, as the row with 255, 2 and 7 shows.
    const struct
    {
        std::uint8_t italic, underline, strikeOut;
    } flags[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {255, 2, 7}};
    for (const auto& c : flags)
    {
        LogFont record = MakeRecord(-13, 400, "Liberation Sans");
        record.italic = c.italic;
        record.underline = c.underline;
        record.strikeOut = c.strikeOut;
        const QFont font = FontFromLogFont(record);
        EXPECT_EQ(font.italic(), c.italic != 0);
        EXPECT_EQ(font.underline(), c.underline != 0);
        EXPECT_EQ(font.strikeOut(), c.strikeOut != 0);
    }
}

TEST(FontConversionTest, FaceNameIsReadAsWindows1252AndMayFillTheField)
{
    // Byte E9 is é in Windows-1252, and C3 A9 is the same letter in UTF-8. The space after each
    // escape ends it; a hex digit there would be taken into the escape.
    EXPECT_EQ(FontFromLogFont(MakeRecord(-13, 400, "Caf\xE9 Sans")).family(),
              QString::fromUtf8("Caf\xC3\xA9 Sans"));

    LogFont full = MakeRecord(-13, 400, "");
    // Fills all 32 bytes and leaves no terminator, so the reader has to stop at the field's size.
    std::memset(full.faceName, 'A', sizeof full.faceName);
    full.weight = 700; // the byte after the name: must not be read as part of it
    EXPECT_EQ(FontFromLogFont(full).family(), QString(32, u'A'));

    // "Arial" resolves to its metric-compatible stand-in.
    EXPECT_EQ(QFontInfo(FontFromLogFont(MakeRecord(-13, 400, "Arial"))).family(),
              QStringLiteral("Liberation Sans"));
}

TEST(FontConversionTest, PitchFamilyAndQualityGuideTheMatch)
{
    // The high hex digit goes with the style hint and the low digit with the pitch: 1 expects
    // fixed, 0 and 2 do not. The face does not exist, so the hints matter for the match.
    const struct
    {
        std::uint8_t pitchAndFamily;
        QFont::StyleHint hint;
        bool fixed;
    } cases[] = {
        {0x12, QFont::Serif, false},      {0x22, QFont::SansSerif, false},
        {0x31, QFont::TypeWriter, true},  {0x40, QFont::Cursive, false},
        {0x50, QFont::Decorative, false},
    };
    for (const auto& c : cases)
    {
        LogFont record = MakeRecord(-13, 400, "No Such Face");
        record.pitchAndFamily = c.pitchAndFamily;
        const QFont font = FontFromLogFont(record);
        EXPECT_EQ(font.styleHint(), c.hint) << int(c.pitchAndFamily);
        EXPECT_EQ(font.fixedPitch(), c.fixed) << int(c.pitchAndFamily);
    }

    LogFont record = MakeRecord(-13, 400, "Liberation Sans");
    record.quality = 3;
    // The strategy is a set of flags, so the one bit is tested instead of comparing the whole
    // value.
    EXPECT_TRUE(FontFromLogFont(record).styleStrategy() & QFont::NoAntialias);
    record.quality = 2;
    EXPECT_FALSE(FontFromLogFont(record).styleStrategy() & QFont::NoAntialias);
}

TEST(FontConversionTest, FontToRecordWritesHeightInPixelsAndKeepsTheOtherFields)
{
    // Points become pixels as points * dpi / 72, rounded to nearest and written as a negative
    // height: 10.5 at 96 is 14, so -14. A font sized in pixels ignores the resolution.
    const struct
    {
        double points;
        int pixels;
        int dpi;
        int height;
    } cases[] = {
        {0, 13, 96, -13},  {12, 0, 96, -16}, {10.5, 0, 96, -14}, {10, 0, 96, -13}, // 13.33
        {10, 0, 120, -17},                                                         // 16.67
        {9, 0, 0, -12}, // no resolution given: 96
    };
    for (const auto& c : cases)
    {
        QFont font(QStringLiteral("Liberation Serif"));
        // Setting one kind of size discards the other in QFont, so each row sets just one.
        if (c.pixels > 0)
            font.setPixelSize(c.pixels);
        else
            font.setPointSizeF(c.points);
        font.setWeight(QFont::DemiBold);
        font.setItalic(true);
        font.setStrikeOut(true);

        // This name has 31 characters, the longest that leaves room for the terminator.
        LogFont record = MakeRecord(-40, 400, "Some Much Longer Face Name Here");
        record.width = 5;
        record.escapement = 450;
        record.orientation = 450;
        // Starts set although the font is not underlined, so the 0 expected later shows that flags
        // are cleared as well as set.
        record.underline = 1;
        record.charSet = 161;
        record.outPrecision = 7;
        record.clipPrecision = 1;
        record.quality = 4;
        record.pitchAndFamily = 0x12;
        LogFontFromFont(font, c.dpi, record);

        EXPECT_EQ(record.height, c.height) << c.points << "pt " << c.pixels << "px at " << c.dpi;
        EXPECT_EQ(record.weight, 600);
        EXPECT_EQ(record.italic, 1);
        EXPECT_EQ(record.underline, 0);
        EXPECT_EQ(record.strikeOut, 1);
        EXPECT_STREQ(record.faceName, "Liberation Serif");
        // The rest of the name field is cleared, not left over from the longer name.
        for (std::size_t i = std::strlen("Liberation Serif"); i < sizeof record.faceName; ++i)
            EXPECT_EQ(record.faceName[i], 0) << i;
        EXPECT_EQ(record.width, 5);
        EXPECT_EQ(record.escapement, 450);
        EXPECT_EQ(record.orientation, 450);
        EXPECT_EQ(record.charSet, 161);
        EXPECT_EQ(record.outPrecision, 7);
        EXPECT_EQ(record.clipPrecision, 1);
        EXPECT_EQ(record.quality, 4);
        EXPECT_EQ(record.pitchAndFamily, 0x12);
    }
}

TEST(FontConversionTest, LongFaceNamesAreCutToFitTheTerminator)
{
    LogFont record;
    // Of the 40 characters 31 are kept, and the last byte stays zero.
    LogFontFromFont(QFont(QString(40, u'x')), 96, record);
    EXPECT_EQ(std::strlen(record.faceName), sizeof record.faceName - 1);
    EXPECT_EQ(record.faceName[sizeof record.faceName - 1], 0);
}

TEST(FontConversionTest, RecordSurvivesTheRoundTrip)
{
    LogFont original = MakeRecord(-15, 700, "Liberation Mono");
    original.italic = 1;
    original.underline = 1;
    original.charSet = 0;
    original.outPrecision = 3;
    original.quality = 2;
    original.pitchAndFamily = 0x31;
    // Starting from a copy supplies the fields a QFont does not carry. Height, weight, flags and
    // name are written again, and memcmp also covers the name bytes after the terminator.
    LogFont copy = original;
    LogFontFromFont(FontFromLogFont(original), 96, copy);
    EXPECT_EQ(std::memcmp(&copy, &original, sizeof copy), 0);
}
