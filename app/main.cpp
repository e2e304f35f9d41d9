// Lotwk: the Lotwick program.

#include "CCommandLine.h"
#include "CLotwickApp.h"
#include "CPrompter.h"
#include "CQtPrompter.h"
#include "CTerminationSignals.h"
#include "CTranslations.h"
#include "ProgramIcon.h"

#include <QApplication>
#include <cstdio>
#include <memory>
#include <optional>

int main(int argc, char** argv)
{
    const CCommandLine::Outcome commandLine = CCommandLine::Handle(argc, argv);
    if (commandLine.exitCode)
        return *commandLine.exitCode;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lotwick"));
    QApplication::setDesktopFileName(QStringLiteral("lotwick"));
    QApplication::setWindowIcon(ProgramIcon());
    CTranslations::Install(CTranslations::LotwickCatalogues());
    CPrompter::Install(std::make_shared<CQtPrompter>());

    CLotwickApp lotwick;
    lotwick.SetStartMinimized(commandLine.minimized);
    lotwick.SetStartUrls(commandLine.urls);
    // The session ending (SIGTERM, SIGHUP) or Ctrl+C ends the program as
    // File > Exit does, so the settings and the window position are kept,
    // in every state: the first start's questions, a dialog, the timer
    // window.
    CTerminationSignals termination;
    QObject::connect(&termination, &CTerminationSignals::Requested, &application,
                     [&lotwick] { lotwick.Terminate(); });
    if (!lotwick.InitInstance())
    {
        if (const std::optional<int> code = lotwick.EarlyExitCode())
            return *code;
        std::fputs("Lotwick: the main window could not be created.\n", stderr);
        return 1;
    }
    return application.exec();
}
