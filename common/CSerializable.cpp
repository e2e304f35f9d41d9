#include "CSerializable.h"

#include <mutex>
#include <string_view>
#include <unordered_map>

namespace
{
// Built on first use, so registrations from other libraries' static
// initialisers find it whatever the order of initialisation.
struct ClassTable
{
    std::mutex mutex;
    std::unordered_map<std::string_view, const CClassRecord*> byName;
};

ClassTable& Table()
{
    static ClassTable table;
    return table;
}
} // namespace

bool CClassRecord::DerivesFrom(const CClassRecord& other) const
{
    for (const CClassRecord* record = this; record != nullptr; record = record->base)
    {
        if (record == &other)
            return true;
    }
    return false;
}

void CClassTable::Register(const CClassRecord& record)
{
    ClassTable& table = Table();
    std::lock_guard lock(table.mutex);
    // Names are unique by design; should two records share one, the first
    // registered keeps it.
    table.byName.emplace(std::string_view(record.name), &record);
}

const CClassRecord* CClassTable::Find(std::string_view name)
{
    ClassTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.byName.find(name);
    return it == table.byName.end() ? nullptr : it->second;
}
