#pragma once

#include "CPageRefusal.h"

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

    // Fetches an item page: the body's first bytes followed by a zero byte.
    // Null when no answer came (the user has been told), or when the answer
    // was not the item's page: then refusal, when given, says why.
    virtual std::unique_ptr<char[]> FetchPage(const std::string& url,
                                              CPageRefusal* refusal = nullptr)
    {
        (void)url;
        (void)refusal;
        return nullptr;
    }
    // The same within a run of fetches from one thread that share the
    // session's connections. Without a way of its own, a plain fetch.
    virtual std::unique_ptr<char[]> FetchPageInSession(const std::string& url,
                                                       CHttpSession& session,
                                                       CPageRefusal* refusal = nullptr)
    {
        (void)session;
        return FetchPage(url, refusal);
    }

    // The address an item of this URL is kept under, so that every form of
    // one item's address names the same item. Without a way of its own, the
    // URL as it is.
    virtual std::string StoredUrl(const std::string& url) const { return url; }

    // Fills the item from the text of its fetched page (ending at the first
    // zero byte); the user's own ID decides the my-item mark.
    virtual void ScrapeItemPage(CItem& item, const char* page, const std::string& userId) = 0;
    // The same, unless the page turns out to be another item's: then the
    // item is left exactly as it was, refusal says so and the result is false.
    virtual bool ReadItemPage(CItem& item, const char* page, const std::string& userId,
                              CPageRefusal& refusal)
    {
        (void)refusal;
        ScrapeItemPage(item, page, userId);
        return true;
    }
};
