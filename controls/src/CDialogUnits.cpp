/*
 * Measures a font once and scales dialog units by the result in integer arithmetic, keeping both
 * base sizes at 1 or more.
 */
#include "CDialogUnits.h"

#include <QFontMetrics>
#include <QString>

CDialogUnits::CDialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    // Average width over the 52 letters, rounded as dialog templates do.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Rounds the 52-letter average to the nearest pixel: 340 / 26 is 13, and (13 + 1) / 2 gives 7.
    m_baseWidth = (letters / 26 + 1) / 2;
    m_baseHeight = metrics.height();
    if (m_baseWidth < 1)
        m_baseWidth = 1;
    if (m_baseHeight < 1)
        m_baseHeight = 1;
}

QFont CDialogUnits::DialogFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

int CDialogUnits::X(int units) const
{
    return units * m_baseWidth / 4;
}

int CDialogUnits::Y(int units) const
{
    return units * m_baseHeight / 8;
}

QSize CDialogUnits::Size(int widthUnits, int heightUnits) const
{
    return QSize(X(widthUnits), Y(heightUnits));
}

QRect CDialogUnits::Rect(int x, int y, int width, int height) const
{
    // Position and size are truncated separately, so adjoining rectangles can differ by a pixel.
    return QRect(X(x), Y(y), X(width), Y(height));
}
