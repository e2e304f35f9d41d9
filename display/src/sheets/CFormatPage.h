#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

#include <vector>

class CBarTime;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// "Format": how a time bar writes the time: the format (those of the
// display's mode), the number of characters, leading zeros, the fraction's
// resolution, blinking below zero and the taxi fare.
class CFormatPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CFormatPage)

public:
    explicit CFormatPage(CBarTime& bar);

    void OnApply() override;
    // The number picker on the taxi rate.
    void OnBrowseRate();

    // The format codes offered, in list order.
    const std::vector<int>& GetFormats() const { return m_formats; }
    QListWidget* FormatList() const { return m_list; }
    QSpinBox* DigitsSpin() const { return m_digits; }
    QCheckBox* LeadingZerosBox() const { return m_leadingZeros; }
    QComboBox* TicksCombo() const { return m_ticks; }
    QCheckBox* BlinkBox() const { return m_blink; }
    QCheckBox* TaxiBox() const { return m_taxi; }
    QLineEdit* RateEdit() const { return m_rate; }
    QComboBox* UnitCombo() const { return m_unit; }
    QSpinBox* DecimalsSpin() const { return m_decimals; }

private:
    void ShowRate();
    void UpdateEnabling();

    CBarTime& m_bar;
    std::vector<int> m_formats;
    double m_dRate;
    QListWidget* m_list = nullptr;
    QSpinBox* m_digits = nullptr;
    QCheckBox* m_leadingZeros = nullptr;
    QComboBox* m_ticks = nullptr;
    QCheckBox* m_blink = nullptr;
    QCheckBox* m_taxi = nullptr;
    QLineEdit* m_rate = nullptr;
    QPushButton* m_rateBrowse = nullptr;
    QComboBox* m_unit = nullptr;
    QSpinBox* m_decimals = nullptr;
};
