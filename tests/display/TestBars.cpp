/*
 * Checks the display bars and their background: defaults, the limits a bar takes from its display
 * manager, base drawing, and the exact bytes in which bars are stored. The drawing tests paint on
 * a magenta canvas and look for pixels that did or did not change. The archive tests build bytes
 * by hand, compare them with what Serialize writes, and read bytes into fresh objects. An archive
 * made on a string writes and one made on a string_view reads, while the same Serialize serves
 * both directions.
 */
#include "CArchive.h"
#include "CClock.h"
#include "DisplayTestSupport.h"
#include "FontConversion.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{
// Red and blue are equal, so the value is the same in either channel order. It must match the fill
// in Canvas, or the checks for unpainted pixels fail.
constexpr std::uint32_t untouched = 0x00FF00FF; // what the picture held before

QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    return image;
}

// Pixels of the colour within the rectangle.
int CountColor(const QImage& image, std::uint32_t color, const QRect& area)
{
    int count = 0;
    // QRect's bottom and right are inclusive, hence <=. The rectangle has to lie inside the image,
    // as nothing is clipped here.
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        for (int x = area.left(); x <= area.right(); ++x)
        {
            if (PixelRef(image, x, y) == color)
                ++count;
        }
    }
    return count;
}

// Gives the bare parts of the bar, without the class information that WriteObject adds for
// ReadNewObject. The bar is not const because Serialize can also read into it.
std::string StoreBar(CBar& bar)
{
    std::string bytes;
    CArchive ar(bytes);
    bar.Serialize(ar);
    ar.Close();
    return bytes;
}

// The CBar part as the display file has it.
void WriteBarPart(CArchive& ar, int schema, int type, int hours24, int visible,
                  std::uint32_t background, std::uint32_t bright, std::uint32_t dim,
                  int transparent, int useThreshold, int offset, const LogFont& font)
{
    // Nine values of 4 bytes make 36; the clock offset brings them to 40 and the font adds 60, so
    // a schema 2 part has 100 bytes and a schema 1 part 96. The font is copied as it lies in
    // memory, which makes the layout of LogFont part of the file format.
    ar << std::int32_t{schema} << std::int32_t{type} << std::int32_t{hours24}
       << std::int32_t{visible} << background << bright << dim << std::int32_t{transparent}
       << std::int32_t{useThreshold};
    if (schema >= 2)
        ar << std::int32_t{offset};
    ar.WriteRaw(&font, sizeof font);
}

class DisplayBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FreezeClock();
        manager.Initialize(&host, 10);
        manager.SetMode(CW_MODE_COUNTDOWN);
    }
    void TearDown() override { CClock::UseSystem(); }

    RecordingHost host;
    RecordingDisplayMgr manager;
};
} // namespace

TEST(DisplayBarTypeNames, ByCode)
{
    // The index is the type code, which is also stored in files, as 0, 4, 9 and 10 in the archive
    // tests below. Moving an entry would therefore give stored bars another type.
    const char* const names[] = {"Digital time", "Analog time",    "Font time",  "Bitmap time",
                                 "Caption",      "Day and date",   "Indicators", "Control buttons",
                                 "Scoreboard",   "Remote Message", "Undefined"};
    for (int code = 0; code <= 10; ++code)
        EXPECT_STREQ(GetBarTypeName(code), names[code]) << code;
    EXPECT_STREQ(GetBarTypeName(-1), "Undefined");
    EXPECT_STREQ(GetBarTypeName(11), "Undefined");
}

TEST(DisplayBar, Defaults)
{
    const CBar bar;
    EXPECT_EQ(bar.GetType(), barUndefined);
    EXPECT_EQ(bar.m_nClockOffset, 0);
    EXPECT_EQ(bar.m_bUseThresholdColors, 0);
    EXPECT_EQ(bar.GetLastThreshold(), nullptr);
    EXPECT_EQ(bar.GetText(), "");
    EXPECT_EQ(bar.m_bVisible, 1);
    EXPECT_EQ(bar.GetWidth(), -1);
    EXPECT_EQ(bar.GetHeight(), -1);
    EXPECT_EQ(bar.m_b24Hour, 0);
    EXPECT_EQ(bar.m_crBackground, 0u);
    EXPECT_EQ(bar.m_crBright, 255u);
    EXPECT_EQ(bar.m_crDim, 64u);
    EXPECT_EQ(bar.m_bTransparent, 0);
    EXPECT_EQ(bar.GetDisplayMgr(), nullptr);

    const LogFont& font = bar.GetLogFont();
    // A negative height is the character height in pixels, so this is a 16-pixel font; a positive
    // one would be the height of the whole line cell.
    EXPECT_EQ(font.height, -16);
    EXPECT_EQ(font.width, 0);
    EXPECT_EQ(font.escapement, 0);
    EXPECT_EQ(font.orientation, 0);
    EXPECT_EQ(font.weight, 400);
    EXPECT_EQ(font.italic, 0);
    EXPECT_EQ(font.underline, 0);
    EXPECT_EQ(font.strikeOut, 0);
    EXPECT_EQ(font.charSet, 0);
    EXPECT_EQ(font.outPrecision, 3);
    EXPECT_EQ(font.clipPrecision, 2);
    EXPECT_EQ(font.quality, 1);
    EXPECT_EQ(font.pitchAndFamily, 0x22);
    EXPECT_STREQ(font.faceName, "Arial");

    const CBarCaption caption;
    EXPECT_EQ(caption.GetType(), barCaption);
    EXPECT_EQ(caption.m_bScrollOneOnly, 1);
    EXPECT_EQ(caption.GetCaptionText(), "Kivodial");
    EXPECT_EQ(caption.m_bShowThresholdMessages, 0);
    EXPECT_EQ(caption.m_nScrollSpeed, 0);
    EXPECT_EQ(caption.m_bTransparent, 0);

    const CBarMessage message;
    EXPECT_EQ(message.GetType(), barMessage);
    EXPECT_EQ(message.m_nLines, 1);
    EXPECT_EQ(message.GetMessage(), "");
}

TEST_F(DisplayBarTest, InitializeCutsBackATooTallFont)
{
    const int dpi = host.logicalDpiY();
    ASSERT_GT(dpi, 0);
    // The pixel limit goes through whole points and back, with 4 pixels to 3 points. At 96 dots
    // per inch 200 gives 150 points and 200 pixels again, while 50 gives 37.5, rounded to 38
    // points, and then 152 / 3 = 50. The multiplication comes before the division, so that just
    // the last step truncates.
    const int largeLimit = static_cast<int>(std::lround(200 * 72.0 / dpi)) * 4 / 3;
    const int smallLimit = static_cast<int>(std::lround(50 * 72.0 / dpi)) * 4 / 3;
    struct Case
    {
        int profile, height, expected;
    };
    // Profile 10 uses the large limit and profile 0 the small one. At 96 dots per inch -300
    // becomes -200, -200 is just allowed, and in profile 0 -51 becomes -50. The positive 40 has to
    // come through unchanged.
    const Case cases[] = {
        {10, -(largeLimit + 100), -largeLimit},
        {10, -largeLimit, -largeLimit},
        {10, -19, -19},
        {10, 40, 40},
        {0, -(smallLimit + 1), -smallLimit},
        {0, -16, -16},
    };
    for (const Case& c : cases)
    {
        CDisplayMgr owner;
        owner.Initialize(&host, c.profile);
        CBarCaption bar;
        LogFont font = bar.GetLogFont();
        font.height = c.height;
        bar.SetFont(&font);
        bar.Initialize(&owner);
        EXPECT_EQ(bar.GetLogFont().height, c.expected) << "profile " << c.profile;
        if (c.expected < 0)
        {
            EXPECT_EQ(bar.GetFont().pixelSize(), -c.expected) << "the font is made again";
        }
    }
    // At 96 dots per inch the host program's limit is 150 points, 200 pixels.
    if (dpi == 96)
    {
        EXPECT_EQ(largeLimit, 200);
    }
}

TEST_F(DisplayBarTest, InitializeDropsThresholdColoursWithoutTheFeature)
{
    for (const int profile : {0, 10})
    {
        CDisplayMgr owner;
        owner.Initialize(&host, profile);
        CBar bar;
        bar.m_bUseThresholdColors = 1;
        bar.Initialize(&owner);
        // Profile 0 has no threshold colours, so Initialize clears the flag to 0; with profile 10
        // the 1 stays.
        EXPECT_EQ(bar.m_bUseThresholdColors, profile == 10 ? 1 : 0) << profile;
        EXPECT_EQ(bar.GetDisplayMgr(), &owner);
    }
}

TEST_F(DisplayBarTest, BaseSizeUpdateAndDraw)
{
    CBar bar;
    bar.Initialize(&manager);
    const int textHeight = QFontMetrics(FontFromLogFont(bar.GetLogFont())).height();
    EXPECT_EQ(bar.GetSize(nullptr), QSize(0, textHeight));
    EXPECT_EQ(bar.GetHeight(), textHeight);
    EXPECT_EQ(bar.GetWidth(), 0);

    // UpdateDisplay returns the y where the next bar starts, here 7 plus the height, and asks for
    // a repaint of exactly its own rectangle.
    EXPECT_EQ(bar.UpdateDisplay(5, 7, 100), 7 + textHeight);
    EXPECT_EQ(manager.invalidated, std::vector<QRect>{QRect(5, 7, 100, textHeight)});

    QImage image = Canvas(100, 50);
    QPainter painter(&image);
    // The base Draw returns the y it was given, since it paints nothing and takes up no room.
    EXPECT_EQ(bar.Draw(&painter, 0, 3, 100, textHeight), 3);
    painter.end();
    EXPECT_EQ(CountColor(image, untouched, image.rect()), 100 * 50);
    EXPECT_EQ(bar.DoProperties(), 0);
    EXPECT_EQ(bar.DoJoystickDown(nullptr, 0), 0);
    EXPECT_EQ(bar.DoJoystickUp(nullptr, 0), 0);
}

TEST_F(DisplayBarTest, TransparencyFollowsTheThresholdOnlyWhenAsked)
{
    auto* threshold = new CThreshold(100, 1, 2, 3);
    manager.m_arThresholds.Add(threshold);
    // With 50 seconds left the countdown is below the threshold's 100, so the threshold applies as
    // soon as the display is updated.
    SetCountdownLeft(manager, 50);
    struct Case
    {
        int own, useThreshold, thresholdTransparent;
        bool afterUpdate;
        int expected;
    };
    // The first two cases show that the bar's own setting counts while useThreshold is 0. In the
    // third and fourth the threshold overrides it, from 0 to 1 and from 1 to 0. The last skips the
    // update, so there is no last threshold to ask and the bar's own 1 stays.
    const Case cases[] = {
        {1, 0, 0, true, 1}, {0, 0, 1, true, 0},  {0, 1, 1, true, 1},
        {1, 1, 0, true, 0}, {1, 1, 0, false, 1}, // no last threshold yet
    };
    for (const Case& c : cases)
    {
        threshold->SetTransparent(c.thresholdTransparent);
        // A new bar for each case, because a bar that has been updated remembers its last
        // threshold, which would spoil the case without an update.
        CBarCaption& bar = *static_cast<CBarCaption*>(manager.AddBar(barCaption));
        bar.m_bShowThresholdMessages = 1;
        bar.m_bTransparent = c.own;
        bar.m_bUseThresholdColors = c.useThreshold;
        if (c.afterUpdate)
            manager.UpdateDisplay();
        EXPECT_EQ(bar.IsTransparent(), c.expected)
            << c.own << c.useThreshold << c.thresholdTransparent << c.afterUpdate;
        manager.DeleteBar(&bar);
    }
}

TEST_F(DisplayBarTest, CurrentDateTimeAddsTheClockOffset)
{
    CBar bar;
    bar.m_nClockOffset = -3;
    const DateTime now = DateTime::Now();
    // The offset is in hours, so -3 moves the time by -10800 seconds. The clock is frozen, which
    // keeps both readings at the same instant; the tolerance is for rounding.
    EXPECT_NEAR((bar.GetCurrentDateTime() - now).GetTotalSeconds(), -3 * 3600.0, 1e-3);
}

TEST_F(DisplayBarTest, ProfileLimits)
{
    CBar bar;
    EXPECT_EQ(bar.GetMaxDigitHeight(), 50);
    EXPECT_EQ(bar.GetMaxAnalogSize(), 650);
    bar.Initialize(&manager);
    EXPECT_EQ(bar.GetMaxDigitHeight(), 200);
    EXPECT_EQ(bar.GetMaxDigitWidth(), 150);
    EXPECT_EQ(bar.GetMaxAnalogSize(), 800);
    EXPECT_EQ(bar.GetMaxFontPitch(), manager.GetProfile().m_nMaxFontSize);
}

TEST(DisplayBarArchive, BarPartBytes)
{
    CBar bar;
    // Each value set here differs from the default of a new bar, so a field that is not written or
    // not read shows up in the checks.
    bar.m_b24Hour = 1;
    bar.m_bVisible = 0;
    bar.m_crBackground = 0x010203;
    bar.m_crBright = 0x040506;
    bar.m_crDim = 0x070809;
    bar.m_bTransparent = 1;
    bar.m_bUseThresholdColors = 1;
    bar.m_nClockOffset = -5;
    LogFont font = bar.GetLogFont();
    font.height = -19;
    font.italic = 1;
    std::strcpy(font.faceName, "Liberation Sans");
    bar.SetFont(&font);

    std::string expected;
    {
        CArchive ar(expected);
        WriteBarPart(ar, 2, 10, 1, 0, 0x010203, 0x040506, 0x070809, 1, 1, -5, font);
        ar.Close();
    }
    const std::string bytes = StoreBar(bar);
    EXPECT_EQ(bytes.size(), 40u + 60u);
    EXPECT_EQ(bytes, expected);

    CBar read;
    CArchive in{std::string_view(bytes)};
    read.Serialize(in);
    EXPECT_EQ(read.m_b24Hour, 1);
    EXPECT_EQ(read.m_bVisible, 0);
    EXPECT_EQ(read.m_crBackground, 0x010203u);
    EXPECT_EQ(read.m_crBright, 0x040506u);
    EXPECT_EQ(read.m_crDim, 0x070809u);
    EXPECT_EQ(read.m_bTransparent, 1);
    EXPECT_EQ(read.m_bUseThresholdColors, 1);
    EXPECT_EQ(read.m_nClockOffset, -5);
    EXPECT_EQ(std::memcmp(&read.GetLogFont(), &font, sizeof font), 0);
}

TEST(DisplayBarArchive, SchemaOneHasNoClockOffset)
{
    LogFont font;
    font.height = -22;
    std::strcpy(font.faceName, "Arial");
    std::string bytes;
    {
        CArchive ar(bytes);
        WriteBarPart(ar, 1, 4, 0, 1, 5, 6, 7, 0, 0, 0, font);
        ar << std::int32_t{1} << std::string("Hello") << std::int32_t{25} << std::int32_t{1}
           << std::int32_t{0};
        ar.Close();
    }
    CBarCaption read;
    // Starts at 9 to show that reading schema 1 sets the offset to 0 and does not leave an old
    // value in place.
    read.m_nClockOffset = 9;
    CArchive in{std::string_view(bytes)};
    read.Serialize(in);
    EXPECT_EQ(read.m_nClockOffset, 0);
    EXPECT_EQ(read.m_crBackground, 5u);
    EXPECT_EQ(read.GetLogFont().height, -22);
    EXPECT_EQ(read.GetCaptionText(), "Hello");
    EXPECT_EQ(read.m_nScrollSpeed, 25);
    EXPECT_EQ(read.m_bShowThresholdMessages, 1);
    EXPECT_EQ(read.m_bScrollOneOnly, 0);
}

TEST(DisplayBarArchive, CaptionAndMessageParts)
{
    CBarCaption caption;
    caption.SetCaptionText("Ends soon");
    caption.m_nScrollSpeed = 70;
    caption.m_bShowThresholdMessages = 1;
    caption.m_bScrollOneOnly = 0;
    caption.m_bVisible = 0; // hidden bars are stored all the same
    std::string expected;
    {
        CArchive ar(expected);
        WriteBarPart(ar, 2, 4, 0, 0, 0, 255, 64, 0, 0, 0, caption.GetLogFont());
        ar << std::int32_t{1} << std::string("Ends soon") << std::int32_t{70} << std::int32_t{1}
           << std::int32_t{0};
        ar.Close();
    }
    EXPECT_EQ(StoreBar(caption), expected);

    CBarMessage message;
    // SetMessage takes the bright colour first and the background second, while the file has the
    // background first; in the expected bytes 0x000011 therefore comes before 0x00AA00.
    message.SetMessage("Call home", 0x00AA00, 0x000011);
    message.m_nLines = 3;
    expected.clear();
    {
        CArchive ar(expected);
        WriteBarPart(ar, 2, 9, 0, 1, 0x000011, 0x00AA00, 64, 0, 0, 0, message.GetLogFont());
        ar << std::int32_t{1} << std::string("Call home") << std::int32_t{3};
        ar.Close();
    }
    const std::string bytes = StoreBar(message);
    EXPECT_EQ(bytes, expected);
    CBarMessage read;
    CArchive in{std::string_view(bytes)};
    read.Serialize(in);
    EXPECT_EQ(read.GetMessage(), "Call home");
    EXPECT_EQ(read.m_nLines, 3);
    EXPECT_EQ(read.m_crBright, 0x00AA00u);
}

TEST(DisplayBarArchive, DigitalTimeParts)
{
    CBarTimeDigital bar;
    bar.m_nFormat = 14;
    bar.m_nCharCount = 10;
    bar.m_bLeadingZeros = 1;
    bar.m_dTaxiRate = 2.5;
    bar.m_nDigitHeight = 80;
    bar.m_nDigitWidth = 48;
    bar.m_nSegmentWeight = 9;
    bar.m_nSegmentGap = 2;
    bar.m_nBorder = 4;
    bar.m_crMask = 0x123456;
    std::string expected;
    {
        CArchive ar(expected);
        WriteBarPart(ar, 2, 0, 0, 1, 0, 255, 64, 0, 0, 0, bar.GetLogFont());
        // The fourth value is leading zeros, followed by character count 10 and format 14. The
        // taxi rate 2.5 is a double between 4-byte values, and height 80 comes before width 48.
        ar << std::int32_t{1} << std::int32_t{0} << std::int32_t{0} << std::int32_t{1}
           << std::int32_t{10} << std::int32_t{14} << std::int32_t{2} << 2.5 << std::int32_t{0}
           << std::int32_t{1000} << std::int32_t{80} << std::int32_t{48} << std::uint32_t{0x123456};
        // Border, gap and weight are stored in the reverse of the order in which they are set
        // above; the different values 4, 2 and 9 would reveal a swap.
        ar << std::int32_t{1} << std::int32_t{4} << std::int32_t{2} << std::int32_t{9};
        ar.Close();
    }
    const std::string bytes = StoreBar(bar);
    EXPECT_EQ(bytes, expected);

    CBarTimeDigital read;
    CArchive in{std::string_view(bytes)};
    read.Serialize(in);
    EXPECT_EQ(read.m_nFormat, 14);
    EXPECT_EQ(read.m_nCharCount, 10);
    EXPECT_EQ(read.m_bLeadingZeros, 1);
    EXPECT_EQ(read.m_dTaxiRate, 2.5);
    EXPECT_EQ(read.m_nDigitHeight, 80);
    EXPECT_EQ(read.m_nDigitWidth, 48);
    EXPECT_EQ(read.m_nSegmentWeight, 9);
    EXPECT_EQ(read.m_nSegmentGap, 2);
    EXPECT_EQ(read.m_nBorder, 4);
    EXPECT_EQ(read.m_crMask, 0x123456u);
}

TEST(DisplayBarArchive, BarsAsObjectsKeepTheirClass)
{
    std::string bytes;
    {
        CBarCaption caption;
        caption.SetCaptionText("Top");
        CBarTimeDigital digital;
        digital.m_nFormat = 8;
        CArchive ar(bytes);
        // WriteObject records the class with the parts, so ReadNewObject can make a caption or a
        // digital clock although it is given the record of the base class. Objects come back in
        // the order in which they were written.
        ar.WriteObject(&caption);
        ar.WriteObject(&digital);
        ar.Close();
    }
    CArchive in{std::string_view(bytes)};
    auto first = in.ReadNewObject(&CBar::classRecord);
    auto second = in.ReadNewObject(&CBar::classRecord);
    auto* caption = dynamic_cast<CBarCaption*>(first.get());
    auto* digital = dynamic_cast<CBarTimeDigital*>(second.get());
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(digital, nullptr);
    EXPECT_EQ(caption->GetCaptionText(), "Top");
    EXPECT_EQ(digital->m_nFormat, 8);
}

TEST(DisplayBackground, DrawingModes)
{
    // A folder of its own: tests of other users and runs share the temporary folder.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path =
        folder.filePath(QStringLiteral("lotwick-display-bg.bmp")).toStdString();
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    tile.setPixel(1, 0, qRgb(0, 255, 0));
    tile.setPixel(0, 1, qRgb(0, 0, 255));
    tile.setPixel(1, 1, qRgb(255, 255, 255));
    ASSERT_TRUE(tile.save(QString::fromStdString(path), "BMP"));

    // Lies one pixel inside the 8 by 6 canvas on all sides, covering x 1 to 6 and y 1 to 4, so
    // that (0, 0) and (7, 5) touch its corners from outside.
    const QRect area(1, 1, 6, 4);
    struct Case
    {
        const char* name;
        int invisible, transparent, mode;
        bool withBitmap;
        // The expected colour at each point of the area, relative to its corner.
        std::vector<std::pair<QPoint, std::uint32_t>> expected;
    };
    // Invisible wins over transparent, transparent wins over the bitmap, and the plain colour is
    // used without a mode or without a bitmap. Tiled, (5, 3) is white, since both numbers are odd.
    // Stretched from 2 by 2 to 6 by 4, each tile pixel covers 3 by 2, so (2, 1) is still red and
    // (3, 0) is green. Centred, the tile starts at (2, 1), from (6 - 2) / 2 and (4 - 2) / 2; its
    // blue pixel at (2, 2) has the same colour as the background.
    const Case cases[] = {
        {"invisible",
         1,
         1,
         CBackground::modeTile,
         true,
         {{{0, 0}, CBackground::invisibleColor}, {{5, 3}, CBackground::invisibleColor}}},
        {"transparent",
         0,
         1,
         CBackground::modeTile,
         true,
         {{{0, 0}, untouched}, {{5, 3}, untouched}}},
        {"colour",
         0,
         0,
         CBackground::modeNone,
         true,
         {{{0, 0}, Colors::blue}, {{5, 3}, Colors::blue}}},
        {"no bitmap", 0, 0, CBackground::modeTile, false, {{{0, 0}, Colors::blue}}},
        {"tile",
         0,
         0,
         CBackground::modeTile,
         true,
         {{{0, 0}, Colors::red},
          {{1, 0}, Colors::green},
          {{2, 0}, Colors::red},
          {{0, 1}, Colors::blue},
          {{5, 3}, Colors::white},
          {{4, 2}, Colors::red}}},
        {"stretch",
         0,
         0,
         CBackground::modeStretch,
         true,
         {{{0, 0}, Colors::red},
          {{2, 1}, Colors::red},
          {{3, 0}, Colors::green},
          {{0, 2}, Colors::blue},
          {{5, 3}, Colors::white}}},
        {"centre",
         0,
         0,
         CBackground::modeCenter,
         true,
         {{{0, 0}, Colors::blue},
          {{2, 1}, Colors::red},
          {{3, 1}, Colors::green},
          {{2, 2}, Colors::blue},
          {{3, 2}, Colors::white},
          {{4, 2}, Colors::blue}}},
    };
    for (const Case& c : cases)
    {
        CBackground background;
        background.m_bInvisible = c.invisible;
        background.m_bTransparent = c.transparent;
        background.m_nMode = c.mode;
        background.m_crColor = Colors::blue;
        background.m_strBitmapPath = c.withBitmap ? path : "";
        // Reads the file named in the path, which therefore has to be set first. The mode plays no
        // part in loading: the bitmap is expected with modeNone too.
        background.LoadBitmap();
        EXPECT_EQ(background.GetBitmap().isNull(), !c.withBitmap) << c.name;
        QImage image = Canvas(8, 6);
        QPainter painter(&image);
        background.Draw(&painter, area.x(), area.y(), area.width(), area.height());
        painter.end();
        for (const auto& [point, color] : c.expected)
            EXPECT_EQ(PixelRef(image, area.x() + point.x(), area.y() + point.y()), color)
                << c.name << " at " << point.x() << "," << point.y();
        // Nothing outside the rectangle.
        EXPECT_EQ(PixelRef(image, 0, 0), untouched) << c.name;
        EXPECT_EQ(PixelRef(image, 7, 5), untouched) << c.name;
    }
    std::remove(path.c_str());
}

TEST(DisplayBackground, UnreadableFileLeavesNoBitmapAndArchiveReloads)
{
    // A folder of its own: tests of other users and runs share the temporary folder.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path =
        folder.filePath(QStringLiteral("lotwick-display-bg2.bmp")).toStdString();
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "BMP"));

    CBackground missing;
    missing.m_strBitmapPath = "/nonexistent/lotwick.bmp";
    missing.LoadBitmap();
    EXPECT_TRUE(missing.GetBitmap().isNull());

    CBackground background;
    background.m_crColor = 0x445566;
    background.m_nMode = CBackground::modeStretch;
    background.m_strBitmapPath = path;
    background.m_bTransparent = 1;
    std::string bytes;
    {
        CArchive ar(bytes);
        background.Serialize(ar);
        ar.Close();
    }
    std::string expected;
    {
        CArchive ar(expected);
        // The bytes hold the colour, the mode as 2, the path and the transparent flag, but neither
        // the picture itself nor the invisible flag.
        ar << std::int32_t{1} << std::uint32_t{0x445566} << std::int32_t{2} << path
           << std::int32_t{1};
        ar.Close();
    }
    EXPECT_EQ(bytes, expected);
    CBackground read;
    CArchive in{std::string_view(bytes)};
    read.Serialize(in);
    EXPECT_EQ(read.m_crColor, 0x445566u);
    EXPECT_EQ(read.m_nMode, CBackground::modeStretch);
    EXPECT_EQ(read.m_bTransparent, 1);
    // Serialize has loaded the picture from the stored path again, so the file may be removed no
    // earlier than this.
    EXPECT_EQ(read.GetBitmap().size(), QSize(3, 2));
    std::remove(path.c_str());
}
