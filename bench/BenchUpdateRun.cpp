// One update run of 1,000 items against the demo site on loopback, next to
// bare loops of libcurl fetches of the same 1,000 URLs in the same process.
// The run includes everything the worker does: a notification before and
// after each item, the page reader, and the save at the end; the same run
// without the save and without the hand-over show what those take. A save
// that would write what the data file holds writes nothing, so the run over
// unchanged pages saves only in its first round; the run with a change has a
// price moved on one page before each round, and so a real save each time.
// The paired benchmarks time the run and the loop round for round, which
// keeps a busy machine's changing load out of their ratio.

#include "BenchArguments.h"
#include "BenchHome.h"
#include "CDemoSite.h"
#include "CHttpSession.h"
#include "CItem.h"
#include "CItemList.h"
#include "CPrompter.h"
#include "CSiteConnection.h"
#include "CUpdateNotifier.h"
#include "CUpdateObserver.h"
#include "CUpdateWorker.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <curl/curl.h>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int itemCount = 1000;

class QuietObserver : public CUpdateObserver
{
public:
    void OnUpdatingItem(CItem*, const std::string&) override { ++notifications; }
    void OnItemUpdated(CItem*) override { ++notifications; }
    long notifications = 0;
};

struct Data
{
    Data()
    {
        CDemoSite::Options options;
        options.sampleItems = false;
        if (!site.Start(options))
            std::exit(1);
        // The program knows the demo site's hosts as the site's, so it
        // reads the pages of today's layout with the reader of today's
        // pages.
        if (!site.WriteHostSettings())
            std::exit(1);
        for (int i = 0; i < itemCount; ++i)
        {
            CDemoSite::Item item;
            item.title = "Vintage item number " + std::to_string(i);
            item.endsInSeconds = 3600 + i;
            item.shipping = 7.85;
            item.bidders = {"bidder_a", "bidder_b"};
            item.bids = 3;
            std::uint64_t number = 0;
            urls.push_back(site.AddItem(CDemoSite::UnitedStates, item, &number));
            numbers.push_back(number);
            item.layout = CDemoSite::Layout::Current;
            currentUrls.push_back(site.AddItem(CDemoSite::UnitedStates, item));
        }
    }
    ~Data() { site.Stop(); }

    BenchHome::TempHome home{"run"};
    CDemoSite site;
    std::vector<std::string> urls;
    std::vector<std::uint64_t> numbers;
    // The same items as pages of today's layout, at today's addresses.
    std::vector<std::string> currentUrls;
};

Data* data = nullptr;

// One watched item for each page.
void AddItems(CItemList& list, const std::vector<std::string>& urls)
{
    for (const std::string& url : urls)
    {
        auto* item = new CItem;
        item->m_strUrl = url;
        list.Add(item);
    }
}

void RunWorker(benchmark::State& state, bool save, const std::vector<std::string>& urls,
               bool change = false)
{
    CSiteConnection connection;
    CItemList list(&connection);
    // A list that may not write skips the save at the end of the run.
    list.SetWritable(save);
    AddItems(list, urls);
    QuietObserver observer;
    CUpdateNotifier notifier(observer);
    CUpdateWorker worker(list, notifier);
    double price = 100;
    for (auto _ : state)
    {
        if (change)
            data->site.SetItemPrice(CDemoSite::UnitedStates, data->numbers[itemCount / 2],
                                    price += 0.25);
        for (const auto& item : list.Items())
            list.Enqueue(item.get());
        worker.Start();
        worker.Wait();
    }
    if (list.Items().front()->m_strDescription.rfind("Vintage item number", 0) != 0)
        state.SkipWithError("pages were not read");
    state.counters["items_per_s"] =
        benchmark::Counter(itemCount, benchmark::Counter::kIsIterationInvariantRate);
}

void UpdateRun(benchmark::State& state)
{
    RunWorker(state, true, data->urls);
}

// The same run with one price moved on the site before each round: every
// round saves.
void UpdateRunWithAChange(benchmark::State& state)
{
    RunWorker(state, true, data->urls, true);
}

// The run over pages of today's layout (the site sends them compressed when
// it can: the session asks for it, as the loop below does).
void UpdateRunCurrentPages(benchmark::State& state)
{
    RunWorker(state, true, data->currentUrls);
}

// The same run without the save at its end: the save flushes the data file
// to the disk, which takes what the disk takes.
void UpdateRunWithoutSave(benchmark::State& state)
{
    RunWorker(state, false, data->urls);
}

// The same run on the thread that owns the notifier, so no notification is
// handed over to another thread: what the run would cost with a free
// hand-over.
void UpdateRunOnOwnerThread(benchmark::State& state)
{
    CSiteConnection connection;
    CItemList list(&connection);
    AddItems(list, data->urls);
    QuietObserver observer;
    CUpdateNotifier notifier(observer);
    for (auto _ : state)
    {
        for (const auto& item : list.Items())
            list.Enqueue(item.get());
        list.RunUpdates(notifier);
    }
    if (observer.notifications != 2L * itemCount * static_cast<long>(state.iterations()))
        state.SkipWithError("notifications missing");
    state.counters["items_per_s"] =
        benchmark::Counter(itemCount, benchmark::Counter::kIsIterationInvariantRate);
}

// The same run over items without a URL and without the save: nothing is
// fetched, but both notifications of every item are handed over to the owner
// thread. Shows what the hand-over costs per item.
void NotificationsOnly(benchmark::State& state)
{
    CSiteConnection connection;
    CItemList list(&connection);
    list.SetWritable(false);
    for (int i = 0; i < itemCount; ++i)
        list.Add(new CItem);
    QuietObserver observer;
    CUpdateNotifier notifier(observer);
    CUpdateWorker worker(list, notifier);
    for (auto _ : state)
    {
        for (const auto& item : list.Items())
            list.Enqueue(item.get());
        worker.Start();
        worker.Wait();
    }
    if (observer.notifications != 2L * itemCount * static_cast<long>(state.iterations()))
        state.SkipWithError("notifications missing");
    state.counters["per_item"] = benchmark::Counter(
        itemCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same pages through the program's own fetch, without the worker: shows
// how much of a run is the fetch itself and how much the rest.
void FetchPageLoop(benchmark::State& state)
{
    CSiteConnection connection;
    for (auto _ : state)
        for (const std::string& url : data->urls)
            benchmark::DoNotOptimize(connection.FetchPage(url));
    state.counters["items_per_s"] =
        benchmark::Counter(itemCount, benchmark::Counter::kIsIterationInvariantRate);
}

// The program's fetch through one session kept for all pages, as the run
// does it, without the worker and the page reader.
void FetchPageSessionLoop(benchmark::State& state)
{
    CSiteConnection connection;
    CHttpSession session;
    for (auto _ : state)
        for (const std::string& url : data->urls)
            benchmark::DoNotOptimize(connection.FetchPageInSession(url, session));
    state.counters["items_per_s"] =
        benchmark::Counter(itemCount, benchmark::Counter::kIsIterationInvariantRate);
}

std::size_t Discard(char*, std::size_t size, std::size_t count, void* total)
{
    *static_cast<std::size_t*>(total) += size * count;
    return size * count;
}

// One bare libcurl GET, its bytes only counted. The program asks for every
// encoding its libcurl can decode; the loops ask for the same (compressed),
// so the server does the same work.
bool FetchBare(CURL* curl, const std::string& url, bool compressed, std::size_t& total)
{
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    if (compressed)
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &total);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    return curl_easy_perform(curl) == CURLE_OK;
}

// A bare loop of libcurl GETs of the same URLs. Kept: one easy handle for
// all of them, so the connection stays open, as a well-made client does;
// the run is measured against this one. New: a handle, and so a new
// connection, per page.
void CurlLoop(benchmark::State& state, bool keepConnection,
              const std::vector<std::string>& urls = data->urls, bool compressed = true)
{
    std::size_t total = 0;
    CURL* kept = keepConnection ? curl_easy_init() : nullptr;
    for (auto _ : state)
    {
        for (const std::string& url : urls)
        {
            CURL* curl = kept ? kept : curl_easy_init();
            if (!FetchBare(curl, url, compressed, total))
                state.SkipWithError("fetch failed");
            if (!kept)
                curl_easy_cleanup(curl);
        }
    }
    if (kept)
        curl_easy_cleanup(kept);
    benchmark::DoNotOptimize(total);
    state.counters["items_per_s"] =
        benchmark::Counter(itemCount, benchmark::Counter::kIsIterationInvariantRate);
}

void PlainCurlLoopKept(benchmark::State& state)
{
    CurlLoop(state, true);
}

void PlainCurlLoopNew(benchmark::State& state)
{
    CurlLoop(state, false);
}

void PlainCurlLoopKeptCurrentPages(benchmark::State& state)
{
    CurlLoop(state, true, data->currentUrls, true);
}

// The run and the loop keeping one connection, round for round over the
// same pages: each round times one of each, in turn first, so that a machine
// whose load changes from moment to moment weighs on both alike. Reports the
// median of the rounds' rate ratios (run rate / loop rate) and their range.
void PairedRunAndLoop(benchmark::State& state, const std::vector<std::string>& urls, bool change)
{
    using Clock = std::chrono::steady_clock;
    CSiteConnection connection;
    CItemList list(&connection);
    AddItems(list, urls);
    QuietObserver observer;
    CUpdateNotifier notifier(observer);
    CUpdateWorker worker(list, notifier);
    CURL* curl = curl_easy_init();
    std::size_t total = 0;
    double price = 200;
    const auto runOnce = [&]
    {
        if (change)
            data->site.SetItemPrice(CDemoSite::UnitedStates, data->numbers[itemCount / 2],
                                    price += 0.25);
        const auto start = Clock::now();
        for (const auto& item : list.Items())
            list.Enqueue(item.get());
        worker.Start();
        worker.Wait();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    const auto loopOnce = [&]
    {
        const auto start = Clock::now();
        for (const std::string& url : urls)
        {
            if (!FetchBare(curl, url, true, total))
                state.SkipWithError("fetch failed");
        }
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    // One of each before the rounds: connections made, pages compressed.
    runOnce();
    loopOnce();
    std::vector<double> ratios;
    std::vector<double> runs;
    std::vector<double> loops;
    for (auto _ : state)
    {
        double run = 0;
        double loop = 0;
        if (ratios.size() % 2 == 0)
        {
            run = runOnce();
            loop = loopOnce();
        }
        else
        {
            loop = loopOnce();
            run = runOnce();
        }
        runs.push_back(run);
        loops.push_back(loop);
        ratios.push_back(loop / run);
    }
    curl_easy_cleanup(curl);
    benchmark::DoNotOptimize(total);
    if (list.Items().front()->m_strDescription.rfind("Vintage item number", 0) != 0)
        state.SkipWithError("pages were not read");
    const auto median = [](std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    };
    state.counters["ratio"] = median(ratios);
    state.counters["ratio_min"] =
        ratios.empty() ? 0.0 : *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] =
        ratios.empty() ? 0.0 : *std::max_element(ratios.begin(), ratios.end());
    state.counters["run_ms"] = median(runs);
    state.counters["loop_ms"] = median(loops);
}

void PairedClassicPages(benchmark::State& state)
{
    PairedRunAndLoop(state, data->urls, false);
}

void PairedClassicPagesWithAChange(benchmark::State& state)
{
    PairedRunAndLoop(state, data->urls, true);
}

void PairedCurrentPages(benchmark::State& state)
{
    PairedRunAndLoop(state, data->currentUrls, false);
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (!run.error_occurred &&
                (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
            if (!run.error_occurred && run.counters.count("ratio") != 0)
                m_paired[run.run_name.function_name] = run.counters;
        }
    }
    void PrintRatio() const
    {
        const auto run = m_times.find("UpdateRun");
        if (run != m_times.end() && run->second > 0)
            std::printf("\nUpdate run rate / bare libcurl loop rate (%d items, medians):\n",
                        itemCount);
        const struct
        {
            const char* name;
            const char* what;
        } anchors[] = {
            {"PlainCurlLoopKept", "loop keeping one connection (target at least 0.9)"},
            {"PlainCurlLoopNew", "loop with a new connection per page"},
            {"FetchPageSessionLoop", "the program's own fetch through one session"},
            {"FetchPageLoop", "the program's own fetch, a session per page"},
        };
        for (const auto& anchor : anchors)
        {
            const auto loop = m_times.find(anchor.name);
            if (run != m_times.end() && run->second > 0 && loop != m_times.end())
                std::printf("  %-55s %.3f\n", anchor.what, loop->second / run->second);
        }
        const auto current = m_times.find("UpdateRunCurrentPages");
        const auto currentLoop = m_times.find("PlainCurlLoopKeptCurrentPages");
        if (current != m_times.end() && currentLoop != m_times.end() && current->second > 0)
            std::printf("Pages of today's layout: run rate / rate of the loop keeping one "
                        "connection, compression asked (target at least 0.9): %.3f\n",
                        currentLoop->second / current->second);
        const auto kept = m_times.find("PlainCurlLoopKept");
        const struct
        {
            const char* name;
            const char* what;
        } variants[] = {
            {"UpdateRunWithAChange", "the run with a change to save each round"},
            {"UpdateRunWithoutSave", "the run without its save"},
            {"UpdateRunOnOwnerThread", "the run without a hand-over (on the notifier's thread)"},
        };
        for (const auto& variant : variants)
        {
            const auto v = m_times.find(variant.name);
            if (kept != m_times.end() && v != m_times.end() && v->second > 0)
                std::printf("Rate of %s / rate of the loop keeping one connection: %.3f\n",
                            variant.what, kept->second / v->second);
        }
        for (const auto& [name, counters] : m_paired)
            std::printf("%s: run rate / rate of the loop keeping one connection, round for "
                        "round (target at least 0.9): median %.3f (rounds %.3f to %.3f; run "
                        "%.1f ms, loop %.1f ms)\n",
                        name.c_str(), counters.at("ratio").value, counters.at("ratio_min").value,
                        counters.at("ratio_max").value, counters.at("run_ms").value,
                        counters.at("loop_ms").value);
    }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, benchmark::UserCounters> m_paired;
};
} // namespace

BENCHMARK(UpdateRun)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly();
BENCHMARK(UpdateRunWithAChange)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly();
BENCHMARK(UpdateRunCurrentPages)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly();
BENCHMARK(PlainCurlLoopKeptCurrentPages)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly();
BENCHMARK(UpdateRunWithoutSave)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly();
BENCHMARK(UpdateRunOnOwnerThread)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly();
BENCHMARK(NotificationsOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly();
BENCHMARK(FetchPageSessionLoop)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly();
BENCHMARK(FetchPageLoop)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly();
BENCHMARK(PlainCurlLoopKept)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly();
BENCHMARK(PairedClassicPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(16);
BENCHMARK(PairedClassicPagesWithAChange)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(16);
BENCHMARK(PairedCurrentPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(16);
BENCHMARK(PlainCurlLoopNew)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly();

int main(int argc, char** argv)
{
    if (!InitializeBenchmarks(argc, argv))
        return 1;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    Data shared;
    data = &shared;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    data = nullptr;
    curl_global_cleanup();
    return 0;
}
