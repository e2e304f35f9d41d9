/*
 * Sets up one throwaway home per process and the byte-level file helpers that go with it. The
 * first Get() makes the folder, points the environment into it and installs the scripted prompter,
 * so a target must call Get() before it touches settings or data files. Static destruction at a
 * normal exit removes the folder.
 */
#include "CFuzzHome.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

// The C library's locale loading keeps a buffer for the process's life, and
// so does fontconfig behind the display target's application object.
// The sanitizer runtime finds its hooks among the program's exported
// symbols, hence their default visibility.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:argz_add_sep\nleak:libfontconfig.so\n";
}

CFuzzHome& CFuzzHome::Get()
{
    static CFuzzHome home;
    return home;
}

CFuzzHome::CFuzzHome() : m_prompter(std::make_shared<CScriptedPrompter>())
{
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/lotwick-fuzz-XXXXXX";
    if (!::mkdtemp(pattern))
        FuzzFailure("no temporary home");
    m_path = pattern;
    setenv("HOME", m_path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_path + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (m_path + "/data").c_str(), 1);
    setenv("LOTWICK_MACHINE_CONFIG_DIR", (m_path + "/machine").c_str(), 1);
    // WriteBytes opens files but makes no folders, so the data folder must exist before a target
    // writes its input.
    QDir().mkpath(QString::fromStdString(DataFolder()));
    CPrompter::Install(m_prompter);
}

CFuzzHome::~CFuzzHome()
{
    QDir(QString::fromStdString(m_path)).removeRecursively();
}

std::string CFuzzHome::DataFolder() const
{
    return m_path + "/data/Lotwick";
}

void CFuzzHome::ClearDataFolder() const
{
    QDir folder(QString::fromStdString(DataFolder()));
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        folder.remove(name);
}

void CFuzzHome::WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        FuzzFailure("cannot write the input file");
    // An empty input skips fwrite, and fopen has already left an empty file.
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        FuzzFailure("cannot write the input file");
    std::fclose(file);
}

std::string CFuzzHome::ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void FuzzFailure(const char* what)
{
    std::fprintf(stderr, "fuzz target failure: %s\n", what);
    std::abort();
}
