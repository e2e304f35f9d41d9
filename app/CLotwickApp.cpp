#include "CLotwickApp.h"

#include "CCountryDlg.h"
#include "CItemView.h"
#include "CVersionCheck.h"

CLotwickApp::CLotwickApp() : m_makeClient(ItemViewFactory()) {}

CLotwickApp::~CLotwickApp()
{
    m_frame.reset();
}

CMainFrame::ClientFactory CLotwickApp::ItemViewFactory()
{
    return [](CFrameHost& frame, QWidget* parent)
    {
        auto* view = new CItemView(frame, parent);
        // The first start asks for the site country over the (still hidden)
        // main window.
        view->SetSiteQuestion([view] { return CCountryDlg::Ask(view); });
        view->SetVersionCheck(&CVersionCheck::RunStartupCheck);
        return CMainFrame::MakeClient(view);
    };
}

bool CLotwickApp::InitInstance()
{
    m_frame = std::make_unique<CMainFrame>(m_help, m_makeClient);
    if (!m_frame->Create())
    {
        m_frame.reset();
        return false;
    }
    m_frame->showNormal();
    m_frame->repaint();
    if (QWidget* client = m_frame->ClientWidget())
        client->setFocus(Qt::ActiveWindowFocusReason);
    return true;
}

bool CLotwickApp::WinHelp(int context, CHelp::Request request)
{
    return m_help.WinHelp(context, request);
}
