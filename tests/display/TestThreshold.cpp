/*
 * Tests a threshold by itself, in its time-ordered list, through the archive, and as the display
 * manager picks and activates it. Archive tests write into a string, read it back through a second
 * archive and compare the fields, in places with an extra number behind the data to show where
 * reading stopped. Display tests share a fixture with a frozen clock, a recording sound player and
 * a manager: they set a time, call UpdateDisplay, then look at the current threshold and at what
 * was played or sent to a device. The sound player and the clock are replaced through static
 * calls, so tests that replace them must put them back.
 */
#include "CArchive.h"
#include "CClock.h"
#include "CSoundPlayer.h"
#include "DisplayTestSupport.h"
#include "Hardware.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
// Adds two outputs for device "dev-1": index 0 with value 1 and index 2 with value 0. It returns
// the pointer it was given, so a call can wrap a new expression inside Add; ownership does not
// change here.
CThreshold* WithOutputs(CThreshold* threshold)
{
    threshold->GetOutputs().AddOutput("dev-1", 0, 1);
    threshold->GetOutputs().AddOutput("dev-1", 2, 0);
    return threshold;
}

// The bytes of a threshold's data as Serialize writes or reads them.
std::string Store(CThreshold& threshold)
{
    std::string bytes;
    // Built on a plain string the archive writes; the readers below are built on a string_view
    // instead.
    CArchive ar(bytes);
    threshold.Serialize(ar);
    ar.Close();
    return bytes;
}
} // namespace

TEST(DisplayThreshold, Defaults)
{
    const CThreshold threshold;
    EXPECT_EQ(threshold.GetTime(), 0.0);
    EXPECT_EQ(threshold.GetFlags(), 0);
    EXPECT_EQ(threshold.GetBackgroundColor(), 0u);
    EXPECT_EQ(threshold.GetHiColor(), 255u);
    EXPECT_EQ(threshold.GetLoColor(), 64u);
    EXPECT_EQ(threshold.GetMessage(), "");
    EXPECT_EQ(threshold.GetSoundPath(), "");
    EXPECT_TRUE(threshold.GetOutputs().IsEmpty());
}

TEST(DisplayThreshold, ColourConstructorUsesAllThreeColours)
{
    // The arguments are time, hi, lo, background. The archive stores the colours in another order,
    // background first.
    const CThreshold threshold(300, Colors::red, Colors::darkRed, Colors::blue);
    EXPECT_EQ(threshold.GetTime(), 300.0);
    // 7 has three bits set, one for each colour passed in.
    EXPECT_EQ(threshold.GetFlags(), 7);
    EXPECT_EQ(threshold.GetHiColor(), Colors::red);
    EXPECT_EQ(threshold.GetLoColor(), Colors::darkRed);
    EXPECT_EQ(threshold.GetBackgroundColor(), Colors::blue);
    EXPECT_EQ(threshold.GetMessage(), "");
}

TEST(DisplayThreshold, CopiesAreDeep)
{
    CThreshold original(60, Colors::red, Colors::darkRed, Colors::black);
    WithOutputs(&original);
    original.SetMessage("Hurry", 1);
    original.SetSoundPath("bell.wav", 1);
    original.SetBlink(1);

    const CThreshold fromPointer(&original);
    CThreshold assigned;
    // Gives the target an output of its own, so that the count of 2 below proves assignment
    // replaces the list; appending would give 3.
    assigned.GetOutputs().AddOutput("old", 9, 1);
    assigned = original;

    // The cast gives both list elements the same pointer type, without which the braced list would
    // not compile.
    for (const CThreshold* copy : {&fromPointer, static_cast<const CThreshold*>(&assigned)})
    {
        EXPECT_EQ(copy->GetTime(), 60.0);
        EXPECT_EQ(copy->GetFlags(), original.GetFlags());
        EXPECT_EQ(copy->GetMessage(), "Hurry");
        EXPECT_EQ(copy->GetSoundPath(), "bell.wav");
        EXPECT_EQ(copy->GetHiColor(), Colors::red);
        ASSERT_EQ(copy->GetOutputs().GetCount(), 2);
        // Different addresses mean that each copy has trigger objects of its own.
        EXPECT_NE(copy->GetOutputs().GetAt(0), original.GetOutputs().GetAt(0));
        EXPECT_EQ(copy->GetOutputs().GetAt(1)->m_nIndex, 2);
        EXPECT_EQ(copy->GetOutputs().GetAt(1)->m_nKind, CHardwareTrigger::output);
    }
    // Changes the original after copying; a copy sharing the trigger would now show 0 instead of
    // 1.
    original.GetOutputs().GetAt(0)->m_nValue = 0;
    EXPECT_EQ(fromPointer.GetOutputs().GetAt(0)->m_nValue, 1);
    EXPECT_EQ(assigned.GetOutputs().GetAt(0)->m_nValue, 1);

    // The cast picks the constructor that takes a pointer. A null source must give the default hi
    // colour.
    const CThreshold fromNull(static_cast<const CThreshold*>(nullptr));
    EXPECT_EQ(fromNull.GetHiColor(), 255u);
}

// Runs each setter and its flag-checked getter through the same on and off steps. The cases are
// lambdas without captures, since only those convert to the plain function pointers in Case.
TEST(DisplayThreshold, SettersKeepTheValueAndSwitchTheirBit)
{
    using Setter = void (*)(CThreshold&, int);
    using Getter = int (*)(const CThreshold&);
    struct Case
    {
        const char* name;
        int bit;
        Setter set; // stores a recognisable value with the use flag
        Getter get; // the flag-checked getter, 1 or 0
    };
    const Case cases[] = {
        {"hi", CThreshold::useHiColor, [](CThreshold& t, int use) { t.SetHiColor(0x123456, use); },
         [](const CThreshold& t)
         {
             // A marker no setter here stores. With the flag off the getter must return 0 and
             // leave this value alone; with it on it must return 1 and overwrite it with the
             // stored colour.
             std::uint32_t value = 0xDEAD;
             const int got = t.GetHiColor(&value);
             EXPECT_EQ(value, got ? 0x123456u : 0xDEADu);
             return got;
         }},
        {"lo", CThreshold::useLoColor, [](CThreshold& t, int use) { t.SetLoColor(0x223344, use); },
         [](const CThreshold& t)
         {
             std::uint32_t value = 0xDEAD;
             const int got = t.GetLoColor(&value);
             EXPECT_EQ(value, got ? 0x223344u : 0xDEADu);
             return got;
         }},
        {"background", CThreshold::useBackground,
         [](CThreshold& t, int use) { t.SetBackgroundColor(0x334455, use); },
         [](const CThreshold& t)
         {
             std::uint32_t value = 0xDEAD;
             const int got = t.GetBackgroundColor(&value);
             EXPECT_EQ(value, got ? 0x334455u : 0xDEADu);
             return got;
         }},
        {"message", CThreshold::showMessage,
         [](CThreshold& t, int use) { t.SetMessage("Going", use); },
         [](const CThreshold& t)
         {
             // Same check for text: "untouched" has to survive a getter that returns 0.
             std::string value = "untouched";
             const int got = t.GetMessage(value);
             EXPECT_EQ(value, got ? "Going" : "untouched");
             return got;
         }},
        {"sound", CThreshold::playSound,
         [](CThreshold& t, int use) { t.SetSoundPath("a.wav", use); },
         [](const CThreshold& t)
         {
             std::string value = "untouched";
             const int got = t.GetSoundPath(value);
             EXPECT_EQ(value, got ? "a.wav" : "untouched");
             return got;
         }},
        {"blink", CThreshold::blink, [](CThreshold& t, int on) { t.SetBlink(on); },
         [](const CThreshold& t) { return t.IsBlink(); }},
        {"transparent", CThreshold::transparent,
         [](CThreshold& t, int on) { t.SetTransparent(on); },
         [](const CThreshold& t) { return t.IsTransparent(); }},
    };
    for (const Case& c : cases)
    {
        CThreshold threshold;
        // Starts with the whole low byte set except the bit under test, so a setter that disturbs
        // a neighbouring bit is caught as well. For a bit of value 8 the flags go from 0xF7 to
        // 0xFF and back to 0xF7.
        threshold.SetFlags(0xFF & ~c.bit);
        // 5 rather than 1 shows that a nonzero argument counts as on, and that the getter still
        // answers exactly 1.
        c.set(threshold, 5);
        EXPECT_EQ(threshold.GetFlags(), 0xFF) << c.name;
        EXPECT_EQ(c.get(threshold), 1) << c.name;
        c.set(threshold, 0);
        EXPECT_EQ(threshold.GetFlags(), 0xFF & ~c.bit) << c.name;
        EXPECT_EQ(c.get(threshold), 0) << c.name;
    }

    // The stored values stay readable whatever the flags.
    CThreshold threshold;
    threshold.SetHiColor(0x123456, 0);
    threshold.SetMessage("kept", 0);
    EXPECT_EQ(threshold.GetHiColor(), 0x123456u);
    EXPECT_EQ(threshold.GetMessage(), "kept");
}

TEST(DisplayThreshold, ActivatePlaysItsSoundOnlyWhenInUse)
{
    struct Case
    {
        const char* path;
        int use;
        bool plays;
    };
    const Case cases[] = {{"bell.wav", 1, true}, {"bell.wav", 0, false}, {"", 1, false}};
    auto recorder = std::make_shared<CRecordingSoundPlayer>();
    CSoundPlayer::Install(recorder);
    for (const Case& c : cases)
    {
        // One recorder serves all cases, so without this the second case would still see the sound
        // of the first.
        recorder->Clear();
        CThreshold threshold;
        threshold.SetSoundPath(c.path, c.use);
        threshold.Activate();
        if (c.plays)
            EXPECT_EQ(recorder->Requests(), (std::vector<CRecordingSoundPlayer::Request>{
                                                {c.path, CSoundPlayer::KeepPlaying}}));
        else
            EXPECT_TRUE(recorder->Requests().empty()) << c.path << " use " << c.use;
    }
    // Takes the recorder out again, so that later tests do not send their sounds to it.
    CSoundPlayer::Install(nullptr);
}

// Add returns the index where the threshold went in. 3600 goes to 0; 300 goes to 0 and pushes it
// back; the second 300 goes behind its equal, to 1; -10 goes to 0. The list takes over the
// pointers, so nothing is deleted here.
TEST(DisplayThresholdArray, KeepsAscendingTimeWithEqualTimesInInsertionOrder)
{
    CThresholdArray list;
    auto* late = new CThreshold(3600, 1, 1, 1);
    auto* early = new CThreshold(300, 2, 2, 2);
    auto* earlyToo = new CThreshold(300, 3, 3, 3);
    auto* negative = new CThreshold(-10, 4, 4, 4);
    EXPECT_EQ(list.Add(late), 0);
    EXPECT_EQ(list.Add(early), 0);
    EXPECT_EQ(list.Add(earlyToo), 1);
    EXPECT_EQ(list.Add(negative), 0);
    // Null is refused with -1 and adds no entry, which is why the size below is 4 and not 5.
    EXPECT_EQ(list.Add(static_cast<CThreshold*>(nullptr)), -1);
    ASSERT_EQ(list.GetSize(), 4);
    EXPECT_EQ(list[0], negative);
    EXPECT_EQ(list[1], early);
    EXPECT_EQ(list[2], earlyToo);
    EXPECT_EQ(list[3], late);
    list.RemoveAt(1);
    // After the removal the later entries move down by one, so the second 300 is now at index 1.
    EXPECT_EQ(list[1], earlyToo);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
}

TEST(DisplayThresholdArchive, SchemaFourRoundTripWithOutputs)
{
    // Three different colours reveal any swap between the fields. -30.25 has an exact binary form,
    // so comparing the doubles with == is sound, and it covers a negative time with a fraction.
    CThreshold original(-30.25, 0x010203, 0x040506, 0x070809);
    original.SetMessage("Last call", 1);
    original.SetSoundPath("/tmp/ring.wav", 1);
    original.SetBlink(1);
    WithOutputs(&original);
    const std::string bytes = Store(original);

    // Schema, then the colours in the order background, hi, lo.
    std::string head;
    {
        CArchive ar(head);
        // The type of each operand decides how many bytes are written, hence the explicit integer
        // types. Changing one changes the expected layout.
        ar << std::int32_t{4} << std::uint32_t{0x070809} << std::uint32_t{0x010203}
           << std::uint32_t{0x040506} << -30.25 << std::string("Last call")
           << std::string("/tmp/ring.wav") << std::int32_t{original.GetFlags()};
        ar.Close();
    }
    // Stops the test unless something follows the head. Those further bytes belong to the outputs;
    // their layout is not pinned here, only checked by reading them back.
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_EQ(bytes.substr(0, head.size()), head);

    CThreshold read;
    CArchive in{std::string_view(bytes)};
    read.Serialize(in);
    EXPECT_EQ(read.GetTime(), -30.25);
    EXPECT_EQ(read.GetFlags(), original.GetFlags());
    EXPECT_EQ(read.GetBackgroundColor(), 0x070809u);
    EXPECT_EQ(read.GetHiColor(), 0x010203u);
    EXPECT_EQ(read.GetLoColor(), 0x040506u);
    EXPECT_EQ(read.GetMessage(), "Last call");
    EXPECT_EQ(read.GetSoundPath(), "/tmp/ring.wav");
    ASSERT_EQ(read.GetOutputs().GetCount(), 2);
    EXPECT_EQ(read.GetOutputs().GetAt(0)->m_strDeviceId, "dev-1");
    EXPECT_EQ(read.GetOutputs().GetAt(0)->m_nValue, 1);
    EXPECT_EQ(read.GetOutputs().GetAt(1)->m_nIndex, 2);
    EXPECT_EQ(read.GetOutputs().GetAt(1)->m_nKind, CHardwareTrigger::output);
}

// Writes the layouts of schemas 1 to 3 by hand and reads them with today's Serialize. All of them
// start with the schema, the colours 11, 22 and 33 as background, hi and lo, and the time; they
// differ in what follows.
TEST(DisplayThresholdArchive, ReadsTheOlderSchemas)
{
    // Written right behind each threshold. If Serialize reads too little or too much, the next
    // number read is not this one.
    const std::int32_t sentinel = 0x5A5A5A5A;
    struct Case
    {
        const char* name;
        void (*write)(CArchive&);
        int flags;
        const char* message;
        const char* sound;
    };
    const Case cases[] = {
        {"schema 1 blinking",
         [](CArchive& ar)
         {
             // Schema 1 stores no flags word. After the time come two integers, for blinking and
             // transparent, then the message, a 16-bit value that shows up in no result, and the
             // sound path. The reader supplies 103, which is 64 + 32 + 4 + 2 + 1, and adds the bit
             // of whichever integer is nonzero.
             ar << std::int32_t{1} << std::uint32_t{11} << std::uint32_t{22} << std::uint32_t{33}
                << 120.5 << std::int32_t{1} << std::int32_t{0} << std::string("msg");
             ar << std::int16_t{0x7777} << std::string("one.wav");
         },
         103 | CThreshold::blink, "msg", "one.wav"},
        {"schema 1 transparent",
         [](CArchive& ar)
         {
             // Here the first integer is 0 and the second is 7, so only the transparent bit joins
             // 103; a nonzero value other than 1 counts too.
             ar << std::int32_t{1} << std::uint32_t{11} << std::uint32_t{22} << std::uint32_t{33}
                << 120.5 << std::int32_t{0} << std::int32_t{7} << std::string("msg");
             ar << std::int16_t{0} << std::string("one.wav");
         },
         103 | CThreshold::transparent, "msg", "one.wav"},
        {"schema 2",
         [](CArchive& ar)
         {
             // Schema 2 drops the two integers but keeps the 16-bit value before the sound path.
             // Its flags word comes last and is taken as stored, with nothing added to 0x28.
             ar << std::int32_t{2} << std::uint32_t{11} << std::uint32_t{22} << std::uint32_t{33}
                << 120.5 << std::string("two") << std::int16_t{0} << std::string("two.wav")
                << std::int32_t{0x28};
         },
         0x28, "two", "two.wav"},
        {"schema 3 drops its old outputs",
         [](CArchive& ar)
         {
             // Schema 3 has no 16-bit value. Behind the flags comes a count of 2, then two records
             // of integer, text, integer: 1, "x", 2 and 3, "yy", 4. The reader must step over them
             // to reach the sentinel, yet the threshold ends up without outputs.
             ar << std::int32_t{3} << std::uint32_t{11} << std::uint32_t{22} << std::uint32_t{33}
                << 120.5 << std::string("three") << std::string("three.wav") << std::int32_t{0x41}
                << std::int32_t{2} << std::int32_t{1} << std::string("x") << std::int32_t{2}
                << std::int32_t{3} << std::string("yy") << std::int32_t{4};
         },
         0x41, "three", "three.wav"},
    };
    for (const Case& c : cases)
    {
        std::string bytes;
        {
            CArchive ar(bytes);
            c.write(ar);
            ar << sentinel;
            ar.Close();
        }
        CThreshold read;
        CArchive in{std::string_view(bytes)};
        read.Serialize(in);
        EXPECT_EQ(read.GetFlags(), c.flags) << c.name;
        EXPECT_EQ(read.GetBackgroundColor(), 11u) << c.name;
        EXPECT_EQ(read.GetHiColor(), 22u) << c.name;
        EXPECT_EQ(read.GetLoColor(), 33u) << c.name;
        EXPECT_EQ(read.GetTime(), 120.5) << c.name;
        EXPECT_EQ(read.GetMessage(), c.message) << c.name;
        EXPECT_EQ(read.GetSoundPath(), c.sound) << c.name;
        EXPECT_TRUE(read.GetOutputs().IsEmpty()) << c.name;
        std::int32_t after = 0;
        in >> after;
        EXPECT_EQ(after, sentinel) << c.name << ": read exactly its own bytes";
    }
}

// For a schema it does not know, Serialize reads the schema number and nothing more, and does not
// throw. The number behind it is therefore still there to be read, and the fields keep what the
// constructor gave them.
TEST(DisplayThresholdArchive, UnknownSchemaLeavesTheThresholdAsConstructed)
{
    std::string bytes;
    {
        CArchive ar(bytes);
        ar << std::int32_t{7} << std::int32_t{0x5A5A5A5A};
        ar.Close();
    }
    CThreshold read(50, 1, 2, 3);
    CArchive in{std::string_view(bytes)};
    read.Serialize(in);
    EXPECT_EQ(read.GetTime(), 50.0);
    // This 7 comes from the constructor's three colours, not from the schema number, which happens
    // to be the same.
    EXPECT_EQ(read.GetFlags(), 7);
    EXPECT_EQ(read.GetHiColor(), 1u);
    std::int32_t after = 0;
    in >> after;
    EXPECT_EQ(after, 0x5A5A5A5A);
}

TEST(DisplayThresholdArchive, ListAsObjects)
{
    CThresholdArray list;
    list.Add(new CThreshold(300, Colors::red, Colors::darkRed, 0));
    // Only the second threshold has outputs, so reading the list back also has to restore the data
    // nested inside an entry.
    list.Add(WithOutputs(new CThreshold(3600, Colors::yellow, Colors::darkYellow, 0)));
    std::string bytes;
    {
        CArchive ar(bytes);
        list.Serialize(ar);
        ar.Close();
    }
    CThresholdArray read;
    CArchive in{std::string_view(bytes)};
    read.Serialize(in);
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read[0]->GetTime(), 300.0);
    EXPECT_EQ(read[1]->GetHiColor(), Colors::yellow);
    EXPECT_EQ(read[1]->GetOutputs().GetCount(), 2);
}

namespace
{
// Common ground for the tests that let the manager choose the current threshold. CountdownAt and
// StopwatchAt each set a time, refresh the display and return the choice, so a test reads as a
// series of moments.
class DisplayActiveThresholdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A running clock could carry a value across a boundary such as 300 while the test
        // compares it.
        FreezeClock();
        recorder = std::make_shared<CRecordingSoundPlayer>();
        CSoundPlayer::Install(recorder);
        // The 10 matters: a manager initialised with 0 picks no threshold, as the test of the
        // missing feature shows.
        manager.Initialize(&host, 10);
    }
    // GoogleTest runs this even after a failed ASSERT in the test body, so the static replacements
    // do not leak into other tests.
    void TearDown() override
    {
        CSoundPlayer::Install(nullptr);
        CClock::UseSystem();
    }

    // Two thresholds appended in the host program's order.
    void AddWarnings(double first, double second)
    {
        // The manager's list takes over both objects; low and high only point at them and dangle
        // once the list is emptied. Callers pass the smaller time first, which the name low relies
        // on.
        low = new CThreshold(first, Colors::red, Colors::darkRed, Colors::black);
        high = new CThreshold(second, Colors::yellow, Colors::darkYellow, Colors::black);
        manager.m_arThresholds.Add(low);
        manager.m_arThresholds.Add(high);
    }

    CThreshold* CountdownAt(double left)
    {
        SetCountdownLeft(manager, left);
        // The choice is made during the update, so GetThreshold before this call would still give
        // the earlier one.
        manager.UpdateDisplay();
        return manager.GetThreshold();
    }

    CThreshold* StopwatchAt(double t)
    {
        manager.GetClockWorks().m_dStopwatchStartTime = t;
        // Must come between setting the start time and the update, so that the manager takes up
        // the new time before it chooses.
        manager.SetTime();
        manager.UpdateDisplay();
        return manager.GetThreshold();
    }

    // Declared before the manager, which is given its address, and therefore destroyed after it.
    RecordingHost host;
    CDisplayMgr manager;
    std::shared_ptr<CRecordingSoundPlayer> recorder;
    CThreshold* low = nullptr;
    CThreshold* high = nullptr;
};
} // namespace

// A countdown has reached a threshold when the time left is equal to or below the threshold's
// time, and the smallest of those wins. At 300.5 only 3600 is reached, so high holds; at 300 both
// are, so low takes over and stays through 0 and -10. Going back up to 5000 clears the choice.
TEST_F(DisplayActiveThresholdTest, CountdownTakesTheSmallestTimeReached)
{
    manager.SetMode(CW_MODE_COUNTDOWN);
    AddWarnings(300, 3600);
    struct Case
    {
        double left;
        CThreshold* expected;
    };
    const Case cases[] = {{4000, nullptr}, {3601, nullptr}, {3600, high}, {1800, high},
                          {300.5, high},   {300, low},      {299, low},   {0, low},
                          {-10, low},      {5000, nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(CountdownAt(c.left), c.expected) << c.left;
}

// The stopwatch counts up, so the rule is mirrored: a threshold is reached when the time is equal
// to or above its own, and the largest of those wins. At 20 both are reached and high is chosen;
// falling back to 9.5 gives none.
TEST_F(DisplayActiveThresholdTest, StopwatchTakesTheLargestTimeReached)
{
    manager.SetMode(CW_MODE_STOPWATCH);
    AddWarnings(10, 20);
    struct Case
    {
        double t;
        CThreshold* expected;
    };
    const Case cases[] = {{5, nullptr}, {10, low},  {15, low},
                          {20, high},   {25, high}, {9.5, nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(StopwatchAt(c.t), c.expected) << c.t;
}

TEST_F(DisplayActiveThresholdTest, NoneInClockModeOrWithoutTheProfileFeature)
{
    manager.SetMode(CW_MODE_CLOCK);
    // One of these times would be reached in either counting mode, so a null result can only come
    // from the clock mode.
    AddWarnings(-1e9, 1e9);
    manager.UpdateDisplay();
    EXPECT_EQ(manager.GetThreshold(), nullptr);

    CDisplayMgr plain;
    plain.Initialize(&host, 0);
    plain.SetMode(CW_MODE_COUNTDOWN);
    // With 10 left, a threshold at 1e9 is long reached; it is the 0 given to Initialize that keeps
    // it from being chosen.
    plain.m_arThresholds.Add(new CThreshold(1e9, 1, 2, 3));
    SetCountdownLeft(plain, 10);
    plain.UpdateDisplay();
    EXPECT_EQ(plain.GetThreshold(), nullptr);
}

// A threshold plays its sound and sends its outputs when it becomes the current one, not on each
// update while it stays so.
TEST_F(DisplayActiveThresholdTest, ActsOncePerChange)
{
    manager.SetMode(CW_MODE_COUNTDOWN);
    AddWarnings(300, 3600);
    low->SetSoundPath("low.wav", 1);
    high->SetSoundPath("high.wav", 1);
    WithOutputs(low);
    low->GetOutputs().AddOutput("dev-1", 1, CHardwareTrigger::outputNoChange);

    CIODeviceManager devices;
    // The id has to match the one used in WithOutputs, or the outputs would find no device.
    auto owned = std::make_unique<CVirtualIODevice>("dev-1", "Test box", 2, 4);
    // Taken before the move, since the device manager owns the device afterwards and the test
    // still needs its log.
    CVirtualIODevice* device = owned.get();
    ASSERT_TRUE(devices.AddDevice(std::move(owned)));
    manager.m_pIODeviceManager = &devices;

    using Change = CVirtualIODevice::OutputChange;
    // 4000 selects none, 3500 selects high and plays its sound, and 3400 keeps high, so one sound
    // is recorded. The log stays empty because high has no outputs.
    CountdownAt(4000);
    CountdownAt(3500);
    CountdownAt(3400);
    EXPECT_EQ(recorder->Paths(), std::vector<std::string>{"high.wav"});
    EXPECT_TRUE(device->GetOutputLog().empty());

    // 200 switches to low; 100 and -5 stay with it, so its sound and its two outputs appear once.
    CountdownAt(200);
    CountdownAt(100);
    CountdownAt(-5);
    EXPECT_EQ(recorder->Paths(), (std::vector<std::string>{"high.wav", "low.wav"}));
    // On, off; "no change" is never sent.
    EXPECT_EQ(device->GetOutputLog(), (std::vector<Change>{{0, 1}, {2, 0}}));

    // Back to none: nothing happens; the threshold acts again on its return.
    EXPECT_EQ(CountdownAt(10000), nullptr);
    EXPECT_EQ(recorder->Paths().size(), 2u);
    CountdownAt(100);
    EXPECT_EQ(recorder->Paths(), (std::vector<std::string>{"high.wav", "low.wav", "low.wav"}));
    EXPECT_EQ(device->GetOutputLog(), (std::vector<Change>{{0, 1}, {2, 0}, {0, 1}, {2, 0}}));
}

// The manager is given no device manager here. The outputs of low are then passed over, while
// choosing it and playing its sound go on as usual.
TEST_F(DisplayActiveThresholdTest, OutputsSkippedWithoutADeviceManager)
{
    manager.SetMode(CW_MODE_COUNTDOWN);
    AddWarnings(300, 3600);
    WithOutputs(low);
    low->SetSoundPath("low.wav", 1);
    EXPECT_EQ(CountdownAt(100), low);
    EXPECT_EQ(recorder->Paths(), std::vector<std::string>{"low.wav"});
}

// Both the manager and the digital bar remember the current threshold by pointer. Emptying the
// list must clear both, or the next update would use a deleted object.
TEST_F(DisplayActiveThresholdTest, DeletingTheActiveThresholdForgetsIt)
{
    manager.SetMode(CW_MODE_COUNTDOWN);
    // The cast is valid because the bar type asked for is the digital one.
    auto* digital = static_cast<CBarTimeDigital*>(manager.AddBar(barTimeDigital));
    digital->m_crBright = Colors::green;
    digital->m_crDim = Colors::darkGreen;
    digital->m_bUseThresholdColors = 1;
    digital->GenerateDigitBitmaps(nullptr);
    AddWarnings(300, 3600);
    manager.GetDisplaySize(nullptr);

    EXPECT_EQ(CountdownAt(100), low);
    EXPECT_EQ(digital->GetLastThreshold(), low);
    // This pixel shows the bright colour: red, the hi colour of low, while that threshold is
    // current, and the bar's own green once it is gone.
    EXPECT_EQ(PixelRef(digital->GetDigitImage(8), 9, 3), Colors::red);

    // From here on low and high dangle and must not be followed.
    manager.m_arThresholds.RemoveAll();
    EXPECT_EQ(manager.GetThreshold(), nullptr);
    EXPECT_EQ(digital->GetLastThreshold(), nullptr);
    // 90 would have selected low; with the list empty there is nothing to choose.
    EXPECT_EQ(CountdownAt(90), nullptr);
    // The images went back to the bar's own colours.
    EXPECT_EQ(PixelRef(digital->GetDigitImage(8), 9, 3), Colors::green);
}
