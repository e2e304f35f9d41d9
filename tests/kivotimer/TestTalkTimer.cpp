// The talk timer dialog, + and -, the lap list and the recent files.

#include "CClock.h"
#include "CKivoTimerSettings.h"
#include "CKivoTimerWindow.h"
#include "CLapList.h"
#include "CPrompter.h"
#include "CRecentFiles.h"
#include "CScriptedPrompter.h"
#include "CTalkTimer.h"
#include "CTalkTimerDlg.h"
#include "CTempHome.h"
#include "KivoDisplay.h"
#include "SettingsKeyAccess.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The cast is not checked at run time, so a CScriptedPrompter must be the current prompter before
// a test comes here.
CScriptedPrompter& Prompter()
{
    return static_cast<CScriptedPrompter&>(*CPrompter::Current());
}

// Goes by the bar's dynamic type, not by a fixed position, so tests keep working when bars are
// added. Gives the first match, or null when the display has no time bar.
CBarTime* TimeBar(CDisplayMgr& display)
{
    for (int i = 0; i < display.GetBarCount(); ++i)
    {
        if (auto* time = dynamic_cast<CBarTime*>(display.GetBar(i)))
            return time;
    }
    return nullptr;
}

CBarCaption* Caption(CDisplayMgr& display)
{
    for (int i = 0; i < display.GetBarCount(); ++i)
    {
        if (auto* caption = dynamic_cast<CBarCaption*>(display.GetBar(i)))
            return caption;
    }
    return nullptr;
}

// Compares the whole text of the item, including the & of its mnemonic and whatever follows a tab,
// such as "Add a Mi&nute\t+". The menu must not be null.
QAction* MenuItem(QMenu* menu, const QString& text)
{
    for (QAction* item : menu->actions())
    {
        if (item->text() == text)
            return item;
    }
    return nullptr;
}

// Returns the menu behind the title, or null when no title matches. MenuItem uses its menu at
// once, so a changed title has to be updated in the tests as well.
QMenu* Menu(CKivoTimerWindow& window, const QString& text)
{
    for (QAction* menu : window.menuBar()->actions())
    {
        if (menu->text() == text)
            return menu->menu();
    }
    return nullptr;
}

// Saves the widget's picture for a look when LOTWICK_PNG_DIR names a folder.
void SaveForLook(QWidget& widget, const char* name)
{
    const QByteArray folder = qgetenv("LOTWICK_PNG_DIR");
    if (!folder.isEmpty())
        widget.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QLatin1String(name)));
}

// Times are in seconds, and wrapUp and final count back from the end: Talk("Keynote", 1200, 300,
// 60) is a 20 minute talk with a wrap-up at 5 minutes left and a final call at 1 minute left.
// std::nullopt leaves that point out. Full screen on start keeps its default unless a test sets
// it.
CTalkTimer Talk(const char* title, double length, std::optional<double> wrapUp,
                std::optional<double> final, bool countOn = true)
{
    CTalkTimer talk;
    talk.m_strTitle = title;
    talk.m_dLength = length;
    talk.m_wrapUp = wrapUp;
    talk.m_final = final;
    talk.m_bCountOn = countOn;
    return talk;
}

// Time stands still in these tests and moves through Advance, so remaining times can be compared
// exactly without waiting. Files named by PathOf lie in a temporary home that goes with the
// fixture.
class TalkTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes the test framework skip the test's body, so no test
        // writes to a folder that was not made.
        ASSERT_TRUE(home.isValid());
        Prompter().Clear();
        CClock::Freeze(1245000000000);
    }
    void TearDown() override
    {
        // Events still waiting are handled first, while the clock is frozen. A message they cause
        // is then cleared with the rest and does not turn up in the next test, and the system
        // clock comes back last.
        QCoreApplication::processEvents();
        Prompter().Clear();
        CClock::UseSystem();
    }
    QString PathOf(const char* name) const
    {
        return QDir(home.path()).filePath(QLatin1String(name));
    }
    // The clock counts whole milliseconds. Rounding, not cutting off, keeps 61.23 s at 61230 ms
    // even when the product comes out slightly below that.
    static void Advance(double seconds) { CClock::Advance(std::llround(seconds * 1000)); }

    CTempHome home;
};
} // namespace

// A duration of one number is in minutes, two parts are minutes and seconds, three are hours,
// minutes and seconds. The first part may be large, so "90:00" is 5400 s, but a later part must
// stay below 60, which is why "1:75" and "1:60:00" are refused.
TEST(TalkTimerFields, TypedTimesAndRefusals)
{
    struct Case
    {
        const char* length;
        const char* wrapUp;
        const char* final;
        double seconds;      // < 0: refused
        const char* refusal; // the start of the message
    };
    // The wrap-up and final times must be shorter than the talk, and equal is refused too ("20"
    // with "20"). The final time must also be the smaller of the two, since both count back from
    // the end: 6:00 left comes before 5:00 left.
    const Case cases[] = {
        {"20", "5", "1", 1200, nullptr},
        {"20:00", "5:00", "1:00", 1200, nullptr},
        {" 1:30:00 ", "10:00", "", 5400, nullptr},
        {"90:00", "", "2:30", 5400, nullptr},
        {"0:45", "0:30", "0:10", 45, nullptr},
        {"1:75", "5", "1", -1, "\"1:75\" is not a duration."},
        {"1:60:00", "5", "1", -1, "\"1:60:00\" is not a duration."},
        {"20 min", "5", "1", -1, "\"20 min\" is not a duration."},
        {"-20", "5", "1", -1, "\"-20\" is not a duration."},
        {"1.5", "", "", -1, "\"1.5\" is not a duration."},
        {"1:2:3:4", "", "", -1, "\"1:2:3:4\" is not a duration."},
        {"", "5", "1", -1, "Type the duration of the talk."},
        {"0", "", "", -1, "The duration of the talk must be more than zero."},
        {"100:00:00", "", "", -1, "A talk lasts at most 99:59:59."},
        {"20", "25:00", "1", -1,
         "The wrap-up time (25:00 before the end) must be shorter than the talk (20:00)."},
        {"20", "20", "1", -1,
         "The wrap-up time (20:00 before the end) must be shorter than the talk (20:00)."},
        {"20", "", "30", -1,
         "The final time (30:00 before the end) must be shorter than the talk (20:00)."},
        {"20", "5", "6", -1, "The final time (6:00 before the end) must come after the wrap-up"},
        {"20", "0", "1", -1, "\"Wrap up at\" must be more than zero"},
        {"20", "5", "x", -1, "\"x\" is not a time for \"Final at\"."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        CTalkTimer talk;
        QString error;
        // The title goes in with spaces around it and must come out as "Keynote", so the trimming
        // is tested with every accepted row.
        const bool ok = CTalkTimer::FromFields(
            QStringLiteral(" Keynote "), QString::fromLatin1(c.length),
            QString::fromLatin1(c.wrapUp), QString::fromLatin1(c.final), true, false, talk, error);
        // The table holds just the beginning of some messages, so the comparison is by prefix. The
        // result fields are not looked at after a refusal.
        if (c.seconds < 0)
        {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.refusal))) << error.toStdString();
            continue;
        }
        ASSERT_TRUE(ok) << error.toStdString();
        EXPECT_DOUBLE_EQ(talk.m_dLength, c.seconds);
        EXPECT_EQ(talk.m_strTitle, "Keynote");
        // The expected values come from ParseTime itself: these two lines check that each field
        // reaches its own member, an empty one included, while the length above is compared with a
        // number from the table.
        EXPECT_EQ(talk.m_wrapUp, CTalkTimer::ParseTime(QString::fromLatin1(c.wrapUp)));
        EXPECT_EQ(talk.m_final, CTalkTimer::ParseTime(QString::fromLatin1(c.final)));
    }
    // The reverse direction: seconds have two digits, the leading part is not padded (65 gives
    // 1:05), and hours appear for 5400 but not for 1200.
    EXPECT_EQ(CTalkTimer::TimeText(1200), QStringLiteral("20:00"));
    EXPECT_EQ(CTalkTimer::TimeText(65), QStringLiteral("1:05"));
    EXPECT_EQ(CTalkTimer::TimeText(5400), QStringLiteral("1:30:00"));
}

// The name Save As suggests for a talk: its title as one plain file name in
// the folder the chooser shows, never a path of its own or a hidden file.
TEST(TalkTimerFileName, TheTitleMadeOnePlainFileName)
{
    // Slashes, backslashes and control characters turn into spaces, runs of spaces become one, and
    // dots and spaces go from both ends. "../../etc/passwd" becomes ".. .. etc passwd" and then
    // "etc passwd", while the dot inside "home someone .bashrc" stays, as it no longer begins the
    // name. When nothing is left the name is "Talk Timer".
    const struct
    {
        // Titles are strings of single bytes, not UTF-8: the byte 0xE9 in one row has to come out
        // as the character U+00E9.
        std::string title;
        QString name;
    } cases[] = {
        {"Keynote", QStringLiteral("Keynote")},
        {"Q&A: ask me anything", QStringLiteral("Q&A: ask me anything")},
        {"../../etc/passwd", QStringLiteral("etc passwd")},
        {"/home/someone/.bashrc", QStringLiteral("home someone .bashrc")},
        {".hidden", QStringLiteral("hidden")},
        {"A/B\\C", QStringLiteral("A B C")},
        {"Line\nbreak\ttab\x01", QStringLiteral("Line break tab")},
        {"  Closing words.  ", QStringLiteral("Closing words")},
        {"Caf\xe9 talk", QStringLiteral("Caf\u00e9 talk")},
        {"", QStringLiteral("Talk Timer")},
        {"...", QStringLiteral("Talk Timer")},
        {" / ", QStringLiteral("Talk Timer")},
        {std::string(150, 'x'), QString(CTalkTimer::maxFileNameLength, QLatin1Char('x'))},
    };
    for (const auto& c : cases)
    {
        CTalkTimer talk;
        talk.m_strTitle = c.title;
        EXPECT_EQ(talk.FileName(), c.name) << c.title;
    }
}

TEST_F(TalkTimerTest, BuildsTheDisplayItSaysAndReopensAsSet)
{
    const QString path = PathOf("keynote.kdp");
    {
        // This window lives in an inner block and is destroyed before the file is opened again, so
        // the second half has to get the talk from what was saved.
        CKivoTimerWindow window;
        CTalkTimer talk = Talk("Keynote", 1200, 300, 60);
        talk.m_bFullScreenOnStart = true;
        ASSERT_TRUE(window.NewTalkTimer(talk));
        // Set up but not saved: closing asks.
        EXPECT_TRUE(window.IsModified());
        CDisplayMgr& display = window.Display();
        EXPECT_EQ(display.GetMode(), CW_MODE_TIMER);
        const CClockWorks& engine = display.GetClockWorks();
        EXPECT_EQ(engine.m_timer.m_dStartTime, 1200);
        EXPECT_FALSE(engine.m_timer.m_bStopAtZero);
        // ASSERT, because the next line follows the pointer and a missing caption would crash the
        // whole test program.
        ASSERT_NE(Caption(display), nullptr);
        EXPECT_EQ(Caption(display)->GetCaptionText(), "Keynote");
        CBarTime* time = TimeBar(display);
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->m_nFormat, 4); // M:SS
        EXPECT_EQ(time->m_nCharCount, 5);
        EXPECT_EQ(time->m_bUseThresholdColors, 1);
        EXPECT_EQ(time->FormatTime(1200), "20:00");

        // Zero (red, blinking), final (red), wrap-up (yellow), as stored.
        ASSERT_EQ(display.m_arThresholds.GetSize(), 3);
        // The thresholds lie in ascending order of time left, so the zero threshold comes first
        // and the wrap-up last. The tests below use indexes that rely on this order.
        const struct
        {
            double time;
            // The lowest byte is red and the next one green, so 0x000000FF is red and 0x0000FFFF,
            // red with green, is yellow.
            std::uint32_t colour;
            bool blink;
        } expected[] = {{0, 0x000000FF, true}, {60, 0x000000FF, false}, {300, 0x0000FFFF, false}};
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            const CThreshold* threshold = display.m_arThresholds[i];
            EXPECT_EQ(threshold->GetTime(), expected[i].time);
            std::uint32_t hi = 0;
            // The return value 1 says that the threshold has a colour of its own; the colour
            // itself arrives through the pointer.
            EXPECT_EQ(threshold->GetHiColor(&hi), 1);
            EXPECT_EQ(hi, expected[i].colour);
            EXPECT_EQ(threshold->IsBlink() != 0, expected[i].blink);
        }
        ASSERT_TRUE(window.SaveAs(path));
    }

    CKivoTimerWindow window;
    ASSERT_TRUE(window.OpenFile(path));
    // FromDisplay is given nothing but the display, so the title, the times and both switches must
    // be recoverable from what the display stores. A new setting of the talk needs a place there
    // too, or it is lost on reopening.
    const CTalkTimer back = CTalkTimer::FromDisplay(window.Display());
    EXPECT_EQ(back.m_strTitle, "Keynote");
    EXPECT_EQ(back.m_dLength, 1200);
    EXPECT_EQ(back.m_wrapUp, 300);
    EXPECT_EQ(back.m_final, 60);
    EXPECT_TRUE(back.m_bCountOn);
    EXPECT_TRUE(back.m_bFullScreenOnStart);
    // The dialog writes times out in full, so a wrap-up of 300 s reads 5:00 even though a user may
    // type just 5.
    CTalkTimerDlg dialog(back);
    EXPECT_EQ(dialog.TitleField()->text(), QStringLiteral("Keynote"));
    EXPECT_EQ(dialog.DurationField()->text(), QStringLiteral("20:00"));
    EXPECT_EQ(dialog.WrapUpField()->text(), QStringLiteral("5:00"));
    EXPECT_EQ(dialog.FinalField()->text(), QStringLiteral("1:00"));
    EXPECT_TRUE(dialog.CountOnBox()->isChecked());
    EXPECT_TRUE(dialog.FullScreenBox()->isChecked());

    // Starting it goes full screen.
    window.show();
    ASSERT_TRUE(window.StartTimer());
    EXPECT_TRUE(window.isFullScreen());
    // Full screen and the running timer are both undone before the talk is changed, so the checks
    // that follow start from a stopped timer in a normal window.
    window.SetFullScreen(false);
    window.StopTimer();

    // Over an hour, without counting on: H:MM:SS, stop at zero, no zero
    // threshold and no room for a minus.
    window.ChangeTalkTimer(Talk("Workshop", 5400, 600, std::nullopt, false));
    CDisplayMgr& display = window.Display();
    EXPECT_TRUE(display.GetClockWorks().m_timer.m_bStopAtZero);
    EXPECT_EQ(TimeBar(display)->m_nFormat, 8); // H:MM:SS
    // "1:30:00" has seven characters, and a timer that stops at zero needs no eighth for a sign.
    EXPECT_EQ(TimeBar(display)->m_nCharCount, 7);
    // The wrap-up is the one threshold left: the final time was given as std::nullopt and the zero
    // threshold belongs to counting on.
    ASSERT_EQ(display.m_arThresholds.GetSize(), 1);
    EXPECT_EQ(display.m_arThresholds[0]->GetTime(), 600);
    // Exactly the new length, since the frozen clock let no time pass while the timer ran above.
    EXPECT_EQ(display.GetTime(), 5400);
    const CTalkTimer changed = CTalkTimer::FromDisplay(display);
    EXPECT_EQ(changed.m_strTitle, "Workshop");
    EXPECT_EQ(changed.m_wrapUp, 600);
    EXPECT_EQ(changed.m_final, std::nullopt);
    EXPECT_FALSE(changed.m_bCountOn);
    EXPECT_TRUE(Prompter().Texts().empty());
}

TEST_F(TalkTimerTest, ChangingATalkKeepsWhatElseTheDisplayHolds)
{
    CKivoTimerWindow window;
    window.NewTalkTimer(Talk("Panel", 1800, 300, 60));
    CDisplayMgr& display = window.Display();
    // The user gave the wrap-up a sound and added a threshold of their own.
    display.m_arThresholds[2]->SetSoundPath("/sounds/gong.wav", 1);
    // The user's threshold lies at 900 s, a time that none of the talk's own points use. With it
    // the list holds 0, 60, 300 and 900.
    auto* own = new CThreshold(900.0, 0x00FF0000, 0x00300000, 0);
    display.m_arThresholds.Add(own);
    display.AddBar(barMessage);

    // Three things change at once: the wrap-up moves from 300 to 240 s, the final call goes, and
    // counting on ends. The thresholds at 0 and 60 must disappear, which leaves 240 and 900.
    window.ChangeTalkTimer(Talk("Panel", 1800, 240, std::nullopt, false));
    ASSERT_EQ(display.m_arThresholds.GetSize(), 2);
    const CThreshold* wrapUp = display.m_arThresholds[0];
    EXPECT_EQ(wrapUp->GetTime(), 240);
    std::string sound;
    // The sound was set on the threshold at 300 s and must now be found at 240 s. A change
    // therefore has to carry over what the user added to the wrap-up, not put a plain new one in
    // its place.
    EXPECT_EQ(wrapUp->GetSoundPath(sound), 1);
    EXPECT_EQ(sound, "/sounds/gong.wav");
    EXPECT_EQ(display.m_arThresholds[1]->GetTime(), 900);
    EXPECT_EQ(display.m_arThresholds[1]->GetHiColor(), 0x00FF0000u);
    // The caption, the time and the message bar added above: a change of the talk neither drops
    // nor doubles a bar.
    EXPECT_EQ(display.GetBarCount(), 3);

    // Counting on again brings the zero threshold back, a final one too.
    window.ChangeTalkTimer(Talk("", 1800, 240, 30));
    // Now 0, 30, 240 and 900, in ascending order again although two of them were put in later.
    ASSERT_EQ(display.m_arThresholds.GetSize(), 4);
    EXPECT_EQ(display.m_arThresholds[0]->GetTime(), 0);
    EXPECT_EQ(display.m_arThresholds[1]->GetTime(), 30);
    // Without a title the caption takes no room.
    EXPECT_EQ(Caption(display)->m_bVisible, 0);
    // The caption bar is still in the display, only hidden, and must read back as an empty title.
    EXPECT_EQ(CTalkTimer::FromDisplay(display).m_strTitle, "");
}

TEST_F(TalkTimerTest, TheDialogRefusesUntilTheFieldsMakeATalk)
{
    CKivoTimerWindow window;
    window.show();
    // An ASSERT that fails inside the lambda leaves just the lambda. This flag is set at its very
    // end, so the test notices when the steps were cut short or did not run.
    bool checked = false;
    // The menu item opens a modal dialog, and trigger() below does not return before it closes.
    // The steps are queued beforehand so that the dialog's own event loop runs them.
    QTimer::singleShot(
        0, &window,
        [&]
        {
            auto* dialog = dynamic_cast<CTalkTimerDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            SaveForLook(*dialog, "talk-dialog.png");
            dialog->TitleField()->setText(QStringLiteral("Lightning talk"));
            dialog->DurationField()->setText(QStringLiteral("1:75"));
            // accept() is what the OK button would call. On a refusal it puts up a message and
            // leaves the dialog open, so the same dialog can be corrected and accepted again.
            dialog->accept();
            EXPECT_TRUE(dialog->isVisible());
            ASSERT_EQ(Prompter().Texts().size(), 1u);
            // rfind with position 0 looks at the beginning of the text alone, so this is a "starts
            // with" check.
            EXPECT_EQ(Prompter().Texts()[0].rfind("\"1:75\" is not a duration.", 0), 0u);
            // A wrap-up longer than the talk: back in its field, selected.
            dialog->DurationField()->setText(QStringLiteral("5"));
            dialog->WrapUpField()->setText(QStringLiteral("6"));
            // The talk is 5 minutes long and the wrap-up 6, so this is refused for the relation
            // between two fields, although each is a valid time by itself.
            dialog->accept();
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(Prompter().Texts().size(), 2u);
            EXPECT_EQ(dialog->WrapUpField()->selectedText(), QStringLiteral("6"));
            dialog->WrapUpField()->setText(QStringLiteral("1"));
            dialog->FinalField()->setText(QStringLiteral("0:30"));
            // With 5, 1 and 0:30 the fields make a talk, so the dialog closes and trigger() can
            // return.
            dialog->accept();
            checked = true;
        });
    QAction* item =
        MenuItem(Menu(window, QStringLiteral("&File")), QStringLiteral("New &Talk Timer..."));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(checked);
    // The "5" typed as the duration means minutes, hence 300 s.
    EXPECT_EQ(window.Display().GetClockWorks().m_timer.m_dStartTime, 300);
    EXPECT_EQ(Caption(window.Display())->GetCaptionText(), "Lightning talk");
    // Zero, 30 s and 60 s. The zero threshold is there because the dialog was left with counting
    // on.
    EXPECT_EQ(window.Display().m_arThresholds.GetSize(), 3);
}

TEST_F(TalkTimerTest, PlusAndMinusAtTheEdges)
{
    CKivoTimerWindow window;
    window.NewTalkTimer(Talk("Talk", 1200, 300, 60));
    // A new talk counts as modified until it is saved. Without this the check further down that +
    // and - leave the file unmodified could not pass.
    ASSERT_TRUE(window.SaveAs(PathOf("talk.kdp")));
    CDisplayMgr& display = window.Display();
    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The time shown after the key, not the step, so the rows build on each other and their
        // order matters: 1200, 1260, 1270, 1210 and so on. The last row ends at 1200 again, which
        // the next part starts from.
        double after;
    };
    // Stopped: a minute, or ten seconds with Ctrl or Shift; the keypad's too.
    const Key keys[] = {
        {Qt::Key_Plus, Qt::NoModifier, 1260},     {Qt::Key_Plus, Qt::ControlModifier, 1270},
        {Qt::Key_Minus, Qt::NoModifier, 1210},    {Qt::Key_Underscore, Qt::ShiftModifier, 1200},
        {Qt::Key_Equal, Qt::NoModifier, 1260},    {Qt::Key_Minus, Qt::KeypadModifier, 1200},
        {Qt::Key_Plus, Qt::KeypadModifier, 1260}, {Qt::Key_Minus, Qt::KeypadModifier, 1200},
    };
    for (const Key& key : keys)
    {
        QTest::keyClick(&window, key.key, key.modifiers);
        EXPECT_DOUBLE_EQ(display.GetTime(), key.after);
    }
    // Adding time to a timer is no change of its file.
    EXPECT_FALSE(window.IsModified());

    // Stopped near zero, a minute off stops at zero.
    window.StartTimer();
    // 1200 - 1170 leaves 30 s, less than the minute that the next key takes off. A stopped timer
    // ends at 0 there and not at -30.
    Advance(1170);
    window.StopTimer();
    EXPECT_DOUBLE_EQ(display.GetTime(), 30);
    QTest::keyClick(&window, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(display.GetTime(), 0);

    // Running past zero it counts on, in the last threshold's colours.
    QTest::keyClick(&window, Qt::Key_Plus);
    window.StartTimer();
    Advance(90);
    // The clock was moved by hand, so the tick is called by hand as well before the threshold in
    // force is read. The minute added at zero less 90 s gives -30.
    window.Tick();
    EXPECT_DOUBLE_EQ(display.GetTime(), -30);
    ASSERT_NE(display.GetThreshold(), nullptr);
    EXPECT_EQ(display.GetThreshold()->GetTime(), 0);
    EXPECT_EQ(display.GetThreshold()->GetHiColor(), 0x000000FFu);
    // The width chosen for "20:00" also holds "-0:30", so going past zero does not resize the
    // digits.
    EXPECT_EQ(TimeBar(display)->m_nCharCount, 5);
    SaveForLook(window, "talk-overtime.png");
    // While the timer runs past zero, minus is not held at 0 as it was when stopped: -30 becomes
    // -90, and two presses of + bring it to 30.
    QTest::keyClick(&window, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(display.GetTime(), -90);
    QTest::keyClick(&window, Qt::Key_Plus);
    QTest::keyClick(&window, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(display.GetTime(), 30);
    window.Tick();
    // At 30 s left the threshold at 60 applies: the one in force is the smallest that is not below
    // the time left. With the time below zero, the lowest threshold stays in force.
    EXPECT_EQ(display.GetThreshold()->GetTime(), 60);

    // Without a zero threshold the final call's colours go on past zero.
    display.m_arThresholds.RemoveAt(0);
    Advance(60);
    window.Tick();
    EXPECT_DOUBLE_EQ(display.GetTime(), -30);
    EXPECT_EQ(display.GetThreshold()->GetTime(), 60);

    // A countdown moves its end, which is a change of the display.
    window.SetDisplayMode(CW_MODE_COUNTDOWN);
    const double before = display.GetTime();
    QTest::keyClick(&window, Qt::Key_Plus);
    // The change is measured from the value before, with a small tolerance instead of the exact
    // comparison used for the timer.
    EXPECT_NEAR(display.GetTime(), before + 60, 1e-3);

    // Stopwatch and clock: nothing.
    for (const int mode : {CW_MODE_STOPWATCH, CW_MODE_CLOCK})
    {
        window.SetDisplayMode(mode);
        // Starting and moving on 5 s gives the stopwatch a value other than zero, so a key that
        // wrongly took time off would show.
        window.StartTimer();
        Advance(5);
        const double shown = display.GetTime();
        QTest::keyClick(&window, Qt::Key_Plus);
        QTest::keyClick(&window, Qt::Key_Minus, Qt::ShiftModifier);
        EXPECT_DOUBLE_EQ(display.GetTime(), shown);
        // The direct call reports by its return value that these modes have no time to add to.
        EXPECT_FALSE(window.AddTime(60));
    }
}

// + adds the minute the menu says it adds, whatever Shift typing + takes on
// the keyboard (Shift with = on many); ten seconds take Ctrl there, or Shift
// where Shift is no part of the character.
TEST_F(TalkTimerTest, PlusAddsAMinuteWhateverShiftTypingItTakes)
{
    CKivoTimerWindow window;
    window.NewTalkTimer(Talk("Talk", 1200, 300, 60));
    CDisplayMgr& display = window.Display();
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers control = Qt::ControlModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // Shift counts as the "ten seconds" modifier only where it is not needed to type the
    // character. Shift with + arrives as Key_Plus on a keyboard with + above =, so it stays a
    // minute; where + has its own key, Shift turns it into *, which gives ten seconds. The
    // keypad's + needs no Shift, so Shift means ten seconds there.
    const struct
    {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double step;
    } keys[] = {
        {"+ of its own key", Qt::Key_Plus, Qt::NoModifier, 60},
        {"+ as Shift with =", Qt::Key_Plus, shift, 60},
        {"=", Qt::Key_Equal, Qt::NoModifier, 60},
        {"= as Shift with 0", Qt::Key_Equal, shift, 60},
        {"-", Qt::Key_Minus, Qt::NoModifier, -60},
        {"Ctrl with +", Qt::Key_Plus, control, 10},
        {"Ctrl with + as Shift with =", Qt::Key_Plus, control | shift, 10},
        {"Ctrl with =", Qt::Key_Equal, control, 10},
        {"Ctrl with -", Qt::Key_Minus, control, -10},
        {"_ as Shift with -", Qt::Key_Underscore, shift, -10},
        {"* as Shift with +", Qt::Key_Asterisk, shift, 10},
        {"* of its own key", Qt::Key_Asterisk, Qt::NoModifier, 0},
        {"keypad +", Qt::Key_Plus, keypad, 60},
        {"Shift with keypad +", Qt::Key_Plus, keypad | shift, 10},
        {"Shift with keypad -", Qt::Key_Minus, keypad | shift, -10},
    };
    for (const auto& key : keys)
    {
        // Each row is measured from the time before its key, so rows can be added or moved freely
        // as long as the stopped timer stays above zero, where minus would be cut short.
        const double before = display.GetTime();
        QTest::keyClick(&window, key.key, key.modifiers);
        EXPECT_DOUBLE_EQ(display.GetTime() - before, key.step) << key.what;
    }
    // The menu shows the keys that work on every keyboard.
    QMenu* menu = Menu(window, QStringLiteral("&Display"));
    ASSERT_NE(menu, nullptr);
    // The part after the tab is the key shown beside the item, and it must match the text exactly,
    // so renaming an item or its key means changing it here.
    EXPECT_NE(MenuItem(menu, QStringLiteral("Add a Mi&nute\t+")), nullptr);
    EXPECT_NE(MenuItem(menu, QStringLiteral("Add 10 S&econds\tCtrl++")), nullptr);
    EXPECT_NE(MenuItem(menu, QStringLiteral("Take Off &10 Seconds\tCtrl+-")), nullptr);
}

TEST_F(TalkTimerTest, LapsAddRowsThatCopyAsTabSeparatedText)
{
    CKivoTimerWindow window;
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window, and the window system may activate it some time after
    // the call, so the test waits before it relies on focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(window.Display().GetMode(), CW_MODE_STOPWATCH);
    EXPECT_FALSE(window.IsLapTimesShown());
    QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(window.IsLapTimesShown());
    // The stopwatch's ten digits leave no room beside them on the test's
    // 800 pixel screen.
    EXPECT_EQ(window.LapTimesArea(), Qt::BottomDockWidgetArea);

    CLapList& laps = window.LapList();
    QTest::keyClick(&window, Qt::Key_Space);
    Advance(61.23);
    QTest::keyClick(&window, Qt::Key_L);
    Advance(30.5);
    // The list has the focus; the window's keys still work.
    laps.setFocus();
    // The key is sent to the list and not to the window, so the lap is counted only if the list
    // passes on the keys it has no use for.
    QTest::keyClick(&laps, Qt::Key_L);
    Advance(3725.01);
    QTest::keyClick(&laps, Qt::Key_L);
    ASSERT_EQ(laps.LapCount(), 3);
    // The lap time is counted from the previous lap, the split from the start: 61.23 + 30.5 =
    // 91.73 s is 1:31.73, and with 3725.01 s more it is 3816.74 s, or 1:03:36.74. Hours appear
    // just in the rows that reach one.
    const QString text = QStringLiteral("Lap\tLap time\tSplit\n"
                                        "1\t1:01.23\t1:01.23\n"
                                        "2\t0:30.50\t1:31.73\n"
                                        "3\t1:02:05.01\t1:03:36.74\n");
    EXPECT_EQ(laps.Text(), text);
    // Emptied first, so that the text found below can only come from the copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(&laps, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), text);
    window.Tick();
    SaveForLook(window, "lap-list.png");

    // A running stopwatch does not reset; stopped, Reset empties the list.
    QTest::keyClick(&window, Qt::Key_R);
    EXPECT_EQ(laps.LapCount(), 3);
    // Space stops the stopwatch it started above. Reset has an effect only from here on, and it
    // takes the rows with it.
    QTest::keyClick(&window, Qt::Key_Space);
    QTest::keyClick(&window, Qt::Key_R);
    EXPECT_EQ(laps.LapCount(), 0);

    // A lap of the timer is no row; the laps are not part of the file.
    window.SetDisplayMode(CW_MODE_TIMER);
    window.StartTimer();
    window.LapTimer();
    // Still none after a lap in timer mode: the list is for the stopwatch.
    EXPECT_EQ(laps.LapCount(), 0);
    QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(window.IsLapTimesShown());
}

TEST_F(TalkTimerTest, RecentFilesNewestFirstAndAMissingOneGoes)
{
    CKivoTimerWindow window;
    QStringList paths;
    // Nine files, one more than the list holds, so the oldest has to fall out.
    for (int i = 1; i <= 9; ++i)
    {
        // The temporary byte array behind constData() lives until the end of this statement, and
        // PathOf has made its own string by then.
        paths.append(PathOf(QStringLiteral("talk%1.kdp").arg(i).toLatin1().constData()));
        ASSERT_TRUE(window.SaveAs(paths.last()));
    }
    // Opening an older one brings it to the front.
    ASSERT_TRUE(window.OpenFile(paths[3]));
    // talk4 moves to the front and is not listed twice; talk9 down to talk5, talk3 and talk2
    // follow. talk1, the first one saved, is the one that dropped out.
    const QStringList expected = {paths[3], paths[8], paths[7], paths[6],
                                  paths[5], paths[4], paths[2], paths[1]};
    EXPECT_EQ(CRecentFiles::Files(), expected);
    std::string stored;
    ASSERT_TRUE(OpenSettingsKey(CKivoTimerSettings::keyPath)->QueryText("RecentFiles", stored));
    // Stored as a single text with one path per line, newest first, and a line break after the
    // last one too.
    EXPECT_EQ(QString::fromStdString(stored), expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    QMenu* file = Menu(window, QStringLiteral("&File"));
    // The menu is not opened on the screen here, so the signal that opening it would send is sent
    // by hand before the entries are read.
    Q_EMIT file->aboutToShow();
    QMenu* recent = window.RecentMenu();
    ASSERT_EQ(recent->actions().size(), 8);
    // The number is the entry's mnemonic. What stands between it and the file name is left open,
    // so the way the folder is shown may change.
    EXPECT_TRUE(recent->actions()[0]->text().startsWith(QStringLiteral("&1 ")));
    EXPECT_TRUE(recent->actions()[0]->text().endsWith(QStringLiteral("talk4.kdp")));

    // The file went away: choosing it says so and takes it off.
    ASSERT_TRUE(QFile::remove(paths[8]));
    // The second entry is talk9, the file just removed, since talk4 is first.
    recent->actions()[1]->trigger();
    ASSERT_EQ(Prompter().Texts().size(), 1u);
    EXPECT_EQ(Prompter().Texts()[0], "Unable to open " + paths[8].toStdString() + ".");
    // The failed opening must leave the window with the file it had.
    EXPECT_EQ(window.FilePath(), paths[3]);
    EXPECT_FALSE(CRecentFiles::Files().contains(paths[8]));
    // Eight less the missing one. talk1 does not come back to fill the place.
    EXPECT_EQ(CRecentFiles::Files().size(), 7);
}
