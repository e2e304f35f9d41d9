#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

class CDisplayMgr;
class CTimeField;
class QCheckBox;

// "Stopwatch": the time the stopwatch starts from and whether Start resets it.
class CStopwatchPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CStopwatchPage)

public:
    explicit CStopwatchPage(CDisplayMgr& display);

    CTimeField* StartField() const { return m_start; }
    QCheckBox* ResetBox() const { return m_reset; }

protected:
    void Applied() override;

private:
    CDisplayMgr& m_display;
    CTimeField* m_start = nullptr;
    QCheckBox* m_reset = nullptr;
};
