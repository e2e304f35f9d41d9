#pragma once

#include <QString>
#include <utility>
#include <vector>

// The site names as the dialogs list them: sorted as the user's language
// sorts them, each with its site number.
std::vector<std::pair<QString, int>> SortedSiteNames();
