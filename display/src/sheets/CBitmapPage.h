/*
 * Declares the page that edits a CBarTimeBitmap; it holds a reference to the bar and pointers to
 * the widgets, which the accessors hand out.
 */
#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

class CBarTimeBitmap;
class CColorButton;
class CFileField;
class QCheckBox;

// "Bitmap Display": the built-in digit pictures or a bitmap file of the 14
// characters, its mask colour, background and transparency.
class CBitmapPage : public CKivoPropertyPage
{
    // Gives the class its own tr() context without Q_OBJECT, so it cannot declare signals of its
    // own.
    Q_DECLARE_TR_FUNCTIONS(CBitmapPage)

public:
    explicit CBitmapPage(CBarTimeBitmap& bar);

    QCheckBox* InternalBox() const { return m_internal; }
    CFileField* FileField() const { return m_file; }
    CColorButton* MaskButton() const { return m_mask; }
    CColorButton* BackgroundButton() const { return m_background; }
    QCheckBox* TransparentBox() const { return m_transparent; }
    QCheckBox* ThresholdColorsBox() const { return m_thresholdColors; }

protected:
    // Loads the digits again and reports the layout change.
    void Applied() override;

private:
    // Used again in Applied, so the bar must outlive the page.
    CBarTimeBitmap& m_bar;
    QCheckBox* m_internal = nullptr;
    CFileField* m_file = nullptr;
    CColorButton* m_mask = nullptr;
    CColorButton* m_background = nullptr;
    QCheckBox* m_transparent = nullptr;
    QCheckBox* m_thresholdColors = nullptr;
};
