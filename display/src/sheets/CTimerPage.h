/*
 * Declares the property page for a display's timer, which it reaches through the display manager.
 * The constructor makes the widgets, and Applied copies the start time and the actions to the
 * timer.
 */
#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

class CActionsBox;
class CDisplayMgr;
class CTimeField;
class QCheckBox;

// "Timer": start time, looping, reset, stopping at zero and what happens at
// zero.
class CTimerPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CTimerPage)

public:
    explicit CTimerPage(CDisplayMgr& display);

    CTimeField* StartField() const { return m_start; }
    QCheckBox* ContinuousBox() const { return m_continuous; }
    QCheckBox* ResetBox() const { return m_reset; }
    // This box and the next exist even when the profile does not offer them; they are then hidden.
    QCheckBox* StopAtZeroBox() const { return m_stopAtZero; }
    QCheckBox* CloseHostBox() const { return m_closeHost; }
    CActionsBox* Actions() const { return m_actions; }

protected:
    void Applied() override;

private:
    CDisplayMgr& m_display;
    CTimeField* m_start = nullptr;
    QCheckBox* m_continuous = nullptr;
    QCheckBox* m_reset = nullptr;
    QCheckBox* m_stopAtZero = nullptr;
    QCheckBox* m_closeHost = nullptr;
    CActionsBox* m_actions = nullptr;
};
