#pragma once

#include "CProgramGate.h"
#include "Hardware.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <set>
#include <string>

class CDisplayMgr;
class CDisplayView;
class CLapList;
class CTalkTimer;
class QAction;
class QActionGroup;
class QDockWidget;
class QMenu;

// Kivo Timer's one window: a display filling it, the File and Display
// menus, the keys of a stage timer (Space or Enter start and stop, L lap,
// R reset, F11 full screen, Escape back), and the display's file.
class CKivoTimerWindow : public QMainWindow
{
    Q_DECLARE_TR_FUNCTIONS(CKivoTimerWindow)

public:
    CKivoTimerWindow();
    ~CKivoTimerWindow() override;
    CKivoTimerWindow(const CKivoTimerWindow&) = delete;
    CKivoTimerWindow& operator=(const CKivoTimerWindow&) = delete;

    // What the command line asks for: a file to open, or a new display that
    // Save writes to that file when it does not exist yet; without one, the
    // file last used (when it is still there) or a new display.
    void StartWith(const QString& path);
    // Puts the window where it was when it last closed, when that place is
    // on one of the screens.
    void RestorePlace();

    // The session ends the program (SIGTERM, SIGHUP, Ctrl+C): the window
    // closes as a close does, keeping its place, without asking anything.
    // Open dialogs and questions go; unsaved changes are kept in a file of
    // their own (CKeptDisplays), never written over
    // the display's file nor dropped, and the next start brings them back,
    // still unsaved. The dialogs' event loops end as they are dismissed;
    // the program's own loop is the caller's to end.
    void Terminate();
    bool IsTerminating() const { return m_bTerminating; }

    // The File commands. Each asks before unsaved changes are dropped;
    // false when nothing was done (the user cancelled, or it failed and said
    // so).
    bool NewDisplay();
    bool OpenFile(const QString& path);
    bool Save();
    bool SaveAs(const QString& path);
    // Called with the path as soon as a display file has been written, before
    // anything else is done with it.
    void SetWrittenHandler(std::function<void(const QString&)> handler)
    {
        m_onWritten = std::move(handler);
    }

    // The Display commands.
    void SetDisplayMode(int mode);
    void StartStop();
    void SetFullScreen(bool on);
    // The display's properties sheet.
    void ShowProperties();
    // A talk timer: a new display made for it (after asking about unsaved
    // changes; false when that was cancelled), or the display in hand
    // changed to it.
    bool NewTalkTimer(const CTalkTimer& talk);
    void ChangeTalkTimer(const CTalkTimer& talk);

    // Start, Stop, Lap and Reset, whoever asks (keys, menu, the display's
    // buttons, devices, another copy): true when the display did it. A lap
    // of the stopwatch adds a row to the lap list; a reset empties it.
    bool StartTimer();
    bool StopTimer();
    bool LapTimer();
    bool ResetTimer();
    // + and -: seconds added to (or, negative, taken off) a timer or a
    // countdown; false in the other modes.
    bool AddTime(double seconds);
    // The text of every Remote Message bar (empty clears them).
    void ShowRemoteMessage(const std::string& text);

    // File > Open Recent: a file that is gone is taken off the list.
    bool OpenRecent(const QString& path);
    QMenu* RecentMenu() const { return m_recentMenu; }

    // View > Lap Times.
    void ShowLapTimes(bool shown);
    bool IsLapTimesShown() const;
    // Beside the display, or below it when the window would not fit the
    // screen with the list beside.
    Qt::DockWidgetArea LapTimesArea() const;
    CLapList& LapList() { return *m_lapList; }

    // The display's settings differ from the file's (or, for a new display,
    // from how it started).
    bool IsModified() const;
    const QString& FilePath() const { return m_strPath; }
    CDisplayMgr& Display() { return *m_display; }
    CDisplayView& View() { return *m_view; }
    CIODeviceManager& Devices() { return m_devices; }
    // Asks about unsaved changes: true when they were saved or may go.
    bool MaybeDiscard();
    // One tick of the display timer.
    void Tick();
    int TickInterval() const { return m_tick.interval(); }
    QMenu* DisplayMenu() const { return m_displayMenu; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A right click shows the Display menu.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateMenus();
    // Makes the display the window's, taking over from the old one.
    void TakeDisplay(std::unique_ptr<CDisplayMgr> display, const QString& path, bool foreign);
    std::unique_ptr<CDisplayMgr> MakeDisplay();
    void OnNotify(int code);
    // The properties may have changed anything: size, mode, title.
    void AfterProperties();
    void Relayout();
    void UpdateTitle();
    void UpdateModeActions();
    // Start, Stop, Lap and Reset as the mode and the running state allow.
    void UpdateRunActions();
    // Moves the window back onto its screen when it grew past an edge.
    void KeepOnScreen();
    QMargins Decoration() const;
    // Where the file choosers start.
    QString ChooserFolder() const;
    std::string CurrentBytes() const;
    bool SaveTo(const QString& path);
    void ChooseAndOpen();
    void ChooseAndSaveAs();
    void ShowHelp();
    void ShowAbout();
    void ChooseNewTalkTimer();
    void ChooseTalkTimer();
    void FillRecentMenu();
    // Recent files and the file last used, after an open or a save.
    void RememberFile(const QString& path);
    void PlaceLapList();
    // What a close keeps, once: the window's place and, for a session end,
    // the unsaved changes.
    void KeepPlace();
    void KeepForSessionEnd();
    // The display kept at the last session's end, back as it was (its file,
    // its changes unsaved); false when there is none.
    bool RestoreUnsaved();

    CIODeviceManager m_devices;
    std::unique_ptr<CDisplayMgr> m_display;
    CDisplayView* m_view = nullptr;
    QTimer m_tick;
    // Where the window stood before it went full screen.
    QRect m_normalGeometry;
    QString m_strPath;
    // The display file as last saved or opened, to tell unsaved changes.
    std::string m_savedBytes;
    // Whether the display's programs may run.
    CProgramGate m_programGate;
    std::function<void(const QString&)> m_onWritten;
    QActionGroup* m_modeGroup = nullptr;
    QAction* m_modeActions[4] = {};
    QMenu* m_displayMenu = nullptr;
    QAction* m_fullScreenAction = nullptr;
    QAction* m_startAction = nullptr;
    QAction* m_stopAction = nullptr;
    QAction* m_lapAction = nullptr;
    QAction* m_resetAction = nullptr;
    // + and - with and without Shift.
    QAction* m_timeActions[4] = {};
    QMenu* m_recentMenu = nullptr;
    CLapList* m_lapList = nullptr;
    QDockWidget* m_lapDock = nullptr;
    QAction* m_lapTimesAction = nullptr;
    // A dialog that the code behind a dismissed one opens next goes too.
    std::unique_ptr<QTimer> m_dismissTimer;
    // The display in hand was made or changed as a talk timer: Save As
    // suggests the talk's title as its name.
    bool m_bTalkTimer = false;
    bool m_bTerminating = false;
    bool m_bKeptForSessionEnd = false;
};
