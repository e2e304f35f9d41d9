/*
 * Declares a property page with three controls for each hand of an analog time bar, kept in arrays
 * indexed by hand.
 */
#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

class CBarTimeAnalog;
class CColorButton;
class QSpinBox;

// "Hands": length, width and colour of the hour, minute and second hands.
class CHandsPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CHandsPage)

public:
    enum Which
    {
        hour,
        minute,
        second,
        // Sizes the arrays and is not a hand itself; the accessors do no range check, so pass only
        // the three values before it.
        handCount
    };

    explicit CHandsPage(CBarTimeAnalog& bar);

    QSpinBox* LengthSpin(int hand) const { return m_lengths[hand]; }
    QSpinBox* WidthSpin(int hand) const { return m_widths[hand]; }
    CColorButton* ColorButton(int hand) const { return m_colors[hand]; }

protected:
    void Applied() override;

private:
    CBarTimeAnalog& m_bar;
    QSpinBox* m_lengths[handCount] = {};
    QSpinBox* m_widths[handCount] = {};
    CColorButton* m_colors[handCount] = {};
};
