#pragma once

#include <string>

class CItemList;

// What the benchmarks share: a temporary home of their own, so that no real
// settings or items are read or touched, and the returning user's settings
// that let the list window start without asking anything.
namespace BenchHome
{
// Points the settings store's two hives and the data folder below home.
void PointEnvironmentAt(const std::string& home);

// The site chosen, a time offset stored, no updates at start, no quick
// start, the version check done today, and a time host that refuses the
// connection at once, so that the window comes up offline without touching
// the network.
void WriteReturningUser();

// n open items ending between two hours and ten days from now, appended.
void AddSampleItems(CItemList& list, int n);

// A folder below /tmp named after tag, made at once and removed with its
// contents when the object goes; the environment points into it.
class TempHome
{
public:
    explicit TempHome(const char* tag);
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& Folder() const { return m_strFolder; }
    // Left in place for a look after a failure.
    void Keep() { m_bKeep = true; }

private:
    std::string m_strFolder;
    bool m_bKeep = false;
};
} // namespace BenchHome
