/*
 * Tests the device manager with virtual devices, without real hardware or an event source. The
 * fixture hands a device with three inputs and one with four outputs to the manager and keeps
 * plain pointers to both, so a test can play the hardware on one side and ask the manager on the
 * other. Input changes travel from the device through the manager to a handler that records them;
 * output changes go by identifier through the manager to the device, which logs them. The last
 * test does without the fixture, because it destroys the manager itself.
 */
#include "Hardware.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The default comparison lets a test compare the whole list of events at once, order included.
struct InputEvent
{
    std::string id;
    int input;
    bool down;
    bool operator==(const InputEvent&) const = default;
};

class HardwareTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto pad = std::make_unique<CVirtualIODevice>("USB\\VID_1234&PID_0001", "Foot Pedal", 3, 0);
        auto relay = std::make_unique<CVirtualIODevice>("relay-7", "Relay Board", 0, 4);
        // The pointers are taken before the devices are moved into the manager. They stay good as
        // long as the devices live, even after a device is taken out again, provided the test
        // keeps what RemoveDevice returns.
        m_pad = pad.get();
        m_relay = relay.get();
        ASSERT_TRUE(m_manager.AddDevice(std::move(pad)));
        ASSERT_TRUE(m_manager.AddDevice(std::move(relay)));
        m_manager.SetInputHandler(
            [this](CIODevice& device, int input, bool down) {
                m_events.push_back({device.GetID(), input, down});
            });
    }

    CIODeviceManager m_manager;
    CVirtualIODevice* m_pad = nullptr;
    CVirtualIODevice* m_relay = nullptr;
    std::vector<InputEvent> m_events;
};
} // namespace

TEST_F(HardwareTest, ListsTheDevicesInTheOrderAdded)
{
    ASSERT_EQ(m_manager.GetDeviceCount(), 2);
    EXPECT_EQ(m_manager.GetDevice(0), m_pad);
    EXPECT_EQ(m_manager.GetDevice(1), m_relay);
    // An index past the end or below zero gives null, not an error.
    EXPECT_EQ(m_manager.GetDevice(2), nullptr);
    EXPECT_EQ(m_manager.GetDevice(-1), nullptr);
    EXPECT_EQ(m_manager.GetDevices(), (std::vector<CIODevice*>{m_pad, m_relay}));
    EXPECT_EQ(m_pad->GetManager(), &m_manager);
}

TEST_F(HardwareTest, FindsDevicesByExactIdentifier)
{
    struct Case
    {
        const char* id;
        CIODevice* expected;
    };
    // The match is on the whole identifier, byte for byte: another letter case, a trailing space
    // or a mere beginning finds nothing, and neither do an empty or a null one.
    const Case cases[] = {
        {"relay-7", m_relay},  {"USB\\VID_1234&PID_0001", m_pad},
        {"RELAY-7", nullptr}, // bytes, not letters
        {"relay-7 ", nullptr}, {"relay", nullptr},
        {"", nullptr},         {nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id != nullptr ? c.id : "(null)");
        EXPECT_EQ(m_manager.FindDeviceByID(c.id), c.expected);
        // The null case goes through the pointer overload only, because a std::string cannot be
        // made from a null pointer.
        if (c.id != nullptr)
        {
            EXPECT_EQ(m_manager.FindDeviceByID(std::string(c.id)), c.expected);
        }
    }
}

TEST_F(HardwareTest, RefusesANullDeviceOrATakenIdentifier)
{
    EXPECT_FALSE(m_manager.AddDevice(nullptr));
    EXPECT_FALSE(m_manager.AddDevice(std::make_unique<CVirtualIODevice>("relay-7", "Twin", 1, 1)));
    EXPECT_EQ(m_manager.GetDeviceCount(), 2);
    // The refused twin had the same identifier, so the description shows that the first device is
    // still the one found.
    EXPECT_EQ(m_manager.FindDeviceByID("relay-7")->GetDescription(), "Relay Board");
}

TEST_F(HardwareTest, DescribesEachDevice)
{
    EXPECT_EQ(m_pad->GetID(), "USB\\VID_1234&PID_0001");
    EXPECT_EQ(m_pad->GetDescription(), "Foot Pedal");
    EXPECT_EQ(m_pad->GetInputCount(), 3);
    EXPECT_EQ(m_pad->GetOutputCount(), 0);
    EXPECT_EQ(m_relay->GetInputCount(), 0);
    EXPECT_EQ(m_relay->GetOutputCount(), 4);
    // Negative counts are taken as zero, so loops over inputs or outputs need no check of their
    // own.
    CVirtualIODevice odd("odd", "Negative counts", -2, -1);
    EXPECT_EQ(odd.GetInputCount(), 0);
    EXPECT_EQ(odd.GetOutputCount(), 0);
}

TEST_F(HardwareTest, NamesInputsAndOutputs)
{
    m_pad->SetInputName(1, "Left pedal");
    m_relay->SetOutputName(3, "Horn");
    m_relay->SetOutputName(9, "Nowhere"); // no such output: ignored
    struct Case
    {
        const CIODevice* device;
        bool input;
        int number;
        const char* name;
    };
    // Numbers start at 0. One without a name of its own gets "Input" or "Output" and its number,
    // and one outside the range gets an empty name: with three inputs, 2 is "Input 2" and 3 is
    // empty.
    const Case cases[] = {
        {m_pad, true, 0, "Input 0"},     {m_pad, true, 1, "Left pedal"},
        {m_pad, true, 2, "Input 2"},     {m_pad, true, 3, ""},
        {m_pad, true, -1, ""},           {m_pad, false, 0, ""},
        {m_relay, false, 0, "Output 0"}, {m_relay, false, 3, "Horn"},
        {m_relay, false, 4, ""},         {m_relay, true, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.device->GetID()) + (c.input ? " in " : " out ") +
                     std::to_string(c.number));
        EXPECT_EQ(c.input ? c.device->GetInputName(c.number) : c.device->GetOutputName(c.number),
                  c.name);
    }
    // Setting an empty name brings the default back; it does not leave the input nameless.
    m_pad->SetInputName(1, "");
    EXPECT_EQ(m_pad->GetInputName(1), "Input 1");
}

TEST_F(HardwareTest, SetOutputReachesTheDeviceByIdentifier)
{
    EXPECT_TRUE(m_manager.SetOutput("relay-7", 2, CIODevice::outputOn));
    EXPECT_TRUE(m_manager.SetOutput(std::string("relay-7"), 0, CIODevice::outputOn));
    EXPECT_TRUE(m_manager.SetOutput("relay-7", 2, CIODevice::outputOff));
    EXPECT_EQ(m_relay->GetOutput(0), 1);
    EXPECT_EQ(m_relay->GetOutput(1), 0);
    EXPECT_EQ(m_relay->GetOutput(2), 0);
    // A number without an output reads as -1, which keeps it distinct from an output that is off
    // and reads 0.
    EXPECT_EQ(m_relay->GetOutput(4), -1);

    struct Refused
    {
        const char* id;
        int output;
        int state;
    };
    const Refused refused[] = {
        {"relay-8", 0, 1},
        {nullptr, 0, 1},
        {"relay-7", 4, 1},
        {"relay-7", -1, 1},
        {"relay-7", 0, 2},                // "no change" is never sent
        {"USB\\VID_1234&PID_0001", 0, 1}, // a device without outputs
    };
    for (const Refused& r : refused)
    {
        SCOPED_TRACE(std::string(r.id != nullptr ? r.id : "(null)") + " " +
                     std::to_string(r.output) + " " + std::to_string(r.state));
        EXPECT_FALSE(m_manager.SetOutput(r.id, r.output, r.state));
    }
    // The log holds the three accepted changes in call order: 2 on, 0 on, 2 off. None of the
    // refused calls left a trace in it.
    EXPECT_EQ(m_relay->GetOutputLog(),
              (std::vector<CVirtualIODevice::OutputChange>{{2, 1}, {0, 1}, {2, 0}}));
    // Clearing the log forgets the history only; output 0 is still on afterwards.
    m_relay->ClearOutputLog();
    EXPECT_TRUE(m_relay->GetOutputLog().empty());
    EXPECT_EQ(m_relay->GetOutput(0), 1);
}

TEST_F(HardwareTest, InputChangesReachTheHandlerOnce)
{
    // The return value tells whether the input exists, not whether it changed: a repeated press
    // still gives true, while input 3 of a device with inputs 0 to 2 gives false.
    EXPECT_TRUE(m_pad->SetInput(1, true));
    EXPECT_TRUE(m_pad->SetInput(1, true)); // already down: nothing to report
    EXPECT_TRUE(m_pad->GetInput(1));
    EXPECT_TRUE(m_pad->SetInput(1, false));
    EXPECT_TRUE(m_pad->SetInput(2, false)); // already up
    EXPECT_FALSE(m_pad->SetInput(3, true));
    EXPECT_FALSE(m_pad->GetInput(3));
    const std::string id = "USB\\VID_1234&PID_0001";
    // Of the five calls above, only the first press and its release are real changes, so two
    // events arrive.
    EXPECT_EQ(m_events, (std::vector<InputEvent>{{id, 1, true}, {id, 1, false}}));

    m_events.clear();
    // A null handler switches reporting off, and the press that follows is simply not passed on.
    m_manager.SetInputHandler(nullptr);
    m_pad->SetInput(0, true);
    EXPECT_TRUE(m_events.empty());
}

TEST_F(HardwareTest, ARemovedDeviceIsGoneAndReportsNoMore)
{
    // Ownership comes back to the caller. The variable keeps the device alive, and so m_pad stays
    // usable below.
    std::unique_ptr<CIODevice> removed = m_manager.RemoveDevice("USB\\VID_1234&PID_0001");
    ASSERT_EQ(removed.get(), m_pad);
    EXPECT_EQ(removed->GetManager(), nullptr);
    EXPECT_EQ(m_manager.FindDeviceByID("USB\\VID_1234&PID_0001"), nullptr);
    EXPECT_EQ(m_manager.GetDeviceCount(), 1);
    EXPECT_EQ(m_manager.RemoveDevice("USB\\VID_1234&PID_0001"), nullptr);
    // The device still accepts the change, but it has no manager any more, so the handler hears
    // nothing.
    m_pad->SetInput(0, true);
    EXPECT_TRUE(m_events.empty());
    // It can be plugged in again.
    EXPECT_TRUE(m_manager.AddDevice(std::move(removed)));
    // A device added again goes to the end of the list: the relay board moved up to 0 when the pad
    // left, so the pad is now at 1.
    EXPECT_EQ(m_manager.GetDevice(1), m_pad);
}

TEST(HardwareManager, DevicesOutliveTheirManagerSafely)
{
    auto manager = std::make_unique<CIODeviceManager>();
    auto device = std::make_unique<CVirtualIODevice>("d", "Device", 1, 1);
    CVirtualIODevice* raw = device.get();
    manager->AddDevice(std::move(device));
    // The device has to be taken out before the manager is destroyed; this variable then owns it,
    // and raw still points to it.
    std::unique_ptr<CIODevice> back = manager->RemoveDevice("d");
    manager.reset();
    EXPECT_TRUE(raw->SetInput(0, true)); // no manager to tell
}
