#pragma once

#include "LotwickCommonExport.h"

#include <QCoreApplication>
#include <cstddef>
#include <string>

// Finds out whether the maker has published a newer release of a product
// than this build and offers to download it. The product's row of the
// product table gives the name, the running version, the settings key, the
// PAD file's address and the download address. One object serves one check.
class LOTWICKCOMMON_EXPORT CVersionCheck
{
    Q_DECLARE_TR_FUNCTIONS(CVersionCheck)

public:
    // No PAD file is anywhere near this size; a larger body is cut off here,
    // which leaves a document that no longer reads as XML.
    static constexpr std::size_t maxPadBytes = 1u << 20;
    static constexpr const char* dateValueName = "VersionCheckDate";

    explicit CVersionCheck(int productIndex);

    // Records the attempt in "VersionCheckDate", reads the PAD file and
    // compares. With interactive 0 (the start-up check) only the download
    // offer and a refused settings write are shown; with 1 every outcome is.
    // An index outside the product table checks nothing.
    void RunCheck(int interactive);

    // Downloads the PAD file into a temporary file in the current folder and
    // reads the latest version and the change notes from it; the file is
    // gone afterwards. False when nothing could be downloaded and read.
    bool FetchPad(int interactive);

    // Fetches address into fileName, replacing what the file held. On
    // failure, error holds the text to show the user.
    static bool DownloadToFile(const std::string& address, const std::string& fileName,
                               std::string& error);

    // Plain byte comparison: the first differing byte decides, and a text
    // that the other starts with is the smaller one.
    static bool IsNewer(const std::string& latest, const std::string& running);
    // The change notes with a line break after every ". ".
    static std::string ChangeNoteLines(const std::string& notes);
    // The notes a question shows: at most maxNoteLines lines and
    // maxNoteChars characters, ending in "..." when cut, so that long notes
    // do not make a message box taller than the screen.
    static std::string ShortenNoteLines(const std::string& lines);
    static constexpr int maxNoteLines = 20;
    static constexpr std::size_t maxNoteChars = 2000;
    // The question that offers the download.
    static std::string OfferText(const std::string& displayName, const std::string& running,
                                 const std::string& latest, const std::string& notes);

    // The main program's start-up check: this program's row, not interactive.
    static void RunStartupCheck();

    const std::string& ChangeNotes() const { return m_strChangeNotes; }
    const std::string& LatestVersion() const { return m_strLatestVersion; }

private:
    std::string m_strChangeNotes;
    std::string m_strLatestVersion;
    int m_nProductIndex;
};
