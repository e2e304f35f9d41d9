// The site's clock from its Date headers: a loopback site 7.4 s ahead of
// this machine answers every request late by 0, 50 and 150 ms; over 20
// measurements at each delay the error of the offset and the time the
// measurement took are printed, beside the anchor: the offset one answer's
// Date header gives (its middle of the second), taken in the same run.

#include "CClock.h"
#include "CDateHeaderClock.h"
#include "CHttpSession.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

namespace
{

// Used both by the site's handler and in the error sums, so the true offset is known exactly.
constexpr double ahead = 7.4;

// Wall time, since it is compared with calendar dates; durations are taken from the steady clock
// instead.
double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Errors are in seconds and times in milliseconds.
struct Figures
{
    double meanError = 0;
    double maxError = 0;
    double meanMs = 0;
    double maxMs = 0;
};

// Takes errors by size, so -0.2 and 0.4 give a mean of 0.3 and a maximum of 0.4. Both lists must
// be equally long; empty ones give zeros, as the loop with its divisions never runs.
Figures Summarise(const std::vector<double>& errors, const std::vector<double>& times)
{
    Figures f;
    for (std::size_t i = 0; i < errors.size(); ++i)
    {
        f.meanError += std::fabs(errors[i]) / static_cast<double>(errors.size());
        f.maxError = std::max(f.maxError, std::fabs(errors[i]));
        f.meanMs += times[i] / static_cast<double>(times.size());
        f.maxMs = std::max(f.maxMs, times[i]);
    }
    return f;
}

} // namespace

int main()
{
    CClock::UseSystem();
    // Captured by reference, so that each round's delay reaches the handler.
    int delayMs = 0;
    httplib::Server http;
    // The pattern matches every path, and httplib also sends HEAD requests to Get handlers.
    http.Get(".*",
             [&delayMs](const httplib::Request&, httplib::Response& res)
             {
                 // The wait comes before the clock is read, so the whole delay lies on the
                 // request's side. At 150 ms the date is taken about 75 ms after the midpoint
                 // between sending and receiving.
                 std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                 // A Date header carries whole seconds only: a site clock of 107.9 is sent as 107.
                 const auto site = static_cast<std::time_t>(std::floor(WallSeconds() + ahead));
                 std::tm tm{};
                 gmtime_r(&site, &tm);
                 char date[64];
                 std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", &tm);
                 res.set_header("Date", date);
                 res.set_content("<html>home</html>", "text/html");
             });
    // Binding before the thread starts makes the port known in time for the URL.
    const int port = http.bind_to_any_port("127.0.0.1");
    std::thread server([&http] { http.listen_after_bind(); });
    while (!http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";

    std::printf("site clock %.1f s ahead, 20 measurements per delay\n", ahead);
    std::printf("%8s | %-33s | %-33s\n", "delay", "Date-header clock: error, time",
                "one Date header: error, time");
    for (const int delay : {0, 50, 150})
    {
        delayMs = delay;
        std::vector<double> errors, times, oneErrors, oneTimes;
        for (int run = 0; run < 20; ++run)
        {
            const auto start = std::chrono::steady_clock::now();
            const auto offset = CDateHeaderClock::Measure(url, "en-US");
            const auto end = std::chrono::steady_clock::now();
            // A failed run is left out of both columns, so the means then cover fewer than 20
            // runs.
            if (!offset)
            {
                std::printf("a measurement failed\n");
                continue;
            }
            errors.push_back(*offset - ahead);
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());

            // The anchor: one HEAD, its Date taken as the middle of its second.
            CHttpSession session;
            CHttpRequest request;
            request.url = url;
            request.head = true;
            // The wall clock places the answer in time, while the steady clock times the request
            // without being moved by clock adjustments.
            const double sent = WallSeconds();
            const auto oneStart = std::chrono::steady_clock::now();
            const CHttpResult answer = session.Perform(request);
            const auto oneEnd = std::chrono::steady_clock::now();
            const double received = WallSeconds();
            const long long date = CHttpSession::ParseHttpDate(answer.date);
            // A negative date means the header gave no usable time.
            if (date >= 0)
            {
                // With sending and receiving both at 100.0, the site's clock shows 107.4 and sends
                // 107; 107.5 - 100.0 - 7.4 leaves an error of 0.1 s. Rounding to seconds alone can
                // cost up to half a second either way.
                oneErrors.push_back(static_cast<double>(date) + 0.5 - (sent + received) / 2 -
                                    ahead);
                oneTimes.push_back(
                    std::chrono::duration<double, std::milli>(oneEnd - oneStart).count());
            }
        }
        const Figures ours = Summarise(errors, times);
        const Figures one = Summarise(oneErrors, oneTimes);
        std::printf("%5d ms | mean %.3f s max %.3f s, %4.0f ms max %4.0f | mean %.3f s max %.3f s, "
                    "%4.0f ms\n",
                    delay, ours.meanError, ours.maxError, ours.meanMs, ours.maxMs, one.meanError,
                    one.maxError, one.meanMs);
    }
    std::printf("goal: within 0.15 s at 50 ms, in at most 3000 ms\n");
    // Stopping makes the listen call return, so the join can finish; a thread still joinable when
    // destroyed would end the program.
    http.stop();
    server.join();
    return 0;
}
