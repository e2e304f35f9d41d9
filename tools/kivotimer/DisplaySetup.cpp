/*
 * Sets up a new display's bars and keeps time formats and update rate in line with what a display
 * shows. ModeFormat maps a mode to a format number; ApplyModeFormat carries that over to existing
 * time bars, and UpdateIntervalMs derives the refresh interval from the bars' formats and
 * scrolling. State lives in the display passed in, so each function works from its current mode
 * and bars.
 */
#include "DisplaySetup.h"

#include "KivoDisplay.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace
{
constexpr int formatSeconds = 8;      // H:MM:SS
constexpr int formatHundredths = 10;  // H:MM:SS.th
constexpr int formatClock = 13;       // HH:MM:SS
constexpr int formatDaysSeconds = 14; // D HH:MM:SS

// Update intervals: 10 ms matches the step of a hundredths digit, 20 ms gives five updates per
// tenth, 50 ms twenty per second.
constexpr int wholeSecondsMs = 50;
constexpr int tenthsMs = 20;
constexpr int finerMs = 10;
constexpr int scrollingMs = 20;

LogFont CaptionFont()
{
    LogFont font;
    font.height = -40;
    font.weight = 700;
    font.outPrecision = 3;
    font.clipPrecision = 2;
    font.quality = 1;
    font.pitchAndFamily = 0x22;
    std::strcpy(font.faceName, "Liberation Sans");
    return font;
}
} // namespace

void BuildDefaultDisplay(CDisplayMgr& display)
{
    display.SetMode(CW_MODE_STOPWATCH);
    display.m_nMinDisplayWidth = 600;
    display.m_strDisplayName = "Kivo Timer";
    display.GetBackground().m_crColor = 0x000000;
    AddDefaultCaption(display, "Kivo Timer");
    AddDefaultTimeBar(display);
}

CBarCaption* AddDefaultCaption(CDisplayMgr& display, const char* text)
{
    auto* caption = static_cast<CBarCaption*>(display.AddBar(barCaption));
    caption->SetCaptionText(text);
    caption->m_crBright = 0xFFFFFF;
    caption->m_crBackground = 0x000000;
    const LogFont font = CaptionFont();
    caption->SetFont(&font);
    return caption;
}

CBarTimeDigital* AddDefaultTimeBar(CDisplayMgr& display)
{
    auto* time = static_cast<CBarTimeDigital*>(display.AddBar(barTimeDigital));
    time->m_nFormat = formatHundredths;
    // One cell per character of the format's name: "H:MM:SS.th" gives 10. That this equals the
    // format's number is chance; "HH:MM:SS" is number 13 with 8 cells.
    time->m_nCharCount = static_cast<int>(std::strlen(CBarTime::GetFormatName(formatHundredths)));
    time->m_nDigitHeight = 160;
    time->m_nDigitWidth = 96;
    time->m_nSegmentWeight = 16;
    time->m_nSegmentGap = 3;
    time->m_nBorder = 8;
    time->m_crBright = 0x0000FF; // red
    time->m_crDim = 0x000030;
    time->m_crBackground = 0x000000;
    time->m_bUseThresholdColors = 1;
    // Comes after the digit sizes and colours, so that the bitmaps can be made from the values set
    // here.
    time->GenerateDigitBitmaps(nullptr);
    return time;
}

int ModeFormat(int mode)
{
    switch (mode)
    {
    case CW_MODE_CLOCK:
        return formatClock;
    case CW_MODE_STOPWATCH:
        return formatHundredths;
    case CW_MODE_TIMER:
        return formatSeconds;
    default:
        return formatDaysSeconds;
    }
}

bool ApplyModeFormat(CDisplayMgr& display)
{
    // Reads the display's current mode, so the new mode must be set before the call.
    const int format = ModeFormat(display.GetMode());
    bool changed = false;
    for (int i = 0; i < display.GetBarCount(); ++i)
    {
        auto* time = dynamic_cast<CBarTime*>(display.GetBar(i));
        if (time == nullptr || time->m_nFormat == format)
            continue;
        const int current = time->m_nFormat;
        // Any of the four modes' formats is replaced, whichever mode it came from. From stopwatch
        // to timer, format 10 becomes 8 and the cells drop from 10 to 7.
        if (current != formatSeconds && current != formatHundredths && current != formatClock &&
            current != formatDaysSeconds)
            continue;
        time->m_nFormat = format;
        time->m_nCharCount = static_cast<int>(std::strlen(CBarTime::GetFormatName(format)));
        changed = true;
    }
    return changed;
}

int UpdateIntervalMs(const CDisplayMgr& display)
{
    // Starts at the slowest rate and is only ever lowered, so the most demanding visible bar
    // decides: hundredths beside a scrolling caption give 10 ms.
    int interval = wholeSecondsMs;
    for (int i = 0; i < display.GetBarCount(); ++i)
    {
        const CBar* bar = display.GetBar(i);
        if (!bar->m_bVisible)
            continue;
        if (const auto* time = dynamic_cast<const CBarTime*>(bar))
        {
            // ".th" must be looked for before ".t", which it contains; the other way round,
            // hundredths would get 20 ms.
            const std::string_view name = CBarTime::GetFormatName(time->m_nFormat);
            if (name.find(".th") != std::string_view::npos)
                interval = std::min(interval, finerMs);
            else if (name.find(".t") != std::string_view::npos)
                interval = std::min(interval, tenthsMs);
        }
        else if (const auto* caption = dynamic_cast<const CBarCaption*>(bar))
        {
            if (caption->m_nScrollSpeed > 0)
                interval = std::min(interval, scrollingMs);
        }
    }
    return interval;
}
