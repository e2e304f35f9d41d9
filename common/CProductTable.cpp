/*
 * Answers lookups by product index from a constant table, and lookups of the maker's mail settings
 * from built-in defaults. Display names, versions and key paths come straight from the table,
 * while web addresses and mail settings pass through Configured, where a non-empty stored text
 * takes the place of the built-in one. An index that Row refuses yields an empty string rather
 * than an error. Nothing is remembered here between calls, so each address lookup asks for the
 * settings key again.
 */
#include "CProductTable.h"

namespace
{
// The maker's web and mail hosts live under a domain reserved for examples,
// so that an unconfigured build never reaches a real third party.
const ProductInfo kProducts[CProductTable::productCount] = {
    {"Quillmark", "2.10", "SOFTWARE\\Marrowfen Software\\Quillmark\\2.0",
     "http://www.marrowfen.example/pad/quillmark.xml",
     "http://www.marrowfen.example/download/quillmark.html"},
    {"Fenwatch", "3.04", "SOFTWARE\\Marrowfen Software\\Fenwatch\\3.0",
     "http://www.marrowfen.example/pad/fenwatch.xml",
     "http://www.marrowfen.example/download/fenwatch.html"},
    {"Ledgerly", "1.52", "SOFTWARE\\Marrowfen Software\\Ledgerly\\1.0",
     "http://www.marrowfen.example/pad/ledgerly.xml",
     "http://www.marrowfen.example/download/ledgerly.html"},
    {"Tidecount", "4.01", "SOFTWARE\\Marrowfen Software\\Tidecount\\4.0",
     "http://www.marrowfen.example/pad/tidecount.xml",
     "http://www.marrowfen.example/download/tidecount.html"},
    {"Pennant Timer", "2.33", "SOFTWARE\\Marrowfen Software\\Pennant Timer\\2.0",
     "http://www.marrowfen.example/pad/pennanttimer.xml",
     "http://www.marrowfen.example/download/pennanttimer.html"},
    {"Hollowbrook Notes", "1.07", "SOFTWARE\\Marrowfen Software\\Hollowbrook Notes\\1.0",
     "http://www.marrowfen.example/pad/hollowbrook.xml",
     "http://www.marrowfen.example/download/hollowbrook.html"},
    {"Cinderclock", "3.20", "SOFTWARE\\Marrowfen Software\\Cinderclock\\3.0",
     "http://www.marrowfen.example/pad/cinderclock.xml",
     "http://www.marrowfen.example/download/cinderclock.html"},
    {"Marrow Calendar", "2.02", "SOFTWARE\\Marrowfen Software\\Marrow Calendar\\2.0",
     "http://www.marrowfen.example/pad/calendar.xml",
     "http://www.marrowfen.example/download/calendar.html"},
    {"Lotwick", "5.26", "SOFTWARE\\Marrowfen Software\\Lotwick\\5.0",
     "http://www.marrowfen.example/pad/lotwick.xml",
     "http://www.marrowfen.example/download/lotwick.html"},
    {"Sparrowcast", "1.15", "SOFTWARE\\Marrowfen Software\\Sparrowcast\\1.0",
     "http://www.marrowfen.example/pad/sparrowcast.xml",
     "http://www.marrowfen.example/download/sparrowcast.html"},
    {"Thimble Backup", "2.48", "SOFTWARE\\Marrowfen Software\\Thimble Backup\\2.0",
     "http://www.marrowfen.example/pad/thimble.xml",
     "http://www.marrowfen.example/download/thimble.html"},
    {"Kestrel Mailer", "1.90", "SOFTWARE\\Marrowfen Software\\Kestrel Mailer\\1.0",
     "http://www.marrowfen.example/pad/kestrel.xml",
     "http://www.marrowfen.example/download/kestrel.html"},
    {"Bramble Scheduler", "3.11", "SOFTWARE\\Marrowfen Software\\Bramble Scheduler\\3.0",
     "http://www.marrowfen.example/pad/bramble.xml",
     "http://www.marrowfen.example/download/bramble.html"},
};

// Constructing a std::string from a null pointer is undefined, so a null field is turned into an
// empty text first.
std::string OrEmpty(const char* text)
{
    return text ? std::string(text) : std::string();
}
} // namespace

const char* const CProductTable::defaultMailServer = "mail.marrowfen.example";
const char* const CProductTable::defaultSupportMailbox = "supportrequest@marrowfen.example";
const char* const CProductTable::defaultSupportContact = "support@marrowfen.example";

// The pointer leads into the static table: it stays valid while the program runs and must not be
// freed. Null is the sign of a refused index, so test it before reading a field.
const ProductInfo* CProductTable::Row(int index)
{
    return IsValidIndex(index) ? &kProducts[index] : nullptr;
}

std::string CProductTable::DisplayName(int index)
{
    const ProductInfo* row = Row(index);
    return row ? OrEmpty(row->displayName) : std::string();
}

std::string CProductTable::VersionText(int index)
{
    const ProductInfo* row = Row(index);
    return row ? OrEmpty(row->versionText) : std::string();
}

std::string CProductTable::KeyPath(int index)
{
    const ProductInfo* row = Row(index);
    return row ? OrEmpty(row->keyPath) : std::string();
}

std::string CProductTable::PadAddress(int index)
{
    const ProductInfo* row = Row(index);
    // Leaving here keeps a refused index from reaching the settings, even if a value with that
    // number is stored there.
    if (!row)
        return std::string();
    // The row number is part of the setting's name: index 2 looks up "Product2.Pad" and falls back
    // to Ledgerly's address. Reordering the rows would therefore attach stored settings to other
    // products.
    return Configured("Product" + std::to_string(index) + ".Pad", OrEmpty(row->padAddress));
}

std::string CProductTable::DownloadAddress(int index)
{
    const ProductInfo* row = Row(index);
    if (!row)
        return std::string();
    // Numbered like the pad setting but stored under its own name, so "Product0.Download" can be
    // set while "Product0.Pad" keeps its default.
    return Configured("Product" + std::to_string(index) + ".Download",
                      OrEmpty(row->downloadAddress));
}

std::string CProductTable::MailServer()
{
    return Configured("Maker.MailServer", defaultMailServer);
}

std::string CProductTable::SupportMailbox()
{
    return Configured("Maker.SupportMailbox", defaultSupportMailbox);
}

// Independent of SupportMailbox: overriding one setting leaves the other at its default.
std::string CProductTable::SupportContact()
{
    return Configured("Maker.SupportContact", defaultSupportContact);
}

// The fallback is used when the key does not open, when the query fails and when the stored text
// is empty, so an empty setting cannot blank out an address. The result is returned by value
// because the fallback is often a temporary of the caller's expression.
std::string CProductTable::Configured(const std::string& name, const std::string& fallback)
{
    if (auto key = OpenSettingsKey(hostsKeyPath))
    {
        std::string value;
        // The query must come first, since it fills the value that the emptiness test looks at.
        if (key->QueryText(name, value) && !value.empty())
            return value;
    }
    return fallback;
}
