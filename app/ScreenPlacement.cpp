/*
 * Picks a screen, sizes the window to its contents and moves it to the middle.
 */
#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget& window)
{
    const QWidget* parent = window.parentWidget();
    const QScreen* screen = parent ? parent->screen() : window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Comes before the frame is measured, so the centring uses the new size.
    window.adjustSize();
    const QRect area = screen->availableGeometry();
    QRect placed(QPoint(), window.frameGeometry().size());
    placed.moveCenter(area.center());
    window.move(FitOnScreen(placed).topLeft());
}
