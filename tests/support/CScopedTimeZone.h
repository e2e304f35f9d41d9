#pragma once

#include <optional>
#include <string>

// Sets TZ for the life of the object and puts the old value back; POSIX
// rules ("XST8", "PST8PDT,M3.2.0,M11.1.0") need no zone files.
class CScopedTimeZone
{
public:
    explicit CScopedTimeZone(const char* tz);
    ~CScopedTimeZone();
    CScopedTimeZone(const CScopedTimeZone&) = delete;
    CScopedTimeZone& operator=(const CScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_old;
};
