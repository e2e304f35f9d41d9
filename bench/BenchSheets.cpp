// Opening the display's property sheet: from the click to the sheet shown
// and painted, for a stopwatch display of the host profile 10 with three
// bars, two thresholds and a device (all ten pages but Timer and Countdown:
// eight tabs), its position read from the settings store. Beside it, the
// same dialog frame with eight tabs of one label each, shown the same way:
// what Qt itself takes for a tabbed dialog of that size. Prints both and
// their ratio.
#include "BenchMedianReporter.h"
#include "Hardware.h"
#include "KivoDisplay.h"
#include "sheets/CKivoPropertySheet.h"
#include "sheets/SheetFactory.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
const char* const settingsKey = "SOFTWARE\\Marrowfen Software\\Kivo Bench";

struct SampleDisplay
{
    SampleDisplay()
    {
        manager.Initialize(&host, 10);
        manager.SetMode(CW_MODE_STOPWATCH);
        manager.m_strSettingsKey = settingsKey;
        devices.AddDevice(std::make_unique<CVirtualIODevice>("usb-pad-1", "Foot Pad", 4, 2));
        manager.m_pIODeviceManager = &devices;
        manager.m_hardwareMap.AddInput("usb-pad-1", 0, 0);
        manager.AddBar(barCaption);
        manager.AddBar(barTimeDigital);
        manager.AddBar(barMessage);
        manager.m_arThresholds.Add(std::make_unique<CThreshold>(60, 0x00FFFF, 0x003030, 0));
        manager.m_arThresholds.Add(std::make_unique<CThreshold>(300, 0x0000FF, 0x000030, 0));
    }
    QWidget host;
    CIODeviceManager devices;
    CDisplayMgr manager;
};

void BM_OpenDisplaySheet(benchmark::State& state)
{
    SampleDisplay display;
    for (auto _ : state)
    {
        auto sheet = MakeDisplaySheet(display.manager, &display.host);
        sheet->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(sheet->isVisible());
        state.PauseTiming();
        sheet->reject();
        sheet.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDisplaySheet)->Unit(benchmark::kMillisecond);

void BM_OpenPlainTabDialog(benchmark::State& state)
{
    QWidget host;
    for (auto _ : state)
    {
        auto dialog = std::make_unique<QDialog>(&host);
        auto* tabs = new QTabWidget(dialog.get());
        for (int i = 0; i < 8; ++i)
            tabs->addTab(new QLabel(QStringLiteral("Page %1").arg(i)),
                         QStringLiteral("Page %1").arg(i));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                                 QDialogButtonBox::Apply,
                                             dialog.get());
        auto* layout = new QVBoxLayout(dialog.get());
        layout->addWidget(tabs);
        layout->addWidget(buttons);
        dialog->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(dialog->isVisible());
        state.PauseTiming();
        dialog->reject();
        dialog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPlainTabDialog)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", (home.path().toStdString() + "/config").c_str(), 1);
    setenv("LOTWICK_MACHINE_CONFIG_DIR", (home.path().toStdString() + "/machine").c_str(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BenchMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ratio = reporter.Ratio("BM_OpenDisplaySheet", "BM_OpenPlainTabDialog");
    if (ratio >= 0)
        std::printf(
            "\nRatio (median real times):\n  display sheet / plain eight-tab dialog  %.2f\n",
            ratio);
    benchmark::Shutdown();
    return 0;
}
