#pragma once

#include "CCurrentPageReader.h"
#include "CPageReader.h"
#include "CSiteAccess.h"

class CTimeSync;

// The item list's way to the real auction site: pages come over HTTP and are
// read by the page reader of their layout. A page of a current item address
// that is an item page of the current layout is read by the current reader,
// every other page by the classic one. Holds no state of its own, so the
// window thread and the update worker may use one connection at the same
// time; a run of fetches brings its own session.
class CSiteConnection : public CSiteAccess
{
public:
    // The site's clock the current reader puts end times into; without one
    // the offset is 0. The clock must outlive the connection.
    explicit CSiteConnection(const CTimeSync* clock = nullptr) : m_clock(clock) {}

    std::unique_ptr<char[]> FetchPage(const std::string& url,
                                      CPageRefusal* refusal = nullptr) override;
    std::unique_ptr<char[]> FetchPageInSession(const std::string& url, CHttpSession& session,
                                               CPageRefusal* refusal = nullptr) override;
    std::string StoredUrl(const std::string& url) const override;
    void ScrapeItemPage(CItem& item, const char* page, const std::string& userId) override;
    // A page of today's layout whose canonical item address names another
    // number than the item's is refused, whichever reader the item's
    // address would take.
    bool ReadItemPage(CItem& item, const char* page, const std::string& userId,
                      CPageRefusal& refusal) override;

private:
    const CTimeSync* m_clock;
    CPageReader m_reader;
    CCurrentPageReader m_currentReader;
};
