#pragma once

#include "CPageRefusal.h"

#include <string>
#include <string_view>

struct CHttpResult;

// The stable marks of the pages the site sends instead of an item page.
struct CAnswerMark
{
    enum Where
    {
        Title, // the page's title, white space and trailing dots aside
        Text   // anywhere in the first markTextReach bytes
    };
    Where where;
    const char* text;
    CPageRefusal::Kind kind;
};

inline constexpr CAnswerMark answerMarks[] = {
    {CAnswerMark::Title, "Pardon Our Interruption", CPageRefusal::BotCheck},
    {CAnswerMark::Text, "Checking your browser before you access eBay.", CPageRefusal::BotCheck},
    {CAnswerMark::Title, "Error Page | eBay", CPageRefusal::ErrorPage},
};

// The browser check lives under this path of the site.
inline constexpr std::string_view botCheckPath = "/splashui/";
// A text mark counts near the top of a page only, where the site's short
// answer pages say it; far down an item page it is the seller's text.
inline constexpr std::size_t markTextReach = 64 * 1024;

// The mark an answer body carries, or None.
CPageRefusal::Kind MarkedKind(std::string_view body);

// Whether the answer to an item address is a page to read; otherwise why
// not. 404 and 410 are always pages (the listing is gone), whatever their
// body.
CPageRefusal ClassifyAnswer(const std::string& url, const CHttpResult& result);
