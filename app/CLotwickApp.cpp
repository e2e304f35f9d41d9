/*
 * Starts the program and lets one copy at a time work on a data folder. InitInstance creates the
 * main frame with a client factory prepared in the constructor, and the client's create step runs
 * TakeDataFolder before the view's own Create. If the folder is taken, the instance object is kept
 * and its activation signal leads to BringToFront. If not, the list is made read-only,
 * m_nEarlyExit receives the exit code and the view is not created.
 */
#include "CLotwickApp.h"

#include "CCountryDlg.h"
#include "CItemList.h"
#include "CItemView.h"
#include "CPrompter.h"
#include "CSingleInstance.h"
#include "CTimerWindow.h"
#include "CVersionCheck.h"
#include "SettingsKeyAccess.h"

#include <QFile>
#include <QFileInfo>

CLotwickApp::CLotwickApp()
    : m_makeClient(ItemViewFactory([this](CItemView& view) { return TakeDataFolder(view); }))
{
}

CLotwickApp::~CLotwickApp()
{
    // The frame goes first, while the help object and the factory it was given still exist,
    // whatever the order in which the members are declared.
    m_frame.reset();
}

CMainFrame::ClientFactory CLotwickApp::ItemViewFactory(std::function<bool(CItemView&)> beforeCreate)
{
    // The function is captured by value because the factory is used after this call has returned.
    return [beforeCreate](CFrameHost& frame, QWidget* parent)
    {
        auto* view = new CItemView(frame, parent);
        // The first start asks for the site country over the (still hidden)
        // main window.
        view->SetSiteQuestion([view] { return CCountryDlg::Ask(view); });
        view->SetVersionCheck(&CVersionCheck::RunStartupCheck);
        CMainFrame::Client client = CMainFrame::MakeClient(view);
        // The && keeps view->Create from running when beforeCreate refuses. An empty beforeCreate
        // leaves the create step as MakeClient set it.
        if (beforeCreate)
            client.create = [view, beforeCreate] { return beforeCreate(*view) && view->Create(); };
        return client;
    };
}

bool CLotwickApp::TakeDataFolder(CItemView& view)
{
    // Before any question, version check or fetch: a second copy must write
    // nothing at all.
    CItemList& list = view.GetItemList();
    const std::string dataFile = list.GetDataFilePath();
    // Without a data file there is no folder to claim, so the start goes on and m_instance stays
    // empty.
    if (dataFile.empty())
        return true;
    // The absolute path gives copies started from different directories the same key: x/list.dat
    // opened from /home/me gives /home/me/x.
    const QString folder =
        QFileInfo(QFile::decodeName(QByteArray::fromStdString(dataFile))).absolutePath();
    auto instance = std::make_unique<CSingleInstance>(folder);
    switch (instance->Acquire())
    {
    case CSingleInstance::Acquired:
        QObject::connect(instance.get(), &CSingleInstance::activationRequested,
                         [this] { BringToFront(); });
        // Only the pointer moves, not the object, so the connection made above stays valid.
        m_instance = std::move(instance);
        return true;
    case CSingleInstance::HandedOver:
        // The other copy has taken over the request, so this one ends without a message and with
        // exit code 0; the unreachable case below warns and ends with 1.
        list.SetWritable(false);
        m_nEarlyExit = 0;
        return false;
    case CSingleInstance::Unreachable:
        break;
    }
    list.SetWritable(false);
    Prompt(alreadyRunningText, CPrompter::Ok, CPrompter::Warning);
    m_nEarlyExit = 1;
    return false;
}

void CLotwickApp::BringToFront()
{
    // The frame is null until InitInstance makes it and again after a failed Create.
    if (!m_frame)
        return;
    auto* view = qobject_cast<CItemView*>(m_frame->ClientWidget());
    QWidget* window = m_frame.get();
    // While the timer window is open the main window is hidden, so the timer window is the one to
    // raise.
    if (view && view->IsTimerWindowOpen())
        window = view->TimerWindow();
    // Calling showNormal on a window that is not minimized would undo a maximized state, hence the
    // plain show otherwise.
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

bool CLotwickApp::InitInstance()
{
    // Said once; the saves stay quiet about it afterwards.
    if (!CSettingsKey::UserHiveAvailable())
        Prompt(noHomeFolderText, CPrompter::Ok, CPrompter::Warning);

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
