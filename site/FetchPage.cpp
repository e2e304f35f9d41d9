#include "FetchPage.h"

#include "CHttpSession.h"
#include "CPrompter.h"
#include "CSiteTable.h"
#include "SiteAnswers.h"

#include <algorithm>
#include <cstring>

namespace
{
// The client's description of a failure is shown to this length at most.
constexpr std::size_t maxErrorTextLength = 255;
} // namespace

std::unique_ptr<char[]> FetchPage(const std::string& url, CPageRefusal* refusal)
{
    CHttpSession session;
    return FetchPage(url, session, refusal);
}

std::unique_ptr<char[]> FetchPage(const std::string& url, CHttpSession& session,
                                  CPageRefusal* refusal)
{
    const CSiteTable::Address address = CSiteTable::MatchAddress(url);
    const bool current = address.kind == CSiteTable::Address::Current;
    // The page is asked for in its site's language.
    const CHttpResult result =
        session.Get(url, current ? maxCurrentPageBodyBytes : maxPageBodyBytes,
                    CSiteTable::Language(address.site));
    if (!result.completed)
    {
        // The texts are assembled rather than formatted: a URL may hold '%'.
        if (!result.error.empty())
            Prompt("ERROR - Unable to open " + url +
                       ", internet connection may not exist, or web site is unavailable.  "
                       "Check connection or try again later.\n\n" +
                       result.error.substr(0, maxErrorTextLength),
                   CPrompter::Ok);
        else
            Prompt("Unable to open " + url +
                       ".  Internet connection may not exist, or web site is unavailable.  "
                       "Check connection or try again later.",
                   CPrompter::Ok);
        return nullptr;
    }
    if (CPageRefusal refused = ClassifyAnswer(url, result))
    {
        if (refusal)
            *refusal = std::move(refused);
        return nullptr;
    }

    const std::size_t length =
        std::min(result.body.size(), current ? maxCurrentPageBodyBytes : maxPageBodyBytes);
    auto page = std::make_unique_for_overwrite<char[]>(current ? length + 1 : pageBufferSize);
    std::memcpy(page.get(), result.body.data(), length);
    page[length] = '\0';
    return page;
}
