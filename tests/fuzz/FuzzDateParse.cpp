// The lenient date parser under the locales whose numeric date orders differ
// (month first, day first) and the C locale: the first byte picks one.
#include "CFuzzHome.h"
#include "DateTime.h"

#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const char* const locales[] = {"C", "en_US.UTF-8", "en_GB.UTF-8", "en_AU.UTF-8"};
    // A locale that is not installed leaves the one before in place.
    std::setlocale(LC_TIME, locales[data[0] % 4]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const DateTime parsed = DateTime::Parse(text);
    if (parsed.m_status == DateTime::valid)
    {
        if (!std::isfinite(parsed.m_dt))
            FuzzFailure("a valid date that is no number");
        // A valid date has its parts and formats.
        if (parsed.GetYear() < 100 || parsed.GetYear() > 9999 ||
            parsed.Format("%Y-%m-%d %H:%M:%S").empty())
            FuzzFailure("a valid date outside the years it can hold");
    }
    DateTime other;
    other.ParseDateTime(text);
    if (other.m_status != parsed.m_status ||
        (parsed.m_status == DateTime::valid && other.m_dt != parsed.m_dt))
        FuzzFailure("the two parser entries disagree");
    return 0;
}
