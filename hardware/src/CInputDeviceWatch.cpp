#include "CInputDeviceWatch.h"

#include "CEvdevDevice.h"
#include "CSettingsKey.h"
#include "Cp1252.h"
#include "EventCodeNames.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <linux/input-event-codes.h>

namespace
{
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool SameLetters(const std::string& a, const std::string& b)
{
    return FromCp1252(a).compare(FromCp1252(b), Qt::CaseInsensitive) == 0;
}

std::string Cp1252FromUtf8(const std::string& text)
{
    return ToCp1252(QString::fromUtf8(QByteArray::fromStdString(text)));
}

// A keyboard one types on has every key from Esc to S (as udev reckons).
bool IsTypingKeyboard(const std::vector<int>& keys)
{
    for (int code = KEY_ESC; code <= KEY_S; ++code)
    {
        if (std::find(keys.begin(), keys.end(), code) == keys.end())
            return false;
    }
    return true;
}
} // namespace

CInputDeviceWatch::CInputDeviceWatch(CIODeviceManager& manager, std::string settingsKey,
                                     std::unique_ptr<CInputEventSource> source)
    : m_manager(manager), m_strSettingsKey(std::move(settingsKey)), m_pSource(std::move(source))
{
}

CInputDeviceWatch::~CInputDeviceWatch()
{
    // The source goes first, so that nothing reports while the devices go.
    m_pSource.reset();
    for (const auto& [handle, device] : m_devices)
        m_manager.RemoveDevice(device->GetID());
}

void CInputDeviceWatch::Start()
{
    m_pSource->Start(*this);
}

std::string CInputDeviceWatch::BaseIdentifier(const CInputEventSource::DeviceInfo& info)
{
    char ids[16];
    std::snprintf(ids, sizeof ids, "%04x:%04x", info.vendor & 0xffff, info.product & 0xffff);
    // A Bluetooth device's place is the computer's adapter, the same for all
    // of them, so its own address (its uniq) comes first. The name tells
    // apart the several nodes one device can have (buttons, motion sensors,
    // touchpad) that share the rest.
    const std::string& where = info.uniq.empty() ? info.phys : info.uniq;
    return Cp1252FromUtf8(std::string(ids) + "/" + where + "/" + info.name);
}

std::vector<std::string> CInputDeviceWatch::NamedDevices() const
{
    std::vector<std::string> named;
    for (const CSettingsKey::Hive hive : {CSettingsKey::MachineHive, CSettingsKey::UserHive})
    {
        const std::unique_ptr<CSettingsKey> key = CSettingsKey::Open(hive, m_strSettingsKey, false);
        std::string text;
        if (!key || !key->QueryText(settingName, text))
            continue;
        std::size_t start = 0;
        while (start <= text.size())
        {
            const std::size_t end = std::min(text.find_first_of(";\n", start), text.size());
            const std::string entry = Trimmed(text.substr(start, end - start));
            if (!entry.empty())
                named.push_back(entry);
            start = end + 1;
        }
    }
    return named;
}

bool CInputDeviceWatch::Wanted(const CInputEventSource::DeviceInfo& info,
                               const std::vector<std::string>& ids, const std::string& name) const
{
    // Keyboards and mice are read only when the user asks: this program has
    // no business with what is typed or clicked elsewhere. That holds for a
    // keyboard that also has gamepad buttons.
    if (std::any_of(info.keys.begin(), info.keys.end(), IsJoystickButton) &&
        !IsTypingKeyboard(info.keys))
        return true;
    if (info.keys.empty() && info.leds.empty())
        return false;
    const std::vector<std::string> named = NamedDevices();
    return std::any_of(named.begin(), named.end(),
                       [&](const std::string& entry) {
                           return std::find(ids.begin(), ids.end(), entry) != ids.end() ||
                                  SameLetters(entry, name);
                       });
}

bool CInputDeviceWatch::OnDeviceAdded(int handle, const CInputEventSource::DeviceInfo& info)
{
    // Identical devices without a serial number on the same port would share
    // an identifier; the later ones are numbered.
    const std::string base = BaseIdentifier(info);
    std::string id = base;
    for (int n = 2; m_manager.FindDeviceByID(id) != nullptr; ++n)
        id = base + "#" + std::to_string(n);
    const std::string name = Cp1252FromUtf8(info.name);
    if (!Wanted(info, {base, id}, name))
        return false;
    auto device =
        std::make_unique<CEvdevDevice>(id, name, info.keys, info.leds, *m_pSource, handle);
    CEvdevDevice* raw = device.get();
    if (!m_manager.AddDevice(std::move(device)))
        return false;
    m_devices[handle] = raw;
    m_manager.OnDeviceListChanged();
    return true;
}

void CInputDeviceWatch::OnDeviceRemoved(int handle)
{
    const auto found = m_devices.find(handle);
    if (found == m_devices.end())
        return;
    const std::string id = found->second->GetID();
    m_devices.erase(found);
    m_manager.RemoveDevice(id);
    m_manager.OnDeviceListChanged();
}

void CInputDeviceWatch::OnKey(int handle, int code, int value)
{
    const auto found = m_devices.find(handle);
    if (found != m_devices.end())
        found->second->OnKey(code, value);
}
