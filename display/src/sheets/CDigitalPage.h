#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

class CBarTimeDigital;
class CColorButton;
class QCheckBox;
class QLabel;
class QSpinBox;

// "Digital Display": the seven-segment geometry with its ranges, colours,
// transparency and threshold colours.
class CDigitalPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CDigitalPage)

public:
    // The five numbers in clamping order.
    enum Value
    {
        height,
        width,
        border,
        weight,
        gap,
        valueCount
    };

    explicit CDigitalPage(CBarTimeDigital& bar);

    // The defaults of a new bar, then the clamping chain.
    void OnDefault();
    // The largest digits that fit the screen's width.
    void OnMaximize();

    QSpinBox* Spin(int value) const { return m_spins[value]; }
    QLabel* Label(int value) const { return m_labels[value]; }
    CColorButton* ColorButton(int which) const { return m_colors[which]; }
    QCheckBox* TransparentBox() const { return m_transparent; }
    QCheckBox* ThresholdColorsBox() const { return m_thresholdColors; }

protected:
    void Applied() override;

private:
    // Clamps the value and every one below it into its range and writes the
    // labels with the new bounds.
    void Clamp(int from);
    void SetValues(const int values[valueCount]);

    CBarTimeDigital& m_bar;
    QSpinBox* m_spins[valueCount] = {};
    QLabel* m_labels[valueCount] = {};
    CColorButton* m_colors[3] = {};
    QCheckBox* m_transparent = nullptr;
    QCheckBox* m_thresholdColors = nullptr;
    bool m_bClamping = false;
};
