#pragma once

#include "Kivo5HardwareExport.h"

// Kivo5Hardware: the I/O device manager that displays read inputs from and
// switch outputs on. A device has numbered inputs (buttons, switches) and
// outputs (lamps, relays), counted from 0, and an identifier that stays the
// same from one run to the next; displays keep their mappings by that
// identifier. Texts are Windows-1252 bytes.
//
// A manager and its devices belong to one thread: inputs are reported, and
// the input handler runs, in the thread that reports them. With device
// discovery that is the thread that started it.
//
// The input devices of the computer (joysticks, gamepads, and keyboards or
// mice the user names) join a manager with one call:
//
//     manager.StartDeviceDiscovery("SOFTWARE\\Marrowfen Software\\<program>");
//
// made on a thread that runs a Qt event loop (the interface thread); a
// display then follows them with
//
//     manager.SetInputHandler([&display](CIODevice& device, int input, bool down) {
//         down ? display.DoJoystickDown(&device, input) : display.DoJoystickUp(&device, input);
//     });

#include "CInputEventSource.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CIODeviceManager;
class CInputDeviceWatch;

class KIVO5HARDWARE_EXPORT CIODevice
{
public:
    // Output states as SetOutput takes them.
    static constexpr int outputOff = 0;
    static constexpr int outputOn = 1;

    virtual ~CIODevice();
    CIODevice(const CIODevice&) = delete;
    CIODevice& operator=(const CIODevice&) = delete;

    virtual std::string GetID() const = 0;
    virtual std::string GetDescription() const = 0;
    virtual int GetInputCount() const = 0;
    virtual int GetOutputCount() const = 0;
    // "Input %d" / "Output %d" with the number unless the device names them;
    // empty for a number the device does not have.
    virtual std::string GetInputName(int input) const;
    virtual std::string GetOutputName(int output) const;
    // Switches an output on (state 1) or off (0); false for an output the
    // device does not have or another state.
    virtual bool SetOutput(int output, int state) = 0;

    // The manager the device was added to, or null.
    CIODeviceManager* GetManager() const { return m_pManager; }

protected:
    CIODevice() = default;
    // Tells the manager's input handler that an input went down or up.
    void ReportInput(int input, bool down);

private:
    friend class CIODeviceManager;
    CIODeviceManager* m_pManager = nullptr;
};

// A device made in software, for tests and for trying displays without
// hardware: its inputs are set by hand and its outputs are only remembered.
class KIVO5HARDWARE_EXPORT CVirtualIODevice : public CIODevice
{
public:
    CVirtualIODevice(std::string id, std::string description, int inputCount, int outputCount);

    std::string GetID() const override { return m_strID; }
    std::string GetDescription() const override { return m_strDescription; }
    int GetInputCount() const override { return m_nInputCount; }
    int GetOutputCount() const override { return m_nOutputCount; }
    std::string GetInputName(int input) const override;
    std::string GetOutputName(int output) const override;
    bool SetOutput(int output, int state) override;

    // An empty name falls back to the numbered one.
    void SetInputName(int input, std::string name);
    void SetOutputName(int output, std::string name);

    // Presses (down) or releases an input. Reported to the manager only when
    // the state changes; false for an input the device does not have.
    bool SetInput(int input, bool down);
    bool GetInput(int input) const;

    // The state of an output: 0 off (also before it was ever set), 1 on, -1
    // for an output the device does not have.
    int GetOutput(int output) const;
    struct OutputChange
    {
        int output;
        int state;
        bool operator==(const OutputChange&) const = default;
    };
    // Every accepted SetOutput, in order, including ones that change nothing.
    const std::vector<OutputChange>& GetOutputLog() const { return m_outputLog; }
    void ClearOutputLog() { m_outputLog.clear(); }

private:
    std::string m_strID;
    std::string m_strDescription;
    int m_nInputCount;
    int m_nOutputCount;
    std::vector<std::string> m_inputNames;
    std::vector<std::string> m_outputNames;
    std::vector<bool> m_inputs;
    std::vector<int> m_outputs;
    std::vector<OutputChange> m_outputLog;
};

class KIVO5HARDWARE_EXPORT CIODeviceManager
{
public:
    using InputHandler = std::function<void(CIODevice& device, int input, bool down)>;

    CIODeviceManager();
    ~CIODeviceManager();
    CIODeviceManager(const CIODeviceManager&) = delete;
    CIODeviceManager& operator=(const CIODeviceManager&) = delete;

    // Takes the device; false (and the device is dropped) when it is null or
    // a device with the same identifier is already there.
    bool AddDevice(std::unique_ptr<CIODevice> device);
    // Hands the device back (null when there is none with this identifier).
    std::unique_ptr<CIODevice> RemoveDevice(const std::string& id);

    // The devices in the order they were added.
    int GetDeviceCount() const { return static_cast<int>(m_devices.size()); }
    CIODevice* GetDevice(int index) const;
    std::vector<CIODevice*> GetDevices() const;

    // Identifiers compare as exact byte strings; null when no device has it
    // (also for a null id).
    CIODevice* FindDeviceByID(const char* id) const;
    CIODevice* FindDeviceByID(const std::string& id) const;

    // Switches output of the device with this identifier; false when there is
    // no such device or the device refuses.
    bool SetOutput(const char* id, int output, int state);
    bool SetOutput(const std::string& id, int output, int state);

    // Called for every input change a device reports; one handler, replaced
    // by the next call (an empty one stops the reports).
    void SetInputHandler(InputHandler handler);

    // Adds the input devices the source reports and keeps the list current
    // while the program runs: a device that goes away is removed (its
    // CIODevice is deleted, so drop pointers to it when the device list
    // handler runs), and one that comes back has the same identifier again.
    // Joysticks and gamepads are always taken; a keyboard, mouse or any other
    // device with keys or LEDs only when the text value "InputDevices" of the
    // settings key (machine-wide hive or user's) names it: device names
    // (letter case ignored) or identifiers, separated by ';' or line breaks.
    // Inputs are the device's keys and buttons in code order, outputs its
    // LEDs. A null source is the system's /dev/input; devices this user may
    // not read are simply absent. A second call replaces the first.
    void StartDeviceDiscovery(const std::string& settingsKey,
                              std::unique_ptr<CInputEventSource> source = nullptr);
    // Removes the discovered devices and stops watching for more.
    void StopDeviceDiscovery();
    // Called after discovery added or removed a device.
    void SetDeviceListHandler(std::function<void()> handler);

private:
    friend class CIODevice;
    friend class CInputDeviceWatch;
    void OnInput(CIODevice& device, int input, bool down);
    void OnDeviceListChanged();

    std::vector<std::unique_ptr<CIODevice>> m_devices;
    InputHandler m_inputHandler;
    std::function<void()> m_deviceListHandler;
    std::unique_ptr<CInputDeviceWatch> m_pDiscovery;
};
