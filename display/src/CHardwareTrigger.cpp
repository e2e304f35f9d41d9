/*
 * Holds the links between device inputs or outputs and the value each one carries: an action
 * number for an input, a state for an output. A trigger is a plain record that can be saved, and
 * the list owns its triggers, looks them up by kind, device and index, and saves them as an object
 * list. Lookups for inputs and outputs both go through Find, which hands out pointers the list
 * still owns.
 */
#include "CHardwareTrigger.h"

#include "CArchive.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

const CClassRecord CHardwareTrigger::classRecord{"CHardwareTrigger", 1, false,
                                                 &CHardwareTrigger::CreateObject, nullptr};

namespace
{
// Static objects in one file are initialised in order of definition, so the record above is
// complete when this constructor receives it.
const CClassRegistration registration(CHardwareTrigger::classRecord);
constexpr std::int32_t triggerSchema = 1;
} // namespace

CSerializable* CHardwareTrigger::CreateObject()
{
    return new CHardwareTrigger;
}

const char* CHardwareTrigger::GetActionName(int action)
{
    // The position in this table is the action number, as stored in m_nValue of an input: 3 gives
    // "Lap". Reordering the names would relabel actions in saved data. Numbers outside 0 to 15,
    // such as the -1 of an unassigned input, give "Undefined".
    static const char* const names[] = {"Start/Stop",  "Start",       "Stop",        "Lap",
                                        "Reset",       "Snapshot",    "Log In",      "Log Out",
                                        "Inc Score 1", "Inc Score 2", "Inc Score 3", "Inc Score 4",
                                        "Dec Score 1", "Dec Score 2", "Dec Score 3", "Dec Score 4"};
    if (action >= 0 && action < static_cast<int>(std::size(names)))
        return names[action];
    return "Undefined";
}

void CHardwareTrigger::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << triggerSchema << static_cast<std::int32_t>(m_nValue)
           << static_cast<std::int32_t>(m_nKind) << static_cast<std::int32_t>(m_nIndex)
           << m_strDeviceId;
        return;
    }
    std::int32_t schema = 0;
    std::int32_t value = 0;
    std::int32_t kind = 0;
    std::int32_t index = 0;
    // The order must mirror the storing branch: schema, value, kind, index, device. The locals are
    // exactly 32 bits wide because that is the width written.
    ar >> schema >> value >> kind >> index >> m_strDeviceId;
    m_nValue = value;
    m_nKind = kind;
    m_nIndex = index;
}

CHardwareTriggerList& CHardwareTriggerList::operator=(const CHardwareTriggerList& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

// The first match wins, since AddInput and AddOutput do not look for an existing entry. The
// pointer stays valid while the list grows, because the vector moves only the owning pointers, but
// not after the entry is removed or the list is copied over or loaded.
CHardwareTrigger* CHardwareTriggerList::Find(int kind, const std::string& deviceId, int index) const
{
    for (const auto& entry : m_entries)
    {
        if (entry->m_nKind == kind && entry->m_nIndex == index && entry->m_strDeviceId == deviceId)
            return entry.get();
    }
    return nullptr;
}

int CHardwareTriggerList::FindAction(const std::string& deviceId, int input) const
{
    // An input without an entry and an entry still unassigned both come back as -1.
    const CHardwareTrigger* entry = FindInput(deviceId, input);
    return entry != nullptr ? entry->m_nValue : -1;
}

CHardwareTrigger* CHardwareTriggerList::FindOutput(const std::string& deviceId, int output) const
{
    return Find(CHardwareTrigger::output, deviceId, output);
}

CHardwareTrigger* CHardwareTriggerList::FindInput(const std::string& deviceId, int input) const
{
    return Find(CHardwareTrigger::input, deviceId, input);
}

CHardwareTrigger* CHardwareTriggerList::AddInput(const std::string& deviceId, int input, int action)
{
    auto entry = std::make_unique<CHardwareTrigger>();
    entry->m_nKind = CHardwareTrigger::input;
    entry->m_strDeviceId = deviceId;
    entry->m_nIndex = input;
    entry->m_nValue = action;
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

CHardwareTrigger* CHardwareTriggerList::AddOutput(const std::string& deviceId, int output,
                                                  int state)
{
    auto entry = std::make_unique<CHardwareTrigger>();
    entry->m_nKind = CHardwareTrigger::output;
    entry->m_strDeviceId = deviceId;
    entry->m_nIndex = output;
    entry->m_nValue = state;
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

void CHardwareTriggerList::Add(std::unique_ptr<CHardwareTrigger> entry)
{
    // Entries are never null: Copy and the lookups dereference them unchecked.
    if (entry != nullptr)
        m_entries.push_back(std::move(entry));
}

void CHardwareTriggerList::Copy(const CHardwareTriggerList& other)
{
    // The new entries are complete before the old ones go, so an exception while copying leaves
    // this list unchanged. Each trigger is duplicated, so the two lists share none.
    std::vector<std::unique_ptr<CHardwareTrigger>> copies;
    copies.reserve(other.m_entries.size());
    for (const auto& entry : other.m_entries)
        copies.push_back(std::make_unique<CHardwareTrigger>(*entry));
    m_entries = std::move(copies);
}

void CHardwareTriggerList::RemoveUnassignedInputs()
{
    // Only inputs are dropped; an output whose value is -1 stays.
    std::erase_if(m_entries, [](const std::unique_ptr<CHardwareTrigger>& entry)
                  { return entry->m_nKind == CHardwareTrigger::input && entry->m_nValue == -1; });
}

void CHardwareTriggerList::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        std::vector<const CSerializable*> objects;
        objects.reserve(m_entries.size());
        for (const auto& entry : m_entries)
            objects.push_back(entry.get());
        ar.WriteObjectList(objects);
        return;
    }
    // Loading replaces the contents instead of adding to them.
    m_entries.clear();
    for (auto& object : ar.ReadObjectList(&CHardwareTrigger::classRecord))
    {
        // The archive checked the class, so the cast is safe; null entries
        // carry nothing and are dropped.
        if (object != nullptr)
            m_entries.emplace_back(static_cast<CHardwareTrigger*>(object.release()));
    }
}
