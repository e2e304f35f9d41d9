#include "LegacyHardwareMap.h"

#include "CArchive.h"

#include <cstdint>
#include <string>

namespace
{
constexpr std::int32_t namedEntriesLayout = 3;
// The two fixed-size layouts: so many numbers after the layout number.
constexpr std::int32_t smallTableLayout = 1;
constexpr int smallTableNumbers = 15;
constexpr std::int32_t largeTableLayout = 2;
constexpr int largeTableNumbers = 49;

void SkipNumbers(CArchive& ar, int count)
{
    for (int i = 0; i < count; ++i)
    {
        std::int32_t number = 0;
        ar >> number;
    }
}
} // namespace

void WriteLegacyHardwareMap(CArchive& ar)
{
    ar << namedEntriesLayout << std::int32_t{0};
}

void SkipLegacyHardwareMap(CArchive& ar)
{
    std::int32_t layout = 0;
    ar >> layout;
    switch (layout)
    {
    case namedEntriesLayout:
    {
        std::int32_t count = 0;
        ar >> count;
        // A garbled count runs into the end of the stream, which ends reading.
        std::string name;
        for (std::int32_t i = 0; i < count; ++i)
        {
            std::int32_t number = 0;
            ar >> name >> number;
        }
        break;
    }
    case smallTableLayout:
        SkipNumbers(ar, smallTableNumbers);
        break;
    case largeTableLayout:
        SkipNumbers(ar, largeTableNumbers);
        break;
    default:
        break;
    }
}
