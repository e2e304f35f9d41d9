#include "CClock.h"
#include "DisplayTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A clock bar with an offset shows the time of day at that offset, also
// when the offset takes it past midnight either way.
TEST(ClockOffset, CrossingMidnightWrapsRoundTheDay)
{
    FreezeClock(); // 12:00:00
    RecordingHost host;
    CDisplayMgr manager;
    manager.Initialize(&host, 10);
    manager.SetMode(CW_MODE_CLOCK);
    auto* digital = static_cast<CBarTimeDigital*>(manager.AddBar(barTimeDigital));
    auto* analog = static_cast<CBarTimeAnalog*>(manager.AddBar(barTimeAnalog));
    auto* indicators = static_cast<CBarIndicators*>(manager.AddBar(barIndicators));
    ASSERT_NE(digital, nullptr);
    ASSERT_NE(analog, nullptr);
    ASSERT_NE(indicators, nullptr);
    digital->m_b24Hour = 1;

    struct Case
    {
        int offset;
        const char* digits; // 24 hours
        const char* lamp;   // 12 hours
        const char* half;   // the lamp that is on
        double hourAngle;
    };
    const Case cases[] = {
        {0, "12:00:00", "12:00:00", "PM", 0.0},   {2, "14:00:00", "2:00:00", "PM", 60.0},
        {13, "01:00:00", "1:00:00", "AM", 30.0},  {-13, "23:00:00", "11:00:00", "PM", 330.0},
        {-12, "00:00:00", "12:00:00", "AM", 0.0}, {12, "00:00:00", "12:00:00", "AM", 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.offset);
        digital->m_nClockOffset = c.offset;
        analog->m_nClockOffset = c.offset;
        indicators->m_nClockOffset = c.offset;
        manager.UpdateDisplay();
        // Format 13 pads the hours with a blank, not a zero.
        std::string digits = c.digits;
        if (digits[0] == '0')
            digits[0] = ' ';
        EXPECT_EQ(digital->GetText(), digits);
        // 12 o'clock may come as 360 degrees.
        EXPECT_NEAR(std::fmod(analog->GetHourAngle(analog->GetShownTime()), 360.0), c.hourAngle,
                    1e-9);
        const std::vector<CBarIndicators::Lamp> lamps = indicators->GetLamps();
        ASSERT_EQ(lamps.size(), 4u);
        EXPECT_EQ(lamps[0].text, c.lamp);
        EXPECT_EQ(lamps[1].active, std::string(c.half) == "AM");
        EXPECT_EQ(lamps[2].active, std::string(c.half) == "PM");
    }

    // The offset belongs to the clock alone: a stopwatch shows its own time.
    manager.SetMode(CW_MODE_STOPWATCH);
    digital->m_nFormat = 8;
    digital->m_nCharCount = 7;
    digital->m_nClockOffset = -13;
    manager.UpdateDisplay();
    EXPECT_EQ(digital->GetText(), "0:00:00");
    CClock::UseSystem();
}
