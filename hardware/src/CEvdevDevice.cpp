/*
 * Maps between evdev codes and the consecutive input and output numbers callers use. The
 * constructor puts both code lists in order, and a code's position is its number from then on.
 * OnKey turns a code into a position and reports real changes through ReportInput; SetOutput goes
 * the other way and hands the LED's code to the source.
 */
#include "CEvdevDevice.h"

#include "EventCodeNames.h"

#include <algorithm>

namespace
{
// The position of a code in an ascending list, -1 when it is not there.
int IndexOf(const std::vector<int>& codes, int code)
{
    const auto found = std::lower_bound(codes.begin(), codes.end(), code);
    if (found == codes.end() || *found != code)
        return -1;
    return static_cast<int>(found - codes.begin());
}
} // namespace

CEvdevDevice::CEvdevDevice(std::string id, std::string description, std::vector<int> keys,
                           std::vector<int> leds, CInputEventSource& source, int handle)
    : m_strID(std::move(id)), m_strDescription(std::move(description)), m_keys(std::move(keys)),
      m_leds(std::move(leds)), m_source(source), m_nHandle(handle)
{
    // Sorting has to come first: unique drops only neighbouring duplicates, and IndexOf searches
    // by halves. Keys {305, 304, 305} become {304, 305}, so code 305 is input 1.
    std::sort(m_keys.begin(), m_keys.end());
    m_keys.erase(std::unique(m_keys.begin(), m_keys.end()), m_keys.end());
    std::sort(m_leds.begin(), m_leds.end());
    m_leds.erase(std::unique(m_leds.begin(), m_leds.end()), m_leds.end());
    // Sized once the duplicates are gone, so that each input has its own flag, at first released.
    m_down.assign(m_keys.size(), false);
}

std::string CEvdevDevice::GetInputName(int input) const
{
    if (input < 0 || input >= GetInputCount())
        return std::string();
    return KeyName(m_keys[static_cast<std::size_t>(input)]);
}

std::string CEvdevDevice::GetOutputName(int output) const
{
    if (output < 0 || output >= GetOutputCount())
        return std::string();
    return LedName(m_leds[static_cast<std::size_t>(output)]);
}

bool CEvdevDevice::SetOutput(int output, int state)
{
    if (output < 0 || output >= GetOutputCount() || (state != outputOff && state != outputOn))
        return false;
    return m_source.SetLed(m_nHandle, m_leds[static_cast<std::size_t>(output)], state == outputOn);
}

void CEvdevDevice::OnKey(int code, int value)
{
    if (value != 0 && value != 1)
        return;
    const int input = IndexOf(m_keys, code);
    if (input < 0)
        return;
    const bool down = value == 1;
    if (m_down[static_cast<std::size_t>(input)] == down)
        return;
    // Stored before the report, so that the same event arriving again from within a handler is
    // dropped.
    m_down[static_cast<std::size_t>(input)] = down;
    ReportInput(input, down);
}
