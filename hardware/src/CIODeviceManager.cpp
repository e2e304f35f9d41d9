/*
 * Owns the devices, passes their input reports to one handler and sends output requests to the
 * device with the given identifier. AddDevice and RemoveDevice set and clear a device's pointer to
 * its manager, through which ReportInput reaches OnInput. They don't call the device list handler;
 * the discovery watch does that through OnDeviceListChanged after it adds or removes a device.
 */
#include "Hardware.h"

#include "CInputDeviceWatch.h"

#include <algorithm>

CIODeviceManager::CIODeviceManager() = default;

CIODeviceManager::~CIODeviceManager()
{
    // The watch's destructor calls RemoveDevice on this manager, so it has to run while m_devices
    // still exists.
    m_pDiscovery.reset();
    for (auto& device : m_devices)
        device->m_pManager = nullptr;
}

bool CIODeviceManager::AddDevice(std::unique_ptr<CIODevice> device)
{
    // Identifiers stay unique, as lookups return the first match. A refused device is destroyed on
    // return, since the parameter owns it.
    if (!device || device->m_pManager != nullptr || FindDeviceByID(device->GetID()) != nullptr)
        return false;
    device->m_pManager = this;
    m_devices.push_back(std::move(device));
    return true;
}

std::unique_ptr<CIODevice> CIODeviceManager::RemoveDevice(const std::string& id)
{
    const auto found = std::find_if(m_devices.begin(), m_devices.end(),
                                    [&id](const auto& device) { return device->GetID() == id; });
    if (found == m_devices.end())
        return nullptr;
    // Moved out first, because erase would destroy the device. The caller now owns it, and
    // ignoring the result deletes it.
    std::unique_ptr<CIODevice> device = std::move(*found);
    m_devices.erase(found);
    device->m_pManager = nullptr;
    return device;
}

CIODevice* CIODeviceManager::GetDevice(int index) const
{
    if (index < 0 || index >= GetDeviceCount())
        return nullptr;
    return m_devices[static_cast<std::size_t>(index)].get();
}

std::vector<CIODevice*> CIODeviceManager::GetDevices() const
{
    std::vector<CIODevice*> devices;
    devices.reserve(m_devices.size());
    for (const auto& device : m_devices)
        devices.push_back(device.get());
    return devices;
}

CIODevice* CIODeviceManager::FindDeviceByID(const char* id) const
{
    // A std::string must not be built from a null pointer.
    if (id == nullptr)
        return nullptr;
    return FindDeviceByID(std::string(id));
}

CIODevice* CIODeviceManager::FindDeviceByID(const std::string& id) const
{
    for (const auto& device : m_devices)
    {
        if (device->GetID() == id)
            return device.get();
    }
    return nullptr;
}

bool CIODeviceManager::SetOutput(const char* id, int output, int state)
{
    CIODevice* device = FindDeviceByID(id);
    return device != nullptr && device->SetOutput(output, state);
}

bool CIODeviceManager::SetOutput(const std::string& id, int output, int state)
{
    CIODevice* device = FindDeviceByID(id);
    return device != nullptr && device->SetOutput(output, state);
}

void CIODeviceManager::SetInputHandler(InputHandler handler)
{
    m_inputHandler = std::move(handler);
}

void CIODeviceManager::OnInput(CIODevice& device, int input, bool down)
{
    // A copy, so that a handler may replace itself while it runs.
    const InputHandler handler = m_inputHandler;
    if (handler)
        handler(device, input, down);
}

void CIODeviceManager::StartDeviceDiscovery(const std::string& settingsKey,
                                            std::unique_ptr<CInputEventSource> source)
{
    // The old watch's devices have to leave first, or the same hardware would find its identifier
    // taken and come back with "#2" added.
    StopDeviceDiscovery();
    if (!source)
        source = CInputEventSource::CreateSystemSource();
    m_pDiscovery = std::make_unique<CInputDeviceWatch>(*this, settingsKey, std::move(source));
    // Started only once m_pDiscovery is set: starting can already add devices and call the list
    // handler from within this call.
    m_pDiscovery->Start();
}

void CIODeviceManager::StopDeviceDiscovery()
{
    if (!m_pDiscovery)
        return;
    m_pDiscovery.reset();
    // The watch removes its devices without telling the handler, so this one call covers them all.
    OnDeviceListChanged();
}

void CIODeviceManager::SetDeviceListHandler(std::function<void()> handler)
{
    m_deviceListHandler = std::move(handler);
}

void CIODeviceManager::OnDeviceListChanged()
{
    const std::function<void()> handler = m_deviceListHandler;
    if (handler)
        handler();
}
