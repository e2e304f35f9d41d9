// The program's start-up: from process start to the first paint of the main
// window, with data files of 10,000 and of 100,000 items and with an empty
// list, beside the load of each data file alone. Every sample is a fresh process:
// the program starts itself again as a child that does what the program's
// main does (on Qt's offscreen platform, with the scripted prompter so no
// message box waits) and reports the clock at the first paint event of a
// widget of the main window. The parent takes the clock just before it
// spawns the child. The end of the first paint pass is shown beside it. Both
// homes hold a returning user's settings, so nothing is asked at start, and a
// time host that refuses at once, so the start goes offline without waiting
// for the network.

#include "BenchHome.h"
#include "CItem.h"
#include "CItemList.h"
#include "CLotwickApp.h"
#include "CMainFrame.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "DateTime.h"
#include "DateTimeSpan.h"
#include "ProgramIcon.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
constexpr int defaultSamples = 7;
constexpr int childTimeoutMs = 60000;

// The list sizes, each with the most its start may take against an empty
// start plus its load.
struct Size
{
    int items;
    double targetRatio;
};
constexpr Size sizes[] = {{10000, 1.15}, {100000, 1.3}};

std::int64_t MonotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Open items that end between two hours and ten days from now, saved to the
// home's data file. Returns the file's path.
std::string WriteDataFile(int n)
{
    CItemList list;
    BenchHome::AddSampleItems(list, n);
    if (!list.Save())
    {
        std::fprintf(stderr, "bench_startup: could not save %s\n", list.GetDataFilePath().c_str());
        std::exit(1);
    }
    return list.GetDataFilePath();
}

// ---- the children ---------------------------------------------------------------

// Takes the clock at the first paint event of the main window or any widget
// in it, and again when control is back in the event loop after that paint
// pass (a call queued from the first paint event); then ends the process,
// writing both to standard output. Shutdown is not part of the start, so
// nothing is torn down.
class FirstPaintFilter : public QObject
{
public:
    explicit FirstPaintFilter(const CLotwickApp& lotwick) : m_lotwick(lotwick) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_nFirstPaintNs != 0 || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const CMainFrame* frame = m_lotwick.MainFrame();
        const auto* widget = static_cast<const QWidget*>(watched);
        if (frame == nullptr || (widget != frame && !frame->isAncestorOf(widget)))
            return false;
        m_nFirstPaintNs = MonotonicNs();
        QMetaObject::invokeMethod(
            this,
            [this]
            {
                const std::int64_t done = MonotonicNs();
                char line[64];
                const int length = std::snprintf(line, sizeof line, "%lld %lld\n",
                                                 static_cast<long long>(m_nFirstPaintNs),
                                                 static_cast<long long>(done));
                if (::write(STDOUT_FILENO, line, static_cast<std::size_t>(length)) != length)
                    _exit(3);
                _exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    const CLotwickApp& m_lotwick;
    std::int64_t m_nFirstPaintNs = 0;
};

int ChildStart(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lotwick"));
    QApplication::setDesktopFileName(QStringLiteral("lotwick"));
    QApplication::setWindowIcon(ProgramIcon());
    // Answers every message at once with the buttons' default (OK for the
    // offline message).
    CPrompter::Install(std::make_shared<CScriptedPrompter>());

    CLotwickApp lotwick;
    FirstPaintFilter filter(lotwick);
    application.installEventFilter(&filter);
    QTimer::singleShot(childTimeoutMs,
                       []
                       {
                           std::fputs("bench_startup: the main window never painted\n", stderr);
                           _exit(2);
                       });
    if (!lotwick.InitInstance())
    {
        std::fputs("bench_startup: the main window could not be created\n", stderr);
        _exit(1);
    }
    application.exec();
    _exit(2);
}

// What the window's start does with the data file, counted from just before
// the file is opened to the end: CItemList::Load (reading and adding every
// item), then RefreshEndTexts and RecomputeAll with the stored offset, as
// CItemView::LoadDataFile does. The list's construction (its settings and the
// file's path) happens in the empty start as well and is left out. Writes the
// time taken and the number of items read.
int ChildLoad()
{
    CItemList list;
    const DateTimeSpan offset(0.0);
    const std::int64_t start = MonotonicNs();
    list.Load();
    list.RefreshEndTexts(offset);
    list.RecomputeAll(offset);
    const std::int64_t end = MonotonicNs();
    std::printf("%lld %zu\n", static_cast<long long>(end - start), list.GetCount());
    std::fflush(stdout);
    _exit(0);
}

// ---- the parent -----------------------------------------------------------------

struct ChildResult
{
    bool ok = false;
    std::int64_t spawnedNs = 0;
    std::string output;
};

// Runs this program again with the mode and the home, its environment
// pointed at the home and the offscreen platform; collects its standard
// output. Standard error goes to the home's log.
ChildResult RunChild(const char* mode, const std::string& home)
{
    ChildResult result;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;

    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        if (name != "XDG_CONFIG_HOME" && name != "XDG_DATA_HOME" &&
            name != "LOTWICK_MACHINE_CONFIG_DIR" && name != "QT_QPA_PLATFORM")
            variables.emplace_back(text);
    }
    variables.push_back("XDG_CONFIG_HOME=" + home + "/config");
    variables.push_back("XDG_DATA_HOME=" + home + "/data");
    variables.push_back("LOTWICK_MACHINE_CONFIG_DIR=" + home + "/machine");
    variables.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    envp.reserve(variables.size() + 1);
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);

    std::string exe = "/proc/self/exe";
    std::string modeArg = mode;
    std::string homeArg = home;
    char* childArgv[] = {exe.data(), modeArg.data(), homeArg.data(), nullptr};

    const std::string log = home + "/child.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);

    pid_t pid = 0;
    result.spawnedNs = MonotonicNs();
    const int error = posix_spawn(&pid, exe.c_str(), &actions, nullptr, childArgv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (error != 0)
    {
        ::close(pipeFds[0]);
        std::fprintf(stderr, "bench_startup: spawn failed: %s\n", std::strerror(error));
        return result;
    }

    char buffer[256];
    for (;;)
    {
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got > 0)
            result.output.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !result.output.empty();
    if (!result.ok)
        std::fprintf(stderr, "bench_startup: child %s failed (status %d), see %s\n", mode, status,
                     log.c_str());
    return result;
}

struct StartTimes
{
    double firstPaintMs = -1.0; // spawn to the first paint event
    double paintedMs = -1.0;    // spawn to the end of that paint pass
};

// Negative times on failure.
StartTimes StartSample(const std::string& home)
{
    StartTimes times;
    const ChildResult r = RunChild("--child-start", home);
    long long first = 0;
    long long painted = 0;
    if (r.ok && std::sscanf(r.output.c_str(), "%lld %lld", &first, &painted) == 2)
    {
        times.firstPaintMs = static_cast<double>(first - r.spawnedNs) / 1e6;
        times.paintedMs = static_cast<double>(painted - r.spawnedNs) / 1e6;
    }
    return times;
}

// Milliseconds of the load alone; negative on failure or a short read.
double LoadSample(const std::string& home, int itemCount)
{
    const ChildResult r = RunChild("--child-load", home);
    if (!r.ok)
        return -1.0;
    long long ns = 0;
    std::size_t count = 0;
    if (std::sscanf(r.output.c_str(), "%lld %zu", &ns, &count) != 2 ||
        count != static_cast<std::size_t>(itemCount))
    {
        std::fprintf(stderr, "bench_startup: the load read %zu items\n", count);
        return -1.0;
    }
    return static_cast<double>(ns) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void PrintSamples(const char* name, const std::vector<double>& values)
{
    std::printf("  %-28s", name);
    for (double v : values)
        std::printf(" %8.2f", v);
    std::printf("  ms\n");
}

// 10,000 and 100,000 as the figures are written.
std::string Thousands(int n)
{
    char text[32];
    if (n < 1000)
        std::snprintf(text, sizeof text, "%d", n);
    else
        std::snprintf(text, sizeof text, "%d,%03d", n / 1000, n % 1000);
    return text;
}

int Parent(int argc, char** argv)
{
    int samples = defaultSamples;
    bool keep = false;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strncmp(argv[i], "--samples=", 10) == 0)
            samples = std::max(1, std::atoi(argv[i] + 10));
        // The homes stay for a closer look at one start, for example under
        // callgrind: bench_startup --child-start <home>.
        if (std::strcmp(argv[i], "--keep") == 0)
            keep = true;
    }

    BenchHome::TempHome home("start");
    const std::string& folder = home.Folder();
    if (keep)
    {
        home.Keep();
        std::printf("Homes kept in %s\n", folder.c_str());
    }
    const std::string emptyHome = folder + "/empty";
    BenchHome::PointEnvironmentAt(emptyHome);
    BenchHome::WriteReturningUser();
    std::vector<std::string> fullHomes;
    for (const Size& size : sizes)
    {
        fullHomes.push_back(folder + "/full" + std::to_string(size.items));
        BenchHome::PointEnvironmentAt(fullHomes.back());
        BenchHome::WriteReturningUser();
        const std::string dataFile = WriteDataFile(size.items);
        std::printf("Data file: %s, %ju bytes, %d items\n", dataFile.c_str(),
                    static_cast<std::uintmax_t>(std::filesystem::file_size(dataFile)), size.items);
    }
    constexpr std::size_t kinds = std::size(sizes);

    // One start of each kind first, untimed: the libraries, fonts and the
    // data files are then in the page cache for every timed sample alike.
    bool ok = StartSample(emptyHome).firstPaintMs >= 0;
    for (std::size_t k = 0; ok && k < kinds; ++k)
        ok = StartSample(fullHomes[k]).firstPaintMs >= 0 &&
             LoadSample(fullHomes[k], sizes[k].items) >= 0;

    // The kinds take turns, so a change in the machine's load falls on all
    // of them alike.
    std::vector<double> empty, emptyPainted;
    std::vector<std::vector<double>> full(kinds), fullPainted(kinds), load(kinds);
    for (int i = 0; ok && i < samples; ++i)
    {
        const StartTimes e = StartSample(emptyHome);
        empty.push_back(e.firstPaintMs);
        emptyPainted.push_back(e.paintedMs);
        ok = e.firstPaintMs >= 0;
        for (std::size_t k = 0; ok && k < kinds; ++k)
        {
            const StartTimes f = StartSample(fullHomes[k]);
            full[k].push_back(f.firstPaintMs);
            fullPainted[k].push_back(f.paintedMs);
            load[k].push_back(LoadSample(fullHomes[k], sizes[k].items));
            ok = f.firstPaintMs >= 0 && load[k].back() >= 0;
        }
    }
    if (!ok)
    {
        std::fprintf(stderr, "bench_startup: a sample failed; the homes are kept in %s\n",
                     folder.c_str());
        home.Keep();
        return 1;
    }

    std::printf("Samples (%d each; spawn to first paint event, and to the end of that paint "
                "pass):\n",
                samples);
    PrintSamples("start, empty list", empty);
    PrintSamples("start painted, empty list", emptyPainted);
    for (std::size_t k = 0; k < kinds; ++k)
    {
        const std::string n = Thousands(sizes[k].items);
        PrintSamples(("start, " + n + " items").c_str(), full[k]);
        PrintSamples(("start painted, " + n + " items").c_str(), fullPainted[k]);
        PrintSamples(("load of " + n + " items").c_str(), load[k]);
    }

    const double e = Median(empty);
    const double ep = Median(emptyPainted);
    std::printf("\nStart to first paint, empty list (median): %.2f ms\n", e);
    for (std::size_t k = 0; k < kinds; ++k)
    {
        const std::string n = Thousands(sizes[k].items);
        const double f = Median(full[k]);
        const double fp = Median(fullPainted[k]);
        const double l = Median(load[k]);
        std::printf("\nStart to first paint, %s items (median): %.2f ms\n", n.c_str(), f);
        std::printf("Load of the %s items alone (median): %.2f ms\n", n.c_str(), l);
        std::printf("Start with %s items less start with an empty list: %.2f ms\n", n.c_str(),
                    f - e);
        const double ratio = f / (e + l);
        std::printf("Start with %s items / (start with an empty list + load) (target at most "
                    "%.2f): %.3f  %s\n",
                    n.c_str(), sizes[k].targetRatio, ratio,
                    ratio <= sizes[k].targetRatio ? "met" : "NOT met");
        std::printf("With the first paint pass finished: empty list %.2f ms, %s items %.2f ms, "
                    "ratio %.3f\n",
                    ep, n.c_str(), fp, fp / (ep + l));
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child-start") == 0)
        return ChildStart(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--child-load") == 0)
        return ChildLoad();
    return Parent(argc, argv);
}
