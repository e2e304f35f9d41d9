#pragma once

#include "Kivo5DisplayExport.h"

#include "CBar.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <array>
#include <string>
#include <vector>

// A row of control buttons (start, stop, lap, reset, the four modes, the log
// buttons) that tell the host what the user asks for. Each button has a
// picture for each of its three states, built in or cut from a bitmap file
// of its group.
class KIVO5DISPLAY_EXPORT CBarButtons : public CBar
{
public:
    static const CClassRecord classRecord; // "CBarButtons", schema 1
    static CSerializable* CreateObject();

    static constexpr int buttonCount = 11;
    // The pressed button when there is none, and the end of the used list.
    static constexpr int noButton = 11;
    enum ButtonCode : int
    {
        buttonStart = 0,
        buttonStop = 1,
        buttonLap = 2,
        buttonReset = 3,
        buttonClockMode = 4,
        buttonStopwatchMode = 5,
        buttonTimerMode = 6,
        buttonCountdownMode = 7,
        buttonLogIn = 8,
        buttonLogOut = 9,
        buttonReport = 10
    };
    enum ButtonState : int
    {
        stateUp = 0,
        stateDown = 1, // pressed, or the display's mode for a mode button
        stateDisabled = 2
    };
    // The groups of buttons that share one bitmap file.
    enum Group : int
    {
        groupStopwatch = 0, // buttons 0-3
        groupMode = 1,      // buttons 4-7
        groupLog = 2        // buttons 8-10
    };

    // "Start", "Stop", ... "Report"; empty for a code outside 0-10.
    static const char* GetButtonName(int code);

    CBarButtons();

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override;

    // Loads the button pictures of the three files.
    void Initialize(CDisplayMgr* manager) override;
    int UpdateDisplay(int x, int y, int width) override;
    QSize GetSize(QPainter* dc) override;
    int Draw(QPainter* dc, int x, int y, int width, int height) override;
    // The built-in pictures are made again at the new resolution.
    void DevicePixelRatioChanged() override;

    // Mouse, with the point relative to the bar's top-left corner and the
    // width the bar is laid out in. Down gives 1 on any button; it presses
    // one that is enabled and plays the button-down sound. Up releases the pressed
    // button (a point off every button, such as (-1, -1), only cancels it)
    // and, over the same button, plays the button-up sound, acts and gives 1.
    int ButtonDown(const QPoint& point, int barWidth);
    int ButtonUp(const QPoint& point, int barWidth);
    // The used button under the point, or noButton.
    int GetButtonAt(const QPoint& point, int barWidth) const;
    int GetPressedButton() const { return m_nPressedButton; }
    // The state the button is drawn in now.
    int GetButtonDrawState(int code) const;

    // The used buttons in order (the stored slots up to the end mark).
    std::vector<int> GetUsedButtons() const;
    // Codes outside 0-10 and repeats are left out; the rest of the slots
    // get the end mark.
    void SetUsedButtons(const std::vector<int>& codes);

    // Loads the pictures of one group from its file, or the built-in ones
    // when the file is empty; a file that cannot be used says so and the
    // built-in pictures take its place.
    void LoadButtonImages(int group);
    void LoadAllButtonImages();
    const QImage& GetButtonImage(int code, int state) const;

    std::string m_strLogBitmapFile;
    std::string m_strModeBitmapFile;
    std::string m_strStopwatchBitmapFile;

private:
    void EnsureImages();
    std::vector<QRect> LayOut(int x, int y, int width, int height) const;
    std::vector<int> CurrentStates() const;
    // What a release over the button asks of the host.
    void Act(int code);

    std::array<int, buttonCount> m_arButtons;
    int m_nPressedButton = noButton;
    std::array<std::array<QImage, 3>, buttonCount> m_images;
    // Per button: its pictures are the built-in ones.
    std::array<bool, buttonCount> m_bBuiltIn{};
    bool m_bImagesLoaded = false;
    std::vector<int> m_shownStates;
};
