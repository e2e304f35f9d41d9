/*
 * Fetching goes straight to the free FetchPage functions. Scraping picks the reader by the item's
 * stored address and falls back to the classic reader when the current one declines the page.
 */
#include "CSiteConnection.h"

#include "CItem.h"
#include "CSiteTable.h"
#include "CTimeSync.h"
#include "FetchPage.h"

#include <cstring>

std::unique_ptr<char[]> CSiteConnection::FetchPage(const std::string& url)
{
    return ::FetchPage(url);
}

std::unique_ptr<char[]> CSiteConnection::FetchPageInSession(const std::string& url,
                                                            CHttpSession& session)
{
    return ::FetchPage(url, session);
}

void CSiteConnection::ScrapeItemPage(CItem& item, const char* page, const std::string& userId)
{
    if (CSiteTable::IsCurrentItemUrl(item.m_strUrl))
    {
        // strnlen stops at the first zero byte or at maxPageBytes, so the view never reaches past
        // the terminator or the cap.
        const std::string_view text(page, strnlen(page, CCurrentPageReader::maxPageBytes));
        const DateTimeSpan offset = m_clock ? m_clock->SharedTimeOffset() : DateTimeSpan(0.0);
        if (m_currentReader.ScrapeItemPage(item, text, userId, offset))
            return;
    }
    m_reader.ScrapeItemPage(item, page, userId);
}
