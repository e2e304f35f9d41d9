#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

class CBarDayDate;
class CColorButton;
class CFontButton;
class QCheckBox;
class QComboBox;

// "Day & Date": which day name and date format the bar shows, the day of
// the year, colours and font.
class CDayDatePage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CDayDatePage)

public:
    explicit CDayDatePage(CBarDayDate& bar);

    void OnApply() override;

    QComboBox* DayCombo() const { return m_day; }
    QComboBox* DateCombo() const { return m_date; }
    QCheckBox* DayOfYearBox() const { return m_dayOfYear; }
    QCheckBox* TransparentBox() const { return m_transparent; }
    CColorButton* TextButton() const { return m_text; }
    CColorButton* BackgroundButton() const { return m_background; }
    CFontButton* FontButton() const { return m_font; }

private:
    CBarDayDate& m_bar;
    QComboBox* m_day = nullptr;
    QComboBox* m_date = nullptr;
    QCheckBox* m_dayOfYear = nullptr;
    QCheckBox* m_transparent = nullptr;
    CColorButton* m_text = nullptr;
    CColorButton* m_background = nullptr;
    CFontButton* m_font = nullptr;
};
