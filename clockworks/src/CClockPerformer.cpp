#include "ClockWorks.h"

#include "CPrompter.h"
#include "CSoundPlayer.h"
#include "Cp1252.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <QProcess>

CClockPerformer::~CClockPerformer() = default;

void CClockPerformer::Beep()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
        QApplication::beep();
}

void CClockPerformer::PlayWav(const std::string& path)
{
    // Alerts and zero sounds must not silence one another.
    CSoundPlayer::Play(path, CSoundPlayer::KeepPlaying);
}

void CClockPerformer::RunProgram(const std::string& path)
{
    if (!path.empty())
        QProcess::startDetached(FromCp1252(path), {});
}

void CClockPerformer::ShowMessage(const std::string& text)
{
    // The engine acts from inside a display update; the message waits for
    // the event loop so that the update finishes first.
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
    {
        Prompt(text, CPrompter::Ok, CPrompter::Information);
        return;
    }
    QMetaObject::invokeMethod(
        app, [text] { Prompt(text, CPrompter::Ok, CPrompter::Information); }, Qt::QueuedConnection);
}

void CClockPerformer::CloseHost(QObject* host)
{
    if (host != nullptr)
        QMetaObject::invokeMethod(host, "close", Qt::QueuedConnection);
}
