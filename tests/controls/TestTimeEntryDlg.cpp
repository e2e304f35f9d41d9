/*
 * Drives a keypad dialog for times and numbers through simulated mouse and keyboard input, then
 * checks its painted pixels, read-out text, stored digits, result code and returned value. Mouse
 * input goes through ClickKeys, Click and Layout, which turn a string of key characters into
 * points computed from the dialog's size, while TypeKeys sends key events instead. A scripted
 * prompter is installed before a dialog opens, so the range questions are answered from a queue
 * and their texts can be compared afterwards. Tests that loop over cases while expecting messages
 * clear that shared prompter before each case. The last test goes through the blocking browse
 * calls, whose dialog is driven by a timer callback queued beforehand.
 */
#include "CDialogUnits.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CTimeEntryDlg.h"
#include "KivoControls.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Teal is the fill of an idle key and cyan that of a lit one. qRgb sets alpha to 255, so these
// compare equal to opaque pixels read from an image.
const QRgb kTeal = qRgb(0, 128, 128);
const QRgb kCyan = qRgb(0, 255, 255);

// Each value stands for one set-up call on the dialog. The digit in the number uses is the count
// of decimal places, and the Negative uses are those in which the sign key is drawn and works.
enum class Use
{
    TimeSeconds,
    TimeSecondsNegative,
    TimeMinutes,
    Number2,
    Number0,
    Number2Negative,
    TimeOfDay
};

// The first argument of SetUpTime decides whether seconds are entered, and that of SetUpNumber is
// the number of decimal places. The second argument of both allows a minus sign. Time of day takes
// no arguments and has no sign in these tests.
void SetUp(CTimeEntryDlg& dlg, Use use)
{
    switch (use)
    {
    case Use::TimeSeconds:
        dlg.SetUpTime(1, 0);
        break;
    case Use::TimeSecondsNegative:
        dlg.SetUpTime(1, 1);
        break;
    case Use::TimeMinutes:
        dlg.SetUpTime(0, 0);
        break;
    case Use::Number2:
        dlg.SetUpNumber(2, 0);
        break;
    case Use::Number0:
        dlg.SetUpNumber(0, 0);
        break;
    case Use::Number2Negative:
        dlg.SetUpNumber(2, 1);
        break;
    case Use::TimeOfDay:
        dlg.SetUpTimeOfDay();
        break;
    }
}

// The key layout worked out from the client size alone, so that the tests do
// not lean on the dialog's own geometry functions.
struct Layout
{
    int width;
    int height;
    // Three columns with four gaps of 5 pixels fill the width, and six rows with seven gaps fill
    // the height, the top row being the read-out. A 320 x 335 client area gives keys of 100 x 50,
    // with columns starting at 5, 110 and 215. Integer division leaves any spare pixels at the
    // right and bottom.
    int keyWidth;
    int rowHeight;

    explicit Layout(const QWidget& dlg)
        : width(dlg.width()), height(dlg.height()), keyWidth((width - 20) / 3),
          rowHeight((height - 35) / 6)
    {
    }
    int Left(int column) const { return 5 + column * (keyWidth + 5); }
    // Row 0 is the first row of keys, so one is added to step past the read-out. With a row height
    // of 50, row 0 starts at 60 and row 4 at 280.
    int Top(int row) const { return 5 + (row + 1) * (rowHeight + 5); }
    QPoint Centre(int row, int column) const
    {
        return QPoint(Left(column) + keyWidth / 2, Top(row) + rowHeight / 2);
    }
};

struct KeyPos
{
    int row;
    int column;
};

KeyPos DigitKey(char digit)
{
    // Indexed by the digit's value, with 7, 8 and 9 in the top row and 0 alone in the fourth. '7'
    // gives {0, 0} and '1' gives {2, 0}. The argument must be '0' to '9', because the index is not
    // checked.
    static const KeyPos keys[10] = {{3, 1}, {2, 0}, {2, 1}, {2, 2}, {1, 0},
                                    {1, 1}, {1, 2}, {0, 0}, {0, 1}, {0, 2}};
    return keys[digit - '0'];
}

void Click(CTimeEntryDlg& dlg, int row, int column)
{
    // The layout is rebuilt from the dialog's current size for each click, so the dialog must
    // already have its final size. Press and release land on the same point, the middle of the
    // key.
    QTest::mouseClick(&dlg, Qt::LeftButton, Qt::NoModifier, Layout(dlg).Centre(row, column));
}

// "+" stands for the sign key, "D" for Del, "K" for the OK key.
void ClickKeys(CTimeEntryDlg& dlg, const std::string& keys)
{
    for (char key : keys)
    {
        if (key == '+')
            Click(dlg, 4, 1);
        else if (key == 'D')
            Click(dlg, 4, 0);
        else if (key == 'K')
            Click(dlg, 4, 2);
        else
            Click(dlg, DigitKey(key).row, DigitKey(key).column);
    }
}

void TypeKeys(QWidget& dlg, const std::string& digits)
{
    // Qt numbers Key_0 to Key_9 consecutively, so a digit's offset from '0' selects its key.
    // keyClick sends both press and release, and the release is what the dialog acts on.
    for (char digit : digits)
        QTest::keyClick(&dlg, static_cast<Qt::Key>(Qt::Key_0 + (digit - '0')));
}

std::shared_ptr<CScriptedPrompter> InstallPrompter()
{
    // The caller gets the same object that is installed, so it can queue answers before a dialog
    // asks and read the recorded messages afterwards.
    auto prompter = std::make_shared<CScriptedPrompter>();
    CPrompter::Install(prompter);
    return prompter;
}

// Runs the driver on the modal dialog the next call opens, and closes that
// dialog afterwards if the driver left it open, so a failing test cannot hang.
void WhenModalOpens(std::function<void(QWidget*)> driver)
{
    // A zero timer fires once an event loop runs, which here is the loop of the modal dialog
    // itself. This must therefore be called before the blocking call. The driver is copied into
    // the callback, but whatever it captured by reference must still exist when the dialog opens.
    QTimer::singleShot(0,
                       [driver]
                       {
                           // QPointer turns null if the dialog is destroyed while the driver runs,
                           // which keeps the visibility check below from using a dead pointer. A
                           // failed ASSERT inside the driver returns from the driver only, so the
                           // clean-up still happens.
                           QPointer<QWidget> modal = QApplication::activeModalWidget();
                           ASSERT_NE(modal, nullptr);
                           driver(modal);
                           if (modal && modal->isVisible())
                           {
                               ADD_FAILURE() << "the dialog was left open";
                               static_cast<QDialog*>(modal.data())->reject();
                           }
                       });
}

bool HasInk(const QImage& image, const QRect& area, QRgb ink)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
    // inclusive bounds. The match is exact, so pixels blended by antialiasing do not count as ink.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == ink)
                return true;
    return false;
}

QFont KeypadFont(const QWidget& dlg)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setStyleStrategy(QFont::PreferQuality);
    // Converts 14 points to pixels at the screen's vertical resolution, rounding down: 96 dpi
    // gives 1344 / 72 = 18 pixels. The cell test needs this font to match the dialog's exactly,
    // since it compares whole glyph images.
    font.setPixelSize(dlg.logicalDpiY() * 14 / 72);
    font.setWeight(QFont::Bold);
    return font;
}

void SavePng(QWidget& dlg, const char* name)
{
    // Pictures are written only when the environment variable names a directory. The result of
    // save() is ignored, so a failed write does not fail a test.
    const QByteArray dir = qgetenv("LOTWICK_PNG_DIR");
    if (!dir.isEmpty())
        dlg.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
}

class TimeEntryDlgTest : public ::testing::Test
{
protected:
    // Runs before each test, so no queued answers or recorded messages carry over from one test to
    // the next.
    void SetUp() override { prompter = InstallPrompter(); }

    // Configures the dialog before showing it and hands ownership to the test. The :: is needed
    // because the fixture's own SetUp hides the free function of that name.
    std::unique_ptr<CTimeEntryDlg> Open(Use use)
    {
        auto dlg = std::make_unique<CTimeEntryDlg>();
        ::SetUp(*dlg, use);
        dlg->show();
        return dlg;
    }

    std::shared_ptr<CScriptedPrompter> prompter;
};

TEST_F(TimeEntryDlgTest, ClientAreaAndKeysFollowTheLayoutFormulas)
{
    auto dlg = Open(Use::TimeSecondsNegative);
    // The size is given in dialog units, so it scales with the dialog's font instead of being a
    // fixed number of pixels.
    EXPECT_EQ(dlg->size(), CDialogUnits(dlg->font()).Size(113, 118));
    // The keys are painted rather than built from child widgets, which is why the tests send their
    // mouse events to the dialog itself with computed points.
    EXPECT_TRUE(dlg->findChildren<QWidget*>().isEmpty());

    const Layout layout(*dlg);
    EXPECT_EQ(dlg->ReadoutRect(), QRect(5, 5, layout.width - 10, layout.rowHeight));
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(dlg->KeyRect(row, column), QRect(layout.Left(column), layout.Top(row),
                                                       layout.keyWidth, layout.rowHeight))
                << row << "," << column;

    // The empty labels in the fourth row are the blank keys on either side of 0. Labels come from
    // a static function, so "+/-" is reported even where the sign key is not drawn.
    const std::vector<std::vector<std::string>> labels = {
        {"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"", "0", ""}, {"Del", "+/-", "OK"}};
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(CTimeEntryDlg::KeyLabel(row, column), labels[row][column]);
}

TEST_F(TimeEntryDlgTest, PaintsTheReadoutAndRoundedKeys)
{
    for (const bool negatives : {true, false})
    {
        SCOPED_TRACE(negatives);
        auto dlg = Open(negatives ? Use::TimeSecondsNegative : Use::TimeSeconds);
        const QImage image = dlg->RenderImage();
        ASSERT_EQ(image.size(), dlg->size());
        const Layout l(*dlg);
        const QRgb face = dlg->palette().color(QPalette::Button).rgb();
        const QRgb black = qRgb(0, 0, 0);

        EXPECT_EQ(image.pixel(5, 5), black);
        // The last column of the read-out: it starts at 5 and is width - 10 wide, so it ends at
        // width - 6. The checks that follow step one pixel outside and expect the dialog's face
        // colour.
        EXPECT_EQ(image.pixel(l.width - 6, 5 + l.rowHeight - 1), black);
        EXPECT_EQ(image.pixel(4, 5), face);
        EXPECT_EQ(image.pixel(l.width - 5, 5), face);
        EXPECT_EQ(image.pixel(5, 5 + l.rowHeight), face);

        for (int row = 0; row < 5; ++row)
        {
            for (int column = 0; column < 3; ++column)
            {
                SCOPED_TRACE(testing::Message() << row << "," << column);
                const int left = l.Left(column);
                const int top = l.Top(row);
                const int midY = top + l.rowHeight / 2;
                const int midX = left + l.keyWidth / 2;
                const bool blank = row == 3 && column != 1;
                // Two blank places in the fourth row are left unpainted, and so is the sign key
                // when negatives are not allowed. For these it is enough that no teal appears in
                // the key's area.
                const bool drawn = !blank && (negatives || !(row == 4 && column == 1));
                if (!drawn)
                {
                    EXPECT_FALSE(HasInk(image, QRect(left, top, l.keyWidth, l.rowHeight), kTeal));
                    continue;
                }
                // Straight edges reach the key's bounds, the corners are cut
                // by the 20 x 20 ellipse, and nothing spills outside.
                EXPECT_EQ(image.pixel(left, midY), kTeal);
                EXPECT_EQ(image.pixel(left + l.keyWidth - 1, midY), kTeal);
                EXPECT_EQ(image.pixel(midX, top), kTeal);
                EXPECT_EQ(image.pixel(midX, top + l.rowHeight - 1), kTeal);
                EXPECT_EQ(image.pixel(left - 1, midY), face);
                EXPECT_EQ(image.pixel(left + l.keyWidth, midY), face);
                EXPECT_EQ(image.pixel(midX, top - 1), face);
                EXPECT_EQ(image.pixel(midX, top + l.rowHeight), face);
                EXPECT_EQ(image.pixel(left, top), face);
                EXPECT_EQ(image.pixel(left + l.keyWidth - 1, top + l.rowHeight - 1), face);
                // Ten pixels in from both edges is the centre of the corner ellipse, so the fill
                // must have reached it even though the corner pixel itself keeps the face colour.
                EXPECT_EQ(image.pixel(left + 10, top + 10), kTeal);
                EXPECT_TRUE(HasInk(image, QRect(left, top, l.keyWidth, l.rowHeight), black));
            }
        }
        SavePng(*dlg, negatives ? "keypad-empty-negatives.png" : "keypad-empty.png");
    }
}

TEST_F(TimeEntryDlgTest, HeldKeyLightsOnlyWhilePointerIsStrictlyInside)
{
    auto dlg = Open(Use::TimeSeconds);
    const Layout l(*dlg);
    // Renders afresh on each call and samples three pixels in from the key's left edge at mid
    // height, where the outline is straight and the fill shows beside the label.
    auto fillOf = [&](int row, int column)
    { return dlg->RenderImage().pixel(l.Left(column) + 3, l.Top(row) + l.rowHeight / 2); };

    QTest::mousePress(dlg.get(), Qt::LeftButton, Qt::NoModifier, l.Centre(1, 1));
    EXPECT_EQ(fillOf(1, 1), kCyan);
    EXPECT_EQ(fillOf(1, 2), kTeal);

    // The light follows the pointer while the button is held, not the key first pressed: the press
    // was on 5 and now 6 lights up.
    QTest::mouseMove(dlg.get(), l.Centre(1, 2));
    EXPECT_EQ(fillOf(1, 1), kTeal);
    EXPECT_EQ(fillOf(1, 2), kCyan);

    struct Case
    {
        const char* what;
        QPoint point;
        bool lit;
    };
    const int top = l.Top(1);
    const int left = l.Left(2);
    // The lit area is open on all sides: x must be greater than left and less than left +
    // keyWidth, and likewise for y. The left and top pixel lines are thus painted as part of the
    // key but do not respond to the pointer.
    const Case cases[] = {
        {"left edge", QPoint(left, top + 5), false},
        {"just inside left", QPoint(left + 1, top + 5), true},
        {"right edge", QPoint(left + l.keyWidth, top + 5), false},
        {"just inside right", QPoint(left + l.keyWidth - 1, top + 5), true},
        {"top edge", QPoint(left + 5, top), false},
        {"just inside top", QPoint(left + 5, top + 1), true},
        {"bottom edge", QPoint(left + 5, top + l.rowHeight), false},
        {"just inside bottom", QPoint(left + 5, top + l.rowHeight - 1), true},
    };
    for (const Case& c : cases)
    {
        QTest::mouseMove(dlg.get(), c.point);
        EXPECT_EQ(fillOf(1, 2), c.lit ? kCyan : kTeal) << c.what;
    }

    QTest::mouseMove(dlg.get(), l.Centre(1, 2));
    SavePng(*dlg, "keypad-held.png");
    QTest::mouseRelease(dlg.get(), Qt::LeftButton, Qt::NoModifier, l.Centre(1, 2));
    EXPECT_EQ(fillOf(1, 2), kTeal);
    // The key under the pointer at release is the one typed, so a press on 5 that is dragged to 6
    // enters only the 6.
    EXPECT_EQ(dlg->Digits(), "6");

    // A release on a key's edge is outside it.
    QTest::mouseClick(dlg.get(), Qt::LeftButton, Qt::NoModifier, QPoint(left, top + 5));
    QTest::mouseClick(dlg.get(), Qt::LeftButton, Qt::NoModifier, QPoint(left + 5, top));
    EXPECT_EQ(dlg->Digits(), "6");
    // This point lies within the cut-off corner yet still types a 6, because the hit test uses the
    // key's rectangle and not its rounded outline.
    QTest::mouseClick(dlg.get(), Qt::LeftButton, Qt::NoModifier, QPoint(left + 1, top + 1));
    EXPECT_EQ(dlg->Digits(), "66");
}

TEST_F(TimeEntryDlgTest, ReadoutTextFollowsTheModeRules)
{
    struct Case
    {
        Use use;
        std::string keys; // clicked; "+" is the sign key
        std::string text;
    };
    // Times are grouped in pairs from the right, and whatever is left over beyond the hours
    // becomes days before a space: "1234567" reads "1 23:45:67". Ranges are not checked while
    // typing, so 67 seconds is shown as it stands. Numbers are padded to at least one digit before
    // the point, while leading zeros that were typed are kept. The sign shows even with no digits,
    // and a second press removes it.
    const Case cases[] = {
        {Use::TimeSeconds, "", ""},
        {Use::TimeSeconds, "13", "13"},
        {Use::TimeSeconds, "130", "1:30"},
        {Use::TimeSeconds, "12345", "1:23:45"},
        {Use::TimeSeconds, "123456", "12:34:56"},
        {Use::TimeSeconds, "1234567", "1 23:45:67"},
        {Use::TimeSeconds, "123456789", "123 45:67:89"},
        {Use::TimeSecondsNegative, "+10000", "-1:00:00"},
        {Use::TimeSecondsNegative, "+", "-"},
        {Use::TimeSecondsNegative, "++5", "5"},
        {Use::TimeMinutes, "130", "1:30"},
        {Use::TimeMinutes, "1234", "12:34"},
        {Use::TimeMinutes, "12345", "1 23:45"},
        {Use::TimeMinutes, "123456789", "12345 67:89"},
        {Use::Number2, "", "0.00"},
        {Use::Number2, "5", "0.05"},
        {Use::Number2, "12", "0.12"},
        {Use::Number2, "12345", "123.45"},
        {Use::Number2, "0012", "00.12"},
        {Use::Number2Negative, "+", "-0.00"},
        {Use::Number0, "007", "007"},
        {Use::TimeOfDay, "123456", "12:34:56"},
        {Use::TimeOfDay, "1234", "12:34"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        auto dlg = Open(c.use);
        ClickKeys(*dlg, c.keys);
        EXPECT_EQ(dlg->DisplayText(), c.text);
    }
}

// Each character of the read-out sits centred in its own cell, as wide as a
// "9", counted from the right edge.
TEST_F(TimeEntryDlgTest, ReadoutIsPaintedCellByCellFromTheRight)
{
    auto dlg = Open(Use::TimeSecondsNegative);
    ClickKeys(*dlg, "+10000");
    ASSERT_EQ(dlg->DisplayText(), "-1:00:00");
    const QImage image = dlg->RenderImage();
    const Layout l(*dlg);
    const QFont font = KeypadFont(*dlg);
    const QFontMetrics metrics(font);
    const int cell = metrics.horizontalAdvance(QLatin1Char('9'));
    // Centres the text vertically in the read-out, in dialog coordinates. The 5 is taken off again
    // when drawing the expected cell, because that image starts at the read-out's top.
    const int top = (l.rowHeight - metrics.height()) / 2 + 5;
    const QString text = QStringLiteral("-1:00:00");
    const QRgb red = qRgb(255, 0, 0);

    // Runs one step past the last character, so the cell to the left of the minus sign must be
    // plain black.
    for (int i = 0; i <= text.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Cell 0 ends 10 pixels from the dialog's right edge, which is 5 inside the read-out. Each
        // further character moves one cell to the left.
        const int x = l.width - cell - 10 - i * cell;
        const QRect area(x, 5, cell, l.rowHeight);
        const QImage painted = image.copy(area);
        QImage expected(area.size(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        if (i < text.size())
        {
            // Characters are taken from the end of the text to match the cells: i = 0 is the final
            // '0' and i = 7 the '-'.
            const QChar ch = text.at(text.size() - 1 - i);
            QPainter painter(&expected);
            painter.setFont(font);
            painter.setPen(QColor(red));
            painter.drawText(
                QPoint((cell - metrics.horizontalAdvance(ch)) / 2, top - 5 + metrics.ascent()),
                QString(ch));
        }
        EXPECT_EQ(painted, expected);
        // Guards against an empty match: if the font drew nothing, both images would be black and
        // the comparison above would still succeed.
        EXPECT_EQ(HasInk(image, area, red), i < text.size());
    }
    SavePng(*dlg, "keypad-negative-hour.png");
}

TEST_F(TimeEntryDlgTest, ConfirmationSplitsTheDigitsAndChecksRanges)
{
    struct Case
    {
        Use use;
        std::string keys;
        std::vector<CPrompter::Answer> answers;
        std::vector<std::string> messages;
        bool accepted;
        double value;
    };
    const std::string hoursQuestion =
        "Hours value is out of range (0-23).  Do you want to correct it?";
    const std::string minutesQuestion =
        "Minutes value is out of range (0-59).  Do you want to correct it?";
    const std::string secondsQuestion =
        "Seconds value is out of range (0-59).  Do you want to correct it?";
    // The same digits mean different things by mode: "130" is 1 min 30 s = 90 with seconds, but 1
    // h 30 min = 5400 without. Answering No accepts the value as typed, so "259999" gives 25 *
    // 3600 + 99 * 60 + 99 = 96039 after a single question about hours. Days have no range check,
    // and the sign without digits counts as no entry, so OK then rejects.
    const Case cases[] = {
        {Use::TimeSeconds, "130", {}, {}, true, 90.0},
        {Use::TimeMinutes, "130", {}, {}, true, 5400.0},
        {Use::TimeSecondsNegative, "+10000", {}, {}, true, -3600.0},
        {Use::TimeSeconds, "2500", {}, {}, true, 1500.0},
        {Use::TimeSeconds, "250000", {CPrompter::AnswerNo}, {hoursQuestion}, true, 90000.0},
        {Use::TimeSeconds, "90", {CPrompter::AnswerNo}, {secondsQuestion}, true, 90.0},
        {Use::TimeSeconds, "9000", {CPrompter::AnswerNo}, {minutesQuestion}, true, 5400.0},
        // Hours are checked first, and the check stops at the first failure.
        {Use::TimeSeconds, "259999", {CPrompter::AnswerNo}, {hoursQuestion}, true, 96039.0},
        {Use::TimeSeconds,
         "123456789",
         {CPrompter::AnswerNo},
         {hoursQuestion},
         true,
         123 * 86400.0 + 45 * 3600.0 + 67 * 60.0 + 89},
        {Use::TimeSeconds, "2235959", {}, {}, true, 2 * 86400.0 + 23 * 3600.0 + 59 * 60 + 59},
        {Use::TimeMinutes, "12359", {}, {}, true, 86400.0 + 23 * 3600.0 + 59 * 60},
        {Use::TimeMinutes, "2400", {CPrompter::AnswerNo}, {hoursQuestion}, true, 86400.0},
        {Use::TimeSeconds, "7", {}, {}, true, 7.0},
        {Use::TimeSecondsNegative, "+", {}, {}, false, 0.0},
        {Use::TimeSeconds, "", {}, {}, false, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        // Without this, messages from the previous case would be compared with this one's.
        prompter->Clear();
        for (CPrompter::Answer answer : c.answers)
            prompter->QueueAnswer(answer);
        auto dlg = Open(c.use);
        ClickKeys(*dlg, c.keys + "K");
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
        if (c.accepted)
        {
            EXPECT_DOUBLE_EQ(dlg->TimeValue(), c.value);
        }
        EXPECT_EQ(prompter->Texts(), c.messages);
        for (const auto& message : prompter->Messages())
            EXPECT_EQ(message.buttons, CPrompter::YesNo);
    }
}

TEST_F(TimeEntryDlgTest, NumberModeAppliesTheDecimalPlaces)
{
    struct Case
    {
        Use use;
        std::string keys;
        bool accepted;
        double value;
    };
    // The digits are divided by ten to the number of decimal places, so "12345" with two places is
    // 123.45 and "5" is 0.05. OK without digits rejects the dialog even though the read-out shows
    // "0.00".
    const Case cases[] = {
        {Use::Number2, "5", true, 0.05},
        {Use::Number2, "12345", true, 123.45},
        {Use::Number0, "007", true, 7.0},
        {Use::Number0, "999999999", true, 999999999.0},
        {Use::Number2Negative, "+250", true, -2.5},
        {Use::Number2, "", false, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        prompter->Clear();
        auto dlg = Open(c.use);
        ClickKeys(*dlg, c.keys + "K");
        EXPECT_EQ(dlg->result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
        if (c.accepted)
        {
            EXPECT_DOUBLE_EQ(dlg->NumberValue(), c.value);
        }
        // No range question belongs to number mode, whatever the digits.
        EXPECT_TRUE(prompter->Texts().empty());
    }
}

TEST_F(TimeEntryDlgTest, YesKeepsTheDialogOpenForCorrection)
{
    // One answer is queued because one question is expected. Answering Yes leaves the dialog open
    // with its digits untouched, so the user can edit them.
    prompter->QueueAnswer(CPrompter::AnswerYes);
    auto dlg = Open(Use::TimeSeconds);
    ClickKeys(*dlg, "250000K");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->DisplayText(), "25:00:00");
    ASSERT_EQ(prompter->Messages().size(), 1u);
    EXPECT_EQ(prompter->Messages()[0].buttons, CPrompter::YesNo);

    // Six presses of Del remove "250000" before 1:30:00 is typed. That is in range, so the message
    // count must stay at one.
    ClickKeys(*dlg, "DDDDDD13000K");
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dlg->TimeValue(), 5400.0);
    EXPECT_EQ(prompter->Messages().size(), 1u);
}

TEST_F(TimeEntryDlgTest, StrictEntryRefusesOutOfRangeParts)
{
    struct Case
    {
        std::string keys;
        std::string message;
    };
    // Time of day offers no way to keep a bad value: the message has only an Ok button and the
    // dialog stays open with the digits intact. Hours are checked before seconds, so "245960",
    // which is wrong in both, reports the hour. 24 is already out of range.
    const Case cases[] = {
        {"126000", "Minute value is out of range.  Please correct it and try again."},
        {"250000", "Hour value is out of range.  Please correct it and try again."},
        {"245960", "Hour value is out of range.  Please correct it and try again."},
        {"235960", "Second value is out of range.  Please correct it and try again."},
        {"99", "Second value is out of range.  Please correct it and try again."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        prompter->Clear();
        auto dlg = Open(Use::TimeOfDay);
        ClickKeys(*dlg, c.keys + "K");
        EXPECT_TRUE(dlg->isVisible());
        ASSERT_EQ(prompter->Messages().size(), 1u);
        EXPECT_EQ(prompter->Messages()[0].text, c.message);
        EXPECT_EQ(prompter->Messages()[0].buttons, CPrompter::Ok);
        EXPECT_EQ(dlg->Digits(), c.keys);
    }

    prompter->Clear();
    auto dlg = Open(Use::TimeOfDay);
    ClickKeys(*dlg, "123456");
    EXPECT_EQ(dlg->DisplayText(), "12:34:56");
    ClickKeys(*dlg, "K");
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->Hours(), 12);
    EXPECT_EQ(dlg->Minutes(), 34);
    EXPECT_EQ(dlg->Seconds(), 56);
    EXPECT_EQ(dlg->Days(), 0);
    EXPECT_TRUE(prompter->Texts().empty());
}

TEST_F(TimeEntryDlgTest, DigitsBeyondTheMaximumAreRefusedWithABeep)
{
    struct Case
    {
        Use use;
        int maximum;
        bool keyboard;
    };
    const Case cases[] = {
        {Use::TimeSeconds, 9, false}, {Use::TimeSeconds, 9, true}, {Use::Number2, 9, false},
        {Use::TimeMinutes, 9, true},  {Use::TimeOfDay, 6, false},  {Use::TimeOfDay, 6, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.maximum << (c.keyboard ? " keyboard" : " mouse"));
        auto dlg = Open(c.use);
        EXPECT_EQ(dlg->MaximumDigits(), c.maximum);
        QSignalSpy beeps(dlg.get(), &CTimeEntryDlg::Beeped);
        // Fills the dialog exactly to its limit, for example "123456" for time of day. The extra 7
        // must then be dropped with a single beep, leaving the earlier digits unchanged.
        const std::string typed = std::string("1234567890").substr(0, c.maximum);
        const std::string next = "7";
        if (c.keyboard)
            TypeKeys(*dlg, typed + next);
        else
            ClickKeys(*dlg, typed + next);
        EXPECT_EQ(beeps.count(), 1);
        EXPECT_EQ(dlg->Digits(), typed);
    }

    // At the limit even a blank key beeps, while Del still works.
    auto dlg = Open(Use::TimeOfDay);
    QSignalSpy beeps(dlg.get(), &CTimeEntryDlg::Beeped);
    ClickKeys(*dlg, "123456");
    Click(*dlg, 3, 0);
    // A point in the margin, outside the read-out and the keys. Once the limit is reached this
    // click beeps too, which makes two beeps together with the blank key.
    QTest::mouseClick(dlg.get(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(beeps.count(), 2);
    ClickKeys(*dlg, "D");
    EXPECT_EQ(dlg->Digits(), "12345");
    EXPECT_EQ(beeps.count(), 2);
}

TEST_F(TimeEntryDlgTest, BlankKeysGapsAndTheHiddenSignKeyTypeNothing)
{
    // Negatives are off here, so neither the undrawn sign key nor either minus key may set the
    // sign. With the digits below their limit, clicks that hit nothing are also silent.
    auto dlg = Open(Use::TimeSeconds);
    QSignalSpy beeps(dlg.get(), &CTimeEntryDlg::Beeped);
    const Layout l(*dlg);
    Click(*dlg, 3, 0);
    Click(*dlg, 3, 2);
    Click(*dlg, 4, 1);
    QTest::mouseClick(dlg.get(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(l.Left(1) - 2, l.Top(1) + 5));
    QTest::mouseClick(dlg.get(), Qt::LeftButton, Qt::NoModifier, QPoint(l.width / 2, 10));
    QTest::keyClick(dlg.get(), Qt::Key_Minus);
    QTest::keyClick(dlg.get(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(dlg->Digits(), "");
    EXPECT_FALSE(dlg->IsNegative());
    EXPECT_EQ(dlg->DisplayText(), "");
    EXPECT_EQ(beeps.count(), 0);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(TimeEntryDlgTest, KeyboardTypesDeletesAndTogglesTheSign)
{
    struct Step
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        std::string digits;
        bool negative;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
    // The keypad modifier matters only for the point, which deletes a digit on the pad and is
    // ignored on the main keyboard. Delete and Backspace both remove the last digit and do nothing
    // when there is none. The sign is kept apart from the digits, so minus then 3 gives "3" with
    // the negative flag set.
    const Case cases[] = {
        {"main digits", {{Qt::Key_1, none}, {Qt::Key_0, none}}, "10", false},
        {"pad digits", {{Qt::Key_9, pad}, {Qt::Key_4, pad}}, "94", false},
        {"backspace",
         {{Qt::Key_1, none}, {Qt::Key_2, none}, {Qt::Key_Backspace, none}},
         "1",
         false},
        {"delete", {{Qt::Key_1, none}, {Qt::Key_2, none}, {Qt::Key_Delete, none}}, "1", false},
        {"pad point deletes",
         {{Qt::Key_1, none}, {Qt::Key_2, none}, {Qt::Key_Period, pad}},
         "1",
         false},
        {"main point does nothing", {{Qt::Key_1, none}, {Qt::Key_Period, none}}, "1", false},
        {"delete when empty", {{Qt::Key_Delete, none}, {Qt::Key_Backspace, none}}, "", false},
        {"main minus", {{Qt::Key_Minus, none}, {Qt::Key_3, none}}, "3", true},
        {"pad minus twice", {{Qt::Key_Minus, pad}, {Qt::Key_Minus, pad}}, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto dlg = Open(Use::TimeSecondsNegative);
        for (const Step& step : c.steps)
            QTest::keyClick(dlg.get(), step.key, step.modifiers);
        EXPECT_EQ(dlg->Digits(), c.digits);
        EXPECT_EQ(dlg->IsNegative(), c.negative);
    }

    // Keys act when released, not when pressed.
    auto dlg = Open(Use::TimeSeconds);
    QTest::keyPress(dlg.get(), Qt::Key_5);
    EXPECT_EQ(dlg->Digits(), "");
    QTest::keyRelease(dlg.get(), Qt::Key_5);
    EXPECT_EQ(dlg->Digits(), "5");
}

TEST_F(TimeEntryDlgTest, DelKeyRemovesTheLastDigit)
{
    auto dlg = Open(Use::TimeSeconds);
    // Del with nothing typed leaves the digits empty.
    ClickKeys(*dlg, "D");
    EXPECT_EQ(dlg->Digits(), "");
    ClickKeys(*dlg, "123D");
    EXPECT_EQ(dlg->Digits(), "12");
    EXPECT_EQ(dlg->DisplayText(), "12");
}

TEST_F(TimeEntryDlgTest, EnterConfirmsAndEscapeCancels)
{
    auto dlg = Open(Use::TimeSeconds);
    TypeKeys(*dlg, "45");
    // Return on the main keyboard and Enter on the pad both confirm. The typed "45" becomes 45
    // seconds here and 0.45 with two decimals below.
    QTest::keyClick(dlg.get(), Qt::Key_Return);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dlg->TimeValue(), 45.0);

    dlg = Open(Use::Number2);
    TypeKeys(*dlg, "45");
    QTest::keyClick(dlg.get(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dlg->NumberValue(), 0.45);

    dlg = Open(Use::TimeSeconds);
    TypeKeys(*dlg, "45");
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
}

TEST_F(TimeEntryDlgTest, TitleAndDigitLimitPerUse)
{
    struct Case
    {
        std::function<void(CTimeEntryDlg&)> setUp;
        const char* title;
        int maximum;
    };
    // The first case makes no set-up call and shows that the dialog starts out as a time entry
    // with seconds. Only time of day has the shorter limit of six digits.
    const Case cases[] = {
        {[](CTimeEntryDlg&) {}, "Set Time (Days HH:MM:SS)", 9},
        {[](CTimeEntryDlg& d) { d.SetUpTime(1, 1); }, "Set Time (Days HH:MM:SS)", 9},
        {[](CTimeEntryDlg& d) { d.SetUpTime(0, 0); }, "Set Time (Days HH:MM)", 9},
        {[](CTimeEntryDlg& d) { d.SetUpNumber(2, 0); }, "Enter Value", 9},
        {[](CTimeEntryDlg& d) { d.SetUpTimeOfDay(); }, "Enter Time (HH:MM:SS)", 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        CTimeEntryDlg dlg;
        c.setUp(dlg);
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(dlg.MaximumDigits(), c.maximum);
    }
}

TEST(TimeEntryDlgBrowseTest, BrowseTimeAndBrowseNumberReturnWhatWasTyped)
{
    auto prompter = InstallPrompter();
    struct Case
    {
        bool number;
        int argument; // with seconds, or decimal places
        int allowNegative;
        std::string keys; // clicked; "K" is the OK key, "E" Escape
        int result;
        double value;
    };
    // The result is 1 when a value was confirmed and 0 when the dialog was cancelled or closed
    // without digits. "130E" types a time and then escapes, so the digits are discarded.
    const Case cases[] = {
        {false, 1, 1, "130K", 1, 90.0},       {false, 0, 0, "130K", 1, 5400.0},
        {false, 1, 1, "+10000K", 1, -3600.0}, {false, 1, 1, "+K", 0, 0.0},
        {false, 1, 0, "130E", 0, 0.0},        {true, 2, 0, "12345K", 1, 123.45},
        {true, 0, 0, "007K", 1, 7.0},         {true, 2, 0, "K", 0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        std::string title;
        // Must be queued before the browse call, which does not return until the dialog closes.
        // Capturing by reference works because the callback runs inside that call, while these
        // locals are alive.
        WhenModalOpens(
            [&](QWidget* modal)
            {
                auto* dlg = qobject_cast<CTimeEntryDlg*>(modal);
                ASSERT_NE(dlg, nullptr);
                title = dlg->windowTitle().toStdString();
                for (char key : c.keys)
                {
                    if (key == 'E')
                        QTest::keyClick(dlg, Qt::Key_Escape);
                    else
                        ClickKeys(*dlg, std::string(1, key));
                }
            });
        // A starting value that no case expects, so a call that left it alone would be noticed.
        // Cancelled calls are expected to set it to 0.
        double value = 42.0;
        CKivoControls controls;
        const int result = c.number ? controls.BrowseNumber(&value, c.argument, c.allowNegative)
                                    : controls.BrowseTime(&value, c.argument, c.allowNegative);
        EXPECT_EQ(result, c.result);
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(title, c.number     ? "Enter Value"
                         : c.argument ? "Set Time (Days HH:MM:SS)"
                                      : "Set Time (Days HH:MM)");
    }
    EXPECT_TRUE(prompter->Texts().empty());
}

} // namespace
