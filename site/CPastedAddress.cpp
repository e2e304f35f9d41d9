#include "CPastedAddress.h"

#include "FetchPage.h"

#include "CHttpSession.h"
#include "CPrompter.h"
#include "Cp1252.h"

#include <QCoreApplication>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace
{

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Windows-1252 quotation marks, straight and curly.
bool IsQuote(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return c == '"' || c == '\'' || byte == 0x91 || byte == 0x92 || byte == 0x93 || byte == 0x94;
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < text.size())
    {
        while (pos < text.size() && IsSpace(text[pos]))
            ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && !IsSpace(text[pos]))
            ++pos;
        if (pos > start)
            words.push_back(text.substr(start, pos - start));
    }
    return words;
}

bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix)
{
    if (text.size() < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i)
    {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPrefix[i])
            return false;
    }
    return true;
}

// An address as a sentence carries it: a scheme, or a host with a dot in it
// followed by a path.
bool LooksLikeAddress(const std::string& word)
{
    if (StartsWithNoCase(word, "http://") || StartsWithNoCase(word, "https://"))
        return true;
    const std::size_t slash = word.find('/');
    return slash != std::string::npos && slash > 0 && word.find('.') < slash;
}

std::string Shown(const std::string& word)
{
    return word.substr(0, CPastedAddress::maxShownWordLength);
}

bool IsItemKind(CSiteTable::Address::Kind kind)
{
    return kind == CSiteTable::Address::Classic || kind == CSiteTable::Address::Current;
}

} // namespace

std::string CPastedAddress::StripPunctuation(const std::string& word)
{
    std::size_t begin = 0;
    std::size_t end = word.size();
    while (end > begin)
    {
        const char c = word[end - 1];
        if (c == '.' || c == ',' || c == ';' || c == ')' || c == '>' || IsQuote(c))
            --end;
        else
            break;
    }
    while (begin < end && (word[begin] == '(' || word[begin] == '<' || IsQuote(word[begin])))
        ++begin;
    return word.substr(begin, end - begin);
}

CPastedAddress::Pick CPastedAddress::PickAddress(const std::string& text)
{
    Pick pick;
    const std::vector<std::string> raw = Words(text);
    if (raw.empty())
        return pick;

    // A single word is the address itself, however long; only a short text
    // is searched for the one address among its words.
    std::vector<std::string> words;
    if (raw.size() == 1)
        words.push_back(StripPunctuation(raw.front()));
    else if (text.size() <= maxSharedTextLength)
        for (const std::string& word : raw)
            words.push_back(StripPunctuation(word));

    int found = 0;
    CSiteTable::Address address;
    std::string addressWord;
    for (const std::string& word : words)
    {
        if (!LooksLikeAddress(word))
            continue;
        CSiteTable::Address candidate = CSiteTable::MatchAddress(word);
        if (candidate.kind == CSiteTable::Address::None)
            continue;
        if (++found == 1)
        {
            address = std::move(candidate);
            addressWord = word;
        }
    }
    if (found == 1)
    {
        pick.address = std::move(address);
        pick.word = std::move(addressWord);
        return pick;
    }

    // Refused: name the first address-like word of the text when it is on a
    // host of the site, so the user sees that it was read and not taken.
    for (const std::string& word : raw.size() == 1 || text.size() <= maxSharedTextLength
                                       ? words
                                       : std::vector<std::string>{StripPunctuation(raw.front())})
        if (LooksLikeAddress(word))
        {
            if (CSiteTable::NamesSiteHost(word))
                pick.refusedWord = Shown(word);
            break;
        }
    return pick;
}

CPastedAddress::Result CPastedAddress::Resolve(const std::string& text, int site)
{
    Result result;
    if (Words(text).empty())
        return result;
    Pick pick = PickAddress(text);
    if (IsItemKind(pick.address.kind))
    {
        result.outcome = Item;
        result.url = std::move(pick.address.url);
        return result;
    }
    if (pick.address.kind != CSiteTable::Address::ShortLink)
    {
        result.outcome = Refused;
        result.refusedWord = std::move(pick.refusedWord);
        return result;
    }

    // The link is followed hop by hop, so that the item page itself (which
    // may be megabytes) is not fetched here and every hop is checked.
    const std::string shortLink = pick.address.url;
    result.outcome = Refused;
    result.refusedWord = Shown(pick.word);
    CHttpSession session;
    CHttpRequest request;
    request.maxBodyBytes = 64 * 1024;
    request.followRedirects = false;
    request.acceptLanguage = CSiteTable::Language(site);
    std::string url = shortLink;
    std::unordered_set<std::string> seen{url};
    for (long redirects = 0;; ++redirects)
    {
        request.url = url;
        const CHttpResult answer = session.Perform(request);
        if (!answer.completed)
        {
            // Told as any page that cannot be fetched is.
            ReportUnreachable(url, answer.error);
            result.outcome = Unreachable;
            result.refusedWord.clear();
            return result;
        }
        const bool redirected =
            answer.status >= 300 && answer.status < 400 && !answer.redirectUrl.empty();
        if (!redirected || redirects >= maxShortLinkRedirects)
            return result;
        url = answer.redirectUrl;
        if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
            return result;
        CSiteTable::Address target = CSiteTable::MatchAddress(url);
        if (IsItemKind(target.kind))
        {
            result.outcome = Item;
            result.url = std::move(target.url);
            result.refusedWord.clear();
            return result;
        }
        // A loop never reaches an item.
        if (!seen.insert(url).second)
            return result;
    }
}
