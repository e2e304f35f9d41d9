/*
 * Declares a property page that works on one CBarMessage through a reference, so the bar must
 * outlive the page. The widgets for the bar's look are reached through a CTextLookGroup.
 */
#pragma once

#include "CKivoPropertyPage.h"
#include "CTextLookGroup.h"

#include <memory>

#include <QCoreApplication>

class CBarMessage;
class CColorButton;
class CFontButton;
class QCheckBox;
class QSpinBox;

// "Remote Message": how many lines the message bar shows, its colours and
// font.
class CMessagePage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CMessagePage)

public:
    explicit CMessagePage(CBarMessage& bar);

    ~CMessagePage() override;

    QSpinBox* LinesSpin() const { return m_lines; }
    // This getter and the three below go through m_look, so they work only once the constructor
    // has made it.
    QCheckBox* TransparentBox() const { return m_look->TransparentBox(); }
    CColorButton* TextButton() const { return m_look->TextButton(); }
    CColorButton* BackgroundButton() const { return m_look->BackgroundButton(); }
    CFontButton* FontButton() const { return m_look->FontButton(); }

protected:
    void Applied() override;

private:
    CBarMessage& m_bar;
    QSpinBox* m_lines = nullptr;
    std::unique_ptr<CTextLookGroup> m_look;
};
