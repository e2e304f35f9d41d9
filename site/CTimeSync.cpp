#include "CTimeSync.h"

#include "CDateHeaderClock.h"
#include "CHttpSession.h"
#include "CItemList.h"
#include "CPrompter.h"
#include "CSiteTable.h"
#include "Cp1252.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <memory>

namespace
{

constexpr const char* offlineMessage = QT_TRANSLATE_NOOP(
    "CTimeSync",
    "Lotwick was not able to connect to eBay to calculate the time offset.  Lotwick will now run "
    "in offline mode.  No internet operations will be available.  To go back into online mode, "
    "first make sure you are connected to the internet, then select Tools->Refresh Time Offset.");

constexpr std::string_view usAnchor = "The official eBay Time is now:</p>";
constexpr std::string_view usMarker = "<p><b>";

// Where the time text of the site's page begins: just after its marker, or
// npos when the marker is missing.
std::size_t FindAfterMarker(int site, std::string_view page)
{
    std::string_view marker;
    std::size_t from = 0;
    switch (site)
    {
    case 1:
        marker = "<B>eBay - Australia</B><BR><font size=\"2\">";
        break;
    case 2:
        marker = "<B>eBay UK</B><BR><font size=\"2\">";
        break;
    case 3:
        marker = "<B>eBay Canada</B><BR><font size=\"2\">";
        break;
    default:
        // The marker used here names no site, so the search for it starts behind the anchor
        // sentence. Site 0 and every number outside 1 to 3 take this path.
        from = page.find(usAnchor);
        if (from == std::string_view::npos)
            return from;
        from += usAnchor.size();
        marker = usMarker;
        break;
    }
    const std::size_t at = page.find(marker, from);
    return at == std::string_view::npos ? at : at + marker.size();
}

} // namespace

bool CTimeSync::ReadOfficialTime(int site, std::string_view page, DateTime& time)
{
    std::size_t start = FindAfterMarker(site, page);
    if (start == std::string_view::npos)
        return false;
    // The day name and its comma come first.
    const std::size_t comma = page.find(", ", start);
    if (comma == std::string_view::npos)
        return false;
    // Skips the comma and its blank. From "Monday, Jun 15, 2026 12:00:00 PDT</font>" this keeps
    // "Jun 15, 2026 12:00:00 PDT</font>"; the steps below then cut the tag and the zone word.
    std::string_view text = page.substr(comma + 2);
    if (const std::size_t tag = text.find('<'); tag != std::string_view::npos)
        text = text.substr(0, tag);
    // The last word is the time zone's name.
    if (const std::size_t space = text.rfind(' '); space != std::string_view::npos)
        text = text.substr(0, space);
    // Parsed into a local first, so the caller's time stays untouched when the text cannot be
    // read.
    DateTime parsed;
    if (!parsed.ParseDateTime(text))
        return false;
    time = parsed;
    return true;
}

bool CTimeSync::SyncTimeOffset()
{
    const std::string timeUrl = CSiteTable::TimeUrl(m_nSite);
    if (SyncFromTimePage())
    {
        std::cerr << "Lotwick: time offset read from the official time page " << timeUrl << "\n";
        return true;
    }
    // Today's site may have no time page, but every answer of it carries its
    // clock in the Date header.
    const std::string home = CSiteTable::HomeUrl(m_nSite);
    if (const auto seconds = CDateHeaderClock::Measure(home, CSiteTable::Language(m_nSite)))
    {
        SetTimeOffset(DateTimeSpan(*seconds / 86'400.0));
        std::cerr << "Lotwick: time offset measured from the Date headers of " << home << "\n";
        return true;
    }
    std::cerr << "Lotwick: the site's clock could not be read, neither from " << timeUrl
              << " nor from the Date headers of " << home << "\n";
    return false;
}

bool CTimeSync::SyncFromTimePage()
{
    const CHttpResult result = CHttpSession().Get(
        CSiteTable::TimeUrl(m_nSite), timePageBufferSize - 1, CSiteTable::Language(m_nSite));
    if (!result.completed)
        return false;
    const DateTime now = DateTime::Now();

    // The page is read as text: it ends at its first zero byte.
    auto buffer = std::make_unique<char[]>(timePageBufferSize);
    const std::size_t length = std::min(result.body.size(), timePageBufferSize - 1);
    std::memcpy(buffer.get(), result.body.data(), length);
    buffer[length] = '\0';

    DateTime official;
    if (!ReadOfficialTime(m_nSite, std::string_view(buffer.get()), official))
        return false;
    SetTimeOffset(official - now);
    return true;
}

void CTimeSync::SetSite(int site, CItemList* list)
{
    m_nSite = site;
    m_bOnline = SyncTimeOffset();
    ShowOfflineMessageIfNeeded();
    if (list != nullptr)
        list->RefreshEndTexts(m_tsOffset);
}

void CTimeSync::RefreshTimeOffset()
{
    // Copied before the synchronisation, which overwrites m_tsOffset on success.
    const DateTimeSpan previous = m_tsOffset;
    m_bOnline = SyncTimeOffset();
    ShowOfflineMessageIfNeeded();
    if (m_bOnline)
        Prompt(AdjustmentMessage(previous, m_tsOffset), CPrompter::Ok);
}

std::string CTimeSync::AdjustmentMessage(const DateTimeSpan& previous, const DateTimeSpan& current)
{
    double seconds = std::fabs((previous - current).GetTotalSeconds());
    // A damaged stored offset must not turn into a nonsense count.
    if (!std::isfinite(seconds))
        seconds = 0.0;
    // Whole days are left out of the text.
    const int whole = static_cast<int>(std::fmod(std::round(seconds), 86'400.0));
    const DateTimeSpan change(0, whole / 3'600, whole % 3'600 / 60, whole % 60);
    //: %1 is the change as hours:minutes:seconds
    return ToCp1252(QCoreApplication::translate("CTimeSync", "Time Offset adjusted by %1.")
                        .arg(FromCp1252(change.Format("%H:%M:%S"))));
}

void CTimeSync::ShowOfflineMessageIfNeeded() const
{
    if (!m_bOnline)
        Prompt(ToCp1252(QCoreApplication::translate("CTimeSync", offlineMessage)), CPrompter::Ok);
}
