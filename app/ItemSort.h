#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CItem;

// The amount a money text shows: from its first decimal digit, the run of
// digits, full stops and commas with the commas dropped ("US $1,234.56" gives
// 1234.56); 0 without a digit. Only the first 19 characters of the run count,
// so a long run never overflows.
double AmountFromMoneyText(std::string_view text);

// Windows-1252 text with its letters in upper case, accented ones included.
std::string UpperCp1252(std::string_view text);

// -1 when a sorts before b by the list column, 1 when after, 0 when the
// column leaves them in either order. Columns outside 0-10 compare equal.
int CompareItems(const CItem& a, const CItem& b, int column);

// Sorts rows ascending by the column. Stable: rows that compare equal (or
// whose comparison is not symmetric, as the Item # rule is for equal numbers)
// keep their order. The comparison is not always transitive (the Flags
// rule), so the sort never relies on it being so.
void SortItemRows(std::vector<CItem*>& rows, int column);

// By Time Left and Ends the items without an end date come last, and among
// them the list's order holds (the rows are made in reverse list order, and
// they compare equal). items is the item list in its order.
void PutNoEndRowsInListOrder(std::vector<CItem*>& rows, int column,
                             const std::vector<std::unique_ptr<CItem>>& items);
