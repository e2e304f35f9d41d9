/*
 * Draws small pictures in code and hands them out as icons. ToolbarIcon keeps three strips made by
 * ToolbarStrip, at scales 1 to 3, and cuts the wanted cell from each. ToolbarStrip walks the
 * toolbar layout, asks PainterFor for the drawing function of a command and calls it with the
 * painter clipped and moved to that button's cell. The drawing functions therefore work in
 * coordinates from 0 to 15, and may leave pen and brush changed, as the painter's state is saved
 * before and restored after them. They rely on the strip's composition mode, in which a
 * transparent fill erases.
 */
#include "ToolbarImages.h"

#include "CCommandTable.h"
#include "CommandIds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>
#include <algorithm>
#include <cmath>

// Each picture is drawn into its own 16 x 16 cell with integer coordinates,
// mostly as filled pixel runs, so that it stays sharp at its one size.
namespace
{
const QColor outline(40, 40, 40);
const QColor paper(255, 255, 255);
const QColor paperEdge(96, 96, 96);
const QColor lines(150, 160, 190);
const QColor red(220, 30, 30);
const QColor darkRed(140, 0, 0);
const QColor darkGreen(0, 90, 20);
const QColor blue(30, 80, 210);
const QColor darkBlue(10, 40, 130);
const QColor yellow(255, 230, 90);
const QColor grey(128, 128, 128);

void Pixel(QPainter& p, int x, int y, const QColor& c)
{
    p.fillRect(x, y, 1, 1, c);
}

// A sheet of paper with a folded corner, (x, y) its top left, w x h its size.
void Page(QPainter& p, int x, int y, int w, int h, bool ruled)
{
    p.fillRect(x, y, w, h, paper);
    // The top edge stops three pixels short and the right edge starts three pixels down, leaving
    // the corner to the fold.
    p.fillRect(x, y, w - 3, 1, paperEdge);
    p.fillRect(x, y, 1, h, paperEdge);
    p.fillRect(x, y + h - 1, w, 1, paperEdge);
    p.fillRect(x + w - 1, y + 3, 1, h - 3, paperEdge);
    // The fold: a small triangle cut from the top right corner.
    for (int i = 0; i < 3; ++i)
    {
        // Erases the rest of the row right of the diagonal, then puts one edge pixel on it: 3, 2
        // and 1 pixels are cleared in the three rows. This works only while the painter replaces
        // pixels; blended normally, a transparent fill would change nothing.
        p.fillRect(x + w - 3 + i, y + i, 3 - i, 1, Qt::transparent);
        Pixel(p, x + w - 3 + i, y + i, paperEdge);
    }
    p.fillRect(x + w - 3, y + 3, 3, 1, paperEdge);
    p.fillRect(x + w - 3, y, 1, 3, paperEdge);
    // The rules stay clear of the edges: for the 10 x 13 page at (1, 1) they lie in rows 5, 7, 9
    // and 11, from column 3 to 7.
    if (ruled)
        for (int ly = y + 4; ly < y + h - 2; ly += 2)
            p.fillRect(x + 2, ly, w - 5, 1, lines);
}

// A five-pointed star centred in the cell.
void Star(QPainter& p, const QColor& fill, const QColor& edge)
{
    QPolygonF star;
    const double cx = 7.5, cy = 8.0;
    for (int i = 0; i < 10; ++i)
    {
        // Even points are the tips and odd ones the notches, 36 degrees apart. The first angle is
        // -90 degrees, which is straight up because y grows downwards: the first tip is at (7.5,
        // 0.6).
        const double r = (i % 2 == 0) ? 7.4 : 3.0;
        const double a = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(edge, 1.0));
    p.setBrush(fill);
    p.drawPolygon(star);
    // Switched off again, as the pixel runs of the pictures expect whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
}

// A 7 x 7 cross with arms three pixels wide in the edge colour, then a one-pixel core in the fill
// colour, which leaves a border one pixel wide all round. (cx, cy) is the middle pixel.
void Plus(QPainter& p, int cx, int cy, const QColor& fill, const QColor& edge)
{
    p.fillRect(cx - 3, cy - 1, 7, 3, edge);
    p.fillRect(cx - 1, cy - 3, 3, 7, edge);
    p.fillRect(cx - 2, cy, 5, 1, fill);
    p.fillRect(cx, cy - 2, 1, 5, fill);
}

void Add(QPainter& p)
{
    Page(p, 1, 1, 10, 13, true);
    // Clears columns 8 to 15 and rows 7 to 14 first, so that the page's lines do not show between
    // the arms of the plus, which covers 8 to 14 both ways.
    p.fillRect(8, 7, 8, 8, Qt::transparent);
    Plus(p, 11, 11, QColor(80, 220, 80), darkGreen);
}

void Edit(QPainter& p)
{
    Page(p, 1, 1, 10, 13, true);
    // A pencil lying from the lower left to the upper right.
    const QColor wood(240, 180, 60), lead(60, 60, 60), rubber(230, 110, 120);
    // Each step moves one pixel right and one up, from (6, 13) to (13, 6), with wood on the
    // diagonal and outline above and to the right of it.
    for (int i = 0; i < 8; ++i)
    {
        const int x = 6 + i, y = 13 - i;
        Pixel(p, x, y - 1, outline);
        Pixel(p, x, y, wood);
        Pixel(p, x + 1, y, outline);
        if (i < 7)
            Pixel(p, x + 1, y - 1, wood);
    }
    Pixel(p, 5, 14, lead);
    Pixel(p, 6, 14, lead);
    Pixel(p, 5, 13, lead);
    // After the loop, because two of these pixels, (13, 5) and (14, 6), replace the outline of its
    // last step.
    Pixel(p, 13, 5, rubber);
    Pixel(p, 14, 6, rubber);
    Pixel(p, 14, 5, rubber);
}

void Delete(QPainter& p)
{
    for (int i = 0; i < 11; ++i)
    {
        p.fillRect(2 + i, 2 + i, 2, 2, darkRed);
        p.fillRect(12 - i, 2 + i, 2, 2, darkRed);
    }
    // A second loop, not part of the first: the dark 2 x 2 block of the next step covers the pixel
    // that the red line has just reached, so the red must come after all the dark blocks.
    for (int i = 0; i < 10; ++i)
    {
        Pixel(p, 3 + i, 3 + i, red);
        Pixel(p, 12 - i, 3 + i, red);
    }
}

void Notes(QPainter& p)
{
    p.fillRect(2, 2, 12, 13, yellow);
    p.fillRect(2, 2, 12, 1, QColor(160, 130, 20));
    p.fillRect(2, 14, 12, 1, QColor(160, 130, 20));
    p.fillRect(2, 2, 1, 13, QColor(160, 130, 20));
    p.fillRect(13, 2, 1, 13, QColor(160, 130, 20));
    for (int y = 6; y <= 12; y += 2)
        p.fillRect(4, y, 8, 1, QColor(120, 100, 40));
    // Spiral binding along the top.
    for (int x = 4; x <= 11; x += 3)
        p.fillRect(x, 1, 1, 3, outline);
}

void Paste(QPainter& p)
{
    const QColor board(180, 120, 60), boardEdge(100, 60, 20), clip(170, 170, 180);
    p.fillRect(1, 2, 11, 13, board);
    p.fillRect(1, 2, 11, 1, boardEdge);
    p.fillRect(1, 14, 11, 1, boardEdge);
    p.fillRect(1, 2, 1, 13, boardEdge);
    p.fillRect(11, 2, 1, 13, boardEdge);
    p.fillRect(4, 1, 5, 3, clip);
    p.fillRect(4, 1, 5, 1, outline);
    p.fillRect(4, 3, 5, 1, outline);
    // Drawn last to lie over the board. Its cut corner starts at column 12, one past the board's
    // last column, so the erased pixels make no hole in the board.
    Page(p, 6, 5, 9, 10, true);
}

void Goto(QPainter& p)
{
    Page(p, 5, 1, 10, 14, true);
    // An arrow pointing into the page.
    p.fillRect(0, 7, 7, 3, darkBlue);
    p.fillRect(1, 8, 6, 1, QColor(90, 150, 255));
    // The head's columns shrink by two as they go right, 9, 7, 5, 3 and 1 pixels high, and start
    // one row lower each time, so they stay centred on row 8, the middle of the shaft.
    for (int i = 0; i < 5; ++i)
        p.fillRect(7 + i, 4 + i, 1, 9 - 2 * i, darkBlue);
    for (int i = 0; i < 3; ++i)
        p.fillRect(7 + i, 6 + i, 1, 5 - 2 * i, QColor(90, 150, 255));
}

void Search(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(outline, 1.6));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setPen(QPen(QColor(255, 255, 255), 1.2));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this is
    // the quarter from 90 to 180 degrees, a glint at the upper left of the lens.
    p.drawArc(QRectF(3.5, 3.5, 5, 5), 90 * 16, 90 * 16);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The handle starts over the rim of the lens and ends at pixel 15, the last of the cell.
    for (int i = 0; i < 5; ++i)
        p.fillRect(9 + i, 9 + i, 3, 3, QColor(120, 70, 20));
}

// Two arrows chasing each other round a circle.
void Refresh(QPainter& p, const QColor& fill, const QColor& edge)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF ring(2.5, 2.5, 11, 11);
    p.setBrush(Qt::NoBrush);
    // The wide dark stroke goes down first and the 1.6 wide fill over it, which leaves 0.9 of edge
    // on both sides. Flat caps keep the strokes from running into the 50 degree gaps between the
    // arcs.
    p.setPen(QPen(edge, 3.4, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(ring, 30 * 16, 130 * 16);
    p.drawArc(ring, 210 * 16, 130 * 16);
    p.setPen(QPen(fill, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(ring, 30 * 16, 130 * 16);
    p.drawArc(ring, 210 * 16, 130 * 16);
    // Arrow heads at the end of each arc.
    p.setPen(QPen(edge, 0.8));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({QPointF(9.5, 0.5), QPointF(14.5, 3.5), QPointF(9.5, 7.0)}));
    p.drawPolygon(QPolygonF({QPointF(6.5, 9.0), QPointF(1.5, 12.5), QPointF(6.5, 15.5)}));
    p.setRenderHint(QPainter::Antialiasing, false);
}

void Update(QPainter& p)
{
    Refresh(p, QColor(80, 220, 80), darkGreen);
}

// The digit 5 in a 5 x 7 pixel font, top row first.
void Five(QPainter& p, int x, int y, const QColor& fill, const QColor& edge)
{
    static const char* const rows[] = {"#####", "#....", "####.", "....#",
                                       "....#", "#...#", ".###."};
    // One pixel larger than the digit on every side, so the digit stays readable over whatever
    // lies beneath. At (9, 8) the box covers columns 8 to 14 and rows 7 to 15, just inside the
    // cell.
    p.fillRect(x - 1, y - 1, 7, 9, edge);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            Pixel(p, x + c, y + r, rows[r][c] == '#' ? fill : edge);
}

void Update5(QPainter& p)
{
    Refresh(p, QColor(80, 220, 80), darkGreen);
    Five(p, 9, 8, QColor(255, 255, 255), blue);
}

void StopUpdate(QPainter& p)
{
    const QPolygon octagon({QPoint(5, 1), QPoint(10, 1), QPoint(14, 5), QPoint(14, 10),
                            QPoint(10, 14), QPoint(5, 14), QPoint(1, 10), QPoint(1, 5)});
    p.setPen(darkRed);
    p.setBrush(red);
    p.drawPolygon(octagon);
    p.fillRect(4, 7, 8, 2, QColor(255, 255, 255));
}

void Globe(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(darkBlue, 1.0));
    p.setBrush(QColor(70, 140, 230));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    // Land.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 170, 60));
    QPainterPath land;
    land.moveTo(4, 4);
    land.cubicTo(7, 2, 9, 5, 7, 7);
    land.cubicTo(5, 9, 7, 11, 5, 13);
    land.cubicTo(3, 11, 2, 7, 4, 4);
    p.drawPath(land);
    QPainterPath land2;
    land2.moveTo(10, 8);
    land2.cubicTo(13, 7, 14, 10, 12, 12);
    land2.cubicTo(10, 13, 9, 10, 10, 8);
    p.drawPath(land2);
    // Meridian and equator.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 225, 255), 0.8));
    p.drawEllipse(QRectF(5.0, 1.5, 6, 13));
    p.drawLine(QPointF(1.5, 8.0), QPointF(14.5, 8.0));
    p.setRenderHint(QPainter::Antialiasing, false);
}

// An hourglass with its sand in the upper bulb (time left) or all run down.
void Hourglass(QPainter& p, bool running)
{
    const QColor frame(120, 70, 20), glass(225, 240, 255), sand(235, 185, 60);
    p.fillRect(3, 1, 10, 2, frame);
    p.fillRect(3, 13, 10, 2, frame);
    for (int i = 0; i < 5; ++i)
    {
        // The width narrows by two a row but not below 2: 8, 6, 4, 2 and 2. The lower bulb uses
        // the same widths counted upwards from row 12, so the two halves mirror each other.
        const int w = 8 - 2 * i < 2 ? 2 : 8 - 2 * i;
        const int x = 8 - w / 2;
        // Upper bulb rows 3-7, lower bulb rows 8-12.
        p.fillRect(x - 1, 3 + i, w + 2, 1, outline);
        p.fillRect(x, 3 + i, w, 1, glass);
        p.fillRect(x - 1, 12 - i, w + 2, 1, outline);
        p.fillRect(x, 12 - i, w, 1, glass);
    }
    if (running)
    {
        // Sand in both bulbs, joined by a stream one pixel wide at column 7.
        p.fillRect(5, 5, 6, 1, sand);
        p.fillRect(6, 6, 4, 1, sand);
        p.fillRect(7, 7, 2, 1, sand);
        p.fillRect(7, 8, 1, 3, sand);
        p.fillRect(6, 11, 4, 1, sand);
        p.fillRect(5, 12, 6, 1, sand);
    }
    else
    {
        // The pile has the glass widths of rows 12 to 9, so it fills the lower bulb up to the
        // neck.
        p.fillRect(4, 12, 8, 1, sand);
        p.fillRect(5, 11, 6, 1, sand);
        p.fillRect(6, 10, 4, 1, sand);
        p.fillRect(7, 9, 2, 1, sand);
    }
}

void EndedItems(QPainter& p)
{
    Hourglass(p, false);
}

void OpenItems(QPainter& p)
{
    Hourglass(p, true);
}

void MyItems(QPainter& p)
{
    const QColor skin(250, 200, 150), shirt(40, 110, 200);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(outline, 1.0));
    p.setBrush(shirt);
    p.drawRoundedRect(QRectF(2.5, 9.5, 11, 6), 3, 3);
    p.setBrush(skin);
    p.drawEllipse(QRectF(4.5, 1.5, 7, 7));
    p.setRenderHint(QPainter::Antialiasing, false);
}

void Display(QPainter& p)
{
    // A monitor showing two seven-segment digits.
    p.fillRect(0, 1, 16, 11, outline);
    p.fillRect(1, 2, 14, 9, QColor(0, 0, 0));
    p.fillRect(6, 12, 4, 2, grey);
    p.fillRect(3, 14, 10, 1, outline);
    const QColor lit(0, 255, 0);
    // All seven segments are lit, so both digits read 8.
    for (int x : {3, 9})
    {
        p.fillRect(x + 1, 3, 3, 1, lit);
        p.fillRect(x + 1, 6, 3, 1, lit);
        p.fillRect(x + 1, 9, 3, 1, lit);
        p.fillRect(x, 4, 1, 2, lit);
        p.fillRect(x + 4, 4, 1, 2, lit);
        p.fillRect(x, 7, 1, 2, lit);
        p.fillRect(x + 4, 7, 1, 2, lit);
    }
}

void About(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(darkBlue, 1.0));
    p.setBrush(QColor(60, 120, 220));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor white(255, 255, 255);
    p.fillRect(7, 3, 2, 2, white);
    p.fillRect(6, 6, 3, 1, white);
    p.fillRect(7, 7, 2, 5, white);
    p.fillRect(6, 12, 4, 1, white);
}

using Painter = void (*)(QPainter&);

// The drawing function for a command, or null for a command without a picture. The lambdas capture
// nothing, which lets them convert to the plain function pointer; they fix the colours of the
// shared star.
Painter PainterFor(int id)
{
    switch (id)
    {
    case ID_ITEM_ADD:
        return Add;
    case ID_ITEM_EDIT:
        return Edit;
    case ID_ITEM_DELETE:
        return Delete;
    case ID_FLAG_RED:
        return [](QPainter& p) { Star(p, QColor(230, 30, 30), darkRed); };
    case ID_FLAG_WHITE:
        return [](QPainter& p) { Star(p, QColor(255, 255, 255), grey); };
    case ID_FLAG_BLUE:
        return [](QPainter& p) { Star(p, QColor(40, 90, 230), darkBlue); };
    case ID_ITEM_NOTES:
        return Notes;
    case ID_EDIT_PASTE:
        return Paste;
    case ID_ITEM_GOTO:
        return Goto;
    case ID_TOOLS_SEARCH:
        return Search;
    case ID_ITEM_UPDATE:
        return Update;
    case ID_ITEM_UPDATE5:
        return Update5;
    case ID_ITEM_STOP_UPDATE:
        return StopUpdate;
    case ID_TOOLS_GOTO_EBAY:
        return Globe;
    case ID_VIEW_ENDED_ITEMS:
        return EndedItems;
    case ID_VIEW_OPEN_ITEMS:
        return OpenItems;
    case ID_VIEW_MY_ITEMS:
        return MyItems;
    case ID_VIEW_DISPLAY:
        return Display;
    case ID_APP_ABOUT:
        return About;
    default:
        return nullptr;
    }
}
} // namespace

QImage ToolbarStrip(int scale)
{
    const int count = CCommandTable::ToolbarButtonCount();
    // Zero or a negative scale counts as 1. Three buttons at scale 2 give a strip of 96 x 32
    // pixels.
    scale = std::max(scale, 1);
    QImage strip(count * toolbarImageSize * scale, toolbarImageSize * scale,
                 QImage::Format_ARGB32_Premultiplied);
    // The same drawing in the same 16-pixel coordinates: the shapes come out
    // at the larger size's full resolution, the pixel runs as sharp blocks.
    strip.setDevicePixelRatio(scale);
    // A new QImage holds undefined pixels, so it is cleared before anything is drawn.
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    int index = 0;
    for (int id : CCommandTable::ToolbarLayout())
    {
        // A zero entry in the layout has no cell; it must not advance the index.
        if (id == 0)
            continue;
        if (Painter paint = PainterFor(id))
        {
            painter.save();
            // Set before the translation, so in strip coordinates. It keeps soft edges and wide
            // strokes out of the neighbouring cells.
            painter.setClipRect(index * toolbarImageSize, 0, toolbarImageSize, toolbarImageSize);
            painter.translate(index * toolbarImageSize, 0);
            // Shapes drawn over the page corners are composed normally; the
            // transparent cut-outs above replace what is beneath them.
            paint(painter);
            painter.restore();
        }
        // Counts buttons without a picture too: their cell stays empty and the later pictures
        // still match their buttons.
        ++index;
    }
    return strip;
}

QIcon ToolbarIcon(int index)
{
    // One picture per scale a screen may have; the icon picks the one for
    // the toolbar's size in device pixels, so nothing is scaled up blurred.
    static const QImage strips[] = {ToolbarStrip(1), ToolbarStrip(2), ToolbarStrip(3)};
    // The first strip has scale 1, so its width is 16 times the button count: with three buttons,
    // index 2 ends at 48 and passes, index 3 would end at 64 and gives the null icon.
    if (index < 0 || (index + 1) * toolbarImageSize > strips[0].width())
        return QIcon();
    QIcon icon;
    for (int scale = 1; scale <= 3; ++scale)
    {
        const int size = toolbarImageSize * scale;
        // copy takes real pixels, hence the scaled size. The copy also inherits the strip's pixel
        // ratio, which is set back to 1 so that the picture counts as 32 x 32 at scale 2, not as
        // 16 x 16.
        QImage picture = strips[scale - 1].copy(index * size, 0, size, size);
        picture.setDevicePixelRatio(1.0);
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}
