#include "CClock.h"
#include "CDisplayView.h"
#include "CKivoTimerWindow.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CTempHome.h"
#include "KivoDisplay.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>
#include <vector>

namespace
{
class DisplayViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        static_cast<CScriptedPrompter&>(*CPrompter::Current()).Clear();
        CClock::Freeze(1245000000000);
    }
    void TearDown() override
    {
        QCoreApplication::processEvents();
        CClock::UseSystem();
    }

    // A view showing the window's display fitted into 1920x1080, as full
    // screen on such a screen (the offscreen screen is smaller).
    static void FitInto(CDisplayView& view, CKivoTimerWindow& window)
    {
        view.SetDisplay(&window.Display(), window.View().DisplaySize());
        view.SetFitted(true);
        view.resize(1920, 1080);
    }

    // What the view paints of the region (all of it when empty), over the
    // picture given.
    static QImage Render(CDisplayView& view, QImage picture = QImage(),
                         const QRegion& region = QRegion())
    {
        if (picture.isNull())
        {
            picture = QImage(view.size(), QImage::Format_RGB32);
            picture.fill(Qt::magenta);
        }
        const QRegion painted = region.isEmpty() ? QRegion(view.rect()) : region;
        view.render(&picture, painted.boundingRect().topLeft(), painted, QWidget::DrawChildren);
        return picture;
    }

    CTempHome home;
};
} // namespace

TEST_F(DisplayViewTest, FullScreenDrawsTheDisplayAtTheScreensResolution)
{
    CKivoTimerWindow window;
    CDisplayView view;
    FitInto(view, window);
    const QSize logical = view.DisplaySize();
    const QRect target = view.TargetRect();
    // Clear of the screen's edges, as large as the proportions allow.
    EXPECT_GT(target.left(), 0);
    EXPECT_GT(target.top(), 0);
    EXPECT_GT(target.width(), 1800);

    const QImage shown = Render(view);
    const double ratio = window.Display().GetDevicePixelRatio();
    EXPECT_DOUBLE_EQ(ratio, static_cast<double>(target.width()) / logical.width());
    EXPECT_GT(ratio, 1.5);

    // Pixel for pixel what the display draws at that resolution: nothing
    // was scaled up from a smaller picture.
    QImage expected(target.size(), QImage::Format_RGB32);
    expected.fill(Qt::black);
    expected.setDevicePixelRatio(ratio);
    {
        QPainter painter(&expected);
        window.Display().DrawToBitmap(&painter, 0, 0, logical.width(), logical.height());
    }
    expected.setDevicePixelRatio(1.0);
    EXPECT_TRUE(shown.copy(target) == expected);
    // Black round it.
    EXPECT_EQ(shown.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(1917, 1077), qRgb(0, 0, 0));

    // Back in the window, the display draws at the window's ratio again.
    view.SetFitted(false);
    Render(view);
    EXPECT_DOUBLE_EQ(window.Display().GetDevicePixelRatio(), view.devicePixelRatioF());
}

TEST_F(DisplayViewTest, FullScreenRepaintOfAPartMatchesTheWholePicture)
{
    CKivoTimerWindow window;
    CDisplayView view;
    FitInto(view, window);
    const QImage before = Render(view);
    window.Display().Start();
    CClock::Advance(1230);
    window.Tick();

    // Only the right half is painted again, as when the hundredths change.
    const QRect right(view.width() / 2, 0, view.width() - view.width() / 2, view.height());
    const QImage part = Render(view, before, QRegion(right));
    const QImage whole = Render(view);
    EXPECT_FALSE(before.copy(right) == whole.copy(right));
    EXPECT_TRUE(part.copy(right) == whole.copy(right));
}

TEST_F(DisplayViewTest, FullScreenPointerHidesWhileStill)
{
    CKivoTimerWindow window;
    CDisplayView view;
    FitInto(view, window);
    view.show();
    EXPECT_TRUE(view.hasMouseTracking());
    view.HideIdleCursor();
    EXPECT_EQ(view.cursor().shape(), Qt::BlankCursor);
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 40), view.mapToGlobal(QPointF(40, 40)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);

    // In a window the pointer stays.
    view.HideIdleCursor();
    view.SetFitted(false);
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    view.HideIdleCursor();
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(view.hasMouseTracking());
}

TEST_F(DisplayViewTest, RoundTheDisplayItsOwnPlainBackground)
{
    CKivoTimerWindow window;
    CDisplayView view;
    FitInto(view, window);
    CBackground& background = window.Display().GetBackground();
    background.m_crColor = 0x00804020; // red 0x20, green 0x40, blue 0x80
    EXPECT_EQ(Render(view).pixel(2, 2), qRgb(0x20, 0x40, 0x80));
    // A see-through background is not carried round it.
    background.m_bInvisible = 1;
    EXPECT_EQ(Render(view).pixel(2, 2), qRgb(0, 0, 0));
}

namespace
{
// Four presses 50 ms apart as Qt delivers them: the second press of each
// pair arrives only as a double click.
void ClickFourTimesQuickly(QWidget& view, const QPoint& point)
{
    const QEvent::Type presses[] = {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonPress, QEvent::MouseButtonDblClick};
    for (QEvent::Type press : presses)
    {
        for (QEvent::Type type : {press, QEvent::MouseButtonRelease})
        {
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, QPointF(point), view.mapToGlobal(QPointF(point)),
                              Qt::LeftButton, held, Qt::NoModifier);
            QCoreApplication::sendEvent(&view, &event);
        }
    }
}
} // namespace

// Quick clicks on a score or a button each count.
TEST_F(DisplayViewTest, QuickClicksOnScoresAndButtonsEachCount)
{
    CKivoTimerWindow window;
    CDisplayMgr& display = window.Display();
    display.SetMode(CW_MODE_STOPWATCH);
    auto* buttons = static_cast<CBarButtons*>(display.AddBar(barButtons));
    auto* board = static_cast<CBarScoreboard*>(display.AddBar(barScoreboard));
    board->m_strName = {"Home", "Away", "", ""};
    CDisplayView& view = window.View();
    view.SetDisplay(&display, display.GetDisplaySize(nullptr));
    view.resize(view.DisplaySize());
    std::vector<int> codes;
    view.SetNotifyHandler([&codes](int code) { codes.push_back(code); });

    const QRect area = display.GetDisplayArea();
    const auto rowOf = [&](const CBar* bar)
    { return area.top() + display.GetBarYPosition(bar) + bar->GetHeight() / 2; };
    // The first point of the row where the bar answers.
    const auto firstHit = [&](auto hit)
    {
        for (int x = 0; x < area.width(); ++x)
            if (hit(x))
                return x;
        return -1;
    };
    const int scoreRow = rowOf(board);
    const int scoreX = firstHit(
        [&](int x)
        {
            const QPoint inside(x, board->GetHeight() / 2);
            return board->HitsContestant(inside, area.width()) &&
                   board->HitsContestant(inside + QPoint(2, 0), area.width());
        });
    ASSERT_GE(scoreX, 0);
    // Click the first contestant's name: each click takes a point off.
    const QPoint name(area.left() + scoreX + 1, scoreRow);
    ClickFourTimesQuickly(view, name);
    EXPECT_EQ(board->m_nScore[0], -4);

    // Lap four times quickly while running: four laps asked for.
    display.Start();
    const int buttonsRow = rowOf(buttons);
    const int lapX = firstHit(
        [&](int x)
        {
            return buttons->GetButtonAt(QPoint(x, buttons->GetHeight() / 2), area.width()) ==
                   CBarButtons::buttonLap;
        });
    ASSERT_GE(lapX, 0);
    codes.clear();
    ClickFourTimesQuickly(view, QPoint(area.left() + lapX + 2, buttonsRow));
    EXPECT_EQ(codes, std::vector<int>(4, CDisplayNotifyEvent::lap));
}
