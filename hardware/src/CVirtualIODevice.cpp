/*
 * Keeps a device's state purely in memory. SetInput plays the part of the hardware and reports
 * changes as a physical device would, while SetOutput records what it is told, for GetOutput and
 * the log to show. Inputs and outputs without a name of their own use the numbered names from
 * CIODevice.
 */
#include "Hardware.h"

#include <algorithm>

// Negative counts become 0 before they size the vectors, as -1 converted to size_t would be
// enormous. Members are initialised in the order of their declaration, so the counts must be
// declared ahead of the vectors.
CVirtualIODevice::CVirtualIODevice(std::string id, std::string description, int inputCount,
                                   int outputCount)
    : m_strID(std::move(id)), m_strDescription(std::move(description)),
      m_nInputCount(std::max(inputCount, 0)), m_nOutputCount(std::max(outputCount, 0)),
      m_inputNames(static_cast<std::size_t>(m_nInputCount)),
      m_outputNames(static_cast<std::size_t>(m_nOutputCount)),
      m_inputs(static_cast<std::size_t>(m_nInputCount), false),
      m_outputs(static_cast<std::size_t>(m_nOutputCount), outputOff)
{
}

std::string CVirtualIODevice::GetInputName(int input) const
{
    // The range is tested before the vector is indexed; a number outside it falls through to the
    // base class, which returns an empty string.
    if (input >= 0 && input < m_nInputCount &&
        !m_inputNames[static_cast<std::size_t>(input)].empty())
        return m_inputNames[static_cast<std::size_t>(input)];
    return CIODevice::GetInputName(input);
}

std::string CVirtualIODevice::GetOutputName(int output) const
{
    if (output >= 0 && output < m_nOutputCount &&
        !m_outputNames[static_cast<std::size_t>(output)].empty())
        return m_outputNames[static_cast<std::size_t>(output)];
    return CIODevice::GetOutputName(output);
}

bool CVirtualIODevice::SetOutput(int output, int state)
{
    if (output < 0 || output >= m_nOutputCount || (state != outputOff && state != outputOn))
        return false;
    m_outputs[static_cast<std::size_t>(output)] = state;
    // Every accepted call is logged, even one that changes nothing: switching output 0 on twice
    // leaves two entries.
    m_outputLog.push_back({output, state});
    return true;
}

void CVirtualIODevice::SetInputName(int input, std::string name)
{
    if (input >= 0 && input < m_nInputCount)
        m_inputNames[static_cast<std::size_t>(input)] = std::move(name);
}

void CVirtualIODevice::SetOutputName(int output, std::string name)
{
    if (output >= 0 && output < m_nOutputCount)
        m_outputNames[static_cast<std::size_t>(output)] = std::move(name);
}

bool CVirtualIODevice::SetInput(int input, bool down)
{
    if (input < 0 || input >= m_nInputCount)
        return false;
    const auto index = static_cast<std::size_t>(input);
    // True means that the input exists, not that a report was made.
    if (m_inputs[index] == down)
        return true;
    // Stored before the report, so that a handler calling GetInput sees the new state.
    m_inputs[index] = down;
    ReportInput(input, down);
    return true;
}

bool CVirtualIODevice::GetInput(int input) const
{
    return input >= 0 && input < m_nInputCount && m_inputs[static_cast<std::size_t>(input)];
}

int CVirtualIODevice::GetOutput(int output) const
{
    if (output < 0 || output >= m_nOutputCount)
        return -1;
    return m_outputs[static_cast<std::size_t>(output)];
}
