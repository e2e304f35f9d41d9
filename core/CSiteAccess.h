#pragma once

#include <memory>
#include <string>

class CHttpSession;
class CItem;

// What the item list needs of the auction site. The site layer implements it
// and the program hands it to the list, so the watch-list core never depends
// on how pages are fetched or read.
class CSiteAccess
{
public:
    virtual ~CSiteAccess() = default;

    // Fetches an item page: the body's first bytes followed by a zero byte,
    // or null when the page could not be fetched (the user has been told).
    virtual std::unique_ptr<char[]> FetchPage(const std::string& url)
    {
        (void)url;
        return nullptr;
    }
    // The same within a run of fetches from one thread that share the
    // session's connections. Without a way of its own, a plain fetch.
    virtual std::unique_ptr<char[]> FetchPageInSession(const std::string& url,
                                                       CHttpSession& session)
    {
        (void)session;
        return FetchPage(url);
    }

    // Fills the item from the text of its fetched page (ending at the first
    // zero byte); the user's own ID decides the my-item mark.
    virtual void ScrapeItemPage(CItem& item, const char* page, const std::string& userId) = 0;
};
