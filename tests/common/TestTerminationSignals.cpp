// Termination signals reach the event loop as a Qt signal, and the handlers
// that were there before come back afterwards.
#include "CTerminationSignals.h"

#include <QCoreApplication>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <vector>

namespace
{
volatile std::sig_atomic_t earlierHandlerRuns = 0;
void EarlierHandler(int)
{
    earlierHandlerRuns = earlierHandlerRuns + 1;
}
} // namespace

TEST(TerminationSignalsTest, EachSignalArrivesInTheEventLoopAndTheOldHandlerReturns)
{
    struct sigaction earlier = {};
    earlier.sa_handler = &EarlierHandler;
    sigemptyset(&earlier.sa_mask);
    struct sigaction saved[3];
    const int numbers[] = {SIGTERM, SIGHUP, SIGINT};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(::sigaction(numbers[i], &earlier, &saved[i]), 0);

    {
        CTerminationSignals termination;
        ASSERT_TRUE(termination.IsActive());
        std::vector<int> received;
        QObject::connect(&termination, &CTerminationSignals::Requested,
                         [&received](int number) { received.push_back(number); });
        // raise() runs the handler before it returns, so the bytes are in the
        // socket pair before the event loop looks.
        for (int number : numbers)
            ASSERT_EQ(std::raise(number), 0);
        EXPECT_TRUE(QTest::qWaitFor([&received] { return received.size() == 3; }));
        EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGHUP, SIGINT}));
        EXPECT_EQ(earlierHandlerRuns, 0);
    }

    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_EQ(earlierHandlerRuns, 1) << "the handler from before is back";

    for (int i = 0; i < 3; ++i)
        ::sigaction(numbers[i], &saved[i], nullptr);
}
