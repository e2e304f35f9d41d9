#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

class CColorButton;
class CDisplayMgr;
class CFileField;
class QCheckBox;
class QRadioButton;

// "Background": the display's fill colour and an optional bitmap file that
// is tiled, stretched or centred on it.
class CBackgroundPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CBackgroundPage)

public:
    explicit CBackgroundPage(CDisplayMgr& display);

    CFileField* FileField() const { return m_file; }
    QRadioButton* ModeButton(int mode) const { return m_modes[mode]; }
    CColorButton* ColorButton() const { return m_color; }
    QCheckBox* TransparentBox() const { return m_transparent; }

protected:
    void Applied() override;

private:
    CDisplayMgr& m_display;
    CFileField* m_file = nullptr;
    QRadioButton* m_modes[4] = {};
    CColorButton* m_color = nullptr;
    QCheckBox* m_transparent = nullptr;
};
