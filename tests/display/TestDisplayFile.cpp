/*
 * Saves a display to disk, loads it into another one and checks what comes back; files that a
 * plain save would not give, such as old, cut, damaged, oversized, linked or read-only ones, are
 * checked for how Load and Save answer them. Most tests share a fixture with a frozen clock, an
 * emptied prompter, a temporary folder and a ready display manager. The usual path is to fill that
 * manager, save it, load the file into a second manager and compare fields, bytes or pixels. Files
 * that Save would not write are built with CArchive in the order Load reads them, or made by
 * changing bytes of a saved file. The prompter and the clock belong to the whole process, so they
 * are reset around each fixture test.
 */
#include "CArchive.h"
#include "CClock.h"
#include "COrdinaryUserProgram.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "DisplayTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Gives an empty string when the file cannot be opened, because the stream iterator is then at its
// end from the start. Binary mode and the buffer iterator keep each byte, blanks and zeros
// included, so two files can be compared exactly.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // Truncation matters where a test writes the same path again and again with contents of other
    // lengths: no tail of an earlier round may stay. An existing file keeps its mode.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The length is given explicitly since display files contain zero bytes, at which a C string
    // would end.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The cast is not checked at run time: it holds only while the installed prompter is a
// CScriptedPrompter. The texts it has gathered stay until Clear, so a test that counts them has to
// start from an emptied one.
CScriptedPrompter& Prompter()
{
    return static_cast<CScriptedPrompter&>(*CPrompter::Current());
}

// Gives a font that differs from one variant to the next, so that a font loaded into the wrong bar
// is noticed. Variant 1 is height -19, weight 700, upright, serif; variant 6 is height -24, weight
// 400, italic, sans.
LogFont TestFont(int variant)
{
    LogFont font;
    font.height = -18 - variant;
    font.weight = variant % 2 != 0 ? 700 : 400;
    font.italic = static_cast<std::uint8_t>(variant % 3 == 0);
    font.charSet = 0;
    font.pitchAndFamily = 0x22;
    std::strcpy(font.faceName, variant % 2 != 0 ? "DejaVu Serif" : "Liberation Sans");
    return font;
}

// Every bar type the library can make (types it cannot make yet are simply
// left out), each with all of its settings away from the defaults; the
// second bar hidden. The display runs as a timer so that the time bars keep
// the general format.
void BuildFullDisplay(CDisplayMgr& manager)
{
    manager.SetMode(CW_MODE_TIMER);
    // The loop relies on the bar types being consecutive numbers from barTimeDigital to
    // barMessage. A new type outside that range is not covered by the tests that use this display.
    for (int type = barTimeDigital; type <= barMessage; ++type)
    {
        CBar* bar = manager.AddBar(type);
        if (bar == nullptr)
            continue;
        bar->m_b24Hour = 1;
        // The colours move with the type, up for the background and the dim one, down for the
        // bright one, so no two bars share them and a mix-up of bars or of fields shows.
        bar->m_crBackground = 0x102030u + static_cast<std::uint32_t>(type);
        bar->m_crBright = 0x00C0FFu - static_cast<std::uint32_t>(type);
        bar->m_crDim = 0x203040u + static_cast<std::uint32_t>(type);
        bar->m_bTransparent = type % 2;
        bar->m_bUseThresholdColors = 1;
        // Types below 3 would get a negative offset, type 3 gets 0 and those above it a positive
        // one, so the sign has to survive the file too.
        bar->m_nClockOffset = type - 3;
        const LogFont font = TestFont(type);
        bar->SetFont(&font);
        // These casts are separate tests and not an else chain, because one bar can match more
        // than one of them: a digital bar takes the CBarTime settings here and its own border and
        // segment settings in the next step.
        if (auto* time = dynamic_cast<CBarTime*>(bar))
        {
            time->m_bBlinkOnNegative = 1;
            time->m_bTaxiMode = 1;
            time->m_bLeadingZeros = 1;
            time->m_nCharCount = 9;
            time->m_nFormat = 11;
            time->m_nDecimalPlaces = 3;
            time->m_dTaxiRate = 12.75;
            time->m_nTaxiUnit = 0;
            time->m_nTicksPerSecond = 100;
            // Height and width differ from each other and from bar to bar, so exchanged fields are
            // noticed: type 2 gives 42 and 26.
            time->m_nDigitHeight = 40 + type;
            time->m_nDigitWidth = 24 + type;
            time->m_crMask = 0x00FF00FFu;
        }
        if (auto* digital = dynamic_cast<CBarTimeDigital*>(bar))
        {
            digital->m_nBorder = 4;
            digital->m_nSegmentGap = 2;
            digital->m_nSegmentWeight = 5;
        }
        if (auto* analog = dynamic_cast<CBarTimeAnalog*>(bar))
        {
            analog->m_nDiameter = 222;
            analog->m_hour = {4, 40, 0x0000AAu};
            analog->m_minute = {3, 60, 0x00AA00u};
            analog->m_second = {2, 90, 0xAA0000u};
            analog->m_bBorder = 0;
            analog->m_bNumbers = 0;
            analog->m_bDial = 0;
            analog->m_crHashmarks = 0x111111u;
            analog->m_crDial = 0x222222u;
        }
        if (auto* pictures = dynamic_cast<CBarTimeBitmap*>(bar))
        {
            // The file is kept while the built-in pictures are in use.
            pictures->m_strDigitBitmapFile = "/nowhere/digits.bmp";
            pictures->m_bUseInternalDigitBitmaps = 1;
        }
        if (auto* caption = dynamic_cast<CBarCaption*>(bar))
        {
            // The byte A3 lies outside ASCII and has to come back as that one byte. The blank
            // after it is needed in the source as well: a hex escape runs on as long as hex digits
            // follow, so without it the 5 would become part of the escape.
            caption->m_strCaption = "Exam ends \xA3 5";
            caption->m_nScrollSpeed = 30;
            caption->m_bShowThresholdMessages = 1;
            caption->m_bScrollOneOnly = 0;
        }
        if (auto* message = dynamic_cast<CBarMessage*>(bar))
        {
            message->m_strMessage = "Hall B";
            message->m_nLines = 3;
        }
        if (auto* date = dynamic_cast<CBarDayDate*>(bar))
        {
            date->m_nDateFormat = 8;
            date->m_nDayFormat = 2;
            date->m_bShowDayOfYear = 1;
        }
        if (auto* lamps = dynamic_cast<CBarIndicators*>(bar))
        {
            lamps->m_bAmPm = 0;
            lamps->m_bLap = 0;
            lamps->m_bTime = 0;
            lamps->m_bLogCost = 1;
            lamps->m_bTransparentDim = 1;
        }
        // The list is unsorted and holds a 0, so a loader that sorts it, or takes 0 for "no
        // button", fails the comparison.
        if (auto* buttons = dynamic_cast<CBarButtons*>(bar))
            buttons->SetUsedButtons({7, 3, 0, 5});
        if (auto* board = dynamic_cast<CBarScoreboard*>(bar))
        {
            // Covers an empty name between filled ones, a byte outside ASCII, and below it a
            // negative score. The empty one must keep its place, or the names after it would move
            // to other teams.
            board->m_strName = {"North", "", "S\xE9ville", "West"};
            board->m_nScore = {4, -2, 0, 31};
            board->m_crColor = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
        }
        // Pictures made from the settings, as after a properties page.
        bar->Initialize(&manager);
    }
    // RoundTripGivesTheSameFileAndEveryField expects exactly the bar at index 1 to be hidden, so
    // this index and that check belong together.
    if (CBar* second = manager.GetBar(1))
        second->m_bVisible = 0;

    manager.m_nMinDisplayWidth = 321;
    manager.m_nReserved = 77;
    manager.m_strButtonDownSound = "/sounds/down.wav";
    manager.m_strButtonUpSound = "/sounds/up.wav";
    manager.m_bStartOnLap = 1;
    // Two inputs share a device and the third has another, so the map must tell entries apart by
    // both the device name and the input number.
    manager.m_hardwareMap.AddInput("usb-pad-1", 0, CHardwareTrigger::actionStartStop);
    manager.m_hardwareMap.AddInput("usb-pad-1", 3, CHardwareTrigger::actionLap);
    manager.m_hardwareMap.AddInput("foot-switch", 1, CHardwareTrigger::actionSnapshot);
    manager.m_nStartStopMode = 1;
    manager.m_strDisplayName = "Finals";

    CBackground& background = manager.GetBackground();
    background.m_crColor = 0x336699;
    background.m_nMode = CBackground::modeStretch;
    // No picture is expected at this path. The path itself is the setting and has to be stored and
    // loaded even though nothing can be read from it.
    background.m_strBitmapPath = "/nowhere/background.bmp";
    background.m_bTransparent = 1;

    CClockWorks& engine = manager.GetClockWorks();
    // Month, day, hour, minute and second are 1 to 5, all different, so two parts stored in
    // exchanged places would give another date.
    engine.m_dtCountdownEnd = DateTime(2027, 1, 2, 3, 4, 5);
    engine.m_bCountdownStopAtZero = true;
    // The same kind of record is filled for the timer below, there with other texts and with two
    // of the flags false, so a file that mixes up the two records does not compare equal.
    engine.m_countdownAtZero = {true, true, "/usr/bin/true", true, "/s/end.wav", true, "Over"};
    engine.m_dStopwatchStartTime = 12.5;
    engine.m_bStopwatchResetOnStart = true;
    engine.m_timer.m_dStartTime = 90.0;
    engine.m_timer.m_bContinuous = true;
    engine.m_timer.m_bResetOnStart = true;
    engine.m_timer.m_bStopAtZero = false;
    engine.m_timer.m_bCloseHostAtZero = true;
    engine.m_timer.m_atZero = {true, false, "/bin/prog", false, "/s/t.wav", true, "Time"};
    engine.m_alert.m_bEnabled = true;
    engine.m_alert.m_dDelayTime = 45.0;
    engine.m_alert.m_bBeep = true;
    engine.m_alert.m_bPlayWav = true;
    engine.m_alert.m_strWavFile = "/s/alert.wav";
    engine.m_alert.m_bShowMessage = true;
    engine.m_alert.m_strMessage = "Hurry";
    manager.SetOutputBits(0, 0x0F, 0x05);
    manager.SetOutputBits(3, 0x00, 0xF0);

    // The 30 second threshold is added before the 5 second one on purpose of order: after loading,
    // the 5.0 one is found at index 0 and the 30.0 one at index 1, so the list goes by time and
    // not by the order of adding.
    auto late = std::make_unique<CThreshold>(30.0, Colors::yellow, Colors::darkYellow, 0x101010);
    late->SetMessage("Half a minute", 1);
    late->SetSoundPath("/s/late.wav", 1);
    late->SetBlink(1);
    late->GetOutputs().AddOutput("relay-1", 0, CHardwareTrigger::outputOn);
    late->GetOutputs().AddOutput("relay-1", 1, CHardwareTrigger::outputOff);
    // Add takes over the threshold and leaves the pointer empty, so all settings have to be made
    // before this line.
    manager.m_arThresholds.Add(std::move(late));
    // Gets nothing but its transparency beside the constructor's values, as a counterpart to the
    // fully set one above; their flags are compared with each other's in mind after loading.
    auto end = std::make_unique<CThreshold>(5.0, Colors::red, Colors::darkRed, 0);
    end->SetTransparent(1);
    manager.m_arThresholds.Add(std::move(end));
}

// gtest makes a new object of this class for each test, so the folder, host and manager are never
// shared between tests. A second manager that a test loads into uses the same host and must be
// gone before the fixture is, which a local variable ensures.
class DisplayFileTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test writes files when the
    // temporary folder could not be made. Clearing the prompter drops texts left by earlier tests,
    // without which the checks for "no message" would depend on the order of tests.
    void SetUp() override
    {
        FreezeClock();
        ASSERT_TRUE(dir.isValid());
        Prompter().Clear();
        manager.Initialize(&host, 10);
    }
    // Runs also when an ASSERT has left the test body early, so the frozen clock does not leak
    // into a later test.
    void TearDown() override { CClock::UseSystem(); }

    // The name may contain folders, but they are not created: one test needs a path whose folder
    // is missing, and the symlink test makes its folder itself.
    std::string PathOf(const char* name) const
    {
        return dir.filePath(QString::fromUtf8(name)).toStdString();
    }

    // Deletes the folder with its contents when the fixture is destroyed, so tests need no
    // cleaning up of their own.
    QTemporaryDir dir;
    // Declared before the manager because members are destroyed in reverse order: the manager
    // holds a pointer to this host and must go first.
    RecordingHost host;
    CDisplayMgr manager;
};
} // namespace

// Two kinds of checks complement each other here. Equal bytes after load and save show that
// nothing written gets lost or changed on the way. A setting that is not written at all would
// leave both files equal, so the fields are compared one by one as well.
TEST_F(DisplayFileTest, RoundTripGivesTheSameFileAndEveryField)
{
    BuildFullDisplay(manager);
    const std::string first = PathOf("first.kdp");
    const std::string second = PathOf("second.kdp");
    ASSERT_TRUE(manager.Save(first.c_str()));

    CDisplayMgr loaded;
    loaded.Initialize(&host, 10);
    ASSERT_TRUE(loaded.Load(first.c_str()));
    ASSERT_TRUE(loaded.Save(second.c_str()));
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
    // Neither saving nor loading a good file may ask or tell the user anything.
    EXPECT_TRUE(Prompter().Texts().empty());

    ASSERT_EQ(loaded.GetBarCount(), manager.GetBarCount());
    // Makes sure the loop below has bars to look at, the hidden one at index 1 among them, should
    // the library fail to make most types.
    ASSERT_GE(loaded.GetBarCount(), 3);
    for (int i = 0; i < loaded.GetBarCount(); ++i)
    {
        // The same index is used on both sides, so the order of the bars is checked along with
        // their contents.
        const CBar* a = manager.GetBar(i);
        const CBar* b = loaded.GetBar(i);
        SCOPED_TRACE(a->GetClassRecord().name);
        EXPECT_STREQ(b->GetClassRecord().name, a->GetClassRecord().name);
        EXPECT_EQ(b->GetType(), a->GetType());
        // The owner is not taken from the file: a loaded bar has to point to the manager that
        // loaded it, even though the one that saved it still exists in this test.
        EXPECT_EQ(b->GetDisplayMgr(), &loaded);
        EXPECT_EQ(b->m_bVisible, i == 1 ? 0 : 1);
        EXPECT_EQ(b->m_b24Hour, 1);
        EXPECT_EQ(b->m_crBackground, a->m_crBackground);
        EXPECT_EQ(b->m_crBright, a->m_crBright);
        EXPECT_EQ(b->m_crDim, a->m_crDim);
        EXPECT_EQ(b->m_bTransparent, a->m_bTransparent);
        EXPECT_EQ(b->m_bUseThresholdColors, 1);
        EXPECT_EQ(b->m_nClockOffset, a->m_nClockOffset);
        // Compares the whole structure byte by byte, including what follows the end of the face
        // name in its buffer, so the record must be stored in full and not only up to the
        // terminator.
        EXPECT_EQ(std::memcmp(&b->GetLogFont(), &a->GetLogFont(), sizeof(LogFont)), 0);
        // Equal LogFont bytes do not yet show that the bar has made its font from them after
        // loading; the family does.
        EXPECT_EQ(b->GetFont().family(), a->GetFont().family());
        if (auto* time = dynamic_cast<const CBarTime*>(b))
        {
            EXPECT_EQ(time->m_bBlinkOnNegative, 1);
            EXPECT_EQ(time->m_bTaxiMode, 1);
            EXPECT_EQ(time->m_bLeadingZeros, 1);
            EXPECT_EQ(time->m_nCharCount, 9);
            EXPECT_EQ(time->m_nFormat, 11);
            EXPECT_EQ(time->m_nDecimalPlaces, 3);
            // Exact comparison suits here: the number is only written and read back, with no
            // arithmetic between, and 12.75 has an exact binary form.
            EXPECT_EQ(time->m_dTaxiRate, 12.75);
            EXPECT_EQ(time->m_nTaxiUnit, 0);
            EXPECT_EQ(time->m_nTicksPerSecond, 100);
            // These two depend on the bar's type, 40 + type and 24 + type, so the saved bar gives
            // the expected value instead of a constant.
            EXPECT_EQ(time->m_nDigitHeight, dynamic_cast<const CBarTime*>(a)->m_nDigitHeight);
            EXPECT_EQ(time->m_nDigitWidth, dynamic_cast<const CBarTime*>(a)->m_nDigitWidth);
            EXPECT_EQ(time->m_crMask, 0x00FF00FFu);
        }
        if (auto* digital = dynamic_cast<const CBarTimeDigital*>(b))
        {
            EXPECT_EQ(digital->m_nBorder, 4);
            EXPECT_EQ(digital->m_nSegmentGap, 2);
            EXPECT_EQ(digital->m_nSegmentWeight, 5);
        }
        if (auto* analog = dynamic_cast<const CBarTimeAnalog*>(b))
        {
            EXPECT_EQ(analog->m_nDiameter, 222);
            EXPECT_EQ(analog->m_hour.nWidth, 4);
            EXPECT_EQ(analog->m_hour.nLength, 40);
            EXPECT_EQ(analog->m_hour.crColor, 0x0000AAu);
            EXPECT_EQ(analog->m_minute.nWidth, 3);
            EXPECT_EQ(analog->m_minute.nLength, 60);
            EXPECT_EQ(analog->m_minute.crColor, 0x00AA00u);
            EXPECT_EQ(analog->m_second.nWidth, 2);
            EXPECT_EQ(analog->m_second.nLength, 90);
            EXPECT_EQ(analog->m_second.crColor, 0xAA0000u);
            EXPECT_EQ(analog->m_bBorder, 0);
            // BuildFullDisplay leaves this flag and m_bFace alone while it clears the other three.
            // They must still be 1, which shows that the flags are not read into each other's
            // places.
            EXPECT_EQ(analog->m_bHashmarks, 1);
            EXPECT_EQ(analog->m_bNumbers, 0);
            EXPECT_EQ(analog->m_bFace, 1);
            EXPECT_EQ(analog->m_bDial, 0);
            EXPECT_EQ(analog->m_crHashmarks, 0x111111u);
            EXPECT_EQ(analog->m_crDial, 0x222222u);
        }
        if (auto* pictures = dynamic_cast<const CBarTimeBitmap*>(b))
        {
            EXPECT_EQ(pictures->m_strDigitBitmapFile, "/nowhere/digits.bmp");
            EXPECT_EQ(pictures->m_bUseInternalDigitBitmaps, 1);
        }
        if (auto* caption = dynamic_cast<const CBarCaption*>(b))
        {
            EXPECT_EQ(caption->m_strCaption, "Exam ends \xA3 5");
            EXPECT_EQ(caption->m_nScrollSpeed, 30);
            EXPECT_EQ(caption->m_bShowThresholdMessages, 1);
            EXPECT_EQ(caption->m_bScrollOneOnly, 0);
        }
        if (auto* message = dynamic_cast<const CBarMessage*>(b))
        {
            EXPECT_EQ(message->m_strMessage, "Hall B");
            EXPECT_EQ(message->m_nLines, 3);
        }
        if (auto* date = dynamic_cast<const CBarDayDate*>(b))
        {
            EXPECT_EQ(date->m_nDateFormat, 8);
            EXPECT_EQ(date->m_nDayFormat, 2);
            EXPECT_EQ(date->m_bShowDayOfYear, 1);
        }
        if (auto* lamps = dynamic_cast<const CBarIndicators*>(b))
        {
            EXPECT_EQ(lamps->m_bAmPm, 0);
            EXPECT_EQ(lamps->m_bLap, 0);
            EXPECT_EQ(lamps->m_bTime, 0);
            EXPECT_EQ(lamps->m_bLogCost, 1);
            EXPECT_EQ(lamps->m_bTransparentDim, 1);
            // Left alone by BuildFullDisplay, unlike m_bLogCost, which is 1; the two must not be
            // mixed up.
            EXPECT_EQ(lamps->m_bLog, 0);
        }
        if (auto* buttons = dynamic_cast<const CBarButtons*>(b))
        {
            EXPECT_EQ(buttons->GetUsedButtons(), (std::vector<int>{7, 3, 0, 5}));
        }
        if (auto* board = dynamic_cast<const CBarScoreboard*>(b))
        {
            EXPECT_EQ(board->m_strName,
                      (std::array<std::string, 4>{"North", "", "S\xE9ville", "West"}));
            EXPECT_EQ(board->m_nScore, (std::array<int, 4>{4, -2, 0, 31}));
            EXPECT_EQ(board->m_crColor,
                      (std::array<std::uint32_t, 4>{0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF}));
        }
    }

    EXPECT_EQ(loaded.m_nMinDisplayWidth, 321);
    EXPECT_EQ(loaded.m_nReserved, 77);
    EXPECT_EQ(loaded.m_strButtonDownSound, "/sounds/down.wav");
    EXPECT_EQ(loaded.m_strButtonUpSound, "/sounds/up.wav");
    EXPECT_EQ(loaded.m_bStartOnLap, 1);
    // The count guards against extra entries, which the lookups by name and number below would not
    // notice.
    ASSERT_EQ(loaded.m_hardwareMap.GetCount(), 3);
    EXPECT_EQ(loaded.m_hardwareMap.FindAction("usb-pad-1", 0), CHardwareTrigger::actionStartStop);
    EXPECT_EQ(loaded.m_hardwareMap.FindAction("usb-pad-1", 3), CHardwareTrigger::actionLap);
    EXPECT_EQ(loaded.m_hardwareMap.FindAction("foot-switch", 1), CHardwareTrigger::actionSnapshot);
    EXPECT_EQ(loaded.m_nStartStopMode, 1);
    EXPECT_EQ(loaded.m_strDisplayName, "Finals");

    const CBackground& background = loaded.GetBackground();
    EXPECT_EQ(background.m_crColor, 0x336699u);
    EXPECT_EQ(background.m_nMode, CBackground::modeStretch);
    EXPECT_EQ(background.m_strBitmapPath, "/nowhere/background.bmp");
    EXPECT_EQ(background.m_bTransparent, 1);

    CClockWorks& a = manager.GetClockWorks();
    CClockWorks& b = loaded.GetClockWorks();
    EXPECT_EQ(loaded.GetMode(), CW_MODE_TIMER);
    EXPECT_EQ(b.m_dtCountdownEnd, a.m_dtCountdownEnd);
    EXPECT_TRUE(b.m_bCountdownStopAtZero);
    // Compared as a whole with the saved engine, like the timer and alert records below, so the
    // settings need not be repeated here.
    EXPECT_EQ(b.m_countdownAtZero, a.m_countdownAtZero);
    EXPECT_EQ(b.m_dStopwatchStartTime, 12.5);
    EXPECT_TRUE(b.m_bStopwatchResetOnStart);
    EXPECT_EQ(b.m_timer, a.m_timer);
    EXPECT_EQ(b.m_alert, a.m_alert);
    EXPECT_EQ(b.m_byOutputMask, a.m_byOutputMask);
    EXPECT_EQ(b.m_byOutputValues, a.m_byOutputValues);

    ASSERT_EQ(loaded.m_arThresholds.GetSize(), 2);
    // Index 0 holds the threshold that was added last, since 5 seconds comes before 30.
    const CThreshold* end = loaded.m_arThresholds.GetAt(0);
    const CThreshold* late = loaded.m_arThresholds.GetAt(1);
    EXPECT_EQ(end->GetTime(), 5.0);
    // The part 7 is common to both thresholds, and 16 belongs to this one alone, whose only extra
    // call was SetTransparent(1). That makes 23. The other threshold has 7 | 8 | 32 | 64 = 111
    // from the calls made on it, and lacks the 16.
    EXPECT_EQ(end->GetFlags(), 7 | 16);
    EXPECT_EQ(late->GetTime(), 30.0);
    EXPECT_EQ(late->GetHiColor(), Colors::yellow);
    EXPECT_EQ(late->GetLoColor(), Colors::darkYellow);
    EXPECT_EQ(late->GetBackgroundColor(), 0x101010u);
    EXPECT_EQ(late->GetMessage(), "Half a minute");
    EXPECT_EQ(late->GetSoundPath(), "/s/late.wav");
    EXPECT_EQ(late->GetFlags(), 7 | 8 | 32 | 64);
    ASSERT_EQ(late->GetOutputs().GetCount(), 2);
    const CHardwareTrigger* on = late->GetOutputs().FindOutput("relay-1", 0);
    const CHardwareTrigger* off = late->GetOutputs().FindOutput("relay-1", 1);
    // FindOutput gives a pointer, so both have to be checked before their values are read. A fatal
    // check ends the test instead of crashing the program.
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(on->m_nValue, CHardwareTrigger::outputOn);
    EXPECT_EQ(off->m_nValue, CHardwareTrigger::outputOff);
}

// Compares pixels instead of fields, which also covers what a bar derives from its settings after
// loading, such as fonts and pictures.
TEST_F(DisplayFileTest, LoadedDisplayDrawsLikeTheSavedOne)
{
    BuildFullDisplay(manager);
    const std::string path = PathOf("draw.kdp");
    ASSERT_TRUE(manager.Save(path.c_str()));
    CDisplayMgr loaded;
    loaded.Initialize(&host, 10);
    ASSERT_TRUE(loaded.Load(path.c_str()));
    // A see-through background leaves the offscreen image as it was.
    manager.GetBackground().m_bTransparent = 0;
    // Changed on both displays and only after the load, so the file still carries the transparent
    // setting and the two pictures stay comparable.
    loaded.GetBackground().m_bTransparent = 0;

    // Draws a display into an image of its own size. Both calls show the same time because the
    // fixture has frozen the clock; with a running clock the two pictures could differ by a tick.
    auto render = [](CDisplayMgr& display)
    {
        const QSize size = display.GetDisplaySize(nullptr);
        QImage target(size, QImage::Format_RGB32);
        // A new QImage has undefined contents. Without the fill, pixels that no bar covers would
        // be random and the comparison would fail by chance.
        target.fill(Qt::black);
        display.UpdateDisplay();
        QPainter painter(&target);
        display.Draw(&painter);
        // The painter has to finish before the image is handed out, as it must not stay active on
        // an image that is being returned.
        painter.end();
        return target;
    };
    const QImage before = render(manager);
    const QImage after = render(loaded);
    // Two null images would compare equal, so an empty display size could otherwise pass as
    // success.
    ASSERT_FALSE(before.isNull());
    EXPECT_EQ(before.size(), after.size());
    EXPECT_TRUE(before == after);
}

// A file without bars is valid and still carries all the other settings, so loading it succeeds
// and does not count as an empty or damaged file.
TEST_F(DisplayFileTest, NoBarsLoadsTheSettingsOnly)
{
    manager.m_nMinDisplayWidth = 555;
    manager.m_strDisplayName = "Empty";
    manager.SetMode(CW_MODE_STOPWATCH);
    const std::string path = PathOf("empty.kdp");
    ASSERT_TRUE(manager.Save(path.c_str()));
    const std::string bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 4u);
    // The file starts with the number of bars as a 32-bit integer, here 0. The expected string is
    // built by length because a literal of zeros would end at its first byte.
    EXPECT_EQ(bytes.substr(0, 4), std::string(4, '\0'));

    CDisplayMgr loaded;
    loaded.Initialize(&host, 10);
    ASSERT_TRUE(loaded.Load(path.c_str()));
    EXPECT_EQ(loaded.GetBarCount(), 0);
    EXPECT_EQ(loaded.m_nMinDisplayWidth, 555);
    EXPECT_EQ(loaded.m_strDisplayName, "Empty");
    EXPECT_EQ(loaded.GetMode(), CW_MODE_STOPWATCH);
    // The minimum width holds even with no bars, while the height is the sum of nothing.
    EXPECT_EQ(loaded.GetDisplaySize(nullptr), QSize(555, 0));
}

namespace
{
// A display file written value by value, with a display record of the given
// schema and one of the legacy hardware-map layouts.
struct OldRecord
{
    // Picks the fields OldFile writes into the display record. 2 to 5 have layouts of their own; 1
    // and 6 add nothing after the two sound names.
    int schema;
    // Picks the block written after the clock engine: 1, 2 and 3 carry data, while other numbers
    // stand alone with nothing behind them.
    int legacyLayout;
    // Expected after loading:
    int startOnLap;
    // At most 1, as OldFile puts a single input into its map, and 0 for the schemas that have no
    // map.
    int mapEntries;
    // 1 where the schema stores the value, 0 where it does not.
    int startStopMode;
    const char* name;
};

// Writes the values in the order in which Load takes them: bar count, display record, background,
// clock engine, legacy block, thresholds. Nothing in the file marks where a part begins, so one
// value too many or too few shifts all that follows. The fixed-width types matter for the same
// reason.
std::string OldFile(const OldRecord& record)
{
    std::string bytes;
    CArchive ar(bytes);
    ar << std::int32_t{0}; // no bars
    ar << std::int32_t{record.schema} << std::int32_t{222} << std::int32_t{9} << "d.wav"
       << "u.wav";
    // Prepared for each schema but written only for 4 and 5, the two whose record contains a map.
    CHardwareTriggerList map;
    map.AddInput("pad", 2, CHardwareTrigger::actionReset);
    switch (record.schema)
    {
    // The schemas grow step by step: 2 has the name alone, 3 puts the start/stop mode before it, 4
    // puts the map before that, and 5 starts with the start-on-lap flag.
    case 2:
        ar << "Old";
        break;
    case 3:
        ar << std::int32_t{1} << "Old";
        break;
    case 4:
        map.Serialize(ar);
        ar << std::int32_t{1} << "Old";
        break;
    case 5:
        ar << std::int32_t{1};
        map.Serialize(ar);
        ar << std::int32_t{1} << "Old";
        break;
    // Schemas 1 and 6 end after the sound names. The first has no further fields, and the loader
    // is expected to read none for a number it does not know.
    default:
        break;
    }
    // The background's record. Its colour 0x123456 is checked after loading to show that the
    // display record before it was read to its exact end.
    ar << std::int32_t{1} << std::uint32_t{0x123456} << std::int32_t{0} << "" << std::int32_t{0};
    CClockWorks engine;
    engine.SetMode(CW_MODE_STOPWATCH);
    engine.Serialize(ar);
    // The layout number comes first and decides how many bytes the loader has to pass over before
    // the thresholds.
    ar << std::int32_t{record.legacyLayout};
    switch (record.legacyLayout)
    {
    case 1:
    case 2:
        // Layout 1 has 15 integers, 60 bytes, and layout 2 has 49, 196 bytes. Reading the wrong
        // number of them would put the loader in the middle of the block or of the threshold.
        for (int i = 0; i < (record.legacyLayout == 1 ? 15 : 49); ++i)
            ar << std::int32_t{-1};
        break;
    case 3:
        // A count of 2, then as many pairs of a name and a number. The names make the length
        // variable, so this block cannot be passed over by a fixed size.
        ar << std::int32_t{2} << "joystick 1" << std::int32_t{4} << "joystick 2" << std::int32_t{5};
        break;
    default:
        break;
    }
    ar << std::int32_t{1} << std::int32_t{1};
    CThreshold threshold(60.0, Colors::green, Colors::darkGreen, 0);
    ar.WriteObject(&threshold);
    // Closed before the return, so that whatever the archive still holds back is in the string
    // when the caller gets it.
    ar.Close();
    return bytes;
}
} // namespace

TEST_F(DisplayFileTest, OlderDisplayRecordsAndLegacyBlocks)
{
    // The layouts are spread over the schemas so that 0 to 3 and an unknown 7 each occur. For
    // example {3, 2, 0, 0, 1, "Old"} stores the mode and the name, lacks the flag and the map, and
    // has 49 integers to pass over before its threshold.
    const OldRecord records[] = {
        {5, 3, 1, 1, 1, "Old"}, {4, 1, 0, 1, 1, "Old"}, {3, 2, 0, 0, 1, "Old"},
        {2, 0, 0, 0, 0, "Old"}, {1, 3, 0, 0, 0, ""},    {6, 7, 0, 0, 0, ""},
    };
    for (const OldRecord& record : records)
    {
        SCOPED_TRACE(testing::Message()
                     << "schema " << record.schema << ", legacy layout " << record.legacyLayout);
        const std::string path = PathOf("old.kdp");
        WriteBytes(path, OldFile(record));
        CDisplayMgr loaded;
        loaded.Initialize(&host, 10);
        // What an older record lacks must not survive from before the load.
        loaded.m_bStartOnLap = 1;
        // This entry must be gone in each case. With schema 4 the map then holds 1 entry, "pad",
        // and not 2; with schema 2, which has no map, it holds none.
        loaded.m_hardwareMap.AddInput("stale", 0, CHardwareTrigger::actionStart);
        loaded.m_nStartStopMode = 1;
        ASSERT_TRUE(loaded.Load(path.c_str()));
        EXPECT_EQ(loaded.m_nMinDisplayWidth, 222);
        EXPECT_EQ(loaded.m_nReserved, 9);
        EXPECT_EQ(loaded.m_strButtonDownSound, "d.wav");
        EXPECT_EQ(loaded.m_strButtonUpSound, "u.wav");
        EXPECT_EQ(loaded.m_bStartOnLap, record.startOnLap);
        EXPECT_EQ(loaded.m_hardwareMap.GetCount(), record.mapEntries);
        if (record.mapEntries > 0)
        {
            EXPECT_EQ(loaded.m_hardwareMap.FindAction("pad", 2), CHardwareTrigger::actionReset);
        }
        // Set to 1 before the load, so the expected 0 of schemas 1, 2 and 6 shows a reset and not
        // a value that was never touched.
        EXPECT_EQ(loaded.m_nStartStopMode, record.startStopMode);
        EXPECT_EQ(loaded.m_strDisplayName, record.name);
        // Everything after the record is still read in its place.
        EXPECT_EQ(loaded.GetBackground().m_crColor, 0x123456u);
        EXPECT_EQ(loaded.GetMode(), CW_MODE_STOPWATCH);
        ASSERT_EQ(loaded.m_arThresholds.GetSize(), 1);
        EXPECT_EQ(loaded.m_arThresholds.GetAt(0)->GetTime(), 60.0);
    }
}

// Cuts a saved file at each possible length and loads the piece. Every cut must raise the
// archive's error, and the display must then hold exactly the bars whose records were complete.
// The positions where the bars end are worked out by writing the same bars a second time.
TEST_F(DisplayFileTest, TruncatedFileStopsAtTheCutAndKeepsTheBarsBeforeIt)
{
    manager.SetMode(CW_MODE_STOPWATCH);
    manager.AddBar(barTimeDigital);
    manager.AddBar(barCaption);
    manager.m_hardwareMap.AddInput("pad", 0, CHardwareTrigger::actionStartStop);
    auto threshold = std::make_unique<CThreshold>(10.0, Colors::red, Colors::darkRed, 0);
    // Gives the threshold at the end of the file a nested list, so that some cuts fall inside that
    // as well.
    threshold->GetOutputs().AddOutput("relay", 0, CHardwareTrigger::outputOn);
    manager.m_arThresholds.Add(std::move(threshold));
    const std::string whole = PathOf("whole.kdp");
    ASSERT_TRUE(manager.Save(whole.c_str()));
    const std::string bytes = ReadBytes(whole);

    // Where each bar's record ends.
    std::vector<std::size_t> barEnds;
    {
        std::string prefix;
        CArchive ar(prefix);
        ar << std::int32_t{2};
        for (int i = 0; i < manager.GetBarCount(); ++i)
        {
            // Both bars go through one archive, because what an archive writes for an object may
            // depend on what it wrote before.
            ar.WriteObject(manager.GetBar(i));
            // Without the flush, the string might not yet contain all of this bar, and the
            // recorded end would be too small.
            ar.Flush();
            barEnds.push_back(prefix.size());
        }
    }
    // Proves that the hand-made beginning matches the real file, as the recorded ends mean nothing
    // otherwise. It is written again without flushes in between, which also shows that flushing
    // adds no bytes of its own.
    ASSERT_EQ(bytes.substr(0, barEnds.back()),
              [&]
              {
                  std::string prefix;
                  CArchive ar(prefix);
                  ar << std::int32_t{2};
                  for (int i = 0; i < manager.GetBarCount(); ++i)
                      ar.WriteObject(manager.GetBar(i));
                  ar.Close();
                  return prefix;
              }());

    const std::string cut = PathOf("cut.kdp");
    // Stops one short of the full length, since the whole file loads without an error. Size 0 is
    // an existing but empty file, which counts as damaged and not as one that cannot be opened.
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        SCOPED_TRACE(testing::Message() << "cut at " << size << " of " << bytes.size());
        WriteBytes(cut, bytes.substr(0, size));
        CDisplayMgr loaded;
        loaded.Initialize(&host, 10);
        EXPECT_THROW(loaded.Load(cut.c_str()), CArchiveException);
        // Counts the bars that end at or before the cut. A cut exactly at the end of the first bar
        // gives 1, and a cut one byte earlier gives 0.
        int complete = 0;
        for (std::size_t end : barEnds)
            complete += end <= size ? 1 : 0;
        // A fatal check, so a wrong count ends the test at the first length and does not report
        // the same failure for each one after it.
        ASSERT_EQ(loaded.GetBarCount(), complete);
        // The bars that were read are usable.
        for (int i = 0; i < loaded.GetBarCount(); ++i)
            EXPECT_EQ(loaded.GetBar(i)->GetDisplayMgr(), &loaded);
        // The results do not matter. Measuring and updating must simply work on a display whose
        // loading was broken off.
        loaded.GetDisplaySize(nullptr);
        loaded.UpdateDisplay();
    }
}

// Load has two ways to fail. A missing file, a folder or a null path gives false and changes
// nothing, which is checked here; a file that opens but has bad contents throws. In neither check
// below does Load show a message, so telling the user is left to the caller.
TEST_F(DisplayFileTest, FileThatCannotBeOpenedLeavesTheDisplayAlone)
{
    manager.AddBar(barCaption);
    manager.m_strDisplayName = "Kept";
    EXPECT_FALSE(manager.Load(PathOf("missing.kdp").c_str()));
    EXPECT_FALSE(manager.Load(dir.path().toStdString().c_str()));
    EXPECT_FALSE(manager.Load(nullptr));
    EXPECT_EQ(manager.GetBarCount(), 1);
    EXPECT_EQ(manager.m_strDisplayName, "Kept");
    EXPECT_TRUE(Prompter().Texts().empty());
}

// The file announces one bar but holds a threshold, a well-formed object of the wrong class. The
// loader has to refuse it by class and must not treat it as a bar.
TEST_F(DisplayFileTest, DamagedFileRaisesTheArchiveError)
{
    std::string bytes;
    {
        CArchive ar(bytes);
        ar << std::int32_t{1};
        CThreshold notABar;
        ar.WriteObject(&notABar);
        ar.Close();
    }
    const std::string path = PathOf("damaged.kdp");
    WriteBytes(path, bytes);
    try
    {
        manager.Load(path.c_str());
        // Reached only when Load returns normally. The try block is used instead of EXPECT_THROW
        // because the cause inside the exception is checked too.
        FAIL() << "no error";
    }
    catch (const CArchiveException& e)
    {
        EXPECT_EQ(e.GetCause(), CArchiveException::BadClass);
    }
    // The refused object must not have been added to the display.
    EXPECT_EQ(manager.GetBarCount(), 0);
}

// Unlike Load, Save tells the user itself. Exactly one message is expected, with the path in it,
// and the missing folders are not created.
TEST_F(DisplayFileTest, SaveIntoAMissingFolderSaysSo)
{
    manager.AddBar(barCaption);
    const std::string path = PathOf("no/such/folder/display.kdp");
    EXPECT_FALSE(manager.Save(path.c_str()));
    const std::vector<std::string> texts = Prompter().Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Unable to save display.  " + path + " may be read only.");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
}

TEST_F(DisplayFileTest, SaveReplacesTheFileWholeAndLeavesNothingBeside)
{
    const std::string path = PathOf("display.kdp");
    // Old contents that must vanish completely: had any of them stayed in front, the load below
    // would not find one bar.
    WriteBytes(path, std::string(100000, 'x'));
    // 0640 is unlikely to be the mode a newly made file gets by default, so finding it afterwards
    // shows that Save carried the old mode over.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    manager.AddBar(barCaption);
    ASSERT_TRUE(manager.Save(path.c_str()));

    CDisplayMgr loaded;
    loaded.Initialize(&host, 10);
    ASSERT_TRUE(loaded.Load(path.c_str()));
    EXPECT_EQ(loaded.GetBarCount(), 1);
    struct stat info
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask removes the file type bits, which stat returns in the same field.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // Hidden files are listed too, so a temporary file whose name starts with a dot would also be
    // found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("display.kdp")});
}

// Saving through a link has to change the file it points to. A save that simply put a new file in
// place of the given name would turn the link into a regular file and leave the target with its
// old contents.
TEST_F(DisplayFileTest, SymlinkKeepsPointingAtItsTarget)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const std::string target = PathOf("real/target.kdp");
    const std::string link = PathOf("link.kdp");
    WriteBytes(target, "old");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    manager.AddBar(barTimeDigital);
    ASSERT_TRUE(manager.Save(link.c_str()));

    EXPECT_TRUE(QFileInfo(QString::fromStdString(link)).isSymLink());
    EXPECT_EQ(QFileInfo(QString::fromStdString(link)).symLinkTarget(),
              QString::fromStdString(target));
    const std::string saved = ReadBytes(target);
    EXPECT_NE(saved, "old");
    // Reading by either name gives the same bytes, so the link still leads to the file that was
    // written.
    EXPECT_EQ(ReadBytes(link), saved);
    CDisplayMgr loaded;
    loaded.Initialize(&host, 10);
    ASSERT_TRUE(loaded.Load(link.c_str()));
    EXPECT_EQ(loaded.GetBarCount(), 1);
}

namespace
{
// The test that starts the child sets this variable and the child reads it. It carries the path of
// the file, and its absence tells the child's test that it was not started that way.
constexpr const char* childPathVariable = "LOTWICK_READ_ONLY_DISPLAY";

// The part that must run as an ordinary user: root may write any file.
void SaveOverReadOnlyFile(const std::string& path)
{
    // Brings its own host and manager since it also runs in the child process, where the fixture
    // and its folder do not exist.
    RecordingHost host;
    CDisplayMgr manager;
    manager.Initialize(&host, 10);
    manager.AddBar(barCaption);
    Prompter().Clear();
    EXPECT_FALSE(manager.Save(path.c_str()));
    EXPECT_EQ(Prompter().Texts(),
              std::vector<std::string>{"Unable to save display.  " + path + " may be read only."});
}
} // namespace

// Runs only when the test below starts this program again as another user.
TEST(DisplayFileChild, SaveOverReadOnlyFile)
{
    // In an ordinary run of all tests the variable is not set, and the test skips itself.
    const char* path = std::getenv(childPathVariable);
    if (path == nullptr)
        GTEST_SKIP() << "part of DisplayFileTest.ReadOnlyFileStaysAsItIs, run as its child";
    SaveOverReadOnlyFile(path);
}

// On POSIX systems, replacing a file by renaming another over it needs write permission for the
// folder only, so Save has to respect the file's own mode by itself. Root is not held back by
// modes; when the tests run as root, the check is therefore done in a child process under another
// user.
TEST_F(DisplayFileTest, ReadOnlyFileStaysAsItIs)
{
    // The folder is writable by everyone: only the file's own mode forbids
    // replacing it.
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0777), 0);
    const std::string path = PathOf("read-only.kdp");
    WriteBytes(path, "keep me");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    // An ordinary user can do the check in this process, with no child.
    if (::geteuid() != 0)
    {
        SaveOverReadOnlyFile(path);
    }
    else
    {
        // Started from a copy that user may reach: the checkout's own folders
        // may keep it out.
        const COrdinaryUserProgram program;
        if (program.Path().isEmpty())
            GTEST_SKIP() << "cannot run as an ordinary user: " << program.Reason();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childPathVariable), QString::fromStdString(path));
        // The child's user may not be able to use root's home folder, while this folder was opened
        // to everyone above.
        environment.insert(QStringLiteral("HOME"), dir.path());
        // Lets the child start without a display server. The runtime folder removed below belongs
        // to the user of this process and not to the child's.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        child.setProcessEnvironment(environment);
        // Puts the child's error output into the same stream, so the failure messages below show
        // all it had to say.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // setpriv changes the user and group and then becomes the given program, so the exit code
        // seen here is that of the tests. With a new group it also needs to be told what to do
        // with the supplementary groups; clearing them drops those inherited from root. The filter
        // limits the child to the one test meant for it.
        child.start(QStringLiteral("setpriv"),
                    {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                     QStringLiteral("--clear-groups"), program.Path(),
                     QStringLiteral("--gtest_filter=DisplayFileChild.SaveOverReadOnlyFile")});
        ASSERT_TRUE(child.waitForStarted()) << "setpriv (util-linux) could not be started";
        // The limit is in milliseconds, two minutes, so a child that hangs fails the test and does
        // not block the run.
        ASSERT_TRUE(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        // Checked before the exit code, which means something only after a normal end.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.constData();
        EXPECT_EQ(child.exitCode(), 0) << output.constData();
        // An exit code of 0 is not enough: gtest also returns it when the test was skipped or the
        // filter matched nothing. Only this line shows that the check really ran.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
    }
    // Holds for both ways of running: the refused save has neither changed the file nor left a
    // temporary one beside it.
    EXPECT_EQ(ReadBytes(path), "keep me");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("read-only.kdp")});
}

// Every class of the display has one stored layout: a class record of any
// other schema is a damaged file.
TEST_F(DisplayFileTest, ClassRecordOfAnotherSchemaIsABadSchema)
{
    BuildFullDisplay(manager);
    const std::string saved = PathOf("full.kdp");
    ASSERT_TRUE(manager.Save(saved.c_str()));
    const std::string bytes = ReadBytes(saved);

    // Each new class record: tag 0xFFFF, schema 1, the name's length, the name.
    std::vector<std::pair<std::size_t, std::string>> records;
    // The length 4 is passed because the pattern contains a zero byte, at which it would otherwise
    // end. The search goes on one byte after each hit, so a record that begins inside a false
    // match is still found.
    for (std::size_t at = bytes.find("\xFF\xFF\x01\x00", 0, 4); at != std::string::npos;
         at = bytes.find("\xFF\xFF\x01\x00", at + 1, 4))
    {
        // Read as unsigned, since a plain char may be signed and would turn lengths above 127 into
        // negative numbers.
        const auto length = static_cast<unsigned char>(bytes[at + 4]);
        // Sorts out chance matches in other data: the upper length byte must be 0, the name must
        // fit into the file and start with C. For CBarCaption, 11 letters, the bytes after the
        // schema are 11 and 0, and the name fills at + 6 to at + 16.
        if (bytes[at + 5] == 0 && at + 6 + length <= bytes.size() && bytes[at + 6] == 'C')
            records.emplace_back(at, bytes.substr(at + 6, length));
    }
    std::set<std::string> names;
    for (const auto& record : records)
        names.insert(record.second);
    // Without these names the search itself would have gone wrong, and the loop below could pass
    // by having nothing to test.
    for (const char* expected : {"CBarCaption", "CBarTimeDigital", "CThreshold"})
        EXPECT_EQ(names.count(expected), 1u) << expected;

    for (const auto& [at, name] : records)
    {
        // One below and one above the valid schema 1, so both an older and a newer number are
        // refused.
        for (const std::uint8_t schema : {0, 2})
        {
            SCOPED_TRACE(name + " of schema " + std::to_string(schema));
            std::string changed = bytes;
            // Changes only the low byte of the schema, which follows the two tag bytes. The length
            // stays the same, so the schema is the one thing wrong with the file.
            changed[at + 2] = static_cast<char>(schema);
            const std::string path = PathOf("changed.kdp");
            WriteBytes(path, changed);
            CDisplayMgr loaded;
            loaded.Initialize(&host, 10);
            try
            {
                loaded.Load(path.c_str());
                // Does not end the test, unlike FAIL, so the remaining records are still tried.
                ADD_FAILURE() << "opened";
            }
            catch (const CArchiveException& e)
            {
                EXPECT_EQ(e.GetCause(), CArchiveException::BadSchema);
            }
        }
    }
}

// A save killed half-way leaves its temporary file beside the display; the
// next open or save removes it, while a save still running keeps its own.
TEST_F(DisplayFileTest, StaleTemporariesGoOnOpenAndOnSave)
{
    const std::string path = PathOf("talk.kdp");
    manager.AddBar(barCaption);
    ASSERT_TRUE(manager.Save(path.c_str()));
    // The temporary names carry a process id. The parent of this process is running during the
    // test and is not this process, so its file has to be taken for a save in progress and left
    // alone.
    const QString running = QStringLiteral("talk.kdp.%1.new").arg(::getppid());
    // 9999999 lies above the highest process id Linux gives out, 4194304, so no running process
    // can own that file. The second name has no id at all and counts as stale too.
    const QStringList stale = {QStringLiteral("talk.kdp.9999999.new"),
                               QStringLiteral("talk.kdp.new")};
    // Called before the load and again before the save, because the first clean-up has already
    // removed the files that the second one has to find.
    const auto leave = [&]
    {
        for (const QString& name : stale + QStringList{running})
            WriteBytes(PathOf(name.toUtf8().constData()), "half");
    };
    // In the order of QDir::Name, which the listings below ask for; the shorter name sorts before
    // the longer one that begins with it.
    const QStringList kept = {QStringLiteral("talk.kdp"), running};

    leave();
    CDisplayMgr loaded;
    loaded.Initialize(&host, 10);
    ASSERT_TRUE(loaded.Load(path.c_str()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), kept);

    leave();
    ASSERT_TRUE(manager.Save(path.c_str()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), kept);
}

// The desktop's type for display files (shared-mime-info, installed with
// Kivo Timer) knows a saved display by its name and, renamed, by its first
// bytes; a display without bars has no such bytes and is left unknown by
// content. Each test runs in a process of its own, so the type database
// is first read here, from this folder alone.
TEST_F(DisplayFileTest, TheDesktopKnowsADisplayFileByItsNameAndItsFirstBytes)
{
    // The layout the shared-mime-info standard uses below a data folder: type descriptions lie in
    // mime/packages.
    const QString mime = dir.filePath(QStringLiteral("xdg/mime/packages"));
    ASSERT_TRUE(QDir().mkpath(mime));
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(LOTWICK_FIXTURES_DIR "/../../resources/com.marrowfen.KivoTimer.mime.xml"),
        mime + QStringLiteral("/com.marrowfen.KivoTimer.xml")));
    // Both variables have to be set before the first QMimeDatabase lookup. The second names a
    // folder that is not created, so types installed for the current user cannot influence the
    // result.
    qputenv("XDG_DATA_DIRS", dir.filePath(QStringLiteral("xdg")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("home")).toLocal8Bit());

    BuildFullDisplay(manager);
    const std::string named = PathOf("talk.kdp");
    ASSERT_TRUE(manager.Save(named.c_str()));
    // Has no extension, so only the contents can identify it.
    const QString renamed = dir.filePath(QStringLiteral("talk-display"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(named), renamed));
    CDisplayMgr empty;
    const std::string bare = PathOf("empty-display");
    ASSERT_TRUE(empty.Save(bare.c_str()));

    QMimeDatabase types;
    const QString type = QStringLiteral("application/x-kivo-display");
    // Checks first that the description was found and read; the comparisons below would otherwise
    // fail for a reason hard to see.
    ASSERT_TRUE(types.mimeTypeForName(type).isValid());
    // Matching by extension looks at the name only, so this file need not exist.
    EXPECT_EQ(types.mimeTypeForFile(QStringLiteral("/nowhere/x.kdp"), QMimeDatabase::MatchExtension)
                  .name(),
              type);
    EXPECT_EQ(types.mimeTypeForFile(renamed, QMimeDatabase::MatchContent).name(), type);
    EXPECT_NE(
        types.mimeTypeForFile(QString::fromStdString(bare), QMimeDatabase::MatchContent).name(),
        type);
}

// Sizes a display file asks for are brought into the ranges the property
// pages allow for the display's profile, whatever the file says: the
// display opens with the bounded values and stays small enough to draw.
TEST_F(DisplayFileTest, CraftedSizesOpenBounded)
{
    const std::string path = PathOf("crafted.kdp");
    QWidget host;
    {
        CDisplayMgr crafted;
        crafted.Initialize(&host, CDisplayProfile::kivoTimerCode);
        // Changes a copy of the bar's font and sets it again, leaving the face and the other
        // attributes as they were.
        const auto sized = [](CBar* bar, int height, int width)
        {
            LogFont font = bar->GetLogFont();
            font.height = height;
            font.width = width;
            bar->SetFont(&font);
        };
        // The order of these calls fixes the indexes used after loading: caption 1, digital 2,
        // analog 3.
        sized(crafted.AddBar(barTimeFont), 6553839, 6553839);
        auto* caption = static_cast<CBarCaption*>(crafted.AddBar(barCaption));
        sized(caption, 131072, 0);
        caption->m_nScrollSpeed = 1 << 30;
        auto* digital = static_cast<CBarTimeDigital*>(crafted.AddBar(barTimeDigital));
        digital->m_nCharCount = 100000000;
        digital->m_nDigitHeight = 1 << 30;
        // Some values are far too small and others far too large, so both ends of the ranges are
        // tried.
        digital->m_nDigitWidth = -5;
        digital->m_nTicksPerSecond = 1 << 30;
        digital->m_nDecimalPlaces = -7;
        digital->m_nFormat = 1000;
        digital->m_nBorder = 1 << 20;
        digital->m_nSegmentWeight = -3;
        digital->m_nSegmentGap = 1 << 20;
        auto* analog = static_cast<CBarTimeAnalog*>(crafted.AddBar(barTimeAnalog));
        analog->m_nDiameter = 1000000;
        analog->m_hour.nWidth = 1000000;
        analog->m_minute.nLength = -1000000;
        auto* message = static_cast<CBarMessage*>(crafted.AddBar(barMessage));
        message->m_nLines = 1000000;
        sized(message, -1000000, -7);
        crafted.m_nMinDisplayWidth = 1000000000;
        // A display takes no more bars than it holds; a file from elsewhere
        // may carry more.
        while (crafted.AddBar(barCaption) != nullptr)
            ;
        // AppendBar goes past the limit that has just stopped AddBar at 16 bars, so the file ends
        // up with 16 + 24 = 40.
        for (int i = 0; i < 24; ++i)
        {
            auto extra = std::make_unique<CBarCaption>();
            extra->Initialize(&crafted);
            crafted.AppendBar(std::move(extra));
        }
        ASSERT_TRUE(crafted.Save(path.c_str()));
    }

    CDisplayMgr loaded;
    loaded.Initialize(&host, CDisplayProfile::kivoTimerCode);
    ASSERT_TRUE(loaded.Load(path.c_str()));
    // Sixteen bars at most; the rest of the file is read and left out.
    ASSERT_EQ(loaded.GetBarCount(), CDisplayMgr::maxBarCount);
    // States the number itself beside the constant, so a change of the limit does not pass
    // unnoticed.
    ASSERT_EQ(loaded.GetBarCount(), 16);
    const CDisplayProfile& profile = loaded.GetProfile();
    for (int i = 0; i < loaded.GetBarCount(); ++i)
    {
        const CBar* bar = loaded.GetBar(i);
        SCOPED_TRACE(i);
        // The sign of a font's height is allowed, as the message bar's -1000000 shows, so the
        // bound applies to the magnitude.
        EXPECT_LE(std::abs(bar->GetLogFont().height), profile.m_nMaxDigitHeight);
        EXPECT_LE(std::abs(bar->GetLogFont().width), profile.m_nMaxDigitHeight);
    }
    EXPECT_EQ(static_cast<CBarCaption*>(loaded.GetBar(1))->m_nScrollSpeed, 250);
    const auto* digital = static_cast<CBarTimeDigital*>(loaded.GetBar(2));
    // Only the range is checked for the character count and the format, and not which value inside
    // it the loader picks.
    EXPECT_GE(digital->m_nCharCount, 1);
    EXPECT_LE(digital->m_nCharCount, CBarTime::maxCharCount);
    EXPECT_EQ(digital->m_nDigitHeight, profile.m_nMaxDigitHeight);
    // -5 is raised to the smallest width, 3, just as the -7 decimal places become 0 and the
    // segment weight -3 becomes 1.
    EXPECT_EQ(digital->m_nDigitWidth, 3);
    EXPECT_EQ(digital->m_nTicksPerSecond, 1000);
    EXPECT_EQ(digital->m_nDecimalPlaces, 0);
    EXPECT_GE(digital->m_nFormat, 0);
    EXPECT_LT(digital->m_nFormat, CBarTime::formatCount);
    // An oversized value does not have to end at a large bound: the border of 1 << 20 opens as 0
    // and the equally large segment gap as 1, in digits only 3 wide.
    EXPECT_EQ(digital->m_nBorder, 0);
    EXPECT_EQ(digital->m_nSegmentWeight, 1);
    EXPECT_EQ(digital->m_nSegmentGap, 1);
    const auto* analog = static_cast<CBarTimeAnalog*>(loaded.GetBar(3));
    EXPECT_EQ(analog->m_nDiameter, profile.m_nMaxAnalogSize);
    // The width 1000000 comes down to 10, and the minute hand's length of -1000000 goes up to 1.
    EXPECT_EQ(analog->m_hour.nWidth, 10);
    EXPECT_EQ(analog->m_minute.nLength, 1);
    EXPECT_EQ(loaded.m_nMinDisplayWidth, 1000);

    const QSize size = loaded.GetDisplaySize(nullptr);
    EXPECT_LE(size.width(), 40 * profile.m_nMaxDigitHeight);
    // 16 is the number of bars kept, so this says that on average no bar is taller than the
    // largest analog clock.
    EXPECT_LE(size.height(), 16 * profile.m_nMaxAnalogSize);
    loaded.Start();
    // The clock is frozen, so time moves only by this call; the running display then has something
    // new to show in the update that follows.
    CClock::Advance(1234);
    loaded.UpdateDisplay();
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    // The picture is not examined. Drawing has to finish at the bounded size, which the original
    // numbers would have made enormous.
    loaded.DrawToBitmap(&painter, 0, 0, size.width(), size.height());
}

// Every bar a user adds comes back when the display is opened again: a display
// takes no more bars than a display file is read for.
TEST_F(DisplayFileTest, ADisplayTakesNoMoreBarsThanItsFileKeeps)
{
    const std::string path = PathOf("full.kdp");
    QWidget host;
    CDisplayMgr display;
    display.Initialize(&host, CDisplayProfile::kivoTimerCode);
    // Two kinds of bars take turns, so the limit is seen to count bars of all kinds together.
    for (int i = 0; i < CDisplayMgr::maxBarCount; ++i)
        ASSERT_NE(display.AddBar(i % 2 == 0 ? barCaption : barTimeDigital), nullptr);
    // One more than the limit is refused with a null pointer, and the bars already there stay.
    EXPECT_EQ(display.AddBar(barCaption), nullptr);
    EXPECT_EQ(display.GetBarCount(), CDisplayMgr::maxBarCount);
    ASSERT_TRUE(display.Save(path.c_str()));
    CDisplayMgr loaded;
    loaded.Initialize(&host, CDisplayProfile::kivoTimerCode);
    ASSERT_TRUE(loaded.Load(path.c_str()));
    EXPECT_EQ(loaded.GetBarCount(), display.GetBarCount());
}

// Time bars make pictures of their cells: a file of many bars of the largest
// digits keeps as many as four such bars take, and every other bar.
TEST_F(DisplayFileTest, ManyLargeTimeBarsAreCutToTheBudget)
{
    const std::string path = PathOf("many.kdp");
    QWidget host;
    {
        CDisplayMgr crafted;
        crafted.Initialize(&host, CDisplayProfile::kivoTimerCode);
        // Eight time bars and eight captions make 16, just the number a display may hold. The
        // limit on bars therefore drops nothing, and what is missing after loading is due to the
        // size of the pictures alone.
        for (int i = 0; i < 8; ++i)
        {
            auto* digital = static_cast<CBarTimeDigital*>(crafted.AddBar(barTimeDigital));
            digital->m_nDigitHeight = 400;
            digital->m_nDigitWidth = 300;
            crafted.AddBar(barCaption);
        }
        ASSERT_TRUE(crafted.Save(path.c_str()));
    }
    CDisplayMgr loaded;
    loaded.Initialize(&host, CDisplayProfile::kivoTimerCode);
    ASSERT_TRUE(loaded.Load(path.c_str()));
    int time = 0;
    int captions = 0;
    for (int i = 0; i < loaded.GetBarCount(); ++i)
    {
        time += loaded.GetBar(i)->GetType() == barTimeDigital ? 1 : 0;
        captions += loaded.GetBar(i)->GetType() == barCaption ? 1 : 0;
    }
    // Half of the time bars go, yet all captions stay, including those stored after a dropped bar:
    // the loader reads on past it and does not stop there.
    EXPECT_EQ(time, 4);
    EXPECT_EQ(captions, 8);
}
