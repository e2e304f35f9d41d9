#include "ItemViewTestSupport.h"

#include "CItemList.h"
#include "CItemModel.h"
#include "CListClock.h"
#include "Cp1252.h"
#include "SettingsKeyAccess.h"

#include <QDir>
#include <QHeaderView>
#include <QTableView>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

void ItemViewTest::SetUp()
{
    ASSERT_TRUE(m_home.isValid());
    m_prompter = std::make_shared<CScriptedPrompter>();
    CPrompter::Install(m_prompter);
    m_sounds = std::make_shared<CRecordingSoundPlayer>();
    CSoundPlayer::Install(m_sounds);
    // Widened to 64 bits before the multiplication, since the milliseconds of a date in 2026,
    // about 1.78 trillion, do not fit in 32.
    CClock::Freeze(static_cast<std::int64_t>(StartTime().ToUnixTime()) * 1000);
    CDemoSite::Options options;
    options.sampleItems = false;
    ASSERT_TRUE(m_site.Start(options));
    ASSERT_TRUE(m_site.WriteHostSettings());
}

void ItemViewTest::TearDown()
{
    // The window goes first, while the demo site, the sound recorder and the frozen clock it may
    // still use are in place.
    m_view.reset();
    m_site.Stop();
    CSoundPlayer::Install(nullptr);
    CClock::UseSystem();
}

void ItemViewTest::SetInt(CSettingsKey& key, const char* name, std::int32_t value)
{
    // The value is stored as its raw bytes in the machine's own byte order, so the parameter type
    // fixes the stored size: four bytes here, one in SetByte and eight in SetDouble.
    key.SetBinary(name, &value, sizeof value);
}

void ItemViewTest::SetByte(CSettingsKey& key, const char* name, std::uint8_t value)
{
    key.SetBinary(name, &value, sizeof value);
}

void ItemViewTest::SetDouble(CSettingsKey& key, const char* name, double value)
{
    key.SetBinary(name, &value, sizeof value);
}

void ItemViewTest::StoreSettings(const std::function<void(CSettingsKey&)>& change)
{
    auto key = CreateSettingsKey();
    ASSERT_TRUE(key);
    SetInt(*key, "eBaySite", 0);
    SetDouble(*key, "TimeOffset", 0.0);
    SetDouble(*key, "VersionCheckDate", StartTime().m_dt);
    SetInt(*key, "UpdateEndedOnStart", 0);
    // Runs after the defaults, so change can overwrite any of them, and before Flush, so that its
    // edits are written too.
    if (change)
        change(*key);
    ASSERT_TRUE(key->Flush());
}

CItemView& ItemViewTest::MakeView()
{
    m_view = std::make_unique<CItemView>(m_frame);
    m_view->SetSiteQuestion(
        [this]
        {
            ++m_siteQuestions;
            return m_siteAnswer;
        });
    m_view->SetUrlOpener([this](const std::string& url) { m_openedUrls.push_back(url); });
    m_view->SetQuickStart([this](std::uint8_t&) { ++m_quickStarts; });
    m_view->resize(1200, 500);
    // The worker keeps in step with this thread: the tests look at it, or
    // stop it, at the first item of a run while they hand nothing over.
    m_view->SetNotificationAllowance(2);
    EXPECT_TRUE(m_view->Create());
    m_view->show();
    return *m_view;
}

void ItemViewTest::DestroyViewAndItems()
{
    // The order matters: the update run must be over before the items it may be working on are
    // removed, the rows are then rebuilt from the empty list, and only after that is the file
    // saved.
    m_view->WaitForUpdates();
    m_view->GetItemList().RemoveAll();
    m_view->RebuildList();
    EXPECT_TRUE(m_view->GetItemList().Save());
    m_view.reset();
}

CItem* ItemViewTest::AddItem(const std::string& description, std::int64_t endsIn, bool onSite)
{
    auto* item = new CItem;
    item->m_strDescription = description;
    // The seconds pass through int, so endsIn must fit in it. A negative value gives an item that
    // has already ended.
    item->m_dtEnd = DateTime::Now() + DateTimeSpan(0, 0, 0, static_cast<int>(endsIn));
    if (onSite)
    {
        CDemoSite::Item listing;
        listing.title = description;
        listing.endsInSeconds = endsIn;
        item->m_strUrl = m_site.AddItem(CDemoSite::UnitedStates, listing);
    }
    // The list takes the item from here; the returned pointer serves the test for looking at it
    // and must not be used once the list has dropped it.
    m_view->GetItemList().Add(item);
    return item;
}

void ItemViewTest::Refresh()
{
    CItemList& list = m_view->GetItemList();
    list.RefreshEndTexts(m_view->GetTimeOffset());
    list.RecomputeAll(m_view->GetTimeOffset());
    // Comes last, so that the rows are built from the recomputed items.
    m_view->RebuildList();
}

void ItemViewTest::AdvanceAndTick(std::int64_t ms)
{
    CClock::Advance(ms);
    m_view->Clock().OnTick();
}

std::vector<std::string> ItemViewTest::ListedDescriptions() const
{
    std::vector<std::string> descriptions;
    for (CItem* item : m_view->ListedItems())
        descriptions.push_back(item->m_strDescription);
    return descriptions;
}

void ItemViewTest::SelectRows(const std::vector<int>& rows)
{
    QTableView* table = m_view->ListControl();
    // The Select flag below adds to the selection, so rows left from an earlier call have to be
    // cleared first.
    table->clearSelection();
    for (int row : rows)
        table->selectionModel()->select(m_view->Model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QImage ItemViewTest::GrabList() const
{
    // Grabbing the viewport leaves the headers out, so the image shares its origin with the
    // rectangles of CellRect. The two match pixel for pixel at a device pixel ratio of 1.
    return m_view->ListControl()->viewport()->grab().toImage().convertToFormat(
        QImage::Format_RGB32);
}

QRect ItemViewTest::CellRect(int row, int column) const
{
    const QTableView* table = m_view->ListControl();
    return QRect(table->columnViewportPosition(column), table->rowViewportPosition(row),
                 table->columnWidth(column), table->rowHeight(row));
}

void SavePng(const QImage& image, const std::string& name)
{
    const char* dir = std::getenv("LOTWICK_TEST_PNG_DIR");
    if (!dir || !*dir)
        return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QString::fromStdString(name));
}

void ItemViewTest::WaitUntilUpdating(const CItem* item) const
{
    const CItemList& list = m_view->GetItemList();
    // The worker goes no further than the first item of its run while this
    // thread hands no notification over (MakeView keeps it in step), so the
    // item comes unless it is not the first; a worker held at another item
    // holds the list busy for good, hence the limit.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (list.GetUpdatingItem() != item)
    {
        // Queued work keeps the queue filled or the list busy until the run
        // is over; once both are clear the item is not coming.
        if ((list.QueueLength() == 0 && !list.IsBusy()) ||
            std::chrono::steady_clock::now() > giveUp)
        {
            ADD_FAILURE() << "the worker is not updating that item";
            return;
        }
        std::this_thread::yield();
    }
}

std::set<QRgb> ColorsIn(const QImage& image, const QRect& rect)
{
    std::set<QRgb> colors;
    // Clipped to the image, so a cell that is partly out of view counts only its visible pixels,
    // and one wholly outside gives an empty set.
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            colors.insert(image.pixel(x, y) | 0xFF000000u);
    return colors;
}

QRgb DominantColor(const QImage& image, const QRect& rect)
{
    std::map<QRgb, int> counts;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    QRgb dominant = 0;
    // Starts below any count, so the first colour is always taken. On a tie the colour with the
    // lowest value stays, because the map runs in ascending order. An empty area returns 0, which
    // no counted colour equals, since those all have full alpha.
    int most = -1;
    for (const auto& [rgb, count] : counts)
        if (count > most)
        {
            dominant = rgb;
            most = count;
        }
    return dominant;
}

QString RgbText(QRgb rgb)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
}
