// The display library's two costs that recur while the program runs: making
// the seven-segment digit images (whenever the digit height or the active
// threshold changes) at the small timer's height, the large display's
// default and its largest; and one clock tick of the large countdown
// (caption, digital time 80 high, scrolling caption): UpdateDisplay plus
// Draw into the window's picture. Prints the time per call. Then the Draw of
// each time bar of one display (analog face 800 across, font, bitmap) beside
// the seven-segment bar's Draw in the same display, with the ratios.

#include "CClock.h"
#include "KivoDisplay.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace
{
constexpr std::uint32_t green = 0x00FF00;
constexpr std::uint32_t darkGreen = 0x003000;

// The main program's geometry for a digit height (the small timer keeps the
// bar's default geometry at 31).
void ApplyDigitHeight(CBarTimeDigital& bar, int height)
{
    if (height == 31)
        return;
    bar.m_nDigitHeight = height;
    bar.m_nDigitWidth = 3 * height / 5;
    bar.m_nSegmentWeight = bar.m_nDigitWidth / 5;
    bar.m_nSegmentGap = std::max(bar.m_nSegmentWeight / 4, 2);
    bar.m_nBorder = 2 * bar.m_nSegmentGap;
}

void BM_GenerateDigitBitmaps(benchmark::State& state)
{
    CBarTimeDigital bar;
    bar.m_crBright = green;
    bar.m_crDim = darkGreen;
    ApplyDigitHeight(bar, static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        bar.GenerateDigitBitmaps(nullptr);
        benchmark::DoNotOptimize(bar.GetDigitImage(8).constBits());
    }
}
BENCHMARK(BM_GenerateDigitBitmaps)->Arg(31)->Arg(80)->Arg(140)->Unit(benchmark::kMicrosecond);

struct LargeCountdown
{
    LargeCountdown()
    {
        manager.SetMode(CW_MODE_COUNTDOWN);
        manager.Initialize(&host, 10);
        manager.m_nMinDisplayWidth = 780;
        auto* upper = static_cast<CBarCaption*>(manager.AddBar(barCaption));
        auto* time = static_cast<CBarTimeDigital*>(manager.AddBar(barTimeDigital));
        auto* lower = static_cast<CBarCaption*>(manager.AddBar(barCaption));
        time->m_nFormat = 14;
        time->m_crBright = green;
        time->m_crDim = darkGreen;
        time->m_bUseThresholdColors = 1;
        ApplyDigitHeight(*time, 80);
        time->GenerateDigitBitmaps(nullptr);

        auto* red = new CThreshold(300, 0x0000FF, 0x000030, 0);
        red->SetFlags(CThreshold::useHiColor | CThreshold::useLoColor);
        auto* yellow = new CThreshold(3600, 0x00FFFF, 0x003030, 0);
        yellow->SetFlags(CThreshold::useHiColor | CThreshold::useLoColor);
        manager.m_arThresholds.Add(red);
        manager.m_arThresholds.Add(yellow);

        LogFont font = upper->GetLogFont();
        font.height = -19;
        for (CBarCaption* caption : {upper, lower})
        {
            caption->SetFont(&font);
            caption->m_crBright = green;
        }
        upper->SetCaptionText("Ends Sunday, Jun 14, 2009 02:00:00 PM");
        lower->SetCaptionText("Pocket watch, silver, 1890s, running");
        lower->m_nScrollSpeed = 70;

        DateTime end = DateTime::Now();
        end.m_dt += 2.0 / 24.0;
        manager.SetCountdownTime(end);
        manager.SetDisplayPosition(10, 10);
        const QSize size = manager.GetDisplaySize(nullptr);
        window = QImage(size.width() + 20, size.height() + 20, QImage::Format_RGB32);
        window.fill(Qt::gray);
    }

    QWidget host;
    CDisplayMgr manager;
    QImage window;
};

void BM_UpdateAndDraw(benchmark::State& state)
{
    LargeCountdown display;
    for (auto _ : state)
    {
        // The timer window's tick: the caption moves, the seconds change
        // every 200th call.
        CClock::Advance(5);
        display.manager.UpdateDisplay();
        QPainter painter(&display.window);
        display.manager.Draw(&painter);
        painter.end();
        benchmark::DoNotOptimize(display.window.constBits());
    }
}
BENCHMARK(BM_UpdateAndDraw)->Unit(benchmark::kMicrosecond);

// A stopwatch display with one time bar of each kind, updated once at
// 1:02:05.500 so every bar has its text, images and hands.
struct TimeBars
{
    TimeBars()
    {
        manager.Initialize(&host, 10);
        manager.SetMode(CW_MODE_STOPWATCH);
        manager.GetClockWorks().m_dStopwatchStartTime = 3725.5;
        manager.m_nMinDisplayWidth = 800;
        digital = manager.AddBar(barTimeDigital);
        auto* face = static_cast<CBarTimeAnalog*>(manager.AddBar(barTimeAnalog));
        face->m_nDiameter = 800;
        analog = face;
        font = manager.AddBar(barTimeFont);
        bitmap = manager.AddBar(barTimeBitmap);
        const QSize size = manager.GetDisplaySize(nullptr);
        manager.UpdateDisplay();
        picture = QImage(size, QImage::Format_RGB32);
        picture.fill(Qt::black);
    }

    void DrawBar(CBar* bar)
    {
        QPainter painter(&picture);
        bar->Draw(&painter, 0, manager.GetBarYPosition(bar), picture.width(), bar->GetHeight());
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }

    QWidget host;
    CDisplayMgr manager;
    QImage picture;
    CBar* digital = nullptr;
    CBar* analog = nullptr;
    CBar* font = nullptr;
    CBar* bitmap = nullptr;
};

// The bar's Draw at its place in the display's picture.
void BM_DrawTimeBar(benchmark::State& state, CBar* TimeBars::*which)
{
    TimeBars bars;
    for (auto _ : state)
        bars.DrawBar(bars.*which);
}
BENCHMARK_CAPTURE(BM_DrawTimeBar, digital, &TimeBars::digital)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_DrawTimeBar, analog800, &TimeBars::analog)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_DrawTimeBar, font, &TimeBars::font)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_DrawTimeBar, bitmap, &TimeBars::bitmap)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3);

// The console output, plus the median time of each time bar's Draw for the
// ratios to the seven-segment bar's (a shared machine makes single runs
// noisy).
class TimeBarReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate &&
                run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }

    void PrintRatios() const
    {
        const auto anchor = m_medians.find("BM_DrawTimeBar/digital");
        if (anchor == m_medians.end() || anchor->second <= 0)
            return;
        std::printf("\nTime bar Draw / seven-segment bar Draw (%.2f us), median CPU times:\n",
                    anchor->second);
        for (const char* name :
             {"BM_DrawTimeBar/analog800", "BM_DrawTimeBar/font", "BM_DrawTimeBar/bitmap"})
        {
            const auto bar = m_medians.find(name);
            if (bar != m_medians.end())
                std::printf("  %-26s %9.2f us  %6.2f\n", name, bar->second,
                            bar->second / anchor->second);
        }
    }

private:
    std::map<std::string, double> m_medians;
};
} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // The clock moves only as the benchmark moves it.
    CClock::Freeze(1245000000000);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TimeBarReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
