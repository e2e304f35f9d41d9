#pragma once

#include <optional>
#include <string>
#include <vector>

// The site's clock read from the "Date" header of its answers, for when its
// official time page cannot be read. The header counts whole seconds, so one
// answer places the site's clock only within a second; the moment the
// header's second turns over between two answers places it far closer.
// HEAD requests are sent a short while apart until that happens (or the
// time allowed is up), and the offset is the one every answer agrees with:
// an answer stamped at some instant between its request and its arrival,
// with Date d, puts the offset between d - arrival and d + 1 - request. The
// middle of what all the answers leave is the estimate, which comes down to
// the moment the header changed, corrected by half the round trip.
class CDateHeaderClock
{
public:
    struct Options
    {
        long budgetMs = 3000; // the whole measurement, every request included
        long spacingMs = 100; // from one request to the next, at least
    };

    // One answer: local times in seconds since the Unix epoch (with their
    // fraction) of the request and the arrival, and the header's time.
    struct Sample
    {
        double sent = 0;
        double received = 0;
        long long date = 0;
    };

    // The site's clock minus the local one, in seconds; none when the first
    // request gets no answer or no answer carries a Date header. Any status
    // counts. The requests ask for the language given.
    static std::optional<double> Measure(const std::string& url, const std::string& language,
                                         const Options& options);
    static std::optional<double> Measure(const std::string& url, const std::string& language)
    {
        return Measure(url, language, Options{});
    }

    // The offset the samples give; none without samples.
    static std::optional<double> Estimate(const std::vector<Sample>& samples);
};
