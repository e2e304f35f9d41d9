#include "CKivoTimerSettings.h"
#include "CKivoTimerWindow.h"
#include "CSettingsKey.h"
#include "CTempHome.h"
#include "ItemViewTestSupport.h"
#include "KivoDisplay.h"
#include "SettingsKeyAccess.h"
#include "WmTestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <vector>

using namespace WmTestEnvironment;

namespace
{
constexpr int settleMs = 15000;
constexpr const char* sheetKey = "SOFTWARE\\Marrowfen Software\\Kivo Timer";

bool MappedAndNormal(const QWidget& window)
{
    return IsMapped(window) && WmState(window) == 1;
}

// The 16-byte rectangle a sheet keeps: left, top, right, bottom.
std::array<std::int32_t, 4> StoredSheetRect()
{
    std::array<unsigned char, 16> bytes{};
    auto key = OpenSettingsKey(sheetKey);
    if (key == nullptr || !key->QueryBinary("ConfigDisplayPos", bytes.data(), bytes.size()))
        return {};
    std::array<std::int32_t, 4> rect{};
    for (int i = 0; i < 4; ++i)
        rect[static_cast<std::size_t>(i)] = qFromLittleEndian<std::int32_t>(bytes.data() + 4 * i);
    return rect;
}

void StoreSheetRect(const QRect& rect)
{
    // Where the sheets write: the machine-wide hive when it may be written.
    auto key = CSettingsKey::Create(CSettingsKey::MachineHive, sheetKey);
    if (key == nullptr)
        key = CSettingsKey::Create(CSettingsKey::UserHive, sheetKey);
    ASSERT_NE(key, nullptr);
    std::array<unsigned char, 16> bytes{};
    const std::int32_t values[4] = {rect.left(), rect.top(), rect.left() + rect.width(),
                                    rect.top() + rect.height()};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<std::int32_t>(values[i], bytes.data() + 4 * i);
    key->SetBinary("ConfigDisplayPos", bytes.data(), bytes.size());
    key->Flush();
}

// Waits until the window has stood still for a moment.
QRect SettledGeometry(const QWidget& window)
{
    QRect last = window.geometry();
    for (int stable = 0, waited = 0; stable < 4 && waited < settleMs; waited += 50)
    {
        QTest::qWait(50);
        stable = window.geometry() == last ? stable + 1 : 0;
        last = window.geometry();
    }
    return last;
}

class KivoTimerWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!Available())
            GTEST_SKIP() << SkipReason();
        ASSERT_TRUE(home.isValid());
    }

    // Opens the display's properties sheet, waits until it is framed and
    // still, and closes it with Cancel: where the sheet stood.
    QRect OpenAndCloseSheet(CKivoTimerWindow& window, const char* png = nullptr)
    {
        QRect seen;
        QTimer::singleShot(
            0,
            [&seen, png]
            {
                auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(sheet, nullptr);
                EXPECT_TRUE(QTest::qWaitFor([&] { return MappedAndNormal(*sheet); }, settleMs));
                seen = SettledGeometry(*sheet);
                if (png != nullptr)
                    SavePng(sheet->screen()->grabWindow(0).toImage(), png);
                sheet->reject();
            });
        window.ShowProperties();
        return seen;
    }

    CTempHome home;
};
} // namespace

// A sheet opens again where it was closed, to the pixel, however often.
TEST_F(KivoTimerWindowsTest, SheetReopensWhereItWasClosed)
{
    CKivoTimerWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return MappedAndNormal(window); }, settleMs));

    const QRect first = OpenAndCloseSheet(window);
    const auto stored = StoredSheetRect();
    // The sheet's own area is what is kept.
    EXPECT_EQ(stored[0], first.left());
    EXPECT_EQ(stored[1], first.top());
    EXPECT_EQ(stored[2], first.left() + first.width());
    EXPECT_EQ(stored[3], first.top() + first.height());
    for (int again = 0; again < 3; ++again)
    {
        SCOPED_TRACE(again);
        const QRect shown =
            OpenAndCloseSheet(window, again == 2 ? "screen-kivotimer-sheet-reopened.png" : nullptr);
        EXPECT_EQ(shown.topLeft(), first.topLeft());
    }
}

// A rectangle kept before the sheet's own area was stored (its frame's
// rectangle) still opens the sheet with its frame where it was.
TEST_F(KivoTimerWindowsTest, SheetRectangleKeptByEarlierVersionsIsReadAsItWasWritten)
{
    CKivoTimerWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return MappedAndNormal(window); }, settleMs));
    // The sheet's frame and its area, as this desktop draws them.
    const QRect area = OpenAndCloseSheet(window);
    QRect frame;
    QTimer::singleShot(0,
                       [&frame]
                       {
                           auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                           ASSERT_NE(sheet, nullptr);
                           EXPECT_TRUE(
                               QTest::qWaitFor([&] { return MappedAndNormal(*sheet); }, settleMs));
                           SettledGeometry(*sheet);
                           frame = sheet->frameGeometry();
                           sheet->reject();
                       });
    window.ShowProperties();
    ASSERT_FALSE(frame.isEmpty());
    const QMargins decoration(area.left() - frame.left(), area.top() - frame.top(),
                              frame.right() - area.right(), frame.bottom() - area.bottom());

    const QRect older(QPoint(300, 250), frame.size());
    StoreSheetRect(older);
    const QRect shown = OpenAndCloseSheet(window);
    EXPECT_EQ(shown.topLeft(), older.topLeft() + QPoint(decoration.left(), decoration.top()));
}

// Full screen and back after a start that put the window where it was: the
// window comes back there, title bar on the screen, and keeps that place.
TEST_F(KivoTimerWindowsTest, FullScreenAndBackAfterARestoredPlace)
{
    CKivoTimerSettings::SetWindowPlace(QPoint(240, 160));
    QPoint place;
    {
        CKivoTimerWindow window;
        window.RestorePlace();
        window.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return MappedAndNormal(window); }, settleMs));
        SettledGeometry(window);
        const QRect before = window.frameGeometry();
        const QRect screen = window.screen()->availableGeometry();

        window.SetFullScreen(true);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window.geometry() == window.screen()->geometry(); }, settleMs));
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(window.isFullScreen());
        SettledGeometry(window);
        const QRect after = window.frameGeometry();
        EXPECT_GE(after.top(), screen.top());
        EXPECT_EQ(after.topLeft(), before.topLeft())
            << after.x() << "," << after.y() << " was " << before.x() << "," << before.y();
        place = window.pos();
        window.close();
    }
    EXPECT_EQ(CKivoTimerSettings::WindowPlace(), std::optional<QPoint>(place));
    EXPECT_GE(place.y(), 0);
}

// A display larger than the screen leaves the window no larger than the
// screen: the display is drawn smaller to fit.
TEST_F(KivoTimerWindowsTest, WindowFitsTheScreenWithALargeDisplay)
{
    CKivoTimerWindow window;
    for (int i = 0; i < window.Display().GetBarCount(); ++i)
    {
        if (auto* digital = dynamic_cast<CBarTimeDigital*>(window.Display().GetBar(i)))
        {
            digital->m_nDigitHeight = 400;
            digital->m_nDigitWidth = 240;
            digital->GenerateDigitBitmaps(nullptr);
        }
    }
    window.Display().m_nMinDisplayWidth = 1000;
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return MappedAndNormal(window); }, settleMs));
    // The mode set again lays the window out for the grown display.
    window.SetDisplayMode(window.Display().GetMode());
    SettledGeometry(window);
    const QRect area = window.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
        << window.frameGeometry().width() << "x" << window.frameGeometry().height();
    SavePng(window.screen()->grabWindow(0).toImage(), "screen-kivotimer-large.png");
}

// Five-digit scores as the user sees them, names and scores apart
// (LOTWICK_WM_SCALE=2 runs it at twice the scale, LOTWICK_TEST_PNG_DIR keeps
// the picture).
TEST_F(KivoTimerWindowsTest, FiveDigitScoreboardAsTheUserSeesIt)
{
    CKivoTimerWindow window;
    auto* board = static_cast<CBarScoreboard*>(window.Display().AddBar(barScoreboard));
    board->m_strName = {"Home", "D\xe5n", "", ""};
    board->m_nScore = {99999, -99999, 0, 0};
    // The mode set again lays the window out for the new bar.
    window.SetDisplayMode(window.Display().GetMode());
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return MappedAndNormal(window); }, settleMs));
    SettledGeometry(window);
    const QFontMetrics metrics(board->GetFont());
    const int names = metrics.horizontalAdvance(QStringLiteral("Home")) +
                      metrics.horizontalAdvance(QString::fromLatin1("D\xe5n"));
    EXPECT_GE(board->GetWidth(),
              names + 2 * metrics.horizontalAdvance(QStringLiteral(" -99999")) + 3 * 10);
    EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()));
    SavePng(window.grab().toImage(), "kivotimer-scoreboard.png");
}
