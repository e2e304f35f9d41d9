#include "CQtPrompter.h"

#include "Cp1252.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <cstdio>

namespace
{
QMessageBox::StandardButtons ButtonsOf(CPrompter::Buttons buttons)
{
    switch (buttons)
    {
    case CPrompter::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case CPrompter::YesNo:
    case CPrompter::NoYes:
        return QMessageBox::Yes | QMessageBox::No;
    case CPrompter::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case CPrompter::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case CPrompter::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case CPrompter::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(CPrompter::Icon icon)
{
    switch (icon)
    {
    case CPrompter::Information:
        return QMessageBox::Information;
    case CPrompter::Warning:
        return QMessageBox::Warning;
    case CPrompter::Error:
        return QMessageBox::Critical;
    case CPrompter::Question:
        return QMessageBox::Question;
    case CPrompter::NoIcon:
        break;
    }
    return QMessageBox::NoIcon;
}

// Needs the button set as well as the result, because a result that matches no listed button is
// settled by what the box offered. For AbortRetryIgnore that gives AnswerAbort.
CPrompter::Answer AnswerOf(int button, CPrompter::Buttons buttons)
{
    switch (button)
    {
    case QMessageBox::Ok:
        return CPrompter::AnswerOk;
    case QMessageBox::Cancel:
        return CPrompter::AnswerCancel;
    case QMessageBox::Yes:
        return CPrompter::AnswerYes;
    case QMessageBox::No:
        return CPrompter::AnswerNo;
    case QMessageBox::Retry:
        return CPrompter::AnswerRetry;
    case QMessageBox::Abort:
        return CPrompter::AnswerAbort;
    case QMessageBox::Ignore:
        return CPrompter::AnswerIgnore;
    default:
        break;
    }
    // Closed without a button: Cancel where there is one, else the default.
    if (buttons == CPrompter::OkCancel || buttons == CPrompter::YesNoCancel ||
        buttons == CPrompter::RetryCancel)
        return CPrompter::AnswerCancel;
    return CPrompter::DefaultAnswer(buttons);
}

CPrompter::Answer ShowHere(const std::string& text, CPrompter::Buttons buttons,
                           CPrompter::Icon icon, const std::string& title)
{
    QMessageBox box(IconOf(icon), title.empty() ? QStringLiteral("Lotwick") : FromCp1252(title),
                    FromCp1252(text), ButtonsOf(buttons), QApplication::activeWindow());
    if (buttons == CPrompter::NoYes)
        box.setDefaultButton(QMessageBox::No);
    // A message may come in the middle of work that shows the busy cursor;
    // the user answers it with the ordinary one.
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (busy)
        QGuiApplication::restoreOverrideCursor();
    return AnswerOf(result, buttons);
}
} // namespace

CPrompter::Answer CQtPrompter::Show(const std::string& text, Buttons buttons, Icon icon,
                                    const std::string& title)
{
    QCoreApplication* app = QCoreApplication::instance();
    // The cast gives null both when there is no application object and when it is one without
    // widgets; a message box needs a QApplication.
    if (!qobject_cast<QApplication*>(app))
    {
        std::fprintf(stderr, "Lotwick: %s\n", text.c_str());
        return DefaultAnswer(buttons);
    }
    // A blocking queued call to the caller's own thread would deadlock, so this case must be
    // handled first.
    if (QThread::currentThread() == app->thread())
        return ShowHere(text, buttons, icon, title);

    // Another thread waits here while the user answers on the interface thread.
    Answer answer = DefaultAnswer(buttons);
    // Capturing by reference works because this thread stays blocked until the lambda has
    // finished. The interface thread must be running its event loop and must not be waiting for
    // the calling thread, or neither can go on.
    QMetaObject::invokeMethod(
        app, [&] { answer = ShowHere(text, buttons, icon, title); }, Qt::BlockingQueuedConnection);
    // Still the default answer if the call could not be made.
    return answer;
}
