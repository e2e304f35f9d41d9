/*
 * Compares the seven-segment pictures that CBarTimeDigital draws for single characters with
 * literal pixels, rows and rectangles. One group of tests draws a cell through Digit in three
 * fixed colours, so a pixel can be classified by plain equality and the result reduced to text,
 * row lists or bounds. The last three tests go through GenerateDigitBitmaps instead, which fills
 * the bar's stored images and masks. For those, colours and transparency have to be set before the
 * call, and GetDigitImage and GetDigitMask are read after it.
 */
#include "DisplayTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
constexpr std::uint32_t lit = Colors::green;
constexpr std::uint32_t unlit = Colors::darkGreen;
constexpr std::uint32_t background = Colors::black;

// '#' lit, '+' unlit, '.' background, '?' anything else.
std::vector<std::string> Picture(const QImage& image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y)
    {
        std::string row;
        for (int x = 0; x < image.width(); ++x)
        {
            const std::uint32_t pixel = PixelRef(image, x, y);
            // A colour outside the three becomes '?', which no expected row contains, so a blended
            // or stray pixel fails the comparison at its exact place.
            row += pixel == lit ? '#' : pixel == unlit ? '+' : pixel == background ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// The colours are passed in, so the bar's own m_crBright, m_crDim and m_crBackground need not be
// set by callers; only the geometry fields matter here.
QImage Digit(const CBarTimeDigital& bar, char ch)
{
    return bar.CreateDigitBitmap(nullptr, ch, lit, unlit, background);
}

// The rows of a column whose pixel is lit.
std::vector<int> LitRows(const QImage& image, int x)
{
    // Rows are collected from the top down, so the list is ascending and can be compared with a
    // literal one. It is empty when nothing in the column is lit.
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
    {
        if (PixelRef(image, x, y) == lit)
            rows.push_back(y);
    }
    return rows;
}

// The smallest rectangle holding every pixel of the colour within rows
// [top, bottom).
QRect BoundsOf(const QImage& image, std::uint32_t color, int top, int bottom)
{
    // A default QRect is null, and uniting a null rectangle with another gives the other, so the
    // first match sets the bounds. Without a match the result stays null, which callers test with
    // isNull().
    QRect bounds;
    // The range is not clamped to the image; callers keep bottom within its height.
    for (int y = top; y < bottom; ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            if (PixelRef(image, x, y) == color)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}
} // namespace

// The pixel positions in the tests below rest on these defaults. A cell 18 wide and 31 high has
// its middle near column 9 and at row 15, and a changed default would move almost every expected
// number.
TEST(DisplayBarTimeDigital, DefaultsAndCellSize)
{
    const CBarTimeDigital bar;
    EXPECT_EQ(bar.GetType(), barTimeDigital);
    EXPECT_EQ(bar.m_nDigitHeight, 31);
    EXPECT_EQ(bar.m_nDigitWidth, 18);
    EXPECT_EQ(bar.m_nSegmentWeight, 3);
    EXPECT_EQ(bar.m_nBorder, 2);
    EXPECT_EQ(bar.m_nSegmentGap, 1);
    EXPECT_EQ(bar.m_nFormat, 11);
    EXPECT_EQ(bar.m_nCharCount, 11);
    EXPECT_EQ(bar.m_nTicksPerSecond, 1000);
    EXPECT_EQ(bar.m_dTaxiRate, 10.0);
    EXPECT_EQ(bar.m_nDecimalPlaces, 2);
    EXPECT_EQ(bar.m_crBright, 255u);
    EXPECT_EQ(bar.m_crDim, 64u);
}

// Every row of the default eight, as the segment table draws it: corners
// left open by the gap, segment ends cut diagonally, the middle bar three
// rows high.
TEST(DisplayBarTimeDigital, DefaultEightPixelForPixel)
{
    const CBarTimeDigital bar;
    // Border 2 and weight 3 put segment a on rows 2 to 4 and d on rows 26 to 28, the side segments
    // on columns 2 to 4 and 13 to 15. All seven segments are lit in an eight, so no '+' appears.
    const std::vector<std::string> expected = {
        "..................", //  0
        "..................", //  1
        "...############...", //  2 a
        "..#.##########.#..", //  3
        "..##.########.##..", //  4
        "..###........###..", //  5 f, b
        "..###........###..", //  6
        "..###........###..", //  7
        "..###........###..", //  8
        "..###........###..", //  9
        "..###........###..", // 10
        "..###........###..", // 11
        "..###........###..", // 12
        "..###........###..", // 13
        "..#..########..#..", // 14 g
        "...############...", // 15
        "..#..########..#..", // 16
        "..###........###..", // 17 e, c
        "..###........###..", // 18
        "..###........###..", // 19
        "..###........###..", // 20
        "..###........###..", // 21
        "..###........###..", // 22
        "..###........###..", // 23
        "..###........###..", // 24
        "..###........###..", // 25
        "..##.########.##..", // 26 d
        "..#.##########.#..", // 27
        "...############...", // 28
        "..................", // 29
        "..................", // 30
    };
    EXPECT_EQ(Picture(Digit(bar, '8')), expected);
}

// A probe pixel in the middle of each segment, lit or unlit by character.
TEST(DisplayBarTimeDigital, SegmentsLitPerCharacter)
{
    const CBarTimeDigital bar;
    struct Probe
    {
        char segment;
        int x, y;
    };
    // Each point lies on the centre line of its segment, clear of gaps and diagonal ends: (9, 3)
    // is the middle row of a, (14, 9) the middle column of b. The points fit only the default
    // geometry.
    const Probe probes[] = {{'a', 9, 3},  {'f', 3, 9},   {'b', 14, 9}, {'g', 9, 15},
                            {'e', 3, 21}, {'c', 14, 21}, {'d', 9, 27}};
    struct Case
    {
        char ch;
        const char* litSegments;
    };
    // A blank is not the same as an unknown character: ' ' still draws its seven segments, all
    // unlit. Its empty string makes find() return npos for each probe, so each one expects the
    // unlit colour.
    const Case cases[] = {
        {'0', "afbecd"},  {'1', "bc"},     {'2', "abged"},  {'3', "abgcd"},
        {'4', "fbgc"},    {'5', "afgcd"},  {'6', "afgecd"}, {'7', "abc"},
        {'8', "afbgecd"}, {'9', "afbgcd"}, {'-', "g"},      {' ', ""},
    };
    for (const Case& c : cases)
    {
        const QImage image = Digit(bar, c.ch);
        // The size is asserted first because the probes read fixed coordinates, which must lie
        // inside the image.
        ASSERT_EQ(image.size(), QSize(18, 31));
        for (const Probe& probe : probes)
        {
            const bool shouldLight =
                std::string(c.litSegments).find(probe.segment) != std::string::npos;
            EXPECT_EQ(PixelRef(image, probe.x, probe.y), shouldLight ? lit : unlit)
                << "character '" << c.ch << "' segment " << probe.segment;
        }
    }
}

TEST(DisplayBarTimeDigital, ColonAndPointAreCirclesInTheirBoxes)
{
    const CBarTimeDigital bar;
    const QImage colon = Digit(bar, ':');
    // A QRect made from two points includes both, so (6, 6) to (11, 11) is 6 by 6 pixels, twice
    // the weight of 3, centred by (18 - 6) / 2 = 6. The search is split at row 15 because one pass
    // over the whole cell would merge both dots into a single rectangle.
    EXPECT_EQ(BoundsOf(colon, lit, 0, 15), QRect(QPoint(6, 6), QPoint(11, 11)));
    EXPECT_EQ(BoundsOf(colon, lit, 15, 31), QRect(QPoint(6, 19), QPoint(11, 24)));
    // Round: the box corners stay background.
    EXPECT_EQ(PixelRef(colon, 6, 6), background);
    EXPECT_EQ(PixelRef(colon, 11, 24), background);
    EXPECT_TRUE(BoundsOf(colon, unlit, 0, 31).isNull()) << "no segments for ':'";

    const QImage point = Digit(bar, '.');
    // (left, H - 2K - B) to (left + 2K, H - B).
    EXPECT_EQ(BoundsOf(point, lit, 0, 31), QRect(QPoint(6, 23), QPoint(11, 28)));
    EXPECT_TRUE(BoundsOf(point, unlit, 0, 31).isNull());
}

TEST(DisplayBarTimeDigital, MiddleSegmentRowsByWeight)
{
    struct Case
    {
        int weight;
        std::vector<int> middleRows; // lit rows of the middle column near c
        std::vector<int> topRows;    // rows of segment a
    };
    // An outer segment takes exactly as many rows as its weight, counted from the border: weight 4
    // gives 2 to 5. The middle one grows evenly around row 15, by (weight - 1) / 2 rows to each
    // side in integer division, so weights 1 and 2 both give one row and 3 and 4 both give three.
    const Case cases[] = {
        {1, {15}, {2}},
        {2, {15}, {2, 3}},
        {3, {14, 15, 16}, {2, 3, 4}},
        {4, {14, 15, 16}, {2, 3, 4, 5}},
    };
    for (const Case& c : cases)
    {
        CBarTimeDigital bar;
        bar.m_nSegmentWeight = c.weight;
        const QImage image = Digit(bar, '-');
        EXPECT_EQ(LitRows(image, 9), c.middleRows) << "weight " << c.weight;
        const QImage eight = Digit(bar, '8');
        std::vector<int> top;
        for (int y : LitRows(eight, 9))
        {
            // Column 9 of an eight crosses a, g and d; the limit of 10 keeps only the rows of a.
            if (y < 10)
                top.push_back(y);
        }
        EXPECT_EQ(top, c.topRows) << "weight " << c.weight;
    }
}

// The bottom segment stays on rows 26 to 28, as at height 31, so losing a row narrows the space
// beneath it from two rows to one.
TEST(DisplayBarTimeDigital, EvenHeightLeavesOneRowBelowTheBottomSegment)
{
    CBarTimeDigital bar;
    bar.m_nDigitHeight = 30;
    const QImage image = Digit(bar, '8');
    ASSERT_EQ(image.size(), QSize(18, 30));
    // c = 15: d occupies rows 28 down to 26; a starts two rows below the top.
    EXPECT_EQ(LitRows(image, 9), (std::vector<int>{2, 3, 4, 14, 15, 16, 26, 27, 28}));
    EXPECT_EQ(PixelRef(image, 9, 29), background);
}

TEST(DisplayBarTimeDigital, UnknownCharacterIsBackgroundOnly)
{
    const CBarTimeDigital bar;
    // These characters have no segments at all, so not even the unlit colour may appear, but an
    // image of full size is still returned.
    for (const char ch : {'x', 'A', '/', '\0'})
    {
        const QImage image = Digit(bar, ch);
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(BoundsOf(image, lit, 0, 31).isNull()) << int(ch);
        EXPECT_TRUE(BoundsOf(image, unlit, 0, 31).isNull()) << int(ch);
        // The bounds only show that background reaches all four edges; together with the two null
        // checks above they rule out lit and unlit pixels inside.
        EXPECT_EQ(BoundsOf(image, background, 0, 31), QRect(0, 0, 18, 31)) << int(ch);
    }
}

// A width of zero gives a null image, so callers have to be ready for isNull().
TEST(DisplayBarTimeDigital, NoImageForAnEmptyCell)
{
    CBarTimeDigital bar;
    bar.m_nDigitWidth = 0;
    EXPECT_TRUE(Digit(bar, '8').isNull());
}

TEST(DisplayBarTimeDigital, GeneratesTheFourteenImagesInOrder)
{
    CBarTimeDigital bar;
    // The bar gets the same three colours that Digit passes, since the stored images are compared
    // with freshly drawn ones for equality.
    bar.m_crBright = lit;
    bar.m_crDim = unlit;
    bar.m_crBackground = background;
    bar.GenerateDigitBitmaps(nullptr);
    for (int i = 0; i < CBarTime::imageCount; ++i)
    {
        const char ch = CBarTimeDigital::imageCharacters[i];
        EXPECT_EQ(bar.GetDigitImage(i), Digit(bar, ch)) << "image " << i;
        EXPECT_TRUE(bar.GetDigitMask(i).isNull()) << "no masks while opaque";
        // ImageIndexOf has to undo imageCharacters position by position, which also means that no
        // character may occur twice in the table. A character outside it falls back to the blank
        // image.
        EXPECT_EQ(CBarTime::ImageIndexOf(ch), i);
    }
    EXPECT_EQ(CBarTime::ImageIndexOf('x'), CBarTime::imageBlank);
}

// Threshold colours replace the bar's only where the bar follows thresholds
// and the threshold's bit is set.
TEST(DisplayBarTimeDigital, ThresholdColoursWhereTheirBitsAreSet)
{
    struct Case
    {
        const char* name;
        int useThresholdColors;
        int flags;
        std::uint32_t expectLit, expectUnlit, expectBackground;
    };
    // The lo colour stands in for the unlit segments and the hi colour for the lit ones. Each bit
    // acts alone: with only useLoColor set, the lit segments and the background keep the bar's
    // colours. The value 7 sets all three bits.
    const Case cases[] = {
        {"only lo", 1, CThreshold::useLoColor, Colors::green, Colors::darkYellow, Colors::black},
        {"only hi", 1, CThreshold::useHiColor, Colors::yellow, Colors::darkGreen, Colors::black},
        {"all three", 1, 7, Colors::yellow, Colors::darkYellow, Colors::blue},
        {"none set", 1, 0, Colors::green, Colors::darkGreen, Colors::black},
        {"bar ignores thresholds", 0, 7, Colors::green, Colors::darkGreen, Colors::black},
    };
    for (const Case& c : cases)
    {
        CBarTimeDigital bar;
        bar.m_crBright = Colors::green;
        bar.m_crDim = Colors::darkGreen;
        bar.m_crBackground = Colors::black;
        bar.m_bUseThresholdColors = c.useThresholdColors;
        CThreshold threshold(300, Colors::yellow, Colors::darkYellow, Colors::blue);
        threshold.SetFlags(c.flags);
        bar.GenerateDigitBitmaps(&threshold);
        // A one shows all three colours at once: (14, 9) lies in its lit segment b, (9, 3) in its
        // unlit a, and (0, 0) in the border.
        const QImage& one = bar.GetDigitImage(1);
        EXPECT_EQ(PixelRef(one, 14, 9), c.expectLit) << c.name;
        EXPECT_EQ(PixelRef(one, 9, 3), c.expectUnlit) << c.name;
        EXPECT_EQ(PixelRef(one, 0, 0), c.expectBackground) << c.name;
    }
}

TEST(DisplayBarTimeDigital, TransparentImagesCarryMasks)
{
    struct Case
    {
        const char* name;
        int barTransparent;
        int thresholdTransparent; // -1: no threshold
        bool masks;
    };
    // A threshold that is passed in decides on transparency in both directions, here with the bar
    // following thresholds. The bar's own m_bTransparent counts when the pointer is null.
    const Case cases[] = {
        {"bar transparent", 1, -1, true},
        {"opaque bar", 0, -1, false},
        {"threshold transparent", 0, 1, true},
        {"threshold opaque overrides bar", 1, 0, false},
    };
    for (const Case& c : cases)
    {
        CBarTimeDigital bar;
        bar.m_crBright = Colors::green;
        bar.m_crDim = Colors::darkGreen;
        bar.m_crBackground = Colors::blue;
        bar.m_bTransparent = c.barTransparent;
        bar.m_bUseThresholdColors = 1;
        CThreshold threshold;
        threshold.SetTransparent(c.thresholdTransparent == 1);
        bar.GenerateDigitBitmaps(c.thresholdTransparent >= 0 ? &threshold : nullptr);
        const QImage& mask = bar.GetDigitMask(8);
        ASSERT_EQ(!mask.isNull(), c.masks) << c.name;
        // Without transparency the mask is a null image and has no pixels to read.
        if (!c.masks)
            continue;
        // With such a pair, ANDing the mask onto a surface and then ORing the image leaves the
        // surface unchanged under the background and puts the segment colours elsewhere. The bar's
        // blue background therefore must not show up in the image.
        const QImage& image = bar.GetDigitImage(8);
        // Background: white in the mask, black in the image; segments the other way.
        EXPECT_EQ(PixelRef(mask, 0, 0), Colors::white) << c.name;
        EXPECT_EQ(PixelRef(image, 0, 0), Colors::black) << c.name;
        EXPECT_EQ(PixelRef(mask, 9, 3), Colors::black) << c.name;
        EXPECT_EQ(PixelRef(image, 9, 3), Colors::green) << c.name;
    }
}
