/*
 * Checks how the display renders at device pixel ratios 1 and 2. The digit tests set the ratio on
 * a manager, let AddDigits build the segment images, then compare them with stored hashes at ratio
 * 1 or inspect size and pixels at ratio 2. The display tests set no ratio themselves: they lay out
 * bars, call UpdateDisplay and draw through a painter whose image carries the ratio. IsDoubled is
 * the shared measure of sharpness, and Save can keep the pictures for viewing.
 */
#include "DisplayTestSupport.h"

#include <QCryptographicHash>
#include <QPainter>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{
struct Geometry
{
    // The order matters, because the table below fills these by position: {31, 18, 3, 2, 1} is
    // height 31, width 18, weight 3, border 2, gap 1, all in logical pixels.
    int height, width, weight, border, gap;
};
// The timer window's digits and the large display's four heights.
constexpr Geometry geometries[] = {
    {31, 18, 3, 2, 1}, {50, 30, 6, 4, 2}, {80, 48, 9, 4, 2}, {140, 84, 16, 8, 4}};

// The 14 images of the digits as made before they were made for device
// pixel ratios, pixel for pixel: SHA-256 over their rows.
const char* const digitHashes[] = {
    "0db8ca4363c4d3aa7445defe2d791678b7bba9af010c8da4776acebd595d4732",
    "be18af9bdb11c05ea47ce2eda8c844396e103e09585149f58a6ec681d66f04ce",
    "eeab3ba5b3225ba4bac3f7974e3b319192505660b2b5701ed5d36837dcc806ec",
    "8aba3317f3b6b63b33cfc8a6f90a5137daa904a2c4b4072b0c1db82462eeedcd",
};

// Where a test sets the ratio by hand, it must do so before this call, because the images are made
// in here.
CBarTimeDigital* AddDigits(CDisplayMgr& manager, const Geometry& g)
{
    auto* bar = static_cast<CBarTimeDigital*>(manager.AddBar(barTimeDigital));
    bar->m_crBright = Colors::green;
    bar->m_crDim = Colors::darkGreen;
    bar->m_crBackground = Colors::black;
    bar->m_nDigitHeight = g.height;
    bar->m_nDigitWidth = g.width;
    bar->m_nSegmentWeight = g.weight;
    bar->m_nBorder = g.border;
    bar->m_nSegmentGap = g.gap;
    // Comes last because the images are made from the colours and sizes set above.
    bar->GenerateDigitBitmaps(nullptr);
    return bar;
}

// One running hash covers all the images in index order, so a changed pixel in any of them, or a
// changed order, gives a different result.
std::string HashOfDigits(const CBarTimeDigital& bar)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int i = 0; i < CBarTime::imageCount; ++i)
    {
        // RGB32 has four bytes per pixel, so width * 4 is exactly one row, whatever format the bar
        // keeps its images in.
        const QImage image = bar.GetDigitImage(i).convertToFormat(QImage::Format_RGB32);
        for (int row = 0; row < image.height(); ++row)
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(row)),
                                        image.width() * 4));
    }
    return hash.result().toHex().toStdString();
}

// An image that is a picture of half its size doubled consists of 2 x 2
// blocks of equal pixels only.
bool IsDoubled(const QImage& image, const QRect& area)
{
    // Clearing the lowest bit starts on an even row, where a doubled picture has its block edges:
    // a top of 5 starts at 4. QRect::bottom() is inclusive, so 62 rows from 0 end at 61 and the
    // last block starts at 60. An odd row left over is not looked at.
    for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2)
        for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2)
        {
            // One uneven block is enough for false, so false proves some detail finer than a
            // doubled picture can hold, not that the whole area is sharp.
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                image.pixel(x + 1, y + 1) != p)
                return false;
        }
    return true;
}

void Save(const QImage& image, const char* name)
{
    // Without this variable nothing is written; no check depends on the files.
    const char* dir = std::getenv("LOTWICK_DISPLAY_PNG_DIR");
    if (dir && *dir)
        image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QString::fromLatin1(name));
}
} // namespace

TEST(DisplayHiDpiTest, DigitsAtRatioOneAreMadeAsBefore)
{
    for (std::size_t i = 0; i < std::size(geometries); ++i)
    {
        SCOPED_TRACE(geometries[i].height);
        QWidget host;
        CDisplayMgr manager;
        manager.Initialize(&host, 10);
        manager.SetDevicePixelRatio(1.0);
        const CBarTimeDigital* bar = AddDigits(manager, geometries[i]);
        const std::string hash = HashOfDigits(*bar);
        // Prints each hash as a line of digitHashes, in the order of geometries; the two tables
        // are matched by index.
        if (std::getenv("LOTWICK_PRINT_DIGIT_HASHES"))
            std::printf("    \"%s\",\n", hash.c_str());
        EXPECT_EQ(hash, digitHashes[i]);
        EXPECT_EQ(bar->GetDigitImage(8).size(), QSize(geometries[i].width, geometries[i].height));
        EXPECT_EQ(bar->GetDigitImage(8).devicePixelRatio(), 1.0);
    }
}

TEST(DisplayHiDpiTest, DigitsAtRatioTwoAreDrawnAtDeviceSizeNotDoubled)
{
    for (const Geometry& g : geometries)
    {
        SCOPED_TRACE(g.height);
        QWidget host;
        CDisplayMgr manager;
        manager.Initialize(&host, 10);
        manager.SetDevicePixelRatio(2.0);
        const CBarTimeDigital* bar = AddDigits(manager, g);
        for (int i : {0, 8, 10}) // '0', '8', ':'
        {
            const QImage& image = bar->GetDigitImage(i);
            // For the first geometry this means 36 x 62 device pixels, while the logical size
            // stays 18 x 31.
            EXPECT_EQ(image.size(), QSize(2 * g.width, 2 * g.height)) << i;
            EXPECT_EQ(image.devicePixelRatio(), 2.0) << i;
            EXPECT_EQ(image.deviceIndependentSize(), QSizeF(g.width, g.height)) << i;
            EXPECT_FALSE(IsDoubled(image, image.rect())) << "digit " << i << " is 1x doubled";
            // Still the same three colours, lit, unlit and background.
            EXPECT_GT(CountPixels(image, Colors::green), 0) << i;
        }
        // The bevelled ends: a one-device-pixel step at the top of segment A.
        const QImage& eight = bar->GetDigitImage(8);
        // With border 2, b is 4: pixel (4, 4) must be black and (5, 4) green. As b is even, both
        // would lie in one block of a doubled picture and be equal.
        const int b = 2 * g.border;
        EXPECT_EQ(PixelRef(eight, b, b), Colors::black);
        EXPECT_EQ(PixelRef(eight, b + 1, b), Colors::green);
    }
}

TEST(DisplayHiDpiTest, TheDisplayDrawsAtThePaintersRatioWithSharpDigitsAndCaptions)
{
    // The pixel counts of separate paints are compared below, so the time shown must not move
    // between them.
    FreezeClock();
    QWidget host;
    CDisplayMgr manager;
    manager.SetMode(CW_MODE_COUNTDOWN);
    manager.Initialize(&host, 10);
    auto* caption = static_cast<CBarCaption*>(manager.AddBar(barCaption));
    auto* time = AddDigits(manager, geometries[2]);
    time->m_nFormat = 14;
    LogFont font = caption->GetLogFont();
    font.height = -19;
    font.weight = 400;
    std::strcpy(font.faceName, "Arial");
    caption->SetFont(&font);
    caption->m_crBright = Colors::green;
    caption->SetCaptionText("Ends Sunday, Jun 14, 2009 02:00:00 PM");
    // 3 days, 4 hours, 5 minutes and 6 seconds, 273906 seconds in all.
    SetCountdownLeft(manager, 3 * 86400 + 4 * 3600 + 5 * 60 + 6);
    manager.m_nMinDisplayWidth = 600;
    const QSize size = manager.GetDisplaySize(nullptr);
    manager.UpdateDisplay();

    // The ratio is set before the painter opens, so drawing uses logical coordinates. Magenta is
    // used by no bar here, so any left over marks a place the display did not cover.
    const auto paint = [&](double ratio)
    {
        QImage window(size * ratio, QImage::Format_RGB32);
        window.setDevicePixelRatio(ratio);
        window.fill(Qt::magenta);
        QPainter painter(&window);
        manager.Draw(&painter);
        painter.end();
        return window;
    };
    const QImage one = paint(1.0);
    // Nothing here sets the manager's ratio; Draw takes it from the painter.
    EXPECT_EQ(manager.GetDevicePixelRatio(), 1.0);
    const QImage two = paint(2.0);
    Save(one, "hidpi-1x.png");
    Save(two, "hidpi-2x.png");
    EXPECT_EQ(manager.GetDevicePixelRatio(), 2.0);
    EXPECT_EQ(manager.GetBitmap().size(), size * 2);
    EXPECT_EQ(CountPixels(two, 0xFF00FF), 0) << "the display covers its whole place";

    const int captionHeight = caption->GetHeight();
    const QRect captionArea(0, 0, 2 * size.width(), 2 * captionHeight);
    // The digits were added after the caption and lie directly below it; logical sizes are doubled
    // to device pixels.
    const QRect digitArea(0, 2 * captionHeight, 2 * size.width(), 2 * time->GetHeight());
    EXPECT_FALSE(IsDoubled(two, captionArea)) << "caption drawn at 1x and doubled";
    EXPECT_FALSE(IsDoubled(two, digitArea)) << "digits drawn at 1x and doubled";
    // Same colours where the 1x picture has them: the lit segments cover
    // four times the device pixels, within the bevels' few pixels.
    const int litOne =
        CountPixels(one.copy(0, captionHeight, size.width(), time->GetHeight()), Colors::green);
    const int litTwo = CountPixels(two.copy(digitArea), Colors::green);
    // If litOne were 1000, litTwo could lie between 3800 and 4200.
    EXPECT_NEAR(litTwo, 4 * litOne, litOne / 5.0);

    // Back at 1: the images are made again at 1.
    paint(1.0);
    EXPECT_EQ(manager.GetBitmap().size(), size);
    EXPECT_EQ(time->GetDigitImage(8).size(), QSize(geometries[2].width, geometries[2].height));
}

TEST(DisplayHiDpiTest, EveryKindOfBarDrawsAtTheDevicesResolution)
{
    FreezeClock();
    QWidget host;
    CDisplayMgr manager;
    manager.SetMode(CW_MODE_STOPWATCH);
    manager.Initialize(&host, 10);
    manager.m_nMinDisplayWidth = 420;
    manager.GetBackground().m_crColor = 0x402010;
    // The casts below pick bars by position (3 caption, 7 scoreboard, 8 message), so reordering
    // this list means changing those indexes too.
    const int types[] = {barTimeAnalog, barTimeFont, barTimeBitmap, barCaption, barDayDate,
                         barIndicators, barButtons,  barScoreboard, barMessage};
    std::vector<CBar*> bars;
    for (int type : types)
        bars.push_back(manager.AddBar(type));
    static_cast<CBarCaption*>(bars[3])->SetCaptionText("Round three");
    auto* board = static_cast<CBarScoreboard*>(bars[7]);
    board->m_strName = {"Red", "Blue", "", ""};
    board->m_nScore = {3, 12, 0, 0};
    static_cast<CBarMessage*>(bars[8])->SetMessage("Pens down in five minutes", Colors::white,
                                                   Colors::blue);
    const QSize size = manager.GetDisplaySize(nullptr);
    manager.UpdateDisplay();

    QImage window(size * 2, QImage::Format_RGB32);
    window.setDevicePixelRatio(2.0);
    QPainter painter(&window);
    manager.Draw(&painter);
    painter.end();
    Save(window, "hidpi-every-bar-2x.png");
    EXPECT_EQ(window.size(), size * 2);
    for (std::size_t i = 0; i < bars.size(); ++i)
    {
        const int y = manager.GetBarYPosition(bars[i]);
        // Stops before a negative position could give an area outside the picture.
        ASSERT_GE(y, 0) << GetBarTypeName(types[i]);
        const QRect area(0, 2 * y, 2 * size.width(), 2 * bars[i]->GetHeight());
        // Indicators that are all off may be plain fields of colour.
        if (types[i] != barIndicators)
        {
            EXPECT_FALSE(IsDoubled(window, area)) << GetBarTypeName(types[i]) << " drawn at 1x";
        }
    }
}
