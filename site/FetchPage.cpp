#include "FetchPage.h"

#include "CHttpSession.h"
#include "CPrompter.h"
#include "CSiteTable.h"
#include "Cp1252.h"
#include "SiteAnswers.h"

#include <QCoreApplication>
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

void ReportUnreachable(const std::string& url, const std::string& error)
{
    // One pass of arg(): a '%' in the URL stays as it is.
    if (!error.empty())
        //: %1 is the address, %2 the network library's description of the error
        Prompt(ToCp1252(QCoreApplication::translate(
                            "FetchPage",
                            "ERROR - Unable to open %1, internet connection may not exist, or "
                            "web site is unavailable.  Check connection or try again later."
                            "\n\n%2")
                            .arg(FromCp1252(url), FromCp1252(error.substr(0, maxErrorTextLength)))),
               CPrompter::Ok);
    else
        //: %1 is the address
        Prompt(ToCp1252(QCoreApplication::translate(
                            "FetchPage",
                            "Unable to open %1.  Internet connection may not exist, or web "
                            "site is unavailable.  Check connection or try again later.")
                            .arg(FromCp1252(url))),
               CPrompter::Ok);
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
        ReportUnreachable(url, result.error);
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
