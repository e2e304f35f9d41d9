// The scheduled update the clock starts every few minutes: the next n open
// items by end time (n = 5, the program's default, and 10, the most the
// settings allow) are queued and a worker is started, at 10,000 and 100,000
// items. Timed is what the window's thread waits for: sorting the list by end
// time, queueing and starting the worker. The worker then runs its short
// queue untimed (the items have no address, so nothing is fetched).
//
// Beside it, the anchor: std::stable_sort of the same end times as plain
// numbers in a vector, the least any sort by end time can cost.

#include "BenchArguments.h"
#include "BenchHome.h"
#include "BenchMedianReporter.h"
#include "CItem.h"
#include "CItemList.h"
#include "CUpdateNotifier.h"
#include "CUpdateObserver.h"
#include "CUpdateRequests.h"
#include "CUpdateWorker.h"
#include "DateTime.h"
#include "DateTimeSpan.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace
{
class QuietObserver : public CUpdateObserver
{
public:
    void OnUpdatingItem(CItem*, const std::string&) override {}
    void OnItemUpdated(CItem*) override { ++updated; }
    long updated = 0;
};

// n open items in no particular order of end time, as a list grows when the
// user adds items as they come: end times between two hours and ten days
// from now, shuffled, a few of them equal. One in fifty has ended.
void AddShuffledItems(CItemList& list, int n)
{
    const DateTime now = DateTime::Now();
    std::vector<int> slots(static_cast<std::size_t>(n));
    // Every seventh item ends when the one before it does.
    for (int i = 0; i < n; ++i)
        slots[static_cast<std::size_t>(i)] = i % 7 == 0 && i > 0 ? i - 1 : i;
    std::mt19937 random(20261218);
    std::shuffle(slots.begin(), slots.end(), random);
    for (int i = 0; i < n; ++i)
    {
        auto* item = new CItem;
        item->m_strDescription = "Vintage item number " + std::to_string(i);
        const int slot = slots[static_cast<std::size_t>(i)];
        item->m_dtEnd = i % 50 == 49
                            ? now - DateTimeSpan(0, 1, 0, 0)
                            : now + DateTimeSpan(0, 2, 0, 0) + DateTimeSpan(10.0 * slot / n);
        list.Add(item);
    }
}

void ScheduledUpdate(benchmark::State& state, int items, int next)
{
    CItemList list;
    // The run's save at the end would write the whole list every time.
    list.SetWritable(false);
    AddShuffledItems(list, items);
    QuietObserver observer;
    CUpdateNotifier notifier(observer);
    CUpdateWorker worker(list, notifier);
    CUpdateRequests requests(list, worker, [] { return true; });
    for (auto _ : state)
    {
        requests.UpdateOpenItems(next);
        state.PauseTiming();
        worker.Wait();
        state.ResumeTiming();
    }
    if (observer.updated != static_cast<long>(state.iterations()) * next)
        state.SkipWithError("not every chosen item was updated");
}

void StableSortAnchor(benchmark::State& state, int items)
{
    CItemList list;
    AddShuffledItems(list, items);
    std::vector<double> ends;
    for (const auto& item : list.Items())
        ends.push_back(item->m_dtEnd.m_dt);
    std::vector<double> work;
    for (auto _ : state)
    {
        state.PauseTiming();
        work = ends;
        state.ResumeTiming();
        std::stable_sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
    }
}

void Register()
{
    for (int items : {10000, 100000})
    {
        const std::string count = std::to_string(items);
        for (int next : {5, 10})
            benchmark::RegisterBenchmark(
                ("ScheduledUpdate/items:" + count + "/next:" + std::to_string(next)).c_str(),
                [items, next](benchmark::State& state) { ScheduledUpdate(state, items, next); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Repetitions(5)
                ->DisplayAggregatesOnly();
        benchmark::RegisterBenchmark(("StableSortAnchor/items:" + count).c_str(),
                                     [items](benchmark::State& state)
                                     { StableSortAnchor(state, items); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(5)
            ->DisplayAggregatesOnly();
    }
}

void PrintFigures(const BenchMedianReporter& reporter)
{
    std::printf("\n");
    for (const char* count : {"10000", "100000"})
        for (const char* next : {"5", "10"})
        {
            const std::string name =
                std::string("ScheduledUpdate/items:") + count + "/next:" + next;
            const double ms = reporter.Time(name);
            if (ms < 0)
                continue;
            std::printf("Scheduled update of the next %s items, %s items (target at most "
                        "50 ms at 100,000): %.3f ms",
                        next, count, ms);
            const double ratio =
                reporter.Ratio(name, std::string("StableSortAnchor/items:") + count);
            if (ratio >= 0)
                std::printf(", %.2fx std::stable_sort of the end times", ratio);
            std::printf("\n");
        }
}
} // namespace

int main(int argc, char** argv)
{
    if (!InitializeBenchmarks(argc, argv))
        return 1;
    const BenchHome::TempHome home("schedule");
    Register();
    BenchMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintFigures(reporter);
    benchmark::Shutdown();
    return 0;
}
