#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <set>
#include <string>
#include <vector>

// The console output, plus the median real time of each benchmark (its only
// run's without repetitions) for the ratios a program prints at the end: a
// shared machine makes single runs noisy.
class BenchMedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // The real time of the benchmark function, or a negative value when it
    // did not run (or failed).
    double Time(const std::string& name) const;
    // a's time over b's; negative when either is missing.
    double Ratio(const std::string& a, const std::string& b) const;

private:
    std::map<std::string, double> m_times;
    std::set<std::string> m_medians;
};
