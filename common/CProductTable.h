#pragma once

#include "LotwickCommonExport.h"

#include "SettingsKeyAccess.h"

#include <string>

// The maker's products, one row each, as the version check and the support
// form know them. Row 8 is this program.
struct LOTWICKCOMMON_EXPORT ProductInfo
{
    const char* displayName;
    const char* versionText;
    const char* keyPath;
    const char* padAddress;
    const char* downloadAddress;
};

// What a program hands the controls library about itself: its row of the
// product table.
struct LOTWICKCOMMON_EXPORT ProductDescriptor
{
    int nProductIndex = -1;
};

// The product table and the maker's endpoints. Addresses are configuration
// values: each has a compiled-in default, which a non-empty text value under
// the Hosts key overrides, read from the settings at every call:
//   "Product<n>.Pad", "Product<n>.Download"  a product's PAD and download address
//   "Maker.MailServer"       outgoing mail server, "host" or "host:port"
//   "Maker.SupportMailbox"   where support requests are sent
//   "Maker.SupportContact"   the address quoted to the user after a send
class LOTWICKCOMMON_EXPORT CProductTable
{
public:
    static constexpr int productCount = 13;
    static constexpr int lotwickIndex = 8;
    static inline const std::string hostsKeyPath = programKeyPath + "\\Hosts";

    static bool IsValidIndex(int index) { return index >= 0 && index < productCount; }
    // The row's compiled-in values; null for an index outside 0-12.
    static const ProductInfo* Row(int index);

    // Empty for an index outside 0-12.
    static std::string DisplayName(int index);
    static std::string VersionText(int index);
    static std::string KeyPath(int index);
    static std::string PadAddress(int index);
    static std::string DownloadAddress(int index);

    static std::string MailServer();
    static std::string SupportMailbox();
    static std::string SupportContact();

    static const char* const defaultMailServer;
    static const char* const defaultSupportMailbox;
    static const char* const defaultSupportContact;

    // A configuration value of the maker's: the stored override of the name
    // (a text value under hostsKeyPath) when there is a non-empty one,
    // otherwise the fallback.
    static std::string Configured(const std::string& name, const std::string& fallback);
};
