/*
 * Changes TZ for the whole process and calls tzset each time, so that the C library takes up the
 * value.
 */
#include "CScopedTimeZone.h"

#include <cstdlib>
#include <ctime>

CScopedTimeZone::CScopedTimeZone(const char* tz)
{
    if (const char* old = std::getenv("TZ"))
        m_old = old;
    setenv("TZ", tz, 1);
    tzset();
}

CScopedTimeZone::~CScopedTimeZone()
{
    if (m_old)
        setenv("TZ", m_old->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
