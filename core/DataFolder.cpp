/*
 * Finds the default data folder, makes the folder a file needs and copies damaged files aside;
 * paths pass between std::string and QString through Qt's file name encoding.
 */
#include "DataFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>

std::string DefaultDataFolder()
{
    // Without a home folder Qt would name a folder under the root folder.
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (!(data && *data) && !(home && *home))
        return std::string();
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QFile::encodeName(base + QStringLiteral("/Lotwick")).toStdString();
}

bool EnsureFolderOf(const std::string& filePath)
{
    const QString file = QFile::decodeName(QByteArray::fromStdString(filePath));
    // mkpath also makes missing parent folders and succeeds when the folder already exists.
    return QDir().mkpath(QFileInfo(file).absolutePath());
}

std::string KeepDamagedCopy(const std::string& filePath)
{
    const QString file = QFile::decodeName(QByteArray::fromStdString(filePath));
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy = file + QStringLiteral(".damaged-") + stamp;
    // Copies made within one second share a stamp, so the second gets "-2" and the third "-3";
    // QFile::copy would fail on a name already taken.
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = file + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::copy(file, copy))
        return std::string();
    return QFile::encodeName(copy).toStdString();
}
