#pragma once

#include "CKivoPropertyPage.h"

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

    void OnApply() override;

    QLineEdit* CaptionEdit() const { return m_caption; }
    QSlider* SpeedSlider() const { return m_speed; }
    QCheckBox* OneOnlyBox() const { return m_oneOnly; }
    QCheckBox* TransparentBox() const { return m_transparent; }
    QCheckBox* MessagesBox() const { return m_messages; }
    QCheckBox* ThresholdColorsBox() const { return m_thresholdColors; }
    CColorButton* TextButton() const { return m_text; }
    CColorButton* BackgroundButton() const { return m_background; }
    CFontButton* FontButton() const { return m_font; }

private:
    CBarCaption& m_bar;
    QLineEdit* m_caption = nullptr;
    QSlider* m_speed = nullptr;
    QCheckBox* m_oneOnly = nullptr;
    QCheckBox* m_transparent = nullptr;
    QCheckBox* m_messages = nullptr;
    QCheckBox* m_thresholdColors = nullptr;
    CColorButton* m_text = nullptr;
    CColorButton* m_background = nullptr;
    CFontButton* m_font = nullptr;
};
