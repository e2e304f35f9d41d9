#pragma once

#include "LogFont.h"

#include <cstdint>

class CBarTimeDigital;
class CDisplayMgr;
class QWidget;

// What the large display and the timer window have in common: countdown mode
// on the program's settings key, a green seven-segment time bar that takes
// its colours from the active warning, the two warnings (yellow at one hour,
// red at five minutes) and the caption font.
namespace CountdownDisplays
{
constexpr int hostProfile = 10;
constexpr std::uint32_t green = 0x0000FF00;
constexpr std::uint32_t darkGreen = 0x00003000;
constexpr std::uint32_t black = 0x00000000;
// "D HH:MM:SS"
constexpr int timeFormat = 14;

// SetMode, Initialize on the window and the settings key.
void Prepare(CDisplayMgr& display, QWidget& window);
// Format, colours and the use of the warning colours; the digit geometry is
// the caller's.
void SetUpTimeBar(CBarTimeDigital& bar);
// The 300-second warning, then the 3600-second one.
void AddWarnings(CDisplayMgr& display);
// Arial of the size in points at 96 pixels per inch, as a character height.
LogFont CaptionFont(int points);
} // namespace CountdownDisplays
