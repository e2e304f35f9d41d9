#pragma once

#include "Hardware.h"

#include <string>
#include <vector>

// A Linux input device found by discovery: its keys and buttons are the
// inputs and its LEDs the outputs, both in code order. The source it came
// from switches the LEDs.
class CEvdevDevice : public CIODevice
{
public:
    CEvdevDevice(std::string id, std::string description, std::vector<int> keys,
                 std::vector<int> leds, CInputEventSource& source, int handle);

    std::string GetID() const override { return m_strID; }
    std::string GetDescription() const override { return m_strDescription; }
    int GetInputCount() const override { return static_cast<int>(m_keys.size()); }
    int GetOutputCount() const override { return static_cast<int>(m_leds.size()); }
    std::string GetInputName(int input) const override;
    std::string GetOutputName(int output) const override;
    bool SetOutput(int output, int state) override;

    // A key event from the source: 1 presses, 0 releases; autorepeat (2),
    // other values, codes the device did not announce and events that change
    // nothing are dropped.
    void OnKey(int code, int value);

private:
    std::string m_strID;
    std::string m_strDescription;
    std::vector<int> m_keys;
    std::vector<int> m_leds;
    std::vector<bool> m_down;
    CInputEventSource& m_source;
    int m_nHandle;
};
