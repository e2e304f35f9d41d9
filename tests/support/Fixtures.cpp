/*
 * Joins relative names to fixture folders fixed at compile time, and reads and writes whole files
 * as unconverted bytes.
 */
#include "Fixtures.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>

std::string FixturePath(const std::string& relative)
{
    return std::string(LOTWICK_FIXTURES_DIR) + "/" + relative;
}

std::string SharedFixturePath(const std::string& relative)
{
    return std::string(LOTWICK_SHARED_FIXTURES_DIR) + "/" + relative;
}

bool SharedFixturesPresent()
{
    struct stat st
    {
    };
    // False both when nothing is at the path and when it is something other than a folder.
    return ::stat(LOTWICK_SHARED_FIXTURES_DIR, &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    // An existing file loses its old content; a missing parent folder is not created, so opening
    // fails and throws.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
