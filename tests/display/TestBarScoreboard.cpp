/*
 * Drives a scoreboard bar through the display manager that owns the layout, checking clicks,
 * hardware inputs, stored records and drawn pixels. The fixture freezes the clock and places the
 * board below a caption bar with one contestant unnamed, so layout, hit testing and drawing all
 * have to skip an empty name. Click tests get their points from a separate calculation of the
 * layout rule, not from the board's own hit testing. Record tests build byte strings by hand and
 * read them back, while drawing tests render the display into an image and examine the board's
 * row.
 */
#include "CArchive.h"
#include "CClock.h"
#include "DisplayTestSupport.h"
#include "Hardware.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace
{
class ScoreboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FreezeClock();
        manager.Initialize(&host, 10);
        manager.AddBar(barCaption);
        // The cast is unchecked, so it relies on AddBar returning a CBarScoreboard for this type.
        board = static_cast<CBarScoreboard*>(manager.AddBar(barScoreboard));
        board->m_strName = {"Ann", "", "Cyrus", "Dee"};
        // An origin away from (0, 0) makes a mix-up of host-window and display coordinates show up
        // as a missed click.
        manager.SetDisplayPosition(7, 3);
        manager.m_nMinDisplayWidth = 500;
        manager.GetDisplaySize(nullptr);
    }
    // FreezeClock acts on a clock shared beyond this fixture, so system time is restored for
    // whatever test runs next.
    void TearDown() override { CClock::UseSystem(); }

    // Host-window points in the middle of a contestant's name and score, from
    // the layout rule: name and " 999" wide score side by side, equal gaps
    // before, between and after the named contestants.
    struct Boxes
    {
        QPoint name;
        QPoint score;
        QPoint gapBefore;
    };
    Boxes Find(int contestant) const
    {
        const QFontMetrics metrics(board->GetFont());
        // Holds while no score is drawn wider than " 999"; wider scores make the field grow, and
        // these points would then be off.
        const int scoreWidth = metrics.horizontalAdvance(QStringLiteral(" 999"));
        std::vector<int> named;
        int content = 0;
        for (int i = 0; i < 4; ++i)
        {
            if (!board->m_strName[i].empty())
            {
                named.push_back(i);
                content += metrics.horizontalAdvance(QString::fromStdString(board->m_strName[i])) +
                           scoreWidth;
            }
        }
        const QRect area = manager.GetDisplayArea();
        // Three named contestants give four gaps, since there is one before the first and one
        // after the last.
        const int gaps = static_cast<int>(named.size()) + 1;
        const int gap = (area.width() - content) / gaps;
        // Integer division can leave pixels over, and half of them go in front. With 203 spare
        // pixels and 4 gaps, gap is 50, 3 remain, and the first name starts at area.left() + 51.
        int left = area.left() + gap + (area.width() - content - gap * gaps) / 2;
        const int middle = area.top() + manager.GetBarYPosition(board) + board->GetHeight() / 2;
        for (int i : named)
        {
            const int nameWidth =
                metrics.horizontalAdvance(QString::fromStdString(board->m_strName[i]));
            if (i == contestant)
                return {QPoint(left + nameWidth / 2, middle),
                        QPoint(left + nameWidth + scoreWidth / 2, middle),
                        QPoint(left - gap / 2, middle)};
            left += nameWidth + scoreWidth + gap;
        }
        // ADD_FAILURE does not stop the test, so the caller goes on with points at (0, 0).
        ADD_FAILURE() << "contestant " << contestant << " has no name";
        return {};
    }

    // Declared before the manager so that it is destroyed after it; the manager is given this
    // window's address in SetUp.
    RecordingHost host;
    RecordingDisplayMgr manager;
    // Points at the bar AddBar returned; the tests use it but never delete it.
    CBarScoreboard* board = nullptr;
};
} // namespace

TEST_F(ScoreboardTest, Defaults)
{
    const CBarScoreboard fresh;
    EXPECT_EQ(fresh.GetType(), barScoreboard);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(fresh.m_strName[i], "");
        EXPECT_EQ(fresh.m_nScore[i], 0);
        // 255 is 0x0000FF, which is Colors::red in the 0x00BBGGRR layout.
        EXPECT_EQ(fresh.m_crColor[i], 255u);
    }
}

TEST_F(ScoreboardTest, ClickOnNameTakesAPointOffOnScoreAddsOne)
{
    const Boxes cyrus = Find(2);
    EXPECT_EQ(manager.MouseDown(cyrus.score), 1);
    // The release is reported as handled but does not count: press, release, press gives 2, not 3.
    EXPECT_EQ(manager.MouseUp(cyrus.score), 1);
    EXPECT_EQ(manager.MouseDown(cyrus.score), 1);
    EXPECT_EQ(board->m_nScore[2], 2);
    EXPECT_EQ(manager.MouseDown(Find(0).name), 1);
    EXPECT_EQ(board->m_nScore[0], -1) << "no lower limit";
    EXPECT_EQ(manager.MouseDown(Find(3).gapBefore), 0) << "the gap between contestants";
    EXPECT_EQ(manager.MouseUp(Find(3).gapBefore), 0);
    EXPECT_EQ(board->m_nScore, (std::array<int, 4>{-1, 0, 2, 0}));
    EXPECT_TRUE(host.codes.empty());
}

TEST_F(ScoreboardTest, ClickRepaintsAndUpdateSeesTheNewScore)
{
    manager.UpdateDisplay();
    manager.invalidated.clear();
    manager.UpdateDisplay();
    // With the clock frozen and nothing changed, a second update asks for no repaint, so whatever
    // is recorded next comes from the click.
    EXPECT_TRUE(manager.invalidated.empty());
    manager.MouseDown(Find(3).score);
    const QRect area = manager.GetDisplayArea();
    ASSERT_FALSE(manager.invalidated.empty());
    // The rectangle is in host coordinates and spans the full display width, although just one
    // score changed.
    EXPECT_EQ(manager.invalidated[0],
              QRect(area.left(), area.top() + manager.GetBarYPosition(board), area.width(),
                    board->GetHeight()));
}

TEST_F(ScoreboardTest, BumpScoreChangesTheFirstScoreboard)
{
    CDisplayMgr empty;
    empty.Initialize(&host, 10);
    EXPECT_EQ(empty.BumpScore(0, 5), 0) << "no scoreboard";

    auto* second = static_cast<CBarScoreboard*>(manager.AddBar(barScoreboard));
    // The return value is the new total, not the change: 0 + 5 gives 5, then 5 - 7 gives -2.
    EXPECT_EQ(manager.BumpScore(1, 5), 5);
    EXPECT_EQ(manager.BumpScore(1, -7), -2);
    EXPECT_EQ(manager.BumpScore(3, 1), 1);
    EXPECT_EQ(board->m_nScore, (std::array<int, 4>{0, -2, 0, 1}));
    EXPECT_EQ(second->m_nScore, (std::array<int, 4>{0, 0, 0, 0}));
    // Contestants run from 0 to 3. The 0 returned outside that range is also a possible score, so
    // the array is compared again to show that nothing changed.
    EXPECT_EQ(manager.BumpScore(4, 1), 0);
    EXPECT_EQ(manager.BumpScore(-1, 1), 0);
    EXPECT_EQ(board->m_nScore, (std::array<int, 4>{0, -2, 0, 1}));

    // One below the maximum, so adding 5 would overflow a signed int; the total stops at the
    // maximum instead.
    board->m_nScore[0] = std::numeric_limits<int>::max() - 1;
    EXPECT_EQ(manager.BumpScore(0, 5), std::numeric_limits<int>::max()) << "held, not wrapped";
}

TEST_F(ScoreboardTest, ScoreActionsFromHardwareInputs)
{
    CIODeviceManager devices;
    ASSERT_TRUE(devices.AddDevice(std::make_unique<CVirtualIODevice>("pad-1", "Pad", 10, 0)));
    CIODevice* pad = devices.FindDeviceByID("pad-1");
    manager.m_pIODeviceManager = &devices;
    // Input n is mapped to action n + 8, so actions 8-11 add a point and 12-15 take one off, each
    // group in contestant order.
    for (int action = 8; action <= 15; ++action)
        manager.m_hardwareMap.AddInput("pad-1", action - 8, action);
    manager.m_hardwareMap.AddInput("pad-1", 8, 3); // lap: not the scoreboard's

    // Inputs 0-3 add to contestants 1-4, inputs 4-7 take off.
    const int presses[] = {0, 0, 1, 2, 2, 2, 3, 4, 7, 7};
    for (int input : presses)
        EXPECT_EQ(board->DoJoystickDown(pad, input), 1) << input;
    // Contestant 0 gets two presses up and one down, 2 - 1 = 1; contestant 3 gets one up and two
    // down, 1 - 2 = -1.
    EXPECT_EQ(board->m_nScore, (std::array<int, 4>{1, 1, 3, -1}));
    EXPECT_EQ(board->DoJoystickDown(pad, 8), 0) << "mapped to another action";
    EXPECT_EQ(board->DoJoystickDown(pad, 9), 0) << "not mapped";
    EXPECT_EQ(board->DoJoystickDown(nullptr, 0), 0);
    // Unlike a mouse release over a score, an input's release is not reported as handled.
    EXPECT_EQ(board->DoJoystickUp(pad, 0), 0);

    CVirtualIODevice other("pad-2", "Other pad", 10, 0);
    EXPECT_EQ(board->DoJoystickDown(&other, 0), 0) << "the map is by device";
    EXPECT_EQ(board->m_nScore, (std::array<int, 4>{1, 1, 3, -1}));
}

TEST_F(ScoreboardTest, StoredFieldsReadBackByteForByte)
{
    board->m_nScore = {3, -4, 0, 1000};
    board->m_crColor = {Colors::red, Colors::green, Colors::blue, Colors::white};
    const std::string bytes = SerializeBar(*board);
    std::string tail;
    {
        CArchive ar(tail);
        ar << std::int32_t{2};
        const char* names[] = {"Ann", "", "Cyrus", "Dee"};
        const int scores[] = {3, -4, 0, 1000};
        const std::uint32_t colors[] = {Colors::red, Colors::green, Colors::blue, Colors::white};
        for (int i = 0; i < 4; ++i)
            ar << std::string(names[i]) << std::int32_t{scores[i]} << colors[i];
        // The legacy block closes the record: its own schema, 3, then a count of 0 entries.
        ar << std::int32_t{3} << std::int32_t{0};
        ar.Close();
    }
    // The first 100 bytes precede the scoreboard's own fields and are left out here; the
    // comparison of the re-serialized copy below covers them.
    EXPECT_EQ(bytes.substr(100), tail);
    CBarScoreboard copy;
    // An archive over a string_view reads, while one over a std::string, as above, appends to it.
    CArchive in{std::string_view(bytes)};
    copy.Serialize(in);
    EXPECT_EQ(copy.m_strName, board->m_strName);
    EXPECT_EQ(copy.m_nScore, board->m_nScore);
    EXPECT_EQ(copy.m_crColor, board->m_crColor);
    EXPECT_EQ(SerializeBar(copy), bytes);
}

TEST_F(ScoreboardTest, OlderRecordsAndTheirLegacyBlocks)
{
    // The contestants part of a stored record, of the given schema.
    auto record = [&](int schema)
    {
        // Keeps the leading 100 bytes of a current record and appends contestants by hand;
        // contestant 2, for example, becomes "C", 3, 0x12.
        std::string bytes = SerializeBar(*board).substr(0, 100);
        CArchive ar(bytes);
        ar << std::int32_t{schema};
        for (int i = 0; i < 4; ++i)
            ar << std::string(1, static_cast<char>('A' + i)) << std::int32_t{i + 1}
               << std::uint32_t(0x10 + i);
        ar.Close();
        return bytes;
    };
    std::vector<std::pair<std::string, const char*>> files;
    files.emplace_back(record(1), "schema 1: no block");
    {
        std::string bytes = record(2);
        CArchive ar(bytes);
        ar << std::int32_t{1};
        // Filler of -1 differs from the marker appended later, so skipping one value too few would
        // read -1 in the marker's place.
        for (int i = 0; i < 15; ++i)
            ar << std::int32_t{-1};
        ar.Close();
        files.emplace_back(bytes, "block of schema 1");
    }
    {
        std::string bytes = record(2);
        CArchive ar(bytes);
        ar << std::int32_t{2};
        for (int i = 0; i < 49; ++i)
            ar << std::int32_t{-1};
        ar.Close();
        files.emplace_back(bytes, "block of schema 2");
    }
    {
        std::string bytes = record(2);
        CArchive ar(bytes);
        // This schema has no fixed length: a count of 2 is followed by that many pairs of a string
        // and a number.
        ar << std::int32_t{3} << std::int32_t{2} << std::string("Joystick 1") << std::int32_t{4}
           << std::string("Keys") << std::int32_t{9};
        ar.Close();
        files.emplace_back(bytes, "block of schema 3");
    }
    {
        std::string bytes = record(2);
        CArchive ar(bytes);
        // For an unknown schema the reader takes the number and nothing after it.
        ar << std::int32_t{7};
        ar.Close();
        files.emplace_back(bytes, "block of an unknown schema");
    }
    for (auto& [bytes, what] : files)
    {
        {
            CArchive ar(bytes);
            // A marker right behind the record: reading too much or too little of the block makes
            // the final read return something else.
            ar << std::int32_t{0x5EED};
            ar.Close();
        }
        CBarScoreboard copy;
        CArchive in{std::string_view(bytes)};
        copy.Serialize(in);
        EXPECT_EQ(copy.m_strName, (std::array<std::string, 4>{"A", "B", "C", "D"})) << what;
        EXPECT_EQ(copy.m_nScore, (std::array<int, 4>{1, 2, 3, 4})) << what;
        EXPECT_EQ(copy.m_crColor, (std::array<std::uint32_t, 4>{0x10, 0x11, 0x12, 0x13})) << what;
        std::int32_t next = 0;
        in >> next;
        EXPECT_EQ(next, 0x5EED) << what << ": the next value stays for its reader";
    }
}

TEST_F(ScoreboardTest, TruncatedLegacyBlockRaisesTheReadFailure)
{
    std::string bytes = SerializeBar(*board);
    // The record ends in the block's four-byte count, so the cut leaves two of its bytes and the
    // failure comes on the very last read.
    bytes.resize(bytes.size() - 2);
    CBarScoreboard copy;
    CArchive in{std::string_view(bytes)};
    EXPECT_THROW(copy.Serialize(in), CArchiveException);
}

TEST_F(ScoreboardTest, DrawsNamesAndScoresInTheirColours)
{
    board->m_crColor = {Colors::yellow, Colors::white, Colors::green, Colors::red};
    board->m_nScore = {12, 0, 7, -3};
    const QSize size = manager.GetDisplaySize(nullptr);
    manager.UpdateDisplay();
    // A new QImage has uninitialized pixels, so the counts depend on DrawToBitmap painting the
    // whole row.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    manager.DrawToBitmap(&painter, 0, 0, size.width(), size.height());
    painter.end();
    // The display is drawn at (0, 0) here, so the bar's position is used without the display
    // area's offset.
    const int top = manager.GetBarYPosition(board);
    const QRect row(0, top, size.width(), board->GetHeight());
    auto count = [&](std::uint32_t color)
    {
        int n = 0;
        // Matches exact colours, so blended pixels at glyph edges are not counted; this is why the
        // expected minimums are low.
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                n += PixelRef(image, x, y) == color ? 1 : 0;
        return n;
    };
    EXPECT_GT(count(Colors::yellow), 10);
    EXPECT_GT(count(Colors::green), 10);
    EXPECT_GT(count(Colors::red), 5);
    // White was given to contestant 1, whose name is empty, so a single white pixel would mean
    // that entry was drawn.
    EXPECT_EQ(count(Colors::white), 0) << "a contestant without a name is not shown";
    if (const char* folder = std::getenv("LOTWICK_DISPLAY_PNG_DIR"))
        image.save(QString::fromUtf8(folder) + QStringLiteral("/scoreboard.png"));
}

// The score field grows with the widest score: five digits and a sign never
// reach into a name, and the bar grows with the field.
TEST_F(ScoreboardTest, WideScoresNeverOverlapTheNames)
{
    board->m_strName = {"Ann", "D\xe5n", "", ""};
    const QFontMetrics metrics(board->GetFont());
    const int ann = metrics.horizontalAdvance(QStringLiteral("Ann"));
    // The name is a Latin-1 byte string. fromStdString, which Find uses, decodes UTF-8 and would
    // not measure this name correctly.
    const int dan = metrics.horizontalAdvance(QString::fromLatin1("D\xe5n"));
    for (const int score : {-99999, -1234, 32767, 99999})
    {
        SCOPED_TRACE(score);
        // A score of -99999 needs the width of " -99999", while a short one such as 7 would still
        // get the width of " 999".
        const int scoreWidth =
            std::max(metrics.horizontalAdvance(QStringLiteral(" 999")),
                     metrics.horizontalAdvance(QStringLiteral(" %1").arg(score)));
        // The picture of the row with the score beside the first name or
        // beside the second: the second name looks the same either way.
        auto render = [&](int first, int second)
        {
            board->m_nScore = {first, second, 0, 0};
            // Asked again after the scores are set, because the bar's width depends on them and
            // the image has to match.
            const QSize size = manager.GetDisplaySize(nullptr);
            manager.UpdateDisplay();
            QImage image(size, QImage::Format_RGB32);
            QPainter painter(&image);
            manager.DrawToBitmap(&painter, 0, 0, size.width(), size.height());
            return image;
        };
        const QImage beside = render(0, score);
        const QImage away = render(score, 0);
        // Both contestants get the wider field whichever of them has the long score, so the two
        // pictures can be compared at the same position.
        ASSERT_EQ(beside.size(), away.size());
        // Two names, two equally wide score fields and three gaps of at least 10 pixels.
        EXPECT_GE(board->GetWidth(), ann + dan + 2 * scoreWidth + 3 * 10);

        // The second contestant's name starts where the bar's second run of
        // clickable points starts.
        const int width = beside.width();
        int runs = 0;
        int start = -1;
        for (int x = 0, inside = 0; x < width && start < 0; ++x)
        {
            const bool hit = board->HitsContestant(QPoint(x, board->GetHeight() / 2), width);
            // Counts changes from miss to hit. A name and its score form one unbroken run, so the
            // second change marks the second name's left edge.
            if (hit && !inside && ++runs == 2)
                start = x;
            inside = hit;
        }
        ASSERT_GE(start, 0);
        const QRect name(start, manager.GetBarYPosition(board), dan, board->GetHeight());
        // The first score is 0 in one picture and the long one in the other; if it spilled into
        // the second name, these pixels would differ.
        EXPECT_TRUE(beside.copy(name) == away.copy(name));
        if (const char* folder = std::getenv("LOTWICK_DISPLAY_PNG_DIR"))
            beside.save(QString::fromUtf8(folder) +
                        QStringLiteral("/scoreboard-%1.png").arg(score));
    }
}
