// KivoTimer: one timer display on a screen, for a talk, a match or an exam.

#include "CKivoTimerOptions.h"
#include "CKivoTimerPrompter.h"
#include "CKivoTimerRemote.h"
#include "CKivoTimerSettings.h"
#include "CKivoTimerWindow.h"
#include "CPrompter.h"
#include "CTerminationSignals.h"
#include "CTranslations.h"
#include "KivoTimerIcon.h"

#include <QApplication>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    QApplication::setApplicationName(QStringLiteral("Kivo Timer"));
    QApplication::setApplicationVersion(QStringLiteral(KIVOTIMER_VERSION));

    // The command line is read before the application object connects to a
    // display, so that --help and --version work on any terminal.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    CKivoTimerOptions options;
    if (!options.Parse(arguments))
    {
        std::fputs(options.Output().toLocal8Bit().constData(),
                   options.OutputIsError() ? stderr : stdout);
        return options.ExitCode();
    }

    // A copy runs already: the command goes to it without a display.
    if (!options.Commands().empty() && CKivoTimerRemote::IsHeldElsewhere())
    {
        QCoreApplication core(argc, argv);
        CKivoTimerRemote remote;
        if (remote.Send(options.Commands()))
            return 0;
        std::fputs("KivoTimer: the Kivo Timer that is running does not answer.\n", stderr);
        return 1;
    }

    QApplication application(argc, argv);
    // Dialogs and messages carry the program's icon too.
    QApplication::setWindowIcon(KivoTimerIcon());
    QApplication::setDesktopFileName(QStringLiteral("kivotimer"));
    CTranslations::Install(CTranslations::KivoTimerCatalogues());

    // The first copy holds this user's lock and serves the others' commands;
    // a later copy with a command hands it over and ends (here when the
    // first started in the meantime).
    CKivoTimerRemote remote;
    const CInstanceChannel::Result held = remote.Acquire();
    if (held == CInstanceChannel::Taken && !options.Commands().empty())
    {
        if (remote.Send(options.Commands()))
            return 0;
        std::fputs("KivoTimer: the Kivo Timer that is running does not answer.\n", stderr);
        return 1;
    }

    CPrompter::Install(std::make_shared<CKivoTimerPrompter>());
    CKivoTimerWindow window;
    if (remote.IsServing())
        remote.Serve(window);
    // The session ending (SIGTERM, SIGHUP) or Ctrl+C closes the window as a
    // close does, from the first question on: nobody is asked, the window's
    // place and any unsaved changes are kept.
    CTerminationSignals termination;
    QObject::connect(&termination, &CTerminationSignals::Requested, &window,
                     [&window]
                     {
                         window.Terminate();
                         // Every running event loop ends, a dialog's that
                         // refused to go among them; one begun after this
                         // returns at once.
                         QCoreApplication::exit(0);
                     });
    // Game controllers, foot switches and the keyboards or mice named in the
    // settings drive the display.
    window.Devices().StartDeviceDiscovery(CKivoTimerSettings::keyPath);
    window.StartWith(options.File());
    if (!window.IsTerminating())
    {
        window.RestorePlace();
        window.show();
        // No copy was running: this one carries the commands out itself.
        CKivoTimerRemote::Carry(window, options.Commands());
    }
    // Ended while it started (a question about the display's programs was
    // open, say): the loop would not end by itself.
    if (window.IsTerminating())
        return 0;
    return application.exec();
}
