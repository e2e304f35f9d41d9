/*
 * Follows an input from a virtual device through the device manager to the display, and checks
 * what comes out: a code at the host, a call to a bar, a changed score or an output set on the
 * device. The fixture connects these as a host would, so pressing a pad input runs the handler,
 * which passes the event to the display and keeps its result. The display looks the input up in
 * its hardware map by device id and number, and unmapped inputs go to the bars. Further tests save
 * and load the map and the threshold outputs. The host only records requests, so a recorded start
 * does not set the display running.
 */
#include "CArchive.h"
#include "CClock.h"
#include "DisplayTestSupport.h"
#include "Hardware.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A bar that records the inputs offered to it and takes them when told to.
class InputBar : public CBar
{
public:
    // The value is what every DoJoystickDown returns: 1 takes the input and ends the offering, 0
    // lets it go on to the next bar.
    explicit InputBar(int takes) : m_nTakes(takes) {}
    int DoJoystickDown(CIODevice* device, int input) override
    {
        // Recorded before answering, so a bar that declines still shows that it was asked.
        downs.push_back(input);
        devices.push_back(device);
        return m_nTakes;
    }
    int DoJoystickUp(CIODevice*, int input) override
    {
        // A release is always answered with 0 and so is never held back from the bars below.
        ups.push_back(input);
        return 0;
    }

    std::vector<int> downs;
    std::vector<int> ups;
    std::vector<CIODevice*> devices;

private:
    int m_nTakes;
};

// A display in stopwatch mode fed by a virtual pad through the device
// manager, as a host wires it; inputs 0-5 carry actions 0-5.
class HardwareInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FreezeClock();
        manager.Initialize(&host, 10);
        manager.SetMode(CW_MODE_STOPWATCH);
        auto device = std::make_unique<CVirtualIODevice>("pad-1", "Test pad", 8, 4);
        // Kept before the device is moved away. The device manager owns it from then on, and pad
        // stays usable as long as devices lives.
        pad = device.get();
        ASSERT_TRUE(devices.AddDevice(std::move(device)));
        manager.m_pIODeviceManager = &devices;
        // The results are stored as well as the effects, since a test may need to tell an input
        // that was taken without a request from one that was not taken.
        devices.SetInputHandler(
            [this](CIODevice& device, int input, bool down)
            {
                if (down)
                    downResults.push_back(manager.DoJoystickDown(&device, input));
                else
                    upResults.push_back(manager.DoJoystickUp(&device, input));
            });
        // The loop variable serves as input number and as action, which makes six mappings for
        // pad-1 and leaves inputs 6 and 7 free for the tests.
        for (int action = CHardwareTrigger::actionStartStop;
             action <= CHardwareTrigger::actionSnapshot; ++action)
            manager.m_hardwareMap.AddInput("pad-1", action, action);
    }
    void TearDown() override { CClock::UseSystem(); }

    // Each call gives exactly one down and one up event, so the two result lists grow in step.
    void Press(int input)
    {
        pad->SetInput(input, true);
        pad->SetInput(input, false);
    }
    std::vector<int> TakeCodes()
    {
        // Copies and then clears, so each check sees only the codes sent since the previous one.
        std::vector<int> codes = host.codes;
        host.codes.clear();
        return codes;
    }

    RecordingHost host;
    CDisplayMgr manager;
    CIODeviceManager devices;
    CVirtualIODevice* pad = nullptr;
    std::vector<int> downResults;
    std::vector<int> upResults;
};
} // namespace

TEST_F(HardwareInputTest, ActionsBecomeRequestsByRunningState)
{
    using E = CDisplayNotifyEvent;
    struct Case
    {
        // The input number is also the action, as mapped in SetUp. An empty code list means that
        // the input is taken but asks for nothing in that state.
        int input;
        bool running;
        int startOnLap;
        std::vector<int> codes;
    };
    // Input 0 turns the state round, 1 only starts and 2 only stops. Inputs 3 and 5 act while
    // running and ask for a start when stopped only if starting on lap is switched on. Input 4
    // resets only when stopped.
    const Case cases[] = {
        {0, false, 0, {E::start}},   {0, true, 0, {E::stop}},
        {1, false, 0, {E::start}},   {1, true, 0, {}},
        {2, false, 0, {}},           {2, true, 0, {E::stop}},
        {3, true, 0, {E::lap}},      {3, false, 0, {}},
        {3, false, 1, {E::start}},   {3, true, 1, {E::lap}},
        {4, false, 0, {E::reset}},   {4, true, 0, {}},
        {5, true, 0, {E::snapshot}}, {5, false, 0, {}},
        {5, false, 1, {E::start}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "input " << c.input << (c.running ? " running" : "")
                                        << (c.startOnLap ? " start on lap" : ""));
        manager.m_bStartOnLap = c.startOnLap;
        // The state is set directly on the manager. As the codes are compared exactly, these calls
        // must not send any to the host themselves.
        if (c.running)
            manager.Start();
        else
            manager.Stop();
        Press(c.input);
        EXPECT_EQ(TakeCodes(), c.codes);
    }
    // There is one press for each case, and each is taken with 1, even where no request follows: a
    // mapped input does not fall through to something else.
    EXPECT_EQ(downResults, std::vector<int>(std::size(cases), 1));
    EXPECT_EQ(upResults, std::vector<int>(std::size(cases), 0));
}

TEST_F(HardwareInputTest, ReleaseStopsOnlyInPressToStartReleaseToStopMode)
{
    // Down and up are sent separately here, to see which of the two produces a code.
    pad->SetInput(0, true);
    EXPECT_EQ(TakeCodes(), std::vector<int>{CDisplayNotifyEvent::start});
    pad->SetInput(0, false);
    EXPECT_EQ(TakeCodes(), std::vector<int>{});

    manager.m_nStartStopMode = 1;
    // Gives start again, not stop, because the first request was only recorded and the display is
    // still stopped.
    pad->SetInput(0, true);
    EXPECT_EQ(TakeCodes(), std::vector<int>{CDisplayNotifyEvent::start});
    pad->SetInput(0, false);
    // The release asks for a stop although the display never ran, so it depends on the mode and
    // the action, not on the running state.
    EXPECT_EQ(TakeCodes(), std::vector<int>{CDisplayNotifyEvent::stop});
    // Other actions are not released into a stop.
    pad->SetInput(1, true);
    pad->SetInput(1, false);
    EXPECT_EQ(TakeCodes(), std::vector<int>{CDisplayNotifyEvent::start});
}

TEST_F(HardwareInputTest, UnmappedInputsAreOfferedToTheVisibleBarsFromTheTop)
{
    // The hidden bar is on top and would take the input. If it were offered anything, the bars
    // below would record nothing and the test would fail.
    auto* hidden = static_cast<InputBar*>(manager.AppendBar(std::make_unique<InputBar>(1)));
    hidden->m_bVisible = 0;
    auto* first = static_cast<InputBar*>(manager.AppendBar(std::make_unique<InputBar>(0)));
    auto* taker = static_cast<InputBar*>(manager.AppendBar(std::make_unique<InputBar>(1)));
    auto* last = static_cast<InputBar*>(manager.AppendBar(std::make_unique<InputBar>(1)));

    // Input 7 goes to first, which declines with 0, then to taker, which answers 1, and therefore
    // never reaches last.
    Press(7);
    EXPECT_EQ(first->downs, std::vector<int>{7});
    EXPECT_EQ(taker->downs, std::vector<int>{7});
    EXPECT_EQ(taker->devices, std::vector<CIODevice*>{pad});
    EXPECT_TRUE(last->downs.empty());
    EXPECT_TRUE(hidden->downs.empty());
    // Releases go to every visible bar.
    EXPECT_EQ(first->ups, std::vector<int>{7});
    EXPECT_EQ(last->ups, std::vector<int>{7});
    EXPECT_TRUE(hidden->ups.empty());
    EXPECT_TRUE(TakeCodes().empty());

    // Mapped inputs are not offered, and neither are the inputs of another
    // device with the same numbers once it is mapped elsewhere.
    Press(0);
    // Input 0 is mapped to an action for pad-1, so the list still holds only the earlier 7.
    EXPECT_EQ(first->downs, std::vector<int>{7});
    auto other = std::make_unique<CVirtualIODevice>("pad-2", "Second pad", 8, 0);
    CVirtualIODevice* second = other.get();
    ASSERT_TRUE(devices.AddDevice(std::move(other)));
    second->SetInput(0, true);
    // The same number on pad-2 has no mapping and is offered, because the map's key is the device
    // id together with the input.
    EXPECT_EQ(first->downs, (std::vector<int>{7, 0}));
}

TEST_F(HardwareInputTest, ScoreActionsReachTheScoreboard)
{
    // One bar on each side of the scoreboard shows how far an input travels.
    auto* above = static_cast<InputBar*>(manager.AppendBar(std::make_unique<InputBar>(0)));
    auto* board = static_cast<CBarScoreboard*>(manager.AddBar(barScoreboard));
    auto* below = static_cast<InputBar*>(manager.AppendBar(std::make_unique<InputBar>(0)));
    // Score actions follow one another by contestant, so + 1 is the second and + 3 the fourth,
    // indices 1 and 3 of m_nScore.
    manager.m_hardwareMap.AddInput("pad-1", 6, CHardwareTrigger::actionIncScore1 + 1);
    manager.m_hardwareMap.AddInput("pad-1", 7, CHardwareTrigger::actionDecScore1 + 3);

    Press(6);
    Press(6);
    Press(7);
    // Two presses of input 6 bring index 1 to 2, and one press of input 7 takes index 3 from 0 to
    // -1: scores may fall below zero.
    EXPECT_EQ(board->m_nScore, (std::array<int, 4>{0, 2, 0, -1}));
    EXPECT_EQ(above->downs, (std::vector<int>{6, 6, 7})) << "offered from the top";
    EXPECT_TRUE(below->downs.empty()) << "the scoreboard took them";
    EXPECT_TRUE(TakeCodes().empty());

    // An input mapped to nothing passes the scoreboard by.
    auto other = std::make_unique<CVirtualIODevice>("pad-2", "Second pad", 8, 0);
    CVirtualIODevice* second = other.get();
    ASSERT_TRUE(devices.AddDevice(std::move(other)));
    second->SetInput(6, true);
    EXPECT_EQ(below->downs, std::vector<int>{6});
    EXPECT_EQ(board->m_nScore, (std::array<int, 4>{0, 2, 0, -1}));
}

TEST_F(HardwareInputTest, WithoutTheHardwareFeatureInputsDoNothing)
{
    CDisplayMgr plain;
    // The second argument is 0 where the fixture passes 10. That is the difference this test
    // depends on, as mode, map and bar are set up as elsewhere.
    plain.Initialize(&host, 0);
    plain.SetMode(CW_MODE_STOPWATCH);
    plain.m_hardwareMap.AddInput("pad-1", 0, CHardwareTrigger::actionStartStop);
    auto* bar = static_cast<InputBar*>(plain.AppendBar(std::make_unique<InputBar>(1)));
    // Called directly, since the fixture's handler feeds the other manager. Mapped input 0 and
    // unmapped input 7 both return 1, yet neither the host nor the bar hears of them.
    EXPECT_EQ(plain.DoJoystickDown(pad, 0), 1);
    EXPECT_EQ(plain.DoJoystickDown(pad, 7), 1);
    EXPECT_EQ(plain.DoJoystickUp(pad, 0), 0);
    EXPECT_TRUE(bar->downs.empty());
    EXPECT_TRUE(bar->ups.empty());
    EXPECT_TRUE(TakeCodes().empty());
}

TEST_F(HardwareInputTest, MappingOfAMissingDeviceStaysInTheMap)
{
    manager.m_hardwareMap.AddInput("unplugged", 2, CHardwareTrigger::actionReset);
    // An entry without an action, put in so that the next call has something to remove.
    manager.m_hardwareMap.AddInput("pad-1", 6, CHardwareTrigger::actionNone);
    manager.m_hardwareMap.RemoveUnassignedInputs();
    ASSERT_EQ(devices.FindDeviceByID("unplugged"), nullptr);

    // Input 4 still resets, so an entry for an absent device does not disturb the others.
    Press(4);
    EXPECT_EQ(TakeCodes(), std::vector<int>{CDisplayNotifyEvent::reset});

    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("map.kdp")).toStdString();
    ASSERT_TRUE(manager.Save(path.c_str()));
    CDisplayMgr loaded;
    loaded.Initialize(&host, 10);
    ASSERT_TRUE(loaded.Load(path.c_str()));
    // Six mappings from SetUp, plus the unplugged one, plus the one without an action, minus that
    // last one again: 6 + 1 + 1 - 1 = 7.
    EXPECT_EQ(loaded.m_hardwareMap.GetCount(), 7);
    EXPECT_EQ(loaded.m_hardwareMap.FindAction("unplugged", 2), CHardwareTrigger::actionReset);
    // FindAction gives -1 where there is no entry.
    EXPECT_EQ(loaded.m_hardwareMap.FindAction("pad-1", 6), -1);
}

TEST_F(HardwareInputTest, ThresholdOutputsLeftUnchangedAreNeitherSentNorStored)
{
    auto threshold = std::make_unique<CThreshold>(10.0, Colors::red, Colors::darkRed, 0);
    // Four outputs that differ in what must become of them: on, unchanged and off for the
    // connected pad, and one for a device that is not there.
    threshold->GetOutputs().AddOutput("pad-1", 0, CHardwareTrigger::outputOn);
    threshold->GetOutputs().AddOutput("pad-1", 1, CHardwareTrigger::outputNoChange);
    threshold->GetOutputs().AddOutput("pad-1", 2, CHardwareTrigger::outputOff);
    threshold->GetOutputs().AddOutput("unplugged", 0, CHardwareTrigger::outputOn);
    manager.m_arThresholds.Add(std::move(threshold));
    // A start time of 20, taken over by Reset, puts the stopwatch past the threshold's 10, so the
    // threshold is active without any time having to pass.
    manager.GetClockWorks().m_dStopwatchStartTime = 20.0;
    manager.Reset();
    manager.UpdateDisplay();
    ASSERT_NE(manager.GetThreshold(), nullptr);
    using Change = CVirtualIODevice::OutputChange;
    // Each entry is an output number and its value: output 0 on, output 2 off. Output 1 was left
    // unchanged and is missing.
    EXPECT_EQ(pad->GetOutputLog(), (std::vector<Change>{{0, 1}, {2, 0}}));
    // Once only while it stays active.
    manager.UpdateDisplay();
    EXPECT_EQ(pad->GetOutputLog().size(), 2u);

    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("outputs.kdp")).toStdString();
    ASSERT_TRUE(manager.Save(path.c_str()));
    CDisplayMgr loaded;
    loaded.Initialize(&host, 10);
    ASSERT_TRUE(loaded.Load(path.c_str()));
    ASSERT_EQ(loaded.m_arThresholds.GetSize(), 1);
    const CHardwareTriggerList& outputs = loaded.m_arThresholds.GetAt(0)->GetOutputs();
    // Of the four, only the unchanged one is dropped when saving. The output of the absent device
    // is kept, so the file does not depend on what is plugged in.
    ASSERT_EQ(outputs.GetCount(), 3);
    EXPECT_EQ(outputs.FindOutput("pad-1", 1), nullptr);
    EXPECT_EQ(outputs.FindOutput("pad-1", 0)->m_nValue, CHardwareTrigger::outputOn);
    EXPECT_EQ(outputs.FindOutput("pad-1", 2)->m_nValue, CHardwareTrigger::outputOff);
    EXPECT_EQ(outputs.FindOutput("unplugged", 0)->m_nValue, CHardwareTrigger::outputOn);
}

TEST(HardwareTrigger, ActionNames)
{
    EXPECT_STREQ(CHardwareTrigger::GetActionName(0), "Start/Stop");
    EXPECT_STREQ(CHardwareTrigger::GetActionName(5), "Snapshot");
    EXPECT_STREQ(CHardwareTrigger::GetActionName(7), "Log Out");
    EXPECT_STREQ(CHardwareTrigger::GetActionName(8), "Inc Score 1");
    EXPECT_STREQ(CHardwareTrigger::GetActionName(15), "Dec Score 4");
    // -1 and 16 are the nearest numbers outside the valid range 0 to 15, so both limits of the
    // lookup are covered.
    EXPECT_STREQ(CHardwareTrigger::GetActionName(-1), "Undefined");
    EXPECT_STREQ(CHardwareTrigger::GetActionName(16), "Undefined");
}
