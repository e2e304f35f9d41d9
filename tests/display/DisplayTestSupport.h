#pragma once

#include "KivoDisplay.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A host window that records the display's notifications.
class RecordingHost : public QWidget
{
public:
    bool event(QEvent* event) override;

    std::vector<int> codes;
    std::vector<CDisplayMgr*> senders;
};

// A display manager that records what it asks the host to repaint.
class RecordingDisplayMgr : public CDisplayMgr
{
public:
    void InvalidateRect(const QRect& rect) override;

    std::vector<QRect> invalidated;
};

// Display colours (0x00BBGGRR) of the host program's countdown.
namespace Colors
{
constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t red = 0x0000FF;
constexpr std::uint32_t darkRed = 0x000030;
constexpr std::uint32_t green = 0x00FF00;
constexpr std::uint32_t darkGreen = 0x003000;
constexpr std::uint32_t yellow = 0x00FFFF;
constexpr std::uint32_t darkYellow = 0x003030;
constexpr std::uint32_t blue = 0xFF0000;
constexpr std::uint32_t white = 0xFFFFFF;
} // namespace Colors

// The bar's own record as Serialize writes it.
std::string SerializeBar(CBar& bar);
// One update, then the whole display drawn at (0, 0) into an image of its size.
QImage RenderDisplay(CDisplayMgr& manager);
// How many pixels of the image have the display colour.
int CountPixels(const QImage& image, std::uint32_t color);

// The pixel as a display colour.
std::uint32_t PixelRef(const QImage& image, int x, int y);

// The bar as a display file holds it: its object record, then its fields.
std::string StoreBarObject(const CBar& bar);
// The bar read back from such bytes, in the class they name (null when it
// is no bar).
std::unique_ptr<CBar> LoadBarObject(const std::string& bytes);

// One update of the display, then one paint of it at its position onto a
// magenta window of its size; saved under the name in
// $LOTWICK_DISPLAY_PNG_DIR when that is set, for a look.
QImage UpdateAndPaint(CDisplayMgr& manager, const char* pngName);

// The clock stands still at 2009-06-14 12:00:00 local time, on a whole
// second.
void FreezeClock();
// Moves the frozen clock on until the tick count modulo the period is the
// phase.
void AdvanceTickTo(std::int64_t phase, std::int64_t period);

// Countdown end this many seconds (fractions allowed) after the frozen now.
void SetCountdownLeft(CDisplayMgr& manager, double seconds);
