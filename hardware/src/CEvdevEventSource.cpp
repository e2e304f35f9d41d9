#include "CEvdevEventSource.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <linux/input.h>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string Text(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

std::vector<int> Codes(libevdev* dev, unsigned int type, unsigned int max)
{
    std::vector<int> codes;
    if (!libevdev_has_event_type(dev, type))
        return codes;
    for (unsigned int code = 0; code <= max; ++code)
    {
        if (libevdev_has_event_code(dev, type, code))
            codes.push_back(static_cast<int>(code));
    }
    return codes;
}

// Only keys are read: the kernel need not wake the thread for every movement
// of a stick or a mouse. A kernel without event masks sends everything, and
// Drain passes over what is not a key.
void ReceiveOnlyKeys(int fd)
{
    for (const unsigned int type : {EV_REL, EV_ABS, EV_MSC, EV_SW, EV_LED, EV_SND, EV_FF})
    {
        input_mask mask{};
        mask.type = type; // no codes given: none of this type gets through
        ::ioctl(fd, EVIOCSMASK, &mask);
    }
}

std::string Parent(const std::string& folder)
{
    const auto slash = folder.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : folder.substr(0, slash);
}
} // namespace

CEvdevEventSource::CEvdevEventSource(std::string folder) : m_strFolder(std::move(folder))
{
    while (m_strFolder.size() > 1 && m_strFolder.back() == '/')
        m_strFolder.pop_back();
}

CEvdevEventSource::~CEvdevEventSource()
{
    *m_pAlive = false;
    for (auto& [handle, node] : m_nodes)
    {
        node.notifier.reset();
        libevdev_free(node.dev);
        ::close(node.fd);
    }
}

void CEvdevEventSource::Start(Listener& listener)
{
    m_pListener = &listener;
    // A burst of changes (a device brings several nodes) makes one scan, and
    // the scan never runs inside the watcher's own signal, so a listener may
    // end this source while it is told about a device.
    m_scanTimer.setSingleShot(true);
    m_scanTimer.setInterval(0);
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_scanTimer,
                     [this](const QString&) { m_scanTimer.start(); });
    QObject::connect(&m_scanTimer, &QTimer::timeout, &m_scanTimer, [this] { Scan(); });
    Scan();
}

void CEvdevEventSource::Watch()
{
    // The folder appears with the first input device; until then its parent
    // is watched for it.
    const QString folder = QString::fromStdString(m_strFolder);
    if (m_watcher.directories().contains(folder))
        return;
    if (m_watcher.addPath(folder))
    {
        m_watcher.removePath(QString::fromStdString(Parent(m_strFolder)));
        return;
    }
    const QString parent = QString::fromStdString(Parent(m_strFolder));
    if (!m_watcher.directories().contains(parent))
        m_watcher.addPath(parent);
}

bool CEvdevEventSource::Present(const Node& node) const
{
    // A node removed and made again for another device has the same name
    // but may be another device number.
    struct stat st
    {
    };
    return ::stat(node.path.c_str(), &st) == 0 && st.st_rdev == node.rdev;
}

void CEvdevEventSource::Scan()
{
    const std::weak_ptr<bool> alive = m_pAlive;
    Watch();
    std::vector<int> gone;
    for (const auto& [handle, node] : m_nodes)
    {
        if (!Present(node))
            gone.push_back(handle);
    }
    for (const int handle : gone)
    {
        Forget(handle);
        m_pListener->OnDeviceRemoved(handle);
        if (alive.expired())
            return;
    }

    std::vector<std::string> paths;
    if (DIR* dir = ::opendir(m_strFolder.c_str()))
    {
        while (const dirent* entry = ::readdir(dir))
        {
            const std::string_view name(entry->d_name);
            if (name.substr(0, 5) == "event")
                paths.push_back(m_strFolder + "/" + std::string(name));
        }
        ::closedir(dir);
    }
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths)
    {
        bool open = false;
        for (const auto& [handle, node] : m_nodes)
            open = open || node.path == path;
        if (!open)
            Offer(path);
        if (alive.expired())
            return;
    }
}

void CEvdevEventSource::Offer(const std::string& path)
{
    // Read and write, so that LEDs can be switched; read-only is enough for
    // the buttons. A node this user may not open is no device of theirs.
    int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st
    {
    };
    libevdev* dev = nullptr;
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || libevdev_new_from_fd(fd, &dev) != 0)
    {
        ::close(fd);
        return;
    }

    DeviceInfo info;
    info.name = Text(libevdev_get_name(dev));
    info.phys = Text(libevdev_get_phys(dev));
    info.uniq = Text(libevdev_get_uniq(dev));
    info.bustype = libevdev_get_id_bustype(dev);
    info.vendor = libevdev_get_id_vendor(dev);
    info.product = libevdev_get_id_product(dev);
    info.keys = Codes(dev, EV_KEY, KEY_MAX);
    info.leds = Codes(dev, EV_LED, LED_MAX);

    const int handle = m_nNextHandle++;
    Node& node = m_nodes[handle];
    node.path = path;
    node.rdev = st.st_rdev;
    node.fd = fd;
    node.dev = dev;
    const std::weak_ptr<bool> alive = m_pAlive;
    const bool accepted = m_pListener->OnDeviceAdded(handle, info);
    if (alive.expired())
        return;
    if (!accepted)
    {
        Forget(handle);
        return;
    }
    const auto found = m_nodes.find(handle);
    if (found == m_nodes.end())
        return;
    ReceiveOnlyKeys(fd);
    found->second.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(found->second.notifier.get(), &QSocketNotifier::activated,
                     found->second.notifier.get(), [this, handle] { Read(handle); });
}

bool CEvdevEventSource::Drain(libevdev* dev, std::vector<Key>& keys)
{
    input_event ev{};
    unsigned int flags = LIBEVDEV_READ_FLAG_NORMAL;
    for (;;)
    {
        const int rc = libevdev_next_event(dev, flags, &ev);
        if (rc == -EAGAIN)
        {
            // The end of a resynchronisation after the kernel dropped events:
            // back to the ordinary stream.
            if (flags == LIBEVDEV_READ_FLAG_NORMAL)
                return true;
            flags = LIBEVDEV_READ_FLAG_NORMAL;
            continue;
        }
        if (rc == LIBEVDEV_READ_STATUS_SYNC)
        {
            // The kernel's buffer overflowed: after the first of these (the
            // drop itself) libevdev hands out the changes that were lost, so
            // that no release goes missing.
            if (flags == LIBEVDEV_READ_FLAG_SYNC && ev.type == EV_KEY)
                keys.push_back({ev.code, ev.value});
            flags = LIBEVDEV_READ_FLAG_SYNC;
            continue;
        }
        if (rc != LIBEVDEV_READ_STATUS_SUCCESS)
            return rc == -EINTR;
        if (ev.type == EV_KEY)
            keys.push_back({ev.code, ev.value});
    }
}

void CEvdevEventSource::Read(int handle)
{
    const auto found = m_nodes.find(handle);
    if (found == m_nodes.end())
        return;
    std::vector<Key> keys;
    const bool present = Drain(found->second.dev, keys);
    if (!present)
        Forget(handle);
    // The listener may end this source, or make it forget the device, while
    // it handles a key.
    const std::weak_ptr<bool> alive = m_pAlive;
    for (const Key& key : keys)
    {
        if (alive.expired() || (present && m_nodes.count(handle) == 0))
            return;
        m_pListener->OnKey(handle, key.code, key.value);
    }
    if (!present && !alive.expired())
        m_pListener->OnDeviceRemoved(handle);
}

void CEvdevEventSource::Forget(int handle)
{
    const auto found = m_nodes.find(handle);
    if (found == m_nodes.end())
        return;
    // Qt lets a notifier go while it reports.
    found->second.notifier.reset();
    libevdev_free(found->second.dev);
    ::close(found->second.fd);
    m_nodes.erase(found);
}

bool CEvdevEventSource::SetLed(int handle, int code, bool on)
{
    const auto found = m_nodes.find(handle);
    if (found == m_nodes.end())
        return false;
    return libevdev_kernel_set_led_value(found->second.dev, static_cast<unsigned int>(code),
                                         on ? LIBEVDEV_LED_ON : LIBEVDEV_LED_OFF) == 0;
}
