#pragma once

#include "Kivo5DisplayExport.h"

// What a host program may do with a display: size limits and features,
// chosen by the host's profile code.
struct KIVO5DISPLAY_EXPORT CDisplayProfile
{
    // The host codes of this system's programs: Lotwick's countdowns, and
    // Kivo Timer, which grants everything but logging.
    static constexpr int lotwickCode = 10;
    static constexpr int kivoTimerCode = 20;

    int m_nMaxDigitHeight = 50; // pixels
    int m_nMaxAnalogSize = 650; // pixels
    int m_bLogging = 0;
    int m_nMaxFontSize = 30; // points
    int m_bHardwareInput = 0;
    int m_bHardwareOutput = 0;
    int m_bThresholds = 0;
    int m_bScoreboard = 0;
    int m_bRemoteMessage = 0;
    int m_bNegativeTimes = 0;
    int m_bCloseAtZero = 0;

    // The profile of a host code; dpiY is the screen's vertical resolution
    // (0 when there is no window: the font limit is then 30 points).
    static CDisplayProfile FromCode(int code, int dpiY);
};
