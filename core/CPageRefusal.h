#pragma once

#include <string>
#include <vector>

// Why the site's answer to an item address was not that item's page. Such
// an answer changes nothing of the item: the fetch is a failure, the item is
// left exactly as it was and is fetched again at the next update that takes
// it. (A 404 or 410 is no refusal: the listing is gone, and its page says so.)
struct CPageRefusal
{
    enum Kind
    {
        None,
        ErrorStatus,     // 403, 429, 5xx and every other status from 400 but 404 and 410
        BotCheckAddress, // redirected onto the site's browser check
        BotCheck,        // the browser-check page itself
        ErrorPage,       // the site's own error page
        EmptyPage,       // an answer without a body
        OtherItem        // the page of another item
    };

    Kind kind = None;
    long status = 0;    // of the last answer, after redirects
    std::string url;    // the address asked for
    std::string detail; // the final address, or the other item's number

    explicit operator bool() const { return kind != None; }
    bool AsksToCheckTheBrowser() const { return kind == BotCheckAddress || kind == BotCheck; }
    // An HTTP error status (400 and up) that the message can name.
    bool HasErrorStatus() const { return status >= 400; }

    // One line for standard error: the address, the status, the kind.
    std::string Describe() const;
};

// What a run of updates that met refusals tells the user, once at its end;
// empty when there were none. One text per item refused.
std::string RefusedRunMessage(const std::vector<CPageRefusal>& refusals);
// What a paste of the address tells the user when the page was refused.
std::string RefusedPasteMessage(const CPageRefusal& refusal, const std::string& pasted);
// Writes Describe() and what came of it to standard error.
void LogRefusal(const CPageRefusal& refusal, const char* outcome);
