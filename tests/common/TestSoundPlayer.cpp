/*
 * Tests CSoundPlayer from three sides: the player installed in place of the real one, the check
 * that a WAV file is complete, and the real player's silence about files it cannot play. The WAV
 * bytes are built in memory by helpers that nest, from little-endian numbers to chunks to a RIFF
 * file, so a malformed case can leave out, shorten or reorder one part. The installed player is
 * shared by the whole process, threads included, so the fixture resets it after each test.
 */
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CSoundPlayer.h"
#include "Fixtures.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>
#include <thread>

namespace
{
class SoundPlayerTest : public ::testing::Test
{
protected:
    // Puts the real player back; a recorder left installed would take the requests of later tests.
    void TearDown() override { CSoundPlayer::Install(nullptr); }
};

// Low byte first, as RIFF stores numbers: 8000 is 0x1F40 and becomes 40 1F 00 00.
void Put32(std::string& bytes, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put16(std::string& bytes, std::uint16_t v)
{
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>(v >> 8));
}

std::string Chunk(const char* id, const std::string& body)
{
    // Copies exactly four characters, so id must have at least four.
    std::string bytes(id, 4);
    Put32(bytes, static_cast<std::uint32_t>(body.size()));
    bytes += body;
    // The pad byte keeps the next chunk on an even offset and is not counted in the size: "abc"
    // gives size 3 but 12 bytes in all.
    if (body.size() % 2 != 0)
        bytes.push_back('\0');
    return bytes;
}

// A mono 8 kHz format chunk: 16-bit PCM unless told.
std::string Format(std::uint16_t encoding = 1, std::uint16_t bits = 16)
{
    std::string body;
    Put16(body, encoding);
    Put16(body, 1);
    Put32(body, 8000);
    // Bytes per second: 16000 for 16-bit samples, 8000 for 8-bit ones.
    Put32(body, 8000u * bits / 8);
    Put16(body, static_cast<std::uint16_t>(bits / 8));
    Put16(body, bits);
    return Chunk("fmt ", body);
}

std::string Riff(const std::string& chunks)
{
    std::string bytes = "RIFF";
    // The size leaves out "RIFF" and itself. For SilentWav it is 4 + 24 + 1608 = 1636, in a file
    // of 1644 bytes.
    Put32(bytes, static_cast<std::uint32_t>(4 + chunks.size()));
    return bytes + "WAVE" + chunks;
}

// A tenth of a second of silence.
std::string SilentWav()
{
    // 1600 bytes at two bytes a sample are 800 samples, a tenth of 8000.
    return Riff(Format() + Chunk("data", std::string(1600, '\0')));
}
} // namespace

TEST_F(SoundPlayerTest, RecorderTakesEachRequestInsteadOfPlaying)
{
    auto recorder = std::make_shared<CRecordingSoundPlayer>();
    CSoundPlayer::Install(recorder);
    EXPECT_EQ(CSoundPlayer::Current(), recorder);

    CSoundPlayer::Play("/sounds/good.wav");
    CSoundPlayer::Play(""); // nothing to play
    CSoundPlayer::Play("/sounds/alarm.wav", CSoundPlayer::KeepPlaying);
    CSoundPlayer::Play("/sounds/good.wav", CSoundPlayer::CutOff);
    // Another thread must reach the same recorder. Joining before the list is read makes this
    // request the last one.
    std::thread worker([] { CSoundPlayer::Play("from the worker.wav"); });
    worker.join();

    using Request = CRecordingSoundPlayer::Request;
    // The empty path leaves no entry, the repeated one is kept, and a call without a mode is
    // recorded as CutOff.
    EXPECT_EQ(recorder->Requests(), (std::vector<Request>{
                                        {"/sounds/good.wav", CSoundPlayer::CutOff},
                                        {"/sounds/alarm.wav", CSoundPlayer::KeepPlaying},
                                        {"/sounds/good.wav", CSoundPlayer::CutOff},
                                        {"from the worker.wav", CSoundPlayer::CutOff},
                                    }));
    EXPECT_EQ(recorder->Paths().size(), 4u);
    recorder->Clear();
    EXPECT_TRUE(recorder->Requests().empty());
}

TEST_F(SoundPlayerTest, InstallingNothingPutsTheRealPlayerBack)
{
    auto recorder = std::make_shared<CRecordingSoundPlayer>();
    CSoundPlayer::Install(recorder);
    CSoundPlayer::Install(nullptr);
    const auto current = CSoundPlayer::Current();
    ASSERT_NE(current, nullptr);
    // A null player would pass this cast too, hence the assertion before it.
    EXPECT_EQ(dynamic_cast<CRecordingSoundPlayer*>(current.get()), nullptr);
    CSoundPlayer::Play("/no/such/file.wav");
    EXPECT_TRUE(recorder->Requests().empty());
}

TEST_F(SoundPlayerTest, OnlyWholeWavFilesAreHandedToQt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::string whole = SilentWav();
    // One data byte is gone while the chunk still claims 1600.
    std::string dataCutShort = whole.substr(0, whole.size() - 1);
    struct Case
    {
        const char* name;
        std::string bytes;
        bool whole;
    };
    // The 30 bytes of the cut header end inside the format chunk, after 10 of its 16 bytes. The
    // AVI case gives its length because its zero bytes would otherwise end the string early.
    const Case cases[] = {
        {"silence", whole, true},
        {"no samples", Riff(Format() + Chunk("data", "")), true},
        {"odd chunk padded before the data",
         Riff(Format() + Chunk("LIST", "abc") + Chunk("data", std::string(4, '\0'))), true},
        {"encoding Qt drops itself", Riff(Format(6, 8) + Chunk("data", "xx")), true},
        {"data cut short", dataCutShort, false},
        {"header cut short", whole.substr(0, 30), false},
        {"no format chunk", Riff(Chunk("data", "xxxx")), false},
        {"format too short", Riff(Chunk("fmt ", "12345678") + Chunk("data", "xx")), false},
        {"data before format", Riff(Chunk("data", "xx") + Format()), false},
        {"no data chunk", Riff(Format()), false},
        {"not RIFF", "this is not a sound", false},
        {"RIFF but not WAVE", std::string("RIFF\x04\0\0\0AVI ", 12), false},
        {"empty", "", false},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/" + std::to_string(n++) + ".wav";
        WriteFileBytes(path, c.bytes);
        EXPECT_EQ(CSoundPlayer::IsWholeWavFile(path), c.whole);
    }
    EXPECT_FALSE(CSoundPlayer::IsWholeWavFile(folder + "/missing.wav"));
    EXPECT_FALSE(CSoundPlayer::IsWholeWavFile(folder));
}

// The real player passes over what it cannot play without a word, from any
// thread. Good files are left out: Qt loads them in a thread of its own, and
// one still loading when the test program ends leaves Qt's buffers behind.
TEST_F(SoundPlayerTest, RealPlayerSkipsWhatItCannotPlay)
{
    // Catches whatever message the player might show, so that silence can be checked at the end.
    auto prompter = std::make_shared<CScriptedPrompter>();
    CPrompter::Install(prompter);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::string quiet = SilentWav();
    WriteFileBytes(folder + "/garbage.wav", "this is not a sound");
    WriteFileBytes(folder + "/short.wav", quiet.substr(0, quiet.size() - 10));

    const std::vector<std::string> paths = {folder + "/missing.wav", folder,
                                            folder + "/garbage.wav", folder + "/short.wav"};
    for (const std::string& path : paths)
        CSoundPlayer::Play(path);
    std::thread worker(
        [&paths]
        {
            for (const std::string& path : paths)
                CSoundPlayer::Play(path, CSoundPlayer::KeepPlaying);
        });
    worker.join();
    // Lets work queued for this thread run first, so that a message posted by the worker's calls
    // would be counted below.
    QCoreApplication::processEvents();

    EXPECT_TRUE(prompter->Texts().empty());
}
