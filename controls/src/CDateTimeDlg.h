#pragma once

#include "DateTime.h"

#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <string>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The date-and-time picker: month and year lists above a month calendar the
// dialog draws itself, and an analog clock face (left button drags the
// minute, right button the hour), am/pm, "&Now" and the keypad for typing
// the time.
class CDateTimeDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CDateTimeDlg(QWidget* parent = nullptr);
    ~CDateTimeDlg() override;

    // The starting values. A value that is not valid starts on the current
    // time; years outside the lists are moved to the nearest year shown.
    void SetDateTime(const DateTime& when);
    // The picked values, valid when the parts make a date.
    DateTime GetDateTime() const;

    int Year() const { return m_nYear; }
    int Month() const { return m_nMonth; }
    int Day() const { return m_nDay; }
    int Hours() const { return m_nHours; }
    int Minutes() const { return m_nMinutes; }
    int Seconds() const { return m_nSeconds; }
    const std::string& TimeText() const { return m_strTime; }

    // Geometry in client pixels.
    QRect CalendarRect() const { return m_rcCalendar; }
    QRect ClockRect() const { return m_rcClock; }
    int CellWidth() const { return m_nCellWidth; }
    int CellHeight() const { return m_nCellHeight; }
    QPoint GridOrigin() const { return QPoint(m_nX0, m_nY0); }
    // 0-59 clockwise from twelve o'clock, -1 when the point is off the clock.
    int ClockPosition(const QPoint& point) const;

    // The whole client area as it is painted under the controls; refreshes
    // the month layout the calendar clicks work on.
    QImage RenderImage(qreal devicePixelRatio = 1.0);

    const QCursor& ClockCursor() const { return m_curClock; }
    const QCursor& CalendarCursor() const { return m_curCalendar; }

Q_SIGNALS:
    // A step before January 1990 or after December 2037 was refused.
    void Beeped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnMonthChosen(int index);
    void OnYearChosen(int index);
    void OnAm();
    void OnPm();
    void OnNow();
    void OnTime();
    void OnOK();

    void SetFromParts(int year, int month, int day, int hours, int minutes, int seconds);
    void UpdateMonthLayout();
    void ClampDay();
    // Rewrites the time text and shows every field in the controls.
    void ShowFields();
    void CalendarClick(const QPoint& point);
    // The minute or the hour hand follows the point when it is on the clock.
    void ClockDrag(const QPoint& point, bool minuteHand);
    bool OverDayCell(const QPoint& point) const;
    void UpdateCursor(const QPoint& point);
    void Beep();

    int m_nSeconds = 0;
    int m_nMinutes = 0;
    int m_nHours = 0;
    int m_bRightDrag = 0;
    int m_bLeftDrag = 0;
    int m_nNextMonthDays = 0;
    int m_nDaysInMonth = 31;
    int m_nFirstWeekday = 0;
    int m_nY0 = 0;
    int m_nX0 = 0;
    int m_nCellHeight = 1;
    int m_nCellWidth = 1;
    int m_nYear = 1990;
    int m_nDay = 1;
    int m_nMonth = 1;
    int m_nMonthIndex = 0;
    int m_nYearIndex = 0;
    int m_nAmPm = 0;
    std::string m_strTime;

    QRect m_rcCalendar;
    QRect m_rcClock;
    QCursor m_curClock;
    QCursor m_curCalendar;

    QPushButton* m_pTimeButton = nullptr;
    QLineEdit* m_pTimeText = nullptr;
    QComboBox* m_pMonthList = nullptr;
    QComboBox* m_pYearList = nullptr;
    QPushButton* m_pNowButton = nullptr;
    QRadioButton* m_pAm = nullptr;
    QRadioButton* m_pPm = nullptr;
    QButtonGroup* m_pAmPmGroup = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
};
