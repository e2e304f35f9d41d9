/*
 * Declares the page for a caption bar and gives access to its controls. Some controls are members
 * of the page, while the transparency box, the colour buttons and the font button are fetched from
 * the look group.
 */
#pragma once

#include "CKivoPropertyPage.h"
#include "CTextLookGroup.h"

#include <memory>

#include <QCoreApplication>

class CBarCaption;
class CColorButton;
class CFontButton;
class QCheckBox;
class QLineEdit;
class QSlider;

// "Caption": the caption's text, scrolling, threshold messages, colours and
// font.
class CCaptionPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CCaptionPage)

public:
    explicit CCaptionPage(CBarCaption& bar);
    ~CCaptionPage() override;

    QLineEdit* CaptionEdit() const { return m_caption; }
    QSlider* SpeedSlider() const { return m_speed; }
    QCheckBox* OneOnlyBox() const { return m_oneOnly; }
    QCheckBox* TransparentBox() const { return m_look->TransparentBox(); }
    QCheckBox* MessagesBox() const { return m_messages; }
    QCheckBox* ThresholdColorsBox() const { return m_thresholdColors; }
    CColorButton* TextButton() const { return m_look->TextButton(); }
    CColorButton* BackgroundButton() const { return m_look->BackgroundButton(); }
    CFontButton* FontButton() const { return m_look->FontButton(); }

protected:
    void Applied() override;

private:
    // Kept as a reference and used again on apply, so the bar must outlive the page.
    CBarCaption& m_bar;
    QLineEdit* m_caption = nullptr;
    QSlider* m_speed = nullptr;
    QCheckBox* m_oneOnly = nullptr;
    QCheckBox* m_messages = nullptr;
    QCheckBox* m_thresholdColors = nullptr;
    // Created in the constructor; the accessors above dereference it without a check.
    std::unique_ptr<CTextLookGroup> m_look;
};
