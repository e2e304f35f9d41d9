#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

class CBar;
class QCheckBox;
class QSpinBox;

// "Clock": the hours a clock bar adds to the local time and the 24-hour
// face.
class CClockPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CClockPage)

public:
    // The day and date bar has no 24-hour choice.
    CClockPage(CBar& bar, bool with24Hour);

    QSpinBox* OffsetSpin() const { return m_offset; }
    QCheckBox* TwentyFourBox() const { return m_24Hour; }

private:
    QSpinBox* m_offset = nullptr;
    QCheckBox* m_24Hour = nullptr;
};
