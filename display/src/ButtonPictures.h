#pragma once

#include <QColor>
#include <QImage>

// The library's own control button pictures: a bevelled button face with
// the button's symbol and name, for the states up (0), down or active (1)
// and disabled (2). All states of one button have the same size. For the
// user-interface thread only, as the rest of the library.
// Made at the device pixel ratio given (its ratio set), for a sharp picture
// on a scaled screen; its logical size is the same at every ratio.
QImage MakeButtonPicture(int button, int state, double ratio = 1.0);

// The system's button face colour (light grey without a GUI application).
QColor ButtonFaceColor();
