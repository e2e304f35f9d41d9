#pragma once

#include "Hardware.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CEvdevDevice;

// Device discovery for one manager: takes the devices a source reports that
// the user wants (game controllers always, others when named in the
// settings), gives each an identifier that survives unplugging, and passes
// key events on to the device they belong to.
class CInputDeviceWatch final : private CInputEventSource::Listener
{
public:
    CInputDeviceWatch(CIODeviceManager& manager, std::string settingsKey,
                      std::unique_ptr<CInputEventSource> source);
    // Removes the devices it added, without telling the device list handler.
    ~CInputDeviceWatch();
    CInputDeviceWatch(const CInputDeviceWatch&) = delete;
    CInputDeviceWatch& operator=(const CInputDeviceWatch&) = delete;

    void Start();

    // The name of the settings value that lists the wanted keyboards and mice.
    static constexpr const char* settingName = "InputDevices";

    // The identifier of a device, before any duplicate gets its number:
    // vendor and product in hex, then the serial number, or where the
    // device has none the place it is plugged into, then its name, e.g.
    // "045e:028e/usb-0000:00:14.0-2/input0/Xbox 360 Controller".
    static std::string BaseIdentifier(const CInputEventSource::DeviceInfo& info);

private:
    bool OnDeviceAdded(int handle, const CInputEventSource::DeviceInfo& info) override;
    void OnDeviceRemoved(int handle) override;
    void OnKey(int handle, int code, int value) override;

    // ids: the device's identifier and, when it is numbered, the one without.
    bool Wanted(const CInputEventSource::DeviceInfo& info, const std::vector<std::string>& ids,
                const std::string& name) const;
    std::vector<std::string> NamedDevices() const;

    CIODeviceManager& m_manager;
    std::string m_strSettingsKey;
    std::unique_ptr<CInputEventSource> m_pSource;
    std::map<int, CEvdevDevice*> m_devices; // by the source's handle; the manager owns them
};
