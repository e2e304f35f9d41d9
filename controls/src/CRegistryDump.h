#pragma once

#include "CSettingsKey.h"

#include <QCoreApplication>
#include <cstdio>
#include <string>

// Writes a key of the settings store with its whole subtree as REGEDIT4
// text: each key's section, its values in the store's order, then its
// subkeys depth first. Names and text values are quoted with their
// backslashes and double quotes escaped by a backslash; binary values are
// written as "hex:" bytes.
class CRegistryDump
{
    Q_DECLARE_TR_FUNCTIONS(CRegistryDump)

public:
    // Subkey names longer than this end the enumeration of their key.
    static constexpr std::size_t subkeyNameLimit = 255;

    // Writes the file; when it cannot be created, says so and writes
    // nothing. False when nothing was written.
    bool Dump(const std::string& fileName, CSettingsKey::Hive root, const std::string& keyPath);

    // The hive the settings under keyPath are in: the machine-wide one when
    // it holds the key and this process may write it, else the user's.
    static CSettingsKey::Hive HiveOf(const std::string& keyPath);

    // A name or text in double quotes, up to its first zero byte, with '\\'
    // and '"' escaped.
    static std::string Quoted(const std::string& text);

    // One value's line or lines, ending in CR LF. Text values end at their
    // first zero byte; every other type is written as hexadecimal bytes.
    static std::string FormatValue(const std::string& name, CSettingsKey::ValueType type,
                                   const std::string& bytes);

private:
    void DumpKey(std::FILE* file, CSettingsKey::Hive root, const std::string& path);
};
