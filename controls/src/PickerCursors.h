#pragma once

#include <QCursor>
#include <QImage>

// The two cursors of the date-and-time picker: 32 x 32, two colours, hot spot
// (1, 1), an arrow in the top left corner with a small clock face or a small
// calendar grid at the lower right.
enum class PickerCursor
{
    Clock,
    Calendar
};

// Black, white and transparent pixels only.
QImage PickerCursorImage(PickerCursor which);
QCursor MakePickerCursor(PickerCursor which);
