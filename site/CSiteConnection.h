#pragma once

#include "CPageReader.h"
#include "CSiteAccess.h"

// The item list's way to the real auction site: pages come over HTTP and are
// read by the page reader. Holds no state of its own, so the window thread and
// the update worker may use one connection at the same time; a run of fetches
// brings its own session.
class CSiteConnection : public CSiteAccess
{
public:
    std::unique_ptr<char[]> FetchPage(const std::string& url) override;
    std::unique_ptr<char[]> FetchPageInSession(const std::string& url,
                                               CHttpSession& session) override;
    void ScrapeItemPage(CItem& item, const char* page, const std::string& userId) override;

private:
    CPageReader m_reader;
};
