#pragma once

#include "ClockWorks.h"

#include <QCoreApplication>

#include <QGroupBox>
#include <functional>

class CFileField;
class QCheckBox;
class QLineEdit;

// The actions of the engine pages: beep, run a program, play a WAV file,
// show a message, each a box with its text. The program row is left out
// where the engine cannot run one (the alert).
class CActionsBox : public QGroupBox
{
    Q_DECLARE_TR_FUNCTIONS(CActionsBox)

public:
    CActionsBox(const QString& title, const CClockActions& actions, bool withProgram,
                QWidget* parent);

    CClockActions GetActions() const;
    void SetChangedHandler(std::function<void()> handler) { m_onChanged = std::move(handler); }

    QCheckBox* BeepBox() const { return m_beep; }
    QCheckBox* ProgramBox() const { return m_program; }
    CFileField* ProgramField() const { return m_programPath; }
    QCheckBox* WavBox() const { return m_wav; }
    CFileField* WavField() const { return m_wavPath; }
    QCheckBox* MessageBox() const { return m_message; }
    QLineEdit* MessageEdit() const { return m_messageText; }

private:
    void Changed();

    QCheckBox* m_beep = nullptr;
    QCheckBox* m_program = nullptr;
    CFileField* m_programPath = nullptr;
    QCheckBox* m_wav = nullptr;
    CFileField* m_wavPath = nullptr;
    QCheckBox* m_message = nullptr;
    QLineEdit* m_messageText = nullptr;
    std::function<void()> m_onChanged;
};
