#pragma once

#include "Kivo5HardwareExport.h"

#include <memory>
#include <string>
#include <vector>

// Where the device manager's discovery learns about input devices: which
// ones are there, which come and go, and which keys and buttons they press.
// The system's source reads the event nodes of /dev/input through libevdev;
// tests give the manager a source of their own.
//
// A source calls its listener only on the thread that called Start, and
// never from inside SetLed.
class KIVO5HARDWARE_EXPORT CInputEventSource
{
public:
    // A device as the kernel describes it. Texts are UTF-8 as the kernel
    // gives them.
    struct DeviceInfo
    {
        std::string name;
        std::string phys; // where it is plugged in, e.g. "usb-0000:00:14.0-2/input0"
        std::string uniq; // serial number or Bluetooth address, often empty
        int bustype = 0;
        int vendor = 0;
        int product = 0;
        std::vector<int> keys; // the EV_KEY codes it reports, ascending
        std::vector<int> leds; // the EV_LED codes it has, ascending
    };

    class Listener
    {
    public:
        // A device is there (at Start or later). The handle names it until
        // it goes away and is never used again. False: the source closes the
        // device and reads nothing from it.
        virtual bool OnDeviceAdded(int handle, const DeviceInfo& info) = 0;
        // An accepted device went away.
        virtual void OnDeviceRemoved(int handle) = 0;
        // A key event of an accepted device: value 1 pressed, 0 released, 2
        // autorepeat.
        virtual void OnKey(int handle, int code, int value) = 0;

    protected:
        ~Listener() = default;
    };

    virtual ~CInputEventSource();

    // Reports every device present before it returns, then keeps reporting
    // while the thread's event loop runs.
    virtual void Start(Listener& listener) = 0;
    // Switches an LED of an accepted device; false when that fails.
    virtual bool SetLed(int handle, int code, bool on) = 0;

    // The event nodes ("event*") of a folder, /dev/input on a real system,
    // read through libevdev. Nodes this user may not open are left out.
    static std::unique_ptr<CInputEventSource>
    CreateSystemSource(const std::string& folder = "/dev/input");
};
