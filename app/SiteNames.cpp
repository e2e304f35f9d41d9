/*
 * Pairs each site's translated name with its number, then sorts by name; a row's position is not
 * its site number.
 */
#include "SiteNames.h"

#include "CSiteTable.h"
#include "Cp1252.h"

#include <QCoreApplication>
#include <algorithm>

std::vector<std::pair<QString, int>> SortedSiteNames()
{
    std::vector<std::pair<QString, int>> sites;
    sites.reserve(CSiteTable::siteCount);
    for (int site = 0; site < CSiteTable::siteCount; ++site)
        sites.emplace_back(
            QCoreApplication::translate("CSiteTable", CSiteTable::Name(site).c_str()), site);
    // Names that compare equal may land in either order, as std::sort is not stable.
    std::sort(sites.begin(), sites.end(),
              [](const auto& a, const auto& b)
              { return QString::localeAwareCompare(a.first, b.first) < 0; });
    return sites;
}
