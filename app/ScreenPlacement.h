#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Where windows go on the screens there are now, whatever was stored when
// other screens, another size or another scale factor were in use.

// The rectangle moved (and, when it is larger, shrunk) into the available
// area of the screen it mostly lies on; a rectangle on no present screen
// goes onto the primary screen. Unchanged when no screen is known. The
// decoration the desktop draws around the rectangle (the window's title bar
// and borders) is to fit as well.
QRect FitOnScreen(const QRect& rect, const QMargins& decoration = QMargins());

// Centres a top-level window on the available area of its parent's screen
// (or the primary one): for windows that open while the main window is not
// shown yet.
void CentreOnScreen(QWidget& window);
