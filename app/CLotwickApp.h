#pragma once

#include "CHelp.h"
#include "CMainFrame.h"
#include "CSettingsSaveReport.h"

#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class CItemView;
class CPrompter;
class CSingleInstance;
class QTimer;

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
    // state and paints it. False when it could not be created, or when
    // another copy runs with the same data folder: the program must end then.
    bool InitInstance();
    // Set when InitInstance gave way to another copy of the program: the
    // code the process ends with.
    std::optional<int> EarlyExitCode() const { return m_nEarlyExit; }
    // Brings the main window, or the timer window standing in for it, to
    // the front.
    void BringToFront();

    // --minimized: the main window starts hidden in the tray, or minimised
    // when there is no tray.
    void SetStartMinimized(bool minimized) { m_bStartMinimized = minimized; }
    // Addresses from the command line: handed to the copy already running
    // for the data folder (the exit code then says whether each was taken:
    // 0 all of them, 3 not all), or added as pastes once this copy runs.
    void SetStartUrls(const QStringList& urls) { m_startUrls = urls; }
    static constexpr int notAllTakenExitCode = 3;

    // Ends the program as File > Exit does, in whatever state it is (for
    // the termination signals): open dialogs and messages are dismissed, and
    // any that would follow; the timer window and the main window close,
    // keeping their positions; every event loop ends. During InitInstance,
    // InitInstance then gives false with the exit code 0. Messages from
    // then on go to the termination prompter.
    void Terminate();
    bool IsTerminating() const { return m_bTerminating; }
    // Where the messages go once the program is ending; standard error
    // (CDismissingPrompter) unless a test gives another.
    void SetTerminationPrompter(std::shared_ptr<CPrompter> prompter)
    {
        m_terminationPrompter = std::move(prompter);
    }

    // Every help request ends here.
    bool WinHelp(int context, CHelp::Request request = CHelp::Context);

    CMainFrame* MainFrame() const { return m_frame.get(); }
    CHelp& Help() { return m_help; }

    // The item list window; beforeCreate runs once its item list is built
    // and before anything else of its creation, and may stop it.
    static CMainFrame::ClientFactory
    ItemViewFactory(std::function<bool(CItemView&)> beforeCreate = {});

    // Source texts of the "CLotwickApp" translation context.
    static constexpr const char* alreadyRunningText =
        QT_TRANSLATE_NOOP("CLotwickApp", "Lotwick is already running with this data folder.");
    //: %s is the data folder
    static constexpr const char* cannotLockText =
        QT_TRANSLATE_NOOP("CLotwickApp", "Lotwick cannot lock its data folder %s; another copy may "
                                         "be running. Items will not be saved.");

private:
    // Takes the data folder for this copy; false when another copy has it.
    bool TakeDataFolder(CItemView& view);
    // The main window closes: the program's end begins.
    void OnFrameClosing();
    // Adds an address as a paste does; true when it was taken (added, or
    // its item is listed already).
    bool AddUrl(const QString& url);

    CHelp m_help;
    std::unique_ptr<CSingleInstance> m_instance;
    std::optional<int> m_nEarlyExit;
    CMainFrame::ClientFactory m_makeClient;
    std::unique_ptr<CMainFrame> m_frame;
    // From the main window's close to the end: one message for every
    // settings save that failed.
    std::optional<CSettingsSaveReport> m_saveReport;
    std::shared_ptr<CPrompter> m_terminationPrompter;
    std::unique_ptr<QTimer> m_dismissTimer;
    bool m_bTerminating = false;
    bool m_bStarted = false;
    bool m_bStartMinimized = false;
    QStringList m_startUrls;
};
