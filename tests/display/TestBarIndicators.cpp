/*
 * Checks the bar of small text lamps that show the time, AM or PM, and whether a lap is held.
 * GetLamps gives the texts with their on or off state, and most tests compare that list after
 * setting flags, the mode or the frozen clock. Others watch the manager's invalidated rectangles
 * to see when a repaint is asked for, or count pixels by colour in a rendered picture. The last
 * test fixes the order of the stored flags.
 */
#include "CArchive.h"
#include "CClock.h"
#include "DisplayTestSupport.h"

#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace
{
using Lamps = std::vector<CBarIndicators::Lamp>;

class IndicatorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FreezeClock(); // 12:00:00
        manager.Initialize(&host, 10);
        bar = static_cast<CBarIndicators*>(manager.AddBar(barIndicators));
        manager.GetDisplaySize(nullptr);
    }
    void TearDown() override { CClock::UseSystem(); }

    RecordingHost host;
    RecordingDisplayMgr manager;
    CBarIndicators* bar = nullptr;
};

} // namespace

TEST_F(IndicatorsTest, DefaultFlags)
{
    const CBarIndicators fresh;
    EXPECT_EQ(fresh.GetType(), barIndicators);
    EXPECT_EQ(fresh.m_bAmPm, 1);
    EXPECT_EQ(fresh.m_bLap, 1);
    EXPECT_EQ(fresh.m_bTime, 1);
    for (int flag :
         {fresh.m_bCurrentUser, fresh.m_bLog, fresh.m_bLogAccount, fresh.m_bLogCost,
          fresh.m_bLogTime, fresh.m_bTimeLoggedToday, fresh.m_bTotalAccountUnbilledLogCost,
          fresh.m_bTotalAccountLogTime, fresh.m_bTransparentDim})
        EXPECT_EQ(flag, 0);
}

TEST_F(IndicatorsTest, ClockModeLamps)
{
    manager.SetMode(CW_MODE_CLOCK);
    CClock::Advance((3600 + 5 * 60 + 9) * 1000); // 13:05:09
    manager.UpdateDisplay();
    // In clock mode the time lamp is lit and exactly one of AM and PM is on.
    EXPECT_EQ(bar->GetLamps(),
              (Lamps{{"1:05:09", true}, {"AM", false}, {"PM", true}, {"Lap", false}}));
    bar->m_b24Hour = 1;
    EXPECT_EQ(bar->GetLamps()[0].text, "13:05:09");
    // 13:05:09 minus 13 hours is five past midnight: hour 0 in 24-hour form, but 12 and AM in
    // 12-hour form.
    bar->m_nClockOffset = -13;
    manager.UpdateDisplay();
    EXPECT_EQ(bar->GetLamps(),
              (Lamps{{"0:05:09", true}, {"AM", true}, {"PM", false}, {"Lap", false}}));
    bar->m_b24Hour = 0;
    EXPECT_EQ(bar->GetLamps()[0].text, "12:05:09");
}

TEST_F(IndicatorsTest, StopwatchLampsFollowTheRun)
{
    manager.SetMode(CW_MODE_STOPWATCH);
    manager.UpdateDisplay();
    // A stopped stopwatch still shows its time, but unlit, and neither AM nor PM applies to it.
    EXPECT_EQ(bar->GetLamps(),
              (Lamps{{"0:00:00", false}, {"AM", false}, {"PM", false}, {"Lap", false}}));
    ASSERT_TRUE(manager.Start());
    // 26 hours are used so that a time wrapped at 24 hours would read 2:02:03 and fail.
    CClock::Advance((26 * 3600 + 2 * 60 + 3) * 1000);
    manager.UpdateDisplay();
    EXPECT_EQ(bar->GetLamps()[0], (CBarIndicators::Lamp{"26:02:03", true})) << "hours beyond a day";
    ASSERT_TRUE(manager.Lap());
    EXPECT_EQ(bar->GetLamps()[3], (CBarIndicators::Lamp{"Lap", true}));

    // A lamp whose flag is off is left out of the list altogether, so Lap moves from index 3 to
    // index 0. Being left out is different from being present but unlit.
    bar->m_bAmPm = 0;
    bar->m_bTime = 0;
    EXPECT_EQ(bar->GetLamps(), (Lamps{{"Lap", true}}));
}

TEST_F(IndicatorsTest, LogLampsOnlyWithTheLoggingFeature)
{
    bar->m_bLog = 1;
    bar->m_bCurrentUser = 1;
    // The four lamps are the time, AM, PM and Lap; the two flags set above add none.
    EXPECT_EQ(bar->GetLamps().size(), 4u) << "the host of profile 10 has no log";
}

TEST_F(IndicatorsTest, UpdateRepaintsOnlyWhenALampChanges)
{
    manager.SetMode(CW_MODE_STOPWATCH);
    manager.UpdateDisplay();
    manager.invalidated.clear();
    // Time passes while the stopwatch is stopped, so there is nothing new to show.
    CClock::Advance(400);
    manager.UpdateDisplay();
    EXPECT_TRUE(manager.invalidated.empty()) << "stopped";
    manager.Start();
    manager.UpdateDisplay();
    EXPECT_EQ(manager.invalidated.size(), 1u) << "the time lamp went on";
    CClock::Advance(400);
    manager.UpdateDisplay();
    EXPECT_EQ(manager.invalidated.size(), 1u) << "same second";
    // 400 and 700 milliseconds after the start make 1.1 seconds, so the text goes from 0:00:00 to
    // 0:00:01 and the bar repaints once more.
    CClock::Advance(700);
    manager.UpdateDisplay();
    EXPECT_EQ(manager.invalidated.size(), 2u);
}

TEST_F(IndicatorsTest, InactiveLampsDimOrHidden)
{
    manager.SetMode(CW_MODE_CLOCK);
    bar->m_crBright = Colors::green;
    // Text edges blend the bright colour into the background; a dim colour
    // off that blend counts only the lamps that are off.
    bar->m_crDim = Colors::darkRed;
    bar->m_crBackground = Colors::black;
    const QImage dim = RenderDisplay(manager);
    // The exact number of pixels depends on the font, so a low limit is enough to show that lit
    // text was drawn.
    EXPECT_GT(CountPixels(dim, Colors::green), 30);
    EXPECT_GT(CountPixels(dim, Colors::darkRed), 30) << "AM and Lap are off";
    const int width = dim.width();

    // From here unlit lamps are not drawn at all, while the lit ones must stay as they were.
    bar->m_bTransparentDim = 1;
    const QImage hidden = RenderDisplay(manager);
    EXPECT_GT(CountPixels(hidden, Colors::green), 30);
    EXPECT_EQ(CountPixels(hidden, Colors::darkRed), 0);
    EXPECT_EQ(hidden.width(), width) << "hidden lamps keep their places";
    if (const char* folder = std::getenv("LOTWICK_DISPLAY_PNG_DIR"))
    {
        const QString base = QString::fromUtf8(folder);
        dim.scaled(dim.size() * 2).save(base + QStringLiteral("/indicators.png"));
        hidden.scaled(hidden.size() * 2).save(base + QStringLiteral("/indicators-hidden.png"));
    }
}

TEST_F(IndicatorsTest, StoredFlagsInOrder)
{
    int* const flags[] = {&bar->m_bAmPm,
                          &bar->m_bCurrentUser,
                          &bar->m_bLap,
                          &bar->m_bLog,
                          &bar->m_bLogAccount,
                          &bar->m_bLogCost,
                          &bar->m_bLogTime,
                          &bar->m_bTime,
                          &bar->m_bTimeLoggedToday,
                          &bar->m_bTotalAccountUnbilledLogCost,
                          &bar->m_bTotalAccountLogTime,
                          &bar->m_bTransparentDim};
    // Every other flag on, so that a swap of neighbours shows.
    for (int i = 0; i < 12; ++i)
        *flags[i] = i % 2 == 0 ? 1 : 0;
    const std::string bytes = SerializeBar(*bar);
    // 100 bytes for the CBar part, then the schema and 12 flags of four bytes each.
    ASSERT_EQ(bytes.size(), 100u + 13 * 4);
    std::int32_t stored[13];
    // Copied into an array of integers because the bytes inside the string need not be aligned for
    // reading them in place.
    std::memcpy(stored, bytes.data() + 100, sizeof stored);
    EXPECT_EQ(stored[0], 1) << "schema";
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(stored[i + 1], i % 2 == 0 ? 1 : 0) << i;

    CBarIndicators copy;
    CArchive in{std::string_view(bytes)};
    copy.Serialize(in);
    // Two flags that were on and two that were off, taken from both ends of the order; the second
    // writing then compares the rest.
    EXPECT_EQ(copy.m_bAmPm, 1);
    EXPECT_EQ(copy.m_bCurrentUser, 0);
    EXPECT_EQ(copy.m_bTransparentDim, 0);
    EXPECT_EQ(copy.m_bTotalAccountLogTime, 1);
    EXPECT_EQ(SerializeBar(copy), bytes);
}
