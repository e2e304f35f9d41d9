#pragma once

#include "CClock.h"
#include "CDemoSite.h"
#include "CFrameHost.h"
#include "CItem.h"
#include "CItemView.h"
#include "CScriptedPrompter.h"
#include "CSettingsKey.h"
#include "CSoundPlayer.h"
#include "CTempHome.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The main frame as the item list window sees it, recording what it is told.
class FakeFrame : public CFrameHost
{
public:
    void SetStatusText(const QString& text) override { statusTexts.push_back(text); }
    void SetFrameTitle(const QString& title) override { titles.push_back(title); }
    bool IsFrameMinimized() const override { return minimized; }
    void HideFrame() override { hidden = true; }
    void ShowFrame() override { hidden = false; }
    void PostCommand(int id) override { posted.push_back(id); }
    void ShowHelp(int context) override { helpContexts.push_back(context); }
    QWidget* FrameWidget() override { return &widget; }

    QString LastTitle() const { return titles.empty() ? QString() : titles.back(); }

    std::vector<QString> statusTexts;
    std::vector<QString> titles;
    std::vector<int> posted;
    std::vector<int> helpContexts;
    bool minimized = false;
    bool hidden = false;
    QWidget widget;
};

// A fresh home with the demo site on loopback, a frozen clock, the scripted
// prompter and a recording sound player; the item list window is made on
// demand.
class ItemViewTest : public ::testing::Test
{
protected:
    // A Monday, noon, in local time.
    static DateTime StartTime() { return DateTime(2026, 6, 15, 12, 0, 0); }

    void SetUp() override;
    void TearDown() override;

    // A settings key as a returning user has it: site, offset and no update
    // at start, so that tests begin quietly. change edits it further.
    void StoreSettings(const std::function<void(CSettingsKey&)>& change = {});
    static void SetInt(CSettingsKey& key, const char* name, std::int32_t value);
    static void SetByte(CSettingsKey& key, const char* name, std::uint8_t value);
    static void SetDouble(CSettingsKey& key, const char* name, double value);

    // Constructs and creates the window (top level, shown, 1200 x 500).
    CItemView& MakeView();
    void DestroyView() { m_view.reset(); }
    // Destroys the window with an empty data file, for a test that makes
    // another one in the same home.
    void DestroyViewAndItems();
    CItemView& View() { return *m_view; }

    // An item ending this many seconds from now, watched in the window's
    // list (not listed until the next rebuild). With a demo site listing its
    // URL points there.
    CItem* AddItem(const std::string& description, std::int64_t endsIn, bool onSite = false);
    // Recomputes every item and rebuilds the list.
    void Refresh();
    // Moves the clock on and runs one tick.
    void AdvanceAndTick(std::int64_t ms);

    // Rows of the list, top first, as their descriptions.
    std::vector<std::string> ListedDescriptions() const;
    void SelectRows(const std::vector<int>& rows);

    // The window's list as painted, and one cell's rectangle in that image.
    QImage GrabList() const;
    QRect CellRect(int row, int column) const;

    // Waits until the list's update worker is busy with this item (the
    // worker then waits for its first notification, which only this thread
    // delivers).
    void WaitUntilUpdating(const CItem* item) const;

    CTempHome m_home;
    std::shared_ptr<CScriptedPrompter> m_prompter;
    std::shared_ptr<CRecordingSoundPlayer> m_sounds;
    CDemoSite m_site;
    FakeFrame m_frame;
    std::unique_ptr<CItemView> m_view;
    int m_siteQuestions = 0;
    int m_quickStarts = 0;
    std::int32_t m_siteAnswer = 0;
    std::vector<std::string> m_openedUrls;
};

// Saves an image under $LOTWICK_TEST_PNG_DIR when that is set, for a look.
void SavePng(const QImage& image, const std::string& name);
// Every colour found in a rectangle of an image.
std::set<QRgb> ColorsIn(const QImage& image, const QRect& rect);
// The colour most pixels of the rectangle have: a cell's background.
QRgb DominantColor(const QImage& image, const QRect& rect);
QString RgbText(QRgb rgb);
