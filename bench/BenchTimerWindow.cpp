// The processor time the whole program takes with its timer window open: the
// program started as a returning user with a list of watched items (its
// clock ticking, the list window hidden behind the timer window, which counts
// down to the next item to end under a caption long enough to scroll, with
// its own 5 ms timer), while the event loop runs for a span of wall time. The
// process's CPU time (every thread) over the span, divided by the span, as a
// share of one core; beside it the same program with its main window shown
// instead, the event loop alone, and a bare 5 ms timer. On Qt's offscreen
// platform the window paints into its backing store image only; with --xcb
// the same is measured again in a child process on an Xvfb server this
// program starts, where every paint also goes to the server (whose own CPU
// time is shown apart).

#include "BenchHome.h"
#include "CItem.h"
#include "CItemList.h"
#include "CLotwickApp.h"
#include "CMainFrame.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CTimerWindow.h"
#include "CommandIds.h"
#include "DateTime.h"
#include "DateTimeSpan.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
constexpr double targetPercent = 3.0;
constexpr double defaultSeconds = 10.0;
constexpr int settleMs = 1000;
constexpr int watchedItems = 50;
// 60 characters, wider than the window.
const char* const caption = "Vintage silver pocket watch, 1920s, in working order, boxed.";

// The returning user's data file: the watched items, the first one (ending
// soonest, the timer window's target) under the long caption.
void WriteWatchedItems()
{
    CItemList list;
    BenchHome::AddSampleItems(list, watchedItems);
    list.Items().front()->m_strDescription = caption;
    list.Save();
}

double MonotonicSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double ProcessCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// User and system time of another process from /proc; negative when it
// cannot be read.
double OtherProcessCpuSeconds(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name is in parentheses and may hold spaces.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    // Fields 3 to 13, then utime (14) and stime (15).
    for (int i = 3; i <= 13 && (fields >> field); ++i)
    {
    }
    if (!(fields >> utime >> stime))
        return -1.0;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Counts the timer and paint events the application delivers while on.
class EventCounter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_bOn)
        {
            if (event->type() == QEvent::Timer)
                ++m_nTimers;
            else if (event->type() == QEvent::Paint && watched->isWidgetType())
                ++m_nPaints;
        }
        return false;
    }

    bool m_bOn = false;
    long m_nTimers = 0;
    long m_nPaints = 0;
};

struct Span
{
    double wall = 0.0;
    double cpu = 0.0;
    double otherCpu = -1.0;
    long timers = 0;
    long paints = 0;

    double Percent() const { return wall > 0 ? 100.0 * cpu / wall : 0.0; }
};

void RunEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The event loop for the span, counted from after a settling second (the
// window's first expose and paint are not part of its steady cost).
Span MeasureSpan(double seconds, EventCounter& counter, pid_t other)
{
    RunEventLoop(settleMs);
    counter.m_nTimers = counter.m_nPaints = 0;
    counter.m_bOn = true;
    Span span;
    const double otherBefore = other > 0 ? OtherProcessCpuSeconds(other) : -1.0;
    const double wallBefore = MonotonicSeconds();
    const double cpuBefore = ProcessCpuSeconds();
    RunEventLoop(static_cast<int>(seconds * 1000));
    span.cpu = ProcessCpuSeconds() - cpuBefore;
    span.wall = MonotonicSeconds() - wallBefore;
    const double otherAfter = other > 0 ? OtherProcessCpuSeconds(other) : -1.0;
    if (otherBefore >= 0 && otherAfter >= 0)
        span.otherCpu = otherAfter - otherBefore;
    counter.m_bOn = false;
    span.timers = counter.m_nTimers;
    span.paints = counter.m_nPaints;
    return span;
}

void PrintSpan(const char* name, const Span& span)
{
    std::printf("  %-22s CPU %6.2f %% of one core (%.3f s in %.2f s), %5.0f timer events/s, "
                "%5.0f paint events/s\n",
                name, span.Percent(), span.cpu, span.wall, span.timers / span.wall,
                span.paints / span.wall);
}

// Both spans on the running application's platform; prints them.
void Measure(double seconds, pid_t xServer)
{
    const QString platform = QGuiApplication::platformName();
    EventCounter counter;
    qApp->installEventFilter(&counter);

    const Span alone = MeasureSpan(seconds, counter, xServer);

    // The floor under the window: waking every 5 ms with nothing to do.
    Span wakeups;
    {
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [] {});
        timer.start(CTimerWindow::periodMs);
        wakeups = MeasureSpan(seconds, counter, xServer);
    }

    // The whole program, first with its main window, then with the timer
    // window in its place.
    Span program;
    Span open;
    {
        CLotwickApp lotwick;
        if (!lotwick.InitInstance())
        {
            std::fprintf(stderr, "bench_timer_window: the program did not start\n");
            std::exit(1);
        }
        program = MeasureSpan(seconds, counter, xServer);
        lotwick.MainFrame()->PostCommand(ID_VIEW_TIMER);
        open = MeasureSpan(seconds, counter, xServer);
    }
    qApp->removeEventFilter(&counter);

    std::printf("Platform %s:\n", qPrintable(platform));
    PrintSpan("event loop alone", alone);
    PrintSpan("5 ms timer alone", wakeups);
    PrintSpan("program, main window", program);
    PrintSpan("program, timer window", open);
    if (xServer > 0 && open.otherCpu >= 0 && alone.otherCpu >= 0)
        std::printf("  X server's own CPU: %.2f %% of one core with the timer window, %.2f %% "
                    "with the main window, %.2f %% without the program\n",
                    100.0 * open.otherCpu / open.wall, 100.0 * program.otherCpu / program.wall,
                    100.0 * alone.otherCpu / alone.wall);
    std::printf("  timer window less the main window: %.2f %% of one core\n",
                open.Percent() - program.Percent());
    std::printf("Program with the timer window open, %s (target at most %.0f%% of one core): "
                "%.2f %%  %s\n\n",
                qPrintable(platform), targetPercent, open.Percent(),
                open.Percent() <= targetPercent ? "met" : "NOT met");
    std::fflush(stdout);
}

// ---- the X server -------------------------------------------------------------

struct XServer
{
    pid_t pid = 0;
    int display = -1;
};

// Starts Xvfb on a free display it picks and waits until it accepts
// clients.
XServer StartXvfb(const std::string& log)
{
    XServer server;
    int fds[2];
    if (pipe2(fds, 0) != 0)
        return server;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);

    std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd",   fd,          "-screen",
                                     "0",    "1280x1024x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int error = posix_spawnp(&server.pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (error != 0)
    {
        ::close(fds[0]);
        server.pid = 0;
        std::fprintf(stderr, "bench_timer_window: Xvfb could not be started: %s\n",
                     std::strerror(error));
        return server;
    }

    // Xvfb writes the display's number once it is ready.
    std::string number;
    const double deadline = MonotonicSeconds() + 10.0;
    while (number.find('\n') == std::string::npos && MonotonicSeconds() < deadline)
    {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0)
            continue;
        char buffer[32];
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        number.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fds[0]);
    if (number.find('\n') == std::string::npos)
    {
        std::fprintf(stderr, "bench_timer_window: Xvfb did not come up, see %s\n", log.c_str());
        kill(server.pid, SIGTERM);
        waitpid(server.pid, nullptr, 0);
        server.pid = 0;
        return server;
    }
    server.display = std::atoi(number.c_str());
    return server;
}

void StopXvfb(XServer& server)
{
    if (server.pid <= 0)
        return;
    kill(server.pid, SIGTERM);
    while (waitpid(server.pid, nullptr, 0) < 0 && errno == EINTR)
    {
    }
    server.pid = 0;
}

// The same measurement on the xcb platform, in a child process (a process
// has one platform), its standard output shared with this one's.
bool RunOnXcb(double seconds, const std::string& folder)
{
    XServer server = StartXvfb(folder + "/xvfb.log");
    if (server.pid <= 0)
        return false;

    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        if (name != "DISPLAY" && name != "QT_QPA_PLATFORM" && name != "WAYLAND_DISPLAY")
            variables.emplace_back(text);
    }
    variables.push_back("DISPLAY=:" + std::to_string(server.display));
    variables.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> envp;
    envp.reserve(variables.size() + 1);
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);

    std::string exe = "/proc/self/exe";
    std::string mode = "--child-xcb";
    std::string span = "--seconds=" + std::to_string(seconds);
    std::string other = "--x-server-pid=" + std::to_string(server.pid);
    char* argv[] = {exe.data(), mode.data(), span.data(), other.data(), nullptr};

    std::fflush(stdout);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data());
    int status = 1;
    if (error == 0)
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
    StopXvfb(server);
    if (error != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        std::fprintf(stderr, "bench_timer_window: the measurement on xcb failed\n");
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    bool xcb = false;
    bool child = false;
    double seconds = defaultSeconds;
    pid_t xServer = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--xcb")
            xcb = true;
        else if (arg == "--child-xcb")
            child = true;
        else if (arg.rfind("--seconds=", 0) == 0)
            seconds = std::max(0.5, std::atof(arg.c_str() + 10));
        else if (arg.rfind("--x-server-pid=", 0) == 0)
            xServer = static_cast<pid_t>(std::atoi(arg.c_str() + 15));
    }

    if (child)
    {
        // The parent's home and the xcb platform come with the environment.
        QApplication app(argc, argv);
        CPrompter::Install(std::make_shared<CScriptedPrompter>());
        Measure(seconds, xServer);
        return 0;
    }

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const BenchHome::TempHome home("timer");
    BenchHome::WriteReturningUser();
    WriteWatchedItems();
    {
        QApplication app(argc, argv);
        CPrompter::Install(std::make_shared<CScriptedPrompter>());
        Measure(seconds, 0);
    }
    if (xcb && !RunOnXcb(seconds, home.Folder()))
        return 1;
    if (!xcb)
        std::printf("(--xcb measures the same on an Xvfb server as well)\n");
    return 0;
}
