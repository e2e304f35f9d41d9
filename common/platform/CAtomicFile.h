#pragma once

#include "LotwickCommonExport.h"

#include <cstdio>
#include <string>

// Replaces a file as a whole: the new contents go to a temporary file beside
// the file's real location (named after it and this process's id), which is
// flushed, synced and renamed over it; the folder is synced after the rename.
// A save that fails or is interrupted leaves the old file as it was.
//
// A file this process may not write is left alone (the rename would replace
// it with a writable one), and a symbolic link is saved through: the file it
// points to is replaced and the link stays.
class LOTWICKCOMMON_EXPORT CAtomicFile
{
public:
    enum Status
    {
        NotOpened,
        Opened,
        ReadOnly, // the file exists and may not be written
        Failed,   // the temporary file could not be created, written or renamed
        Committed
    };

    enum FolderRule
    {
        FolderMustExist,
        CreateFolder
    };

    explicit CAtomicFile(const std::string& path, FolderRule folder = FolderMustExist);
    // Removes the temporary file when the save was not committed.
    ~CAtomicFile();

    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Opens the temporary file for writing (creating the folder first when
    // asked to); null (and the status says why) when that is not possible.
    std::FILE* Open();
    // Flushes, syncs and closes the temporary file and renames it over the
    // real file. False when any step failed; the old file is then unchanged.
    bool Commit();
    Status GetStatus() const { return m_status; }

    // The file a path names once its symbolic links are followed (a link to
    // a missing file names that file).
    static std::string ResolveLinks(const std::string& path);
    // The temporary file of a save of path by the process pid.
    static std::string TemporaryName(const std::string& path, long pid);
    // Removes temporary files of earlier saves of path whose processes are
    // gone (and the fixed-name one older versions wrote).
    static void RemoveStaleTemporaries(const std::string& path);

private:
    void Discard();

    std::string m_path;
    FolderRule m_folderRule;
    std::string m_target;
    std::string m_temporary;
    std::FILE* m_file = nullptr;
    Status m_status = NotOpened;
};
