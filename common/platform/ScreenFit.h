#pragma once

#include "LotwickCommonExport.h"

#include <QMargins>
#include <QRect>

// Where windows go on the screens there are now, whatever was stored when
// other screens, another size or another scale factor were in use.

// The rectangle moved (and, when it is larger, shrunk) into the available
// area of the screen it mostly lies on; a rectangle on no present screen
// goes onto the primary screen. Unchanged when no screen is known. The
// decoration the desktop draws around the rectangle (the window's title bar
// and borders) is to fit as well.
LOTWICKCOMMON_EXPORT QRect FitOnScreen(const QRect& rect, const QMargins& decoration = QMargins());
