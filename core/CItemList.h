#pragma once

#include <string>

class CItem;
class CSiteAccess;

// The list of watched items and the settings that go with them.
class CItemList
{
public:
    explicit CItemList(CSiteAccess* site = nullptr);

    std::string GetUserID() const { return m_strUserID; }
    void SetUserID(const std::string& userId) { m_strUserID = userId; }

    // Fills the item from its page text with the list's user ID; does nothing
    // without a site. Always succeeds.
    bool ScrapeItemPage(CItem& item, const char* page) const;

private:
    CSiteAccess* m_site;
    std::string m_strUserID = "UserID";
};
