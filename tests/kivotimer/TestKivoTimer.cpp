/*
 * Drives the timer's main window from end to end in a temporary home, with a frozen clock and a
 * scripted prompter standing in for the user. Tests act on a window through its methods, keys,
 * menus or display notifications, then compare display state, file bytes, settings and message
 * texts. Windows opened one after another in their own blocks share the home, so what one leaves
 * there is what the next finds. Calls that open a modal dialog do not return until it closes, so a
 * zero-delay timer queued beforehand answers it. The prompter, clock and environment belong to the
 * whole process and have to be put back.
 */
#include "AcceleratorClashes.h"
#include "CClock.h"
#include "CDisplayView.h"
#include "CKeptDisplays.h"
#include "CKivoTimerAboutDlg.h"
#include "CKivoTimerPrompter.h"
#include "CKivoTimerSettings.h"
#include "CKivoTimerWindow.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CSettingsKey.h"
#include "CTalkTimer.h"
#include "CTalkTimerDlg.h"
#include "CTempHome.h"
#include "DisplaySetup.h"
#include "KivoDisplay.h"
#include "SettingsKeyAccess.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>

namespace
{
// Binary mode gives the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a test that compares two reads should first make sure that one of them is not empty.
std::string ReadBytes(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The cast is unchecked: it holds only while the scripted prompter is the installed one. A test
// that installs CKivoTimerPrompter has to put the scripted one back before it calls this, and
// before TearDown does.
CScriptedPrompter& Prompter()
{
    return static_cast<CScriptedPrompter&>(*CPrompter::Current());
}

// Gives the first bar, in display order, that is a CBarTime or derived from it, and null when
// there is none. In the default display bar 0 is a caption, so bar 1 comes back.
CBarTime* TimeBar(CDisplayMgr& display)
{
    for (int i = 0; i < display.GetBarCount(); ++i)
    {
        if (auto* time = dynamic_cast<CBarTime*>(display.GetBar(i)))
            return time;
    }
    return nullptr;
}

// Saves the window's picture for a look when LOTWICK_PNG_DIR names a folder.
void SaveForLook(QWidget& window, const char* name)
{
    // An unset variable and an empty one both read as empty, so an ordinary run writes no
    // pictures.
    const QByteArray folder = qgetenv("LOTWICK_PNG_DIR");
    if (!folder.isEmpty())
        window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QLatin1String(name)));
}

// The item of a menu of the window's menu bar, by their texts.
QAction* MenuItem(CKivoTimerWindow& window, const QString& menuText, const QString& itemText)
{
    // Texts are compared whole, with the ampersand of the access key and the tab before a
    // shortcut, as in "&Lap\tL". Submenus are not searched, and null means that no such item was
    // found.
    for (QAction* menu : window.menuBar()->actions())
    {
        if (menu->text() != menuText || menu->menu() == nullptr)
            continue;
        for (QAction* item : menu->menu()->actions())
        {
            if (item->text() == itemText)
                return item;
        }
    }
    return nullptr;
}

// Brackets each test with a known prompter and clock. The windows are locals of the test bodies,
// so they are gone before TearDown runs and before the home is destroyed.
class KivoTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running, so no test works without its
        // home.
        ASSERT_TRUE(home.isValid());
        Prompter().Clear();
        // Time now moves only through CClock::Advance, which takes milliseconds. That is what lets
        // the tests compare display times exactly.
        CClock::Freeze(1245000000000);
    }
    void TearDown() override
    {
        // Whatever the test left unanswered must not hold up the next.
        QCoreApplication::processEvents();
        // Cleared after the event loop has run, so that messages raised by those last events go
        // too.
        Prompter().Clear();
        CClock::UseSystem();
    }

    // Joins names and creates nothing. A name may hold a subfolder, as in "talks/monday.kdp", and
    // the test then makes that folder itself if it needs it.
    QString PathOf(const char* name) const
    {
        return QDir(home.path()).filePath(QLatin1String(name));
    }

    // Google Test builds a new fixture object for each test, so each one starts with its own home.
    CTempHome home;
};
} // namespace

TEST_F(KivoTimerTest, StartsWithTheDefaultDisplay)
{
    CKivoTimerWindow window;
    CDisplayMgr& display = window.Display();
    // Fatal on purpose: the next two lines use bars 0 and 1 without a check of their own.
    ASSERT_EQ(display.GetBarCount(), 2);
    EXPECT_EQ(display.GetBar(0)->GetType(), barCaption);
    EXPECT_EQ(display.GetBar(1)->GetType(), barTimeDigital);
    EXPECT_EQ(display.GetMode(), CW_MODE_STOPWATCH);
    EXPECT_EQ(display.GetProfile().m_nMaxDigitHeight, 400);
    EXPECT_EQ(display.GetProfile().m_bScoreboard, 1);
    EXPECT_EQ(display.m_pIODeviceManager, &window.Devices());
    EXPECT_EQ(display.m_strSettingsKey, CKivoTimerSettings::keyPath);
    EXPECT_FALSE(window.IsModified());
    EXPECT_TRUE(window.FilePath().isEmpty());
    // The [*] is Qt's placeholder for the mark of unsaved changes. windowTitle() returns it as
    // written, so the expected text is the same for a changed and an unchanged display;
    // isWindowModified() tells the two apart.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Untitled[*] - Kivo Timer"));
    // Hundredths want a quick timer.
    EXPECT_EQ(window.TickInterval(), 10);
    // 600 is the lower bound of the display's width, whatever its digits need;
    // ModesSwitchTheTimeFormat checks the exact rule.
    EXPECT_GE(window.View().DisplaySize().width(), 600);
}

TEST_F(KivoTimerTest, SaveAndOpenGiveTheSameFile)
{
    const QString path = PathOf("talk.kdp");
    {
        CKivoTimerWindow window;
        window.SetDisplayMode(CW_MODE_TIMER);
        // The start time is in seconds, so this is a timer of twenty minutes. Neither it nor the
        // mode is a default, which shows that the second window got both from the file.
        window.Display().GetClockWorks().m_timer.m_dStartTime = 1200.0;
        ASSERT_TRUE(window.SaveAs(path));
        EXPECT_FALSE(window.IsModified());
        EXPECT_EQ(window.FilePath(), path);
        EXPECT_EQ(CKivoTimerSettings::LastFile(), path);
    }
    const std::string saved = ReadBytes(path);
    // Without this check, two failed reads would compare as equal further down.
    ASSERT_FALSE(saved.empty());

    CKivoTimerWindow window;
    ASSERT_TRUE(window.OpenFile(path));
    EXPECT_FALSE(window.IsModified());
    EXPECT_EQ(window.Display().GetMode(), CW_MODE_TIMER);
    EXPECT_EQ(window.Display().GetClockWorks().m_timer.m_dStartTime, 1200.0);
    // The file's timer format has no hundredths, so the window slows from the 10 of a new
    // stopwatch to 50.
    EXPECT_EQ(window.TickInterval(), 50);
    ASSERT_TRUE(window.Save());
    EXPECT_EQ(ReadBytes(path), saved);
    EXPECT_TRUE(Prompter().Texts().empty());

    // A save killed half-way left its temporary file: opening removes it.
    const QString stale = PathOf("talk.kdp.9999999.new");
    {
        // The block's end closes the file, so its bytes are on disk before the window opens the
        // display beside it.
        QFile half(stale);
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        half.write("half");
    }
    ASSERT_TRUE(window.OpenFile(path));
    EXPECT_FALSE(QFileInfo::exists(stale));
}

TEST_F(KivoTimerTest, CommandLineAndLastFile)
{
    const QString existing = PathOf("existing.kdp");
    {
        CKivoTimerWindow window;
        window.SetDisplayMode(CW_MODE_COUNTDOWN);
        ASSERT_TRUE(window.SaveAs(existing));
    }
    {
        // The file used last comes back.
        CKivoTimerWindow window;
        // An empty path means that no file was named on the command line.
        window.StartWith(QString());
        EXPECT_EQ(window.FilePath(), existing);
        EXPECT_EQ(window.Display().GetMode(), CW_MODE_COUNTDOWN);
    }
    const QString fresh = PathOf("fresh.kdp");
    CKivoTimerWindow window;
    // A path that does not exist yet becomes the name of a new display. It starts as a stopwatch,
    // not with the countdown of the file used last, and nothing is written until Save.
    window.StartWith(fresh);
    EXPECT_EQ(window.FilePath(), fresh);
    EXPECT_EQ(window.Display().GetMode(), CW_MODE_STOPWATCH);
    EXPECT_FALSE(QFileInfo::exists(fresh));
    ASSERT_TRUE(window.Save());
    EXPECT_TRUE(QFileInfo::exists(fresh));
    EXPECT_TRUE(Prompter().Texts().empty());
}

TEST_F(KivoTimerTest, AsksBeforeDroppingUnsavedChanges)
{
    CKivoTimerWindow window;
    window.SetDisplayMode(CW_MODE_CLOCK);
    ASSERT_TRUE(window.IsModified());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Untitled[*] - Kivo Timer"));
    EXPECT_TRUE(window.isWindowModified());

    // The prompter answers at the moment it is asked, so the answer has to be queued before the
    // call that raises the question.
    Prompter().QueueAnswer(CPrompter::AnswerCancel);
    // Cancel makes NewDisplay return false and leaves the changed display in place; No, further
    // down, drops it and gives the default stopwatch.
    EXPECT_FALSE(window.NewDisplay());
    EXPECT_EQ(window.Display().GetMode(), CW_MODE_CLOCK);
    const auto messages = Prompter().Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Save changes to Untitled?");
    EXPECT_EQ(messages[0].buttons, CPrompter::YesNoCancel);

    Prompter().QueueAnswer(CPrompter::AnswerNo);
    EXPECT_TRUE(window.NewDisplay());
    EXPECT_EQ(window.Display().GetMode(), CW_MODE_STOPWATCH);
    EXPECT_FALSE(window.IsModified());

    // Yes saves first.
    const QString path = PathOf("kept.kdp");
    ASSERT_TRUE(window.SaveAs(path));
    window.SetDisplayMode(CW_MODE_TIMER);
    // Cleared before the answer is queued, so that the list compared below holds this one
    // question.
    Prompter().Clear();
    Prompter().QueueAnswer(CPrompter::AnswerYes);
    EXPECT_TRUE(window.NewDisplay());
    EXPECT_EQ(Prompter().Texts(), std::vector<std::string>{"Save changes to kept.kdp?"});
    // A second window reads the file from disk, which proves that Yes wrote the timer mode before
    // the first window moved on to a new display.
    CKivoTimerWindow reopened;
    ASSERT_TRUE(reopened.OpenFile(path));
    EXPECT_EQ(reopened.Display().GetMode(), CW_MODE_TIMER);

    // Closing asks too.
    reopened.show();
    reopened.SetDisplayMode(CW_MODE_CLOCK);
    Prompter().Clear();
    Prompter().QueueAnswer(CPrompter::AnswerCancel);
    // QWidget::close() returns false when the window refuses the close event, which is how Cancel
    // keeps it open.
    EXPECT_FALSE(reopened.close());
    EXPECT_TRUE(reopened.isVisible());
    Prompter().QueueAnswer(CPrompter::AnswerNo);
    EXPECT_TRUE(reopened.close());
}

TEST_F(KivoTimerTest, ModesSwitchTheTimeFormat)
{
    CKivoTimerWindow window;
    window.show();
    // Each row names a mode with the format it brings, the tick interval and the picture's file
    // name. The length of the format is also the expected character count: "H:MM:SS.th" gives 10
    // and "HH:MM:SS" gives 8.
    struct Case
    {
        int mode;
        const char* format;
        int interval;
        const char* png;
    };
    // A new window is already a stopwatch, so that mode comes last; this way each row is a real
    // switch from another mode.
    const Case cases[] = {
        {CW_MODE_CLOCK, "HH:MM:SS", 50, "kivotimer-clock.png"},
        {CW_MODE_TIMER, "H:MM:SS", 50, "kivotimer-timer.png"},
        {CW_MODE_COUNTDOWN, "D HH:MM:SS", 50, "kivotimer-countdown.png"},
        {CW_MODE_STOPWATCH, "H:MM:SS.th", 10, "kivotimer-stopwatch.png"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        window.SetDisplayMode(c.mode);
        EXPECT_EQ(window.Display().GetMode(), c.mode);
        // Looked up again in each round, so the test does not depend on the same bar object living
        // through a mode switch.
        CBarTime* time = TimeBar(window.Display());
        ASSERT_NE(time, nullptr);
        EXPECT_STREQ(CBarTime::GetFormatName(time->m_nFormat), c.format);
        EXPECT_EQ(time->m_nCharCount, static_cast<int>(std::strlen(c.format)));
        EXPECT_EQ(window.TickInterval(), c.interval);
        // The digits decide the width once they need more than 600: with the 8 characters of
        // "HH:MM:SS" that takes a digit width above 75.
        EXPECT_EQ(window.View().DisplaySize().width(),
                  std::max(600, time->m_nCharCount * time->m_nDigitWidth));
        // The window fits the display, narrower as well as wider.
        EXPECT_EQ(window.View().width(), window.View().sizeHint().width());
        window.Tick();
        SaveForLook(window, c.png);
    }
    // A format chosen by the user stays.
    TimeBar(window.Display())->m_nFormat = 7;
    // The loop left the window as a stopwatch, so this is the same kind of switch that brought
    // H:MM:SS above; here it has to leave the bar's format alone.
    window.SetDisplayMode(CW_MODE_TIMER);
    EXPECT_EQ(TimeBar(window.Display())->m_nFormat, 7);
}

TEST_F(KivoTimerTest, KeysStartStopLapAndReset)
{
    CKivoTimerWindow window;
    window.show();
    CDisplayMgr& display = window.Display();

    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_TRUE(display.IsRunning());
    CClock::Advance(2500);
    QTest::keyClick(&window, Qt::Key_L);
    EXPECT_TRUE(display.IsLapping());
    CClock::Advance(1000);
    // The lap holds the shown time at 2.5 while the watch runs on underneath: after the second L,
    // the stop shows 2.5 + 1.0 = 3.5.
    EXPECT_DOUBLE_EQ(display.GetTime(), 2.5);
    QTest::keyClick(&window, Qt::Key_L);
    EXPECT_FALSE(display.IsLapping());
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_FALSE(display.IsRunning());
    EXPECT_DOUBLE_EQ(display.GetTime(), 3.5);
    // Qt has separate codes for the main Return key and the keypad's Enter, so both are tried.
    QTest::keyClick(&window, Qt::Key_Enter);
    EXPECT_TRUE(display.IsRunning());
    // Reset waits until the watch is stopped.
    QTest::keyClick(&window, Qt::Key_R);
    // The watch is running here, yet the time is exactly 3.5, because the clock has not been
    // advanced since the restart. A reset that got through would show 0.
    EXPECT_DOUBLE_EQ(display.GetTime(), 3.5);
    QTest::keyClick(&window, Qt::Key_Space);
    QTest::keyClick(&window, Qt::Key_R);
    EXPECT_DOUBLE_EQ(display.GetTime(), 0.0);
    // Running and stopping is not a change of the file.
    EXPECT_FALSE(window.IsModified());
}

TEST_F(KivoTimerTest, FullScreenAndBack)
{
    CKivoTimerWindow window;
    window.show();
    // Taken before the switch to full screen, as the reference for the proportions and for the
    // size to come back to.
    const QSize display = window.View().DisplaySize();
    window.SetFullScreen(true);
    EXPECT_TRUE(window.isFullScreen());
    EXPECT_FALSE(window.menuBar()->isVisible());
    // The display fills the screen as far as its proportions allow.
    const QRect target = window.View().TargetRect();
    const QRect view = window.View().rect();
    EXPECT_TRUE(view.contains(target));
    // A margin all round, the same on both sides.
    EXPECT_GT(target.left(), 0);
    EXPECT_GT(target.top(), 0);
    // QRect::right() is left + width - 1, hence the extra 1 in the margin on the far side. In a
    // view 800 wide, a target at 20 with width 760 has its right edge at 779, and 800 - 779 - 1
    // gives 20 again. An odd remainder may differ by one pixel.
    EXPECT_LE(std::abs(target.left() - (view.width() - target.right() - 1)), 1);
    EXPECT_LE(std::abs(target.top() - (view.height() - target.bottom() - 1)), 1);
    // Keeping the proportions means that just one direction may come near the view's edge, so
    // either one is enough.
    EXPECT_TRUE(target.width() >= view.width() * 0.9 || target.height() >= view.height() * 0.9);
    // The tolerance leaves room for a target rounded to whole pixels.
    EXPECT_NEAR(static_cast<double>(target.width()) / target.height(),
                static_cast<double>(display.width()) / display.height(), 0.02);
    window.Tick();
    SaveForLook(window, "kivotimer-fullscreen.png");
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_TRUE(window.menuBar()->isVisible());
    EXPECT_FALSE(window.View().IsFitted());

    // Maximized, the display grows into the window too, under the menus.
    window.showMaximized();
    // Fitting follows the maximized state as well as full screen, and showNormal() has to end it
    // again.
    EXPECT_TRUE(window.View().IsFitted());
    EXPECT_TRUE(window.menuBar()->isVisible());
    window.showNormal();
    EXPECT_FALSE(window.View().IsFitted());
    // Back in a window the size of the display, or as much of it as the
    // screen has room for.
    EXPECT_EQ(window.View().width(), window.View().sizeHint().width());
    EXPECT_LE(window.View().width(), display.width());
}

TEST_F(KivoTimerTest, IconAndAboutBox)
{
    CKivoTimerWindow window;
    // An icon that failed to load would have no sizes, so the smallest and the largest expected
    // ones are looked for by name.
    const QList<QSize> sizes = window.windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(256, 256)));

    // Help > About Kivo Timer opens the box; OK closes it.
    QAction* about = MenuItem(window, QStringLiteral("&Help"), QStringLiteral("&About Kivo Timer"));
    ASSERT_NE(about, nullptr);
    // The texts are copied out while the box is open, because it has closed by the time trigger()
    // returns.
    QString title, name, line;
    bool closed = false;
    QTimer::singleShot(0,
                       [&]
                       {
                           // Another dialog, or none, leaves closed false, so the check after
                           // trigger() fails instead of comparing texts that were not read.
                           auto* box =
                               dynamic_cast<CKivoTimerAboutDlg*>(QApplication::activeModalWidget());
                           if (box == nullptr)
                               return;
                           title = box->windowTitle();
                           name = box->TitleLine()->text();
                           line = box->DescriptionLine()->text();
                           SaveForLook(*box, "kivotimer-about.png");
                           QTest::mouseClick(box->OkButton(), Qt::LeftButton);
                           closed = true;
                       });
    // Runs the box's own event loop, in which the timer queued above fires, and returns after OK
    // has been clicked.
    about->trigger();
    EXPECT_TRUE(closed);
    EXPECT_EQ(title, QStringLiteral("About Kivo Timer"));
    EXPECT_EQ(name, QStringLiteral("Kivo Timer 5.26"));
    EXPECT_FALSE(line.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(KivoTimerTest, DisplayMenuOffersWhatTheModeAndStateAllow)
{
    CKivoTimerWindow window;
    QMenu* menu = nullptr;
    for (QAction* item : window.menuBar()->actions())
    {
        if (item->text() == QStringLiteral("&Display"))
            menu = item->menu();
    }
    ASSERT_NE(menu, nullptr);
    const QString names[] = {QStringLiteral("&Start\tSpace"), QStringLiteral("St&op\tSpace"),
                             QStringLiteral("&Lap\tL"), QStringLiteral("&Reset\tR")};
    // Builds one digit for each of the four items, so that a whole menu state is compared at once:
    // "1001" means that Start and Reset can be chosen. A missing item counts as 0; the
    // expectations "1001" and "0110" together show that all four are found.
    auto enabled = [&]
    {
        // The window sets the items' states when the menu is about to show. Emitting the signal
        // does that without popping the menu up.
        Q_EMIT menu->aboutToShow();
        std::string states;
        for (const QString& name : names)
        {
            QAction* action = MenuItem(window, QStringLiteral("&Display"), name);
            states += action != nullptr && action->isEnabled() ? '1' : '0';
        }
        return states;
    };
    // Start, Stop, Lap, Reset.
    EXPECT_EQ(enabled(), "1001");
    window.Display().Start();
    EXPECT_EQ(enabled(), "0110");
    window.Display().Stop();
    // A clock has nothing to start, stop, lap or reset. The timer mode after it shows that the
    // items come back.
    window.SetDisplayMode(CW_MODE_CLOCK);
    EXPECT_EQ(enabled(), "0000");
    window.SetDisplayMode(CW_MODE_TIMER);
    EXPECT_EQ(enabled(), "1001");
}

TEST_F(KivoTimerTest, EachMenuGivesEveryLetterToOneItem)
{
    // A letter that two items of a menu share only moves between them when
    // typed: neither is chosen.
    CKivoTimerWindow window;
    for (QAction* title : window.menuBar()->actions())
    {
        // A menu bar entry without a menu would have no items to walk, so the test stops there.
        ASSERT_NE(title->menu(), nullptr);
        std::map<QChar, QString> owners;
        for (const QAction* item : title->menu()->actions())
        {
            const QString text = item->text();
            // The access key is the character after the ampersand: "&Start\tSpace" gives s and
            // "St&op\tSpace" gives o. Separators, texts without an ampersand and one that ends in
            // it have no letter to check.
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            if (item->isSeparator() || at < 0 || at + 1 >= text.size())
                continue;
            // Access keys ignore case, so S and s have to count as the same letter.
            const QChar letter = text[at + 1].toLower();
            // emplace leaves an existing entry alone, so after a clash owner still points to the
            // first item with that letter, and the message can name both.
            const auto [owner, first] = owners.emplace(letter, text);
            EXPECT_TRUE(first) << title->text().toStdString() << ": " << owner->second.toStdString()
                               << " / " << text.toStdString();
        }
    }
}

// Each page of the display's sheet in every mode, as Kivo Timer shows it, and
// its own dialogs give each letter to one control: typed with Alt, a shared
// letter only moves between its owners.
TEST_F(KivoTimerTest, PropertySheetAndDialogsGiveEveryLetterToOneControl)
{
    CKivoTimerWindow window;
    window.show();
    {
        // Neither of the two dialogs is shown or run: their texts can be gathered as soon as they
        // are built, so no timer is needed.
        CTalkTimerDlg dialog(CTalkTimer(), &window);
        EXPECT_EQ(Clashes(DialogTexts(dialog)), QStringList());
    }
    {
        CKivoTimerAboutDlg dialog(&window);
        EXPECT_EQ(Clashes(DialogTexts(dialog)), QStringList());
    }
    for (int mode : {CW_MODE_CLOCK, CW_MODE_STOPWATCH, CW_MODE_TIMER, CW_MODE_COUNTDOWN})
    {
        window.SetDisplayMode(mode);
        // Stays false if no sheet came up, so a mode whose pages were not looked at cannot pass
        // unnoticed.
        bool seen = false;
        QTimer::singleShot(0,
                           [&]
                           {
                               QWidget* sheet = QApplication::activeModalWidget();
                               if (sheet == nullptr)
                                   return;
                               seen = true;
                               auto* tabs = sheet->findChild<QTabWidget*>();
                               ASSERT_NE(tabs, nullptr);
                               for (int page = 0; page < tabs->count(); ++page)
                               {
                                   // Each page is brought to the front and pending events are run
                                   // before the texts are gathered. The whole sheet is passed on,
                                   // not just the page, so that letters of a page can also clash
                                   // with those around it.
                                   tabs->setCurrentIndex(page);
                                   QApplication::processEvents();
                                   EXPECT_EQ(Clashes(DialogTexts(*sheet)), QStringList())
                                       << "mode " << mode << ": "
                                       << tabs->tabText(page).toStdString();
                               }
                               // Ends the sheet's event loop; until then ShowProperties() below
                               // does not return.
                               sheet->close();
                           });
        window.ShowProperties();
        EXPECT_TRUE(seen);
    }
}

TEST_F(KivoTimerTest, RightClickShowsTheDisplayMenuAlsoFullScreen)
{
    CKivoTimerWindow window;
    window.show();
    window.SetFullScreen(true);
    QWidget& view = window.View();
    const QPoint at = view.rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, view.mapToGlobal(at));
    // sendEvent calls the view's handler directly, so the menu is already open when it returns. No
    // timer is needed, as opening this menu does not wait for a choice.
    QCoreApplication::sendEvent(&view, &click);
    ASSERT_TRUE(window.DisplayMenu()->isVisible());
    // Its Full Screen item brings the window back.
    QAction* fullScreen =
        MenuItem(window, QStringLiteral("&Display"), QStringLiteral("&Full Screen"));
    ASSERT_NE(fullScreen, nullptr);
    EXPECT_TRUE(fullScreen->isChecked());
    // The popup is closed first, as it would be after a click, and its item is then triggered on
    // its own.
    window.DisplayMenu()->hide();
    fullScreen->trigger();
    EXPECT_FALSE(window.isFullScreen());
}

TEST_F(KivoTimerTest, WindowGrownByItsDisplayStaysOnTheScreen)
{
    CKivoTimerWindow window;
    window.show();
    const QRect available = window.screen()->availableGeometry();
    // Puts about the right half of the window beyond the screen's right edge and leaves 50 pixels
    // above its bottom. With a right edge at 799 and a width of 600 the window starts at 499 and
    // would reach 1099.
    window.move(available.right() - window.width() / 2, available.bottom() - 50);
    QCoreApplication::processEvents();
    TimeBar(window.Display())->m_nDigitHeight = 300;
    // Changing the bar's field alone does not tell the window anything; this notification makes it
    // lay out and size itself again, and so move back onto the screen.
    window.Display().NotifyParent(CDisplayNotifyEvent::layoutChanged);
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(available.contains(frame.topLeft()));
    // As far as it fits: a window wider or higher than the screen keeps its
    // top left corner on it.
    EXPECT_TRUE(frame.right() <= available.right() || frame.left() == available.left());
    EXPECT_TRUE(frame.bottom() <= available.bottom() || frame.top() == available.top());
}

TEST_F(KivoTimerTest, WindowComesBackWhereItWas)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The default window may be wider than the test's screen: its place
    // keeps to the left edge.
    const QPoint place = screen.topLeft() + QPoint(0, 140);
    {
        CKivoTimerWindow window;
        window.show();
        window.move(place);
        // Lets the move take effect before close() stores the window's place.
        QCoreApplication::processEvents();
        ASSERT_TRUE(window.close());
    }
    {
        CKivoTimerWindow window;
        window.RestorePlace();
        EXPECT_EQ(window.pos(), place);
        // Closed full screen, the place from before stays.
        window.show();
        window.SetFullScreen(true);
        // The stored place must not become the top left corner of the full screen window; the
        // check after this block expects the first window's place.
        ASSERT_TRUE(window.close());
    }
    EXPECT_EQ(CKivoTimerSettings::WindowPlace(), place);

    {
        // Near the screen's far corner, the window moves in as far as it
        // fits.
        CKivoTimerSettings::SetWindowPlace(screen.bottomRight() - QPoint(10, 10));
        CKivoTimerWindow window;
        window.RestorePlace();
        const QRect placed(window.pos(), window.size());
        EXPECT_TRUE(placed.right() <= screen.right() || placed.left() == screen.left());
        EXPECT_TRUE(placed.bottom() <= screen.bottom() || placed.top() == screen.top());
        // The stored place began at screen.right() - 10, so a window left where it was asked to go
        // would fail here, even if one of the two checks above let it pass.
        EXPECT_LT(placed.left(), screen.right() - 10);
    }

    // A place on no screen (a screen since unplugged) is not taken.
    CKivoTimerSettings::SetWindowPlace(screen.bottomRight() + QPoint(5000, 5000));
    CKivoTimerWindow window;
    const QPoint before = window.pos();
    // The stored place lies 5000 pixels beyond the far corner. RestorePlace has to leave the
    // window where it already was, and not merely bring it back to some visible spot.
    window.RestorePlace();
    EXPECT_EQ(window.pos(), before);
}

// The session ends Kivo Timer while a question or a dialog is open: nothing
// waits for an answer, the window closes keeping its place, and unsaved
// changes are neither written over the display's file nor dropped: the next
// start has them back, still unsaved.
TEST_F(KivoTimerTest, SessionEndClosesWithoutAskingAndKeepsTheUnsavedDisplay)
{
    // Held so that the scripted prompter can be installed again. The tests do so after each
    // Terminate(), also where they installed no other prompter themselves.
    const std::shared_ptr<CPrompter> scripted = CPrompter::Current();
    const QString path = PathOf("keynote.kdp");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint place = screen.topLeft() + QPoint(0, 120);
    std::string saved;
    {
        CKivoTimerWindow window;
        ASSERT_TRUE(window.SaveAs(path));
        // The bytes before the change, to show later that ending the session wrote nothing into
        // the display's own file.
        saved = ReadBytes(path);
        window.show();
        window.move(place);
        QCoreApplication::processEvents();
        window.SetDisplayMode(CW_MODE_TIMER);
        // The real question box of a close, ended by the session while open.
        CPrompter::Install(std::make_shared<CKivoTimerPrompter>());
        bool asking = false;
        QTimer::singleShot(0,
                           [&]
                           {
                               asking = qobject_cast<QMessageBox*>(
                                            QApplication::activeModalWidget()) != nullptr;
                               window.Terminate();
                           });
        // The unsaved mode change raises the question, and the timer then calls Terminate() from
        // inside it. close() comes back true although nobody answered.
        EXPECT_TRUE(window.close());
        EXPECT_TRUE(asking);
        CPrompter::Install(scripted);
        EXPECT_TRUE(window.IsTerminating());
        // Looks at each top-level widget of the application, so a question box left on the screen
        // is found as well as the window itself.
        for (QWidget* shown : QApplication::topLevelWidgets())
            EXPECT_FALSE(shown->isVisible()) << shown->metaObject()->className();
    }
    EXPECT_EQ(CKivoTimerSettings::WindowPlace(), place);
    EXPECT_EQ(ReadBytes(path), saved) << "the display's own file is as it was saved";
    EXPECT_EQ(CKeptDisplays::List().size(), 1);
    {
        CKivoTimerWindow window;
        // No file is named, so the kept display comes first. It brings its file's path and the
        // timer mode, while the file itself still holds the stopwatch.
        window.StartWith(QString());
        EXPECT_EQ(window.FilePath(), path);
        EXPECT_EQ(window.Display().GetMode(), CW_MODE_TIMER);
        EXPECT_TRUE(window.IsModified());
        EXPECT_TRUE(window.isWindowModified());
        EXPECT_TRUE(Prompter().Texts().empty()) << "kept here: no question about its programs";
        // Taking a kept display back removes it from the list, so a further start does not get it
        // a second time.
        EXPECT_TRUE(CKeptDisplays::List().isEmpty());
        // From here on they are the window's changes, saved where they belong.
        ASSERT_TRUE(window.Save());
    }
    {
        CKivoTimerWindow window;
        // Nothing is kept now, so this start reads the file used last and finds the timer mode
        // that Save() put there.
        window.StartWith(QString());
        EXPECT_EQ(window.Display().GetMode(), CW_MODE_TIMER);
        EXPECT_FALSE(window.IsModified());
    }

    // A new display, ended with its Save As dialog open; a start asked for
    // another file asks about the changes first.
    {
        CKivoTimerWindow window;
        window.show();
        window.SetDisplayMode(CW_MODE_COUNTDOWN);
        bool choosing = false;
        QTimer::singleShot(0,
                           [&]
                           {
                               choosing = qobject_cast<QFileDialog*>(
                                              QApplication::activeModalWidget()) != nullptr;
                               window.Terminate();
                           });
        // The display has no path yet, so Save() opens the Save As dialog. Ending the session
        // closes that dialog without a choice, and Save() returns false.
        EXPECT_FALSE(window.Save());
        EXPECT_TRUE(choosing);
        CPrompter::Install(scripted);
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(window.FilePath().isEmpty());
    }
    {
        CKivoTimerWindow window;
        // The start brings back the untitled countdown first and then has to drop it for the named
        // file. Cancel refuses that, so the countdown stays, still unsaved, and the file is not
        // opened.
        Prompter().QueueAnswer(CPrompter::AnswerCancel);
        window.StartWith(path);
        EXPECT_EQ(Prompter().Texts(), std::vector<std::string>{"Save changes to Untitled?"});
        EXPECT_TRUE(window.FilePath().isEmpty());
        EXPECT_EQ(window.Display().GetMode(), CW_MODE_COUNTDOWN);
        EXPECT_TRUE(window.IsModified());
    }

    // Nothing unsaved, nothing kept.
    {
        CKivoTimerWindow window;
        window.show();
        window.Terminate();
        CPrompter::Install(scripted);
        EXPECT_FALSE(window.isVisible());
    }
    // Also covers the countdown from the block before: its window had taken it out of the list and
    // went away without Terminate().
    EXPECT_TRUE(CKeptDisplays::List().isEmpty());
}

// Windows ended together (a logout) each keep their own changes, and each
// comes back under its own file's name.
TEST_F(KivoTimerTest, WindowsEndedTogetherEachKeepTheirOwnChanges)
{
    const std::shared_ptr<CPrompter> scripted = CPrompter::Current();
    const QString morning = PathOf("morning.kdp");
    const QString evening = PathOf("evening.kdp");
    {
        CKivoTimerWindow first;
        CKivoTimerWindow second;
        ASSERT_TRUE(first.SaveAs(morning));
        ASSERT_TRUE(second.SaveAs(evening));
        first.SetDisplayMode(CW_MODE_TIMER);
        second.SetDisplayMode(CW_MODE_COUNTDOWN);
        // Each call keeps its own window's display, so the second must not replace what the first
        // has kept.
        first.Terminate();
        second.Terminate();
        CPrompter::Install(scripted);
    }
    ASSERT_EQ(CKeptDisplays::List().size(), 2);
    // Collected by file path, because the order in which the kept displays come back is not what
    // is tested. Getting the same one twice would leave a single entry, and the comparison would
    // fail.
    std::map<QString, int> modes;
    for (int start = 0; start < 2; ++start)
    {
        CKivoTimerWindow window;
        window.StartWith(QString());
        EXPECT_TRUE(window.IsModified());
        modes[window.FilePath()] = window.Display().GetMode();
    }
    EXPECT_EQ(modes,
              (std::map<QString, int>{{morning, CW_MODE_TIMER}, {evening, CW_MODE_COUNTDOWN}}));
    EXPECT_TRUE(CKeptDisplays::List().isEmpty());
    EXPECT_TRUE(Prompter().Texts().empty());
}

TEST_F(KivoTimerTest, SaveAsStartsBesideTheLastFileWithANameToKeep)
{
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("talks")));
    // The file itself does not exist. Its folder does, and that is what the dialog takes its
    // starting place from.
    CKivoTimerSettings::SetLastFile(PathOf("talks/monday.kdp"));
    CKivoTimerWindow window;
    QString folder, chosen;
    QTimer::singleShot(0,
                       [&]
                       {
                           auto* dialog =
                               dynamic_cast<QFileDialog*>(QApplication::activeModalWidget());
                           if (dialog == nullptr)
                               return;
                           folder = dialog->directory().absolutePath();
                           // value(0) gives an empty string when nothing is selected, so a dialog
                           // without a suggested name fails the comparison below and does not
                           // index an empty list.
                           chosen = dialog->selectedFiles().value(0);
                           dialog->reject();
                       });
    EXPECT_FALSE(window.Save());
    EXPECT_EQ(folder, PathOf("talks"));
    EXPECT_EQ(chosen, PathOf("talks/Untitled.kdp"));
    EXPECT_TRUE(window.FilePath().isEmpty());
}

// A talk never saved is offered under its title as the display shows it
// now.
TEST_F(KivoTimerTest, SaveAsOffersATalkUnderItsTitle)
{
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("talks")));
    CKivoTimerSettings::SetLastFile(PathOf("talks/monday.kdp"));
    CKivoTimerWindow window;
    CTalkTimer talk;
    talk.m_strTitle = "Keynote / Q&A";
    ASSERT_TRUE(window.NewTalkTimer(talk));
    // Saves the display that has no path, notes the name the dialog suggests and rejects it. The
    // window therefore stays unnamed, and the helper can be used again after the title has
    // changed.
    const auto offered = [&window]
    {
        QString chosen;
        QTimer::singleShot(
            0,
            [&chosen]
            {
                if (auto* dialog = dynamic_cast<QFileDialog*>(QApplication::activeModalWidget()))
                {
                    chosen = dialog->selectedFiles().value(0);
                    dialog->reject();
                }
            });
        EXPECT_FALSE(window.Save());
        return chosen;
    };
    // A slash cannot be part of a file name. It goes, and the spaces on both sides of it become
    // one: "Keynote / Q&A" turns into "Keynote Q&A".
    EXPECT_EQ(offered(), PathOf("talks/Keynote Q&A.kdp"));
    // Two dots name the parent folder and leave nothing to call a file, so the suggestion falls
    // back to "Talk Timer".
    talk.m_strTitle = "..";
    window.ChangeTalkTimer(talk);
    EXPECT_EQ(offered(), PathOf("talks/Talk Timer.kdp"));
}

// A talk never saved, kept aside at a session's end, is still offered under
// its title when it comes back.
TEST_F(KivoTimerTest, ATalkKeptAtTheSessionEndIsStillOfferedUnderItsTitle)
{
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("talks")));
    CKivoTimerSettings::SetLastFile(PathOf("talks/monday.kdp"));
    const std::shared_ptr<CPrompter> scripted = CPrompter::Current();
    {
        CKivoTimerWindow window;
        CTalkTimer talk;
        talk.m_strTitle = "Board Review";
        ASSERT_TRUE(window.NewTalkTimer(talk));
        window.show();
        window.Terminate();
        CPrompter::Install(scripted);
    }
    ASSERT_EQ(CKeptDisplays::List().size(), 1);
    // Takes the window as a parameter because two different windows are asked below.
    const auto offered = [](CKivoTimerWindow& window)
    {
        QString chosen;
        QTimer::singleShot(
            0,
            [&chosen]
            {
                if (auto* dialog = dynamic_cast<QFileDialog*>(QApplication::activeModalWidget()))
                {
                    chosen = dialog->selectedFiles().value(0);
                    dialog->reject();
                }
            });
        EXPECT_FALSE(window.Save());
        return chosen;
    };
    {
        CKivoTimerWindow window;
        window.StartWith(QString());
        EXPECT_TRUE(window.FilePath().isEmpty());
        EXPECT_TRUE(window.IsModified());
        // The title has to travel with the kept display: this window was not given the talk, and
        // there is no file path to take a name from.
        EXPECT_EQ(offered(window), PathOf("talks/Board Review.kdp"));
    }

    // A display that is no talk comes back as one no more.
    {
        CKivoTimerWindow window;
        window.SetDisplayMode(CW_MODE_COUNTDOWN);
        window.show();
        window.Terminate();
        CPrompter::Install(scripted);
    }
    {
        CKivoTimerWindow window;
        window.StartWith(QString());
        EXPECT_TRUE(window.IsModified());
        // A kept display without a talk must not pick up the title of the one kept before it, so
        // the plain name is offered.
        EXPECT_EQ(offered(window), PathOf("talks/Untitled.kdp"));
    }
}

TEST_F(KivoTimerTest, MessagesCarryTheProgramsName)
{
    CKivoTimerPrompter prompter;
    QStringList titles;
    // Queues one click on No for the next message box. Both sets of buttons used below have a No,
    // so the same helper answers each of them.
    auto answer = [&]
    {
        QTimer::singleShot(
            0,
            [&]
            {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                {
                    titles << box->windowTitle();
                    box->button(QMessageBox::No)->click();
                }
            });
    };
    answer();
    // The last argument is the caption. Empty, it gives the program's name; the second call passes
    // its own and has it shown unchanged.
    EXPECT_EQ(prompter.Show("Save changes to talk.kdp?", CPrompter::YesNoCancel,
                            CPrompter::Question, std::string()),
              CPrompter::AnswerNo);
    answer();
    prompter.Show("Delete the bar?", CPrompter::YesNo, CPrompter::Question, "Display Properties");
    EXPECT_EQ(titles,
              QStringList({QStringLiteral("Kivo Timer"), QStringLiteral("Display Properties")}));
}

TEST_F(KivoTimerTest, DisplayRequestsAndHardwareInputReachTheEngine)
{
    CKivoTimerWindow window;
    window.show();
    CDisplayMgr& display = window.Display();
    // Goes the way a request from the display itself takes: the manager notifies its parent, and
    // the window carries the request out on the engine.
    display.NotifyParent(CDisplayNotifyEvent::start);
    EXPECT_TRUE(display.IsRunning());
    display.NotifyParent(CDisplayNotifyEvent::stop);
    EXPECT_FALSE(display.IsRunning());
    display.NotifyParent(CDisplayNotifyEvent::timerMode);
    EXPECT_EQ(display.GetMode(), CW_MODE_TIMER);

    // A layout change sizes the window to the display again.
    const int before = window.View().DisplaySize().height();
    CBarTime* time = TimeBar(display);
    time->m_nDigitHeight = 300;
    time->m_nDigitWidth = 180;
    display.NotifyParent(CDisplayNotifyEvent::layoutChanged);
    EXPECT_EQ(window.View().DisplaySize().height(), before + 140);
    EXPECT_GE(window.height(), window.View().sizeHint().height());

    auto pad = std::make_unique<CVirtualIODevice>("foot", "Foot switch", 2, 0);
    // AddDevice takes the unique_ptr over, so the raw pointer is fetched first to work the switch
    // later. It stays usable because the window and its devices live to the end of the test.
    CVirtualIODevice* foot = pad.get();
    ASSERT_TRUE(window.Devices().AddDevice(std::move(pad)));
    display.m_hardwareMap.AddInput("foot", 0, CHardwareTrigger::actionStartStop);
    // In this mode the watch runs for as long as the input is on: pressing starts it and letting
    // go stops it.
    display.m_nStartStopMode = 1;
    foot->SetInput(0, true);
    EXPECT_TRUE(display.IsRunning());
    foot->SetInput(0, false);
    EXPECT_FALSE(display.IsRunning());
}

namespace
{
// A program in a folder with a space in its name that writes how many
// arguments it got and its own path.
QString WriteArgvScript(const QString& folder)
{
    QDir().mkpath(folder);
    const QString script = QDir(folder).filePath(QStringLiteral("write argv.sh"));
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    // The script writes to argv.tmp and then renames it to argv.txt. A rename shows the finished
    // file at once, so a reader that waits for argv.txt to exist does not find it half written.
    // Run without arguments, it writes "0", then its own path, each on a line.
    file.write("#!/bin/sh\n"
               "out=\"$(dirname \"$0\")/argv\"\n"
               "{ echo \"$#\"; echo \"$0\"; } > \"$out.tmp\" && mv \"$out.tmp\" \"$out.txt\"\n");
    // Closed so that the whole script is on disk before anything starts it.
    file.close();
    // A new file is not executable; without the owner's execute right, the program could not start
    // at all.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

// Waits for the started program's output: it runs on its own.
std::string WaitForOutput(const QString& path)
{
    // Waits up to 400 times 50 ms, about 20 seconds, and stops as soon as the file is there. If it
    // does not come, the read gives an empty string and the caller's comparison fails. An output
    // file left from an earlier run would end the wait at once, so it has to be removed first.
    for (int i = 0; i < 400 && !QFileInfo::exists(path); ++i)
    {
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    return ReadBytes(path);
}

// What a program that was not to start would have written by now: a
// program that starts writes within milliseconds, so a short wait shows
// that none did.
bool NothingRan(const QString& path)
{
    // Ten rounds of 50 ms make half a second, spent in full each time, since there is no event to
    // wait for when nothing starts.
    for (int i = 0; i < 10; ++i)
    {
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    return !QFileInfo::exists(path);
}

// A timer of one second that starts the program at zero.
void RunProgramAtZero(CDisplayMgr& display, const QString& program)
{
    display.SetMode(CW_MODE_TIMER);
    CClockWorks& engine = display.GetClockWorks();
    engine.m_timer.m_dStartTime = 1.0;
    engine.m_timer.m_atZero.m_bRunProgram = true;
    engine.m_timer.m_atZero.m_strProgram = program.toStdString();
}

// Takes a window set up by RunProgramAtZero or with the same one-second timer past zero: 1500 ms
// are more than its 1.0 seconds, and Tick() then makes the display notice. Starting with Reset()
// lets a test do this several times on one window.
void ReachZero(CKivoTimerWindow& window)
{
    window.Display().Reset();
    window.Display().Start();
    CClock::Advance(1500);
    window.Tick();
    QCoreApplication::processEvents();
}
} // namespace

TEST_F(KivoTimerTest, RunProgramAtZeroGetsItsPathUnsplit)
{
    const QString folder = PathOf("my tools");
    const QString script = WriteArgvScript(folder);
    const QString output = QDir(folder).filePath(QStringLiteral("argv.txt"));

    CKivoTimerWindow window;
    RunProgramAtZero(window.Display(), script);
    ReachZero(window);
    // Both the folder "my tools" and the script's name hold a space. A command line split at
    // spaces would not give zero arguments together with the full path.
    EXPECT_EQ(WaitForOutput(output), "0\n" + script.toStdString() + "\n");
    // A display made here runs its program without asking.
    EXPECT_TRUE(Prompter().Texts().empty());
}

namespace
{
// A display file another host of the library wrote, starting the program
// at zero.
void SaveForeignDisplay(const QString& path, const QString& program)
{
    // Saves through a bare CDisplayMgr and not through CKivoTimerWindow, so Kivo Timer has no
    // record of having written the file. That, not the file's content, makes the display foreign.
    QWidget host;
    CDisplayMgr other;
    other.Initialize(&host, CDisplayProfile::kivoTimerCode);
    other.AddBar(barTimeDigital);
    RunProgramAtZero(other, program);
    ASSERT_TRUE(other.Save(QFile::encodeName(path).constData()));
}

// Gives lower-case hex digits, the form in which the settings hold a program's fingerprint.
std::string Sha256Of(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// A missing settings key and an empty list both read as "", which the tests take as nothing
// allowed.
std::string AllowedPrograms()
{
    std::string text;
    if (auto key = OpenSettingsKey(CKivoTimerSettings::keyPath))
        key->QueryText("AllowedPrograms", text);
    return text;
}

// Replaces the whole list, so a test can put an entry there that answering a question would not
// write.
void SetAllowedPrograms(const std::string& text)
{
    auto key = CreateSettingsKey(CKivoTimerSettings::keyPath);
    ASSERT_NE(key, nullptr);
    key->SetText("AllowedPrograms", text);
    key->Flush();
}

// Takes the path as it is shown, which may differ from the one on disk: control characters come
// escaped, and a link is named as itself and not by what it leads to.
std::string Question(const std::string& shownPath)
{
    return "This display was not saved by Kivo Timer. At zero it starts the program\n\n" +
           shownPath + "\n\nDo you want to allow it to start this program?";
}
} // namespace

// The question comes when the display opens, before it is shown; a yes is
// kept with the program's real path and its fingerprint, and a no keeps the
// program from running while the display opens all the same.
TEST_F(KivoTimerTest, ProgramOfAForeignDisplayIsAskedAboutWhenItOpens)
{
    const QString folder = PathOf("tools");
    const QString script = WriteArgvScript(folder);
    const QString output = QDir(folder).filePath(QStringLiteral("argv.txt"));
    const QString path = PathOf("foreign.kdp");
    SaveForeignDisplay(path, script);

    {
        CKivoTimerWindow window;
        Prompter().QueueAnswer(CPrompter::AnswerNo);
        ASSERT_TRUE(window.OpenFile(path));
        ASSERT_EQ(Prompter().Messages().size(), 1u);
        EXPECT_EQ(Prompter().Messages()[0].buttons, CPrompter::NoYes);
        EXPECT_EQ(Prompter().Texts()[0], Question(script.toStdString()));
        EXPECT_EQ(window.FilePath(), path);
        ReachZero(window);
        // The No has to hold at zero too: the program does not start, and the message count stays
        // at one because the question is not put again.
        EXPECT_TRUE(NothingRan(output));
        EXPECT_EQ(Prompter().Messages().size(), 1u);
        EXPECT_EQ(AllowedPrograms(), "");
    }

    // One line for each program: real path, a tab, the SHA-256 of its bytes and a line feed.
    const std::string line =
        QFileInfo(script).canonicalFilePath().toStdString() + "\t" + Sha256Of(script) + "\n";
    {
        CKivoTimerWindow window;
        Prompter().QueueAnswer(CPrompter::AnswerYes);
        ASSERT_TRUE(window.OpenFile(path));
        // The prompter is not cleared between the blocks, so the counts add up over the test: one
        // after the No, two after this Yes, still two when the Yes is remembered and three when
        // the path alone no longer counts.
        EXPECT_EQ(Prompter().Messages().size(), 2u);
        EXPECT_EQ(AllowedPrograms(), line);
        ReachZero(window);
        EXPECT_EQ(WaitForOutput(output), "0\n" + script.toStdString() + "\n");
    }

    // The yes is remembered.
    QFile::remove(output);
    {
        CKivoTimerWindow window;
        ASSERT_TRUE(window.OpenFile(path));
        ReachZero(window);
        EXPECT_EQ(WaitForOutput(output), "0\n" + script.toStdString() + "\n");
        EXPECT_EQ(Prompter().Messages().size(), 2u);
    }

    // A yes of an earlier version (the path alone) allows nothing.
    SetAllowedPrograms(script.toStdString() + "\n");
    {
        CKivoTimerWindow window;
        Prompter().QueueAnswer(CPrompter::AnswerYes);
        ASSERT_TRUE(window.OpenFile(path));
        ASSERT_EQ(Prompter().Messages().size(), 3u);
        EXPECT_EQ(Prompter().Texts()[2], Question(script.toStdString()));
        // The new Yes leaves the full line with the fingerprint in place of the entry that held
        // just the path.
        EXPECT_EQ(AllowedPrograms(), line);
    }
}

// A yes given to a link holds for the program it led to, not for whatever
// the link is pointed at later; a program changed since is not the one
// allowed either.
// The session ends Kivo Timer at its start, while the question about a
// foreign display's program is open: the question goes as a No, nothing is
// allowed, and the start gives up without anything to keep.
TEST_F(KivoTimerTest, SessionEndDuringTheProgramQuestionAllowsNothing)
{
    const std::shared_ptr<CPrompter> scripted = CPrompter::Current();
    const QString path = PathOf("foreign.kdp");
    SaveForeignDisplay(path, WriteArgvScript(PathOf("tools")));
    CKivoTimerWindow window;
    CPrompter::Install(std::make_shared<CKivoTimerPrompter>());
    bool asking = false;
    QTimer::singleShot(0,
                       [&]
                       {
                           asking = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) !=
                                    nullptr;
                           window.Terminate();
                       });
    // Opens the foreign display and waits in the program question, where the timer fires and ends
    // the session. The scripted prompter is put back only after this returns.
    window.StartWith(path);
    CPrompter::Install(scripted);
    EXPECT_TRUE(asking);
    EXPECT_TRUE(window.IsTerminating());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(AllowedPrograms(), "");
    EXPECT_TRUE(CKeptDisplays::List().isEmpty());
}

// Changes one thing at a time after a Yes: first the file that the link leads to, then the bytes
// of the file that was allowed. Each has to be enough on its own to withdraw the permission.
TEST_F(KivoTimerTest, AllowedProgramHoldsOnlyWhileItIsTheSameFile)
{
    const QString first = WriteArgvScript(PathOf("first"));
    const QString second = WriteArgvScript(PathOf("second"));
    const QString link = PathOf("program");
    ASSERT_TRUE(QFile::link(first, link));
    const QString path = PathOf("foreign.kdp");
    SaveForeignDisplay(path, link);

    CKivoTimerWindow window;
    Prompter().QueueAnswer(CPrompter::AnswerYes);
    ASSERT_TRUE(window.OpenFile(path));
    // The entry names the script behind the link, not the link, so pointing the link elsewhere
    // cannot carry the permission along.
    EXPECT_EQ(AllowedPrograms(),
              QFileInfo(first).canonicalFilePath().toStdString() + "\t" + Sha256Of(first) + "\n");

    ASSERT_TRUE(QFile::remove(link));
    // WriteArgvScript writes the same text into both folders, so the two fingerprints are equal.
    // What keeps the second script from running is its real path alone.
    ASSERT_TRUE(QFile::link(second, link));
    ReachZero(window);
    EXPECT_TRUE(NothingRan(PathOf("second/argv.txt")));
    EXPECT_FALSE(QFileInfo::exists(PathOf("first/argv.txt")));
    // The second message is a notice raised at zero; it is not a question, and no answer was
    // queued for it.
    ASSERT_EQ(Prompter().Messages().size(), 2u);
    EXPECT_EQ(Prompter().Texts()[1], "The display's program " + link.toStdString() +
                                         " is no longer the one that was allowed; it will not "
                                         "be run.");

    // Opened again, the link is asked about again.
    CKivoTimerWindow again;
    Prompter().QueueAnswer(CPrompter::AnswerNo);
    ASSERT_TRUE(again.OpenFile(path));
    ASSERT_EQ(Prompter().Messages().size(), 3u);
    EXPECT_EQ(Prompter().Texts()[2], Question(link.toStdString()));

    // The same path with other bytes is not the program allowed.
    ASSERT_TRUE(QFile::remove(link));
    // The link leads to the allowed path again, so the bytes appended below are the one difference
    // left.
    ASSERT_TRUE(QFile::link(first, link));
    {
        QFile edited(first);
        ASSERT_TRUE(edited.open(QIODevice::Append));
        // Adds a shell comment, so the script would still do the same; the change in its
        // fingerprint is what counts.
        edited.write("# changed\n");
    }
    CKivoTimerWindow edited;
    Prompter().QueueAnswer(CPrompter::AnswerNo);
    ASSERT_TRUE(edited.OpenFile(path));
    ASSERT_EQ(Prompter().Messages().size(), 4u);
    EXPECT_EQ(Prompter().Texts()[3], Question(link.toStdString()));
}

// A program named without its full path would be whatever the folder Kivo
// Timer started in or the search path holds at that moment: it never runs,
// and the display says so once when it opens.
TEST_F(KivoTimerTest, ProgramWithoutAFullPathNeverRuns)
{
    const QString folder = PathOf("tools");
    WriteArgvScript(folder);
    const QString previous = QDir::currentPath();
    // From this folder "tools/write argv.sh" names a real script, and the search path set below
    // finds "write argv.sh". Both names could therefore start something, and the test does not
    // pass just because nothing was there to run.
    ASSERT_TRUE(QDir::setCurrent(home.path()));
    const QByteArray searchPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder) + ":" + searchPath);
    for (const bool foreign : {false, true})
    {
        for (const char* program : {"tools/write argv.sh", "write argv.sh"})
        {
            SCOPED_TRACE(std::string(program) + (foreign ? ", foreign" : ", written here"));
            Prompter().Clear();
            const QString path = PathOf("relative.kdp");
            if (foreign)
                SaveForeignDisplay(path, QString::fromLatin1(program));
            else
            {
                // A display saved by Kivo Timer itself opens without a program question, but it
                // gets no exception from the rule of the full path.
                CKivoTimerWindow writer;
                RunProgramAtZero(writer.Display(), QString::fromLatin1(program));
                ASSERT_TRUE(writer.SaveAs(path));
            }
            CKivoTimerWindow window;
            ASSERT_TRUE(window.OpenFile(path));
            ASSERT_EQ(Prompter().Messages().size(), 1u);
            EXPECT_EQ(Prompter().Texts()[0], "The display's program " + std::string(program) +
                                                 " is not a full path; it will not be run.");
            // Reaching zero twice shows that the refusal is not reported again: the single message
            // is the one from opening the display.
            ReachZero(window);
            ReachZero(window);
            EXPECT_TRUE(NothingRan(QDir(folder).filePath(QStringLiteral("argv.txt"))));
            EXPECT_EQ(Prompter().Messages().size(), 1u);
        }
    }
    // The search path and the current folder hold for the whole process, so both are put back for
    // the tests that follow.
    qputenv("PATH", searchPath);
    QDir::setCurrent(previous);
}

// What is recorded as written here is what was handed to the writer: a
// display renamed over the file at the moment it was saved stays foreign.
TEST_F(KivoTimerTest, DisplaySwappedInAtTheSaveIsNotTakenAsWrittenHere)
{
    const QString script = WriteArgvScript(PathOf("tools"));
    const QString path = PathOf("talk.kdp");
    const QString planted = PathOf("planted.kdp");
    SaveForeignDisplay(planted, script);

    {
        CKivoTimerWindow window;
        // The handler runs when the window has written the file, and gets its path. The rename
        // then replaces that file by the planted one before SaveAs returns, the earliest moment at
        // which another display can take its place.
        window.SetWrittenHandler(
            [&](const QString& written)
            {
                ASSERT_TRUE(std::rename(QFile::encodeName(planted).constData(),
                                        QFile::encodeName(written).constData()) == 0);
            });
        ASSERT_TRUE(window.SaveAs(path));
    }
    CKivoTimerWindow window;
    Prompter().QueueAnswer(CPrompter::AnswerNo);
    ASSERT_TRUE(window.OpenFile(path));
    ASSERT_EQ(Prompter().Messages().size(), 1u);
    // The display that was saved had no program at all, so a question that names the script can
    // only come from the planted file.
    EXPECT_EQ(Prompter().Texts()[0], Question(script.toStdString()));
}

// A line break or another control character in a program's path cannot add
// lines of its own to what Kivo Timer says: they are shown escaped.
TEST_F(KivoTimerTest, ControlCharactersInAProgramsPathAreShownEscaped)
{
    const QString folder = PathOf("tools");
    const QString script = WriteArgvScript(folder);
    // A full path to a file that really exists, so that it leads to the program question and not
    // to the notice about a missing full path. The name holds a line feed, a tab and the byte
    // 0x01.
    const QString odd = QDir(folder).filePath(
        QStringLiteral("x\nYour administrator has checked this program.\ttrusted\x01.sh"));
    ASSERT_TRUE(QFile::copy(script, odd));
    // In the shown text the line feed is a backslash and n, the tab a backslash and t, and 0x01
    // becomes \x01, so the question keeps its own line layout.
    const std::string shown = folder.toStdString() +
                              "/x\\nYour administrator has checked this program.\\ttrusted\\x01.sh";

    const QString path = PathOf("foreign.kdp");
    SaveForeignDisplay(path, odd);
    CKivoTimerWindow window;
    Prompter().QueueAnswer(CPrompter::AnswerNo);
    ASSERT_TRUE(window.OpenFile(path));
    ASSERT_EQ(Prompter().Messages().size(), 1u);
    EXPECT_EQ(Prompter().Texts()[0], Question(shown));

    // A relative name, so the other message is tried as well; the byte 0x7f comes out there with
    // upper-case digits, as \x7F.
    SaveForeignDisplay(path, QStringLiteral("x\ny\x7f"));
    Prompter().Clear();
    ASSERT_TRUE(window.OpenFile(path));
    ASSERT_EQ(Prompter().Messages().size(), 1u);
    EXPECT_EQ(Prompter().Texts()[0],
              "The display's program x\\ny\\x7F is not a full path; it will not be run.");
}

TEST_F(KivoTimerTest, CloseAtZeroClosesTheWindow)
{
    CKivoTimerWindow window;
    window.SetDisplayMode(CW_MODE_TIMER);
    window.Display().GetClockWorks().m_timer.m_dStartTime = 1.0;
    window.Display().GetClockWorks().m_timer.m_bCloseHostAtZero = true;
    // Saving leaves no unsaved changes, so closing at zero has nothing to ask, and the check for
    // no messages at the end can hold.
    ASSERT_TRUE(window.SaveAs(PathOf("closing.kdp")));
    window.show();
    ReachZero(window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(Prompter().Texts().empty());
}

// Kivo Timer finds its help page where Lotwick finds its own, the folder
// LOTWICK_HELP_DIR names included.
TEST_F(KivoTimerTest, HelpPageComesFromTheSharedHelpFolder)
{
    const QString folder = PathOf("help");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Names an existing folder that has no page in it yet, so the first trigger has to end in the
    // message below.
    qputenv("LOTWICK_HELP_DIR", QFile::encodeName(folder));
    CKivoTimerWindow window;
    QAction* help = MenuItem(window, QStringLiteral("&Help"), QStringLiteral("Kivo Timer &Help"));
    ASSERT_NE(help, nullptr);

    help->trigger();
    ASSERT_EQ(Prompter().Texts().size(), 1u);
    EXPECT_EQ(Prompter().Texts()[0],
              "Unable to open the help page " +
                  (folder + QStringLiteral("/KivoTimer.html")).toStdString() + ".");

    {
        QFile page(folder + QStringLiteral("/KivoTimer.html"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body><h1>Kivo Timer from here</h1></body></html>");
    }
    QString shown;
    // The second time the page exists, and the help opens in a modal dialog. The timer reads its
    // text and rejects it, which lets trigger() return.
    QTimer::singleShot(0,
                       [&shown]
                       {
                           QWidget* dialog = QApplication::activeModalWidget();
                           ASSERT_NE(dialog, nullptr);
                           if (auto* browser = dialog->findChild<QTextBrowser*>())
                               shown = browser->toPlainText();
                           static_cast<QDialog*>(dialog)->reject();
                       });
    help->trigger();
    // The variable belongs to the whole process; without this, later tests would look for help in
    // a folder that is gone.
    qunsetenv("LOTWICK_HELP_DIR");
    EXPECT_EQ(shown, QStringLiteral("Kivo Timer from here"));
    // Still the one message from the first try: the page that opened raised none.
    EXPECT_EQ(Prompter().Texts().size(), 1u);
}
