// Display files and a display of every bar type. Save and Load of a display
// of 50 bars (every type the library makes, in turn), each beside the bare
// file work on the same bytes: writing them through the same synced
// new-file-and-rename, and reading them into memory. Then one UpdateDisplay
// plus Draw of a display holding one bar of each type, beside the same for
// the digital time bar alone. Prints the time per call and the ratios.

#include "BenchMedianReporter.h"
#include "CClock.h"
#include "KivoDisplay.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// BM_Save writes this many bars and BM_Load checks for the same number.
constexpr int fileBars = 50;

// Made at the first call and removed at program exit, so all benchmarks of one run share the same
// folder and the same file.
QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

std::string FilePath()
{
    return Folder().filePath(QStringLiteral("bench.kdp")).toStdString();
}

// Finds the types by trying each value from barTimeDigital to barMessage on a throwaway display
// and keeping those for which AddBar gives a bar. A type added outside that range would not be
// noticed.
std::vector<int> MakeableTypes()
{
    std::vector<int> types;
    QWidget host;
    CDisplayMgr probe;
    probe.Initialize(&host, 10);
    for (int type = barTimeDigital; type <= barMessage; ++type)
    {
        if (probe.AddBar(type) != nullptr)
            types.push_back(type);
    }
    return types;
}

// Takes the types in turn: with 8 types, bar 9 gets types[1]. At least one type must be makeable,
// since the index is taken modulo their count. The threshold with its output and the hardware
// input are added so that the display holds more than bars.
void FillDisplay(CDisplayMgr& manager, int bars)
{
    const std::vector<int> types = MakeableTypes();
    for (int i = 0; i < bars; ++i)
        manager.AddBar(types[static_cast<std::size_t>(i) % types.size()]);
    auto* threshold = new CThreshold(30.0, 0x00FFFF, 0x003030, 0);
    threshold->GetOutputs().AddOutput("relay", 0, CHardwareTrigger::outputOn);
    manager.m_arThresholds.Add(threshold);
    manager.m_hardwareMap.AddInput("pad", 0, CHardwareTrigger::actionStartStop);
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Its file stays behind and is what the three benchmarks after it read, so it has to be
// registered, and thereby run, before them.
void BM_Save(benchmark::State& state)
{
    QWidget host;
    CDisplayMgr manager;
    manager.Initialize(&host, 10);
    FillDisplay(manager, fileBars);
    const std::string path = FilePath();
    for (auto _ : state)
    {
        if (!manager.Save(path.c_str()))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_SaveBytesAnchor(benchmark::State& state)
{
    const QString path = QString::fromStdString(FilePath());
    // Read once ahead of the loop, so that only the writing is timed. The file is replaced by the
    // same bytes, which leaves it unchanged for BM_Load.
    const std::string bytes = ReadAll(FilePath());
    for (auto _ : state)
    {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        // QSaveFile writes to a temporary file and puts it in place only here. A failed open or
        // write also makes commit return false, so this one check covers all three steps.
        if (!file.commit())
            state.SkipWithError("write failed");
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveBytesAnchor)->Unit(benchmark::kMicrosecond);

// Each pass loads into a new display, so nothing is left over from the previous load. Making,
// initializing and destroying that display are therefore part of the time.
void BM_Load(benchmark::State& state)
{
    QWidget host;
    const std::string path = FilePath();
    for (auto _ : state)
    {
        CDisplayMgr manager;
        manager.Initialize(&host, 10);
        // The bar count is compared too, so that a load which brings in only some of the bars is
        // not timed as a success.
        if (!manager.Load(path.c_str()) || manager.GetBarCount() != fileBars)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(manager.GetBar(0));
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

void BM_LoadBytesAnchor(benchmark::State& state)
{
    const std::string path = FilePath();
    for (auto _ : state)
    {
        // The string is allocated anew on each pass, as a reader without a kept buffer would do.
        std::string bytes = ReadAll(path);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_LoadBytesAnchor)->Unit(benchmark::kMicrosecond);

// One tick of a stopwatch display: the clock moves 10 ms, every visible bar
// updates and the whole display is drawn into the window's picture.
void RunTicks(benchmark::State& state, const std::vector<int>& types)
{
    // Declared before the manager, so it is destroyed after it and outlives the display that was
    // given its address.
    QWidget host;
    CDisplayMgr manager;
    manager.Initialize(&host, 10);
    manager.SetMode(CW_MODE_STOPWATCH);
    for (int type : types)
        manager.AddBar(type);
    // The stopwatch must run, or moving the clock would not change the time shown and the ticks
    // would have little to update.
    manager.Start();
    // Asked for after all bars are added, so that the picture has room for the whole display.
    const QSize size = manager.GetDisplaySize(nullptr);
    QImage window(size, QImage::Format_RGB32);
    for (auto _ : state)
    {
        // The clock is frozen in main, so this alone moves it: 100 iterations make one second of
        // stopwatch time, however long they really take.
        CClock::Advance(10);
        manager.UpdateDisplay();
        QPainter painter(&window);
        manager.Draw(&painter);
        // The painter is ended before the pixels are touched, so that the drawing is complete and
        // counted within the tick.
        painter.end();
        benchmark::DoNotOptimize(window.constBits());
    }
    state.counters["bars"] = static_cast<double>(types.size());
}

void BM_TickEveryBarType(benchmark::State& state)
{
    RunTicks(state, MakeableTypes());
}
BENCHMARK(BM_TickEveryBarType)->Unit(benchmark::kMicrosecond);

void BM_TickDigitalAnchor(benchmark::State& state)
{
    RunTicks(state, {barTimeDigital});
}
BENCHMARK(BM_TickDigitalAnchor)->Unit(benchmark::kMicrosecond);

// The second and third entries of each row must be the registered function names, measured one
// first and anchor second. A row with a negative ratio is left out.
void PrintRatios(const BenchMedianReporter& reporter)
{
    const char* const pairs[][3] = {
        {"Save / synced write of its bytes", "BM_Save", "BM_SaveBytesAnchor"},
        {"Load / reading its bytes", "BM_Load", "BM_LoadBytesAnchor"},
        {"tick, every bar type / digital bar alone", "BM_TickEveryBarType", "BM_TickDigitalAnchor"},
    };
    std::printf("\nRatios (median real times; %d bars in the file):\n", fileBars);
    for (const auto& pair : pairs)
    {
        const double ratio = reporter.Ratio(pair[1], pair[2]);
        if (ratio >= 0)
            std::printf("  %-42s %.2f\n", pair[0], ratio);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is made, which picks the platform then. The last argument,
    // 0, leaves a platform already chosen in the environment in force.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    CClock::Freeze(1245000000000);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BenchMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
