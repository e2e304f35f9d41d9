/*
 * Decides whether a program named by a display starts at once, after a question, or not at all.
 * RunProgram queues AskAndRun, and CloseHost the closing callback, on the application's event
 * loop, so both run after the engine's call has returned. A yes is kept in the settings, which
 * both RunProgram and AskAndRun consult before a question is shown.
 */
#include "CKivoTimerPerformer.h"

#include "CKivoTimerSettings.h"
#include "CPrompter.h"
#include "Cp1252.h"

#include <QCoreApplication>
#include <QProcess>

CKivoTimerPerformer::CKivoTimerPerformer(std::function<bool(const std::string&)> isForeign,
                                         std::function<void()> closeWindow)
    : m_isForeign(std::move(isForeign)), m_closeWindow(std::move(closeWindow))
{
}

bool CKivoTimerPerformer::Launch(const std::string& path)
{
    return QProcess::startDetached(FromCp1252(path), {});
}

void CKivoTimerPerformer::RunProgram(const std::string& path)
{
    if (path.empty())
        return;
    // Without an isForeign callback no program counts as foreign, so it starts unasked.
    if (!(m_isForeign && m_isForeign(path)) || CKivoTimerSettings::IsProgramAllowed(path))
    {
        Launch(path);
        return;
    }
    // The engine acts from inside a display update: the question waits for
    // the event loop.
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    // The lambda copies path, which the caller may have released by then, and calls a static
    // method, so it doesn't depend on this object still existing.
    QMetaObject::invokeMethod(
        app, [path] { AskAndRun(path); }, Qt::QueuedConnection);
}

void CKivoTimerPerformer::AskAndRun(const std::string& path)
{
    // Asked again when the same program came up twice before the first
    // answer.
    if (CKivoTimerSettings::IsProgramAllowed(path))
    {
        Launch(path);
        return;
    }
    const std::string text = "This display was not saved by Kivo Timer. At zero it starts the "
                             "program\n\n" +
                             path + "\n\nDo you want to allow it to start this program?";
    if (Prompt(text, CPrompter::YesNo, CPrompter::Question) != CPrompter::AnswerYes)
        return;
    CKivoTimerSettings::AllowProgram(path);
    Launch(path);
}

void CKivoTimerPerformer::CloseHost(QObject*)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || !m_closeWindow)
        return;
    QMetaObject::invokeMethod(app, m_closeWindow, Qt::QueuedConnection);
}
