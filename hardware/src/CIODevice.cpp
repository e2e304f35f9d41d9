/*
 * Supplies numbered fallback names for a device's inputs and outputs, and passes input changes on
 * to its manager.
 */
#include "Hardware.h"

#include "Cp1252.h"

#include <QCoreApplication>

CIODevice::~CIODevice() = default;

std::string CIODevice::GetInputName(int input) const
{
    // Numbers count from 0, so with 4 inputs 3 is named and 4 gives an empty text.
    if (input < 0 || input >= GetInputCount())
        return std::string();
    //: A device's input; %1 is its number
    return ToCp1252(QCoreApplication::translate("CIODevice", "Input %1").arg(input));
}

std::string CIODevice::GetOutputName(int output) const
{
    if (output < 0 || output >= GetOutputCount())
        return std::string();
    //: A device's output; %1 is its number
    return ToCp1252(QCoreApplication::translate("CIODevice", "Output %1").arg(output));
}

void CIODevice::ReportInput(int input, bool down)
{
    // Without a manager the change is dropped, not kept for a later one.
    if (m_pManager != nullptr)
        m_pManager->OnInput(*this, input, down);
}
