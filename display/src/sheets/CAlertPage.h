#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

class CActionsBox;
class CDisplayMgr;
class CTimeField;
class QCheckBox;

// "Alert": what the engine does once it has run for the delay time.
class CAlertPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CAlertPage)

public:
    explicit CAlertPage(CDisplayMgr& display);

    QCheckBox* EnableBox() const { return m_enable; }
    CTimeField* DelayField() const { return m_delay; }
    CActionsBox* Actions() const { return m_actions; }

protected:
    void Applied() override;

private:
    CDisplayMgr& m_display;
    QCheckBox* m_enable = nullptr;
    CTimeField* m_delay = nullptr;
    CActionsBox* m_actions = nullptr;
};
