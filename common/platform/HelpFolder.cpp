#include "HelpFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString HelpFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("LOTWICK_HELP_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString beside = programDir + QStringLiteral("/help");
    const QString installed =
        QDir::cleanPath(programDir + QStringLiteral("/../share/lotwick/help"));
    if (!QFileInfo(beside).isDir() && QFileInfo(installed).isDir())
        return installed;
    return beside;
}
