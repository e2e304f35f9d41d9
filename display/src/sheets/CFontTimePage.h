/*
 * Declares a property page that edits one time bar's font and colours, leaving most of its
 * controls to a text-look group it owns.
 */
#pragma once

#include "CKivoPropertyPage.h"
#include "CTextLookGroup.h"

#include <memory>

#include <QCoreApplication>

class CBarTimeFont;
class CColorButton;
class CFontButton;
class QCheckBox;

// "Font Display": the font the time is written in and its colours.
class CFontTimePage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CFontTimePage)

public:
    explicit CFontTimePage(CBarTimeFont& bar);

    ~CFontTimePage() override;

    QCheckBox* TransparentBox() const { return m_look->TransparentBox(); }
    QCheckBox* ThresholdColorsBox() const { return m_thresholdColors; }
    CColorButton* TextButton() const { return m_look->TextButton(); }
    CColorButton* BackgroundButton() const { return m_look->BackgroundButton(); }
    CFontButton* FontButton() const { return m_look->FontButton(); }

protected:
    void Applied() override;

private:
    CBarTimeFont& m_bar;
    QCheckBox* m_thresholdColors = nullptr;
    // Destroyed before the base class deletes the page's child widgets, so the group goes while
    // they still exist. The accessors above dereference it, which needs its full type here.
    std::unique_ptr<CTextLookGroup> m_look;
};
