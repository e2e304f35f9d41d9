// The data file's encoding against SQLite: 100,000 watched items written and
// read back through CArchive (in memory and as a file), and the same records
// inserted into an SQLite table in one transaction and selected back into
// CItem objects. Prints the time per item and, at the end, the ratios.
// The item list's own Save (new file, flush to disk, rename) and Load are
// measured on the same items.
//
// Reading is timed up to the filled objects; freeing them afterwards is the
// same work on both sides and is left out of both.

#include "BenchArguments.h"
#include "BenchMedianReporter.h"
#include "CArchive.h"
#include "CItem.h"
#include "CItemList.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#ifdef LOTWICK_HAVE_SQLITE
#include <sqlite3.h>
#endif

namespace
{
// Also the divisor of the per-item figures, so the benchmarks must handle exactly this many items
// in each iteration.
constexpr int itemCount = 100000;

using Items = std::vector<std::unique_ptr<CItem>>;

// A small deterministic generator, so every run measures the same data.
class Random
{
public:
    // One step of a linear congruential generator; the multiplication wraps modulo 2^64 by intent.
    // The shift drops the low bits, which repeat after short periods in such a generator, and
    // leaves a number of 31 bits.
    std::uint32_t Next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(m_state >> 33);
    }
    // A number from 0 to n - 1. n must not be 0, as it is the divisor.
    std::uint32_t Below(std::uint32_t n) { return Next() % n; }

private:
    // The fixed start value is what makes the data repeat. A second Random would deliver the same
    // sequence again, so MakeItems passes one object along by reference.
    std::uint64_t m_state = 0x5EEDULL;
};

// A price below maxDollars, which must be above 0. The cents are padded to two digits: 7 and 5
// give "US $7.05".
std::string Price(Random& r, std::uint32_t maxDollars)
{
    char text[32];
    std::snprintf(text, sizeof text, "US $%u.%02u", r.Below(maxDollars), r.Below(100));
    return text;
}

// Builds the list that both storage formats write and the read checks compare with. The fields
// vary in length and some stay unset in part of the items, so the records are not all the same
// size. The order of the draws decides the data: a draw added or moved changes all the values
// after it, and with them the comparison with earlier figures.
Items MakeItems()
{
    static const char* const words[] = {
        "Vintage", "Omega",  "Seamaster", "Automatic", "Mens",   "Watch",   "Steel",  "1968",
        "NEW",     "Sealed", "Nikon",     "F3",        "Camera", "Body",    "Lens",   "50mm",
        "Apple",   "iPod",   "Classic",   "160GB",     "Black",  "Rare",    "Lot",    "Of",
        "LEGO",    "Star",   "Wars",      "Complete",  "Boxed",  "Antique", "Silver", "Sterling",
        "Fender",  "Guitar", "Mint",      "Signed",    "Gold",   "Ring",    "Size",   "9"};
    static const char* const sellers[] = {"retro_treasures99", "camera-outlet", "gadgetbarn",
                                          "joes_attic",        "silverline_uk", "vintagefinds"};
    Random r;
    Items items;
    items.reserve(itemCount);
    for (int i = 0; i < itemCount; ++i)
    {
        auto item = std::make_unique<CItem>();
        std::string title;
        // Adds whole words until the title has 56 characters or more. At 55 the longest word, with
        // nine letters, and its space bring it to 65, so the cut to 80 below never shortens a
        // title built from these words.
        while (title.size() < 56)
        {
            if (!title.empty())
                title += ' ';
            title += words[r.Below(std::size(words))];
        }
        item->m_strDescription = title.substr(0, 80);
        // The step makes every address different, and the numbers keep 12 digits up to the last
        // item, so the addresses all have the same length.
        item->m_strUrl = "http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=" +
                         std::to_string(270680279290ULL + 7919ULL * i);
        item->m_strPrice = Price(r, 900);
        char bidder[16];
        // The longest result, such as "a***b (1999)", has 12 characters and fits the buffer with
        // its terminator.
        std::snprintf(bidder, sizeof bidder, "%c***%c (%u)", 'a' + r.Below(26), 'a' + r.Below(26),
                      r.Below(2000));
        item->m_strBidder = bidder;
        item->m_strSeller = sellers[r.Below(std::size(sellers))];
        item->m_strShipping = r.Below(4) == 0 ? "Free shipping" : Price(r, 20);
        // About a third of the items get this price and a fifth get notes; the others keep what
        // the constructor set.
        if (r.Below(3) == 0)
            item->m_strBuyItNow = Price(r, 1200);
        if (r.Below(5) == 0)
            item->m_strNotes = "max bid " + Price(r, 500) + ", snipe at 10 s";
        // In days: one minute more for each item, plus a random time of less than a day. The dates
        // thus spread over about 70 days and are not in strict order.
        item->m_dtEnd = DateTime(40400.0 + i / 1440.0 + r.Below(86400) / 86400.0);
        // 0 to 7, so any combination of the three lowest bits occurs.
        item->m_nFlags = r.Below(8);
        item->m_bDontUpdate = r.Below(10) == 0;
        item->m_bMyItem = r.Below(20) == 0;
        item->m_bEndedUpdated = r.Below(2);
        items.push_back(std::move(item));
    }
    return items;
}

// The data file: the count, then each item as an object.
void WriteItems(CArchive& ar, const Items& items)
{
    // ReadItems expects the same layout: a 32-bit count, then that many objects.
    ar << static_cast<std::int32_t>(items.size());
    for (const auto& item : items)
        ar.WriteObject(item.get());
}

// Reads what WriteItems wrote. The vector takes ownership of the objects as they arrive.
Items ReadItems(CArchive& ar)
{
    std::int32_t count = 0;
    ar >> count;
    Items items;
    // A count of zero or below reserves nothing, and the loop then reads no item. The conversion
    // to an unsigned size must not see a negative count, which would become a huge one.
    items.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (std::int32_t i = 0; i < count; ++i)
        items.emplace_back(static_cast<CItem*>(ar.ReadObject(&CItem::classRecord)));
    return items;
}

// Compares position by position, so both formats must return the items in the order they were
// written. The dates are compared as exact doubles: a value rounded on its way through a format
// counts as a difference.
bool SameItems(const Items& a, const Items& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const CItem& x = *a[i];
        const CItem& y = *b[i];
        if (x.m_strDescription != y.m_strDescription || x.m_strUrl != y.m_strUrl ||
            x.m_strPrice != y.m_strPrice || x.m_strBidder != y.m_strBidder ||
            x.m_strSeller != y.m_strSeller || x.m_strShipping != y.m_strShipping ||
            x.m_strBuyItNow != y.m_strBuyItNow || x.m_strNotes != y.m_strNotes ||
            x.m_dtEnd.m_dt != y.m_dtEnd.m_dt || x.m_dtEnd.m_status != y.m_dtEnd.m_status ||
            x.m_nFlags != y.m_nFlags || x.m_bDontUpdate != y.m_bDontUpdate ||
            x.m_bMyItem != y.m_bMyItem || x.m_bEndedUpdated != y.m_bEndedUpdated)
            return false;
    }
    return true;
}

// Everything the benchmarks share, made once.
struct Data
{
    // The items are made in the initializer, before the body encodes them into archiveBytes. That
    // string is the input of the memory read and gives the byte count for the throughput figures.
    Data() : items(MakeItems())
    {
        char pattern[] = "/tmp/lotwick-bench-XXXXXX";
        // mkdtemp writes the folder's real name over the X's, which is why the pattern is a local
        // array and not a pointer to a literal.
        if (mkdtemp(pattern) == nullptr)
        {
            std::perror("mkdtemp");
            std::exit(1);
        }
        folder = pattern;
        archivePath = folder + "/Lotwk.510";
        sqlitePath = folder + "/items.sqlite";
        CArchive ar(archiveBytes);
        WriteItems(ar, items);
        ar.Close();
    }
    // Takes the benchmark files away with the folder, and also the settings and data folders that
    // MakeList places in it.
    ~Data() { std::filesystem::remove_all(folder); }

    Items items;
    std::string archiveBytes;
    std::string folder;
    std::string archivePath;
    std::string sqlitePath;
};

// Registered benchmark functions receive nothing but the state, so they reach the shared data
// through this pointer. main sets it before the run; it does not own the object.
Data* data = nullptr;

// Called at the end of a timed pass that filled items. Without it their destructors would run at
// the end of the loop body, while the clock is going.
void FreeUntimed(benchmark::State& state, Items& items)
{
    state.PauseTiming();
    // The swap leaves items empty and hands the contents to the temporary, which dies at the end
    // of this statement, still inside the pause. clear() would free the objects but keep the
    // vector's buffer until later.
    Items().swap(items);
    state.ResumeTiming();
}

void SetItemCounters(benchmark::State& state)
{
    // The flags multiply the value by the iterations, divide by the elapsed time and invert the
    // result, which gives seconds per item. An iteration of 50 ms comes out as 0.05 / 100,000, or
    // 500 ns.
    state.counters["per_item"] = benchmark::Counter(
        itemCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ArchiveWriteMemory(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Inside the loop, so growing the string from nothing and freeing it again are both part
        // of the time.
        std::string bytes;
        CArchive ar(bytes);
        WriteItems(ar, data->items);
        ar.Close();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(data->archiveBytes.size()));
    SetItemCounters(state);
}

// The same into a string that keeps its capacity from the run before: the
// difference to ArchiveWriteMemory is the fresh 20 MB string, whose pages the
// kernel has to supply each time.
void ArchiveWriteMemoryKept(benchmark::State& state)
{
    // Outside the loop: clear() empties it but leaves the buffer, so after the first iteration the
    // string no longer has to grow.
    std::string bytes;
    for (auto _ : state)
    {
        bytes.clear();
        CArchive ar(bytes);
        WriteItems(ar, data->items);
        ar.Close();
        benchmark::DoNotOptimize(bytes.data());
    }
    SetItemCounters(state);
}

void ArchiveReadMemory(benchmark::State& state)
{
    for (auto _ : state)
    {
        CArchive ar{std::string_view(data->archiveBytes)};
        Items items = ReadItems(ar);
        benchmark::DoNotOptimize(items.data());
        FreeUntimed(state, items);
    }
    // One more read after the loop checks the result without adding to the time. A mismatch marks
    // the benchmark as failed, so that a fast but wrong reader yields no figure.
    CArchive ar{std::string_view(data->archiveBytes)};
    if (!SameItems(ReadItems(ar), data->items))
        state.SkipWithError("items read back differ");
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(data->archiveBytes.size()));
    SetItemCounters(state);
}

void ArchiveWriteFile(benchmark::State& state)
{
    for (auto _ : state)
    {
        // A new file each time, as for SQLite: rewriting a cut-down file makes
        // ext4 start writing it back at close, and both would pay for that.
        std::filesystem::remove(data->archivePath);
        std::FILE* file = std::fopen(data->archivePath.c_str(), "wb");
        if (file == nullptr)
        {
            state.SkipWithError("cannot open the file for writing");
            break;
        }
        CArchive ar(file, CArchive::store);
        WriteItems(ar, data->items);
        // The archive is closed first, while its file is still open, and the result is kept until
        // the file is closed too.
        const bool written = ar.Close();
        // fclose stands first so that it runs even when the archive reported a failure. Its own
        // result matters as well: buffered bytes may reach the file only here.
        if (std::fclose(file) != 0 || !written)
        {
            state.SkipWithError("writing failed");
            break;
        }
    }
    SetItemCounters(state);
}

// The item list in its own data folder; settings go to the same folder.
std::unique_ptr<CItemList> MakeList()
{
    // Set before the list is constructed, and replacing values from the user's environment, so
    // that the benchmark stays away from the user's own list and settings. Every call names the
    // same folders, which lets a later list find the file that an earlier one saved.
    setenv("XDG_CONFIG_HOME", (data->folder + "/config").c_str(), 1);
    setenv("LOTWICK_MACHINE_CONFIG_DIR", (data->folder + "/machine").c_str(), 1);
    setenv("XDG_DATA_HOME", (data->folder + "/data").c_str(), 1);
    return std::make_unique<CItemList>();
}

void ItemListSave(benchmark::State& state)
{
    auto list = MakeList();
    // The list gets copies; the shared items stay as they are for the other benchmarks. Filling it
    // happens before the loop and is not timed.
    for (const auto& item : data->items)
        list->Add(new CItem(*item));
    for (auto _ : state)
    {
        if (!list->Save())
        {
            state.SkipWithError("saving failed");
            break;
        }
    }
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(list->GetDataFilePath()));
    SetItemCounters(state);
}

void ItemListLoad(benchmark::State& state)
{
    {
        // Writes the file that the loop loads. The block ends the life of this list before the
        // heap is measured, so its items are not held in memory during the run.
        auto list = MakeList();
        for (const auto& item : data->items)
            list->Add(new CItem(*item));
        list->Save();
    }
    std::size_t heldBytes = 0;
    for (auto _ : state)
    {
        // Making the list is not part of loading it, so the clock stands still until just before
        // Load.
        state.PauseTiming();
        auto list = MakeList();
        // The bytes malloc has handed out at this moment. Taken after the list was made, so the
        // list's own set-up does not count as part of the items.
        const std::size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        list->Load();
        benchmark::DoNotOptimize(list->GetCount());
        state.PauseTiming();
        // What the loaded list holds on the heap, with the texts the window
        // computes for every item once the list is loaded.
        list->RefreshEndTexts(DateTimeSpan());
        list->RecomputeAll(DateTimeSpan());
        // Assigned, not added up: the figure reported is that of the last iteration. It must be
        // taken before the list is reset, or the difference would no longer contain the items.
        heldBytes = mallinfo2().uordblks - before;
        if (list->GetCount() != data->items.size())
            state.SkipWithError("items read back differ");
        // Freed while the clock is still paused. The clock must run again before the iteration
        // ends, because the next one begins by pausing it.
        list.reset();
        state.ResumeTiming();
    }
    SetItemCounters(state);
    // The two counters set memory against disk for the same items: 50,000,000 bytes held would
    // show as 500 per item.
    state.counters["heap_per_item"] =
        static_cast<double>(heldBytes) / static_cast<double>(itemCount);
    // This list is made just to ask for the path; nothing is loaded into it.
    state.counters["file_per_item"] =
        static_cast<double>(std::filesystem::file_size(MakeList()->GetDataFilePath())) /
        static_cast<double>(itemCount);
}

void ArchiveReadFile(benchmark::State& state)
{
    {
        // The file is written here, once and untimed, so the benchmark does not depend on
        // ArchiveWriteFile having run before it or having been selected at all.
        std::FILE* file = std::fopen(data->archivePath.c_str(), "wb");
        CArchive ar(file, CArchive::store);
        WriteItems(ar, data->items);
        ar.Close();
        std::fclose(file);
    }
    for (auto _ : state)
    {
        std::FILE* file = std::fopen(data->archivePath.c_str(), "rb");
        if (file == nullptr)
        {
            state.SkipWithError("cannot open the file for reading");
            break;
        }
        Items items;
        {
            // The inner block ends the archive before fclose, as it works on the same open file.
            CArchive ar(file, CArchive::load);
            items = ReadItems(ar);
        }
        std::fclose(file);
        benchmark::DoNotOptimize(items.data());
        FreeUntimed(state, items);
    }
    SetItemCounters(state);
}

#ifdef LOTWICK_HAVE_SQLITE
// The 16 columns stand in the order of the parameters in SqliteInsert, whose statement names no
// columns: a column added or moved here has to be added or moved there too.
const char* const createTable =
    "CREATE TABLE items (id INTEGER PRIMARY KEY, version INTEGER, end_status INTEGER, "
    "end_date REAL, description TEXT, bidder TEXT, price TEXT, url TEXT, seller TEXT, "
    "flags INTEGER, buy_it_now TEXT, notes TEXT, shipping TEXT, dont_update INTEGER, "
    "my_item INTEGER, ended_updated INTEGER)";

bool Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BindText(sqlite3_stmt* st, int column, const std::string& text)
{
    // SQLITE_STATIC makes SQLite use the string's own bytes without a copy, so the text must stay
    // alive and unchanged until the row has been inserted. The items do, as they are not touched
    // during the insert. Parameter numbers start at 1.
    sqlite3_bind_text(st, column, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// A fresh table filled in one transaction through one prepared statement.
// No sync to disk: the archive does not sync either.
bool SqliteInsert(sqlite3* db, const Items& items)
{
    if (!Exec(db, "PRAGMA synchronous=OFF") || !Exec(db, "DROP TABLE IF EXISTS items") ||
        !Exec(db, createTable) || !Exec(db, "BEGIN"))
        return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO items VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                           "?11, ?12, ?13, ?14, ?15, ?16)",
                           -1, &st, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    // Numbered in list order, so that ORDER BY id in SqliteSelect brings the items back in the
    // order SameItems needs.
    std::int64_t id = 1;
    for (const auto& item : items)
    {
        sqlite3_bind_int64(st, 1, id++);
        sqlite3_bind_int(st, 2, CItem::recordVersion);
        sqlite3_bind_int(st, 3, item->m_dtEnd.m_status);
        sqlite3_bind_double(st, 4, item->m_dtEnd.m_dt);
        BindText(st, 5, item->m_strDescription);
        BindText(st, 6, item->m_strBidder);
        BindText(st, 7, item->m_strPrice);
        BindText(st, 8, item->m_strUrl);
        BindText(st, 9, item->m_strSeller);
        // Bound as 64 bits because the flags are unsigned: bound as a plain int, a value with the
        // top bit set would be stored as a negative number.
        sqlite3_bind_int64(st, 10, item->m_nFlags);
        BindText(st, 11, item->m_strBuyItNow);
        BindText(st, 12, item->m_strNotes);
        BindText(st, 13, item->m_strShipping);
        sqlite3_bind_int(st, 14, item->m_bDontUpdate);
        sqlite3_bind_int(st, 15, item->m_bMyItem);
        sqlite3_bind_int(st, 16, item->m_bEndedUpdated);
        if (sqlite3_step(st) != SQLITE_DONE)
        {
            ok = false;
            break;
        }
        // A statement that has been stepped must be reset before it takes new values. The old
        // bindings survive the reset, but the next round replaces all 16.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // COMMIT stands first so that it ends the transaction even after a failed row; the result is
    // then still false.
    return Exec(db, "COMMIT") && ok;
}

void ColumnText(sqlite3_stmt* st, int column, std::string& text)
{
    // For an SQL NULL the pointer is null and the length 0, which gives an empty string. The text
    // is fetched before its length, since fetching it may convert the value, and it is copied
    // because SQLite's buffer lasts only until the next step.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    text.assign(bytes != nullptr ? bytes : "",
                static_cast<std::size_t>(sqlite3_column_bytes(st, column)));
}

// Appends the rows to items, building the same objects as the archive does so that both sides do
// comparable work. Result columns count from 0, unlike the parameters of the insert. On failure
// items may hold the rows read so far.
bool SqliteSelect(sqlite3* db, Items& items)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT end_status, end_date, description, bidder, price, url, "
                           "seller, flags, buy_it_now, notes, shipping, dont_update, my_item, "
                           "ended_updated FROM items ORDER BY id",
                           -1, &st, nullptr) != SQLITE_OK)
        return false;
    // Declared outside the loop because its last value tells a complete read, SQLITE_DONE, from
    // one that broke off with an error.
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    {
        auto item = std::make_unique<CItem>();
        item->m_dtEnd.m_status = static_cast<DateTime::Status>(sqlite3_column_int(st, 0));
        item->m_dtEnd.m_dt = sqlite3_column_double(st, 1);
        ColumnText(st, 2, item->m_strDescription);
        ColumnText(st, 3, item->m_strBidder);
        ColumnText(st, 4, item->m_strPrice);
        ColumnText(st, 5, item->m_strUrl);
        ColumnText(st, 6, item->m_strSeller);
        item->m_nFlags = static_cast<std::uint32_t>(sqlite3_column_int64(st, 7));
        ColumnText(st, 8, item->m_strBuyItNow);
        ColumnText(st, 9, item->m_strNotes);
        ColumnText(st, 10, item->m_strShipping);
        item->m_bDontUpdate = sqlite3_column_int(st, 11);
        item->m_bMyItem = sqlite3_column_int(st, 12);
        item->m_bEndedUpdated = sqlite3_column_int(st, 13);
        items.push_back(std::move(item));
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

sqlite3* Open(const std::string& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
    {
        // A failed sqlite3_open usually still leaves a handle, which has to be closed as well. On
        // success the caller owns the connection and closes it.
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

void SqliteWriteMemory(benchmark::State& state)
{
    for (auto _ : state)
    {
        sqlite3* db = Open(":memory:");
        const bool ok = db != nullptr && SqliteInsert(db, data->items);
        // Closed before the result is looked at, so the failure path needs no clean-up of its own;
        // closing a null handle does nothing. Opening and closing the database are part of the
        // time.
        sqlite3_close(db);
        if (!ok)
        {
            state.SkipWithError("SQLite insert failed");
            break;
        }
    }
    SetItemCounters(state);
}

void SqliteWriteFile(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Starts from a new file each time, like ArchiveWriteFile. With the old file SQLite would
        // also have to drop the table of the previous iteration.
        std::filesystem::remove(data->sqlitePath);
        sqlite3* db = Open(data->sqlitePath);
        const bool ok = db != nullptr && SqliteInsert(db, data->items);
        sqlite3_close(db);
        if (!ok)
        {
            state.SkipWithError("SQLite insert failed");
            break;
        }
    }
    SetItemCounters(state);
}

void SqliteReadMemory(benchmark::State& state)
{
    // One connection for the whole benchmark: a :memory: database exists only as long as its
    // connection, so it cannot be filled here and opened again in the loop.
    sqlite3* db = Open(":memory:");
    if (db == nullptr || !SqliteInsert(db, data->items))
        state.SkipWithError("SQLite insert failed");
    for (auto _ : state)
    {
        Items items;
        items.reserve(itemCount);
        if (!SqliteSelect(db, items))
        {
            state.SkipWithError("SQLite select failed");
            break;
        }
        benchmark::DoNotOptimize(items.data());
        FreeUntimed(state, items);
    }
    // The same check as in ArchiveReadMemory, outside the time. It must run before the connection
    // is closed.
    Items check;
    if (SqliteSelect(db, check) && !SameItems(check, data->items))
        state.SkipWithError("items read back differ");
    sqlite3_close(db);
    SetItemCounters(state);
}

void SqliteReadFile(benchmark::State& state)
{
    {
        // Fills the file once, untimed, and closes it, so that each iteration starts from a closed
        // database.
        std::filesystem::remove(data->sqlitePath);
        sqlite3* db = Open(data->sqlitePath);
        const bool ok = db != nullptr && SqliteInsert(db, data->items);
        sqlite3_close(db);
        if (!ok)
            state.SkipWithError("SQLite insert failed");
    }
    for (auto _ : state)
    {
        // Opened anew in each iteration, as ArchiveReadFile opens its file, so both times include
        // it.
        sqlite3* db = Open(data->sqlitePath);
        Items items;
        items.reserve(itemCount);
        const bool ok = db != nullptr && SqliteSelect(db, items);
        sqlite3_close(db);
        if (!ok)
        {
            state.SkipWithError("SQLite select failed");
            break;
        }
        benchmark::DoNotOptimize(items.data());
        FreeUntimed(state, items);
    }
    SetItemCounters(state);
}
#endif

// The figures, and the ratios at the end.
class SummaryReporter : public BenchMedianReporter
{
public:
    // Call it after the run, when the medians are known. A ratio below 1 means the archive was
    // faster: 0.250 is a quarter of SQLite's time.
    void PrintRatios() const
    {
        struct Pair
        {
            const char* what;
            const char* archive;
            const char* sqlite;
        };
        // The names must match the benchmark functions registered below, since the times are
        // looked up by them. Several rows share one SQLite benchmark, because the archive side has
        // more variants.
        const Pair pairs[] = {
            {"write, memory", "ArchiveWriteMemory", "SqliteWriteMemory"},
            {"write, memory (string kept)", "ArchiveWriteMemoryKept", "SqliteWriteMemory"},
            {"write, file", "ArchiveWriteFile", "SqliteWriteFile"},
            {"read, memory", "ArchiveReadMemory", "SqliteReadMemory"},
            {"read, file", "ArchiveReadFile", "SqliteReadFile"},
            {"item list Save (atomic)", "ItemListSave", "SqliteWriteFile"},
            {"item list Load", "ItemListLoad", "SqliteReadFile"},
        };
        bool header = false;
        for (const Pair& p : pairs)
        {
            const double ratio = Ratio(p.archive, p.sqlite);
            // A negative value marks a pair that cannot be compared, and its row is left out.
            if (ratio < 0)
                continue;
            // Printed with the first row that has a ratio, so that no heading stands over an empty
            // table; if none was found, the line after the loop says so.
            if (!header)
            {
                std::printf("\nCArchive time / SQLite time (%d items, median real times; "
                            "target at most 0.25):\n",
                            itemCount);
                header = true;
            }
            std::printf("  %-28s %.3f\n", p.what, ratio);
        }
        if (!header)
            std::printf("\nNo SQLite figures to compare with.\n");
    }
};
} // namespace

// These settings are the same for all benchmarks, so that the ratios compare like with like. Real
// time counts the waiting for files, which CPU time would leave out; with three repetitions a
// single disturbed run does not decide the median.
BENCHMARK(ArchiveWriteMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly();
BENCHMARK(ArchiveWriteMemoryKept)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly();
BENCHMARK(ArchiveWriteFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly();
BENCHMARK(ArchiveReadMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly();
BENCHMARK(ArchiveReadFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly();
BENCHMARK(ItemListSave)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly();
BENCHMARK(ItemListLoad)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly();
#ifdef LOTWICK_HAVE_SQLITE
// Registered only when SQLite is built in. Without these the archive benchmarks still run, but
// PrintRatios finds no partner for them.
BENCHMARK(SqliteWriteMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly();
BENCHMARK(SqliteWriteFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly();
BENCHMARK(SqliteReadMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly();
BENCHMARK(SqliteReadFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly();
#endif

int main(int argc, char** argv)
{
    // Comes before the data is made, so that a wrong argument ends the program without the work of
    // building the items and without leaving a temporary folder.
    if (!InitializeBenchmarks(argc, argv))
        return 1;
    // Lives on the stack of main for the whole run; its destructor removes the folder when main
    // returns.
    Data shared;
    data = &shared;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Needs the reporter that was passed to the run, as the times are collected in it.
    reporter.PrintRatios();
    benchmark::Shutdown();
    data = nullptr;
    return 0;
}
