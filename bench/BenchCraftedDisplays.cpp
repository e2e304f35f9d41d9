// What display files asking for too much make Kivo Timer take: each file
// opens in a Kivo Timer of its own (this program started again with
// --child), shown in a window of a 1920x1080 screen and then full screen, its
// stopwatch running; the child reports its peak memory and the processor
// time it took as a share of one core. The anchor is the default display
// doing the same in the same run. Qt's offscreen platform. --seconds=N sets
// each span (5 by default).

#include "CKivoTimerWindow.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "KivoDisplay.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace
{
// The measured time of one child, split evenly between the window and the full screen.
constexpr double defaultSeconds = 5.0;
// Both goals are held against every file in the table, the anchor included.
constexpr double memoryGoalMb = 400.0;
constexpr double processorGoalPercent = 50.0;

// Only the difference between two readings of the same clock is used, so where the clock starts
// counting doesn't matter.
double Seconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Spins an event loop instead of sleeping, so timers and repaints of the window go on while the
// time passes.
void RunFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Writes the screen description for the offscreen platform and returns its path. It has to be on
// disk before the QApplication is constructed, and its folder has to last as long as the
// application.
std::string WriteScreenConfig(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920,)"
                   R"( "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    return path.toStdString();
}

// The child: opens the file, runs its stopwatch in a window and full
// screen, prints "peak-MB cpu-percent".
int RunChild(const QString& file, double seconds)
{
    // Comes before the window is made, so that the scripted prompter is already in place while the
    // file is opened.
    CPrompter::Install(std::make_shared<CScriptedPrompter>());
    double cpuPercent = 0.0;
    {
        CKivoTimerWindow window;
        window.OpenFile(file);
        window.show();
        window.Display().SetMode(CW_MODE_STOPWATCH);
        window.Display().Start();
        // Half a second to settle: opening the file and the first paint stay out of the processor
        // figure, though not out of the peak memory.
        RunFor(500);
        const double wall = Seconds(CLOCK_MONOTONIC);
        const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        // Half the span in milliseconds: 5 seconds give 2500 ms here and 2500 ms in full screen.
        RunFor(static_cast<int>(seconds * 500));
        window.SetFullScreen(true);
        RunFor(static_cast<int>(seconds * 500));
        // Processor time over elapsed time: 1.25 s of work in 5 s is 25%. The process clock adds
        // up all threads, so the figure can pass 100.
        cpuPercent =
            100.0 * (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) / (Seconds(CLOCK_MONOTONIC) - wall);
    }
    // The peak covers the whole life of the process, so it can be read after the window is gone.
    // Linux gives ru_maxrss in kilobytes, hence the division by 1024.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The parent scans standard output for exactly these two numbers, so nothing else may be
    // printed before them.
    std::printf("%.1f %.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0, cpuPercent);
    return 0;
}

// One row of the table: the label printed for it and the function that fills an initialised
// display before it is saved.
struct Crafted
{
    const char* name;
    std::function<void(CDisplayMgr&)> build;
};

// Needs a QApplication, because it makes a widget. The host is declared before the display so that
// it is destroyed after it.
void Save(const QString& path, const std::function<void(CDisplayMgr&)>& build)
{
    QWidget host;
    CDisplayMgr display;
    display.Initialize(&host, CDisplayProfile::kivoTimerCode);
    build(display);
    display.Save(QFile::encodeName(path).constData());
}

// The cast is unchecked: Bar must be the class that AddBar creates for this type, or a base of it,
// as with CBar for barTimeFont.
template <typename Bar> Bar* Add(CDisplayMgr& display, int type)
{
    return static_cast<Bar*>(display.AddBar(type));
}

// Changes only the two sizes; the rest of the bar's font is read first and handed back as it was.
void SetFontSize(CBar& bar, int height, int width)
{
    LogFont font = bar.GetLogFont();
    font.height = height;
    font.width = width;
    bar.SetFont(&font);
}
} // namespace

int main(int argc, char** argv)
{
    double seconds = defaultSeconds;
    QString child;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // The number starts after the 10 characters of the option. Text that is no number reads as
        // 0 and is raised to the minimum of 0.5 s.
        if (arg.rfind("--seconds=", 0) == 0)
            seconds = std::max(0.5, std::atof(arg.c_str() + 10));
        else if (arg == "--child" && i + 1 < argc)
            child = QString::fromLocal8Bit(argv[++i]);
    }
    // Holds the screen description and, in the parent, the crafted file and the children's
    // settings. It is removed when main returns, so it must outlive both the application and the
    // children.
    QTemporaryDir folder;
    const std::string platform = "offscreen:configfile=" + WriteScreenConfig(folder.path());
    // Must be set before the QApplication is constructed, which is when Qt chooses its platform. A
    // child replaces the inherited value with one naming its own folder.
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    if (child.isEmpty())
    {
        // The children keep their settings out of the user's.
        setenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()).constData(), 1);
        setenv("LOTWICK_MACHINE_CONFIG_DIR", QFile::encodeName(folder.path()).constData(), 1);
    }
    QApplication app(argc, argv);
    if (!child.isEmpty())
        return RunChild(child, seconds);

    // The default display has to stay first: the first figures to come back are what the other
    // rows are divided by.
    const std::vector<Crafted> files = {
        {"default display (anchor)",
         [](CDisplayMgr& d)
         {
             Add<CBarCaption>(d, barCaption)->m_strCaption = "Kivo Timer";
             Add<CBarTimeDigital>(d, barTimeDigital);
         }},
        {"font bar 6,553,839 high",
         [](CDisplayMgr& d) { SetFontSize(*Add<CBar>(d, barTimeFont), 6553839, 0); }},
        {"caption font 131,072 high",
         [](CDisplayMgr& d)
         {
             auto* caption = Add<CBarCaption>(d, barCaption);
             caption->m_strCaption = "Welcome";
             SetFontSize(*caption, 131072, 131072);
         }},
        {"digital bar of 100,000,000 characters",
         [](CDisplayMgr& d)
         {
             auto* digital = Add<CBarTimeDigital>(d, barTimeDigital);
             digital->m_nCharCount = 100000000;
             // 1 << 30 is 1,073,741,824, the largest power of two a 32-bit int holds. Multiplied
             // by the character count it is far beyond 32 bits.
             digital->m_nDigitHeight = 1 << 30;
             digital->m_nDigitWidth = 1 << 30;
             digital->m_nTicksPerSecond = 1 << 30;
         }},
        {"analog face 1,000,000 across, hands 10^6",
         [](CDisplayMgr& d)
         {
             auto* analog = Add<CBarTimeAnalog>(d, barTimeAnalog);
             analog->m_nDiameter = 1000000;
             analog->m_hour.nWidth = 1000000;
             analog->m_minute.nLength = 1000000;
         }},
        {"message of 1,000,000 lines, width 10^9",
         [](CDisplayMgr& d)
         {
             auto* message = Add<CBarMessage>(d, barMessage);
             // A million lines at a font size of a million come to 10^12 units of height, again
             // more than 32 bits hold.
             message->m_nLines = 1000000;
             SetFontSize(*message, -1000000, 0);
             d.m_nMinDisplayWidth = 1000000000;
         }},
        {"1,000 bars of the largest digits",
         [](CDisplayMgr& d)
         {
             // More bars than a display takes: only a file from elsewhere
             // can carry them.
             for (int i = 0; i < 1000; ++i)
             {
                 // Made and initialised by hand, then moved into the display; from there on only
                 // the pointer AppendBar returns is used. Each bar asks for 40 x 300 = 12,000
                 // across and 400 high.
                 auto made = std::make_unique<CBarTimeDigital>();
                 made->Initialize(&d);
                 auto* digital = static_cast<CBarTimeDigital*>(d.AppendBar(std::move(made)));
                 digital->m_nCharCount = 40;
                 digital->m_nDigitHeight = 400;
                 digital->m_nDigitWidth = 300;
                 digital->m_bTransparent = 1;
             }
         }},
    };

    std::printf("%-44s %10s %8s %8s %8s\n", "display file", "peak MB", "x anchor", "CPU %",
                "x anchor");
    double anchorMb = 0.0;
    double anchorCpu = 0.0;
    bool withinGoals = true;
    for (const Crafted& crafted : files)
    {
        // Every round writes the same path. That works because the children run one after another,
        // which also keeps them from competing for the processor.
        const QString path = QDir(folder.path()).filePath(QStringLiteral("crafted.kdp"));
        Save(path, crafted.build);
        QProcess process;
        process.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--child"), path, QStringLiteral("--seconds=%1").arg(seconds)});
        // The span plus two minutes for starting and opening: 125,000 ms at 5 seconds. A child
        // still running after that is killed when process is destroyed at the end of the round.
        process.waitForFinished(static_cast<int>(seconds * 1000) + 120000);
        double mb = 0.0;
        double cpu = 0.0;
        const QByteArray out = process.readAllStandardOutput();
        // A child that crashed, hung or never started leaves no pair of numbers. Its row shows the
        // start of its error output instead, and the goals count as missed.
        if (std::sscanf(out.constData(), "%lf %lf", &mb, &cpu) != 2)
        {
            std::printf("%-44s did not finish (%s)\n", crafted.name,
                        process.readAllStandardError().left(200).constData());
            withinGoals = false;
            continue;
        }
        if (anchorMb == 0.0)
        {
            anchorMb = mb;
            // The floor of 0.1 keeps the ratio finite when the anchor's share was printed as 0.0.
            anchorCpu = std::max(cpu, 0.1);
        }
        // Once false it stays false, so one file over either goal decides the last line.
        withinGoals = withinGoals && mb <= memoryGoalMb && cpu <= processorGoalPercent;
        std::printf("%-44s %10.1f %8.2f %8.1f %8.2f\n", crafted.name, mb, mb / anchorMb, cpu,
                    cpu / anchorCpu);
    }
    std::printf("goal: at most %.0f MB and %.0f%% of a core for every file: %s\n", memoryGoalMb,
                processorGoalPercent, withinGoals ? "met" : "NOT met");
    // The verdict is only printed; the exit code is 0 whether the goals are met or not.
    return 0;
}
