#include "BuiltInDigits.h"

#include "CBarTime.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <cstring>

namespace
{
const QColor lit(255, 36, 16);
const QColor unlit(36, 7, 4);
const QColor background(0, 0, 0);

// The centre lines of the segments, half their thickness and the corner
// gap, in pixels of the cell; the segments keep two pixels from each edge.
constexpr int left = 4;
constexpr int right = builtInDigitWidth - 5;
constexpr int top = 4;
constexpr int middle = builtInDigitHeight / 2;
constexpr int bottom = builtInDigitHeight - 5;
constexpr int half = 2; // half the thickness
constexpr int gap = 1;

// A segment with pointed ends along its centre line from (x0, y0) to
// (x1, y1), horizontal or vertical.
QPolygon Segment(int x0, int y0, int x1, int y1)
{
    if (y0 == y1)
        return QPolygon({QPoint(x0, y0), QPoint(x0 + half, y0 - half), QPoint(x1 - half, y0 - half),
                         QPoint(x1, y0), QPoint(x1 - half, y0 + half),
                         QPoint(x0 + half, y0 + half)});
    return QPolygon({QPoint(x0, y0), QPoint(x0 + half, y0 + half), QPoint(x0 + half, y1 - half),
                     QPoint(x0, y1), QPoint(x0 - half, y1 - half), QPoint(x0 - half, y0 + half)});
}

struct SegmentShape
{
    const char* litFor;
    int x0, y0, x1, y1;
};

// a, b, c, d, e, f, g.
const SegmentShape segments[] = {
    {"02356789", left + gap, top, right - gap, top},
    {"01234789", right, top + gap, right, middle - gap},
    {"013456789", right, middle + gap, right, bottom - gap},
    {"0235689", left + gap, bottom, right - gap, bottom},
    {"0268", left, middle + gap, left, bottom - gap},
    {"045689", left, top + gap, left, middle - gap},
    {"2345689-", left + gap, middle, right - gap, middle},
};

QImage MakeDigit(char ch, double ratio)
{
    QImage image(static_cast<int>(std::lround(builtInDigitWidth * ratio)),
                 static_cast<int>(std::lround(builtInDigitHeight * ratio)), QImage::Format_RGB32);
    // The shapes are drawn in logical pixels at the device's resolution.
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    if (std::strchr("0123456789- ", ch) != nullptr)
    {
        for (const SegmentShape& s : segments)
        {
            p.setBrush(std::strchr(s.litFor, ch) != nullptr ? lit : unlit);
            p.drawPolygon(Segment(s.x0, s.y0, s.x1, s.y1));
        }
    }
    else
    {
        const int size = 2 * half + 1;
        const int x = (builtInDigitWidth - size) / 2;
        p.setBrush(lit);
        if (ch == ':')
        {
            p.drawRect(x, (top + middle) / 2 - half, size, size);
            p.drawRect(x, (middle + bottom) / 2 - half, size, size);
        }
        else
        {
            p.drawRect(x, bottom - half, size, size);
        }
    }
    p.end();
    return image;
}
} // namespace

std::array<QImage, 14> MakeBuiltInDigits(double ratio)
{
    if (!(ratio > 0.0))
        ratio = 1.0;
    std::array<QImage, 14> digits;
    for (int i = 0; i < CBarTime::imageCount; ++i)
        digits[static_cast<std::size_t>(i)] = MakeDigit(CBarTime::imageCharacters[i], ratio);
    return digits;
}
