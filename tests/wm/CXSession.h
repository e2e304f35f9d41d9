#pragma once

#include <string>
#include <sys/types.h>

// An X server of the test's own (Xvfb on a free display, found with
// -displayfd) with a window manager (openbox) on it, for tests of what
// only a real window manager does: mapping, iconifying, placing and closing
// windows. Started before the application object, stopped at the end.
class CXSession
{
public:
    CXSession() = default;
    ~CXSession();
    CXSession(const CXSession&) = delete;
    CXSession& operator=(const CXSession&) = delete;

    // False, with the reason, when no server or window manager could be
    // started here.
    bool Start(int width, int height);
    void Stop();

    const std::string& Display() const { return m_display; }
    const std::string& Failure() const { return m_failure; }

private:
    bool WaitForWindowManager();

    pid_t m_server = -1;
    pid_t m_manager = -1;
    std::string m_display;
    std::string m_failure;
};
