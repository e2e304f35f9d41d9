/*
 * Configures countdown displays and their parts with shared settings. Prepare readies the display
 * itself, AddWarnings gives it its thresholds, and SetUpTimeBar and CaptionFont supply the look of
 * the digits and captions; the functions keep no state of their own.
 */
#include "CountdownDisplays.h"

#include "KivoDisplay.h"
#include "SettingsKeyAccess.h"

#include <cstring>
#include <memory>

namespace CountdownDisplays
{
namespace
{
struct Warning
{
    double seconds;
    // Colours are 0x00BBGGRR, red in the lowest byte, so 0x0000FFFF is red plus green: yellow.
    std::uint32_t lit;
    std::uint32_t unlit;
};
// Red (255, 0, 0) / (48, 0, 0), yellow (255, 255, 0) / (48, 48, 0).
constexpr Warning warnings[] = {
    {300.0, 0x000000FF, 0x00000030},
    {3600.0, 0x0000FFFF, 0x00003030},
};

// Font record fields of the captions.
constexpr std::uint8_t strokeOutput = 3;
constexpr std::uint8_t strokeClipping = 2;
constexpr std::uint8_t draftQuality = 1;
constexpr std::uint8_t variablePitchSansSerif = 0x22;
} // namespace

void Prepare(CDisplayMgr& display, QWidget& window)
{
    display.SetMode(CW_MODE_COUNTDOWN);
    display.Initialize(&window, hostProfile);
    display.m_strSettingsKey = programKeyPath;
}

void SetUpTimeBar(CBarTimeDigital& bar)
{
    bar.m_nFormat = timeFormat;
    bar.m_crBright = green;
    bar.m_crDim = darkGreen;
    bar.m_crBackground = black;
    bar.m_bUseThresholdColors = 1;
}

void AddWarnings(CDisplayMgr& display)
{
    for (const Warning& w : warnings)
    {
        auto threshold = std::make_unique<CThreshold>();
        threshold->SetTime(w.seconds);
        threshold->SetHiColor(w.lit, 1);
        threshold->SetLoColor(w.unlit, 1);
        // A unique_ptr cannot be copied, so the threshold is handed over with a move.
        display.m_arThresholds.Add(std::move(threshold));
    }
}

LogFont CaptionFont(int points)
{
    // Adding 36, half of 72, rounds the division: 8 points give (768 + 36) / 72 = 11, so the
    // height is -11.
    LogFont font;
    // Rounded to the nearest pixel; negative: the characters without leading.
    font.height = -((points * 96 + 36) / 72);
    font.weight = 400;
    font.outPrecision = strokeOutput;
    font.clipPrecision = strokeClipping;
    font.quality = draftQuality;
    font.pitchAndFamily = variablePitchSansSerif;
    std::strcpy(font.faceName, "Arial");
    return font;
}
} // namespace CountdownDisplays
