#include "SiteAnswers.h"

#include "CHttpSession.h"

#include <algorithm>
#include <cstring>

namespace
{
bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::size_t FindNoCase(std::string_view text, std::string_view what, std::size_t from = 0)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    const auto it = std::search(
        text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
        what.begin(), what.end(), [&lower](char a, char b) { return lower(a) == lower(b); });
    return it == text.end() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

// The text of the first <title> element, trimmed, without trailing dots.
std::string_view TitleOf(std::string_view page)
{
    const std::size_t open = FindNoCase(page, "<title");
    if (open == std::string_view::npos)
        return {};
    const std::size_t start = page.find('>', open);
    if (start == std::string_view::npos)
        return {};
    const std::size_t end = FindNoCase(page, "</title", start);
    std::string_view title =
        page.substr(start + 1, (end == std::string_view::npos ? page.size() : end) - start - 1);
    while (!title.empty() && IsSpace(title.front()))
        title.remove_prefix(1);
    while (!title.empty() && (IsSpace(title.back()) || title.back() == '.'))
        title.remove_suffix(1);
    return title;
}

// The path of an absolute address ("/splashui/challenge"), or empty.
std::string_view PathOf(std::string_view url)
{
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos)
        return {};
    const std::size_t path = url.find('/', scheme + 3);
    return path == std::string_view::npos ? std::string_view() : url.substr(path);
}

bool IsBlank(std::string_view body)
{
    body = body.substr(0, body.find('\0'));
    return std::all_of(body.begin(), body.end(), IsSpace);
}
} // namespace

CPageRefusal::Kind MarkedKind(std::string_view body)
{
    const std::string_view title = TitleOf(body);
    const std::string_view top = body.substr(0, std::min(body.size(), markTextReach));
    for (const CAnswerMark& mark : answerMarks)
    {
        const bool found = mark.where == CAnswerMark::Title
                               ? title == mark.text
                               : top.find(mark.text) != std::string_view::npos;
        if (found)
            return mark.kind;
    }
    return CPageRefusal::None;
}

CPageRefusal ClassifyAnswer(const std::string& url, const CHttpResult& result)
{
    CPageRefusal refusal;
    refusal.url = url;
    refusal.status = result.status;
    if (result.status == 404 || result.status == 410)
        return refusal;

    const CPageRefusal::Kind marked = MarkedKind(result.body);
    if (result.status >= 400)
        refusal.kind = marked != CPageRefusal::None ? marked : CPageRefusal::ErrorStatus;
    else if (PathOf(result.finalUrl).substr(0, botCheckPath.size()) == botCheckPath)
    {
        refusal.kind = CPageRefusal::BotCheckAddress;
        refusal.detail = result.finalUrl;
    }
    else if (IsBlank(result.body))
        refusal.kind = CPageRefusal::EmptyPage;
    else
        refusal.kind = marked;
    return refusal;
}
