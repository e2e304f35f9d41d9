#include "ReplaceFile.h"

#include <QSaveFile>

bool ReplaceFile(const QString& path, std::string_view bytes)
{
    // QSaveFile writes to a temporary file in the target's folder, syncs it on
    // commit and renames it over the target; it follows symlinks, refuses an
    // existing file that is not writable and keeps the old permissions. It
    // never falls back to writing the target in place unless asked to.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (size > 0 && file.write(bytes.data(), size) != size)
    {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
