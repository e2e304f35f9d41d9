#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSpinBox;

// The settings of the automatic version check: whether it runs at start-up
// and how many days apart. "Check Version Now" runs an interactive check and
// closes the dialog as cancelled, so that nothing changed in it is kept.
class CVersionCheckDlg : public QDialog
{
    Q_OBJECT

public:
    // The interval the number box offers, in days.
    static constexpr int minimumInterval = 1;
    static constexpr int maximumInterval = 999;

    CVersionCheckDlg(int productIndex, int automaticCheck, int intervalDays,
                     QWidget* parent = nullptr);
    ~CVersionCheckDlg() override;

    // What OK confirmed: the flag as shown and the interval, at least 1.
    int AutomaticCheck() const { return m_bAutomaticCheck; }
    int IntervalDays() const { return m_nIntervalDays; }

    void accept() override;
    void OnCheckNow();

private:
    int m_nProductIndex;
    int m_bAutomaticCheck;
    int m_nIntervalDays;

    QCheckBox* m_pAutomatic = nullptr;
    QSpinBox* m_pInterval = nullptr;
    QPushButton* m_pCheckNow = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
};
