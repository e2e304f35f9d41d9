#pragma once

#include <QString>
#include <initializer_list>

class CBar;
class CColorButton;
class CFontButton;
class CKivoPropertyPage;
class QCheckBox;
class QHBoxLayout;
class QWidget;

// The look of a bar's text as its pages show it: "&Transparent", the text
// and background colours and the font, bound to the bar's own values on the
// page ("transparentBox", "textButton", "backgroundButton"). The page lays
// the widgets out.
class CTextLookGroup
{
public:
    // The page gives the widgets' texts, in its own words and translations.
    CTextLookGroup(CKivoPropertyPage& page, CBar& bar, const QString& transparentText,
                   const QString& textText, const QString& backgroundText);

    QCheckBox* TransparentBox() const { return m_transparent; }
    CColorButton* TextButton() const { return m_text; }
    CColorButton* BackgroundButton() const { return m_background; }
    CFontButton* FontButton() const { return m_font; }

    // The text and background buttons side by side, for the page's layout.
    QHBoxLayout* MakeColorRow() const;
    // Widgets the page made after the group that stand between the
    // transparent box and the colours, put there in the tab order too.
    void TabAfterTransparent(std::initializer_list<QWidget*> widgets) const;

private:
    QCheckBox* m_transparent;
    CColorButton* m_text;
    CColorButton* m_background;
    CFontButton* m_font;
};
