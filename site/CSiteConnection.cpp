#include "CSiteConnection.h"

#include "FetchPage.h"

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
    m_reader.ScrapeItemPage(item, page, userId);
}
