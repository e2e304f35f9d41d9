#pragma once

class CBarCaption;
class CBarTimeDigital;
class CDisplayMgr;

// Kivo Timer's display policies.

// The display a new file starts with: a caption over a large digital time,
// in stopwatch mode.
void BuildDefaultDisplay(CDisplayMgr& display);
// The default display's two bars, appended at the bottom: a caption in
// large white letters, and large red seven-segment digits that take the
// thresholds' colours.
CBarCaption* AddDefaultCaption(CDisplayMgr& display, const char* text);
CBarTimeDigital* AddDefaultTimeBar(CDisplayMgr& display);

// The time format this program gives a mode: clock "HH:MM:SS", stopwatch
// "H:MM:SS.th", timer "H:MM:SS", countdown "D HH:MM:SS".
int ModeFormat(int mode);
// After a mode change: time bars showing one of the modes' formats take
// the new mode's; a format the user chose otherwise stays. True when a bar
// changed (the layout must be redone).
bool ApplyModeFormat(CDisplayMgr& display);

// How often the display must be updated for what its visible bars show:
// fractions of a second and scrolling captions want more than whole seconds.
int UpdateIntervalMs(const CDisplayMgr& display);
