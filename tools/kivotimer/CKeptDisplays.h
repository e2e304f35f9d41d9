#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Displays whose changes were still unsaved when the session ended the
// program, kept in the user's data folder ("kivotimer/unsaved") until a
// later start takes them back, never in place of a display's own file. Each
// window keeps its own pair of files, so that windows ended together (a
// logout) lose nothing and none takes another's file name: "<id>.kdp", the
// display as saved, and "<id>.for", what it stands for: "talk" or "display"
// on the first line, then the display file it stands for (empty for one
// never saved).
class CKeptDisplays
{
public:
    struct Kept
    {
        QByteArray bytes;  // the display file's bytes
        QString standsFor; // empty for a display never saved
        bool talk = false; // set up as a talk: a save offers it under its title
    };

    static QString Folder();
    // Where a window keeps its display: a name no other window, of this
    // process or another, has used.
    static QString NewPath();
    // What the display at displayPath stands for; written before the display
    // itself, so that a kept display always has it.
    static bool WriteStandsFor(const QString& displayPath, const QString& standsFor, bool talk);
    // Both files of a display that could not be kept.
    static void Discard(const QString& displayPath);
    // Takes the oldest kept display out of the folder (claimed by a rename
    // first, so that two starts never take the same one); nullopt when none
    // is kept or it cannot be read.
    static std::optional<Kept> TakeOldest();
    // The kept displays, oldest first.
    static QStringList List();

    // A kept display larger than this is not read back.
    static constexpr qint64 maxBytes = 64 << 20;
};
