/*
 * Carries out two requests, starting a program and closing the window, by queuing them on the
 * event loop instead of acting inside the caller.
 */
#include "CKivoTimerPerformer.h"

#include "Cp1252.h"

#include <QCoreApplication>
#include <QProcess>

CKivoTimerPerformer::CKivoTimerPerformer(
    QObject* context, std::function<std::optional<std::string>(const std::string&)> approve,
    std::function<void()> closeWindow)
    : m_context(context), m_approve(std::move(approve)), m_closeWindow(std::move(closeWindow))
{
}

bool CKivoTimerPerformer::Launch(const std::string& path)
{
    // With a separate, empty argument list the path is taken as one program name, so spaces in it
    // do not split it.
    return QProcess::startDetached(FromCp1252(path), {});
}

void CKivoTimerPerformer::RunProgram(const std::string& path)
{
    if (path.empty() || m_context == nullptr || !m_approve)
        return;
    // The engine acts from inside a display update: what the gate may have
    // to say waits for the event loop.
    QMetaObject::invokeMethod(
        m_context,
        [approve = m_approve, path]
        {
            // What is started is the path that approve returns, not necessarily the one asked for;
            // without one, nothing starts.
            if (const std::optional<std::string> start = approve(path))
                Launch(*start);
        },
        Qt::QueuedConnection);
}

void CKivoTimerPerformer::CloseHost(QObject*)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || !m_closeWindow)
        return;
    QMetaObject::invokeMethod(app, m_closeWindow, Qt::QueuedConnection);
}
