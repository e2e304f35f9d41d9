/*
 * Gives devices their fallback names, such as "Input 0" for the first input, and passes input
 * changes on to the manager that holds the device.
 */
#include "Hardware.h"

#include <cstdio>

namespace
{
std::string Numbered(const char* kind, int number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s %d", kind, number);
    return text;
}
} // namespace

CIODevice::~CIODevice() = default;

std::string CIODevice::GetInputName(int input) const
{
    if (input < 0 || input >= GetInputCount())
        return std::string();
    return Numbered("Input", input);
}

std::string CIODevice::GetOutputName(int output) const
{
    if (output < 0 || output >= GetOutputCount())
        return std::string();
    return Numbered("Output", output);
}

void CIODevice::ReportInput(int input, bool down)
{
    // The report of a device that no manager holds is dropped.
    if (m_pManager != nullptr)
        m_pManager->OnInput(*this, input, down);
}
