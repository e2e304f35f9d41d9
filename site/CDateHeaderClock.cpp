#include "CDateHeaderClock.h"

#include "CClock.h"
#include "CHttpSession.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

std::optional<double> CDateHeaderClock::Estimate(const std::vector<Sample>& samples)
{
    if (samples.empty())
        return std::nullopt;
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    for (const Sample& s : samples)
    {
        low = std::max(low, static_cast<double>(s.date) - s.received);
        high = std::min(high, static_cast<double>(s.date) + 1.0 - s.sent);
    }
    if (low <= high)
        return (low + high) / 2;
    // Answers that contradict each other (servers behind one name whose
    // clocks differ a little): the last turn of the second alone.
    for (std::size_t i = samples.size() - 1; i > 0; --i)
        if (samples[i].date != samples[i - 1].date)
            return static_cast<double>(samples[i].date) -
                   (samples[i - 1].sent + samples[i].received) / 2;
    const Sample& last = samples.back();
    return static_cast<double>(last.date) + 0.5 - (last.sent + last.received) / 2;
}

std::optional<double> CDateHeaderClock::Measure(const std::string& url, const std::string& language,
                                                const Options& options)
{
    using Steady = std::chrono::steady_clock;
    const Steady::time_point start = Steady::now();
    // Local time as the program reads it, carried on by the steady clock so
    // that the intervals are exact.
    const double base = static_cast<double>(CClock::EpochMs()) / 1000.0;
    const auto localNow = [&]
    { return base + std::chrono::duration<double>(Steady::now() - start).count(); };
    const auto elapsedMs = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count();
    };

    CHttpSession session;
    CHttpRequest request;
    request.url = url;
    request.head = true;
    request.followRedirects = false;
    request.acceptLanguage = language;

    std::vector<Sample> samples;
    for (;;)
    {
        const long long left = options.budgetMs - elapsedMs();
        if (left <= 0)
            break;
        request.overallMs = static_cast<long>(left);
        const Steady::time_point sentAt = Steady::now();
        Sample sample;
        sample.sent = localNow();
        const CHttpResult answer = session.Perform(request);
        sample.received = localNow();
        const long long date = answer.completed ? CHttpSession::ParseHttpDate(answer.date) : -1;
        if (date < 0)
        {
            // A site that does not answer at all is not waited for again.
            if (samples.empty())
                return std::nullopt;
            break;
        }
        sample.date = date;
        samples.push_back(sample);
        if (samples.size() >= 2 && samples[samples.size() - 2].date != date)
            break;
        // The next request no sooner than the spacing after this one, and
        // only when its answer can still come within the time allowed.
        const Steady::time_point next = sentAt + std::chrono::milliseconds(options.spacingMs);
        const double roundTrip = sample.received - sample.sent;
        if (std::chrono::duration<double>(next - start).count() + roundTrip >
            options.budgetMs / 1000.0)
            break;
        std::this_thread::sleep_until(next);
    }
    return Estimate(samples);
}
