#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

class CBarIndicators;
class CColorButton;
class CFontButton;
class QCheckBox;

// "Indicators": which lamps the bar shows, how inactive ones look, colours
// and font. The log lamps are offered only to hosts that log.
class CIndicatorsPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CIndicatorsPage)

public:
    static constexpr int flagCount = 12;

    explicit CIndicatorsPage(CBarIndicators& bar);

    // In the bar's field order: am/pm, current user, lap, log, log account,
    // log cost, log time, time, time logged today, unbilled cost, account
    // time, hide inactive.
    QCheckBox* FlagBox(int flag) const { return m_flags[flag]; }
    QCheckBox* TransparentBox() const { return m_transparent; }
    CColorButton* ColorButton(int which) const { return m_colors[which]; }

protected:
    void Applied() override;

private:
    int* Flag(int flag) const;

    CBarIndicators& m_bar;
    QCheckBox* m_flags[flagCount] = {};
    QCheckBox* m_transparent = nullptr;
    CColorButton* m_colors[3] = {};
    CFontButton* m_font = nullptr;
};
