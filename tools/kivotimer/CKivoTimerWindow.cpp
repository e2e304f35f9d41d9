#include "CKivoTimerWindow.h"

#include "CArchive.h"
#include "CAtomicFile.h"
#include "CDisplayView.h"
#include "CKeptDisplays.h"
#include "CKivoTimerAboutDlg.h"
#include "CKivoTimerDisplay.h"
#include "CKivoTimerPerformer.h"
#include "CKivoTimerSettings.h"
#include "CLapList.h"
#include "CPrompter.h"
#include "CRecentFiles.h"
#include "CTalkTimer.h"
#include "CTalkTimerDlg.h"
#include "Cp1252.h"
#include "DisplaySetup.h"
#include "HelpFolder.h"
#include "KivoDisplay.h"
#include "KivoTimerIcon.h"
#include "ModalWindows.h"
#include "ScreenFit.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

namespace
{
constexpr const char* programName = "Kivo Timer";
constexpr const char* fileFilter =
    QT_TRANSLATE_NOOP("CKivoTimerWindow", "Kivo Timer displays (*.kdp);;All files (*)");
constexpr const char* fileSuffix = "kdp";

std::string Text(const QString& text)
{
    return ToCp1252(text);
}
} // namespace

CKivoTimerWindow::CKivoTimerWindow()
{
    setWindowTitle(QString::fromLatin1(programName));
    setWindowIcon(KivoTimerIcon());
    setFocusPolicy(Qt::StrongFocus);
    m_view = new CDisplayView(this);
    setCentralWidget(m_view);
    m_view->SetNotifyHandler([this](int code) { OnNotify(code); });
    m_view->SetAfterPropertiesHandler([this] { AfterProperties(); });

    m_devices.SetInputHandler(
        [this](CIODevice& device, int input, bool down)
        {
            if (down)
                m_display->DoJoystickDown(&device, input);
            else
                m_display->DoJoystickUp(&device, input);
        });

    // The lap list beside the display (or, moved there, below it).
    m_lapList = new CLapList;
    m_lapDock = new QDockWidget(tr("Lap Times"), this);
    m_lapDock->setObjectName(QStringLiteral("LapTimes"));
    m_lapDock->setAllowedAreas(Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    m_lapDock->setWidget(m_lapList);
    addDockWidget(Qt::RightDockWidgetArea, m_lapDock);
    m_lapDock->hide();

    CreateMenus();
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, [this] { Tick(); });

    auto display = MakeDisplay();
    BuildDefaultDisplay(*display);
    TakeDisplay(std::move(display), QString(), false);
}

CKivoTimerWindow::~CKivoTimerWindow()
{
    m_tick.stop();
    m_devices.SetInputHandler({});
    m_devices.StopDeviceDiscovery();
    m_view->SetDisplay(nullptr, QSize());
    m_display.reset();
}

void CKivoTimerWindow::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&New"), QKeySequence::New, this, [this] { NewDisplay(); });
    file->addAction(tr("New &Talk Timer..."), this, [this] { ChooseNewTalkTimer(); });
    file->addAction(tr("&Open..."), QKeySequence::Open, this, [this] { ChooseAndOpen(); });
    m_recentMenu = file->addMenu(tr("Open &Recent"));
    connect(file, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    file->addAction(tr("&Save"), QKeySequence::Save, this, [this] { Save(); });
    file->addAction(tr("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                    [this] { ChooseAndSaveAs(); });
    file->addSeparator();
    file->addAction(tr("E&xit"), QKeySequence::Quit, this, [this] { close(); });

    QMenu* display = menuBar()->addMenu(tr("&Display"));
    m_displayMenu = display;
    display->addAction(tr("&Properties..."), this, [this] { ShowProperties(); });
    display->addAction(tr("T&alk Timer..."), this, [this] { ChooseTalkTimer(); });
    display->addSeparator();
    m_modeGroup = new QActionGroup(this);
    const QString modeNames[] = {tr("&Clock"), tr("Stop&watch"), tr("&Timer"), tr("Count&down")};
    for (int mode = CW_MODE_CLOCK; mode <= CW_MODE_COUNTDOWN; ++mode)
    {
        QAction* action =
            display->addAction(modeNames[mode], this, [this, mode] { SetDisplayMode(mode); });
        action->setCheckable(true);
        m_modeGroup->addAction(action);
        m_modeActions[mode] = action;
    }
    display->addSeparator();
    // Space, Enter, L and R are the window's own keys (keyPressEvent), so
    // that they reach the display whatever has the focus; the menu shows
    // them.
    m_startAction = display->addAction(tr("&Start\tSpace"), this, [this] { StartTimer(); });
    m_stopAction = display->addAction(tr("St&op\tSpace"), this, [this] { StopTimer(); });
    m_lapAction = display->addAction(tr("&Lap\tL"), this, [this] { LapTimer(); });
    m_resetAction = display->addAction(tr("&Reset\tR"), this, [this] { ResetTimer(); });
    display->addSeparator();
    // + and - are the window's own keys too. Ten seconds take Ctrl: Shift
    // is what typing + takes on many keyboards.
    const QString timeNames[] = {tr("Add a Mi&nute\t+"), tr("Take Off a M&inute\t-"),
                                 tr("Add 10 S&econds\tCtrl++"), tr("Take Off &10 Seconds\tCtrl+-")};
    const double timeSteps[] = {60.0, -60.0, 10.0, -10.0};
    for (int i = 0; i < 4; ++i)
    {
        const double step = timeSteps[i];
        m_timeActions[i] = display->addAction(timeNames[i], this, [this, step] { AddTime(step); });
    }
    connect(display, &QMenu::aboutToShow, this, [this] { UpdateRunActions(); });
    display->addSeparator();
    m_fullScreenAction = display->addAction(tr("&Full Screen"), QKeySequence(Qt::Key_F11), this,
                                            [this] { SetFullScreen(!isFullScreen()); });
    m_fullScreenAction->setCheckable(true);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    m_lapTimesAction = m_lapDock->toggleViewAction();
    m_lapTimesAction->setText(tr("&Lap Times"));
    m_lapTimesAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    view->addAction(m_lapTimesAction);
    // Full screen hides the menu bar; the window keeps the shortcut.
    addAction(m_lapTimesAction);
    connect(m_lapTimesAction, &QAction::triggered, this,
            [this](bool shown)
            {
                if (shown)
                    PlaceLapList();
                Relayout();
            });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("Kivo Timer &Help"), QKeySequence::HelpContents, this,
                    [this] { ShowHelp(); });
    help->addSeparator();
    help->addAction(tr("&About Kivo Timer"), this, [this] { ShowAbout(); });
}

std::unique_ptr<CDisplayMgr> CKivoTimerWindow::MakeDisplay()
{
    auto display = std::make_unique<CKivoTimerDisplay>(*m_view);
    display->Initialize(m_view, CDisplayProfile::kivoTimerCode);
    display->m_pIODeviceManager = &m_devices;
    display->m_strSettingsKey = CKivoTimerSettings::keyPath;
    display->GetClockWorks().SetPerformer(std::make_shared<CKivoTimerPerformer>(
        this, [this](const std::string& program) { return m_programGate.Approve(program); },
        [this] { close(); }));
    return display;
}

void CKivoTimerWindow::TakeDisplay(std::unique_ptr<CDisplayMgr> display, const QString& path,
                                   bool foreign)
{
    m_view->SetDisplay(nullptr, QSize());
    m_display = std::move(display);
    m_strPath = path;
    m_savedBytes = CurrentBytes();
    m_bTalkTimer = false;
    m_lapList->Clear();
    Relayout();
    UpdateModeActions();
    UpdateTitle();
    // Asked now, before the display is shown, rather than at zero.
    const CClockWorks& engine = m_display->GetClockWorks();
    m_programGate.Take(
        {engine.m_timer.m_atZero.m_strProgram, engine.m_countdownAtZero.m_strProgram}, foreign);
}

void CKivoTimerWindow::StartWith(const QString& path)
{
    // The changes a session end kept come first; another file asked for
    // asks about them before it replaces them.
    const bool restored = RestoreUnsaved();
    if (!path.isEmpty())
    {
        if (QFileInfo::exists(path))
        {
            OpenFile(path);
            return;
        }
        if (restored && !NewDisplay())
            return;
        // A new display that Save writes there.
        m_strPath = QFileInfo(path).absoluteFilePath();
        UpdateTitle();
        return;
    }
    if (restored)
        return;
    const QString last = CKivoTimerSettings::LastFile();
    if (!last.isEmpty() && QFileInfo::exists(last))
        OpenFile(last);
}

bool CKivoTimerWindow::NewDisplay()
{
    if (!MaybeDiscard())
        return false;
    auto display = MakeDisplay();
    BuildDefaultDisplay(*display);
    TakeDisplay(std::move(display), QString(), false);
    return true;
}

bool CKivoTimerWindow::OpenFile(const QString& path)
{
    if (!MaybeDiscard())
        return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QFile file(absolute);
    if (!file.open(QIODevice::ReadOnly))
    {
        //: %1 is the file
        Prompt(Text(tr("Unable to open %1.").arg(absolute)), CPrompter::Ok, CPrompter::Warning);
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // What a save killed half-way left beside the file goes now.
    CAtomicFile::RemoveStaleTemporaries(QFile::encodeName(absolute).toStdString());

    auto display = MakeDisplay();
    try
    {
        CArchive ar(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        display->ReadDisplay(ar);
    }
    catch (const CArchiveException&)
    {
        //: %1 is the file
        Prompt(Text(tr("%1 is not a display file, or it is damaged.").arg(absolute)), CPrompter::Ok,
               CPrompter::Warning);
        return false;
    }
    TakeDisplay(std::move(display), absolute, !CKivoTimerSettings::WasWrittenHere(bytes));
    RememberFile(absolute);
    return true;
}

bool CKivoTimerWindow::Save()
{
    if (m_strPath.isEmpty())
    {
        ChooseAndSaveAs();
        return !IsModified() && !m_strPath.isEmpty();
    }
    return SaveTo(m_strPath);
}

bool CKivoTimerWindow::SaveAs(const QString& path)
{
    return SaveTo(QFileInfo(path).absoluteFilePath());
}

bool CKivoTimerWindow::SaveTo(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    std::string written;
    if (!m_display->Save(native.constData(), &written))
        return false;
    if (m_onWritten)
        m_onWritten(path);
    m_strPath = path;
    m_savedBytes = written;
    // The fingerprint is of the bytes handed to the writer: the file read
    // back may already be another's. A display still naming programs from a
    // file written elsewhere does not become one of ours by being saved
    // again.
    if (!m_programGate.HasForeignPrograms())
        CKivoTimerSettings::RememberWritten(
            QByteArray(written.data(), static_cast<qsizetype>(written.size())));
    RememberFile(path);
    UpdateTitle();
    return true;
}

QString CKivoTimerWindow::ChooserFolder() const
{
    // The folder of the display in hand or of the one used last, else the
    // user's documents (the home folder when there is none); never the
    // folder the program happened to be started in.
    for (const QString& file : {m_strPath, CKivoTimerSettings::LastFile()})
    {
        QString folder = file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void CKivoTimerWindow::ChooseAndOpen()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open Display"), ChooserFolder(), tr(fileFilter));
    if (!path.isEmpty())
        OpenFile(path);
}

void CKivoTimerWindow::ChooseAndSaveAs()
{
    // A talk never saved is named after its title, as it reads now.
    const QString name =
        m_bTalkTimer ? CTalkTimer::FromDisplay(*m_display).FileName() : tr("Untitled");
    const QString start =
        m_strPath.isEmpty()
            ? QDir(ChooserFolder())
                  .filePath(name + QLatin1Char('.') + QString::fromLatin1(fileSuffix))
            : m_strPath;
    QFileDialog dialog(this, tr("Save Display As"), start, tr(fileFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromLatin1(fileSuffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SaveAs(dialog.selectedFiles().constFirst());
}

bool CKivoTimerWindow::MaybeDiscard()
{
    if (!IsModified())
        return true;
    const QString name = m_strPath.isEmpty() ? tr("Untitled") : QFileInfo(m_strPath).fileName();
    //: %1 is the display's file name
    switch (Prompt(Text(tr("Save changes to %1?").arg(name)), CPrompter::YesNoCancel,
                   CPrompter::Question))
    {
    case CPrompter::AnswerYes:
        return Save();
    case CPrompter::AnswerNo:
        return true;
    default:
        return false;
    }
}

bool CKivoTimerWindow::IsModified() const
{
    return CurrentBytes() != m_savedBytes;
}

std::string CKivoTimerWindow::CurrentBytes() const
{
    std::string bytes;
    CArchive ar(bytes);
    m_display->WriteDisplay(ar);
    ar.Close();
    return bytes;
}

void CKivoTimerWindow::SetDisplayMode(int mode)
{
    m_display->SetMode(mode);
    // The mode change reset the engine.
    m_lapList->Clear();
    ApplyModeFormat(*m_display);
    // The time bars make their pictures again for the new mode.
    for (int i = 0; i < m_display->GetBarCount(); ++i)
    {
        if (auto* time = dynamic_cast<CBarTime*>(m_display->GetBar(i)))
            time->GenerateDigitBitmaps(nullptr);
    }
    Relayout();
    UpdateModeActions();
    UpdateTitle();
}

void CKivoTimerWindow::StartStop()
{
    if (m_display->IsRunning())
        StopTimer();
    else
        StartTimer();
}

bool CKivoTimerWindow::StartTimer()
{
    const bool started = m_display->Start();
    if (started && CTalkTimer::IsFullScreenOnStart(*m_display) && !isFullScreen())
        SetFullScreen(true);
    m_view->update();
    return started;
}

bool CKivoTimerWindow::StopTimer()
{
    const bool stopped = m_display->Stop();
    m_view->update();
    return stopped;
}

bool CKivoTimerWindow::LapTimer()
{
    const bool lapped = m_display->Lap();
    // The engine holds the lap's time, or shows the running time again: the
    // reading now is where this lap ended either way.
    if (lapped && m_display->GetMode() == CW_MODE_STOPWATCH)
        m_lapList->AddLap(m_display->GetTime(), m_display->GetClockWorks().m_dStopwatchStartTime);
    m_view->update();
    return lapped;
}

bool CKivoTimerWindow::ResetTimer()
{
    const bool reset = m_display->Reset();
    if (reset)
        m_lapList->Clear();
    m_view->update();
    return reset;
}

bool CKivoTimerWindow::AddTime(double seconds)
{
    const bool added = m_display->GetClockWorks().AddTime(seconds);
    if (added)
    {
        // Shown at once, not at the next tick; a moved countdown end is a
        // change of the display.
        m_display->UpdateDisplay();
        UpdateTitle();
    }
    return added;
}

void CKivoTimerWindow::ShowRemoteMessage(const std::string& text)
{
    // Each remote message bar keeps its own colours.
    for (int i = 0; i < m_display->GetBarCount(); ++i)
    {
        if (auto* bar = dynamic_cast<CBarMessage*>(m_display->GetBar(i)))
            bar->SetMessage(text, bar->m_crBright, bar->m_crBackground);
    }
    m_display->UpdateDisplay();
    // The message is kept with the display, as its other settings are.
    UpdateTitle();
}

void CKivoTimerWindow::ChooseNewTalkTimer()
{
    CTalkTimerDlg dialog(CTalkTimer(), this);
    if (dialog.exec() == QDialog::Accepted)
        NewTalkTimer(dialog.Talk());
}

void CKivoTimerWindow::ChooseTalkTimer()
{
    CTalkTimerDlg dialog(CTalkTimer::FromDisplay(*m_display), this);
    if (dialog.exec() == QDialog::Accepted)
        ChangeTalkTimer(dialog.Talk());
}

bool CKivoTimerWindow::NewTalkTimer(const CTalkTimer& talk)
{
    if (!MaybeDiscard())
        return false;
    auto display = MakeDisplay();
    talk.Build(*display);
    TakeDisplay(std::move(display), QString(), false);
    m_bTalkTimer = true;
    // A talk set up but never saved is asked about before it goes.
    m_savedBytes.clear();
    UpdateTitle();
    return true;
}

void CKivoTimerWindow::ChangeTalkTimer(const CTalkTimer& talk)
{
    talk.ApplyTo(*m_display);
    m_bTalkTimer = true;
    m_lapList->Clear();
    AfterProperties();
}

bool CKivoTimerWindow::OpenRecent(const QString& path)
{
    if (!QFileInfo::exists(path))
    {
        CRecentFiles::Remove(path);
        //: %1 is the file
        Prompt(Text(tr("Unable to open %1.").arg(path)), CPrompter::Ok, CPrompter::Warning);
        return false;
    }
    return OpenFile(path);
}

void CKivoTimerWindow::FillRecentMenu()
{
    m_recentMenu->clear();
    const QStringList files = CRecentFiles::Files();
    const QString home = QDir::homePath();
    for (int i = 0; i < files.size(); ++i)
    {
        const QString& file = files[i];
        QString shown = QDir::toNativeSeparators(file);
        if (!home.isEmpty() && file.startsWith(home + QLatin1Char('/')))
            shown = QLatin1Char('~') + shown.mid(home.size());
        // An & in a file name is a letter, not a shortcut.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown),
                                                  this, [this, file] { OpenRecent(file); });
        action->setStatusTip(file);
    }
    m_recentMenu->setEnabled(!files.isEmpty());
}

void CKivoTimerWindow::RememberFile(const QString& path)
{
    CKivoTimerSettings::SetLastFile(path);
    CRecentFiles::Add(path);
}

void CKivoTimerWindow::ShowLapTimes(bool shown)
{
    m_lapDock->setVisible(shown);
    if (shown)
        PlaceLapList();
    Relayout();
}

void CKivoTimerWindow::PlaceLapList()
{
    // A wide display (or a scaled screen) leaves no room beside it: the
    // list would hang off the screen's edge. Below it, it stays in sight;
    // a list the user put below stays there.
    if (dockWidgetArea(m_lapDock) != Qt::RightDockWidgetArea || screen() == nullptr)
        return;
    const int frame = std::max(0, frameGeometry().width() - geometry().width());
    const int needed = m_view->sizeHint().width() + m_lapDock->sizeHint().width() + frame;
    if (needed > screen()->availableGeometry().width())
        addDockWidget(Qt::BottomDockWidgetArea, m_lapDock);
}

Qt::DockWidgetArea CKivoTimerWindow::LapTimesArea() const
{
    return dockWidgetArea(m_lapDock);
}

bool CKivoTimerWindow::IsLapTimesShown() const
{
    return m_lapDock->isVisible();
}

void CKivoTimerWindow::SetFullScreen(bool on)
{
    if (on == isFullScreen())
        return;
    // Full screen, the display grows to fill the screen.
    m_view->SetFitted(on);
    if (on)
    {
        // Where the window stands now, to stand there again afterwards: the
        // full-screen geometry says nothing about it.
        if (!isMaximized())
            m_normalGeometry = geometry();
        menuBar()->hide();
        showFullScreen();
    }
    else
    {
        menuBar()->show();
        showNormal();
        if (m_normalGeometry.isValid())
            setGeometry(m_normalGeometry);
        Relayout();
    }
    m_fullScreenAction->setChecked(on);
}

void CKivoTimerWindow::ShowProperties()
{
    m_display->Configure();
    AfterProperties();
}

void CKivoTimerWindow::AfterProperties()
{
    Relayout();
    UpdateModeActions();
    UpdateTitle();
}

void CKivoTimerWindow::Tick()
{
    m_display->UpdateDisplay();
}

void CKivoTimerWindow::OnNotify(int code)
{
    switch (code)
    {
    case CDisplayNotifyEvent::start:
        StartTimer();
        break;
    case CDisplayNotifyEvent::stop:
        StopTimer();
        break;
    case CDisplayNotifyEvent::lap:
    case CDisplayNotifyEvent::snapshot:
        // A snapshot holds the time shown, as a lap does.
        LapTimer();
        break;
    case CDisplayNotifyEvent::reset:
        ResetTimer();
        break;
    case CDisplayNotifyEvent::clockMode:
    case CDisplayNotifyEvent::stopwatchMode:
    case CDisplayNotifyEvent::timerMode:
    case CDisplayNotifyEvent::countdownMode:
        SetDisplayMode(code - CDisplayNotifyEvent::clockMode);
        return;
    case CDisplayNotifyEvent::layoutChanged:
        Relayout();
        UpdateTitle();
        return;
    default:
        break;
    }
    m_view->update();
}

void CKivoTimerWindow::Relayout()
{
    const QSize size = m_display->GetDisplaySize(nullptr);
    m_view->SetDisplay(m_display.get(), size);
    m_tick.start(UpdateIntervalMs(*m_display));
    // Full screen or maximized, the window keeps its size and the display
    // fills it.
    if (isFullScreen() || isMaximized())
        return;
    // No larger than the screen: a display larger than the room there is
    // drawn smaller (at a high scale factor the screen has few logical
    // pixels).
    if (screen() != nullptr)
    {
        const int menuHeight = menuBar()->isHidden() ? 0 : menuBar()->sizeHint().height();
        m_view->SetRoom((screen()->availableGeometry() - Decoration()).size() -
                        QSize(0, menuHeight));
    }
    // The layout takes the new size now: until it does, the window's
    // minimum is the old display's and a smaller display would sit in a
    // window too large for it.
    layout()->activate();
    resize(sizeHint());
    KeepOnScreen();
}

QMargins CKivoTimerWindow::Decoration() const
{
    // What the window manager draws round the window; before it has framed
    // the window, about what a title bar and borders take.
    const QRect client = geometry();
    const QRect frame = frameGeometry();
    const QMargins drawn(client.left() - frame.left(), client.top() - frame.top(),
                         frame.right() - client.right(), frame.bottom() - client.bottom());
    if (drawn.top() > 0)
        return drawn;
    const int border = 4;
    return QMargins(border, 32, border, border);
}

void CKivoTimerWindow::KeepOnScreen()
{
    // A display grown by its properties would otherwise push the window's
    // lower or right part off the screen; it moves back (and, larger than
    // the screen, shrinks) until it fits, title bar and frame included.
    if (!isVisible() || isFullScreen() || isMaximized())
        return;
    const QRect client = geometry();
    const QRect fitted = FitOnScreen(client, Decoration());
    if (fitted != client)
        setGeometry(fitted);
}

void CKivoTimerWindow::UpdateModeActions()
{
    const int mode = m_display->GetMode();
    if (mode >= CW_MODE_CLOCK && mode <= CW_MODE_COUNTDOWN)
        m_modeActions[mode]->setChecked(true);
}

void CKivoTimerWindow::UpdateRunActions()
{
    // A clock only shows the time; the others start, stop, lap and reset
    // as the control buttons do.
    const bool counts = m_display->GetMode() != CW_MODE_CLOCK;
    const bool running = m_display->IsRunning();
    m_startAction->setEnabled(counts && !running);
    m_stopAction->setEnabled(counts && running);
    m_lapAction->setEnabled(counts && running);
    m_resetAction->setEnabled(counts && !running);
    const int mode = m_display->GetMode();
    const bool timed = mode == CW_MODE_TIMER || mode == CW_MODE_COUNTDOWN;
    for (QAction* action : m_timeActions)
        action->setEnabled(timed);
}

void CKivoTimerWindow::UpdateTitle()
{
    const QString name = m_strPath.isEmpty() ? tr("Untitled") : QFileInfo(m_strPath).fileName();
    setWindowTitle(name + QStringLiteral("[*] - ") + QString::fromLatin1(programName));
    setWindowModified(IsModified());
}

void CKivoTimerWindow::ShowHelp()
{
    const QString page = QDir(HelpFolder()).filePath(QStringLiteral("KivoTimer.html"));
    if (!QFileInfo::exists(page))
    {
        //: %1 is the help page's file
        Prompt(Text(tr("Unable to open the help page %1.").arg(page)), CPrompter::Ok,
               CPrompter::Warning);
        return;
    }
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Kivo Timer Help"));
    auto* browser = new QTextBrowser(&dialog);
    browser->setSource(QUrl::fromLocalFile(page));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(browser);
    // No larger than the screen leaves room for (a scaled screen may be
    // smaller than the page's usual size).
    QSize size(640, 560);
    if (const QScreen* shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() * 9 / 10);
    dialog.resize(size);
    dialog.exec();
}

void CKivoTimerWindow::ShowAbout()
{
    CKivoTimerAboutDlg dialog(this);
    dialog.exec();
}

void CKivoTimerWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key())
    {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        StartStop();
        return;
    case Qt::Key_L:
        LapTimer();
        return;
    case Qt::Key_R:
        ResetTimer();
        return;
    // + (or =) adds a minute and - takes one off, whatever Shift typing the
    // character takes: + is Shift with = on many keyboards, = is Shift with 0
    // on others. Ten seconds: with Ctrl, on any keyboard; or with Shift where
    // Shift is no part of the character: the keypad's + and -, _ (Shift with
    // -) and * (Shift with + where + takes none).
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
    case Qt::Key_Asterisk:
    {
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        const bool shift = (modifiers & Qt::ShiftModifier) != 0;
        const bool keypad = (modifiers & Qt::KeypadModifier) != 0;
        const bool control = (modifiers & Qt::ControlModifier) != 0;
        const int key = event->key();
        bool tenSeconds = control || (keypad && shift) || (key == Qt::Key_Underscore && shift);
        if (key == Qt::Key_Asterisk)
        {
            if (keypad || !shift)
                break;
            tenSeconds = true;
        }
        const bool take = key == Qt::Key_Minus || key == Qt::Key_Underscore;
        const double step = tenSeconds ? 10.0 : 60.0;
        AddTime(take ? -step : step);
        return;
    }
    case Qt::Key_Escape:
        if (isFullScreen())
        {
            SetFullScreen(false);
            return;
        }
        break;
    default:
        break;
    }
    QMainWindow::keyPressEvent(event);
}

void CKivoTimerWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // The Display menu under the mouse too: full screen hides the menu bar,
    // and this is the way back there without a keyboard.
    UpdateRunActions();
    m_displayMenu->popup(event->globalPos());
    event->accept();
}

void CKivoTimerWindow::RestorePlace()
{
    // Only onto a screen that is still there: a projector unplugged since
    // would leave the window out of sight.
    const std::optional<QPoint> place = CKivoTimerSettings::WindowPlace();
    if (!place)
        return;
    QScreen* screen = QGuiApplication::screenAt(*place);
    if (screen == nullptr || !screen->availableGeometry().contains(*place))
        return;
    // The whole window on that screen as far as it fits: a place kept at
    // another scale or for a smaller display may no longer leave room. The
    // place is the corner of the window's frame.
    const QMargins decoration = Decoration();
    const QPoint inside(decoration.left(), decoration.top());
    const QRect fitted =
        FitOnScreen(QRect(*place + inside, size().expandedTo(sizeHint())), decoration);
    move(fitted.topLeft() - inside);
}

void CKivoTimerWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Maximized, the display grows into the window as it does full screen;
    // back to normal, the window fits the display again.
    if (event->type() == QEvent::WindowStateChange && m_view != nullptr)
    {
        const bool fitted = isFullScreen() || isMaximized();
        if (fitted != m_view->IsFitted())
        {
            m_view->SetFitted(fitted);
            if (!fitted)
                Relayout();
        }
    }
}

void CKivoTimerWindow::closeEvent(QCloseEvent* event)
{
    // A session end that came while the question was open has kept the
    // changes already: the window closes whatever the question gave.
    if (m_bTerminating || !MaybeDiscard())
    {
        if (!m_bTerminating)
        {
            event->ignore();
            return;
        }
        KeepForSessionEnd();
    }
    KeepPlace();
    m_tick.stop();
    event->accept();
}

void CKivoTimerWindow::KeepPlace()
{
    // Full screen or maximized, the window's place is the screen's corner,
    // not where it stood; the place from before stays. A window never shown
    // has no place of its own yet.
    if (isVisible() && !isFullScreen() && !isMaximized())
        CKivoTimerSettings::SetWindowPlace(pos());
}

void CKivoTimerWindow::Terminate()
{
    if (!m_bTerminating)
    {
        m_bTerminating = true;
        // Nobody is there to answer: each question takes the answer that
        // dismissing it gives, and says on standard error what it was.
        m_dismissTimer = DismissFromNowOn();
    }
    else
        DismissModalWindows();
    KeepForSessionEnd();
    // A close already under way (its question was open) ends by itself once
    // control comes back to it; Qt does not close a closing window again.
    close();
}

void CKivoTimerWindow::KeepForSessionEnd()
{
    if (m_bKeptForSessionEnd)
        return;
    m_bKeptForSessionEnd = true;
    KeepPlace();
    m_tick.stop();
    if (!IsModified())
        return;
    // Not over the display's own file: the user may have meant the changes
    // for this talk only, and a save is theirs to decide. Not dropped
    // either: the next start brings them back as they were.
    // Each window keeps its own, so windows ended together lose nothing.
    const QString kept = CKeptDisplays::NewPath();
    if (!CKeptDisplays::WriteStandsFor(kept, m_strPath, m_bTalkTimer))
        return;
    std::string written;
    if (!m_display->Save(QFile::encodeName(kept).constData(), &written))
    {
        CKeptDisplays::Discard(kept);
        return;
    }
    // Kept as a save is: a display naming programs from a file written
    // elsewhere is asked about again when it comes back.
    if (!m_programGate.HasForeignPrograms())
        CKivoTimerSettings::RememberWritten(
            QByteArray(written.data(), static_cast<qsizetype>(written.size())));
    std::fprintf(stderr, "Kivo Timer: the unsaved display is kept in %s until the next start.\n",
                 QFile::encodeName(kept).constData());
}

bool CKivoTimerWindow::RestoreUnsaved()
{
    // Brought back once: from here on the changes are the window's, asked
    // about before they go as any others are.
    const std::optional<CKeptDisplays::Kept> kept = CKeptDisplays::TakeOldest();
    if (!kept)
        return false;
    const QByteArray& bytes = kept->bytes;
    const QString original = kept->standsFor;
    const bool talk = kept->talk;
    auto display = MakeDisplay();
    try
    {
        CArchive ar(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        display->ReadDisplay(ar);
    }
    catch (const CArchiveException&)
    {
        return false;
    }
    TakeDisplay(std::move(display), original, !CKivoTimerSettings::WasWrittenHere(bytes));
    m_bTalkTimer = talk;
    // Still unsaved: the display's own file holds what was saved last.
    m_savedBytes.clear();
    UpdateTitle();
    return true;
}
