/*
 * Declares the page for a day-and-date bar. The format lists and the day-of-year box belong to the
 * page itself, while the transparency, colour and font controls come from the look group.
 */
#pragma once

#include "CKivoPropertyPage.h"
#include "CTextLookGroup.h"

#include <memory>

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

    ~CDayDatePage() override;

    QComboBox* DayCombo() const { return m_day; }
    QComboBox* DateCombo() const { return m_date; }
    QCheckBox* DayOfYearBox() const { return m_dayOfYear; }
    QCheckBox* TransparentBox() const { return m_look->TransparentBox(); }
    CColorButton* TextButton() const { return m_look->TextButton(); }
    CColorButton* BackgroundButton() const { return m_look->BackgroundButton(); }
    CFontButton* FontButton() const { return m_look->FontButton(); }

protected:
    void Applied() override;

private:
    // Used again in Applied, so the bar must outlive the page.
    CBarDayDate& m_bar;
    QComboBox* m_day = nullptr;
    QComboBox* m_date = nullptr;
    QCheckBox* m_dayOfYear = nullptr;
    // Set in the constructor and dereferenced unchecked by the accessors above.
    std::unique_ptr<CTextLookGroup> m_look;
};
