// KivoTimer: one timer display on a screen, for a talk, a match or an exam.

#include "CKivoTimerPrompter.h"
#include "CKivoTimerSettings.h"
#include "CKivoTimerWindow.h"
#include "CPrompter.h"
#include "KivoTimerIcon.h"

#include <QApplication>
#include <QCommandLineParser>
#include <memory>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kivo Timer"));
    QApplication::setApplicationVersion(QStringLiteral(KIVOTIMER_VERSION));
    // Dialogs and messages carry the program's icon too.
    QApplication::setWindowIcon(KivoTimerIcon());
    QApplication::setDesktopFileName(QStringLiteral("kivotimer"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows a clock, stopwatch, timer or countdown display."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("The display file to open; a new display is saved there when it does "
                       "not exist yet."));
    parser.process(application);

    CPrompter::Install(std::make_shared<CKivoTimerPrompter>());
    CKivoTimerWindow window;
    // Game controllers, foot switches and the keyboards or mice named in the
    // settings drive the display.
    window.Devices().StartDeviceDiscovery(CKivoTimerSettings::keyPath);
    const QStringList files = parser.positionalArguments();
    window.StartWith(files.isEmpty() ? QString() : files.constFirst());
    window.RestorePlace();
    window.show();
    return application.exec();
}
