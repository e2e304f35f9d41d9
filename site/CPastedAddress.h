#pragma once

#include "CSiteTable.h"

#include <cstddef>
#include <string>

// What a pasted text names: the item address it holds, found among other
// words when the text is short (a shared "Look what I found: <address>"),
// with a short link followed to the item it leads to.
class CPastedAddress
{
public:
    // A text with more than one word is searched for an address only up to
    // this length; a single word may be longer.
    static constexpr std::size_t maxSharedTextLength = 500;
    // The refused word is shown to this length at most.
    static constexpr std::size_t maxShownWordLength = 200;
    static constexpr long maxShortLinkRedirects = 10;
    static constexpr const char* refusedText =
        "This address is not an item page Lotwick can watch: ";

    enum Outcome
    {
        Nothing,    // an empty text
        Item,       // url is the address to keep
        Refused,    // no item address; refusedWord says what to tell, if anything
        Unreachable // a short link could not be fetched; the user has been told
    };

    struct Result
    {
        Outcome outcome = Nothing;
        std::string url;
        // The first word that looks like an address when it names a host of
        // the site (so the user learns why it was refused); otherwise empty.
        std::string refusedWord;
    };

    // The address word of the text without reaching the network: an item
    // address of a site or a short link (kind None when there is not exactly
    // one of them), with the word to name when it is refused.
    struct Pick
    {
        CSiteTable::Address address;
        std::string word; // the address word as the text has it
        std::string refusedWord;
    };
    static Pick PickAddress(const std::string& text);

    // PickAddress, then a short link followed to its item: the link is
    // fetched (with the short-link host's scheme when it has none), its
    // redirects followed, at most maxShortLinkRedirects of them, until one
    // leads to an item address of a site. The requests ask for the site's
    // language. Runs on the caller's thread and blocks it meanwhile.
    static Result Resolve(const std::string& text, int site);

    // One word of the text with the punctuation that often closes (or
    // opens) an address in a sentence taken off: a trailing ".", ",", ";",
    // ")", ">" or quotation mark, a leading "(", "<" or quotation mark.
    static std::string StripPunctuation(const std::string& word);
};
