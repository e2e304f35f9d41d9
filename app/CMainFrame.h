#pragma once

#include "CCommandTarget.h"
#include "CFrameHost.h"
#include "LockKeyState.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <functional>
#include <map>
#include <optional>

class CHelp;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;

// The main window: menu bar, toolbar, status bar and, as its client, the
// item list window. Commands go to the list window first; the frame handles
// Toolbar, Status Bar, Help Topics and Exit itself.
class CMainFrame : public QMainWindow, public CFrameHost
{
    Q_OBJECT

public:
    // What the frame needs of its client window. The list window provides it
    // (MakeClient); the tests give the frame stand-ins.
    struct Client
    {
        QWidget* widget = nullptr;
        CCommandTarget* commands = nullptr;
        // The client's creation sequence; false when it cannot be created.
        std::function<bool()> create;
        // The minimise hook: true when the timer window took the frame's place.
        std::function<bool()> minimizeToTimer;
    };
    using ClientFactory = std::function<Client(CFrameHost& frame, QWidget* parent)>;

    template <class View> static Client MakeClient(View* view)
    {
        return Client{view, view, [view] { return view->Create(); },
                      [view] { return view->MinimizeToTimer(); }};
    }

    enum Indicator
    {
        CapsIndicator,
        NumIndicator,
        ScrollIndicator,
        indicatorCount
    };

    // Constructs the client window object (the list window constructs its
    // item list); the window itself comes up in Create.
    CMainFrame(CHelp& help, const ClientFactory& makeClient);
    // Destroys the client first, while the frame it reports to still stands.
    ~CMainFrame() override;

    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // Creates the client window (its whole creation sequence), then the menu
    // bar, accelerators, toolbar and status bar; sets the title and the
    // stored Position. False when the client could not be created.
    bool Create();

    // CFrameHost
    void SetStatusText(const QString& text) override;
    void SetFrameTitle(const QString& title) override;
    bool IsFrameMinimized() const override;
    void HideFrame() override;
    void ShowFrame() override;
    void PostCommand(int id) override;
    void ShowHelp(int context) override;
    QWidget* FrameWidget() override { return this; }

    // Offers the command to the client, then handles it here.
    void Route(int id);
    // The state of a command as the menus show it; nullopt when neither the
    // client nor the frame handles it.
    std::optional<CCommandTarget::State> CommandState(int id) const;
    // Brings the enabled and checked states of every entry up to date (done
    // when a menu opens, after each command and periodically for the toolbar).
    void UpdateCommandStates();

    QWidget* ClientWidget() const { return m_client.widget; }
    QToolBar* ToolBar() const { return m_toolBar; }
    QLabel* MessagePane() const { return m_messagePane; }
    QLabel* IndicatorPane(Indicator which) const { return m_indicators[which]; }
    // The menu and toolbar entry of a command; null when it was left out.
    QAction* CommandAction(int id) const;
    // Called when the window closes (the program's end), before it stores
    // its position.
    void SetCloseHook(std::function<void()> hook) { m_closeHook = std::move(hook); }
    // The lock keys come from the X server unless a test gives a reader.
    void SetLockKeyReader(std::function<LockKeyState()> read);
    void UpdateIndicators();

    // The Position setting: left, top, right, bottom as four 32-bit numbers.
    static constexpr const char* positionValue = "Position";
    static std::optional<QRect> StoredPosition();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // No toolbar menu on a right-click: the View menu shows and hides the bars.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    bool OnFrameCommand(int id);
    std::optional<CCommandTarget::State> FrameCommandState(int id) const;
    // An accelerator does nothing while its command is unavailable.
    void RouteIfEnabled(int id);
    void CreateCommands();
    void CreateMenuBar();
    void CreateAccelerators();
    void CreateToolBar();
    void CreateStatusBar();
    void RestorePosition();
    void StorePosition() const;
    // The help context of a widget of this frame clicked in help mode.
    int WhatsThisContext(QWidget* widget) const;
    bool OwnsWidget(const QWidget* widget) const;
    void ShowMenuEntryHelp(QMenu* menu);

    CHelp& m_help;
    Client m_client;
    QPointer<QWidget> m_clientGuard;
    bool m_bCreated = false;
    bool m_bClosed = false;
    // Texts the client reported before the status bar was made.
    QString m_pendingStatusText;
    std::map<int, QAction*> m_actions;
    std::map<int, QAction*> m_accelerators;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_messagePane = nullptr;
    QLabel* m_indicators[indicatorCount] = {};
    QTimer* m_idleTimer = nullptr;
    std::function<LockKeyState()> m_readLockKeys;
    std::function<void()> m_closeHook;
};
