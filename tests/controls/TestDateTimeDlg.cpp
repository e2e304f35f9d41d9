/*
 * Tests CDateTimeDlg from outside: clicks, drags and keys go in, and the date, time, child
 * controls and rendered pixels are read back. Grid and Face recompute the calendar and clock
 * geometry from the dialog's two areas, so they supply both click positions and expected pixels.
 * Most tests open a non-modal dialog through the fixture; those that reach a modal one first queue
 * a driver with WhenModalOpens(), because the opening call blocks. The prompter and CClock are
 * shared state: SetUp() installs a new prompter for each test, and tests that freeze the clock
 * release it again before their checks.
 */
#include "CClock.h"
#include "CDateTimeDlg.h"
#include "CDialogUnits.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CTimeEntryDlg.h"
#include "KivoControls.h"
#include "PickerCursors.h"

#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>

namespace
{

// qRgb() yields opaque values, so these can be compared directly with QImage::pixel(), which
// includes alpha.
const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// A calendar date as the tests write it, with month and day counted from 1.
struct Date
{
    int year;
    int month;
    int day;
};

// Checks the dialog's value and both lists together, since the two could drift apart. List rows
// count from 0, so January is row 0 and 2009 is row 2009 - 1990 = 19.
void ExpectDate(const CDateTimeDlg& dlg, const Date& date)
{
    EXPECT_EQ(dlg.Year(), date.year);
    EXPECT_EQ(dlg.Month(), date.month);
    EXPECT_EQ(dlg.Day(), date.day);
    auto* months = dlg.findChild<QComboBox*>(QStringLiteral("monthList"));
    auto* years = dlg.findChild<QComboBox*>(QStringLiteral("yearList"));
    EXPECT_EQ(months->currentIndex(), date.month - 1);
    EXPECT_EQ(years->currentIndex(), date.year - 1990);
}

// The calendar grid worked out from the calendar area alone.
struct Grid
{
    // The members are initialised in declaration order, and x0 and y0 use the area and cell sizes,
    // so those must stay declared first.
    QRect area;
    int cellWidth;
    int cellHeight;
    int x0;
    int y0;

    // Seven columns by seven rows, one for the day names and six for weeks. Pixels left over by
    // the division are split to centre the grid: a width of 150 gives cells of 21, a remainder of
    // 3 and an x0 one pixel in from the left.
    explicit Grid(const CDateTimeDlg& dlg)
        : area(dlg.CalendarRect()), cellWidth(area.width() / 7), cellHeight(area.height() / 7),
          x0(area.left() + (area.width() - 7 * cellWidth) / 2),
          y0(area.top() + (area.height() - 7 * cellHeight) / 2)
    {
    }
    // Row 0 is the header, so the days start at row 1.
    QRect Cell(int column, int row) const
    {
        return QRect(x0 + column * cellWidth, y0 + row * cellHeight, cellWidth, cellHeight);
    }
};

// The clock face worked out from the clock area alone.
struct Face
{
    QRect area;
    int cx;
    int cy;
    int r;

    // The radius comes from the width alone, which fits because the clock area is square; the
    // first test checks that.
    explicit Face(const CDateTimeDlg& dlg)
        : area(dlg.ClockRect()), cx(area.left() + area.width() / 2),
          cy(area.top() + area.height() / 2), r(area.width() / 2)
    {
    }
    // Angle 0 points to three o'clock and angles grow clockwise, because y runs downwards: pi / 2
    // with length 50 is 50 pixels below the centre. The casts cut towards zero, so offsets shrink
    // towards the centre on all sides.
    QPoint At(double angle, double length) const
    {
        return QPoint(cx + static_cast<int>(std::cos(angle) * length),
                      cy + static_cast<int>(std::sin(angle) * length));
    }
};

// Draws a cell the way the dialog is expected to, with the dialog's own font, so that whole cells
// can be compared without storing reference pictures.
QImage ExpectedCell(const CDateTimeDlg& dlg, const QSize& size, const QString& text, QRgb fill,
                    QRgb ink)
{
    // QImage equality also compares the pixel format, so this has to be the format RenderImage()
    // returns.
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    QPainter painter(&image);
    painter.setFont(dlg.font());
    painter.setPen(QColor(ink));
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

// Looks for one exact colour. QRect's right() and bottom() are the last pixels inside, hence the
// inclusive loops; the area must lie within the image.
bool HasInk(const QImage& image, const QRect& area, QRgb ink)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == ink)
                return true;
    return false;
}

// Runs the driver on the modal dialog the next call opens, and closes that
// dialog afterwards if the driver left it open, so a failing test cannot hang.
void WhenModalOpens(std::function<void(QWidget*)> driver)
{
    // Call this before the blocking call; the zero timer fires once the dialog's event loop runs.
    // The driver is copied into the timer's function, but whatever it captured by reference must
    // live until the dialog closes.
    QTimer::singleShot(0,
                       [driver]
                       {
                           // QPointer turns null if the driver's input gets the dialog destroyed,
                           // which keeps the check after the driver from touching a dead object.
                           QPointer<QWidget> modal = QApplication::activeModalWidget();
                           ASSERT_NE(modal, nullptr);
                           driver(modal);
                           if (modal && modal->isVisible())
                           {
                               ADD_FAILURE() << "the dialog was left open";
                               // The cast is unchecked, so a modal widget opened under this helper
                               // has to be a QDialog.
                               static_cast<QDialog*>(modal.data())->reject();
                           }
                       });
}

// Types digits by clicking painted keys instead of sending key events. The characters must be '0'
// to '9', since they index the tables directly.
void ClickKeypad(CTimeEntryDlg& keypad, const std::string& digits)
{
    // The keypad has 7 8 9 in its top row and 0 in the bottom row's middle: digit 1 is at row 2,
    // column 0, and digit 0 at row 3, column 1.
    static const int rows[10] = {3, 2, 2, 2, 1, 1, 1, 0, 0, 0};
    static const int columns[10] = {1, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    for (char digit : digits)
    {
        const QRect key = keypad.KeyRect(rows[digit - '0'], columns[digit - '0']);
        QTest::mouseClick(&keypad, Qt::LeftButton, Qt::NoModifier, key.center());
    }
}

// Writes a picture for viewing only when the environment variable names a directory. The outcome
// of saving has no effect on the test.
void SavePng(QWidget& dlg, const char* name)
{
    const QByteArray dir = qgetenv("LOTWICK_PNG_DIR");
    if (!dir.isEmpty())
        dlg.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
}

class DateTimeDlgTest : public ::testing::Test
{
protected:
    // A new prompter for each test keeps messages from one test out of the next. The fixture
    // shares ownership so that it can read the recorded texts afterwards.
    void SetUp() override
    {
        prompter = std::make_shared<CScriptedPrompter>();
        CPrompter::Install(prompter);
    }

    // The value is set before the dialog is shown. The caller owns the dialog, so a loop gets a
    // new one for each case.
    std::unique_ptr<CDateTimeDlg> Open(const DateTime& when)
    {
        auto dlg = std::make_unique<CDateTimeDlg>();
        dlg->SetDateTime(when);
        dlg->show();
        return dlg;
    }

    // A missing child is reported by name, but null is still returned, because an ASSERT cannot be
    // used in a function with a result.
    template <class T> static T* Child(const CDateTimeDlg& dlg, const char* name)
    {
        T* child = dlg.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Clicks the cell's centre, well away from the boundaries with its neighbours. Row 0 hits the
    // header.
    static void ClickCell(CDateTimeDlg& dlg, int column, int row)
    {
        QTest::mouseClick(&dlg, Qt::LeftButton, Qt::NoModifier,
                          Grid(dlg).Cell(column, row).center());
    }

    std::shared_ptr<CScriptedPrompter> prompter;
};

TEST_F(DateTimeDlgTest, OpensWithTheListsAndTheGivenValue)
{
    auto dlg = Open(DateTime(2009, 1, 15, 13, 5, 9));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Select Date and Time"));
    // The size is given in dialog units, which depend on the font, so the expected pixels are
    // computed from the dialog's own font.
    EXPECT_EQ(dlg->size(), CDialogUnits(dlg->font()).Size(159, 127));

    auto* months = Child<QComboBox>(*dlg, "monthList");
    const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
    ASSERT_EQ(months->count(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(months->itemText(i), QString::fromLatin1(names[i]));

    auto* years = Child<QComboBox>(*dlg, "yearList");
    // 48 entries starting at 1990 make 2037 the last year on offer.
    ASSERT_EQ(years->count(), 48);
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(years->itemText(i), QString::number(1990 + i));

    ExpectDate(*dlg, {2009, 1, 15});
    EXPECT_EQ(dlg->Hours(), 13);
    EXPECT_EQ(dlg->Minutes(), 5);
    EXPECT_EQ(dlg->Seconds(), 9);
    EXPECT_EQ(Child<QLineEdit>(*dlg, "timeText")->text(), QStringLiteral("13:05:09"));
    EXPECT_TRUE(Child<QLineEdit>(*dlg, "timeText")->isReadOnly());
    EXPECT_TRUE(Child<QRadioButton>(*dlg, "pmButton")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(*dlg, "amButton")->isChecked());
    EXPECT_EQ(Child<QPushButton>(*dlg, "nowButton")->text(), QStringLiteral("&Now"));
    EXPECT_EQ(Child<QPushButton>(*dlg, "timeButton")->text(), QStringLiteral("Time..."));
    EXPECT_EQ(Child<QRadioButton>(*dlg, "amButton")->text(), QStringLiteral("&am"));
    EXPECT_EQ(Child<QRadioButton>(*dlg, "pmButton")->text(), QStringLiteral("&pm"));

    // Compares the dialog's own geometry with the independent calculation; the later tests click
    // and sample at Grid positions and rely on the two agreeing.
    const Grid grid(*dlg);
    EXPECT_EQ(dlg->CellWidth(), grid.cellWidth);
    EXPECT_EQ(dlg->CellHeight(), grid.cellHeight);
    EXPECT_EQ(dlg->GridOrigin(), QPoint(grid.x0, grid.y0));
    // Nothing else covers the calendar or the clock, and the clock is round.
    for (QWidget* child : dlg->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    {
        // The area is widened by one pixel because the calendar's frame is drawn just outside it.
        EXPECT_FALSE(child->geometry().intersects(dlg->CalendarRect().adjusted(-1, -1, 1, 1)))
            << child->objectName().toStdString();
        EXPECT_FALSE(child->geometry().intersects(dlg->ClockRect()))
            << child->objectName().toStdString();
        EXPECT_TRUE(dlg->rect().contains(child->geometry())) << child->objectName().toStdString();
    }
    EXPECT_EQ(dlg->ClockRect().width(), dlg->ClockRect().height());
}

TEST_F(DateTimeDlgTest, PaintsJanuary2009WithTheNeighbouringMonthsInGrey)
{
    auto dlg = Open(DateTime(2009, 1, 15, 13, 5, 9));
    const QImage image = dlg->RenderImage();
    ASSERT_EQ(image.size(), dlg->size());
    const Grid grid(*dlg);
    const QSize cellSize(grid.cellWidth, grid.cellHeight);
    // Cuts a single cell out of the rendering for comparison with ExpectedCell().
    auto painted = [&](int column, int row) { return image.copy(grid.Cell(column, row)); };

    // The header's last pixel row carries the frame's line.
    const char* dayNames[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    for (int column = 0; column < 7; ++column)
    {
        SCOPED_TRACE(dayNames[column]);
        const QRgb ink = column == 0 || column == 6 ? kRed : kBlack;
        QImage expected =
            ExpectedCell(*dlg, cellSize, QString::fromLatin1(dayNames[column]), kSilver, ink);
        // The temporary painter is destroyed at the end of the statement, so painting is finished
        // before the image is compared.
        QPainter(&expected).fillRect(0, grid.cellHeight - 1, grid.cellWidth, 1, Qt::black);
        EXPECT_EQ(painted(column, 0), expected);
    }

    // Row 1: 28-31 December, then 1-3 January; the last row ends on 7 February.
    struct Cell
    {
        int column;
        int row;
        int number;
        QRgb fill;
        QRgb ink;
    };
    std::vector<Cell> cells;
    // 1 January 2009 is a Thursday, so four days of December, 28 to 31, fill Sunday to Wednesday.
    for (int i = 0; i < 4; ++i)
        cells.push_back({i, 1, 28 + i, kSilver, kGrey});
    for (int day = 1; day <= 31; ++day)
    {
        // Cells are numbered from the header's first one: 7 header cells, 4 days of December, then
        // the days. Day 15 is 7 + 4 + 14 = 25, which is column 4, row 3; day 31 is 41, the last
        // cell of row 5.
        const int index = 7 + 4 + day - 1;
        cells.push_back(
            {index % 7, index / 7, day, day == 15 ? kRed : kSilver, day == 15 ? kWhite : kBlack});
    }
    for (int day = 1; day <= 7; ++day)
        cells.push_back({day - 1, 6, day, kSilver, kGrey});
    // 4 + 31 + 7 = 42 cells, so all six weeks are covered and none goes unchecked.
    ASSERT_EQ(cells.size(), 42u);
    for (const Cell& c : cells)
    {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row << ": " << c.number);
        EXPECT_EQ(painted(c.column, c.row),
                  ExpectedCell(*dlg, cellSize, QString::number(c.number), c.fill, c.ink));
    }

    // The frame: one pixel outside the calendar area all round.
    const QRect frame = dlg->CalendarRect().adjusted(-1, -1, 1, 1);
    for (int x = frame.left(); x <= frame.right(); ++x)
    {
        EXPECT_EQ(image.pixel(x, frame.top()), kBlack) << x;
        EXPECT_EQ(image.pixel(x, frame.bottom()), kBlack) << x;
        // The line under the day names crosses the full frame, including any margin left beside
        // the cells.
        EXPECT_EQ(image.pixel(x, grid.y0 + grid.cellHeight - 1), kBlack) << x;
    }
    for (int y = frame.top(); y <= frame.bottom(); ++y)
    {
        EXPECT_EQ(image.pixel(frame.left(), y), kBlack) << y;
        EXPECT_EQ(image.pixel(frame.right(), y), kBlack) << y;
    }
    const QRgb face = dlg->palette().color(QPalette::Window).rgb();
    // One pixel beyond the frame the window colour must be back, which fixes the frame's width at
    // one.
    EXPECT_EQ(image.pixel(frame.left() - 1, frame.top() + 5), face);
    EXPECT_EQ(image.pixel(frame.right() + 1, frame.top() + 5), face);
    EXPECT_EQ(image.pixel(frame.left() + 5, frame.bottom() + 1), face);
    SavePng(*dlg, "datetime-january-2009.png");
}

TEST_F(DateTimeDlgTest, LeapFebruaryStartingOnFriday)
{
    // February 2008 begins on a Friday and has 29 days: 27-31 January, then
    // 1-29 February, then 1-8 March.
    auto dlg = Open(DateTime(2008, 2, 29, 8, 0, 0));
    const QImage image = dlg->RenderImage();
    const Grid grid(*dlg);
    const QSize cellSize(grid.cellWidth, grid.cellHeight);
    auto painted = [&](int column, int row) { return image.copy(grid.Cell(column, row)); };
    // Five days of January come first, so 29 February is cell 7 + 5 + 28 = 40, at column 5, row 5.
    // 1 March follows in the same row, and 8 March is the grid's last cell.
    EXPECT_EQ(painted(0, 1), ExpectedCell(*dlg, cellSize, QStringLiteral("27"), kSilver, kGrey));
    EXPECT_EQ(painted(4, 1), ExpectedCell(*dlg, cellSize, QStringLiteral("31"), kSilver, kGrey));
    EXPECT_EQ(painted(5, 1), ExpectedCell(*dlg, cellSize, QStringLiteral("1"), kSilver, kBlack));
    EXPECT_EQ(painted(5, 5), ExpectedCell(*dlg, cellSize, QStringLiteral("29"), kRed, kWhite));
    EXPECT_EQ(painted(6, 5), ExpectedCell(*dlg, cellSize, QStringLiteral("1"), kSilver, kGrey));
    EXPECT_EQ(painted(6, 6), ExpectedCell(*dlg, cellSize, QStringLiteral("8"), kSilver, kGrey));
}

// A click on a grey day moves the shown month as well as the day. The last two cases cross into
// January 1990 and December 2037, the outermost months the lists can show. November 2037 begins on
// a Sunday, so its 30 days end at cell 36 and cell 48 in the corner is 12 December.
TEST_F(DateTimeDlgTest, CalendarClicksPickDaysOfTheShownAndNeighbouringMonths)
{
    struct Case
    {
        const char* what;
        Date start;
        int column;
        int row;
        Date picked;
    };
    const Case cases[] = {
        {"grey 31 December", {2009, 1, 15}, 3, 1, {2008, 12, 31}},
        {"grey 28 December", {2009, 1, 15}, 0, 1, {2008, 12, 28}},
        {"first of the month", {2009, 1, 15}, 4, 1, {2009, 1, 1}},
        {"last of the month", {2009, 1, 15}, 6, 5, {2009, 1, 31}},
        {"grey 7 February", {2009, 1, 15}, 6, 6, {2009, 2, 7}},
        {"grey 1 February", {2009, 1, 15}, 0, 6, {2009, 2, 1}},
        {"into the next year", {2008, 12, 3}, 4, 5, {2009, 1, 1}},
        {"leap February from March", {2008, 3, 10}, 0, 1, {2008, 2, 24}},
        {"header row", {2009, 1, 15}, 2, 0, {2009, 1, 15}},
        {"February 1990 back to January", {1990, 2, 10}, 0, 1, {1990, 1, 28}},
        {"November 2037 on to December", {2037, 11, 10}, 6, 6, {2037, 12, 12}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto dlg = Open(DateTime(c.start.year, c.start.month, c.start.day, 10, 0, 0));
        // The spy is attached after opening, so it counts beeps from the click alone.
        QSignalSpy beeps(dlg.get(), &CDateTimeDlg::Beeped);
        ClickCell(*dlg, c.column, c.row);
        ExpectDate(*dlg, c.picked);
        EXPECT_EQ(beeps.count(), 0);
        // Picking a day leaves the time of day as it was.
        EXPECT_EQ(dlg->Hours(), 10);
    }
}

TEST_F(DateTimeDlgTest, PointsOutsideTheDayCellsPickNothing)
{
    auto dlg = Open(DateTime(2009, 1, 15, 10, 0, 0));
    const Grid grid(*dlg);
    // Each point lies just past one side of the grid: left, above, right and below. The right and
    // lower edges are exclusive, so 7 cells from the origin is already outside.
    const QPoint points[] = {
        QPoint(grid.x0 - 1, grid.y0 + 2 * grid.cellHeight),
        QPoint(grid.x0 + 2, grid.y0 - 1),
        QPoint(grid.x0 + 7 * grid.cellWidth, grid.y0 + 2 * grid.cellHeight),
        QPoint(grid.x0 + 2, grid.y0 + 7 * grid.cellHeight),
    };
    for (const QPoint& point : points)
    {
        QTest::mouseClick(dlg.get(), Qt::LeftButton, Qt::NoModifier, point);
        ExpectDate(*dlg, {2009, 1, 15});
    }
}

TEST_F(DateTimeDlgTest, SteppingOutOfTheListedYearsBeeps)
{
    struct Case
    {
        Date start;
        int column;
        int row;
    };
    // January 1990 begins on a Monday; December 2037 ends on a Thursday.
    const Case cases[] = {{{1990, 1, 20}, 0, 1}, {{2037, 12, 20}, 6, 6}, {{2037, 12, 20}, 5, 5}};
    // In January 1990 the first day cell is 31 December 1989. December 2037 begins on a Tuesday,
    // so 31 is cell 7 + 2 + 30 = 39 and the next one, column 5 of row 5, is 1 January 2038. All
    // three clicks leave the listed years, so they beep once and the date stays.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.start.year);
        auto dlg = Open(DateTime(c.start.year, c.start.month, c.start.day, 10, 0, 0));
        QSignalSpy beeps(dlg.get(), &CDateTimeDlg::Beeped);
        ClickCell(*dlg, c.column, c.row);
        EXPECT_EQ(beeps.count(), 1);
        ExpectDate(*dlg, c.start);
    }
}

// The day is cut to the length of the new month and otherwise kept: 31 becomes 28, 29 or 30 as
// needed. The last case shows that 28 February does not move to 29 in a leap year merely because
// it was the month's last day.
TEST_F(DateTimeDlgTest, ChoosingAMonthOrYearKeepsTheDayInTheMonth)
{
    struct Case
    {
        const char* what;
        Date start;
        const char* list;
        int steps; // down the list
        Date result;
    };
    const Case cases[] = {
        {"31 January to February", {2009, 1, 31}, "monthList", 1, {2009, 2, 28}},
        {"31 January to leap February", {2008, 1, 31}, "monthList", 1, {2008, 2, 29}},
        {"31 March to April", {2009, 3, 31}, "monthList", 1, {2009, 4, 30}},
        {"15 January to March", {2009, 1, 15}, "monthList", 2, {2009, 3, 15}},
        {"29 February to 2009", {2008, 2, 29}, "yearList", 1, {2009, 2, 28}},
        {"28 February 2011 to 2012", {2011, 2, 28}, "yearList", 1, {2012, 2, 28}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto dlg = Open(DateTime(c.start.year, c.start.month, c.start.day, 10, 0, 0));
        auto* list = Child<QComboBox>(*dlg, c.list);
        // Each Down selects the next entry, so two steps from January pass through February on the
        // way to March.
        for (int i = 0; i < c.steps; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        ExpectDate(*dlg, c.result);
        // The calendar follows: the picked day is the red cell.
        const QImage image = dlg->RenderImage();
        // GetDayOfWeek() counts Sunday as 1, so subtracting 1 gives the number of grey days before
        // the first.
        const int first = DateTime(c.result.year, c.result.month, 1, 0, 0, 0).GetDayOfWeek() - 1;
        // 7 header cells plus first plus day - 1. For 28 February 2009, which has no leading days,
        // this is 34: column 6, row 4.
        const int index = 6 + first + c.result.day;
        // The corner pixel shows the cell's fill, clear of the number centred in it.
        EXPECT_EQ(image.pixel(Grid(*dlg).Cell(index % 7, index / 7).topLeft()), kRed);
    }
}

// The buttons shift the hour by 12 only when it lies in the other half: 12 with am becomes 0 and 0
// with pm becomes 12, while 12 with pm and 0 with am stay. Minutes and seconds are not touched.
TEST_F(DateTimeDlgTest, AmAndPmMoveTheHourByTwelve)
{
    struct Case
    {
        int hours;
        const char* button;
        int result;
    };
    const Case cases[] = {
        {11, "pmButton", 23}, {12, "pmButton", 12}, {12, "amButton", 0},
        {0, "amButton", 0},   {23, "amButton", 11}, {0, "pmButton", 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hours << " " << c.button);
        auto dlg = Open(DateTime(2009, 1, 15, c.hours, 20, 30));
        auto* button = Child<QRadioButton>(*dlg, c.button);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        EXPECT_EQ(dlg->Hours(), c.result);
        char text[16];
        std::snprintf(text, sizeof text, "%02d:20:30", c.result);
        EXPECT_EQ(dlg->TimeText(), text);
        EXPECT_EQ(Child<QLineEdit>(*dlg, "timeText")->text(), QString::fromLatin1(text));
        EXPECT_EQ(Child<QRadioButton>(*dlg, "pmButton")->isChecked(), c.result > 11);
    }
}

// The left button sets the minute and the right button the hour, and neither changes the other. A
// direction exactly on a mark counts to the slot before it: three o'clock gives minute 14, not 15,
// and hour 2, not 3. The hour stays in the current half of the day, so the same click at 20:40
// gives 2 + 12 = 14.
TEST_F(DateTimeDlgTest, ClockClicksSetTheMinuteOrTheHour)
{
    struct Case
    {
        const char* what;
        int startHours;
        Qt::MouseButton button;
        double dx; // in radii from the centre
        double dy;
        int hours;
        int minutes;
    };
    const Case cases[] = {
        {"right at three, am", 8, Qt::RightButton, 0.5, 0.0, 2, 40},
        {"right at three, pm", 20, Qt::RightButton, 0.5, 0.0, 14, 40},
        {"right at nine, pm", 13, Qt::RightButton, -0.6, 0.0, 20, 40},
        {"left at three", 8, Qt::LeftButton, 0.5, 0.0, 8, 14},
        {"left at six", 8, Qt::LeftButton, 0.0, 0.5, 8, 29},
        {"left at nine", 8, Qt::LeftButton, -0.5, 0.0, 8, 44},
        {"left off the clock", 8, Qt::LeftButton, 0.8, 0.8, 8, 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Minute 40 is none of the values a left click in the table produces, so an ignored click
        // is easy to tell from an accepted one.
        auto dlg = Open(DateTime(2009, 1, 15, c.startHours, 40, 0));
        const Face face(*dlg);
        // The offsets are fractions of the radius, so the table holds for any font size. (0.8,
        // 0.8) is about 1.13 radii from the centre and therefore off the clock, though still
        // within its square area.
        const QPoint point(face.cx + static_cast<int>(c.dx * face.r),
                           face.cy + static_cast<int>(c.dy * face.r));
        QTest::mouseClick(dlg.get(), c.button, Qt::NoModifier, point);
        EXPECT_EQ(dlg->Hours(), c.hours);
        EXPECT_EQ(dlg->Minutes(), c.minutes);
        EXPECT_EQ(Child<QRadioButton>(*dlg, "pmButton")->isChecked(), c.hours > 11);
        // One pixel beyond the radius is off the clock, which ClockPosition() reports as -1.
        EXPECT_EQ(dlg->ClockPosition(QPoint(face.cx + face.r + 1, face.cy)), -1);
        ExpectDate(*dlg, {2009, 1, 15});
    }

    // Just clockwise of twelve is minute 0.
    auto dlg = Open(DateTime(2009, 1, 15, 8, 40, 0));
    const Face face(*dlg);
    // One pixel right of the vertical puts the point inside the first minute's slot instead of on
    // its boundary.
    QTest::mouseClick(dlg.get(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(face.cx + 1, face.cy - face.r / 2));
    EXPECT_EQ(dlg->Minutes(), 0);
    EXPECT_EQ(dlg->TimeText(), "08:00:00");
}

TEST_F(DateTimeDlgTest, DraggingMovesTheHands)
{
    auto dlg = Open(DateTime(2009, 1, 15, 8, 40, 0));
    const Face face(*dlg);
    // Shifted one pixel right for the same reason: exactly upright would lie on the boundary
    // between two slots.
    const QPoint twelve(face.cx + 1, face.cy - face.r / 2);
    const QPoint three(face.cx + face.r / 2, face.cy);
    const QPoint six(face.cx, face.cy + face.r / 2);
    const QPoint outside(face.cx + face.r + 5, face.cy + face.r + 5);

    QTest::mousePress(dlg.get(), Qt::LeftButton, Qt::NoModifier, twelve);
    EXPECT_EQ(dlg->Minutes(), 0);
    // The button pressed above is still held, so this move counts as dragging the minute hand.
    QTest::mouseMove(dlg.get(), three);
    EXPECT_EQ(dlg->Minutes(), 14);
    // Leaving the clock while dragging keeps the last minute instead of clearing it or following
    // the direction.
    QTest::mouseMove(dlg.get(), outside);
    EXPECT_EQ(dlg->Minutes(), 14);
    QTest::mouseRelease(dlg.get(), Qt::LeftButton, Qt::NoModifier, outside);
    // After the release a move must no longer change the minute, even across the clock.
    QTest::mouseMove(dlg.get(), six);
    EXPECT_EQ(dlg->Minutes(), 14);

    // The right button drags the hour in the same way: three o'clock gives 2 and six gives 5, and
    // the minute stays at 14 throughout.
    QTest::mousePress(dlg.get(), Qt::RightButton, Qt::NoModifier, three);
    EXPECT_EQ(dlg->Hours(), 2);
    QTest::mouseMove(dlg.get(), six);
    EXPECT_EQ(dlg->Hours(), 5);
    QTest::mouseRelease(dlg.get(), Qt::RightButton, Qt::NoModifier, six);
    QTest::mouseMove(dlg.get(), three);
    EXPECT_EQ(dlg->Hours(), 5);
    EXPECT_EQ(dlg->Minutes(), 14);
    EXPECT_EQ(dlg->TimeText(), "05:14:00");
}

TEST_F(DateTimeDlgTest, ClockFaceHasTicksAndThreeHands)
{
    // Hands chosen clear of the ticks and of each other.
    auto dlg = Open(DateTime(2009, 1, 15, 13, 7, 37));
    const QImage image = dlg->RenderImage();
    const Face f(*dlg);
    const QRgb face = dlg->palette().color(QPalette::Window).rgb();
    const double pi = std::numbers::pi;

    // The outline touches the top of the area, and one pixel outside it the window colour shows.
    // The face inside is white.
    EXPECT_EQ(image.pixel(f.cx, f.area.top()), kBlack);
    EXPECT_EQ(image.pixel(f.cx, f.area.top() - 1), face);
    EXPECT_EQ(image.pixel(f.area.left() - 1, f.cy + 3), face);
    EXPECT_EQ(image.pixel(f.cx + 3, f.area.bottom() + 1), face);
    EXPECT_EQ(image.pixel(f.cx - f.r / 2, f.cy + f.r / 2), kWhite);

    // The ticks run outwards from 0.9 of the radius, so the pixel there is black and one 3 pixels
    // nearer the centre is still white. Index 0 is the tick at three o'clock.
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        const double a = i * pi / 6;
        const QPoint start = f.At(a, 0.9 * f.r);
        EXPECT_EQ(image.pixel(start), kBlack);
        EXPECT_EQ(image.pixel(f.At(a, 0.9 * f.r - 3)), kWhite);
    }

    // Accepts the colour anywhere in a 3 by 3 block, because rounding can put a thin slanted line
    // one pixel beside the computed point.
    auto near = [&](const QPoint& p, QRgb ink)
    { return HasInk(image, QRect(p - QPoint(1, 1), QSize(3, 3)), ink); };

    // A second is 6 degrees, and the quarter turn is subtracted because angle 0 points to three,
    // not twelve: 37 * 6 - 90 = 132 degrees, towards the lower left.
    const double second = 37 * pi / 30 - pi / 2;
    const QPoint secondEnd = f.At(second, 0.9 * f.r);
    EXPECT_EQ(image.pixel(secondEnd), kWhite); // the end point is not drawn
    EXPECT_TRUE(near(f.At(second, 0.9 * f.r - 1.5), kBlack));
    EXPECT_TRUE(near(f.At(second, 0.6 * f.r), kBlack));

    // 7 * 6 - 90 = -48 degrees. The minute hand is checked on exact pixels without the tolerance,
    // and 3 pixels past 0.7 of the radius the face must be white again.
    const double minute = 7 * pi / 30 - pi / 2;
    EXPECT_EQ(image.pixel(f.At(minute, 0.7 * f.r)), kBlack);
    EXPECT_EQ(image.pixel(f.At(minute, 0.4 * f.r)), kBlack);
    EXPECT_EQ(image.pixel(f.At(minute, 0.7 * f.r + 3)), kWhite);

    // The hour hand moves with the minutes, half a degree for each: 1:07 is 67 minutes, so 33.5 -
    // 90 = -56.5 degrees. Using 13 hours would add a full turn and give the same direction.
    const double hour = (1 * 60 + 7) * pi / 360 - pi / 2;
    EXPECT_EQ(image.pixel(f.At(hour, 0.5 * f.r)), kRed);
    EXPECT_EQ(image.pixel(f.At(hour, 0.3 * f.r)), kRed);
    EXPECT_EQ(image.pixel(f.At(hour, 0.5 * f.r + 3)), kWhite);
    SavePng(*dlg, "datetime-clock.png");
}

// Hours 0 and 12 must draw the same hour hand: 30 minutes give 15 degrees and 750 minutes give
// 375, a full turn more. At half past, the minute hand points straight down and the second hand,
// at 78 degrees, is clear of the red pixel.
TEST_F(DateTimeDlgTest, TwelveOClockHourHandPointsUp)
{
    for (const int hours : {0, 12})
    {
        SCOPED_TRACE(hours);
        auto dlg = Open(DateTime(2009, 1, 15, hours, 30, 13));
        const QImage image = dlg->RenderImage();
        const Face f(*dlg);
        const double hour = (hours * 60 + 30) * std::numbers::pi / 360 - std::numbers::pi / 2;
        EXPECT_EQ(image.pixel(f.At(hour, 0.5 * f.r)), kRed);
        EXPECT_LT(f.At(hour, 0.5 * f.r).y(), f.cy);
    }
}

TEST_F(DateTimeDlgTest, CursorShowsTheClockOrTheCalendar)
{
    for (const PickerCursor which : {PickerCursor::Clock, PickerCursor::Calendar})
    {
        const QImage image = PickerCursorImage(which);
        ASSERT_EQ(image.size(), QSize(32, 32));
        bool lowerRight = false;
        for (int y = 0; y < 32; ++y)
        {
            for (int x = 0; x < 32; ++x)
            {
                const QRgb p = image.pixel(x, y);
                // Pixels are either fully transparent or opaque black or white, so the picture
                // carries no half-transparent edges.
                EXPECT_TRUE(qAlpha(p) == 0 || p == qRgba(0, 0, 0, 255) ||
                            p == qRgba(255, 255, 255, 255));
                // Records whether anything is drawn in the lower right quarter, away from the
                // arrow's tip at (1, 1).
                lowerRight = lowerRight || (x >= 16 && y >= 16 && qAlpha(p) != 0);
            }
        }
        EXPECT_EQ(image.pixel(1, 1), qRgba(0, 0, 0, 255)); // the arrow's tip
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_TRUE(lowerRight);
        // The hot spot has to coincide with the tip, or clicks would land beside the point the
        // user aims at.
        EXPECT_EQ(MakePickerCursor(which).hotSpot(), QPoint(1, 1));
        const QByteArray dir = qgetenv("LOTWICK_PNG_DIR");
        if (!dir.isEmpty())
            image.save(QDir(QString::fromLocal8Bit(dir))
                           .filePath(which == PickerCursor::Clock
                                         ? QStringLiteral("cursor-clock.png")
                                         : QStringLiteral("cursor-calendar.png")));
    }
    // Guards against both kinds yielding the same picture, which the checks in the loop would not
    // notice.
    EXPECT_NE(PickerCursorImage(PickerCursor::Clock), PickerCursorImage(PickerCursor::Calendar));

    auto dlg = Open(DateTime(2009, 1, 15, 8, 40, 0));
    // Cursors are compared by their bitmap's contents, so it does not matter whether the dialog
    // hands out the same cursor object.
    auto bitsOf = [](const QCursor& cursor) { return cursor.bitmap().toImage(); };
    const Face face(*dlg);
    const Grid grid(*dlg);

    QTest::mouseMove(dlg.get(), QPoint(face.cx + 3, face.cy + 3));
    EXPECT_EQ(dlg->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(bitsOf(dlg->cursor()), bitsOf(dlg->ClockCursor()));

    QTest::mouseMove(dlg.get(), grid.Cell(3, 3).center());
    EXPECT_EQ(dlg->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(bitsOf(dlg->cursor()), bitsOf(dlg->CalendarCursor()));

    // The header cannot be picked, so the normal arrow returns there although the point is inside
    // the calendar area.
    QTest::mouseMove(dlg.get(), grid.Cell(3, 0).center());
    EXPECT_EQ(dlg->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(DateTimeDlgTest, NowTakesTheClockTime)
{
    const std::time_t when = DateTime(2015, 6, 15, 15, 45, 30).ToUnixTime();
    // Freeze() is given milliseconds; the seconds are widened to 64 bits before the multiplication
    // so that it cannot overflow a 32-bit time_t.
    CClock::Freeze(static_cast<std::int64_t>(when) * 1000);
    auto dlg = Open(DateTime(2009, 1, 15, 8, 40, 0));
    QTest::mouseClick(Child<QPushButton>(*dlg, "nowButton"), Qt::LeftButton);
    // The clock is released right after the click and before the checks, so a failure below cannot
    // leave later tests with a frozen clock.
    CClock::UseSystem();
    ExpectDate(*dlg, {2015, 6, 15});
    EXPECT_EQ(dlg->TimeText(), "15:45:30");
    EXPECT_EQ(Child<QLineEdit>(*dlg, "timeText")->text(), QStringLiteral("15:45:30"));
    EXPECT_TRUE(Child<QRadioButton>(*dlg, "pmButton")->isChecked());
}

// Return accepts the six digits and closes the keypad. Minute 60 is refused with a message and the
// keypad stays open; Escape then leaves 21:00:00 in place. Return without any digits closes it and
// also keeps the time.
TEST_F(DateTimeDlgTest, TimeButtonTypesTheTimeOnTheKeypad)
{
    struct Case
    {
        std::string digits;
        std::string time;
        bool pm;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"093000", "09:30:00", false, {}},
        {"174512", "17:45:12", true, {}},
        {"126000",
         "21:00:00",
         true,
         {"Minute value is out of range.  Please correct it and try again."}},
        {"", "21:00:00", true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.digits);
        // The cases share the test's prompter, so messages from the previous case are dropped
        // first.
        prompter->Clear();
        auto dlg = Open(DateTime(2009, 1, 15, 21, 0, 0));
        std::string title;
        int maximum = 0;
        bool stayedOpen = false;
        // The results are written through references and checked after the click below, which
        // returns only once the keypad has closed.
        WhenModalOpens(
            [&](QWidget* modal)
            {
                auto* keypad = qobject_cast<CTimeEntryDlg*>(modal);
                ASSERT_NE(keypad, nullptr);
                title = keypad->windowTitle().toStdString();
                maximum = keypad->MaximumDigits();
                ClickKeypad(*keypad, c.digits);
                QTest::keyClick(keypad, Qt::Key_Return);
                // Read before Escape is sent; afterwards the keypad would be closed in either
                // case.
                stayedOpen = keypad->isVisible();
                if (stayedOpen)
                    QTest::keyClick(keypad, Qt::Key_Escape);
            });
        QTest::mouseClick(Child<QPushButton>(*dlg, "timeButton"), Qt::LeftButton);
        EXPECT_EQ(title, "Enter Time (HH:MM:SS)");
        EXPECT_EQ(maximum, 6);
        // A refused entry is the one situation in which the keypad stays open, so it has to
        // coincide with a message.
        EXPECT_EQ(stayedOpen, !c.messages.empty());
        EXPECT_EQ(prompter->Texts(), c.messages);
        EXPECT_EQ(dlg->TimeText(), c.time);
        EXPECT_EQ(Child<QLineEdit>(*dlg, "timeText")->text(), QString::fromStdString(c.time));
        EXPECT_EQ(Child<QRadioButton>(*dlg, "pmButton")->isChecked(), c.pm);
        ExpectDate(*dlg, {2009, 1, 15});
    }
}

// The year is brought to the nearest listed one and the day is then fitted to the month: 29
// February 2040 becomes 2037, which is no leap year, and so the 28th. Hours are kept.
TEST_F(DateTimeDlgTest, StartingValuesOutsideTheListsAreBroughtIn)
{
    struct Case
    {
        DateTime start;
        Date shown;
    };
    const Case cases[] = {
        {DateTime(2040, 2, 29, 10, 0, 0), {2037, 2, 28}},
        {DateTime(1985, 7, 4, 10, 0, 0), {1990, 7, 4}},
    };
    for (const Case& c : cases)
    {
        auto dlg = Open(c.start);
        ExpectDate(*dlg, c.shown);
        EXPECT_EQ(dlg->Hours(), 10);
        EXPECT_TRUE(dlg->GetDateTime().IsValid());
    }

    const std::time_t now = DateTime(2012, 3, 4, 5, 6, 7).ToUnixTime();
    CClock::Freeze(static_cast<std::int64_t>(now) * 1000);
    DateTime invalid;
    // An invalid value has no date to fit, so the dialog starts from the current time instead. The
    // clock is frozen while it opens to make that time predictable.
    invalid.SetStatus(DateTime::invalid);
    auto dlg = Open(invalid);
    CClock::UseSystem();
    ExpectDate(*dlg, {2012, 3, 4});
    EXPECT_EQ(dlg->TimeText(), "05:06:07");
}

// Both cases make the same changes and differ only in the closing button, so the results show what
// OK writes and what Cancel discards.
TEST_F(DateTimeDlgTest, BrowseDateTimeWritesBackOnlyOnOk)
{
    struct Case
    {
        const char* closeWith;
        int result;
    };
    const Case cases[] = {{"okButton", 1}, {"cancelButton", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.closeWith);
        DateTime when(2009, 1, 15, 13, 5, 9);
        const DateTime start = when;
        WhenModalOpens(
            [&](QWidget* modal)
            {
                auto* dlg = qobject_cast<CDateTimeDlg*>(modal);
                ASSERT_NE(dlg, nullptr);
                // The click also changes month and year, and am turns 13 into 1, so every part of
                // the value except minutes and seconds differs from the start.
                ClickCell(*dlg, 3, 1); // 31 December 2008
                auto* am = dlg->findChild<QRadioButton*>(QStringLiteral("amButton"));
                QTest::mouseClick(am, Qt::LeftButton, Qt::NoModifier, am->rect().center());
                auto* button = dlg->findChild<QPushButton*>(QString::fromLatin1(c.closeWith));
                QTest::mouseClick(button, Qt::LeftButton);
            });
        CKivoControls controls;
        EXPECT_EQ(controls.BrowseDateTime(when), c.result);
        if (c.result)
        {
            EXPECT_EQ(when, DateTime(2008, 12, 31, 1, 5, 9));
            EXPECT_EQ(when.GetStatus(), DateTime::valid);
        }
        else
        {
            // Compares the stored number itself, which would reveal even a write-back of an
            // equivalent but recomputed value.
            EXPECT_EQ(when.m_dt, start.m_dt);
            EXPECT_EQ(when.GetStatus(), start.GetStatus());
        }
    }

    // Escape cancels as well.
    DateTime when(2009, 1, 15, 13, 5, 9);
    const double start = when.m_dt;
    WhenModalOpens(
        [](QWidget* modal)
        {
            // Gives the dialog some input before Escape, so that cancelling is tried on a dialog
            // already in use.
            QTest::mouseClick(modal, Qt::RightButton, Qt::NoModifier,
                              static_cast<CDateTimeDlg*>(modal)->ClockRect().center());
            QTest::keyClick(modal, Qt::Key_Escape);
        });
    EXPECT_EQ(CKivoControls().BrowseDateTime(when), 0);
    EXPECT_EQ(when.m_dt, start);
}

TEST_F(DateTimeDlgTest, TypicalStateLooksRight)
{
    auto dlg = Open(DateTime(2009, 1, 15, 10, 8, 42));
    // grab() includes the child controls, whereas the pixel checks in the other tests use
    // RenderImage().
    const QImage grabbed = dlg->grab().toImage();
    ASSERT_FALSE(grabbed.isNull());
    const Grid grid(*dlg);
    // The grab shows the painted calendar beneath the controls.
    const QRect selected = grid.Cell((6 + 4 + 15) % 7, (6 + 4 + 15) / 7);
    // On a scaled display the grab has more pixels than the widget has coordinates, so the point
    // is multiplied by the device pixel ratio.
    EXPECT_EQ(grabbed.pixel(selected.topLeft() * grabbed.devicePixelRatio()), kRed);
    SavePng(*dlg, "datetime-typical.png");
}

} // namespace
