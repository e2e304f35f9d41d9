#include "CDisplayProfile.h"

#include <cmath>

namespace
{
// The host program of this system.
constexpr int profileLotwick = 10;
} // namespace

CDisplayProfile CDisplayProfile::FromCode(int code, int dpiY)
{
    CDisplayProfile profile;
    if (code == profileLotwick)
    {
        profile.m_nMaxDigitHeight = 200;
        profile.m_nMaxAnalogSize = 800;
        profile.m_bHardwareInput = 1;
        profile.m_bHardwareOutput = 1;
        profile.m_bThresholds = 1;
        profile.m_bNegativeTimes = 1;
    }
    profile.m_nMaxFontSize =
        dpiY > 0 ? static_cast<int>(std::lround(profile.m_nMaxDigitHeight * 72.0 / dpiY)) : 30;
    return profile;
}
