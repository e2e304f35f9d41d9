/*
 * Sends mouse events to a display in host window coordinates, and checks that bars survive being
 * written to an archive and read back. The mouse tests share a fixture that stacks a caption, a
 * row of buttons and a scoreboard, find the edges of the hit areas by scanning, and judge the
 * outcome by return values, a configure counter and the codes the host recorded. The archive test
 * compares fields, types and finally the bytes of a second writing. The last test renders pictures
 * and runs only when an output folder is set. The clock is static state, so whoever freezes it
 * here also puts it back.
 */
#include "CArchive.h"
#include "CClock.h"
#include "DisplayTestSupport.h"

#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
// A display that counts how often its properties were asked for.
class ConfiguringDisplayMgr : public RecordingDisplayMgr
{
public:
    // Returning true is what the double-click test sees as a result of 1 from MouseDoubleClick;
    // the counter shows that the call was really made, and made once for each click.
    bool Configure() override
    {
        ++configured;
        return true;
    }
    int configured = 0;
};

class DisplayMouseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Time stands still before the manager is set up, so nothing built after this point can
        // depend on when the test runs.
        FreezeClock();
        manager.Initialize(&host, 10);
        manager.SetMode(CW_MODE_STOPWATCH);
        caption = manager.AddBar(barCaption);
        buttons = static_cast<CBarButtons*>(manager.AddBar(barButtons));
        board = static_cast<CBarScoreboard*>(manager.AddBar(barScoreboard));
        board->m_strName = {"Home", "Away", "", ""};
        // The display's corner is away from the window's origin on purpose: (0, 0) and (10, 10)
        // are then points of the host outside the display, and In() has to add the offset.
        manager.SetDisplayPosition(50, 40);
        manager.m_nMinDisplayWidth = 600;
        // The size itself is not needed. The call is made for its effect on the manager, after
        // bars, position and minimum width are set and before a test asks for areas or bar
        // positions.
        manager.GetDisplaySize(nullptr);
    }
    void TearDown() override { CClock::UseSystem(); }

    // A point of the host window in the bar, at x pixels from the display's
    // left edge.
    QPoint In(const CBar* bar, int x) const
    {
        // The y is half way down the bar. With the display's top at 40, a bar 20 below it and 30
        // high, the point lies at 40 + 20 + 15 = 75.
        const QRect area = manager.GetDisplayArea();
        return QPoint(area.left() + x,
                      area.top() + manager.GetBarYPosition(bar) + bar->GetHeight() / 2);
    }
    // The left-most x (from the display's edge) where the bar reports a hit.
    template <typename Hit> int FirstHit(Hit hit) const
    {
        // Tries one pixel after another, so the result is the exact left edge of the hit area as
        // the bar itself reports it, and no test has to know fonts or button sizes.
        for (int x = 0; x < manager.GetDisplayArea().width(); ++x)
            if (hit(x))
                return x;
        // No hit at all gives -1, which callers can tell from a hit at the edge, 0.
        return -1;
    }

    RecordingHost host;
    ConfiguringDisplayMgr manager;
    // These point at bars held by the manager and are used only while it lives.
    CBar* caption = nullptr;
    CBarButtons* buttons = nullptr;
    CBarScoreboard* board = nullptr;
};
} // namespace

TEST_F(DisplayMouseTest, DoubleClickConfiguresAwayFromButtonsAndContestants)
{
    // Both hit tests take the display's width along with the point, because the bars are asked in
    // their own coordinates and do not get the host's.
    const int width = manager.GetDisplayArea().width();
    const int buttonX =
        FirstHit([&](int x)
                 { return buttons->GetButtonAt(QPoint(x, buttons->GetHeight() / 2), width) == 0; });
    const int nameX = FirstHit(
        [&](int x) { return board->HitsContestant(QPoint(x, board->GetHeight() / 2), width); });
    // Rejects both -1, nothing found, and 0, a hit area that starts at the display's edge and
    // would leave no room beside it for the clicks further down.
    ASSERT_GT(buttonX, 0);
    ASSERT_GT(nameX, 0);

    // Two pixels past the found edge is inside button 0. Such a click belongs to the button, so it
    // returns 0 and must leave the counter alone.
    EXPECT_EQ(manager.MouseDoubleClick(In(buttons, buttonX + 2)), 0);
    EXPECT_EQ(manager.MouseDoubleClick(In(board, nameX + 2)), 0);
    EXPECT_EQ(manager.configured, 0);
    EXPECT_EQ(manager.MouseDoubleClick(In(caption, 10)), 1);
    EXPECT_EQ(manager.MouseDoubleClick(In(buttons, 1)), 1) << "beside the buttons";
    EXPECT_EQ(manager.MouseDoubleClick(In(board, 1)), 1) << "beside the contestants";
    // One call each for the caption, the space beside the buttons and the space beside the
    // contestants.
    EXPECT_EQ(manager.configured, 3);
    EXPECT_EQ(manager.MouseDoubleClick(QPoint(10, 10)), 0) << "outside the display";
    EXPECT_EQ(manager.configured, 3);
    EXPECT_EQ(board->m_nScore, (std::array<int, 4>{0, 0, 0, 0}))
        << "a double click changes no score by itself";
}

TEST_F(DisplayMouseTest, ClicksAwayFromButtonsAndContestantsAreNotTaken)
{
    // The same empty places that open the properties on a double click must give 0 for a single
    // press or release, so that the host can handle the click itself. The empty code list shows
    // that no request was sent on the way.
    EXPECT_EQ(manager.MouseDown(In(caption, 10)), 0);
    EXPECT_EQ(manager.MouseUp(In(caption, 10)), 0);
    EXPECT_EQ(manager.MouseDown(In(buttons, 1)), 0);
    EXPECT_EQ(manager.MouseDown(QPoint(0, 0)), 0);
    EXPECT_EQ(manager.DoProperties(QPoint(0, 0)), 0);
    EXPECT_TRUE(host.codes.empty());
}

TEST_F(DisplayMouseTest, HiddenBarsTakeNoClicks)
{
    const int width = manager.GetDisplayArea().width();
    const int buttonX =
        FirstHit([&](int x)
                 { return buttons->GetButtonAt(QPoint(x, buttons->GetHeight() / 2), width) == 0; });
    // Taken while the buttons are still visible, since both the hit area and the bar's position
    // are read from the current layout.
    const QPoint start = In(buttons, buttonX + 2);
    buttons->m_bVisible = 0;
    // Lets the manager take in the changed visibility before it is asked what lies at the old
    // point.
    manager.GetDisplaySize(nullptr);
    // Another bar may lie at this point now, so the test asks only that it is not the hidden one.
    EXPECT_NE(manager.GetClickedBar(start), buttons);
    manager.MouseDown(start);
    manager.MouseUp(start);
    EXPECT_TRUE(host.codes.empty());
}

TEST(DisplayFileClasses, EachBarReadsBackInItsOwnClass)
{
    FreezeClock();
    RecordingHost host;
    CDisplayMgr manager;
    manager.Initialize(&host, 10);
    auto* date = static_cast<CBarDayDate*>(manager.AddBar(barDayDate));
    date->m_nDayFormat = 1;
    auto* lamps = static_cast<CBarIndicators*>(manager.AddBar(barIndicators));
    lamps->m_bTransparentDim = 1;
    auto* buttons = static_cast<CBarButtons*>(manager.AddBar(barButtons));
    // The numbers are out of order so that the comparison after loading also proves that their
    // order is kept.
    buttons->SetUsedButtons({6, 2});
    auto* board = static_cast<CBarScoreboard*>(manager.AddBar(barScoreboard));
    board->m_strName[3] = "Fourth";
    // A hidden bar must still be counted, written and read back as hidden.
    board->m_bVisible = 0;

    const CClassRecord* const records[] = {&CBarDayDate::classRecord, &CBarIndicators::classRecord,
                                           &CBarButtons::classRecord, &CBarScoreboard::classRecord};
    for (const CClassRecord* record : records)
    {
        // Compared by address: the table has to return the very record the class owns, not just
        // one with an equal name.
        EXPECT_EQ(CClassTable::Find(record->name), record) << record->name;
        EXPECT_EQ(record->schema, 1) << record->name;
        EXPECT_TRUE(record->DerivesFrom(CBar::classRecord)) << record->name;
    }

    // A CArchive made from the string itself writes to it; the one made from a string_view below
    // reads. The string must outlive both.
    std::string bytes;
    {
        CArchive ar(bytes);
        for (int i = 0; i < manager.GetBarCount(); ++i)
            ar.WriteObject(manager.GetBar(i));
        // Closed before the bytes are read, so that everything written has reached the string.
        ar.Close();
    }
    CDisplayMgr loaded;
    loaded.Initialize(&host, 10);
    {
        CArchive in{std::string_view(bytes)};
        for (int i = 0; i < manager.GetBarCount(); ++i)
        {
            // Only the base class is named here. Which class is created comes from the archive,
            // and that is what this test is about.
            std::unique_ptr<CSerializable> object = in.ReadNewObject(&CBar::classRecord);
            // Ownership passes from the CSerializable pointer through a raw pointer to the CBar
            // pointer given to AppendBar. The bar is initialized with its new manager before it is
            // appended.
            auto* bar = static_cast<CBar*>(object.release());
            bar->Initialize(&loaded);
            loaded.AppendBar(std::unique_ptr<CBar>(bar));
        }
    }
    ASSERT_EQ(loaded.GetBarCount(), 4);
    EXPECT_EQ(static_cast<CBarDayDate*>(loaded.GetBar(0))->m_nDayFormat, 1);
    EXPECT_EQ(static_cast<CBarIndicators*>(loaded.GetBar(1))->m_bTransparentDim, 1);
    EXPECT_EQ(static_cast<CBarButtons*>(loaded.GetBar(2))->GetUsedButtons(),
              (std::vector<int>{6, 2}));
    EXPECT_EQ(static_cast<CBarScoreboard*>(loaded.GetBar(3))->m_strName[3], "Fourth");
    EXPECT_EQ(loaded.GetBar(3)->m_bVisible, 0);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(loaded.GetBar(i)->GetType(), manager.GetBar(i)->GetType());
        // Equal record addresses prove that the same class was created, which the casts above rely
        // on.
        EXPECT_EQ(&loaded.GetBar(i)->GetClassRecord(), &manager.GetBar(i)->GetClassRecord());
    }
    std::string again;
    {
        CArchive ar(again);
        for (int i = 0; i < loaded.GetBarCount(); ++i)
            ar.WriteObject(loaded.GetBar(i));
        ar.Close();
    }
    // Writing the loaded bars must give identical bytes. This also covers fields that are not
    // compared one by one above.
    EXPECT_EQ(again, bytes);
    CClock::UseSystem();
}

TEST(DisplayLooks, EveryOtherBarTogether)
{
    // Not a check of pixels (each bar's own tests do that): the whole stack
    // at two sizes and two looks, written out for a person to look at.
    const char* folder = std::getenv("LOTWICK_DISPLAY_PNG_DIR");
    // Decided before the clock is frozen, because GTEST_SKIP returns at once and would pass by the
    // call at the end that restores it.
    if (folder == nullptr)
        GTEST_SKIP() << "LOTWICK_DISPLAY_PNG_DIR is not set";
    FreezeClock();
    for (int look = 0; look < 2; ++look)
    {
        RecordingHost host;
        CDisplayMgr manager;
        manager.Initialize(&host, 10);
        // Look 0 is a narrow stopwatch with buttons 0 to 3, look 1 a wide clock with buttons 4 to
        // 7, a larger font and transparent bars.
        manager.SetMode(look == 0 ? CW_MODE_STOPWATCH : CW_MODE_CLOCK);
        manager.m_nMinDisplayWidth = look == 0 ? 420 : 700;
        manager.GetBackground().m_crColor = 0x402010;
        auto* date = static_cast<CBarDayDate*>(manager.AddBar(barDayDate));
        date->m_nDayFormat = 2;
        date->m_nDateFormat = 9;
        date->m_bShowDayOfYear = 1;
        manager.AddBar(barIndicators);
        auto* buttons = static_cast<CBarButtons*>(manager.AddBar(barButtons));
        buttons->SetUsedButtons(look == 0 ? std::vector<int>{0, 1, 2, 3}
                                          : std::vector<int>{4, 5, 6, 7});
        auto* board = static_cast<CBarScoreboard*>(manager.AddBar(barScoreboard));
        board->m_strName = {"Red", "Blue", "Green", ""};
        board->m_crColor = {Colors::red, 0xFF8040, Colors::green, Colors::white};
        board->m_nScore = {3, 12, 0, 0};
        if (look == 1)
        {
            // Starts from the bar's current font, so only the height changes and the other fields
            // stay valid.
            LogFont big = date->GetLogFont();
            big.height = -28;
            date->SetFont(&big);
            board->SetFont(&big);
            for (int i = 0; i < manager.GetBarCount(); ++i)
                manager.GetBar(i)->m_bTransparent = 1;
        }
        RenderDisplay(manager).save(QString::fromUtf8(folder) +
                                    QStringLiteral("/other-bars-%1.png").arg(look));
    }
    CClock::UseSystem();
}
