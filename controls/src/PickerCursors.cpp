/*
 * Paints the picker's two cursors in code and turns them into two-colour QCursor objects.
 * PickerCursorImage() draws the chosen symbol and the arrow on a transparent square, and
 * MakePickerCursor() splits that picture into the bitmap and the mask a QCursor is built from.
 */
#include "PickerCursors.h"

#include <QBitmap>
#include <QPainter>
#include <QPolygon>

namespace
{

constexpr int kSize = 32;
constexpr int kHotSpot = 1;

void DrawArrow(QPainter& painter)
{
    const QPolygon arrow({QPoint(1, 1), QPoint(1, 16), QPoint(5, 12), QPoint(8, 18), QPoint(10, 17),
                          QPoint(7, 11), QPoint(12, 11)});
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawPolygon(arrow);
}

void DrawClockFace(QPainter& painter)
{
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // The one-pixel outline reaches one pixel past the rectangle, so the face spans 16 to 30 and
    // its centre is (23, 23), where both hands start.
    painter.drawEllipse(QRect(16, 16, 14, 14));
    // Quarter ticks, then the hands at ten past ten.
    painter.drawPoint(23, 18);
    painter.drawPoint(28, 23);
    painter.drawPoint(23, 28);
    painter.drawPoint(18, 23);
    painter.drawLine(QPoint(23, 23), QPoint(26, 19));
    painter.drawLine(QPoint(23, 23), QPoint(20, 21));
}

void DrawCalendarGrid(QPainter& painter)
{
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // With its outline this spans 15 to 31, the last column of the image. The separators at 19, 23
    // and 27 leave four cells three pixels wide.
    painter.drawRect(QRect(15, 16, 16, 14));
    // A solid title bar, then three rows of four day cells.
    painter.fillRect(QRect(15, 16, 17, 3), Qt::black);
    for (int x = 19; x < 31; x += 4)
        painter.drawLine(QPoint(x, 19), QPoint(x, 30));
    for (int y = 22; y < 30; y += 4)
        painter.drawLine(QPoint(15, y), QPoint(31, y));
}

} // namespace

QImage PickerCursorImage(PickerCursor which)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (which == PickerCursor::Clock)
        DrawClockFace(painter);
    else
        DrawCalendarGrid(painter);
    DrawArrow(painter);
    return image;
}

QCursor MakePickerCursor(PickerCursor which)
{
    const QImage image = PickerCursorImage(which);
    // A set bitmap bit is black, a set mask bit opaque.
    QImage bits(kSize, kSize, QImage::Format_MonoLSB);
    QImage mask(kSize, kSize, QImage::Format_MonoLSB);
    bits.setColorCount(2);
    mask.setColorCount(2);
    // White at 0 and black at 1 match Qt's color0 and color1, so the bits keep their meaning in
    // the QBitmap.
    bits.setColor(0, qRgb(255, 255, 255));
    bits.setColor(1, qRgb(0, 0, 0));
    mask.setColor(0, qRgb(255, 255, 255));
    mask.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            const QRgb pixel = image.pixel(x, y);
            const bool opaque = qAlpha(pixel) >= 128;
            mask.setPixel(x, y, opaque ? 1 : 0);
            // A transparent pixel has grey 0 and would count as black without the opaque test; a
            // set bit outside the mask may invert the screen on some platforms.
            bits.setPixel(x, y, opaque && qGray(pixel) < 128 ? 1 : 0);
        }
    }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), kHotSpot, kHotSpot);
}
