#pragma once

#include "LotwickCommonExport.h"

#include <cstdint>
#include <string_view>

class CArchive;
class CSerializable;

// What a stream knows of a class: its name, schema and how to make an empty
// object of it. Records live for the whole run (static storage) and are found
// by name through the class table when a stream is read.
struct LOTWICKCOMMON_EXPORT CClassRecord
{
    const char* name;           // at most 63 characters
    std::uint16_t schema;       // without the versionable mark
    bool versionable;           // objects of other schemas may be read
    CSerializable* (*create)(); // null for a class never read back
    const CClassRecord* base;   // the serializable base class, or null

    bool DerivesFrom(const CClassRecord& other) const;
};

// The base of every class whose objects go into an archive.
class LOTWICKCOMMON_EXPORT CSerializable
{
public:
    virtual ~CSerializable() = default;
    virtual const CClassRecord& GetClassRecord() const = 0;
    // Writes or reads the object's own fields, as the archive's direction says.
    virtual void Serialize(CArchive& ar) = 0;

    bool IsKindOf(const CClassRecord& record) const { return GetClassRecord().DerivesFrom(record); }
};

// The table of serializable classes by name (exact, case-sensitive).
class LOTWICKCOMMON_EXPORT CClassTable
{
public:
    static void Register(const CClassRecord& record);
    static const CClassRecord* Find(std::string_view name);
};

// Registers a class record at load time: one of these per class, at
// namespace scope in the class's source file.
struct LOTWICKCOMMON_EXPORT CClassRegistration
{
    explicit CClassRegistration(const CClassRecord& record) { CClassTable::Register(record); }
};
