#include "CItemList.h"

#include "CSiteAccess.h"

CItemList::CItemList(CSiteAccess* site) : m_site(site) {}

bool CItemList::ScrapeItemPage(CItem& item, const char* page) const
{
    if (m_site && page)
        m_site->ScrapeItemPage(item, page, m_strUserID);
    return true;
}
