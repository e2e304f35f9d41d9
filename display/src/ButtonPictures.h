#pragma once

#include <QColor>
#include <QImage>

// The library's own control button pictures: a bevelled button face with
// the button's symbol and name, for the states up (0), down or active (1)
// and disabled (2). All states of one button have the same size. For the
// user-interface thread only, as the rest of the library.
QImage MakeButtonPicture(int button, int state);

// The system's button face colour (light grey without a GUI application).
QColor ButtonFaceColor();
