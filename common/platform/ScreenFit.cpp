/*
 * Finds the screen that shares the largest area with a rectangle, then shrinks and shifts the
 * rectangle into that screen's usable part.
 */
#include "ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace
{
long long Area(const QRect& rect)
{
    return rect.isEmpty() ? 0 : static_cast<long long>(rect.width()) * rect.height();
}

const QScreen* ScreenFor(const QRect& rect)
{
    const QScreen* best = nullptr;
    long long bestArea = 0;
    for (const QScreen* screen : QGuiApplication::screens())
    {
        const long long area = Area(screen->geometry().intersected(rect));
        if (area > bestArea)
        {
            best = screen;
            bestArea = area;
        }
    }
    return best ? best : QGuiApplication::primaryScreen();
}
} // namespace

QRect FitOnScreen(const QRect& rect, const QMargins& decoration)
{
    const QScreen* screen = ScreenFor(rect);
    if (!screen)
        return rect;
    const QRect area = screen->availableGeometry() - decoration;
    if (area.isEmpty())
        return rect;
    QRect fitted(rect.topLeft(), rect.size().boundedTo(area.size()));
    // QRect::right() is left + width - 1, hence the + 1: in an area from 0 to 1919, a window 800
    // wide may start at 1120 at most. The shrinking above keeps the upper bound from dropping
    // below the lower one, as std::clamp requires.
    fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() + 1 - fitted.height()));
    return fitted;
}
