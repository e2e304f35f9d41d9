#pragma once

class CBar;
class CDisplayMgr;
class QWidget;

// The property sheets of a display and of its bars, as the display and the
// bars open them. The sheets (src/sheets/) supply them, so nothing of the
// display's model needs to know a sheet or a page.

// Shows the sheet of the bar's kind modally; false for a bar without one.
bool ShowBarSheet(CBar& bar);

// Shows the display's own sheet modally.
void ShowDisplaySheet(CDisplayMgr& display, QWidget* parent);
