#pragma once

#include "CSiteAccess.h"

#include <cstddef>
#include <string>
#include <string_view>

// Reads the fields of an item from its page text. It does not parse HTML: it
// looks for the fixed marker strings the site's pages use, trying a fixed list
// of alternatives for each field, and copies the text between a start and an
// end marker. Holds no state, so one reader may serve several threads.
class CPageReader : public CSiteAccess
{
public:
    // The fetch delivers at most this many bytes; nothing after them is read,
    // even when the caller's text runs on without a zero byte.
    static constexpr std::size_t maxPageBytes = 79999;
    // A start marker must end within this many bytes after its anchor.
    static constexpr std::size_t anchorReach = 512;
    // A value is cut to this many bytes before it is trimmed.
    static constexpr std::size_t valueCut = 256;

    void ScrapeItemPage(CItem& item, const char* page, const std::string& userId) override;

    // Finds anchor (empty = none) at or after pos, then start after the anchor,
    // then end after the start, and copies the text between start and end,
    // trimmed, into out. maxLength 0 means no limit. Returns the position just
    // after the end marker; on any failure out is empty and pos is returned.
    static std::size_t ExtractBetween(std::string_view text, std::size_t pos,
                                      std::string_view anchor, std::string_view start,
                                      std::string_view end, std::string& out,
                                      std::size_t maxLength = 0);

    // Removes every byte 0xC2, then turns "&#163;" into the pound sign 0xA3,
    // then "&amp;" into "&". Nothing else is decoded.
    static std::string DecodeEntities(std::string_view text);

    // The reader finds its markers with the widest vector instructions the
    // processor has (512 or 256 bits), and byte by byte without them. Tests
    // narrow the choice (0: byte by byte) to check that every way finds the
    // same.
    static void LimitVectorSearch(int widestBits);
};
