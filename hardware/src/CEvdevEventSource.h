#pragma once

#include "CInputEventSource.h"

#include <QFileSystemWatcher>
#include <QTimer>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class QSocketNotifier;
struct libevdev;

// The system's input devices: the event nodes of a folder (/dev/input), each
// read through libevdev as it becomes readable on the thread that started
// the source. A change in the folder (a node created or removed, or its
// access rights changed when the user logs in) makes it look again.
class CEvdevEventSource : public CInputEventSource
{
public:
    explicit CEvdevEventSource(std::string folder);
    ~CEvdevEventSource() override;

    void Start(Listener& listener) override;
    bool SetLed(int handle, int code, bool on) override;

private:
    struct Node
    {
        std::string path;
        dev_t rdev = 0;
        int fd = -1;
        libevdev* dev = nullptr;
        std::unique_ptr<QSocketNotifier> notifier;
    };
    struct Key
    {
        int code;
        int value;
    };

    void Scan();
    void Watch();
    // Opens a node and offers it to the listener.
    void Offer(const std::string& path);
    void Read(int handle);
    // Reads what is waiting without calling the listener; false when the
    // device is gone.
    static bool Drain(libevdev* dev, std::vector<Key>& keys);
    void Forget(int handle);
    bool Present(const Node& node) const;

    std::string m_strFolder;
    Listener* m_pListener = nullptr;
    QFileSystemWatcher m_watcher;
    QTimer m_scanTimer;
    std::map<int, Node> m_nodes;
    int m_nNextHandle = 1;
    // Dropped with the source, so a listener that ends it while it is being
    // told something is noticed on return.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};
