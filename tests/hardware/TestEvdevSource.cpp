// The system's event source on real folders: what is not an input device is
// left out without a word, and, where this machine lets the test make a
// virtual input device, a real device is found, read and let go.

#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CTempHome.h"
#include "Fixtures.h"
#include "Hardware.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
const char* const hostKey = "SOFTWARE\\Marrowfen Software\\Kivo Timer\\5.0";

// Gives each test its own temporary home and a prompter that records messages, so a test can
// demand that discovery stayed silent.
class EvdevSource : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_prompter = std::make_shared<CScriptedPrompter>();
        CPrompter::Install(m_prompter);
    }
    // Puts a fresh prompter in place, so that messages shown after this test do not land in the
    // one it checked.
    void TearDown() override { CPrompter::Install(std::make_shared<CScriptedPrompter>()); }

    CTempHome m_home;
    std::shared_ptr<CScriptedPrompter> m_prompter;
};

// Lets the interface thread's event loop handle what is already waiting: the
// kernel has queued a virtual device's events by the time its write returns.
template <typename Done> bool ProcessEventsUntil(Done done)
{
    // The condition is tested before each round, so nothing is processed once it holds. There is
    // no sleep between the 100 rounds: this waits for events already queued, not for a length of
    // time.
    for (int round = 0; round < 100 && !done(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Asked once more, because the last round may have been the one that fulfilled it.
    return done();
}
} // namespace

TEST_F(EvdevSource, NodesThatAreNoInputDevicesAreLeftOutQuietly)
{
    const std::string folder = m_home.Path() + "/input";
    std::filesystem::create_directory(folder);
    // The entries are named like event nodes, so the name alone cannot rule them out; each one
    // fails for a different reason.
    WriteFileBytes(folder + "/event0", "not a device");
    // A plain open of a pipe for reading waits for a writer, and none ever comes here. A source
    // that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo((folder + "/event1").c_str(), 0600), 0);
    std::filesystem::create_directory(folder + "/event2");
    // This one even has the file type of a real event node, so it can be told apart only by asking
    // the device itself.
    std::filesystem::create_symlink("/dev/null", folder + "/event3"); // a character device
    std::filesystem::create_symlink(folder + "/nowhere", folder + "/event4");
    WriteFileBytes(folder + "/event5", "");
    ::chmod((folder + "/event5").c_str(), 0); // unreadable (except for root)

    CIODeviceManager manager;
    manager.StartDeviceDiscovery(hostKey, CInputEventSource::CreateSystemSource(folder));
    EXPECT_EQ(manager.GetDeviceCount(), 0);
    // Discovery is started again without a stop in between, now on a folder that does not exist;
    // that too must give no devices and no message.
    manager.StartDeviceDiscovery(hostKey,
                                 CInputEventSource::CreateSystemSource(folder + "/missing"));
    EXPECT_EQ(manager.GetDeviceCount(), 0);
    // The system's own folder, whatever this machine has in it.
    manager.StartDeviceDiscovery(hostKey);
    // How many devices there are depends on the machine, so the test demands only that those found
    // have an identifier.
    for (const CIODevice* device : manager.GetDevices())
        EXPECT_FALSE(device->GetID().empty());
    manager.StopDeviceDiscovery();
    EXPECT_TRUE(m_prompter->Messages().empty());
}

TEST_F(EvdevSource, AVirtualGamepadIsFoundReadAndLetGo)
{
    // Opened only to learn whether this user may use uinput; libevdev opens its own descriptor
    // later. Without access the test is skipped, not failed.
    const int probe = ::open("/dev/uinput", O_RDWR | O_CLOEXEC);
    if (probe < 0)
        GTEST_SKIP() << "/dev/uinput cannot be opened here (" << std::strerror(errno)
                     << "), so no virtual input device can be made";
    ::close(probe);

    libevdev* dev = libevdev_new();
    libevdev_set_name(dev, "Lotwick Test Pad");
    libevdev_set_id_bustype(dev, BUS_VIRTUAL);
    libevdev_set_id_vendor(dev, 0x1209);
    libevdev_set_id_product(dev, 0x7e57);
    libevdev_enable_event_type(dev, EV_KEY);
    libevdev_enable_event_code(dev, EV_KEY, BTN_SOUTH, nullptr);
    libevdev_enable_event_code(dev, EV_KEY, BTN_EAST, nullptr);
    // In managed mode libevdev opens the uinput descriptor itself and closes it when the virtual
    // device is destroyed.
    libevdev_uinput* uidev = nullptr;
    const int rc = libevdev_uinput_create_from_device(dev, LIBEVDEV_UINPUT_OPEN_MANAGED, &uidev);
    // The description has served its purpose once the create call returns, whether it worked or
    // not, so it is freed before the result is looked at.
    libevdev_free(dev);
    // The result is a negative errno value, so its sign is turned for strerror.
    if (rc != 0)
        GTEST_SKIP() << "no virtual input device could be made: " << std::strerror(-rc);
    const char* node = libevdev_uinput_get_devnode(uidev);
    if (node == nullptr || !std::filesystem::exists(node))
    {
        // From here on the virtual device exists, so each skip has to destroy it first.
        libevdev_uinput_destroy(uidev);
        GTEST_SKIP() << "the virtual input device has no event node in /dev/input here";
    }
    if (::access(node, R_OK) != 0)
    {
        // udev hands new nodes to a group or user a moment after they appear.
        libevdev_uinput_destroy(uidev);
        GTEST_SKIP() << node << " is not readable by this user yet";
    }
    // The source scans the folder that holds the new node, so other devices of this machine may
    // turn up as well. That is why the pad is looked up by identifier and the number of devices is
    // not checked.
    const std::string folder = std::filesystem::path(node).parent_path().string();

    struct Event
    {
        int input;
        bool down;
    };
    std::vector<Event> events;
    std::vector<std::string> seenIDs;
    CIODeviceManager manager;
    manager.SetInputHandler(
        [&](CIODevice& device, int input, bool down) {
            events.push_back({input, down}), seenIDs.push_back(device.GetID());
        });
    manager.StartDeviceDiscovery(hostKey, CInputEventSource::CreateSystemSource(folder));

    // An identifier is vendor and product in hex, the place or unique address, and the name. This
    // device was given neither of the middle two, which leaves the two slashes side by side.
    const std::string id = "1209:7e57//Lotwick Test Pad";
    CIODevice* pad = manager.FindDeviceByID(id);
    ASSERT_NE(pad, nullptr) << "the virtual device is not among those found";
    EXPECT_EQ(pad->GetDescription(), "Lotwick Test Pad");
    ASSERT_EQ(pad->GetInputCount(), 2);
    EXPECT_EQ(pad->GetInputName(0), "South");
    EXPECT_EQ(pad->GetInputName(1), "East");

    // The kernel hands events to readers when a SYN_REPORT closes the group, so press and release
    // each get their own.
    libevdev_uinput_write_event(uidev, EV_KEY, BTN_EAST, 1);
    libevdev_uinput_write_event(uidev, EV_SYN, SYN_REPORT, 0);
    libevdev_uinput_write_event(uidev, EV_KEY, BTN_EAST, 0);
    libevdev_uinput_write_event(uidev, EV_SYN, SYN_REPORT, 0);
    // The wait ends at two or more events and the next line demands exactly two, so an extra event
    // from the same rounds is noticed.
    ASSERT_TRUE(ProcessEventsUntil([&] { return events.size() >= 2; }));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].input, 1);
    EXPECT_TRUE(events[0].down);
    EXPECT_EQ(events[1].input, 1);
    EXPECT_FALSE(events[1].down);
    EXPECT_EQ(seenIDs, (std::vector<std::string>{id, id}));

    // Destroying the virtual device is the unplugging. The manager learns of it through the event
    // loop, so the device vanishes from its list only while events are processed.
    libevdev_uinput_destroy(uidev);
    EXPECT_TRUE(ProcessEventsUntil([&] { return manager.FindDeviceByID(id) == nullptr; }));
    EXPECT_TRUE(m_prompter->Messages().empty());
}
