/*
 * Forwards non-empty rectangles to the view and drops empty ones.
 */
#include "CKivoTimerDisplay.h"

#include "CDisplayView.h"

void CKivoTimerDisplay::InvalidateRect(const QRect& rect)
{
    if (!rect.isEmpty())
        m_view.InvalidateDisplayRect(rect);
}
