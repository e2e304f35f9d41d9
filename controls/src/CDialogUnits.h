#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// Dialog units to pixels, the way a dialog template is laid out: from the
// dialog font's average character width and height (x = units * width / 4,
// y = units * height / 8).
class CDialogUnits
{
public:
    // Measures the dialog font as it renders on the given widget's screen.
    explicit CDialogUnits(const QFont& font = DialogFont());

    // The font every dialog of the library uses: Arial (Liberation Sans) 8 pt.
    static QFont DialogFont();

    int X(int units) const;
    int Y(int units) const;
    QSize Size(int widthUnits, int heightUnits) const;
    QRect Rect(int x, int y, int width, int height) const;
    QRect Rect(const QRect& units) const
    {
        return Rect(units.x(), units.y(), units.width(), units.height());
    }

    int BaseWidth() const { return m_baseWidth; }
    int BaseHeight() const { return m_baseHeight; }

private:
    int m_baseWidth;
    int m_baseHeight;
};
