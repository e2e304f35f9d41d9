/*
 * Draws the flag pictures at run time into one strip and cuts it into separate images. The image
 * number is itself the bit mask of the flags, so a picture can be picked by using the flag value
 * as index. MakeStrip marks its background with the key colour, and Load turns exactly that colour
 * into transparency.
 */
#include "FlagImages.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace
{
struct StarColors
{
    QColor fill;
    QColor edge;
};

// Red, white, blue: the fill and a darker edge that keeps a white star
// visible on a light background.
const StarColors starColors[3] = {
    {QColor(255, 0, 0), QColor(128, 0, 0)},
    {QColor(255, 255, 255), QColor(128, 128, 128)},
    {QColor(0, 0, 255), QColor(0, 0, 128)},
};

// A five-pointed star filling a 14 x 14 cell, point upwards.
QPolygon StarPolygon(int left)
{
    constexpr double pi = 3.14159265358979323846;
    constexpr double outer = 6.6;
    constexpr double inner = 2.7;
    const double cx = left + 6.5;
    const double cy = 7.3;
    QPolygon star;
    // Outer and inner corners alternate every 36 degrees, beginning straight up because y grows
    // downwards: with left 0 the first is (6.5, 0.7), rounded to (7, 1).
    for (int i = 0; i < 10; ++i)
    {
        const double r = (i % 2 == 0) ? outer : inner;
        const double angle = -pi / 2 + i * pi / 5;
        star << QPoint(static_cast<int>(std::lround(cx + r * std::cos(angle))),
                       static_cast<int>(std::lround(cy + r * std::sin(angle))));
    }
    return star;
}
} // namespace

QImage FlagImages::MakeStrip()
{
    QImage strip(imageWidth * imageCount, imageHeight, QImage::Format_RGB32);
    strip.fill(transparentKey);
    QPainter painter(&strip);
    // Smoothed edges would mix with magenta, and Load's exact comparison would leave them as a
    // pink rim.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int index = 0; index < imageCount; ++index)
    {
        for (int bit = 0; bit < 3; ++bit)
        {
            // Image 5 is binary 101: a red star at x 210 and a blue one at 238.
            if ((index & (1 << bit)) == 0)
                continue;
            painter.setPen(starColors[bit].edge);
            painter.setBrush(starColors[bit].fill);
            painter.drawPolygon(StarPolygon(index * imageWidth + bit * starWidth));
        }
    }
    return strip;
}

std::array<QImage, FlagImages::imageCount> FlagImages::Load()
{
    const QImage strip = MakeStrip();
    std::array<QImage, imageCount> images;
    for (int index = 0; index < imageCount; ++index)
    {
        // RGB32 has no usable alpha, so the piece is converted before pixels are cleared.
        QImage image = strip.copy(index * imageWidth, 0, imageWidth, imageHeight)
                           .convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < imageHeight; ++y)
        {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < imageWidth; ++x)
                if ((line[x] & 0x00FFFFFF) == (transparentKey & 0x00FFFFFF))
                    line[x] = qRgba(0, 0, 0, 0);
        }
        images[static_cast<std::size_t>(index)] = image;
    }
    return images;
}
