#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <string>

// The keypad: a black read-out above five rows of three rounded keys, all
// painted and hit-tested by the dialog itself (it has no child controls).
// Only digits are typed; the separators and the sign come from the read-out
// formatting.
class CTimeEntryDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CTimeEntryDlg(QWidget* parent = nullptr);
    ~CTimeEntryDlg() override;

    // The three ways the library opens the keypad: duration entry, number
    // entry, and the time of day of the date-and-time picker (no days field,
    // out-of-range parts must be corrected).
    void SetUpTime(int withSeconds, int allowNegative);
    void SetUpNumber(int decimalPlaces, int allowNegative);
    void SetUpTimeOfDay();

    // What was typed, and the parts split from it on confirmation.
    const std::string& Digits() const { return m_strDigits; }
    bool IsNegative() const { return m_bNegative != 0; }
    int Days() const { return m_nDays; }
    int Hours() const { return m_nHours; }
    int Minutes() const { return m_nMinutes; }
    int Seconds() const { return m_nSeconds; }
    int MaximumDigits() const { return m_nMaxDigits; }

    // Time mode: the parts as a signed number of seconds.
    double TimeValue() const;
    // Number mode: the digits with the decimal places applied, signed.
    double NumberValue() const;

    // The read-out as it is painted from the digits and the sign.
    std::string DisplayText() const;

    // Layout in client pixels.
    int KeyWidth() const;
    int RowHeight() const;
    QRect ReadoutRect() const;
    QRect KeyRect(int row, int column) const;
    // Empty for the two blank keys.
    static const char* KeyLabel(int row, int column);

    // The whole client area as it is painted.
    QImage RenderImage(qreal devicePixelRatio = 1.0) const;

    // The dialog's OK command: closes as confirmed or cancelled, or stays
    // open after a range message.
    void Confirm();

Q_SIGNALS:
    // A key was refused with the default beep.
    void Beeped();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Row and column of the key strictly containing the point.
    bool HitKey(const QPoint& point, int& row, int& column) const;
    bool KeyVisible(int row, int column) const;
    void TypeDigit(char digit);
    void DeleteDigit();
    void ToggleSign();
    void SplitDigits();
    // The first range message that applies; false when all parts are in range.
    bool CheckRanges();
    void Beep();

    int m_nDecimalPlaces = 0;
    int m_bNumberMode = 0;
    int m_bAllowNegative = 0;
    int m_bWithSeconds = 1;
    int m_bNegative = 0;
    int m_nSeconds = 0;
    int m_nMinutes = 0;
    int m_nHours = 0;
    int m_nDays = 0;
    int m_bStrict = 0;
    int m_nMaxDigits = 9;
    std::string m_strTitle;
    int m_bDaysEnabled = 1;
    int m_bButtonHeld = 0;
    std::string m_strDigits;
    QPoint m_ptPointer;
};
