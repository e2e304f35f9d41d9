#pragma once

#include "CScriptedPrompter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// What every fuzz target shares: one temporary home for the whole run (the
// settings hives and the data folder), and the scripted prompter, so that
// the messages a damaged file causes are answered and counted instead of
// shown. The home goes away when the process ends.
class CFuzzHome
{
public:
    static CFuzzHome& Get();

    const std::string& Path() const { return m_path; }
    // The program's data folder inside the home.
    std::string DataFolder() const;
    CScriptedPrompter& Prompter() { return *m_prompter; }

    // Empties the data folder (damaged copies, temporary files).
    void ClearDataFolder() const;

    static void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size);
    static std::string ReadBytes(const std::string& path);

    ~CFuzzHome();

private:
    CFuzzHome();

    std::string m_path;
    std::shared_ptr<CScriptedPrompter> m_prompter;
};

// A fuzz target found a fault that is not a crash: stop like one, so that
// libFuzzer keeps the input.
[[noreturn]] void FuzzFailure(const char* what);
