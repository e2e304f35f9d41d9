// The item list window with many items listed: one clock tick in which no
// item ends (1,000, 10,000 and 100,000 items, to see how the cost grows) and one
// rebuild of the list (10,000 items). The window is real, on Qt's offscreen
// platform; the clock is frozen and moved on between ticks: by half a second
// as the clock timer does (every other tick starts a new second), and by a
// whole second (every tick recomputes every row). Beside them, the item's own
// recomputation alone over the same items: the floor under the tick.

#include "BenchHome.h"
#include "CClock.h"
#include "CFrameHost.h"
#include "CItem.h"
#include "CItemList.h"
#include "CItemView.h"
#include "CListClock.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"

#include <QApplication>
#include <QString>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace
{
class QuietFrame : public CFrameHost
{
public:
    void SetStatusText(const QString&) override {}
    void SetFrameTitle(const QString&) override {}
    bool IsFrameMinimized() const override { return false; }
    void HideFrame() override {}
    void ShowFrame() override {}
    void PostCommand(int) override {}
    void ShowHelp(int) override {}
    QWidget* FrameWidget() override { return &m_widget; }

private:
    QWidget m_widget;
};

// A created window listing n open items that end between two hours and ten
// days from now.
std::unique_ptr<CItemView> MakeView(QuietFrame& frame, int n)
{
    auto view = std::make_unique<CItemView>(frame);
    view->SetQuickStart([](std::uint8_t&) {});
    view->resize(1200, 600);
    if (!view->Create())
        std::exit(1);
    CItemList& list = view->GetItemList();
    BenchHome::AddSampleItems(list, n);
    list.RefreshEndTexts(view->GetTimeOffset());
    list.RecomputeAll(view->GetTimeOffset());
    view->RebuildList();
    return view;
}

// The clock goes round within the first hour, so that no item (the first
// ends two hours from the start) ends however many ticks the run takes.
constexpr std::int64_t clockRoundMs = 3600 * 1000;

void ClockTick(benchmark::State& state)
{
    QuietFrame frame;
    const int n = static_cast<int>(state.range(0));
    const std::int64_t step = state.range(1);
    std::unique_ptr<CItemView> view = MakeView(frame, n);
    const int ended = view->GetItemList().CountEnded();
    const std::int64_t start = CClock::EpochMs();
    std::int64_t elapsed = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        elapsed += step;
        if (elapsed >= clockRoundMs)
        {
            elapsed = 0;
            CClock::Freeze(start);
        }
        else
            CClock::Advance(step);
        state.ResumeTiming();
        view->Clock().OnTick();
    }
    CClock::Freeze(start);
    if (view->GetItemList().CountEnded() != ended)
        state.SkipWithError("an item ended during the run");
}

void UpdateTimeLeftAlone(benchmark::State& state)
{
    QuietFrame frame;
    std::unique_ptr<CItemView> view = MakeView(frame, static_cast<int>(state.range(0)));
    CItemList& list = view->GetItemList();
    const DateTimeSpan offset = view->GetTimeOffset();
    for (auto _ : state)
    {
        state.PauseTiming();
        CClock::Advance(1000);
        state.ResumeTiming();
        for (const auto& item : list.Items())
            item->UpdateTimeLeft(offset);
    }
}

void RebuildList(benchmark::State& state)
{
    QuietFrame frame;
    std::unique_ptr<CItemView> view = MakeView(frame, static_cast<int>(state.range(0)));
    for (auto _ : state)
        view->RebuildList();
}

class TargetReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred &&
                (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                m_ms[run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedRealTime();
    }
    void PrintTargets() const
    {
        std::printf("\n");
        for (const char* step : {"500", "1000"})
        {
            const auto tick1k = m_ms.find(std::string("ClockTick/items:1000/step_ms:") + step);
            const auto tick10k = m_ms.find(std::string("ClockTick/items:10000/step_ms:") + step);
            if (tick10k != m_ms.end())
                std::printf("Clock tick every %s ms, 10,000 items, none ending (target at most "
                            "2 ms): %.3f ms\n",
                            step, tick10k->second);
            if (tick1k != m_ms.end() && tick10k != m_ms.end() && tick1k->second > 0)
                std::printf("Clock tick every %s ms, 10,000 items / 1,000 items (target at most "
                            "11): %.2f\n",
                            step, tick10k->second / tick1k->second);
            const auto tick100k = m_ms.find(std::string("ClockTick/items:100000/step_ms:") + step);
            if (tick100k != m_ms.end())
                std::printf("Clock tick every %s ms, 100,000 items: %.3f ms\n", step,
                            tick100k->second);
            if (tick100k != m_ms.end() && tick10k != m_ms.end() && tick10k->second > 0)
                std::printf("Clock tick every %s ms, 100,000 items / 10,000 items (target at "
                            "most 12): %.2f\n",
                            step, tick100k->second / tick10k->second);
        }
        const auto alone = m_ms.find("UpdateTimeLeftAlone/10000");
        if (alone != m_ms.end())
            std::printf("CItem::UpdateTimeLeft alone, 10,000 items: %.3f ms\n", alone->second);
        const auto rebuild = m_ms.find("RebuildList/10000");
        if (rebuild != m_ms.end())
            std::printf("RebuildList, 10,000 items (target at most 50 ms): %.3f ms\n",
                        rebuild->second);
    }

private:
    std::map<std::string, double> m_ms;
};
} // namespace

BENCHMARK(ClockTick)
    ->ArgNames({"items", "step_ms"})
    ->Args({1000, CListClock::periodMs})
    ->Args({10000, CListClock::periodMs})
    ->Args({100000, CListClock::periodMs})
    ->Args({1000, 1000})
    ->Args({10000, 1000})
    ->Args({100000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly();
BENCHMARK(UpdateTimeLeftAlone)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly();
BENCHMARK(RebuildList)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly();

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CPrompter::Install(std::make_shared<CScriptedPrompter>());
    const BenchHome::TempHome home("view");
    BenchHome::WriteReturningUser();
    CClock::Freeze(CClock::EpochMs() / 1000 * 1000);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTargets();
    benchmark::Shutdown();
    CClock::UseSystem();
    return 0;
}
