#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CItemList;
class CUpdateNotifier;

// Starts the worker threads that run the item list's update queue and waits
// for them. Used from the thread that owns the notifier.
class CUpdateWorker
{
public:
    CUpdateWorker(CItemList& list, CUpdateNotifier& notifier);
    // Stops a running worker and waits for it.
    ~CUpdateWorker();

    // A thread whose work is running the queue. While one runs no second one
    // starts: the running worker takes the queued items, in its current run
    // or in one more run right after it.
    void Start();
    // Whether any started thread is still running.
    bool IsRunning() const;
    // How many started threads are still running.
    int RunningCount() const;
    // Waits for every started thread, handing their notifications to the
    // observer meanwhile.
    void Wait();
    // Asks the run to stop after its current item, then waits.
    void StopAndWait();

private:
    struct Worker
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void JoinFinished();
    void JoinFinishedLocked();

    CItemList& m_list;
    CUpdateNotifier& m_notifier;
    mutable std::mutex m_mutex;
    std::vector<Worker> m_workers;
    bool m_bRunAgain = false;
};
