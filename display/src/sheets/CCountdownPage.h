#pragma once

#include "CKivoPropertyPage.h"
#include "DateTime.h"

#include <QCoreApplication>

class CActionsBox;
class CDisplayMgr;
class QCheckBox;
class QLineEdit;
class QPushButton;

// "Countdown": the date and time counted down to, stopping at zero and what
// happens at zero.
class CCountdownPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CCountdownPage)

public:
    explicit CCountdownPage(CDisplayMgr& display);

    // The date-and-time picker on the end date.
    void OnBrowseEnd();

    DateTime GetEnd() const { return m_dtEnd; }
    QLineEdit* EndEdit() const { return m_endEdit; }
    QPushButton* EndBrowse() const { return m_endBrowse; }
    QCheckBox* StopAtZeroBox() const { return m_stopAtZero; }
    CActionsBox* Actions() const { return m_actions; }

protected:
    void Applied() override;

private:
    void ShowEnd();

    CDisplayMgr& m_display;
    DateTime m_dtEnd;
    QLineEdit* m_endEdit = nullptr;
    QPushButton* m_endBrowse = nullptr;
    QCheckBox* m_stopAtZero = nullptr;
    CActionsBox* m_actions = nullptr;
};
