#pragma once

#include "LotwickCommonExport.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Plays WAV files without waiting for them. Paths are Windows-1252 bytes.
// A file that is missing or cannot be played is skipped without a word and
// without a default sound.
//
// Threading: Play may be called from any thread and returns at once. The
// sounds themselves are handled in the thread of the Qt application object
// (the user-interface thread), so they play only while that thread runs its
// event loop; without an application object nothing plays.
class LOTWICKCOMMON_EXPORT CSoundPlayer
{
public:
    // What becomes of a sound still playing when a new one starts.
    enum Overlap
    {
        CutOff,     // it stops; the new one takes its place
        KeepPlaying // it plays to its end, the new one alongside it
    };

    virtual ~CSoundPlayer();

    virtual void PlayFile(const std::string& path, Overlap overlap) = 0;

    // The player in use; the Qt player until another is installed.
    static std::shared_ptr<CSoundPlayer> Current();
    // Null puts the Qt player back.
    static void Install(std::shared_ptr<CSoundPlayer> player);

    // Plays through the installed player; an empty path does nothing.
    static void Play(const std::string& path, Overlap overlap = CutOff);

    // Whether the file is a whole RIFF WAVE file: a format chunk, then a data
    // chunk that the file really holds. The Qt player plays nothing else,
    // since Qt's loader never finishes with a damaged or cut-short file and
    // then stalls the user-interface thread. An encoding Qt cannot decode
    // passes here and is dropped by Qt.
    static bool IsWholeWavFile(const std::string& path);
};

// The player of the tests: records each request instead of playing it.
class LOTWICKCOMMON_EXPORT CRecordingSoundPlayer : public CSoundPlayer
{
public:
    struct Request
    {
        std::string path;
        Overlap overlap;
        bool operator==(const Request&) const = default;
    };

    void PlayFile(const std::string& path, Overlap overlap) override;

    std::vector<Request> Requests() const;
    std::vector<std::string> Paths() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
};
