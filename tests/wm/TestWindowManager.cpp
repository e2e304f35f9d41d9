/*
 * Runs the application's real main window under a live window manager and checks what the X server
 * reports as well as what Qt believes. A test writes its settings first and then calls Start(),
 * which builds the application and waits until the frame is mapped and in the normal state. From
 * there the tests ask the window manager to iconify or close windows and poll for the outcome,
 * because the server answers asynchronously. The application object belongs to the fixture and is
 * destroyed before the base fixture is torn down.
 */
#include "CCountryDlg.h"
#include "CItemList.h"
#include "CItemView.h"
#include "CListClock.h"
#include "CLotwickApp.h"
#include "CMainFrame.h"
#include "CQuickStartDlg.h"
#include "ItemViewTestSupport.h"
#include "SettingsKeyAccess.h"
#include "WmTestEnvironment.h"

#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <map>

using namespace WmTestEnvironment;

namespace
{
// An upper limit and not a delay: qWaitFor() returns as soon as its condition holds, so the full
// 15 seconds are spent only when an expectation fails.
constexpr int settleMs = 15000;
constexpr long normalState = 1;

// Searches by object name on each call instead of keeping a pointer, because the timer window
// comes and goes during a test. Null means there is no such window, and the tests use that as the
// sign that it has been destroyed.
QWidget* TimerWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("timerWindow"))
            return widget;
    return nullptr;
}

// Mapping a window and setting its state are separate steps on the server, so one can be seen
// without the other. Waiting for both avoids measuring a window halfway through.
bool MappedAndNormal(const QWidget& window)
{
    return IsMapped(window) && WmState(window) == normalState;
}

// Stores left, top, right and bottom with the right and bottom edges exclusive: QRect(200, 150,
// 700, 450) becomes 200, 150, 900, 600. QRect::right() would give 899, hence the explicit sums.
void StorePosition(CSettingsKey& key, const QRect& rect)
{
    const std::int32_t stored[4] = {rect.left(), rect.top(), rect.left() + rect.width(),
                                    rect.top() + rect.height()};
    key.SetBinary(CMainFrame::positionValue, stored, sizeof stored);
}
} // namespace

class WindowManagerTest : public ItemViewTest
{
protected:
    // A skip returns before the base fixture is set up, but GoogleTest still runs TearDown(),
    // which then finds m_app null.
    void SetUp() override
    {
        if (!Available())
            GTEST_SKIP() << SkipReason();
        ItemViewTest::SetUp();
    }

    // The program as it starts: the real main window with the item list
    // window, shown, managed by the window manager.
    CMainFrame& Start()
    {
        // The new application is constructed before the assignment destroys an old one, so a test
        // that starts more than once must reset m_app itself first.
        m_app = std::make_unique<CLotwickApp>();
        EXPECT_TRUE(m_app->InitInstance());
        CMainFrame& frame = *m_app->MainFrame();
        EXPECT_TRUE(QTest::qWaitFor([&] { return MappedAndNormal(frame); }, settleMs));
        return frame;
    }

    void TearDown() override
    {
        // The application and its windows go first, while what the base fixture set up still
        // exists.
        m_app.reset();
        ItemViewTest::TearDown();
    }

    std::unique_ptr<CLotwickApp> m_app;
};

TEST_F(WindowManagerTest, MinimisingToTheTimerWindowUnmapsTheFrameUntilTheTimerCloses)
{
    const QRect position(200, 150, 700, 450);
    // The settings must be in place before Start(), as the frame takes its position from them
    // while starting. Turning the quick start off keeps a modal dialog from holding up the start.
    StoreSettings(
        [&](CSettingsKey& key)
        {
            SetInt(key, "MinimizeToTimer", 1);
            SetByte(key, "ShowQuickstart", 0);
            StorePosition(key, position);
        });
    CMainFrame& frame = Start();
    const QRect shown = frame.geometry();
    EXPECT_EQ(shown, position);

    // The minimise box: the window manager iconifies, the program answers
    // with the timer window and takes the frame off the screen entirely.
    AskToIconify(frame);
    // An assertion and not an expectation, because the steps below dereference TimerWindow().
    ASSERT_TRUE(
        QTest::qWaitFor([] { return TimerWindow() && IsMapped(*TimerWindow()); }, settleMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !IsMapped(frame); }, settleMs));
    // Nothing maps it again afterwards: no empty frame beside the timer.
    EXPECT_FALSE(QTest::qWaitFor([&] { return IsMapped(frame); }, 1000));
    EXPECT_NE(WmState(frame), normalState);
    EXPECT_FALSE(frame.isVisible());

    // Closing the timer window brings the frame back, normal and in place.
    AskToClose(*TimerWindow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return MappedAndNormal(frame); }, settleMs));
    EXPECT_TRUE(QTest::qWaitFor([] { return TimerWindow() == nullptr; }, settleMs));
    EXPECT_FALSE(frame.isMinimized());
    EXPECT_EQ(frame.windowState(), Qt::WindowNoState);
    // The geometry is polled because the window manager may still be placing the frame after it
    // has mapped it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.geometry() == shown; }, settleMs))
        << "at " << frame.geometry().x() << "," << frame.geometry().y();

    // Alt+F4 then stores the position it is at.
    AskToClose(frame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.isVisible(); }, settleMs));
    // Closes the circle: the position read at the start, kept through minimising and restoring, is
    // written back unchanged.
    EXPECT_EQ(CMainFrame::StoredPosition(), std::optional<QRect>(shown));
}

TEST_F(WindowManagerTest, AStoredPositionIsFittedOntoTheScreen)
{
    // The screen is 1280 by 800 at scale 1. The first rectangle lies wholly outside it, the second
    // exceeds it in both directions, and the third would reach to 1000 + 700 = 1700 and 600 + 450
    // = 1050.
    const struct
    {
        const char* what;
        QRect stored;
    } cases[] = {
        {"on a screen that is gone", QRect(3000, 2000, 700, 450)},
        {"larger than the screen", QRect(-100, -50, 2600, 1700)},
        {"half off the bottom right", QRect(1000, 600, 700, 450)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StoreSettings(
            [&](CSettingsKey& key)
            {
                SetByte(key, "ShowQuickstart", 0);
                StorePosition(key, c.stored);
            });
        CMainFrame& frame = Start();
        const QRect area = frame.screen()->availableGeometry();
        EXPECT_TRUE(area.contains(frame.geometry()))
            << frame.geometry().x() << "," << frame.geometry().y() << " "
            << frame.geometry().width() << "x" << frame.geometry().height();
        // A frame that fits must be moved without being resized. The 2600 pixel wide case cannot
        // keep its size, so it is checked for containment alone.
        if (c.stored.width() <= area.width())
        {
            EXPECT_EQ(frame.geometry().size(), c.stored.size());
        }
        // Ends this run before the next case stores its position, so that two applications do not
        // overlap.
        m_app.reset();
    }
}

TEST_F(WindowManagerTest, TheFirstStartDialogsOpenCentredOnTheScreen)
{
    // No settings at all: the site country is asked, then the quick start.
    std::map<QString, QRect> seen;
    // Start() does not return while a modal dialog is open. The timer fires inside the dialog's
    // own event loop and answers it from there.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout,
                     [&]
                     {
                         QWidget* modal = QApplication::activeModalWidget();
                         // A dialog that is not yet mapped is left for a later tick, so the
                         // recorded frame is the one the window manager placed.
                         if (!modal || !MappedAndNormal(*modal))
                             return;
                         const QString name = QString::fromLatin1(modal->metaObject()->className());
                         // Each class is recorded and answered once, even if a tick finds the
                         // dialog still closing.
                         if (seen.count(name))
                             return;
                         seen[name] = modal->frameGeometry();
                         if (auto* country = qobject_cast<CCountryDlg*>(modal))
                         {
                             country->List()->setCurrentRow(0);
                             country->OkButton()->click();
                         }
                         else if (auto* dialog = qobject_cast<QDialog*>(modal))
                             dialog->accept();
                     });
    watcher.start(50);
    Start();
    watcher.stop();

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const char* name : {"CCountryDlg", "CQuickStartDlg"})
    {
        SCOPED_TRACE(name);
        // Checked before the lookup below, since operator[] would insert an empty rectangle for a
        // dialog that did not appear.
        ASSERT_EQ(seen.count(QString::fromLatin1(name)), 1u);
        const QRect placed = seen[QString::fromLatin1(name)];
        // Centred within a few pixels (the decoration is measured only once
        // the window manager has framed the window).
        EXPECT_NEAR(placed.center().x(), area.center().x(), 16);
        EXPECT_NEAR(placed.center().y(), area.center().y(), 24);
    }
}

TEST_F(WindowManagerTest, TheWindowsAsTheUserSeesThem)
{
    StoreSettings(
        [&](CSettingsKey& key)
        {
            SetByte(key, "ShowQuickstart", 0);
            StorePosition(key, QRect(40, 40, 1000, 560));
        });
    CMainFrame& frame = Start();
    auto* view = qobject_cast<CItemView*>(frame.ClientWidget());
    ASSERT_NE(view, nullptr);
    // endsIn is in seconds: 3 * 3600 + 125 is 3 hours, 2 minutes and 5 seconds from now.
    const struct
    {
        const char* title;
        int endsIn;
        const char* price;
    } items[] = {{"Brass carriage clock, French, c. 1890", 3 * 3600 + 125, "US $45.00"},
                 {"Pocket watch, silver", 50 * 60, "US $120.50"},
                 {"Mantel clock key set", 4 * 60, "US $9.99"},
                 {"Longcase clock pendulum", 2 * 86400, "US $1,250.00"}};
    // Appended to the eight digits in the URL, 4711 gives the item number 180312004711, and the
    // following items count on from there.
    int number = 4711;
    for (const auto& i : items)
    {
        auto* item = new CItem;
        item->m_strDescription = i.title;
        item->m_strPrice = i.price;
        item->m_strBidder = "collector";
        item->m_dtEnd = DateTime::Now() + DateTimeSpan(0, 0, 0, i.endsIn);
        // 12-digit item numbers, as the site's are.
        item->m_strUrl =
            "http://127.0.0.1:1/ws/eBayISAPI.dll?ViewItem&item=18031200" + std::to_string(number++);
        view->GetItemList().Add(item);
    }
    view->GetItemList().RefreshEndTexts(view->GetTimeOffset());
    view->GetItemList().RecomputeAll(view->GetTimeOffset());
    view->RebuildList();
    // Ticks the clock by hand, so the picture does not depend on when its own timer next fires.
    view->Clock().OnTick();
    QTest::qWait(300);

    // Window 0 stands for the whole screen, so the picture includes the decorations and whatever
    // overlaps the frame.
    const QPixmap screen = frame.screen()->grabWindow(0);
    SavePng(screen.toImage(), "screen-main-window.png");
    // The large display shows its green digits somewhere on the screen.
    const QImage shot = screen.toImage();
    EXPECT_FALSE(ColorsIn(shot, shot.rect()).count(qRgb(0, 255, 0)) == 0);

    // The Add dialog, as the user opens it, whole on the screen with its
    // buttons.
    bool dialogSeen = false;
    // The runner shows the dialog without a modal loop, measures it and returns Rejected, so
    // AddItem() sees a cancelled dialog. The flag proves that the runner was called at all.
    view->SetDialogRunner(
        [&](QDialog& dialog)
        {
            dialog.show();
            EXPECT_TRUE(QTest::qWaitFor([&] { return MappedAndNormal(dialog); }, settleMs));
            QTest::qWait(200);
            const QRect area = dialog.screen()->availableGeometry();
            EXPECT_TRUE(area.contains(dialog.frameGeometry()))
                << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y() << " "
                << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height();
            SavePng(frame.screen()->grabWindow(0).toImage(), "screen-add-dialog.png");
            dialogSeen = true;
            return int(QDialog::Rejected);
        });
    view->AddItem();
    EXPECT_TRUE(dialogSeen);

    view->ToggleTimerWindow();
    ASSERT_TRUE(
        QTest::qWaitFor([] { return TimerWindow() && IsMapped(*TimerWindow()); }, settleMs));
    QTest::qWait(300);
    SavePng(frame.screen()->grabWindow(0).toImage(), "screen-timer-window.png");
    view->ToggleTimerWindow();
}
