#include "CLotwickApp.h"

#include "CCountryDlg.h"
#include "CItemList.h"
#include "CItemView.h"
#include "CPrompter.h"
#include "CSingleInstance.h"
#include "CTimerWindow.h"
#include "CVersionCheck.h"
#include "Cp1252.h"
#include "ModalWindows.h"
#include "SettingsKeyAccess.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <utility>

CLotwickApp::CLotwickApp()
    : m_makeClient(ItemViewFactory(
          [this](CItemView& view)
          {
              // A start hidden at login shows no start-up tip: the tip would
              // bring up the window it was asked not to show. It stays on for
              // the next start that shows the window.
              if (m_bStartMinimized)
                  view.SetQuickStart(nullptr);
              return TakeDataFolder(view);
          }))
{
}

CLotwickApp::~CLotwickApp()
{
    m_dismissTimer.reset();
    if (!m_saveReport)
        m_saveReport.emplace();
    m_frame.reset();
    m_saveReport.reset();
}

CMainFrame::ClientFactory CLotwickApp::ItemViewFactory(std::function<bool(CItemView&)> beforeCreate)
{
    return [beforeCreate = std::move(beforeCreate)](CFrameHost& frame, QWidget* parent)
    {
        auto* view = new CItemView(frame, parent);
        // The first start asks for the site country over the (still hidden)
        // main window.
        view->SetSiteQuestion([view] { return CCountryDlg::Ask(view); });
        view->SetVersionCheck(&CVersionCheck::RunStartupCheck);
        CMainFrame::Client client = CMainFrame::MakeClient(view);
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
    if (dataFile.empty())
        return true;
    const QString folder =
        QFileInfo(QFile::decodeName(QByteArray::fromStdString(dataFile))).absolutePath();
    auto instance = std::make_unique<CSingleInstance>(folder);
    instance->SetUrlHandler([this](const QString& url) { return AddUrl(url); });
    switch (instance->Acquire(m_startUrls))
    {
    case CSingleInstance::Acquired:
        QObject::connect(instance.get(), &CSingleInstance::activationRequested,
                         [this] { BringToFront(); });
        m_instance = std::move(instance);
        return true;
    case CSingleInstance::HandedOver:
    {
        list.SetWritable(false);
        bool all = true;
        const std::vector<bool>& taken = instance->UrlsTaken();
        for (std::size_t i = 0; i < taken.size(); ++i)
            if (!taken[i])
            {
                all = false;
                std::fprintf(stderr, "Lotwk: %s was not added.\n",
                             m_startUrls.at(static_cast<qsizetype>(i)).toLocal8Bit().constData());
            }
        m_nEarlyExit = all ? 0 : notAllTakenExitCode;
        return false;
    }
    case CSingleInstance::LockFailed:
    {
        // Another copy could not lock it either: two copies may run side by
        // side, and neither may write the items the other keeps.
        list.SetWritable(false);
        std::string text = ToCp1252(QCoreApplication::translate("CLotwickApp", cannotLockText));
        text.replace(text.find("%s"), 2, QFile::encodeName(folder).toStdString());
        Prompt(text, CPrompter::Ok, CPrompter::Warning);
        return true;
    }
    case CSingleInstance::Unreachable:
        break;
    }
    list.SetWritable(false);
    Prompt(ToCp1252(QCoreApplication::translate("CLotwickApp", alreadyRunningText)), CPrompter::Ok,
           CPrompter::Warning);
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
        Prompt(ToCp1252(QCoreApplication::translate("SettingsKeyAccess", noHomeFolderText)),
               CPrompter::Ok, CPrompter::Warning);

    m_frame = std::make_unique<CMainFrame>(m_help, m_makeClient);
    m_frame->SetCloseHook([this] { OnFrameClosing(); });
    if (!m_frame->Create())
    {
        m_frame.reset();
        if (m_bTerminating)
            m_nEarlyExit = 0;
        return false;
    }
    if (m_bTerminating)
    {
        // Ended while it came up: the settings are kept as the main window
        // goes, which never showed.
        m_nEarlyExit = 0;
        return false;
    }
    m_bStarted = true;
    auto* view = qobject_cast<CItemView*>(m_frame->ClientWidget());
    if (m_bStartMinimized && view && view->IsInTray())
    {
        // Hidden in the tray: its icon brings the window.
    }
    else if (m_bStartMinimized)
        m_frame->showMinimized();
    else
    {
        m_frame->showNormal();
        m_frame->repaint();
    }
    if (QWidget* client = m_frame->ClientWidget())
        client->setFocus(Qt::ActiveWindowFocusReason);
    // Addresses from this copy's own command line, once it runs.
    if (!m_startUrls.isEmpty())
        QTimer::singleShot(0,
                           [this, urls = m_startUrls]
                           {
                               for (const QString& url : urls)
                                   if (!m_bTerminating)
                                       AddUrl(url);
                           });
    return true;
}

bool CLotwickApp::AddUrl(const QString& url)
{
    auto* view = m_frame ? qobject_cast<CItemView*>(m_frame->ClientWidget()) : nullptr;
    if (!view || m_bTerminating)
        return false;
    const CItemView::PasteResult result = view->PasteText(url);
    return result == CItemView::PasteResult::Added ||
           result == CItemView::PasteResult::AlreadyListed;
}

void CLotwickApp::OnFrameClosing()
{
    if (!m_saveReport)
        m_saveReport.emplace();
    // The timer window goes with the main window (the tray's Exit while it
    // stands in for it).
    if (auto* view = qobject_cast<CItemView*>(m_frame->ClientWidget()))
        view->CloseTimerWindowAtExit();
}

void CLotwickApp::Terminate()
{
    if (!m_bTerminating)
    {
        m_bTerminating = true;
        m_dismissTimer = DismissFromNowOn(m_terminationPrompter);
    }
    else
        DismissModalWindows();
    if (m_bStarted && m_frame)
        m_frame->close();
    // Every running event loop ends, the dialogs' own among them; one begun
    // after this returns at once.
    QCoreApplication::exit(0);
}

bool CLotwickApp::WinHelp(int context, CHelp::Request request)
{
    return m_help.WinHelp(context, request);
}
