#pragma once

#include "KivoDisplay.h"

class CDisplayView;

// The display of Kivo Timer: what it invalidates goes through its view,
// which may show it scaled.
class CKivoTimerDisplay : public CDisplayMgr
{
public:
    explicit CKivoTimerDisplay(CDisplayView& view) : m_view(view) {}
    void InvalidateRect(const QRect& rect) override;

private:
    CDisplayView& m_view;
};
