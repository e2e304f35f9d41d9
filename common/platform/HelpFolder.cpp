/*
 * Works out the help folder afresh on each call, taking a non-empty environment value unchecked.
 */
#include "HelpFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString HelpFolder()
{
    QString fromEnvironment = qEnvironmentVariable("LOTWICK_HELP_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString programDir = QCoreApplication::applicationDirPath();
    QString beside = programDir + QStringLiteral("/help");
    // A program in /usr/bin gives /usr/share/lotwick/help, with the ".." folded away.
    QString installed = QDir::cleanPath(programDir + QStringLiteral("/../share/lotwick/help"));
    if (!QFileInfo(beside).isDir() && QFileInfo(installed).isDir())
        return installed;
    return beside;
}
