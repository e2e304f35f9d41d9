#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <functional>

class CColorButton;
class CDisplayMgr;
class CFileField;
class CThreshold;
class CTimeField;
class QCheckBox;
class QLineEdit;
class QPushButton;

// "Edit Threshold": one threshold's time, look, sound, caption message and
// hardware outputs. It edits the threshold it is given (the caller's copy)
// only on OK; a setting whose box is cleared keeps its value.
class CEditThresholdDlg : public QDialog
{
    Q_DECLARE_TR_FUNCTIONS(CEditThresholdDlg)

public:
    CEditThresholdDlg(CThreshold& threshold, CDisplayMgr& display, QWidget* parent);

    void accept() override;
    // Opens "Configure Hardware Outputs" on the threshold's outputs.
    void OnOutputs();
    // Lets a test answer the outputs dialog (modal otherwise).
    void SetDialogRunner(std::function<int(QDialog&)> run) { m_runDialog = std::move(run); }

    CTimeField* TimeField() const { return m_time; }
    QCheckBox* TransparentBox() const { return m_transparent; }
    QCheckBox* BlinkBox() const { return m_blink; }
    QCheckBox* SoundBox() const { return m_sound; }
    CFileField* SoundField() const { return m_soundPath; }
    QCheckBox* MessageBox() const { return m_message; }
    QLineEdit* MessageEdit() const { return m_messageText; }
    QCheckBox* UseBox(int which) const { return m_use[which]; }
    CColorButton* ColorButton(int which) const { return m_colors[which]; }
    QPushButton* OutputsButton() const { return m_outputs; }

    // Indexes of the three colours.
    enum
    {
        bright,
        dim,
        background
    };

private:
    void UpdateEnabling();

    CThreshold& m_threshold;
    CDisplayMgr& m_display;
    CTimeField* m_time = nullptr;
    QCheckBox* m_transparent = nullptr;
    QCheckBox* m_blink = nullptr;
    QCheckBox* m_sound = nullptr;
    CFileField* m_soundPath = nullptr;
    QCheckBox* m_message = nullptr;
    QLineEdit* m_messageText = nullptr;
    QCheckBox* m_use[3] = {};
    CColorButton* m_colors[3] = {};
    QPushButton* m_outputs = nullptr;
    std::function<int(QDialog&)> m_runDialog;
};
