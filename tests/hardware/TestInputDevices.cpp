// Device discovery through an event source driven by the test: which devices
// are taken, their identifiers, names, inputs and LEDs, and what happens when
// they are unplugged and plugged in again.

#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CSettingsKey.h"
#include "CTempHome.h"
#include "Hardware.h"

#include <gtest/gtest.h>
#include <linux/input.h>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
const char* const hostKey = "SOFTWARE\\Marrowfen Software\\Kivo Timer\\5.0";

// Reports what the test plugs in, at once and on the test's thread.
class CTestEventSource : public CInputEventSource
{
public:
    // One LED change as the manager asked for it, with the kernel's LED code and not the number of
    // the output.
    struct LedWrite
    {
        int handle;
        int code;
        bool on;
        bool operator==(const LedWrite&) const = default;
    };

    // The flag lets a test see that the source was destroyed, which it cannot ask the source
    // itself once the manager owns it.
    explicit CTestEventSource(bool* destroyed = nullptr) : m_pDestroyed(destroyed) {}
    ~CTestEventSource() override
    {
        if (m_pDestroyed != nullptr)
            *m_pDestroyed = true;
    }

    void Start(Listener& listener) override
    {
        m_pListener = &listener;
        // Devices plugged in before the start are offered now, in the order they were plugged,
        // like devices already present when a program starts.
        for (const auto& [handle, info] : m_waiting)
            Offer(handle, info);
        m_waiting.clear();
    }

    // The request is recorded before the handle is checked, so a write to a device that was not
    // accepted would show up in the list too.
    bool SetLed(int handle, int code, bool on) override
    {
        m_leds.push_back({handle, code, on});
        return m_accepted.count(handle) != 0;
    }

    // Handles count up from 1 and are never given out twice, so a device plugged in again has a
    // new handle. Before the start the device waits; afterwards it is offered at once.
    int Plug(const DeviceInfo& info)
    {
        const int handle = m_nNext++;
        if (m_pListener != nullptr)
            Offer(handle, info);
        else
            m_waiting.emplace_back(handle, info);
        return handle;
    }

    void Unplug(int handle)
    {
        // The handle is erased before the listener hears of it, and the removal is reported just
        // once. A device that was refused, or is already gone, is not reported at all.
        if (m_accepted.erase(handle) != 0)
            m_pListener->OnDeviceRemoved(handle);
    }

    void Key(int handle, int code, int value)
    {
        // Keys of a device that was not accepted are dropped here. The listener call must stay the
        // last step: a handler may stop discovery, which destroys this source before the call
        // returns.
        if (m_accepted.count(handle) != 0)
            m_pListener->OnKey(handle, code, value);
    }

    bool Accepted(int handle) const { return m_accepted.count(handle) != 0; }
    const std::vector<LedWrite>& Leds() const { return m_leds; }

private:
    void Offer(int handle, const DeviceInfo& info)
    {
        // The listener's answer decides: only a handle it takes goes into the set that Key, Unplug
        // and SetLed consult.
        if (m_pListener->OnDeviceAdded(handle, info))
            m_accepted.insert(handle);
    }

    bool* m_pDestroyed;
    Listener* m_pListener = nullptr;
    std::vector<std::pair<int, DeviceInfo>> m_waiting;
    std::set<int> m_accepted;
    std::vector<LedWrite> m_leds;
    int m_nNext = 1;
};

// Builds a USB device; a test that needs another bus changes the type afterwards. The keys are
// kept in the order given, so a list can be left unsorted on purpose.
CInputEventSource::DeviceInfo Device(std::string name, int vendor, int product, std::string phys,
                                     std::string uniq, std::vector<int> keys,
                                     std::vector<int> leds = {})
{
    CInputEventSource::DeviceInfo info;
    info.name = std::move(name);
    info.phys = std::move(phys);
    info.uniq = std::move(uniq);
    info.bustype = BUS_USB;
    info.vendor = vendor;
    info.product = product;
    info.keys = std::move(keys);
    info.leds = std::move(leds);
    return info;
}

const CInputEventSource::DeviceInfo gamepad =
    Device("Xbox Wireless Controller", 0x045e, 0x02ea, "usb-0000:00:14.0-2/input0", "",
           {BTN_SOUTH, BTN_EAST, BTN_NORTH, BTN_WEST, BTN_TL, BTN_TR, BTN_SELECT, BTN_START,
            BTN_MODE, BTN_THUMBL, BTN_THUMBR});
// This device has a unique number as well as a place. Its identifier below uses the number, while
// the gamepad, which has none, uses the place.
const CInputEventSource::DeviceInfo joystick =
    Device("Thrustmaster T.16000M", 0x044f, 0xb10a, "usb-0000:00:14.0-3/input0", "TM0042",
           {BTN_TRIGGER, BTN_THUMB, BTN_THUMB2, BTN_TOP, BTN_TRIGGER_HAPPY1});
// The only one of these devices with LEDs, which makes it the one for testing outputs.
const CInputEventSource::DeviceInfo keyboard =
    Device("AT Translated Set 2 keyboard", 0x0001, 0x0001, "isa0060/serio0/input0", "",
           {KEY_ESC, KEY_1, KEY_A, KEY_B}, {LED_NUML, LED_CAPSL, LED_SCROLLL});
const CInputEventSource::DeviceInfo mouse =
    Device("Logitech USB Optical Mouse", 0x046d, 0xc077, "usb-0000:00:14.0-1/input0", "",
           {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE});
const CInputEventSource::DeviceInfo footSwitch =
    Device("PCsensor FootSwitch", 0x0c45, 0x7403, "usb-0000:00:14.0-4/input0", "",
           {KEY_C, KEY_A, KEY_B}); // unsorted: the device puts them in code order
const CInputEventSource::DeviceInfo presenter =
    Device("Logitech USB Receiver", 0x046d, 0xc52d, "usb-0000:00:14.0-5/input1", "",
           {KEY_B, KEY_PAGEUP, KEY_PAGEDOWN, KEY_F5});
// A wireless keyboard whose receiver also announces gamepad buttons.
CInputEventSource::DeviceInfo TypingKeyboardWithButtons()
{
    std::vector<int> keys;
    // The codes from KEY_ESC to KEY_Z are 1 to 44 without a gap, so the device looks like a
    // keyboard for typing. The one gamepad button added after them must not be enough to have it
    // taken as a game controller.
    for (int code = KEY_ESC; code <= KEY_Z; ++code)
        keys.push_back(code);
    keys.push_back(BTN_SOUTH);
    return Device("Wireless Desktop Receiver", 0x045e, 0x0745, "usb-0000:00:14.0-7/input0", "",
                  keys);
}
// Shares vendor, product and place with the gamepad but has no keys, so there is nothing on it to
// press and it is left out.
const CInputEventSource::DeviceInfo sensors = Device(
    "Xbox Wireless Controller Motion Sensors", 0x045e, 0x02ea, "usb-0000:00:14.0-2/input0", "", {});

// The parts are vendor and product as four hex digits each, then the unique number or else the
// place, then the name. The place has slashes of its own, so an identifier cannot be split at them
// reliably.
const std::string gamepadID = "045e:02ea/usb-0000:00:14.0-2/input0/Xbox Wireless Controller";
const std::string joystickID = "044f:b10a/TM0042/Thrustmaster T.16000M";
const std::string footSwitchID = "0c45:7403/usb-0000:00:14.0-4/input0/PCsensor FootSwitch";
const std::string presenterID = "046d:c52d/usb-0000:00:14.0-5/input1/Logitech USB Receiver";

struct InputEvent
{
    std::string id;
    int input;
    bool down;
    bool operator==(const InputEvent&) const = default;
};

// GoogleTest finds this function by its name and signature, and uses it to print events readably
// when a comparison fails.
void PrintTo(const InputEvent& event, std::ostream* os)
{
    *os << event.id << " " << event.input << (event.down ? " down" : " up");
}

// Keeps the manager's order, so a comparison checks the order of the devices as well as which ones
// are there.
std::vector<std::string> IDs(const CIODeviceManager& manager)
{
    std::vector<std::string> ids;
    for (const CIODevice* device : manager.GetDevices())
        ids.push_back(device->GetID());
    return ids;
}

std::vector<std::string> InputNames(const CIODevice& device)
{
    std::vector<std::string> names;
    for (int input = 0; input < device.GetInputCount(); ++input)
        names.push_back(device.GetInputName(input));
    return names;
}

// Writes the user's list of named devices to one hive. A failed ASSERT leaves only this helper,
// not the test that called it, but the test still counts as failed.
void SetNamedDevices(CSettingsKey::Hive hive, const std::string& text)
{
    const std::unique_ptr<CSettingsKey> key = CSettingsKey::Create(hive, hostKey);
    ASSERT_TRUE(key);
    key->SetText("InputDevices", text);
    ASSERT_TRUE(key->Flush());
}

// Creates the source in SetUp but hands it over only in Start, so a test can first plug devices
// and write settings. m_source goes on pointing to it after the move, and is good until discovery
// stops.
class InputDeviceDiscovery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_prompter = std::make_shared<CScriptedPrompter>();
        CPrompter::Install(m_prompter);
        auto source = std::make_unique<CTestEventSource>(&m_bSourceDestroyed);
        m_source = source.get();
        m_pendingSource = std::move(source);
        m_manager.SetInputHandler(
            [this](CIODevice& device, int input, bool down)
            {
                // The thread is recorded next to each event, so a test can check where the handler
                // ran as well as what it was told.
                m_events.push_back({device.GetID(), input, down});
                m_threads.push_back(std::this_thread::get_id());
            });
        m_manager.SetDeviceListHandler([this] { m_listChanges++; });
    }

    void TearDown() override { CPrompter::Install(std::make_shared<CScriptedPrompter>()); }

    // Works once per test: the move leaves m_pendingSource empty.
    void Start() { m_manager.StartDeviceDiscovery(hostKey, std::move(m_pendingSource)); }

    CTempHome m_home;
    std::shared_ptr<CScriptedPrompter> m_prompter;
    CIODeviceManager m_manager;
    std::unique_ptr<CTestEventSource> m_pendingSource;
    CTestEventSource* m_source = nullptr;
    bool m_bSourceDestroyed = false;
    std::vector<InputEvent> m_events;
    std::vector<std::thread::id> m_threads;
    int m_listChanges = 0;
};
} // namespace

TEST_F(InputDeviceDiscovery, TakesGameControllersAndOnlyTheKeyboardsAndMiceTheUserNamed)
{
    // One device by its name in another letter case, one by identifier, from
    // the two hives; stray separators and spaces do not matter.
    SetNamedDevices(CSettingsKey::UserHive, " pcsensor FOOTSWITCH ;;\nNo Such Device\n");
    // The identifier contains colons, slashes and spaces, and it still counts as one entry:
    // semicolons and line ends are what separate entries.
    SetNamedDevices(CSettingsKey::MachineHive, presenterID);
    const int handles[] = {m_source->Plug(gamepad),   m_source->Plug(keyboard),
                           m_source->Plug(joystick),  m_source->Plug(mouse),
                           m_source->Plug(sensors),   m_source->Plug(footSwitch),
                           m_source->Plug(presenter), m_source->Plug(TypingKeyboardWithButtons())};
    Start();

    EXPECT_EQ(IDs(m_manager),
              (std::vector<std::string>{gamepadID, joystickID, footSwitchID, presenterID}));
    // In the order of the handles above: the gamepad, joystick, foot switch and presenter are
    // taken; the keyboard, mouse, motion sensors and the typing keyboard with a gamepad button are
    // not.
    const bool accepted[] = {true, false, true, false, false, true, true, false};
    for (std::size_t i = 0; i < std::size(handles); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_source->Accepted(handles[i]), accepted[i]);
    }

    const CIODevice* pad = m_manager.FindDeviceByID(gamepadID);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->GetDescription(), "Xbox Wireless Controller");
    // The names come from the kernel's names for the codes: the prefix goes, underscores become
    // spaces and only the first letter stays large, so BTN_TRIGGER_HAPPY1 becomes "Trigger
    // happy1".
    EXPECT_EQ(InputNames(*pad),
              (std::vector<std::string>{"South", "East", "North", "West", "Tl", "Tr", "Select",
                                        "Start", "Mode", "Thumbl", "Thumbr"}));
    EXPECT_EQ(pad->GetOutputCount(), 0);
    EXPECT_EQ(pad->GetInputName(11), "");
    EXPECT_EQ(InputNames(*m_manager.FindDeviceByID(joystickID)),
              (std::vector<std::string>{"Trigger", "Thumb", "Thumb2", "Top", "Trigger happy1"}));
    EXPECT_EQ(InputNames(*m_manager.FindDeviceByID(footSwitchID)),
              (std::vector<std::string>{"A", "C", "B"})); // KEY_C comes before KEY_B
    // The presenter's keys were given as B, Pageup, Pagedown, F5. Inputs are numbered by key code,
    // and the code of F5 lies between those of B and Pageup.
    EXPECT_EQ(InputNames(*m_manager.FindDeviceByID(presenterID)),
              (std::vector<std::string>{"B", "F5", "Pageup", "Pagedown"}));

    // Without a setting only game controllers; no message either way.
    CSettingsKey::DeleteKey(CSettingsKey::UserHive, hostKey);
    CSettingsKey::DeleteKey(CSettingsKey::MachineHive, hostKey);
    // Discovery is still running, and the same model was accepted a moment ago. It is refused now
    // that the settings are gone, so the list is read again for a device that arrives later.
    const int laterSwitch = m_source->Plug(
        Device("PCsensor FootSwitch", 0x0c45, 0x7403, "usb-0000:00:14.0-6/input0", "", {KEY_A}));
    EXPECT_FALSE(m_source->Accepted(laterSwitch));
    EXPECT_TRUE(m_prompter->Messages().empty());
}

TEST_F(InputDeviceDiscovery, PressAndReleaseReachTheHandlerOnTheManagersThread)
{
    SetNamedDevices(CSettingsKey::UserHive, "PCsensor FootSwitch");
    const int pad = m_source->Plug(gamepad);
    const int pedal = m_source->Plug(footSwitch);
    Start();

    m_source->Key(pad, BTN_EAST, 1);
    m_source->Key(pad, BTN_EAST, 2); // autorepeat
    m_source->Key(pad, BTN_EAST, 1); // already down
    // The pedal's keys in code order are A, C, B, so KEY_C is input 1, the number expected below.
    m_source->Key(pedal, KEY_C, 1);
    m_source->Key(pad, BTN_C, 1); // a button the pad does not have
    // The kernel sends 0 for a release, 1 for a press and 2 for a repeat; another value is ignored
    // and does not count as a release.
    m_source->Key(pad, BTN_EAST, 7);
    m_source->Key(pad, BTN_EAST, 0);
    m_source->Key(pad, BTN_WEST, 0); // not down
    m_source->Key(pedal, KEY_C, 0);
    // Nine key calls leave four events: the repeats, the unknown button, the odd value and the
    // release of a button that was not down are all dropped.
    EXPECT_EQ(m_events, (std::vector<InputEvent>{{gamepadID, 1, true},
                                                 {footSwitchID, 1, true},
                                                 {gamepadID, 1, false},
                                                 {footSwitchID, 1, false}}));
    for (const std::thread::id& thread : m_threads)
        EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(InputDeviceDiscovery, ADeviceThatComesBackHasItsIdentifierAgain)
{
    const int pad = m_source->Plug(gamepad);
    Start();
    const int joystickHandle = m_source->Plug(joystick); // while running
    EXPECT_EQ(IDs(m_manager), (std::vector<std::string>{gamepadID, joystickID}));
    // One change for the gamepad taken at the start and one for the joystick plugged in later.
    EXPECT_EQ(m_listChanges, 2);

    // The button is still down when the pad is unplugged. No release is made up for it, so the
    // expected events have two presses of the gamepad in a row.
    m_source->Key(pad, BTN_SOUTH, 1);
    m_source->Unplug(pad);
    EXPECT_EQ(m_manager.FindDeviceByID(gamepadID), nullptr);
    EXPECT_EQ(IDs(m_manager), (std::vector<std::string>{joystickID}));
    EXPECT_EQ(m_listChanges, 3);
    m_source->Key(pad, BTN_SOUTH, 0); // from a device that is gone

    const int back = m_source->Plug(gamepad);
    // The source gives the returning pad a new handle, yet it is found under its old identifier:
    // identifiers do not depend on handles.
    EXPECT_NE(back, pad);
    CIODevice* again = m_manager.FindDeviceByID(gamepadID);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInputCount(), 11);
    m_source->Key(back, BTN_SOUTH, 1); // a fresh device: its buttons start up
    m_source->Key(joystickHandle, BTN_TRIGGER, 1);
    // The second press is reported although the first was never released, because the state of the
    // buttons went away with the old device.
    EXPECT_EQ(m_events, (std::vector<InputEvent>{
                            {gamepadID, 0, true}, {gamepadID, 0, true}, {joystickID, 0, true}}));
}

TEST_F(InputDeviceDiscovery, IdentifiersTellDevicesApartAndStayTheSame)
{
    // A Bluetooth pad's place is the adapter, which every Bluetooth device
    // shares; its own address tells it apart.
    const auto bluetooth = [](std::string name, std::string address)
    {
        // Every pad made here has the same place, that of the adapter, and an address of its own,
        // so only the address can make the identifiers differ.
        auto info = Device(std::move(name), 0x054c, 0x09cc, "00:1a:7d:da:71:13", std::move(address),
                           {BTN_SOUTH, BTN_EAST});
        info.bustype = BUS_BLUETOOTH;
        return info;
    };
    const int first = m_source->Plug(gamepad);
    // Equal in every part of the identifier, so the second one to arrive gets "#2" added to it.
    const int twin = m_source->Plug(gamepad); // the same model on a hub behind one port
    m_source->Plug(bluetooth("Wireless Controller", "a4:53:85:00:00:01"));
    m_source->Plug(bluetooth("Wireless Controller", "a4:53:85:00:00:02"));
    Start();
    EXPECT_EQ(IDs(m_manager), (std::vector<std::string>{
                                  gamepadID,
                                  gamepadID + "#2",
                                  "054c:09cc/a4:53:85:00:00:01/Wireless Controller",
                                  "054c:09cc/a4:53:85:00:00:02/Wireless Controller",
                              }));

    // The first one goes and comes back: it takes the free identifier and
    // the twin keeps its own.
    m_source->Unplug(first);
    // With the first pad gone, its identifier without a suffix is free again. The returning pad
    // takes it, and the twin is not renamed.
    m_source->Plug(gamepad);
    EXPECT_NE(m_manager.FindDeviceByID(gamepadID), nullptr);
    // The press comes from the twin's handle, and the event shows that the twin still reports as
    // "#2".
    m_source->Key(twin, BTN_SOUTH, 1);
    EXPECT_EQ(m_events, (std::vector<InputEvent>{{gamepadID + "#2", 0, true}}));

    // Names from the kernel are UTF-8; the manager's texts are Windows-1252.
    m_source->Plug(Device("Caf\xc3\xa9 Pad \xe2\x82\xac", 0x1234, 0x0001, "", "", {BTN_SOUTH}));
    // The two bytes C3 A9 become E9 and the three bytes E2 82 AC become 80, the Windows-1252 codes
    // of the same characters. Place and unique number are both empty here, hence the double slash.
    EXPECT_NE(m_manager.FindDeviceByID("1234:0001//Caf\xe9 Pad \x80"), nullptr);
}

TEST_F(InputDeviceDiscovery, LedsAreTheOutputs)
{
    SetNamedDevices(CSettingsKey::UserHive, "AT Translated Set 2 keyboard");
    const int board = m_source->Plug(keyboard);
    Start();
    const std::string id = "0001:0001/isa0060/serio0/input0/AT Translated Set 2 keyboard";
    CIODevice* device = m_manager.FindDeviceByID(id);
    ASSERT_NE(device, nullptr);
    // The outputs follow the keyboard's LEDs: output 0 is Num Lock, 1 is Caps Lock and 2 is Scroll
    // Lock, while 3 is past the end and has an empty name.
    ASSERT_EQ(device->GetOutputCount(), 3);
    EXPECT_EQ(device->GetOutputName(0), "Num Lock");
    EXPECT_EQ(device->GetOutputName(1), "Caps Lock");
    EXPECT_EQ(device->GetOutputName(2), "Scroll Lock");
    EXPECT_EQ(device->GetOutputName(3), "");

    EXPECT_TRUE(m_manager.SetOutput(id, 1, CIODevice::outputOn));
    // Switching off an LED that was not switched on before still reaches the source, unlike a key
    // release without a press, which is dropped.
    EXPECT_TRUE(m_manager.SetOutput(id, 2, CIODevice::outputOff));
    EXPECT_FALSE(m_manager.SetOutput(id, 0, 2)); // no change is never sent
    EXPECT_FALSE(m_manager.SetOutput(id, 3, CIODevice::outputOn));
    // The two accepted changes arrive with the device's handle and the LED codes; the refused
    // state and the refused output number never got as far as the source.
    EXPECT_EQ(m_source->Leds(), (std::vector<CTestEventSource::LedWrite>{
                                    {board, LED_CAPSL, true}, {board, LED_SCROLLL, false}}));
}

TEST_F(InputDeviceDiscovery, StoppingRemovesTheFoundDevicesOnly)
{
    // Added by hand and not found by discovery, so it has to survive the stop below while the
    // gamepad goes.
    ASSERT_TRUE(m_manager.AddDevice(std::make_unique<CVirtualIODevice>("virtual", "Pad", 2, 0)));
    m_source->Plug(gamepad);
    Start();
    EXPECT_EQ(m_manager.GetDeviceCount(), 2);
    m_manager.StopDeviceDiscovery();
    // Stopping destroys the source, so m_source must not be used after this point.
    EXPECT_TRUE(m_bSourceDestroyed);
    EXPECT_EQ(IDs(m_manager), (std::vector<std::string>{"virtual"}));
    // A second stop is allowed and leaves the device that was added by hand alone.
    m_manager.StopDeviceDiscovery(); // nothing left to stop
    EXPECT_EQ(m_manager.GetDeviceCount(), 1);
}

TEST_F(InputDeviceDiscovery, AHandlerMayStopDiscoveryWhileADeviceReports)
{
    const int pad = m_source->Plug(gamepad);
    Start();
    // Replaces the recording handler of the fixture. Stopping from inside it removes the very
    // device that is reporting, and destroys the source whose Key call is still running.
    m_manager.SetInputHandler([this](CIODevice&, int, bool) { m_manager.StopDeviceDiscovery(); });
    m_source->Key(pad, BTN_SOUTH, 1);
    // The flag is already set when Key returns, so the source was destroyed during the call and
    // not put off to a later event.
    EXPECT_TRUE(m_bSourceDestroyed);
    EXPECT_EQ(m_manager.GetDeviceCount(), 0);
}
