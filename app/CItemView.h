#pragma once

#include "CCommandTarget.h"
#include "CConfigureDlg.h"
#include "CPageRefusal.h"
#include "CProgramSettings.h"
#include "CSiteConnection.h"
#include "CTimeSync.h"
#include "DateTime.h"

#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CClipboardWatch;
class CCountdowns;
class CDesktopPresence;
class CFrameHost;
class CTimerWindow;
class CItem;
class CItemDelegate;
class CItemList;
class CItemModel;
class CListClock;
class CUpdateRequests;
class CWorkerNotices;
class QAction;
class QDialog;
class QMenu;
class QModelIndex;
class QPoint;
class QTableView;

// The main frame's client window: the list of watched items with its
// columns, sorting, colours and flags; the owner of the item list, the
// program's settings and the site clock; and the handler of the list's
// commands. Each other concern has a collaborator that holds its state and
// calls back through this window's public operations: the clock tick and
// what it schedules (CListClock), the countdown displays and the timer window
// (CCountdowns), the clipboard watch (CClipboardWatch), the update worker and
// its notices (CWorkerNotices), and the desktop notifications and tray icon
// (CDesktopPresence).
class CItemView : public QWidget, public CCommandTarget
{
    Q_OBJECT

public:
    enum Column
    {
        ColFlags,
        ColItemNumber,
        ColTimeLeft,
        ColEnds,
        ColPrice,
        ColBuyItNow,
        ColShipping,
        ColBidder,
        ColSeller,
        ColDescription,
        ColNotes,
        columnCount
    };

    static constexpr int defaultSortColumn = ColTimeLeft;
    static constexpr const char* loginEntryFailedText =
        "Lotwick could not change its login entry %s.";
    // Spacing of the list inside the window.
    static constexpr int listMargin = 5;
    static constexpr int listTop = 10;

    // Constructs the item list (which loads its own settings); the window
    // itself comes up in Create.
    CItemView(CFrameHost& frame, QWidget* parent = nullptr);
    // Stops a running update worker and waits for it, stores the column
    // widths, sort column and font, then the program's settings.
    ~CItemView() override;

    CItemView(const CItemView&) = delete;
    CItemView& operator=(const CItemView&) = delete;

    // The creation sequence: list control, view settings, program settings
    // (with the first-run questions and the time synchronisation), data file,
    // list, clock and start-up updates. False when the window cannot be made.
    bool Create();

    // CCommandTarget
    bool OnCommand(int id) override;
    bool QueryCommand(int id, State& state) const override;

    // Called by the frame when the user minimises it: with the
    // MinimizeToTimer setting on, the timer window opens (or closes) instead
    // and the result is true.
    bool MinimizeToTimer();

    // ---- the desktop: notifications and the tray icon ------------------------
    CDesktopPresence& Desktop() { return *m_desktop; }
    // The tray icon is shown: the main window may be hidden in it.
    bool IsInTray() const;

    // ---- the list ----------------------------------------------------------
    // Refills the rows from the item list through the filters, sorts them and
    // keeps the scroll position; also resets the countdown target.
    void RebuildList();
    // A row for the item at the top, with its flag image and texts.
    void InsertRow(CItem* item);
    // Rewrites columns 1 to 10 of the row from its item.
    void UpdateRowTexts(int row, CItem* item);
    // Selects the item's row alone and scrolls it into view; with no row for
    // it, nothing is selected.
    void SelectItem(CItem* item);
    int FindRow(const CItem* item) const;
    int SelectedCount() const;
    // The items of the selected rows, top row first.
    std::vector<CItem*> SelectedItems() const;
    // The items of all rows, top row first.
    std::vector<CItem*> ListedItems() const;
    void SetStatusText(const QString& text);
    // Makes the list's font from the Font setting and redraws.
    void ApplyListFont();
    // Sets the list's background to the background colour of the colours
    // setting and redraws.
    void ApplyListColors();
    // Places the display and the list: the display centred 10 pixels from
    // the top, at least the window's width less 20; the list keeps 5 pixels
    // to the window's left, right and bottom edges and starts 10 pixels below
    // the display, or 10 pixels from the top without it.
    void LayoutDisplay();
    // Where the large display sits; empty while it is not shown.
    QRect GetDisplayRect() const { return m_rcDisplay; }
    // The layout is done by the next paint, or soon after without one.
    void MarkForLayout();
    bool IsLayoutPending() const { return m_bLayoutPending; }

    // A column's width in pixels; 0 hides the column.
    int GetColumnWidth(int column) const;
    // The width a column has until the user sets one: the list's widths were
    // made for a font in which the longest remaining time and a 12-digit item
    // number just filled their 90 pixels; with a wider list font every
    // default width grows in proportion.
    int DefaultColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);

    int GetSortColumn() const { return m_nSortColumn; }
    // A header click: a column 0-10 other than the sort column becomes the
    // sort column and the rows are sorted again; there is no descending order.
    void OnColumnClick(int column);
    // Sorts the rows by the sort column.
    void SortRows();

    // ---- the clock tick and what it schedules --------------------------------
    CListClock& Clock() { return *m_clock; }

    // ---- countdowns: the large display and the timer window ----------------
    CCountdowns& Countdowns() { return *m_countdowns; }
    // The large time bar's digit geometry from a digit height; the digits
    // are drawn again and the window is laid out anew.
    void ApplyDigitHeight(int height);
    // View > Display.
    void ToggleDisplay();
    // View > Timer Window: opens the timer window in the main window's place,
    // or closes it and shows the main window again.
    void ToggleTimerWindow();
    bool IsTimerWindowOpen() const;
    // The program ends: the timer window, when open, keeps its position as
    // a close by the user does and goes; the main window stays as it is.
    void CloseTimerWindowAtExit();
    CTimerWindow* TimerWindow() const;

    // ---- updates -----------------------------------------------------------
    void UpdateSelectedItems();
    void UpdateOpenItems(int n);
    void UpdateEndedItems();
    // Waits for running updates, handing their notifications to this window.
    void WaitForUpdates();

    // ---- pages in the browser ----------------------------------------------
    void GotoItemPage(CItem* item);
    void GotoSiteHome();
    // The default URL opener: the browser launcher, and a message when no
    // browser could be started (otherwise the click would simply do nothing).
    bool OpenInBrowser(const std::string& url);
    // Opens a URL through the URL opener (OpenInBrowser unless a test set
    // another).
    void OpenUrl(const std::string& url) { m_openUrl(url); }

    // ---- adding and editing ------------------------------------------------
    // Who asked for a paste: the Paste command (menu, toolbar, Ctrl+V), which
    // says why a text on the site was refused, or the clipboard watch, which
    // only plays the sound.
    enum class PasteOrigin
    {
        Command,
        Automatic
    };
    // Edit > Paste, and the automatic paste: an item page URL on the
    // clipboard is fetched and read into a new item, which is selected.
    void PasteFromClipboard(PasteOrigin origin = PasteOrigin::Command);
    enum class PasteResult
    {
        Added,            // fetched, read and added
        AlreadyListed,    // its item is listed already, and now selected
        NotAnItemAddress, // not an item page's address
        NotRead,          // its page could not be fetched or read: nothing added
        Empty             // nothing but blanks
    };
    // A paste of this text (the clipboard's, or an address handed over from
    // the command line), with its sounds, status text and messages: the item
    // address it holds (a short link followed) is added, or found when it is
    // already watched. Only a paste by the Paste command explains a refusal.
    PasteResult PasteText(const QString& text, PasteOrigin origin = PasteOrigin::Automatic);
    // The clipboard changed: pastes when AutoPaste is set and the window is
    // not still being made.
    void OnClipboardChanged();
    // Whether the clipboard held text when it last changed.
    bool ClipboardHasText() const;
    // Item > Add: an item typed in by hand.
    void AddItem();
    // The item dialog for the item; on OK the data file is saved.
    void EditItem(CItem* item);
    // The notes dialog for the item; on OK the data file is saved.
    void EditNotes(CItem* item);

    // ---- settings dialogs --------------------------------------------------
    void Configure();
    void FontAndColors();
    void Sounds();

    // The update worker and its notices (on this window's thread).
    CWorkerNotices& WorkerNotices() { return *m_notices; }

    // ---- what the frame and the dialogs reach ------------------------------
    CItemList& GetItemList() { return *m_list; }
    const CItemList& GetItemList() const { return *m_list; }
    CProgramSettings& GetSettings() { return m_settings; }
    CTimeSync& GetTimeSync() { return m_timeSync; }
    const DateTimeSpan& GetTimeOffset() const { return m_timeSync.GetTimeOffset(); }
    bool IsOnline() const { return m_timeSync.IsOnline(); }
    bool IsBusy() const;
    QTableView* ListControl() const { return m_table; }
    CItemModel* Model() const { return m_model; }
    // The item under the last right-click.
    CItem* GetContextItem() const { return m_pContextItem; }

    // ---- seams -------------------------------------------------------------
    // The site question of the first run; returns the site number.
    void SetSiteQuestion(std::function<std::int32_t()> ask) { m_askSite = std::move(ask); }
    // The automatic version check, run by the settings load when due.
    void SetVersionCheck(std::function<void()> check) { m_versionCheck = std::move(check); }
    // Opens a URL in the web browser.
    void SetUrlOpener(std::function<void(const std::string&)> open) { m_openUrl = std::move(open); }
    // Runs a modal dialog of the window (item, notes and settings dialogs);
    // returns its result. The default is exec().
    void SetDialogRunner(std::function<int(QDialog&)> run) { m_runDialog = std::move(run); }
    // The quick start dialog at the end of creation, given the
    // ShowQuickstart flag (which it may clear).
    void SetQuickStart(std::function<void(std::uint8_t& showAtStart)> show)
    {
        m_quickStart = std::move(show);
    }
    // Runs the row context menu at a global position; returns the chosen
    // action or null. The default shows it modally.
    void SetMenuRunner(std::function<QAction*(QMenu&, const QPoint&)> run)
    {
        m_runMenu = std::move(run);
    }

    // How many of the update worker's notifications this window may fall
    // behind before the worker waits for it. With 2 the worker waits after
    // every item until the window has seen it, so a test that does not hand
    // notifications over holds the worker at the first item of a run.
    void SetNotificationAllowance(std::size_t notifications);

    // Opens the row context menu for a point of the list's viewport, as a
    // right-click there does.
    void OnRightClick(const QPoint& viewportPos);
    void OnDoubleClick(const QModelIndex& index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Selects again those of the rows selected before a refill that are still
    // listed, and puts the current row back.
    void RestoreSelection(const std::vector<CItem*>& selected, const CItem* current);
    void CreateListControl();
    void ReadViewSettings();
    void SaveViewSettings();
    void ApplyColumnWidths(const std::int32_t (&widths)[columnCount]);
    void LoadProgramSettings();
    // What Configure opens on: the program's settings with the site clock's
    // offset and site, the user ID, the column widths and the login entry.
    CConfigureDlg::Values ConfigureValues() const;
    // Makes what the user chose in Configure the window's own.
    void ApplyConfigured(const CConfigureDlg::Values& chosen);
    void LoadDataFile();
    void RunStartupUpdates();
    void ShowQuickstartIfSet();

    void ToggleFlag(std::uint32_t bit);
    void SelectWhere(const std::function<bool(const CItem&)>& keep);
    void ToggleMyItems();
    void DeleteSelected();

    CFrameHost& m_frame;
    CProgramSettings m_settings;
    CTimeSync m_timeSync;
    CSiteConnection m_connection;
    std::unique_ptr<CItemList> m_list;
    std::unique_ptr<CWorkerNotices> m_notices;
    std::unique_ptr<CUpdateRequests> m_requests;

    QTableView* m_table = nullptr;
    CItemModel* m_model = nullptr;
    CItemDelegate* m_delegate = nullptr;
    bool m_bCreated = false;
    bool m_bShuttingDown = false;
    int m_nSortColumn = defaultSortColumn;
    CItem* m_pContextItem = nullptr;
    QRect m_rcDisplay;

    std::unique_ptr<CListClock> m_clock;
    std::unique_ptr<CCountdowns> m_countdowns;
    std::unique_ptr<CDesktopPresence> m_desktop;
    bool m_bLayoutPending = false;

    std::function<std::int32_t()> m_askSite;
    std::function<void()> m_versionCheck;
    std::function<void(const std::string&)> m_openUrl;
    std::function<QAction*(QMenu&, const QPoint&)> m_runMenu;
    std::function<int(QDialog&)> m_runDialog;
    std::function<void(std::uint8_t&)> m_quickStart;

    std::unique_ptr<CClipboardWatch> m_clipboardWatch;
};
