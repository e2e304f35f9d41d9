/*
 * Lets the user pick a date and a time from a self-drawn month calendar and clock face beside
 * ordinary Qt controls. The picked year, month, day and time live in integer members, which the
 * mouse, list, radio and keypad handlers change first. ShowFields then copies them to the
 * controls, while RenderImage paints the calendar and the clock from them. The calendar has 49
 * cells numbered row by row: 0 to 6 hold the weekday heads, 7 to 48 hold days. RenderImage and
 * CalendarClick share this numbering and the month layout members, so their cell arithmetic has to
 * change together.
 */
#include "CDateTimeDlg.h"

#include "CDialogUnits.h"
#include "CTimeEntryDlg.h"
#include "Cp1252.h"
#include "PickerCursors.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace
{

// Both ends are included, so the year list has 2037 - 1990 + 1 = 48 rows and row n stands for 1990
// + n. The list handler, ShowFields and OnOK convert between row and year with kFirstYear.
constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2037;

// Only marked for translation here; the constructor passes each name to tr(), which looks it up in
// the same context, the class name. The row index is the month minus one, so the order must stay.
const char* const kMonthNames[12] = {
    QT_TRANSLATE_NOOP("CDateTimeDlg", "January"),   QT_TRANSLATE_NOOP("CDateTimeDlg", "February"),
    QT_TRANSLATE_NOOP("CDateTimeDlg", "March"),     QT_TRANSLATE_NOOP("CDateTimeDlg", "April"),
    QT_TRANSLATE_NOOP("CDateTimeDlg", "May"),       QT_TRANSLATE_NOOP("CDateTimeDlg", "June"),
    QT_TRANSLATE_NOOP("CDateTimeDlg", "July"),      QT_TRANSLATE_NOOP("CDateTimeDlg", "August"),
    QT_TRANSLATE_NOOP("CDateTimeDlg", "September"), QT_TRANSLATE_NOOP("CDateTimeDlg", "October"),
    QT_TRANSLATE_NOOP("CDateTimeDlg", "November"),  QT_TRANSLATE_NOOP("CDateTimeDlg", "December")};
// The calendar's column heads: two letters of each weekday's name.
struct DayName
{
    const char* source;
    const char* comment;
};
// The index is the calendar column, and Sunday must be first because m_nFirstWeekday counts
// columns from Sunday.
const DayName kDayNames[7] = {QT_TRANSLATE_NOOP3("CDateTimeDlg", "Su", "Sunday, two letters"),
                              QT_TRANSLATE_NOOP3("CDateTimeDlg", "Mo", "Monday, two letters"),
                              QT_TRANSLATE_NOOP3("CDateTimeDlg", "Tu", "Tuesday, two letters"),
                              QT_TRANSLATE_NOOP3("CDateTimeDlg", "We", "Wednesday, two letters"),
                              QT_TRANSLATE_NOOP3("CDateTimeDlg", "Th", "Thursday, two letters"),
                              QT_TRANSLATE_NOOP3("CDateTimeDlg", "Fr", "Friday, two letters"),
                              QT_TRANSLATE_NOOP3("CDateTimeDlg", "Sa", "Saturday, two letters")};

const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);

// Layout in dialog units: the lists and the calendar on the left, the time
// controls down the right, the buttons along the bottom.
constexpr int kDialogWidth = 159;
constexpr int kDialogHeight = 127;
const QRect kTimeButtonUnits(110, 89, 42, 14);
const QRect kTimeTextUnits(110, 53, 42, 12);
const QRect kMonthListUnits(7, 7, 57, 12);
const QRect kYearListUnits(67, 7, 37, 12);
const QRect kCalendarUnits(7, 24, 98, 75);
const QRect kNowButtonUnits(7, 107, 44, 14);
const QRect kClockUnits(110, 7, 42, 42);
const QRect kAmUnits(110, 67, 42, 10);
const QRect kPmUnits(110, 77, 42, 10);
const QRect kOkUnits(60, 107, 44, 14);
const QRect kCancelUnits(110, 107, 42, 14);

// One-pixel line from a to b, b itself not drawn.
void DrawThinLine(QPainter& painter, QPoint a, const QPoint& b, const QColor& color)
{
    // Bresenham's algorithm: dx is kept positive and dy negative, and their running sum tells
    // which axis is due for a step. Equal end points draw nothing.
    const int dx = std::abs(b.x() - a.x());
    const int dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1;
    const int sy = a.y() < b.y() ? 1 : -1;
    int error = dx + dy;
    while (a != b)
    {
        painter.fillRect(QRect(a.x(), a.y(), 1, 1), color);
        const int twice = 2 * error;
        // Both tests use the error from before this step, so one pass can move in x and in y and
        // give a diagonal step. From (0,0) to (2,1) the error starts at 1; the first pass moves
        // both ways to (1,1), the second only in x to (2,1), where the loop ends.
        if (twice >= dy)
        {
            error += dy;
            a.rx() += sx;
        }
        if (twice <= dx)
        {
            error += dx;
            a.ry() += sy;
        }
    }
}

// The angle is in radians, 0 pointing right and growing clockwise because y runs downwards.
// Callers subtract a quarter turn where 0 should mean twelve o'clock. The casts cut towards zero,
// so an end point falls up to a pixel nearer the centre.
QPoint HandEnd(int cx, int cy, double angle, double length)
{
    return QPoint(cx + static_cast<int>(std::cos(angle) * length),
                  cy + static_cast<int>(std::sin(angle) * length));
}

} // namespace

CDateTimeDlg::CDateTimeDlg(QWidget* parent)
    : QDialog(parent), m_curClock(MakePickerCursor(PickerCursor::Clock)),
      m_curCalendar(MakePickerCursor(PickerCursor::Calendar))
{
    setWindowTitle(tr("Select Date and Time"));
    setFont(CDialogUnits::DialogFont());
    // The units are measured from the dialog's font, so the font has to be set before this.
    const CDialogUnits units(font());
    setFixedSize(units.Size(kDialogWidth, kDialogHeight));
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // dialog; RenderImage fills the full rectangle first for that reason.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events arrive only while a button is held, and the cursor would not
    // change when the mouse just hovers over the clock or calendar.
    setMouseTracking(true);

    // Created in tab order.
    m_pTimeButton = new QPushButton(tr("Time..."), this);
    m_pTimeButton->setObjectName(QStringLiteral("timeButton"));
    m_pTimeButton->setGeometry(units.Rect(kTimeButtonUnits));
    // An auto-default button becomes the default while it has the focus. With this off, Enter goes
    // on to mean OK.
    m_pTimeButton->setAutoDefault(false);

    m_pTimeText = new QLineEdit(this);
    m_pTimeText->setObjectName(QStringLiteral("timeText"));
    m_pTimeText->setGeometry(units.Rect(kTimeTextUnits));
    // The text only mirrors the time members; ShowFields writes it, and the user changes it
    // through the clock, the am/pm buttons, Now or the keypad.
    m_pTimeText->setReadOnly(true);
    m_pTimeText->setAlignment(Qt::AlignCenter);

    m_pMonthList = new QComboBox(this);
    m_pMonthList->setObjectName(QStringLiteral("monthList"));
    m_pMonthList->setGeometry(units.Rect(kMonthListUnits));
    for (const char* name : kMonthNames)
        m_pMonthList->addItem(tr(name));

    m_pYearList = new QComboBox(this);
    m_pYearList->setObjectName(QStringLiteral("yearList"));
    m_pYearList->setGeometry(units.Rect(kYearListUnits));
    for (int year = kFirstYear; year <= kLastYear; ++year)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%d", year);
        m_pYearList->addItem(QString::fromLatin1(text));
    }

    m_pNowButton = new QPushButton(tr("&Now"), this);
    m_pNowButton->setObjectName(QStringLiteral("nowButton"));
    m_pNowButton->setGeometry(units.Rect(kNowButtonUnits));
    m_pNowButton->setAutoDefault(false);

    m_pAm = new QRadioButton(tr("&am"), this);
    m_pAm->setObjectName(QStringLiteral("amButton"));
    m_pAm->setGeometry(units.Rect(kAmUnits));
    m_pPm = new QRadioButton(tr("&pm"), this);
    m_pPm->setObjectName(QStringLiteral("pmButton"));
    m_pPm->setGeometry(units.Rect(kPmUnits));
    m_pAmPmGroup = new QButtonGroup(this);
    m_pAmPmGroup->addButton(m_pAm, 0);
    m_pAmPmGroup->addButton(m_pPm, 1);

    m_pOk = new QPushButton(tr("OK"), this);
    m_pOk->setObjectName(QStringLiteral("okButton"));
    m_pOk->setGeometry(units.Rect(kOkUnits));
    m_pOk->setDefault(true);

    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pCancel->setObjectName(QStringLiteral("cancelButton"));
    m_pCancel->setGeometry(units.Rect(kCancelUnits));
    m_pCancel->setAutoDefault(false);

    // Children would otherwise show whatever cursor the dialog last had.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    {
        // A child that has already set a cursor of its own keeps it.
        if (!child->testAttribute(Qt::WA_SetCursor))
            child->setCursor(Qt::ArrowCursor);
    }

    // The clock is drawn in a square so that its face stays round whatever
    // the ratio of the dialog units.
    const QRect clockBox = units.Rect(kClockUnits);
    const int side = std::min(clockBox.width(), clockBox.height());
    m_rcClock = QRect(clockBox.left() + (clockBox.width() - side) / 2,
                      clockBox.top() + (clockBox.height() - side) / 2, side, side);

    m_rcCalendar = units.Rect(kCalendarUnits);
    // Seven columns, and seven rows made of one for the heads and six for days. The lower limit of
    // 1 keeps the divisions in OverDayCell and CalendarClick away from zero.
    m_nCellWidth = std::max(1, m_rcCalendar.width() / 7);
    m_nCellHeight = std::max(1, m_rcCalendar.height() / 7);
    // Pixels left over by the division are split between both sides. A width of 150 gives cells of
    // 21 and a grid of 147, which starts (150 - 147) / 2 = 1 pixel in.
    m_nX0 = m_rcCalendar.left() + (m_rcCalendar.width() - 7 * m_nCellWidth) / 2;
    m_nY0 = m_rcCalendar.top() + (m_rcCalendar.height() - 7 * m_nCellHeight) / 2;

    // activated and clicked report what the user does, not setCurrentIndex or setChecked, so
    // ShowFields can set the controls without calling these handlers back.
    connect(m_pMonthList, &QComboBox::activated, this, &CDateTimeDlg::OnMonthChosen);
    connect(m_pYearList, &QComboBox::activated, this, &CDateTimeDlg::OnYearChosen);
    connect(m_pAm, &QRadioButton::clicked, this, &CDateTimeDlg::OnAm);
    connect(m_pPm, &QRadioButton::clicked, this, &CDateTimeDlg::OnPm);
    connect(m_pNowButton, &QPushButton::clicked, this, &CDateTimeDlg::OnNow);
    connect(m_pTimeButton, &QPushButton::clicked, this, &CDateTimeDlg::OnTime);
    connect(m_pOk, &QPushButton::clicked, this, &CDateTimeDlg::OnOK);
    connect(m_pCancel, &QPushButton::clicked, this, &CDateTimeDlg::reject);

    // Comes last because it ends in ShowFields, which writes to the controls created above.
    SetDateTime(DateTime::Now());
}

CDateTimeDlg::~CDateTimeDlg() = default;

void CDateTimeDlg::SetDateTime(const DateTime& when)
{
    DateTime::Parts parts;
    // The current time is asked for only when the given value has no parts, and the fixed start
    // only when that fails as well.
    if (!when.GetParts(parts) && !DateTime::Now().GetParts(parts))
        parts = DateTime::Parts{kFirstYear, 1, 1, 0, 0, 0, 0, 0, 0};
    SetFromParts(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second);
}

DateTime CDateTimeDlg::GetDateTime() const
{
    return DateTime(m_nYear, m_nMonth, m_nDay, m_nHours, m_nMinutes, m_nSeconds);
}

// Brings each part into range on its own instead of refusing the date. Year and month must be
// settled before ClampDay, which needs them for the month's length: day 31 with February 2023
// becomes 28.
void CDateTimeDlg::SetFromParts(int year, int month, int day, int hours, int minutes, int seconds)
{
    m_nYear = std::clamp(year, kFirstYear, kLastYear);
    m_nMonth = std::clamp(month, 1, 12);
    m_nDay = std::max(day, 1);
    ClampDay();
    m_nHours = std::clamp(hours, 0, 23);
    m_nMinutes = std::clamp(minutes, 0, 59);
    m_nSeconds = std::clamp(seconds, 0, 59);
    UpdateMonthLayout();
    ShowFields();
}

// Has to run after a change of month or year that keeps the day, or 31 January would turn into 31
// February. It lowers the day for good: going back to January leaves it at 28 or 29.
void CDateTimeDlg::ClampDay()
{
    m_nDay = std::min(m_nDay, DateTime::DaysInMonth(m_nYear, m_nMonth));
}

void CDateTimeDlg::UpdateMonthLayout()
{
    m_nDaysInMonth = DateTime::DaysInMonth(m_nYear, m_nMonth);
    // GetDayOfWeek counts from 1 for Sunday, so this is the column of the first of the month and
    // also the number of grey days before it.
    m_nFirstWeekday = DateTime(m_nYear, m_nMonth, 1, 0, 0, 0).GetDayOfWeek() - 1;
    // The six day rows have 42 cells. A month of 30 days starting on Wednesday has 3 cells before
    // it and 42 - 3 - 30 = 9 after it. The result lies between 5 and 14, so days of the next month
    // are there in any month.
    m_nNextMonthDays = 42 - m_nFirstWeekday - m_nDaysInMonth;
}

// Copies the members to the controls and asks for a repaint. It leaves the month layout alone, as
// RenderImage works that out again when it paints.
void CDateTimeDlg::ShowFields()
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", m_nHours, m_nMinutes, m_nSeconds);
    m_strTime = text;
    m_pTimeText->setText(FromCp1252(m_strTime));

    m_nMonthIndex = m_nMonth - 1;
    m_nYearIndex = m_nYear - kFirstYear;
    m_pMonthList->setCurrentIndex(m_nMonthIndex);
    m_pYearList->setCurrentIndex(m_nYearIndex);

    // Am or pm follows from the hour: 0 to 11 is am, 12 to 23 is pm. ClockDrag reads this flag
    // later to know which half of the day it is turning the hand in.
    m_nAmPm = m_nHours > 11 ? 1 : 0;
    (m_nAmPm ? m_pPm : m_pAm)->setChecked(true);
    update();
}

// The list already shows the choice, so only the members change; the repaint brings the month
// layout up to date.
void CDateTimeDlg::OnMonthChosen(int index)
{
    m_nMonthIndex = index;
    m_nMonth = index + 1;
    ClampDay();
    update();
}

void CDateTimeDlg::OnYearChosen(int index)
{
    m_nYearIndex = index;
    m_nYear = index + kFirstYear;
    ClampDay();
    update();
}

// Moves the hour by half a day only when it is in the other half: 15 becomes 3 and 12 becomes 0,
// while 9 stays. OnPm does the reverse, so 0 becomes 12.
void CDateTimeDlg::OnAm()
{
    if (m_nHours > 11)
        m_nHours -= 12;
    ShowFields();
}

void CDateTimeDlg::OnPm()
{
    if (m_nHours < 12)
        m_nHours += 12;
    ShowFields();
}

void CDateTimeDlg::OnNow()
{
    SetDateTime(DateTime::Now());
}

void CDateTimeDlg::OnTime()
{
    CTimeEntryDlg keypad(this);
    keypad.SetUpTimeOfDay();
    // Cancelling the keypad leaves the time as it was.
    if (keypad.exec() != QDialog::Accepted)
        return;
    m_nHours = keypad.Hours();
    m_nMinutes = keypad.Minutes();
    m_nSeconds = keypad.Seconds();
    ShowFields();
}

void CDateTimeDlg::OnOK()
{
    // Month and year are read from the lists once more, so the accepted values are the ones shown
    // there, and the day is then fitted to them.
    m_nMonth = m_pMonthList->currentIndex() + 1;
    m_nYear = m_pYearList->currentIndex() + kFirstYear;
    ClampDay();
    accept();
}

int CDateTimeDlg::ClockPosition(const QPoint& point) const
{
    const int radius = m_rcClock.width() / 2;
    const int dx = point.x() - m_rcClock.left() - radius;
    const int dy = point.y() - m_rcClock.top() - m_rcClock.height() / 2;
    // The distance from the centre is cut to a whole pixel, so points less than one pixel outside
    // the radius still count as on the clock.
    if (static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy))) > radius)
        return -1;
    // With these arguments the angle is 0 at six o'clock, negative on the right half and positive
    // on the left. Thirty steps cover each half turn. A point 10 right of and 10 above the centre
    // gives -3/4 pi, then 22.5, cut to 22, and 29 - 22 = 7.
    const double turn = std::atan2(static_cast<double>(-dx), static_cast<double>(dy));
    return 29 - static_cast<int>(turn * (-30.0 / std::numbers::pi));
}

bool CDateTimeDlg::OverDayCell(const QPoint& point) const
{
    const int x = point.x() - m_nX0;
    const int y = point.y() - m_nY0;
    // Integer division cuts towards zero, so without this test a point just left of or above the
    // grid would land in column or row 0.
    if (x < 0 || y < 0)
        return false;
    const int column = x / m_nCellWidth;
    const int row = y / m_nCellHeight;
    // Row 0 holds the weekday heads and cannot be picked. Pixels beyond the seventh column or row
    // are refused too.
    return column <= 6 && row >= 1 && row <= 6;
}

void CDateTimeDlg::CalendarClick(const QPoint& point)
{
    if (!OverDayCell(point))
        return;
    const int column = (point.x() - m_nX0) / m_nCellWidth;
    const int row = (point.y() - m_nY0) / m_nCellHeight;
    // The same cell number that drawCell uses. With 3 cells before a month of 30 days, 7 to 9
    // belong to the previous month, 10 to 39 to this one and 40 to 48 to the next.
    const int k = row * 7 + column;
    const int first = m_nFirstWeekday;

    if (k < first + 7)
    {
        if (m_nYear <= kFirstYear && m_nMonth <= 1)
        {
            Beep();
            return;
        }
        if (--m_nMonth < 1)
        {
            m_nMonth = 12;
            --m_nYear;
        }
        // Uses the length of the month just stepped to, so it must follow the step back. The last
        // grey cell, k = first + 6, gives that month's last day.
        m_nDay = DateTime::DaysInMonth(m_nYear, m_nMonth) + (k - first) - 6;
        ShowFields();
    }
    else if (k >= 49 - m_nNextMonthDays)
    {
        if (m_nYear >= kLastYear && m_nMonth >= 12)
        {
            Beep();
            return;
        }
        // With 9 days of the next month shown, cell 40 gives 9 + 40 - 48 = 1.
        m_nDay = m_nNextMonthDays + k - 48;
        if (++m_nMonth > 12)
        {
            m_nMonth = 1;
            ++m_nYear;
        }
        ShowFields();
    }
    else
    {
        // Cell first + 7 is day 1. None of the controls shows the day, so a repaint is enough
        // here.
        m_nDay = k - first - 6;
    }
    update();
}

void CDateTimeDlg::ClockDrag(const QPoint& point, bool minuteHand)
{
    const int position = ClockPosition(point);
    if (position < 0)
        return;
    if (minuteHand)
        m_nMinutes = position;
    else
        m_nHours = position / 5 + (m_nAmPm ? 12 : 0);
    ShowFields();
}

void CDateTimeDlg::UpdateCursor(const QPoint& point)
{
    if (ClockPosition(point) >= 0)
        setCursor(m_curClock);
    else if (OverDayCell(point))
        setCursor(m_curCalendar);
    else
        unsetCursor();
}

void CDateTimeDlg::Beep()
{
    QApplication::beep();
    Q_EMIT Beeped();
}

void CDateTimeDlg::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
    {
        // Set wherever the press happens, since ClockDrag ignores points off the clock. A drag
        // that begins outside starts to move the hand once it enters the face.
        m_bLeftDrag = 1;
        ClockDrag(point, true);
    }
    else if (event->button() == Qt::RightButton)
    {
        m_bRightDrag = 1;
        ClockDrag(point, false);
    }
    else
    {
        QDialog::mousePressEvent(event);
    }
}

void CDateTimeDlg::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    UpdateCursor(point);
    // When both buttons are down, the left one decides and the minute hand moves.
    if (m_bLeftDrag || m_bRightDrag)
        ClockDrag(point, m_bLeftDrag != 0);
}

void CDateTimeDlg::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::RightButton)
    {
        m_bRightDrag = 0;
    }
    else if (event->button() == Qt::LeftButton)
    {
        // A day is picked where the left button is let go, not where it was pressed.
        CalendarClick(point);
        m_bLeftDrag = 0;
    }
    else
    {
        QDialog::mouseReleaseEvent(event);
    }
}

void CDateTimeDlg::paintEvent(QPaintEvent*)
{
    const QImage image = RenderImage(devicePixelRatioF());
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image);
}

QImage CDateTimeDlg::RenderImage(qreal devicePixelRatio)
{
    // Not only drawing: this refreshes the members that CalendarClick relies on, so clicks match
    // the month last painted.
    UpdateMonthLayout();

    // The image has device pixels, but with the ratio set below the painter goes on working in the
    // dialog's own coordinates.
    QImage image(QSize(qRound(width() * devicePixelRatio), qRound(height() * devicePixelRatio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setFont(font());

    auto cell = [&](int column, int row)
    {
        return QRect(m_nX0 + column * m_nCellWidth, m_nY0 + row * m_nCellHeight, m_nCellWidth,
                     m_nCellHeight);
    };
    auto drawCell = [&](int index, const QColor& fill, const QColor& ink, const QString& text)
    {
        const QRect rc = cell(index % 7, index / 7);
        painter.fillRect(rc, fill);
        painter.setPen(ink);
        painter.drawText(rc, Qt::AlignCenter, text);
    };

    for (int column = 0; column < 7; ++column)
    {
        const bool weekend = column == 0 || column == 6;
        drawCell(column, kSilver, weekend ? kRed : QColor(Qt::black),
                 tr(kDayNames[column].source, kDayNames[column].comment));
    }

    const QRect frame = m_rcCalendar.adjusted(-1, -1, 1, 1);
    // The line under the heads lies on the last pixel row of the head cells, so it must be drawn
    // after their silver fill.
    painter.fillRect(QRect(frame.left(), m_nY0 + m_nCellHeight - 1, frame.width(), 1), Qt::black);
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), Qt::black);
    painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), Qt::black);
    painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), Qt::black);
    painter.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), Qt::black);

    const int first = m_nFirstWeekday;
    // January is handled apart because month 0 does not exist; the December before it has 31 days.
    // With 3 cells to fill after a month of 31, the numbers are 29, 30 and 31.
    const int previousLast = m_nMonth == 1 ? 31 : DateTime::DaysInMonth(m_nYear, m_nMonth - 1);
    for (int column = 0; column < first; ++column)
        drawCell(7 + column, kSilver, kGrey, QString::number(previousLast - first + 1 + column));

    for (int day = 1; day <= m_nDaysInMonth; ++day)
    {
        const bool selected = day == m_nDay;
        drawCell(6 + first + day, selected ? kRed : kSilver,
                 selected ? QColor(Qt::white) : QColor(Qt::black), QString::number(day));
    }

    for (int day = 1; day <= m_nNextMonthDays; ++day)
        drawCell(48 - m_nNextMonthDays + day, kSilver, kGrey, QString::number(day));

    const int left = m_rcClock.left();
    const int top = m_rcClock.top();
    const int clockWidth = m_rcClock.width();
    const int cx = left + clockWidth / 2;
    const int cy = top + m_rcClock.height() / 2;
    const int radius = clockWidth / 2;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(left, top, clockWidth - 1, m_rcClock.height() - 1));

    for (int i = 0; i < 12; ++i)
    {
        const double angle = i * std::numbers::pi / 6;
        DrawThinLine(painter, HandEnd(cx, cy, angle, 0.9 * radius),
                     HandEnd(cx, cy, angle, clockWidth * 0.5), Qt::black);
    }

    const QPoint centre(cx, cy);
    const double secondAngle = m_nSeconds * std::numbers::pi / 30 - std::numbers::pi / 2;
    DrawThinLine(painter, centre, HandEnd(cx, cy, secondAngle, 0.9 * radius), Qt::black);

    const double minuteAngle = m_nMinutes * std::numbers::pi / 30 - std::numbers::pi / 2;
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(centre, HandEnd(cx, cy, minuteAngle, 0.7 * radius));

    // Hour 12 can stay as it is: 720 minutes make a full turn, which points the same way as 0.
    const int hours12 = m_nHours > 12 ? m_nHours - 12 : m_nHours;
    // The hour hand creeps with the minutes. At 15:30 it is 3 * 60 + 30 = 210 minutes, or 105
    // degrees from twelve; the quarter turn taken off makes twelve point up.
    const double hourAngle =
        (hours12 * 60 + m_nMinutes) * std::numbers::pi / 360 - std::numbers::pi / 2;
    painter.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(centre, HandEnd(cx, cy, hourAngle, 0.5 * radius));

    return image;
}
