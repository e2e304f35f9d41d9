#pragma once

#include "ScreenFit.h"

class QWidget;

// Centres a top-level window on the available area of its parent's screen
// (or the primary one): for windows that open while the main window is not
// shown yet.
void CentreOnScreen(QWidget& window);
