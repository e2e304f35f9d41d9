#include "CClipboardWatch.h"

#include "CItemView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

void CClipboardWatch::Join()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    m_bHasText = !clipboard->text().isEmpty();
    connect(clipboard, &QClipboard::dataChanged, this, &CClipboardWatch::OnChanged);
    // A change the desktop reported while the window was being made is
    // still queued; it is what the clipboard held at start.
    QTimer::singleShot(0, this, [this] { m_bSuppressAutoPaste = false; });
}

void CClipboardWatch::OnChanged()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        m_bHasText = !clipboard->text().isEmpty();
    if (m_view.GetSettings().m_bAutoPaste && !m_bSuppressAutoPaste)
        m_view.PasteFromClipboard(CItemView::PasteOrigin::Automatic);
}
