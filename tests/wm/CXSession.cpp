/*
 * Brings up a private X screen: it starts Xvfb, reads the display number from a pipe, exports it
 * as DISPLAY, then starts openbox and waits until it has claimed the root window. The order
 * matters, because openbox finds its screen through DISPLAY. Both child pids are kept in members,
 * where -1 means none, so Stop works at any stage and may be called twice. A failed Start leaves
 * its reason in m_failure.
 */
#include "CXSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
constexpr auto startLimit = std::chrono::seconds(20);

pid_t Spawn(const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions)
{
    // The pointers refer to the strings in args, which outlive the call. The array must end with a
    // null pointer.
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

// Waiting after the signal reaps the child. The guard and the reset to -1 make a second call
// harmless; kill with -1 would signal every process the user may reach.
void StopProcess(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
}
} // namespace

CXSession::~CXSession()
{
    Stop();
}

void CXSession::Stop()
{
    // The window manager goes first, while the server it is connected to still runs.
    StopProcess(m_manager);
    StopProcess(m_server);
}

bool CXSession::Start(int width, int height)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
    {
        m_failure = "no pipe for Xvfb's display number";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child needs only the write end, which it inherits under the same number that is passed
    // after -displayfd.
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    m_server = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen,
                      "-nolisten", "tcp", "-noreset"},
                     &actions);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, the read below sees end of file if Xvfb exits early.
    close(pipeFds[1]);
    if (m_server < 0)
    {
        close(pipeFds[0]);
        m_failure = "Xvfb could not be started (is it installed?)";
        return false;
    }

    // Xvfb writes the display number it took once it accepts connections.
    std::string number;
    pollfd reader{pipeFds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + startLimit;
    while (std::chrono::steady_clock::now() < deadline)
    {
        // Waking every 200 ms lets the loop check the deadline even when nothing arrives.
        if (poll(&reader, 1, 200) <= 0)
            continue;
        char c = 0;
        const ssize_t n = read(pipeFds[0], &c, 1);
        // The number ends with a line break: "99\n" becomes display ":99".
        if (n <= 0 || c == '\n')
            break;
        number += c;
    }
    close(pipeFds[0]);
    if (number.empty())
    {
        Stop();
        m_failure = "Xvfb did not report a display";
        return false;
    }
    m_display = ":" + number;
    setenv("DISPLAY", m_display.c_str(), 1);

    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    m_manager = Spawn({"openbox", "--sm-disable"}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    if (m_manager < 0)
    {
        Stop();
        m_failure = "openbox could not be started (is it installed?)";
        return false;
    }
    if (!WaitForWindowManager())
    {
        Stop();
        m_failure = "openbox did not take the screen";
        return false;
    }
    return true;
}

bool CXSession::WaitForWindowManager()
{
    // A window manager announces itself with a check window on the root.
    ::Display* display = XOpenDisplay(m_display.c_str());
    if (!display)
        return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    bool found = false;
    const auto deadline = std::chrono::steady_clock::now() + startLimit;
    while (!found && std::chrono::steady_clock::now() < deadline)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // The call also returns Success when the property does not exist yet, with a count of 0,
        // so the count has to be checked as well.
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                               &type, &format, &count, &after, &data) == Success &&
            count == 1)
            found = true;
        if (data)
            XFree(data);
        if (!found)
        {
            int status = 0;
            // If openbox has already exited, this reaps it and ends the wait early. The pid is
            // then cleared, so that Stop does not signal a number that may have been reused.
            if (waitpid(m_manager, &status, WNOHANG) == m_manager)
            {
                m_manager = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    XCloseDisplay(display);
    return found;
}
