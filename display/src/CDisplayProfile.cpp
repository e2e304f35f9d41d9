/*
 * Turns a product code into the limits and features of a display; an unknown code keeps the
 * defaults of the class.
 */
#include "CDisplayProfile.h"

#include <cmath>

CDisplayProfile CDisplayProfile::FromCode(int code, int dpiY)
{
    CDisplayProfile profile;
    if (code == lotwickCode)
    {
        profile.m_nMaxDigitHeight = 200;
        profile.m_nMaxAnalogSize = 800;
        profile.m_bHardwareInput = 1;
        profile.m_bHardwareOutput = 1;
        profile.m_bThresholds = 1;
        profile.m_bNegativeTimes = 1;
    }
    else if (code == kivoTimerCode)
    {
        profile.m_nMaxDigitHeight = 400;
        profile.m_nMaxAnalogSize = 800;
        profile.m_bHardwareInput = 1;
        profile.m_bHardwareOutput = 1;
        profile.m_bThresholds = 1;
        profile.m_bScoreboard = 1;
        profile.m_bRemoteMessage = 1;
        profile.m_bNegativeTimes = 1;
        profile.m_bCloseAtZero = 1;
    }
    // Converts the digit height from pixels to points: 200 pixels at 96 dpi give 200 * 72 / 96 =
    // 150. Without a usable resolution the limit is 30.
    profile.m_nMaxFontSize =
        dpiY > 0 ? static_cast<int>(std::lround(profile.m_nMaxDigitHeight * 72.0 / dpiY)) : 30;
    return profile;
}
