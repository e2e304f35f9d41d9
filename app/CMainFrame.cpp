#include "CMainFrame.h"

#include "CCommandTable.h"
#include "CHelp.h"
#include "CommandIds.h"
#include "HelpContexts.h"
#include "ProgramIcon.h"
#include "ScreenPlacement.h"
#include "SettingsKeyAccess.h"
#include "ToolbarImages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWhatsThis>
#include <QWindowStateChangeEvent>
#include <cstdint>

namespace
{
// How often the toolbar's states and the lock-key indicators are refreshed
// while the program runs.
constexpr int idleRefreshMs = 250;
// The first start's window, before any Position is stored.
constexpr QSize defaultSize(1000, 600);

// A text of the command table in the user's language.
QString Text(const char* text)
{
    return *text ? QCoreApplication::translate("CCommandTable", text) : QString();
}

struct Indicator
{
    const char* text;
    const char* comment;
};
const Indicator indicatorTexts[] = {
    QT_TRANSLATE_NOOP3("CMainFrame", "CAP", "Caps Lock indicator in the status bar"),
    QT_TRANSLATE_NOOP3("CMainFrame", "NUM", "Num Lock indicator in the status bar"),
    QT_TRANSLATE_NOOP3("CMainFrame", "SCRL", "Scroll Lock indicator in the status bar")};
const char* const indicatorNames[] = {"capsIndicator", "numIndicator", "scrollIndicator"};
} // namespace

CMainFrame::CMainFrame(CHelp& help, const ClientFactory& makeClient) : m_help(help)
{
    setObjectName(QStringLiteral("mainFrame"));
    if (makeClient)
        m_client = makeClient(*this, this);
    m_clientGuard = m_client.widget;
    if (m_client.widget)
    {
        setCentralWidget(m_client.widget);
        setFocusProxy(m_client.widget);
    }
}

CMainFrame::~CMainFrame()
{
    if (m_idleTimer)
        m_idleTimer->stop();
    if (qApp)
        qApp->removeEventFilter(this);
    if (m_bCreated && !m_bClosed)
        StorePosition();
    // The client's own shutdown (it stops the update worker and waits for
    // it, then saves the settings) may still report to this frame.
    delete m_clientGuard.data();
}

bool CMainFrame::Create()
{
    setWindowIcon(ProgramIcon());
    if (!m_client.widget || !m_client.create || !m_client.create())
        return false;
    m_bCreated = true;

    CreateCommands();
    CreateMenuBar();
    CreateAccelerators();
    CreateToolBar();
    CreateStatusBar();
    setWindowTitle(QStringLiteral("Lotwick"));
    RestorePosition();

    qApp->installEventFilter(this);
    m_idleTimer = new QTimer(this);
    connect(m_idleTimer, &QTimer::timeout, this,
            [this]
            {
                UpdateCommandStates();
                UpdateIndicators();
            });
    m_idleTimer->start(idleRefreshMs);
    UpdateCommandStates();
    UpdateIndicators();
    return true;
}

// ---- commands ---------------------------------------------------------------

void CMainFrame::CreateCommands()
{
    // A command nobody handles yet is left out rather than shown dead.
    for (const CommandEntry& entry : CCommandTable::Entries())
    {
        if (!CommandState(entry.id))
            continue;
        auto* action = new QAction(Text(entry.menuText), this);
        action->setData(entry.id);
        action->setStatusTip(Text(entry.statusText));
        action->setToolTip(Text(entry.toolTip));
        action->setCheckable(entry.checkable);
        const int image = CCommandTable::ToolbarImageIndex(entry.id);
        if (image >= 0)
        {
            action->setIcon(ToolbarIcon(image));
            action->setIconVisibleInMenu(false);
        }
        const int id = entry.id;
        connect(action, &QAction::triggered, this, [this, id] { RouteIfEnabled(id); });
        m_actions[id] = action;
    }
}

void CMainFrame::CreateMenuBar()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    for (int m = 0; m < CommandEntry::menuCount; ++m)
    {
        const auto which = static_cast<CommandEntry::Menu>(m);
        QMenu* menu = nullptr;
        int group = -1;
        for (const CommandEntry& entry : CCommandTable::Entries())
        {
            QAction* action = entry.menu == which ? CommandAction(entry.id) : nullptr;
            if (!action)
                continue;
            if (!menu)
            {
                menu = bar->addMenu(Text(CCommandTable::MenuTitle(which)));
                connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
            }
            else if (entry.menuGroup != group)
                menu->addSeparator();
            group = entry.menuGroup;
            menu->addAction(action);
        }
    }
}

void CMainFrame::CreateAccelerators()
{
    for (const auto& [id, action] : m_actions)
    {
        const QList<QKeySequence> keys = CCommandTable::Shortcuts(id);
        if (keys.isEmpty())
            continue;
        // Apart from the menu entries, so that the menus show their texts
        // exactly as written.
        auto* accelerator = new QAction(this);
        accelerator->setShortcuts(keys);
        accelerator->setShortcutContext(Qt::WindowShortcut);
        accelerator->setData(id);
        const int command = id;
        connect(accelerator, &QAction::triggered, this,
                [this, command] { RouteIfEnabled(command); });
        addAction(accelerator);
        m_accelerators[id] = accelerator;
    }

    // Shift+F1: help on whatever is clicked next.
    auto* whatsThis = new QAction(this);
    whatsThis->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    whatsThis->setShortcutContext(Qt::WindowShortcut);
    whatsThis->setObjectName(QStringLiteral("contextHelp"));
    connect(whatsThis, &QAction::triggered, this, [] { QWhatsThis::enterWhatsThisMode(); });
    addAction(whatsThis);
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = new QToolBar(tr("Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(toolbarImageSize, toolbarImageSize));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    // A gap only between groups that keep at least one button.
    bool groupStarted = false;
    bool gapPending = false;
    for (int id : CCommandTable::ToolbarLayout())
    {
        if (id == 0)
        {
            gapPending = gapPending || groupStarted;
            groupStarted = false;
            continue;
        }
        QAction* action = CommandAction(id);
        if (!action)
            continue;
        if (gapPending)
            m_toolBar->addSeparator();
        gapPending = false;
        m_toolBar->addAction(action);
        groupStarted = true;
    }
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    m_messagePane = new QLabel(bar);
    m_messagePane->setObjectName(QStringLiteral("messagePane"));
    m_messagePane->setText(m_pendingStatusText);
    bar->addWidget(m_messagePane, 1);
    for (int i = 0; i < indicatorCount; ++i)
    {
        auto* pane = new QLabel(bar);
        pane->setObjectName(QString::fromLatin1(indicatorNames[i]));
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        // Each pane keeps the width of its text while the key is off.
        pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(
                                tr(indicatorTexts[i].text, indicatorTexts[i].comment)) +
                            12);
        bar->addPermanentWidget(pane);
        m_indicators[i] = pane;
    }
}

QAction* CMainFrame::CommandAction(int id) const
{
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

std::optional<CCommandTarget::State> CMainFrame::CommandState(int id) const
{
    if (m_bCreated && m_client.commands)
    {
        CCommandTarget::State state;
        if (m_client.commands->QueryCommand(id, state))
            return state;
    }
    return FrameCommandState(id);
}

std::optional<CCommandTarget::State> CMainFrame::FrameCommandState(int id) const
{
    CCommandTarget::State state;
    switch (id)
    {
    case ID_VIEW_TOOLBAR:
        state.checked = m_toolBar && !m_toolBar->isHidden();
        return state;
    case ID_VIEW_STATUS_BAR:
        state.checked = m_messagePane && !statusBar()->isHidden();
        return state;
    case ID_HELP_TOPICS:
    case ID_APP_EXIT:
        return state;
    default:
        return std::nullopt;
    }
}

void CMainFrame::UpdateCommandStates()
{
    for (const auto& [id, action] : m_actions)
    {
        const std::optional<CCommandTarget::State> state = CommandState(id);
        action->setEnabled(state && state->enabled);
        if (action->isCheckable())
            action->setChecked(state && state->checked);
    }
}

void CMainFrame::Route(int id)
{
    if (!(m_bCreated && m_client.commands && m_client.commands->OnCommand(id)))
        OnFrameCommand(id);
    UpdateCommandStates();
}

void CMainFrame::RouteIfEnabled(int id)
{
    const std::optional<CCommandTarget::State> state = CommandState(id);
    if (state && state->enabled)
        Route(id);
    else
        UpdateCommandStates();
}

bool CMainFrame::OnFrameCommand(int id)
{
    switch (id)
    {
    case ID_VIEW_TOOLBAR:
        if (m_toolBar)
            m_toolBar->setVisible(m_toolBar->isHidden());
        return true;
    case ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(statusBar()->isHidden());
        return true;
    case ID_HELP_TOPICS:
        ShowHelp(WindowHelpContext(IDR_MAINFRAME));
        return true;
    case ID_APP_EXIT:
        close();
        return true;
    default:
        return false;
    }
}

void CMainFrame::PostCommand(int id)
{
    QMetaObject::invokeMethod(
        this, [this, id] { Route(id); }, Qt::QueuedConnection);
}

// ---- CFrameHost ---------------------------------------------------------------

void CMainFrame::SetStatusText(const QString& text)
{
    if (m_messagePane)
        m_messagePane->setText(text);
    else
        m_pendingStatusText = text;
}

void CMainFrame::SetFrameTitle(const QString& title)
{
    setWindowTitle(title);
}

bool CMainFrame::IsFrameMinimized() const
{
    // Hidden for the timer window, the frame keeps its minimised state until
    // it is shown again; it is not minimised then as far as the user sees.
    return isMinimized() && !isHidden();
}

void CMainFrame::HideFrame()
{
    hide();
}

void CMainFrame::ShowFrame()
{
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void CMainFrame::ShowHelp(int context)
{
    m_help.WinHelp(context, context == 0 ? CHelp::Contents : CHelp::Context);
}

// ---- indicators ----------------------------------------------------------------

void CMainFrame::SetLockKeyReader(std::function<LockKeyState()> read)
{
    m_readLockKeys = std::move(read);
    UpdateIndicators();
}

void CMainFrame::UpdateIndicators()
{
    if (!m_indicators[0])
        return;
    const LockKeyState keys = m_readLockKeys ? m_readLockKeys() : ReadLockKeyState();
    const bool on[indicatorCount] = {keys.caps, keys.num, keys.scroll};
    for (int i = 0; i < indicatorCount; ++i)
    {
        const QString text =
            on[i] ? tr(indicatorTexts[i].text, indicatorTexts[i].comment) : QString();
        if (m_indicators[i]->text() != text)
            m_indicators[i]->setText(text);
    }
}

// ---- position ------------------------------------------------------------------

std::optional<QRect> CMainFrame::StoredPosition()
{
    const std::unique_ptr<CSettingsKey> key = OpenSettingsKey();
    std::int32_t rect[4] = {};
    if (!key || key->QueryType(positionValue) != CSettingsKey::BinaryValue)
        return std::nullopt;
    std::string bytes;
    if (!key->QueryRaw(positionValue, bytes) || bytes.size() != sizeof rect ||
        !key->QueryBinary(positionValue, rect, sizeof rect))
        return std::nullopt;
    return QRect(rect[0], rect[1], rect[2] - rect[0], rect[3] - rect[1]);
}

void CMainFrame::RestorePosition()
{
    // The rectangle is the window's own area inside the desktop's decoration,
    // as stored, so the window comes back exactly where it was left.
    // A position from another screen, size or scale factor is moved (and
    // shrunk) onto the screens there are now.
    if (const std::optional<QRect> position = StoredPosition())
    {
        // The title bar is the window manager's and not known before the
        // window is shown: room for one of the style's height.
        const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        const int border = 4;
        setGeometry(FitOnScreen(*position, QMargins(border, title + border, border, border)));
        return;
    }
    // Without one the desktop places the window; its size is ours to give,
    // and the list's size hint alone would make it a sliver.
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    QSize size = defaultSize;
    if (screen.isValid())
        size = size.boundedTo(screen.size() * 9 / 10);
    resize(size);
}

void CMainFrame::StorePosition() const
{
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect area = geometry();
    const std::int32_t rect[4] = {area.left(), area.top(), area.left() + area.width(),
                                  area.top() + area.height()};
    if (const std::unique_ptr<CSettingsKey> key = CreateSettingsKey())
    {
        key->SetBinary(positionValue, rect, sizeof rect);
        CommitSettingsKey(*key, false);
    }
}

// ---- window events ---------------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_bCreated && !m_bClosed && m_closeHook)
        m_closeHook();
    if (m_bCreated && !m_bClosed)
        StorePosition();
    m_bClosed = true;
    QMainWindow::closeEvent(event);
}

void CMainFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange)
    {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // A hidden frame (the timer window stands in) is not the user's to
        // minimise; the platform may still report the state it left behind.
        const bool minimizedNow = isMinimized() && !(change->oldState() & Qt::WindowMinimized) &&
                                  m_bCreated && isVisible();
        // The timer window stands in: the frame is hidden, not minimised. Hidden
        // once more after the state change has run its course, as a minimise
        // that also shows the window (showMinimized) would show it again. The
        // minimised state stays until ShowFrame brings the window back in its
        // normal state: clearing it now would map the hidden window again.
        if (minimizedNow && m_client.minimizeToTimer && m_client.minimizeToTimer())
            QMetaObject::invokeMethod(
                this,
                [this]
                {
                    if (isVisible())
                        hide();
                },
                Qt::QueuedConnection);
    }
    else if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_client.widget)
    {
        QWidget* focus = focusWidget();
        if (!focus || (focus != m_client.widget && !m_client.widget->isAncestorOf(focus)))
            m_client.widget->setFocus(Qt::ActiveWindowFocusReason);
    }
    QMainWindow::changeEvent(event);
}

bool CMainFrame::OwnsWidget(const QWidget* widget) const
{
    for (; widget; widget = widget->parentWidget())
        if (widget == this)
            return true;
    return false;
}

int CMainFrame::WhatsThisContext(QWidget* widget) const
{
    if (!OwnsWidget(widget))
        return -1;
    if (auto* button = qobject_cast<QToolButton*>(widget))
        if (QAction* action = button->defaultAction(); action && action->data().isValid())
            return CommandHelpContext(action->data().toInt());
    if (m_client.widget && (widget == m_client.widget || m_client.widget->isAncestorOf(widget)))
        return WindowHelpContext(IDC_ITEM_LIST);
    if (widget->window() == this)
        return WindowHelpContext(IDR_MAINFRAME);
    // A window of the program that is marked with its topic.
    const int context = HelpContextOf(widget);
    return context ? context : -1;
}

void CMainFrame::ShowMenuEntryHelp(QMenu* menu)
{
    const QAction* action = menu->activeAction();
    const int id = action && !action->menu() ? action->data().toInt() : 0;
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    ShowHelp(id ? CommandHelpContext(id) : WindowHelpContext(IDR_MAINFRAME));
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The buttons show the states of the last refresh, which runs every
        // idleRefreshMs: a button pressed right after a click that made its
        // command available (a row chosen) would still be disabled and
        // swallow the press. The states are brought up to date first.
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget && m_toolBar && m_toolBar->isAncestorOf(widget))
            UpdateCommandStates();
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    {
        // F1 on a highlighted menu entry asks for that command's help; in a
        // window of the program marked with its topic (a dialog), for that.
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !widget ||
            !OwnsWidget(widget))
            break;
        auto* menu = qobject_cast<QMenu*>(widget);
        const int context = menu || widget->window() == this ? 0 : HelpContextOf(widget);
        if (!menu && context == 0)
            break;
        event->accept();
        if (event->type() == QEvent::KeyPress)
        {
            if (menu)
                ShowMenuEntryHelp(menu);
            else
                ShowHelp(context);
        }
        return true;
    }
    case QEvent::QueryWhatsThis:
    case QEvent::WhatsThis:
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        const int context = widget ? WhatsThisContext(widget) : -1;
        if (context < 0)
            break;
        event->accept();
        if (event->type() == QEvent::WhatsThis)
        {
            QWhatsThis::leaveWhatsThisMode();
            ShowHelp(context);
        }
        return true;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
