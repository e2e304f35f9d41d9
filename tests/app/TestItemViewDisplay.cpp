// The large countdown display of the item list window: its bars, captions,
// digit heights, layout and frames, its warning colours, and the timer window
// that takes the main window's place.
#include "ItemViewTestSupport.h"

#include "CAboutDlg.h"
#include "CCountdowns.h"
#include "CItemList.h"
#include "CListClock.h"
#include "CTimerWindow.h"
#include "CommandIds.h"
#include "KivoDisplay.h"
#include "SettingsKeyAccess.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>

namespace
{
// Format_RGB32 gives each pixel an alpha byte of FF, so a pixel read from the result can be
// compared with qRgb values whatever format the platform grabs in.
QImage Grab(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Looks the colour up with the alpha byte both clear and full, so the answer does not depend on
// which form the set holds. For qRgb(0, 48, 0) it tries 0x00003000 and 0xFF003000.
bool Contains(const std::set<QRgb>& colors, QRgb rgb)
{
    return colors.count(rgb & 0xFFFFFF) != 0 || colors.count(rgb | 0xFF000000) != 0;
}
} // namespace

// Adds to the shared fixture a reading of the digits' colours. A colour test can then tell lit and
// unlit segments apart from the captions, which are drawn in the same window.
class ItemViewDisplayTest : public ItemViewTest
{
protected:
    // The pixels of the digits' cells, between the two captions.
    std::set<QRgb> DigitColors()
    {
        // The rectangle and the bar heights are read below, so a layout still pending has to be
        // done before the picture is taken. Otherwise the cut-out and the picture might not match.
        View().LayoutDisplay();
        const QImage image = Grab(View());
        const QRect display = View().GetDisplayRect();
        const int top = display.top() + View().Countdowns().UpperCaption()->GetHeight();
        // Starts below the upper caption and is exactly as high as the time bar. The captions'
        // bright colour is green too, so including them could report green when no digit is lit in
        // it.
        const QRect digits(display.left(), top, display.width(),
                           View().Countdowns().LargeTimeBar()->GetHeight());
        return ColorsIn(image, digits);
    }
};

TEST_F(ItemViewDisplayTest, BarsCaptionsAndWarningsAsBuilt)
{
    StoreSettings();
    MakeView();
    CDisplayMgr* display = View().Countdowns().LargeDisplay();
    ASSERT_NE(display, nullptr);
    // Fatal when it fails, because the three lines below index the bars. The order is from top to
    // bottom: upper caption, digits, lower caption.
    ASSERT_EQ(display->GetBarCount(), 3);
    EXPECT_EQ(display->GetBar(0), View().Countdowns().UpperCaption());
    EXPECT_EQ(display->GetBar(1), View().Countdowns().LargeTimeBar());
    EXPECT_EQ(display->GetBar(2), View().Countdowns().LowerCaption());
    EXPECT_EQ(display->GetMode(), CW_MODE_COUNTDOWN);
    EXPECT_EQ(display->m_strSettingsKey, "SOFTWARE\\Marrowfen Software\\Lotwick\\5.0");

    CBarTimeDigital* time = View().Countdowns().LargeTimeBar();
    EXPECT_EQ(time->m_nFormat, 14);
    EXPECT_EQ(time->m_crBright, 0x00FF00u);
    EXPECT_EQ(time->m_crDim, 0x003000u);
    EXPECT_EQ(time->m_crBackground, 0u);
    EXPECT_EQ(time->m_bUseThresholdColors, 1);
    EXPECT_EQ(time->m_nDigitHeight, 80);

    ASSERT_EQ(display->m_arThresholds.GetSize(), 2);
    // Thresholds are held with the shortest time first: 300 seconds, then 3600. Colours have red
    // in the lowest byte, so 0x0000FF is red and 0x00FFFF, red plus green, is yellow.
    const CThreshold* red = display->m_arThresholds[0];
    const CThreshold* yellow = display->m_arThresholds[1];
    EXPECT_EQ(red->GetTime(), 300.0);
    EXPECT_EQ(red->GetHiColor(), 0x0000FFu);
    EXPECT_EQ(red->GetLoColor(), 0x000030u);
    EXPECT_EQ(yellow->GetTime(), 3600.0);
    EXPECT_EQ(yellow->GetHiColor(), 0x00FFFFu);
    EXPECT_EQ(yellow->GetLoColor(), 0x003030u);
    // Both flags must be set: each threshold replaces the colour of the lit segments and that of
    // the unlit ones.
    for (const CThreshold* t : {red, yellow})
        EXPECT_EQ(t->GetFlags(), CThreshold::useHiColor | CThreshold::useLoColor);

    for (CBarCaption* caption :
         {View().Countdowns().UpperCaption(), View().Countdowns().LowerCaption()})
    {
        const LogFont& font = caption->GetLogFont();
        EXPECT_EQ(font.height, -19);
        EXPECT_EQ(font.weight, 400);
        EXPECT_STREQ(font.faceName, "Arial");
        EXPECT_EQ(font.pitchAndFamily, 0x22);
        EXPECT_EQ(caption->m_crBright, 0x00FF00u);
    }
}

// Follows the captions and the countdown target from an empty list, through two items, to the
// deletion of the nearer one. The site's clock is set ahead so that a mix-up of site time and
// local time would show as an hour's error.
TEST_F(ItemViewDisplayTest, CaptionsFollowTheNextItemToEnd)
{
    // Site time runs an hour ahead of the computer's clock.
    m_site.SetClockSkew(CDemoSite::UnitedStates, 3600);
    StoreSettings();
    MakeView();
    // Later lines rest on this offset, so the test stops here if the view did not learn it from
    // the site at its start.
    ASSERT_NEAR(View().GetTimeOffset().GetTotalSeconds(), 3600.0, 1.0);

    // Nothing listed: the program's name and web site, counting to now.
    EXPECT_EQ(View().Countdowns().UpperCaption()->GetCaptionText(), "Lotwick");
    EXPECT_EQ(View().Countdowns().LowerCaption()->GetCaptionText(), CAboutDlg::HomeAddress());
    View().Clock().OnTick();
    EXPECT_LE(View().Countdowns().GetCountdownTime(), 0.0);

    // Ends 14:00 local, 15:00 site time.
    auto* item = new CItem;
    item->m_strDescription = "Brass sextant";
    // End times are kept in site time. The caption takes off the 3600 seconds of offset, so 15:00
    // here is shown as 02:00:00 PM.
    item->m_dtEnd = DateTime(2026, 6, 15, 15, 0, 0);
    View().GetItemList().Add(item);
    CItem* later = AddItem("Later", 3 * 86400);
    Refresh();
    EXPECT_EQ(View().Countdowns().GetCountdownTarget(), item);
    EXPECT_EQ(View().Countdowns().UpperCaption()->GetCaptionText(),
              "Ends Monday, Jun 15, 2026 02:00:00 PM");
    EXPECT_EQ(View().Countdowns().LowerCaption()->GetCaptionText(), "Brass sextant");
    View().Clock().OnTick();
    // Two hours are left because the test's clock stands at 12:00 local, which is 13:00 site time,
    // and the item ends at 15:00 site time. Without the offset this would read three hours.
    EXPECT_NEAR(View().Countdowns().GetCountdownTime(), 2 * 3600.0, 0.01);

    // Deleting the counted-down item moves the display to the next one.
    SelectRows({View().FindRow(item)});
    // The answer has to be queued first, since the question is asked inside the delete command.
    // After that command the test compares with later only and does not use item again.
    m_prompter->QueueAnswer(CPrompter::AnswerYes);
    View().OnCommand(ID_ITEM_DELETE);
    EXPECT_EQ(View().Countdowns().GetCountdownTarget(), later);
    EXPECT_EQ(View().Countdowns().LowerCaption()->GetCaptionText(), "Later");
}

TEST_F(ItemViewDisplayTest, DigitHeightsSizeTheDisplayAndMoveTheList)
{
    struct Case
    {
        int height, width, weight, gap, border;
    };
    // In each row the width is three fifths of the height, the weight a fifth of the width rounded
    // down, and the border twice the gap. Height 110 gives 66, then 13 from 13.2, and a gap of 3
    // gives a border of 6. Keep the rows in rising order: the loop expects each display to be
    // taller than the last.
    const Case cases[] = {
        {50, 30, 6, 2, 4}, {80, 48, 9, 2, 4}, {110, 66, 13, 3, 6}, {140, 84, 16, 4, 8}};
    StoreSettings();
    MakeView();
    AddItem("Soon", 7200);
    Refresh();
    int lastHeight = 0;
    for (const Case& c : cases)
    {
        // The digit measures change at once, but the window's layout is only marked as pending.
        // The test checks the measures first and runs the events afterwards for that reason.
        View().ApplyDigitHeight(c.height);
        EXPECT_TRUE(View().IsLayoutPending());
        const CBarTimeDigital* time = View().Countdowns().LargeTimeBar();
        EXPECT_EQ(time->m_nDigitWidth, c.width) << c.height;
        EXPECT_EQ(time->m_nSegmentWeight, c.weight) << c.height;
        EXPECT_EQ(time->m_nSegmentGap, c.gap) << c.height;
        EXPECT_EQ(time->m_nBorder, c.border) << c.height;

        // Laid out as soon as the window's events run.
        QCoreApplication::processEvents();
        EXPECT_FALSE(View().IsLayoutPending());
        View().Clock().OnTick();
        const QImage image = Grab(View());
        const QRect display = View().GetDisplayRect();
        EXPECT_EQ(display.top(), 10);
        // A margin of 10 pixels on either side makes the 20. The display may be wider than that,
        // so its left edge is checked by centring and not against a fixed 10.
        EXPECT_GE(display.width(), View().width() - 20);
        EXPECT_EQ(display.left(), (View().width() - display.width()) / 2);
        EXPECT_GT(display.height(), lastHeight);
        lastHeight = display.height();
        EXPECT_EQ(View().ListControl()->geometry().top(), 10 + display.height() + 10);
        SavePng(image, "display-height-" + std::to_string(c.height) + ".png");
    }

    // Stays centred when the window is resized.
    View().resize(1500, 600);
    const QRect display = View().GetDisplayRect();
    EXPECT_EQ(display.left(), (1500 - display.width()) / 2);
    EXPECT_GE(display.width(), 1480);
}

TEST_F(ItemViewDisplayTest, StoredDigitHeightIsUsedAtStart)
{
    // The height comes from the settings key alone, with no call to ApplyDigitHeight, so this
    // covers the path taken at start. The width of 84 shows that the other measures are derived
    // there too.
    StoreSettings([](CSettingsKey& key) { SetInt(key, "DigitHeight", 140); });
    MakeView();
    EXPECT_EQ(View().Countdowns().LargeTimeBar()->m_nDigitHeight, 140);
    EXPECT_EQ(View().Countdowns().LargeTimeBar()->m_nDigitWidth, 84);
}

TEST_F(ItemViewDisplayTest, FramesAroundTheDisplay)
{
    StoreSettings();
    MakeView();
    View().LayoutDisplay();
    const QImage image = Grab(View());
    const QRect d = View().GetDisplayRect();
    const int l = d.left(), t = d.top(), w = d.width(), h = d.height();
    const QRgb grey = qRgb(128, 128, 128), white = qRgb(255, 255, 255), dark = qRgb(64, 64, 64);
    // Forces the alpha byte to FF, as qRgb does, so that the two can be compared directly.
    auto at = [&](int x, int y) { return image.pixel(x, y) | 0xFF000000; };
    // Outer frame: grey top and left, white bottom and right.
    EXPECT_EQ(at(l - 5, t - 5), grey);
    EXPECT_EQ(at(l + w / 2, t - 5), grey);
    EXPECT_EQ(at(l - 5, t + h / 2), grey);
    EXPECT_EQ(at(l + w + 4, t - 5), white);
    EXPECT_EQ(at(l + w + 4, t + h / 2), white);
    EXPECT_EQ(at(l + w / 2, t + h + 4), white);
    EXPECT_EQ(at(l - 5, t + h + 4), white);
    // Inner frame: dark grey on all four sides.
    for (const QPoint p :
         {QPoint(l - 4, t - 4), QPoint(l + w + 3, t - 4), QPoint(l - 4, t + h + 3),
          QPoint(l + w + 3, t + h + 3), QPoint(l + w / 2, t - 4), QPoint(l - 4, t + h / 2)})
        EXPECT_EQ(at(p.x(), p.y()), dark) << p.x() << "," << p.y();
    // The display itself starts on black.
    EXPECT_EQ(at(l, t), qRgb(0, 0, 0));
}

TEST_F(ItemViewDisplayTest, DigitsTurnYellowAtAnHourAndRedAtFiveMinutes)
{
    StoreSettings();
    MakeView();
    AddItem("Soon", 2 * 3600);
    Refresh();

    struct Step
    {
        std::int64_t advanceTo; // seconds since the start
        QRgb lit, unlit;
        const char* name;
    };
    // The item ends after 7200 seconds. At 3601 there are 3599 left, just under the hour; at 7200
    // - 299 = 6901 there are 299 left, just under five minutes. The unlit colours are the dim ones
    // of the bar and the thresholds, where 0x30 is 48.
    const Step steps[] = {
        {0, qRgb(0, 255, 0), qRgb(0, 48, 0), "green"},
        {3600 + 1, qRgb(255, 255, 0), qRgb(48, 48, 0), "yellow"},
        {2 * 3600 - 299, qRgb(255, 0, 0), qRgb(48, 0, 0), "red"},
    };
    std::int64_t elapsed = 0;
    for (const Step& step : steps)
    {
        // advanceTo counts from the start, while the clock is moved by a difference in
        // milliseconds. The last step therefore advances 6901 - 3601 = 3300 seconds.
        AdvanceAndTick((step.advanceTo - elapsed) * 1000);
        elapsed = step.advanceTo;
        const std::set<QRgb> colors = DigitColors();
        EXPECT_TRUE(Contains(colors, step.lit)) << step.name;
        EXPECT_TRUE(Contains(colors, step.unlit)) << step.name;
        SavePng(Grab(View()), std::string("display-") + step.name + ".png");
    }
    // Red has replaced yellow and green entirely.
    const std::set<QRgb> colors = DigitColors();
    EXPECT_FALSE(Contains(colors, qRgb(255, 255, 0)));
    EXPECT_FALSE(Contains(colors, qRgb(0, 255, 0)));
}

// Hiding the display must stop only the drawing. The time left is still worked out on each tick,
// because the alarm depends on it.
TEST_F(ItemViewDisplayTest, HiddenDisplayStillCountsForTheAlarm)
{
    StoreSettings(
        [](CSettingsKey& key)
        {
            SetInt(key, "UseAlarm", 1);
            SetDouble(key, "AlarmTime", 60);
            key.SetText("AlarmWAV", "/sounds/alarm.wav");
        });
    MakeView();
    AddItem("Soon", 90);
    Refresh();

    View().OnCommand(ID_VIEW_DISPLAY);
    CCommandTarget::State state;
    ASSERT_TRUE(View().QueryCommand(ID_VIEW_DISPLAY, state));
    EXPECT_FALSE(state.checked);
    // Lays out directly instead of waiting for the window's events. A hidden display has a null
    // rectangle, and the list moves up to the 10 pixel margin.
    View().LayoutDisplay();
    EXPECT_TRUE(View().GetDisplayRect().isNull());
    EXPECT_EQ(View().ListControl()->geometry().top(), 10);

    // 90 seconds less 29 leaves 61, still above the alarm time of 60. The next second reaches
    // exactly 60, and that must already sound the alarm, once.
    AdvanceAndTick(29000);
    EXPECT_NEAR(View().Countdowns().GetCountdownTime(), 61.0, 0.01);
    EXPECT_TRUE(m_sounds->Requests().empty());
    AdvanceAndTick(1000);
    EXPECT_EQ(m_sounds->Requests().size(), 1u);

    // Shown again: the list moves down below it.
    View().OnCommand(ID_VIEW_DISPLAY);
    View().LayoutDisplay();
    ASSERT_FALSE(View().GetDisplayRect().isNull());
    // QRect::bottom() is the last row inside the rectangle, top + height - 1. Adding 11 therefore
    // leaves the same gap of 10 pixels as in the digit height test.
    EXPECT_EQ(View().ListControl()->geometry().top(), View().GetDisplayRect().bottom() + 11);
}

// ---- the timer window --------------------------------------------------------------

TEST_F(ItemViewDisplayTest, TimerWindowTakesTheMainWindowsPlace)
{
    StoreSettings();
    MakeView();
    AddItem("Pocket watch", 7200);
    Refresh();

    View().OnCommand(ID_VIEW_TIMER);
    ASSERT_TRUE(View().IsTimerWindowOpen());
    EXPECT_TRUE(m_frame.hidden);
    CCommandTarget::State state;
    ASSERT_TRUE(View().QueryCommand(ID_VIEW_TIMER, state));
    EXPECT_TRUE(state.checked);

    CTimerWindow* timer = View().TimerWindow();
    EXPECT_TRUE(timer->isVisible());
    EXPECT_EQ(timer->windowTitle(), QStringLiteral("Lotwick"));
    EXPECT_TRUE(timer->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(timer->pos(), QPoint(100, 100));
    EXPECT_EQ(timer->CaptionBar()->GetCaptionText(), "Pocket watch");
    EXPECT_EQ(timer->CaptionBar()->m_nScrollSpeed, 70);
    EXPECT_EQ(timer->TimeBar()->m_nDigitHeight, 31);
    EXPECT_EQ(timer->TimeBar()->m_nDigitWidth, 18);
    EXPECT_EQ(timer->TimeBar()->m_bUseThresholdColors, 1);
    EXPECT_EQ(timer->CaptionBar()->GetLogFont().height, -13);
    EXPECT_EQ(timer->Display().m_arThresholds.GetSize(), 2);
    // The client area is the display.
    const QSize size = timer->Display().GetDisplaySize(nullptr);
    EXPECT_EQ(timer->size(), size);
    EXPECT_GE(size.width(), 100);
    // Called by hand so that the test need not wait for a real timer to fire.
    timer->OnTimer();
    EXPECT_NEAR(timer->Display().GetTime(), 7200.0, 0.01);
    SavePng(Grab(*timer), "timer-window.png");

    // Enter does nothing; Escape stores the position and hands the command
    // back to the main window.
    timer->move(300, 200);
    QTest::keyClick(timer, Qt::Key_Return);
    EXPECT_TRUE(m_frame.posted.empty());
    QTest::keyClick(timer, Qt::Key_Escape);
    // Escape only posts the command; the window stays open until the main window carries it out.
    // The test plays that part with the OnCommand below.
    ASSERT_EQ(m_frame.posted, std::vector<int>{ID_VIEW_TIMER});
    EXPECT_TRUE(View().IsTimerWindowOpen());
    View().OnCommand(ID_VIEW_TIMER);
    EXPECT_FALSE(View().IsTimerWindowOpen());
    EXPECT_FALSE(m_frame.hidden);

    // The stored position is four 32-bit integers: left, top, right and bottom. The size depends
    // on the fonts, so right and bottom are only required to lie beyond left and top.
    std::int32_t rect[4] = {};
    auto key = OpenSettingsKey();
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->QueryBinary("TimerPosition", rect, sizeof rect));
    EXPECT_EQ(rect[0], 300);
    EXPECT_EQ(rect[1], 200);
    EXPECT_GT(rect[2], rect[0]);
    EXPECT_GT(rect[3], rect[1]);

    // The close box does the same, and the next window opens where the
    // last one was.
    View().OnCommand(ID_VIEW_TIMER);
    EXPECT_EQ(View().TimerWindow()->pos(), QPoint(300, 200));
    // The command posted by Escape is still recorded, so it is cleared to leave only what the
    // close box posts.
    m_frame.posted.clear();
    View().TimerWindow()->close();
    EXPECT_EQ(m_frame.posted, std::vector<int>{ID_VIEW_TIMER});
    EXPECT_TRUE(View().IsTimerWindowOpen());
}

TEST_F(ItemViewDisplayTest, PasteKeysInTheTimerWindowPasteAsInTheMainWindow)
{
    StoreSettings();
    MakeView();
    View().OnCommand(ID_VIEW_TIMER);
    ASSERT_TRUE(View().IsTimerWindowOpen());
    CTimerWindow* timer = View().TimerWindow();

    // The main window is hidden, so its Paste key cannot be reached: the
    // timer window hands the command to it.
    QTest::keyClick(timer, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_frame.posted, std::vector<int>{ID_EDIT_PASTE});
    m_frame.posted.clear();
    QTest::keyClick(timer, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(m_frame.posted, std::vector<int>{ID_EDIT_PASTE});
    m_frame.posted.clear();
    // The letter without Ctrl is no paste key and must post nothing.
    QTest::keyClick(timer, Qt::Key_V);
    EXPECT_TRUE(m_frame.posted.empty());
    EXPECT_TRUE(View().IsTimerWindowOpen());
}

TEST_F(ItemViewDisplayTest, TimerWindowWithoutItemsShowsTheWebSite)
{
    StoreSettings();
    MakeView();
    View().ToggleTimerWindow();
    ASSERT_TRUE(View().IsTimerWindowOpen());
    // The timer window has a single caption with the text of the main display's lower one: the
    // item's description, or the web address while nothing is listed.
    EXPECT_EQ(View().TimerWindow()->CaptionBar()->GetCaptionText(), CAboutDlg::HomeAddress());
    // The list window going away takes the timer window with it.
    DestroyView();
}

TEST_F(ItemViewDisplayTest, MinimisingOpensTheTimerWindowOnlyWhenSet)
{
    StoreSettings();
    MakeView();
    EXPECT_FALSE(View().MinimizeToTimer());
    EXPECT_FALSE(View().IsTimerWindowOpen());
    DestroyView();

    StoreSettings([](CSettingsKey& key) { SetInt(key, "MinimizeToTimer", 1); });
    MakeView();
    // The result says whether the timer window dealt with the minimise, not whether it is open
    // now. It is true for the second call as well, which closes the window.
    EXPECT_TRUE(View().MinimizeToTimer());
    EXPECT_TRUE(View().IsTimerWindowOpen());
    EXPECT_TRUE(m_frame.hidden);
    // A second minimise (the window is shown again meanwhile) closes it.
    EXPECT_TRUE(View().MinimizeToTimer());
    EXPECT_FALSE(View().IsTimerWindowOpen());
}

// Screen readers learn what the custom-drawn parts show: the large display
// and the timer window as clocks whose value is the display's text, and
// every list cell by its text (the flags column by its flags' names).
TEST_F(ItemViewDisplayTest, ScreenReadersHearTheDisplaysAndTheCells)
{
    StoreSettings();
    MakeView();
    CItem* watch = AddItem("Pocket watch", 2 * 3600);
    // Two separate bits of the flags value: 1 is named as the red flag and 4 as the blue one in
    // the cell's text below.
    watch->m_nFlags = 1 | 4;
    Refresh();
    View().Clock().OnTick();

    QWidget* area = View().Countdowns().DisplayArea();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isVisible());
    EXPECT_EQ(area->geometry(), View().GetDisplayRect());
    QAccessibleInterface* display = QAccessible::queryAccessibleInterface(area);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->role(), QAccessible::Clock);
    EXPECT_EQ(display->text(QAccessible::Name), QStringLiteral("Countdown"));
    EXPECT_EQ(display->text(QAccessible::Description),
              QStringLiteral("Time left until the next item ends"));
    // The value joins the bars' texts from top to bottom with commas. The timer window has no
    // upper caption, so its value below begins with the digits.
    EXPECT_EQ(display->text(QAccessible::Value).toStdString(),
              "Ends Monday, Jun 15, 2026 02:00:00 PM, 02:00:00, Pocket watch");

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(View().ListControl());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    QAccessibleInterface* flags = table->tableInterface()->cellAt(0, CItemView::ColFlags);
    QAccessibleInterface* description =
        table->tableInterface()->cellAt(0, CItemView::ColDescription);
    ASSERT_TRUE(flags && description);
    EXPECT_EQ(flags->text(QAccessible::Name), QStringLiteral("Red flag, Blue flag"));
    EXPECT_EQ(description->text(QAccessible::Name), QStringLiteral("Pocket watch"));

    View().OnCommand(ID_VIEW_TIMER);
    ASSERT_TRUE(View().IsTimerWindowOpen());
    View().TimerWindow()->OnTimer();
    QAccessibleInterface* timer = QAccessible::queryAccessibleInterface(View().TimerWindow());
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->role(), QAccessible::Clock);
    EXPECT_EQ(timer->text(QAccessible::Value).toStdString(), "02:00:00, Pocket watch");
    View().OnCommand(ID_VIEW_TIMER);
}

// The clock tick goes on behind the Configure dialog and the display keeps
// its digits (nothing in the dialogs asks for it to go dark).
TEST_F(ItemViewDisplayTest, TheDisplayKeepsCountingBehindTheConfigureDialog)
{
    StoreSettings();
    MakeView();
    AddItem("Pocket watch", 2 * 3600);
    Refresh();
    View().Clock().OnTick();
    const QRect rect = View().GetDisplayRect();
    const QImage before = Grab(View()).copy(rect);
    QImage during;
    double leftDuring = 0;
    // Takes the place of showing the dialog: the function runs while the Configure command is
    // still busy, so a tick made in it is a tick behind the open dialog. Rejected then leaves the
    // settings as they were.
    View().SetDialogRunner(
        [&](QDialog&)
        {
            AdvanceAndTick(1000);
            leftDuring = View().Countdowns().GetCountdownTime();
            during = Grab(View()).copy(rect);
            return int(QDialog::Rejected);
        });
    View().OnCommand(ID_TOOLS_CONFIGURE);
    // The picture is taken only inside the runner, so a null one would mean that the dialog was
    // never run.
    ASSERT_FALSE(during.isNull());
    EXPECT_NEAR(leftDuring, 2 * 3600.0 - 1, 0.01);
    // Lit green digits, as before the dialog.
    const QRgb lit = qRgb(0, 255, 0);
    EXPECT_TRUE(ColorsIn(before, before.rect()).count(lit));
    EXPECT_TRUE(ColorsIn(during, during.rect()).count(lit));
}
