/*
 * Keeps one real time per benchmark name as runs are reported: a median replaces an iteration's
 * time and then bars later iterations from overwriting it, and the lookups read what was stored.
 */
#include "BenchMedianReporter.h"

void BenchMedianReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
    {
        if (run.error_occurred)
            continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const std::string& name = run.run_name.function_name;
        if (median || (run.run_type == Run::RT_Iteration && !m_medians.count(name)))
            m_times[name] = run.GetAdjustedRealTime();
        if (median)
            m_medians.insert(name);
    }
}

double BenchMedianReporter::Time(const std::string& name) const
{
    const auto found = m_times.find(name);
    return found != m_times.end() ? found->second : -1.0;
}

double BenchMedianReporter::Ratio(const std::string& a, const std::string& b) const
{
    // Each time is in its benchmark's own unit, so both must share one: 30 ms over 20 ms gives
    // 1.5.
    const double over = Time(a);
    const double under = Time(b);
    if (over < 0 || under <= 0)
        return -1.0;
    return over / under;
}
