/*
 * Opens a dialog's help by the first of three routes that is available: the installed handler, the
 * nearest parent that is a CFrameHost, or a CHelp created once and kept for later requests.
 */
#include "CDialogHelp.h"

#include "CFrameHost.h"
#include "CHelp.h"

#include <QWidget>

CDialogHelp::CDialogHelp(QWidget& dialog, int context) : m_dialog(dialog), m_nContext(context) {}

CDialogHelp::~CDialogHelp() = default;

void CDialogHelp::Show()
{
    if (m_handler)
    {
        m_handler(m_nContext);
        return;
    }
    for (QWidget* w = m_dialog.parentWidget(); w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<CFrameHost*>(w))
        {
            frame->ShowHelp(m_nContext);
            return;
        }
    if (!m_ownHelp)
        m_ownHelp = std::make_unique<CHelp>();
    m_ownHelp->WinHelp(m_nContext);
}
