#pragma once

#include "CDialogHelp.h"
#include "LogFont.h"

#include <QDialog>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>

class QButtonGroup;
class QPushButton;
class QRadioButton;

// "Colors": the time colour channels, the three row colours and the list
// font. Works on copies; OK hands them back through GetFont and GetColors,
// Cancel leaves those as they were given.
class CColorsDlg : public QDialog
{
    Q_OBJECT

public:
    // Which colour a button, a swatch and GetColors' slot 2 + which stand for.
    enum Swatch
    {
        BackgroundSwatch,
        ExpiredSwatch,
        UpdatingSwatch,
        swatchCount
    };
    // Point sizes offered by the font picker.
    static constexpr int smallestFontSize = 4;
    static constexpr int largestFontSize = 40;

    // colors: short index, long index, background, expired, updating (0x00BBGGRR), as
    // CItemList::m_colors.
    CColorsDlg(const LogFont& font, const std::uint32_t (&colors)[5], QWidget* parent = nullptr);
    ~CColorsDlg() override;

    const LogFont& GetFont() const;
    // After OK: the two radio indices and the three colours. A channel index
    // outside 0-2 that the user left alone comes back as it was given.
    void GetColors(std::uint32_t (&colors)[5]) const;

    // Default CKivoControls().BrowseColor / BrowseFont.
    void SetColorPicker(std::function<int(std::uint32_t* color)> pick);
    void SetFontPicker(std::function<int(LogFont* font, int smallest, int largest)> pick);
    // Opens the help topic; by default through the main window found among
    // the dialog's parents.
    void SetHelpHandler(std::function<void(int context)> help);

    // A colour button: the picker on the current colour; on OK the colour
    // is kept and its swatch repainted.
    void OnColor(int which);
    void OnBackground() { OnColor(BackgroundSwatch); }
    void OnExpired() { OnColor(ExpiredSwatch); }
    void OnUpdating() { OnColor(UpdatingSwatch); }
    void OnFont();
    void OnOK();
    void OnHelp();

    // The colour being edited (0x00BBGGRR), before OK.
    std::uint32_t CurrentColor(int which) const;
    // The swatch beside a colour button, in dialog coordinates: a square as
    // high as the button, its left edge on the button's right edge.
    QRect SwatchRect(int which) const;
    // The swatch's pixels: the current colour inside a one-pixel black outline.
    QImage RenderSwatch(int which) const;

    QRadioButton* ShortButton(int index) const;
    QRadioButton* LongButton(int index) const;
    QPushButton* ColorButton(int which) const;
    QPushButton* FontButton() const { return m_fontButton; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* HelpButton() const { return m_helpButton; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static bool IsSwatch(int which) { return which >= 0 && which < swatchCount; }

    LogFont m_lfFont;
    LogFont m_lfChosen;
    std::uint32_t m_colors[5] = {};
    std::uint32_t m_crChosen[swatchCount] = {};

    std::function<int(std::uint32_t*)> m_pickColor;
    std::function<int(LogFont*, int, int)> m_pickFont;

    QButtonGroup* m_shortGroup = nullptr;
    QButtonGroup* m_longGroup = nullptr;
    QPushButton* m_colorButtons[swatchCount] = {};
    QPushButton* m_fontButton = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_helpButton = nullptr;
    CDialogHelp m_dialogHelp;
};
