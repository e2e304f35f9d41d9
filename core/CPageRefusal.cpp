#include "CPageRefusal.h"

#include <cstdio>

namespace
{
const char* KindText(CPageRefusal::Kind kind)
{
    switch (kind)
    {
    case CPageRefusal::ErrorStatus:
        return "an error status";
    case CPageRefusal::BotCheckAddress:
        return "a redirect to the site's browser check";
    case CPageRefusal::BotCheck:
        return "the site's browser check";
    case CPageRefusal::ErrorPage:
        return "the site's error page";
    case CPageRefusal::EmptyPage:
        return "an empty page";
    case CPageRefusal::OtherItem:
        return "the page of another item";
    case CPageRefusal::None:
        break;
    }
    return "the item's page";
}

// The one HTTP status every refusal came with, or 0 when they differ, when
// one is no error status or when one asked to check the browser.
long CommonStatus(const std::vector<CPageRefusal>& refusals)
{
    long status = 0;
    for (const CPageRefusal& r : refusals)
    {
        if (r.AsksToCheckTheBrowser() || !r.HasErrorStatus() || (status != 0 && r.status != status))
            return 0;
        status = r.status;
    }
    return status;
}
} // namespace

std::string CPageRefusal::Describe() const
{
    std::string line = url + ": HTTP status " + std::to_string(status) + ", " + KindText(kind);
    if (kind == OtherItem)
        line += " (" + detail + ")";
    else if (kind == BotCheckAddress)
        line += " (" + detail + ")";
    return line;
}

std::string RefusedRunMessage(const std::vector<CPageRefusal>& refusals)
{
    if (refusals.empty())
        return {};
    const long status = CommonStatus(refusals);
    const bool one = refusals.size() == 1;
    std::string text =
        one ? "The site did not send the item page (" : "The site did not send the item pages (";
    text += status != 0 ? "HTTP status " + std::to_string(status)
                        : std::string("it asked to check the browser, or it failed");
    text += "): ";
    text += one ? std::string("1 item was left as it was.")
                : std::to_string(refusals.size()) + " items were left as they were.";
    return text;
}

std::string RefusedPasteMessage(const CPageRefusal& refusal, const std::string& pasted)
{
    // Assembled rather than formatted: an address may hold '%'.
    const long status = CommonStatus({refusal});
    return "The site did not send the item page (" +
           (status != 0 ? "HTTP status " + std::to_string(status)
                        : std::string("it asked to check the browser, or it failed")) +
           "); " + pasted + " was not added.";
}

void LogRefusal(const CPageRefusal& refusal, const char* outcome)
{
    std::fprintf(stderr, "Lotwick: %s; %s\n", refusal.Describe().c_str(), outcome);
    std::fflush(stderr);
}
