/*
 * Settles on the picture folder and creates it, then returns the full path without touching the
 * picture file itself.
 */
#include "PicturePath.h"

#include <QDir>

#include <unistd.h>

QString PicturePath(const QString& name)
{
    QString folder = QString::fromLocal8Bit(qgetenv("LOTWICK_TEST_PNG_DIR"));
    if (folder.isEmpty())
        folder =
            QDir::tempPath() + QStringLiteral("/lotwick-pictures-") + QString::number(::getuid());
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}
