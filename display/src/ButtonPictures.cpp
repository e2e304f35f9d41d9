/*
 * Draws the face, symbol and translated label of a control button into an image and keeps the
 * result for reuse. MakeButtonPicture looks the request up in a map and, on a miss, has
 * DrawButtonPicture measure the label, size the image and paint border, bevel, symbol and text in
 * that order. The button code is the shared index: it selects the label, the symbol's shape and
 * the symbol's colour. Sizes are in logical pixels, and the device pixel ratio enters just where
 * the image is created.
 */
#include "ButtonPictures.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

namespace
{
// One height for every button, so a row of them lines up; only the width follows the label. The
// values are logical pixels.
constexpr int pictureHeight = 26;
constexpr int minimumWidth = 58;
constexpr int symbolSize = 12;
constexpr int sidePadding = 8;
constexpr int symbolGap = 5;

// Indexed by button code, so the order must agree with the cases in SymbolColor and DrawSymbol.
// The macro only marks the texts for translation; the lookup happens when a picture is drawn.
constexpr const char* labels[] = {
    QT_TRANSLATE_NOOP("ButtonPictures", "Start"),  QT_TRANSLATE_NOOP("ButtonPictures", "Stop"),
    QT_TRANSLATE_NOOP("ButtonPictures", "Lap"),    QT_TRANSLATE_NOOP("ButtonPictures", "Reset"),
    QT_TRANSLATE_NOOP("ButtonPictures", "Clock"),  QT_TRANSLATE_NOOP("ButtonPictures", "Stopwatch"),
    QT_TRANSLATE_NOOP("ButtonPictures", "Timer"),  QT_TRANSLATE_NOOP("ButtonPictures", "Countdown"),
    QT_TRANSLATE_NOOP("ButtonPictures", "Log In"), QT_TRANSLATE_NOOP("ButtonPictures", "Log Out"),
    QT_TRANSLATE_NOOP("ButtonPictures", "Report")};

// A size in pixels, not points, keeps the text in proportion to the fixed picture height whatever
// the screen's dots per inch.
QFont LabelFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

// The symbol's own colour when the button is enabled.
QColor SymbolColor(int button)
{
    switch (button)
    {
    case 0:
        return QColor(34, 139, 58);
    case 1:
        return QColor(200, 40, 40);
    case 2:
        return QColor(25, 100, 190);
    case 3:
        return QColor(215, 120, 0);
    case 8:
    case 9:
    case 10:
        return QColor(90, 90, 90);
    default:
        return QColor(60, 60, 120);
    }
}

// Must agree with the cases of DrawSymbol: a code accepted here without a shape there would leave
// an empty space before the label. Codes 8 to 10 show text alone.
bool HasSymbol(int button)
{
    return button >= 0 && button <= 7;
}

// Every shape is given in fractions of the box's width, so the box has to be square. The painter's
// state is saved and restored because the cases change pen and brush.
void DrawSymbol(QPainter& p, int button, const QRectF& box, const QColor& color)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const qreal l = box.left();
    const qreal t = box.top();
    const qreal s = box.width();
    switch (button)
    {
    case 0: // play triangle
    {
        const QPointF points[] = {
            {l + s * 0.15, t}, {l + s * 0.95, t + s / 2}, {l + s * 0.15, t + s}};
        p.drawPolygon(points, 3);
        break;
    }
    case 1: // square
        p.drawRect(QRectF(l + s * 0.1, t + s * 0.1, s * 0.8, s * 0.8));
        break;
    case 2: // flag on its pole
    {
        p.drawRect(QRectF(l + s * 0.12, t, s * 0.14, s));
        const QPointF points[] = {
            {l + s * 0.26, t}, {l + s * 0.95, t + s * 0.27}, {l + s * 0.26, t + s * 0.55}};
        p.drawPolygon(points, 3);
        break;
    }
    case 3: // arrow going round, back to the start
    {
        // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. The arc runs
        // from 100 to 390 degrees, which leaves a gap from 30 to 100 degrees at the upper right
        // for the arrowhead. Flat caps keep the stroke from growing into that gap.
        QPen pen(color, s * 0.17);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QRectF ring(l + s * 0.12, t + s * 0.12, s * 0.76, s * 0.76);
        p.drawArc(ring, 100 * 16, 290 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // The middle of the arrowhead's base lies near the top of the ring, where the arc begins,
        // and the head points right into the gap.
        const QPointF tip(l + s * 0.5, t + s * 0.12);
        const QPointF points[] = {{tip.x() - s * 0.05, tip.y() - s * 0.2},
                                  {tip.x() + s * 0.28, tip.y()},
                                  {tip.x() - s * 0.05, tip.y() + s * 0.2}};
        p.drawPolygon(points, 3);
        break;
    }
    case 4: // clock face with hands
    case 5: // stopwatch: face with the crown on top
    {
        QPen pen(color, 1.6);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The stopwatch's face is smaller and lower to make room for the crown. In a box of 12 it
        // starts at 2.4 and is 9.6 across, so it ends at the box's bottom; the clock's starts at
        // 0.6 and is 10.8 across, which centres it.
        const qreal top = button == 5 ? t + s * 0.2 : t + s * 0.05;
        const qreal d = button == 5 ? s * 0.8 : s * 0.9;
        const QRectF face(l + (s - d) / 2, top, d, d);
        p.drawEllipse(face);
        const QPointF c = face.center();
        p.drawLine(c, QPointF(c.x(), face.top() + d * 0.2));
        p.drawLine(c, QPointF(c.x() + d * 0.25, c.y() + (button == 4 ? d * 0.05 : -d * 0.15)));
        if (button == 5)
        {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawRect(QRectF(c.x() - s * 0.12, t, s * 0.24, s * 0.14));
        }
        break;
    }
    case 6: // hourglass
    {
        // The points go round the outline, through the narrow waist on both sides, so the two
        // halves form one polygon.
        const QPointF points[] = {{l + s * 0.15, t},         {l + s * 0.85, t},
                                  {l + s * 0.55, t + s / 2}, {l + s * 0.85, t + s},
                                  {l + s * 0.15, t + s},     {l + s * 0.45, t + s / 2}};
        p.drawPolygon(points, 6);
        break;
    }
    case 7: // downward arrow onto a line
    {
        const QPointF points[] = {{l + s * 0.35, t},           {l + s * 0.65, t},
                                  {l + s * 0.65, t + s * 0.4}, {l + s * 0.9, t + s * 0.4},
                                  {l + s * 0.5, t + s * 0.82}, {l + s * 0.1, t + s * 0.4},
                                  {l + s * 0.35, t + s * 0.4}};
        p.drawPolygon(points, 7);
        p.drawRect(QRectF(l + s * 0.1, t + s * 0.88, s * 0.8, s * 0.12));
        break;
    }
    default:
        break;
    }
    p.restore();
}
} // namespace

QColor ButtonFaceColor()
{
    // A program without a GUI application has no palette to ask.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        return QGuiApplication::palette().color(QPalette::Button);
    return QColor(239, 239, 239);
}

namespace
{
// State 1 is drawn sunken and 2 greyed; another value looks like 0. A code without a label gives a
// blank face of minimum width.
QImage DrawButtonPicture(int button, int state, const QColor& face, double ratio)
{
    // The label in the user's language; the picture is as wide as it needs.
    const QString label = button >= 0 && button < static_cast<int>(std::size(labels))
                              ? QCoreApplication::translate("ButtonPictures", labels[button])
                              : QString();
    const QFont font = LabelFont();
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(label);
    const bool symbol = HasSymbol(button);
    const int content = textWidth + (symbol ? symbolSize + symbolGap : 0);
    // A label 20 wide with a symbol needs 20 + 12 + 5 = 37, and 53 with the padding, so the
    // minimum of 58 applies; one 40 wide gives 73.
    const int width = std::max(minimumWidth, content + 2 * sidePadding);

    // Rounded to whole device pixels: 58 x 26 at ratio 1.25 is 72.5 x 32.5 and becomes 73 x 33.
    QImage image(static_cast<int>(std::lround(width * ratio)),
                 static_cast<int>(std::lround(pictureHeight * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    // Drawn in logical pixels at the device's resolution.
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined pixels. Clearing them also leaves the corners outside the rounded
    // face see-through, so the bar's background shows there.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const bool down = state == 1;
    const bool disabled = state == 2;
    // Half a pixel in from the edge, so that the outline, one wide, covers whole pixels at ratio 1
    // instead of being smeared over two.
    const QRectF outer(0.5, 0.5, width - 1.0, pictureHeight - 1.0);
    QLinearGradient fill(0, 0, 0, pictureHeight);
    if (down)
    {
        fill.setColorAt(0, face.darker(125));
        fill.setColorAt(1, face.darker(108));
    }
    else
    {
        fill.setColorAt(0, face.lighter(112));
        fill.setColorAt(1, face.darker(112));
    }
    // A larger factor is darker, so the disabled button gets the weaker outline.
    p.setPen(QPen(face.darker(disabled ? 140 : 190), 1));
    p.setBrush(fill);
    p.drawRoundedRect(outer, 4, 4);

    // The bevel: light above and to the left of a raised face, a shadow
    // there on a sunken one.
    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    // Without this the open bevel paths would be filled with the face's gradient.
    p.setBrush(Qt::NoBrush);
    QPainterPath topLeft;
    topLeft.moveTo(inner.left() + 3, inner.bottom());
    topLeft.lineTo(inner.left(), inner.bottom() - 3);
    topLeft.lineTo(inner.left(), inner.top() + 3);
    topLeft.quadTo(inner.topLeft(), QPointF(inner.left() + 3, inner.top()));
    topLeft.lineTo(inner.right() - 3, inner.top());
    p.setPen(QPen(down ? face.darker(160) : QColor(255, 255, 255, 200), 1));
    p.drawPath(topLeft);
    if (!down)
    {
        QPainterPath bottomRight;
        bottomRight.moveTo(inner.right(), inner.top() + 3);
        bottomRight.lineTo(inner.right(), inner.bottom() - 3);
        bottomRight.quadTo(inner.bottomRight(), QPointF(inner.right() - 3, inner.bottom()));
        bottomRight.lineTo(inner.left() + 3, inner.bottom());
        p.setPen(QPen(face.darker(135), 1));
        p.drawPath(bottomRight);
    }

    // A pressed button's symbol and text move one pixel right and down with the face.
    const int shift = down ? 1 : 0;
    const int left = (width - content) / 2 + shift;
    const QColor textColor = disabled ? face.darker(160) : QColor(20, 20, 20);
    const QColor symbolColor = disabled ? face.darker(150) : SymbolColor(button);
    if (symbol)
    {
        const QRectF box(left, (pictureHeight - symbolSize) / 2.0 + shift, symbolSize, symbolSize);
        // A light copy one pixel off, painted first, makes the grey symbol look engraved; the
        // label below is treated the same way.
        if (disabled)
            DrawSymbol(p, button, box.translated(1, 1), QColor(255, 255, 255, 180));
        DrawSymbol(p, button, box, symbolColor);
    }
    p.setFont(font);
    // Two spare pixels, since a glyph may reach beyond its measured advance and the text could be
    // cut at the box.
    const QRect textBox(left + (symbol ? symbolSize + symbolGap : 0), shift, textWidth + 2,
                        pictureHeight);
    if (disabled)
    {
        p.setPen(QColor(255, 255, 255, 200));
        p.drawText(textBox.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, label);
    }
    p.setPen(textColor);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, label);
    // Locals are destroyed only after the return value is made, so the painter is detached from
    // the image first.
    p.end();
    return image;
}
} // namespace

QImage MakeButtonPicture(int button, int state, double ratio)
{
    // Every button bar of a display, and every display loaded, wants the
    // same 33 pictures; they depend on nothing but the button, its state and
    // the face colour, so each is drawn once. The images share their pixels.
    struct Key
    {
        int button;
        int state;
        QRgb face;
        double ratio;
        auto operator<=>(const Key&) const = default;
    };
    // Entries are never removed: a new face colour or ratio adds pictures beside the old ones.
    // Nothing locks the map.
    static std::map<Key, QImage> made;
    const QColor face = ButtonFaceColor();
    // Written as a negation so that NaN is caught too; as part of a key it would break the map's
    // ordering.
    if (!(ratio > 0.0))
        ratio = 1.0;
    const Key key{button, state, face.rgb(), ratio};
    auto found = made.find(key);
    if (found == made.end())
        found = made.emplace(key, DrawButtonPicture(button, state, face, ratio)).first;
    // The caller's copy detaches when painted on, so the kept picture stays as it was.
    return found->second;
}
