/*
 * Carries a signal out of the handler, where very little may be called, into ordinary Qt code:
 * Handle writes the signal's number as one byte to a socket pair, and OnReadable, run by the event
 * loop, emits it. The static writeFd is the handler's link to the instance, so the constructor
 * sets it before installing the handlers, and the destructor puts the old handlers back before
 * clearing it and closing the sockets.
 */
#include "CTerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// The write end of the running instance's socket pair, for the handler.
volatile std::sig_atomic_t writeFd = -1;
} // namespace

CTerminationSignals::CTerminationSignals(QObject* parent) : QObject(parent)
{
    // Both ends are non-blocking: the handler must not hang on a full buffer, and the read loop in
    // OnReadable must end once the bytes run out.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, m_fds) != 0)
    {
        m_fds[0] = m_fds[1] = -1;
        return;
    }
    writeFd = m_fds[1];
    m_notifier = new QSocketNotifier(m_fds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CTerminationSignals::OnReadable);

    struct sigaction action = {};
    action.sa_handler = &CTerminationSignals::Handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    m_bActive = true;
    for (std::size_t i = 0; i < std::size(handledSignals); ++i)
        if (::sigaction(handledSignals[i], &action, &m_previous[i]) != 0)
            m_bActive = false;
}

CTerminationSignals::~CTerminationSignals()
{
    if (m_fds[0] < 0)
        return;
    for (std::size_t i = 0; i < std::size(handledSignals); ++i)
        ::sigaction(handledSignals[i], &m_previous[i], nullptr);
    writeFd = -1;
    delete m_notifier;
    ::close(m_fds[0]);
    ::close(m_fds[1]);
}

void CTerminationSignals::Handle(int signalNumber)
{
    // Only async-signal-safe calls here; errno is the interrupted code's.
    const int savedErrno = errno;
    const int fd = writeFd;
    if (fd >= 0)
    {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

void CTerminationSignals::OnReadable()
{
    unsigned char bytes[16];
    for (;;)
    {
        const ssize_t n = ::read(m_fds[0], bytes, sizeof bytes);
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
            Q_EMIT Requested(bytes[i]);
    }
}
