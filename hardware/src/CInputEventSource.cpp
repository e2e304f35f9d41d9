/*
 * Makes the libevdev-based source the system's source for the given folder.
 */
#include "CInputEventSource.h"

#include "CEvdevEventSource.h"

CInputEventSource::~CInputEventSource() = default;

std::unique_ptr<CInputEventSource> CInputEventSource::CreateSystemSource(const std::string& folder)
{
    return std::make_unique<CEvdevEventSource>(folder);
}
