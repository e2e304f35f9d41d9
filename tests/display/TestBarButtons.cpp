#include "CArchive.h"
#include "CClock.h"
#include "CScriptedPrompter.h"
#include "CSoundPlayer.h"
#include "DisplayTestSupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
constexpr const char* downSound = "/sounds/down.wav";
constexpr const char* upSound = "/sounds/up.wav";

// The cell colour of a grid file: one per button row and state column.
QColor CellColor(int row, int state)
{
    // Red and blue follow the row and green the state, so cells of one file differ in colour and a
    // cut from the wrong row or column shows. Row 2, state 1 gives (140, 60, 160). Rows 0 to 3
    // keep all three channels within 0 to 255.
    return QColor(40 + 50 * row, 60 * state, 200 - 20 * row);
}

// A grid file of the rule's layout: 3 state columns, one row per button.
std::string MakeGridFile(const QTemporaryDir& dir, const char* name, int rows, int cellWidth,
                         int cellHeight, int extraWidth = 0, int extraHeight = 0)
{
    // The extra pixels make a white strip at the right and bottom that belongs to no cell. With 4
    // rows of 44 by 18 cells and 2 by 3 extra pixels the file is 134 by 75, and dividing by 3 and
    // 4 without remainder still gives 44 by 18.
    QImage grid(3 * cellWidth + extraWidth, rows * cellHeight + extraHeight, QImage::Format_RGB32);
    grid.fill(Qt::white);
    QPainter p(&grid);
    for (int row = 0; row < rows; ++row)
        for (int state = 0; state < 3; ++state)
            p.fillRect(state * cellWidth, row * cellHeight, cellWidth, cellHeight,
                       CellColor(row, state));
    // The painter has to let go of the image before it is saved.
    p.end();
    const QString path = dir.filePath(QString::fromLatin1(name));
    // BMP stores the pixels without loss, so the tests can compare exact colours. A failed save
    // marks the test as failed but still returns the path, because a fatal assertion cannot be
    // used in a function that returns a value.
    EXPECT_TRUE(grid.save(path, "BMP"));
    return path.toStdString();
}

// Gives each test a new manager in stopwatch mode, stopped, with a caption bar and a button bar.
// The clock, sound player and prompter are shared by the whole process, so SetUp replaces them and
// TearDown must put them back for the tests that follow.
class ButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FreezeClock();
        CSoundPlayer::Install(sounds);
        // The current prompter has to be fetched before the scripted one takes its place, or
        // TearDown would have nothing to restore.
        previousPrompter = CPrompter::Current();
        CPrompter::Install(prompter);
        manager.Initialize(&host, 10);
        manager.SetMode(CW_MODE_STOPWATCH);
        manager.m_strButtonDownSound = downSound;
        manager.m_strButtonUpSound = upSound;
        manager.AddBar(barCaption);
        bar = static_cast<CBarButtons*>(manager.AddBar(barButtons));
        // Codes 0 to 7 leave out the log buttons 8 to 10; a test that clicks those must set them
        // itself.
        bar->SetUsedButtons({0, 1, 2, 3, 4, 5, 6, 7});
        // A position away from the origin makes a mix-up of display and host-window coordinates
        // miss the buttons. It also leaves (0, 0) outside the display for releases that should hit
        // nothing.
        manager.SetDisplayPosition(20, 30);
        // Comes last because the bar positions that Centre reads depend on the bars and buttons
        // set above.
        manager.GetDisplaySize(nullptr);
    }
    void TearDown() override
    {
        CSoundPlayer::Install(nullptr);
        CPrompter::Install(previousPrompter);
        CClock::UseSystem();
    }

    // The middle of the button in host-window coordinates, found from the
    // layout rule: the used buttons side by side, 5 pixels apart, centred.
    QPoint Centre(const CBarButtons* buttons, int code) const
    {
        const std::vector<int> used = buttons->GetUsedButtons();
        // Starts at minus one gap because n buttons have n - 1 gaps between them: three buttons 40
        // wide give -5 + 3 * 45 = 130.
        int total = -5;
        for (int c : used)
            total += buttons->GetButtonImage(c, 0).width() + 5;
        const QRect area = manager.GetDisplayArea();
        // The halving may drop one pixel, which does not matter for a point in the middle of a
        // button.
        int left = (area.width() - total) / 2;
        for (int c : used)
        {
            const QImage& image = buttons->GetButtonImage(c, 0);
            if (c == code)
                return QPoint(area.left() + left + image.width() / 2,
                              area.top() + manager.GetBarYPosition(buttons) +
                                  buttons->GetHeight() / 2);
            left += image.width() + 5;
        }
        // The test goes on with the point (0, 0), so the clicks after this failure land outside
        // the display.
        ADD_FAILURE() << "button " << code << " is not used";
        return QPoint();
    }

    // Press and release over the same button: the codes sent to the host.
    std::vector<int> Click(int code)
    {
        // Codes from earlier clicks are dropped, so the result belongs to this click alone and an
        // empty result means that the button did nothing.
        host.codes.clear();
        const QPoint at = Centre(bar, code);
        manager.MouseDown(at);
        manager.MouseUp(at);
        return host.codes;
    }

    // Declared before the manager, which is given its address: members are destroyed in reverse
    // order, so the host outlives the manager.
    RecordingHost host;
    RecordingDisplayMgr manager;
    // The bar returned by AddBar in SetUp; the fixture never deletes it.
    CBarButtons* bar = nullptr;
    std::shared_ptr<CRecordingSoundPlayer> sounds = std::make_shared<CRecordingSoundPlayer>();
    std::shared_ptr<CScriptedPrompter> prompter = std::make_shared<CScriptedPrompter>();
    std::shared_ptr<CPrompter> previousPrompter;
};
} // namespace

TEST(ButtonNames, ByCode)
{
    const char* const names[] = {"Start",      "Stop",           "Lap",        "Reset",
                                 "Clock Mode", "Stopwatch Mode", "Timer Mode", "Countdown Mode",
                                 "Log In",     "Log Out",        "Report"};
    for (int code = 0; code < 11; ++code)
        EXPECT_STREQ(CBarButtons::GetButtonName(code), names[code]);
    // Code 11 is the first one past the last button. The comparison tells a null pointer from an
    // empty string, so the name must be a real, empty string.
    EXPECT_STREQ(CBarButtons::GetButtonName(11), "");
}

TEST_F(ButtonsTest, DefaultsAndSizeRule)
{
    const CBarButtons fresh;
    EXPECT_EQ(fresh.GetUsedButtons(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(fresh.GetPressedButton(), CBarButtons::noButton);
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    // Bar colours are packed with red in the low byte, then green, then blue, so (1, 2, 3) becomes
    // 0x030201. QRgb has red and blue the other way round.
    EXPECT_EQ(fresh.m_crBackground,
              static_cast<std::uint32_t>(face.red() | face.green() << 8 | face.blue() << 16));

    for (const std::vector<int>& used :
         {std::vector<int>{}, std::vector<int>{3}, std::vector<int>{0, 1, 2, 3},
          std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}})
    {
        bar->SetUsedButtons(used);
        // One gap of 5 before each button and one after the last: four buttons add 25 pixels to
        // their own widths. With no buttons the bar is still 5 wide and, with the margins of 5
        // above and below, 10 high.
        int width = 5 * (static_cast<int>(used.size()) + 1);
        int tallest = 0;
        for (int code : used)
        {
            width += bar->GetButtonImage(code, 0).width();
            tallest = std::max(tallest, bar->GetButtonImage(code, 0).height());
        }
        EXPECT_EQ(bar->GetSize(nullptr), QSize(width, tallest + 10)) << used.size();
    }
}

TEST_F(ButtonsTest, SetUsedButtonsDropsRepeatsAndUnknownCodes)
{
    // The remaining codes keep the order in which they were given, so 5 stays ahead of 0. Code 11
    // is refused like the other unknown ones; in the stored form it marks the end of the list.
    bar->SetUsedButtons({5, 5, -1, 12, 11, 0});
    EXPECT_EQ(bar->GetUsedButtons(), (std::vector<int>{5, 0}));
}

TEST_F(ButtonsTest, ReleaseOverTheSameButtonActs)
{
    // Stopwatch, stopped: Start, Reset and the modes act; Stop and Lap are
    // disabled.
    EXPECT_EQ(Click(0), std::vector<int>{0});
    // Reset still acts after the click on Start because the click just sends a code to the
    // recording host. The display itself stays stopped until the test calls Start.
    EXPECT_EQ(Click(3), std::vector<int>{3});
    EXPECT_EQ(Click(1), std::vector<int>{});
    EXPECT_EQ(Click(2), std::vector<int>{});
    // The mode buttons 4 to 7 send 5 to 8, one more than their own code, while buttons 0 to 3 send
    // their code unchanged.
    EXPECT_EQ(Click(4), std::vector<int>{5});
    EXPECT_EQ(Click(5), std::vector<int>{6}) << "the mode button of the display's own mode";
    EXPECT_EQ(Click(6), std::vector<int>{7});
    EXPECT_EQ(Click(7), std::vector<int>{8});
    manager.m_bStartOnLap = 1;
    EXPECT_EQ(Click(2), std::vector<int>{0}) << "lap starts a stopped display";

    ASSERT_TRUE(manager.Start());
    EXPECT_EQ(Click(0), std::vector<int>{}) << "start is disabled while running";
    EXPECT_EQ(Click(3), std::vector<int>{}) << "reset is disabled while running";
    EXPECT_EQ(Click(1), std::vector<int>{1});
    // The start-on-lap flag is still set here, but a running display makes the same button send 2
    // instead of 0.
    EXPECT_EQ(Click(2), std::vector<int>{2});

    // Clock mode disables the first four buttons and leaves the mode buttons working, so the user
    // can get back out of it.
    manager.SetMode(CW_MODE_CLOCK);
    for (int code = 0; code < 4; ++code)
        EXPECT_EQ(Click(code), std::vector<int>{}) << code;
    EXPECT_EQ(Click(6), std::vector<int>{7});
}

TEST_F(ButtonsTest, SoundsFollowPressAndRelease)
{
    const QPoint start = Centre(bar, 0);
    EXPECT_EQ(manager.MouseDown(start), 1);
    // The recorder keeps adding to its list until it is cleared, which is why the check after the
    // release expects both sounds.
    EXPECT_EQ(sounds->Paths(), std::vector<std::string>{downSound});
    EXPECT_EQ(bar->GetPressedButton(), 0);
    EXPECT_EQ(bar->GetButtonDrawState(0), CBarButtons::stateDown);
    EXPECT_EQ(manager.MouseUp(start), 1);
    EXPECT_EQ(sounds->Paths(), (std::vector<std::string>{downSound, upSound}));
    EXPECT_EQ(bar->GetButtonDrawState(0), CBarButtons::stateUp);

    // Released elsewhere: no up sound, no action.
    sounds->Clear();
    host.codes.clear();
    EXPECT_EQ(manager.MouseDown(start), 1);
    // A release that completes no click returns 0. It still ends the press, so a later release
    // over Start could not act.
    EXPECT_EQ(manager.MouseUp(Centre(bar, 3)), 0);
    EXPECT_EQ(sounds->Paths(), std::vector<std::string>{downSound});
    EXPECT_TRUE(host.codes.empty());
    EXPECT_EQ(bar->GetPressedButton(), CBarButtons::noButton);

    // A disabled button takes the click but is not pressed and makes no
    // sound.
    sounds->Clear();
    // The 1 says that the bar took the click, not that a button went down; the pressed button is
    // the proof of that.
    EXPECT_EQ(manager.MouseDown(Centre(bar, 1)), 1);
    EXPECT_EQ(bar->GetPressedButton(), CBarButtons::noButton);
    EXPECT_EQ(manager.MouseUp(Centre(bar, 1)), 0);
    EXPECT_TRUE(sounds->Paths().empty());

    // Without sound files nothing is played.
    manager.m_strButtonDownSound.clear();
    manager.m_strButtonUpSound.clear();
    // An empty path skips the sound and nothing else: the code still reaches the host.
    EXPECT_EQ(Click(0), std::vector<int>{0});
    EXPECT_TRUE(sounds->Paths().empty());
}

TEST_F(ButtonsTest, ButtonThatWentDisabledWhileHeldDoesNotAct)
{
    // Reset is enabled while the display is stopped, so the press counts. Start then disables it,
    // which shows that the state is looked at again on release and not remembered from the press.
    const QPoint reset = Centre(bar, 3);
    EXPECT_EQ(manager.MouseDown(reset), 1);
    ASSERT_TRUE(manager.Start());
    // Removes the down sound of the press, so that an empty list afterwards means that no up sound
    // was played.
    sounds->Clear();
    EXPECT_EQ(manager.MouseUp(reset), 0);
    EXPECT_TRUE(host.codes.empty());
    EXPECT_TRUE(sounds->Paths().empty());
}

TEST_F(ButtonsTest, ReleaseOnAnotherBarCancelsThePress)
{
    auto* second = static_cast<CBarButtons*>(manager.AddBar(barButtons));
    // The new bar changes the layout, so it is worked out again before either bar is aimed at.
    manager.GetDisplaySize(nullptr);
    EXPECT_EQ(manager.MouseDown(Centre(bar, 0)), 1);
    // Both bars have a button 0, so this shows that a press belongs to one bar and that an equal
    // code on another does not complete it.
    EXPECT_EQ(manager.MouseUp(Centre(second, 0)), 0);
    EXPECT_EQ(bar->GetPressedButton(), CBarButtons::noButton);
    EXPECT_EQ(second->GetPressedButton(), CBarButtons::noButton);
    EXPECT_TRUE(host.codes.empty());

    // Released outside every bar.
    EXPECT_EQ(manager.MouseDown(Centre(second, 3)), 1);
    EXPECT_EQ(manager.MouseUp(QPoint(0, 0)), 0);
    EXPECT_EQ(second->GetPressedButton(), CBarButtons::noButton);
    EXPECT_TRUE(host.codes.empty());
}

TEST_F(ButtonsTest, PressRepaintsTheBar)
{
    manager.invalidated.clear();
    manager.MouseDown(Centre(bar, 0));
    // Fatal because the next check reads element 0.
    ASSERT_EQ(manager.invalidated.size(), 1u);
    const QRect area = manager.GetDisplayArea();
    // The whole row is repainted over the full display width, not just the rectangle of the
    // pressed button.
    EXPECT_EQ(manager.invalidated[0], QRect(area.left(), area.top() + manager.GetBarYPosition(bar),
                                            area.width(), bar->GetHeight()));
}

TEST_F(ButtonsTest, DrawStatesFollowTheDisplay)
{
    EXPECT_EQ(bar->GetButtonDrawState(0), CBarButtons::stateUp);
    EXPECT_EQ(bar->GetButtonDrawState(1), CBarButtons::stateDisabled);
    // The button of the current mode is drawn down without being pressed.
    EXPECT_EQ(bar->GetButtonDrawState(5), CBarButtons::stateDown) << "the display's mode";
    EXPECT_EQ(bar->GetButtonDrawState(4), CBarButtons::stateUp);
    EXPECT_EQ(bar->GetButtonDrawState(8), CBarButtons::stateUp);

    // An update repaints the bar when a state changes, and only then.
    manager.UpdateDisplay();
    // The first update may still have old states to catch up with; the second one sees no change
    // and must leave the list empty.
    manager.invalidated.clear();
    manager.UpdateDisplay();
    EXPECT_TRUE(manager.invalidated.empty());
    // Starting disables Start and Reset and enables Stop, so the next update has new states to
    // draw.
    manager.Start();
    manager.UpdateDisplay();
    EXPECT_FALSE(manager.invalidated.empty());
}

TEST_F(ButtonsTest, LogButtonsPressButStayUpAndDoNothing)
{
    bar->SetUsedButtons({8, 9, 10});
    manager.GetDisplaySize(nullptr);
    for (int code = 8; code <= 10; ++code)
    {
        sounds->Clear();
        manager.MouseDown(Centre(bar, code));
        // Checked while the button is held: unlike Start, a log button is drawn up even then. Its
        // release still returns 1 and plays the up sound, but no code is sent.
        EXPECT_EQ(bar->GetButtonDrawState(code), CBarButtons::stateUp);
        EXPECT_EQ(manager.MouseUp(Centre(bar, code)), 1);
        EXPECT_EQ(sounds->Paths(), (std::vector<std::string>{downSound, upSound}));
    }
    EXPECT_TRUE(host.codes.empty());
}

TEST_F(ButtonsTest, BitmapFilesAreCutByTheGrid)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Stopwatch and mode files have 4 rows, the log file 3; sizes that do
    // not divide evenly leave the rest of the file unused.
    bar->m_strStopwatchBitmapFile = MakeGridFile(dir, "stopwatch.bmp", 4, 30, 20);
    bar->m_strModeBitmapFile = MakeGridFile(dir, "mode.bmp", 4, 44, 18, 2, 3);
    bar->m_strLogBitmapFile = MakeGridFile(dir, "log.bmp", 3, 25, 16);
    bar->LoadAllButtonImages();
    EXPECT_TRUE(prompter->Messages().empty());

    struct Group
    {
        // The code of the button in the top row of the file; row 2 of the log file, for example,
        // is button 8 + 2 = 10.
        int first;
        int rows;
        QSize cell;
    };
    for (const Group& g :
         {Group{0, 4, QSize(30, 20)}, Group{4, 4, QSize(44, 18)}, Group{8, 3, QSize(25, 16)}})
    {
        for (int row = 0; row < g.rows; ++row)
        {
            for (int state = 0; state < 3; ++state)
            {
                const QImage& image = bar->GetButtonImage(g.first + row, state);
                // Fatal because the corner pixels read below exist only if the size is right.
                ASSERT_EQ(image.size(), g.cell) << g.first + row << " " << state;
                // Two opposite corners are enough to catch a cut that is off by a pixel, since it
                // would pick up a neighbour's colour or the white rest.
                EXPECT_EQ(image.pixelColor(0, 0), CellColor(row, state));
                EXPECT_EQ(image.pixelColor(g.cell.width() - 1, g.cell.height() - 1),
                          CellColor(row, state));
            }
        }
    }

    bar->SetUsedButtons({0, 5, 9});
    // One button from each file: 30 + 44 + 25 and four gaps of 5 make 119 wide, and the tallest
    // picture, 20, plus the margins makes 30 high.
    EXPECT_EQ(bar->GetSize(nullptr), QSize(30 + 44 + 25 + 5 * 4, 20 + 10));
}

TEST_F(ButtonsTest, FileThatCannotBeUsedFallsBackToTheBuiltInPictures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString junk = dir.filePath(QStringLiteral("junk.bmp"));
    {
        // The inner block closes the file, so its contents are on disk before the bar tries to
        // load it.
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    // A bar without file names supplies the built-in pictures to compare with.
    CBarButtons builtIn;
    builtIn.LoadAllButtonImages();
    const QImage expected = builtIn.GetButtonImage(2, 0);

    // Three different failures: a file that is not a picture, a file that does not exist, and a
    // real picture too low to be divided into rows.
    bar->m_strStopwatchBitmapFile = junk.toStdString();
    bar->m_strModeBitmapFile = (dir.path() + QStringLiteral("/missing.bmp")).toStdString();
    // Two pixels high cannot hold four rows.
    bar->m_strLogBitmapFile = MakeGridFile(dir, "flat.bmp", 1, 10, 2);
    bar->LoadAllButtonImages();
    // One message for each file: a failure in one does not keep the others from being tried.
    const std::vector<std::string> message(
        3, "Invalid Digit Bitmap File, using default digit bitmaps.");
    EXPECT_EQ(prompter->Texts(), message);
    EXPECT_EQ(bar->GetButtonImage(2, 0), expected);
    EXPECT_FALSE(bar->GetButtonImage(8, 2).isNull());
}

TEST_F(ButtonsTest, StoredFieldsReadBackByteForByte)
{
    bar->m_strLogBitmapFile = "/pictures/log.bmp";
    bar->m_strModeBitmapFile = "";
    bar->m_strStopwatchBitmapFile = "/pictures/stopwatch.bmp";
    bar->SetUsedButtons({7, 0, 3});
    bar->m_crBackground = Colors::darkGreen;
    const std::string bytes = SerializeBar(*bar);
    // After the CBar part: schema, the three files, and 11 slots.
    std::string tail;
    {
        CArchive ar(tail);
        ar << std::int32_t{1} << std::string("/pictures/log.bmp") << std::string()
           << std::string("/pictures/stopwatch.bmp");
        // Code 11 fills the unused slots, so three buttons are followed by eight end marks and the
        // record keeps its fixed count of 11 slots.
        for (int code : {7, 0, 3, 11, 11, 11, 11, 11, 11, 11, 11})
            ar << std::int32_t{code};
        ar.Close();
    }
    EXPECT_EQ(bytes.substr(100), tail);

    CBarButtons copy;
    // The view selects the archive that reads, while a plain string, as above, is written to. The
    // braces keep the line from being parsed as a function declaration.
    CArchive in{std::string_view(bytes)};
    copy.Serialize(in);
    EXPECT_EQ(copy.GetUsedButtons(), (std::vector<int>{7, 0, 3}));
    EXPECT_EQ(copy.m_strLogBitmapFile, "/pictures/log.bmp");
    EXPECT_EQ(copy.m_strStopwatchBitmapFile, "/pictures/stopwatch.bmp");
    EXPECT_EQ(copy.m_crBackground, Colors::darkGreen);
    // Writing the copy again also covers what is not compared one by one, such as the CBar part.
    EXPECT_EQ(SerializeBar(copy), bytes);

    // All eleven used: no slot left for the end mark.
    bar->SetUsedButtons({10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    // The reader has to stop after 11 slots here, as there is no mark to stop it.
    const std::string full = SerializeBar(*bar);
    CBarButtons fullCopy;
    CArchive fullIn{std::string_view(full)};
    fullCopy.Serialize(fullIn);
    EXPECT_EQ(fullCopy.GetUsedButtons(), bar->GetUsedButtons());
    EXPECT_EQ(SerializeBar(fullCopy), full);
}

TEST_F(ButtonsTest, DamagedSlotsReadAsTheValidCodesBeforeTheEnd)
{
    // Keeps the valid CBar part and lets the archive append a hand-made button part to it.
    std::string bytes = SerializeBar(*bar).substr(0, 100);
    {
        CArchive ar(bytes);
        ar << std::int32_t{1} << std::string() << std::string() << std::string();
        // The first 2 is kept, the second is a repeat, 40 and -3 are unknown, 6 is kept and 11
        // ends the list, so the 1 and 0 behind it are ignored.
        for (int code : {2, 2, 40, -3, 6, 11, 1, 0, 11, 11, 11})
            ar << std::int32_t{code};
        ar.Close();
    }
    CBarButtons copy;
    CArchive in{std::string_view(bytes)};
    copy.Serialize(in);
    EXPECT_EQ(copy.GetUsedButtons(), (std::vector<int>{2, 6}));
    // Writing gives the cleaned list, and a further read and write must not change it any more.
    const std::string again = SerializeBar(copy);
    CBarButtons second;
    CArchive againIn{std::string_view(again)};
    second.Serialize(againIn);
    EXPECT_EQ(SerializeBar(second), again);
}

TEST_F(ButtonsTest, RenderedButtonsLookLikeButtons)
{
    bar->SetUsedButtons({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    manager.m_bStartOnLap = 0;
    manager.GetDisplaySize(nullptr);
    // Start is held while the picture is made, so that it shows a pressed button beside raised and
    // disabled ones.
    manager.MouseDown(Centre(bar, 0));
    const QImage image = RenderDisplay(manager);
    const int top = manager.GetBarYPosition(bar);
    // The background of the row is the bar's colour (the button face).
    EXPECT_EQ(PixelRef(image, 1, top + 1), bar->m_crBackground);
    // Each state has its own picture.
    EXPECT_NE(bar->GetButtonImage(0, 0), bar->GetButtonImage(0, 1));
    EXPECT_NE(bar->GetButtonImage(0, 0), bar->GetButtonImage(0, 2));
    // With the variable set, the pictures are saved for viewing; nothing in this block is checked.
    if (const char* folder = std::getenv("LOTWICK_DISPLAY_PNG_DIR"))
    {
        const QString base = QString::fromUtf8(folder);
        image.save(base + QStringLiteral("/buttons.png"));
        image.scaled(image.size() * 3).save(base + QStringLiteral("/buttons-x3.png"));
        bar->m_bTransparent = 1;
        // A release outside the display drops the held Start button before the second picture is
        // made.
        manager.MouseUp(QPoint(-1, -1));
        manager.SetMode(CW_MODE_CLOCK);
        manager.GetBackground().m_crColor = Colors::darkGreen;
        RenderDisplay(manager).save(base + QStringLiteral("/buttons-transparent-clock.png"));
    }
}
