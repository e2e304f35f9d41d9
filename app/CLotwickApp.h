#pragma once

#include "CHelp.h"
#include "CMainFrame.h"

#include <memory>

// The program: its help and its one main window. Everything the first run
// asks happens inside InitInstance, before the main window shows.
class CLotwickApp
{
public:
    CLotwickApp();
    // The main window goes first (the list window stops a running update and
    // saves the settings), then the help.
    ~CLotwickApp();

    CLotwickApp(const CLotwickApp&) = delete;
    CLotwickApp& operator=(const CLotwickApp&) = delete;

    // The main window's client; the item list window unless a test gives
    // another.
    void SetClientFactory(CMainFrame::ClientFactory factory) { m_makeClient = std::move(factory); }

    // Constructs and creates the main window, then shows it in its normal
    // state and paints it. False when it could not be created: the program
    // must end then.
    bool InitInstance();

    // Every help request ends here.
    bool WinHelp(int context, CHelp::Request request = CHelp::Context);

    CMainFrame* MainFrame() const { return m_frame.get(); }
    CHelp& Help() { return m_help; }

    static CMainFrame::ClientFactory ItemViewFactory();

private:
    CHelp m_help;
    CMainFrame::ClientFactory m_makeClient;
    std::unique_ptr<CMainFrame> m_frame;
};
