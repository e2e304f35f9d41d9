// The processor time Kivo Timer takes while its stopwatch runs with
// hundredths, full screen on a 1920x1080 screen (the display drawn at the
// scale that fills it, at the screen's resolution), alone and with the lap
// list shown beside it, against a bare Qt label filling the screen whose
// hundredths text is set at the same rate, Lotwick's timer window counting
// down for the same span and the event loop alone: the process's CPU time
// over the span as a share of one core. Qt's offscreen platform: every paint
// goes into the backing store image, nothing to a server. --seconds=N sets
// each span (30 by default).

#include "BenchHome.h"
#include "CDisplayView.h"
#include "CKivoTimerWindow.h"
#include "CLapList.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CTimerWindow.h"
#include "DateTime.h"
#include "DateTimeSpan.h"
#include "KivoDisplay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace
{
constexpr double defaultSeconds = 30.0;
constexpr int settleMs = 1000;

double Seconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Percent of one core over the span, counted after a settling second.
double MeasureShare(double seconds)
{
    auto run = [](int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    };
    run(settleMs);
    const double wall = Seconds(CLOCK_MONOTONIC);
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    run(static_cast<int>(seconds * 1000));
    const double spent = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
    return 100.0 * spent / (Seconds(CLOCK_MONOTONIC) - wall);
}

// One screen of 1920x1080 for the offscreen platform.
std::string WriteScreenConfig(const std::string& folder)
{
    std::string path = folder + "/screen.json";
    QFile file(QString::fromStdString(path));
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920,)"
                   R"( "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    return path;
}
} // namespace

int main(int argc, char** argv)
{
    double seconds = defaultSeconds;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg.rfind("--seconds=", 0) == 0)
            seconds = std::max(0.5, std::atof(arg.c_str() + 10));
    }
    const BenchHome::TempHome home("kivotimer");
    BenchHome::WriteReturningUser();
    const std::string platform = "offscreen:configfile=" + WriteScreenConfig(home.Folder());
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    QApplication app(argc, argv);
    CPrompter::Install(std::make_shared<CScriptedPrompter>());

    const double alone = MeasureShare(seconds);

    double kivo = 0.0;
    double withLaps = 0.0;
    int interval = 0;
    QSize shown;
    QSize shownWithLaps;
    {
        CKivoTimerWindow window;
        window.show();
        window.SetFullScreen(true);
        window.Display().Start();
        interval = window.TickInterval();
        kivo = MeasureShare(seconds);
        shown = window.View().TargetRect().size();

        // The list shown, with a talk's worth of laps in it.
        window.ShowLapTimes(true);
        for (int lap = 1; lap <= 40; ++lap)
            window.LapList().AddLap(lap * 61.25, 0.0);
        withLaps = MeasureShare(seconds);
        shownWithLaps = window.View().TargetRect().size();
    }

    // The anchor: a plain label filling the screen, its text the running
    // time in hundredths, set at Kivo Timer's rate.
    double label = 0.0;
    {
        QLabel bare;
        bare.setAlignment(Qt::AlignCenter);
        bare.setStyleSheet(QStringLiteral("background: black; color: red;"));
        QFont font = bare.font();
        font.setPixelSize(360);
        bare.setFont(font);
        bare.showFullScreen();
        QElapsedTimer running;
        running.start();
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, &bare,
                         [&]
                         {
                             const qint64 ms = running.elapsed();
                             bare.setText(QStringLiteral("%1:%2:%3.%4")
                                              .arg(ms / 3600000)
                                              .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                                              .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
                                              .arg(ms / 10 % 100, 2, 10, QLatin1Char('0')));
                         });
        tick.start(interval);
        label = MeasureShare(seconds);
    }

    double lotwick = 0.0;
    {
        CTimerWindow window([] {});
        window.SetCountdownTime(DateTime::Now() + DateTimeSpan(0, 2, 0, 0));
        window.SetCaption("Vintage silver pocket watch, 1920s, in working order, boxed.");
        lotwick = MeasureShare(seconds);
    }

    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf("CPU share of one core, %.0f s each, offscreen screen %dx%d:\n", seconds,
                screen.width(), screen.height());
    std::printf("  event loop alone                                 %6.2f %%\n", alone);
    std::printf("  Kivo Timer stopwatch, hundredths, full screen   %6.2f %%  (display %dx%d)\n",
                kivo, shown.width(), shown.height());
    std::printf("  the same with the lap list shown, 40 laps       %6.2f %%  (display %dx%d)\n",
                withLaps, shownWithLaps.width(), shownWithLaps.height());
    std::printf("  bare Qt label, full screen, every %2d ms         %6.2f %%\n", interval, label);
    std::printf("  Lotwick timer window                             %6.2f %%\n", lotwick);
    if (label > 0)
    {
        std::printf("  Kivo Timer / bare label                          %6.2f\n", kivo / label);
        std::printf("  Kivo Timer with lap list / bare label            %6.2f\n", withLaps / label);
    }
    if (lotwick > 0)
        std::printf("  Kivo Timer / timer window                        %6.2f\n", kivo / lotwick);
    return 0;
}
