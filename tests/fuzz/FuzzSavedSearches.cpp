// The saved-searches file: whatever it holds, loading keeps running, and the
// strings read save and read back as the same list.
#include "CFuzzHome.h"
#include "CSavedSearches.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzHome& home = CFuzzHome::Get();
    home.ClearDataFolder();
    const std::string path = CSavedSearches::FilePathIn(home.DataFolder());
    CFuzzHome::WriteBytes(path, data, size);

    CSavedSearches searches;
    searches.Load(path);
    const std::size_t messages = home.Prompter().Messages().size();
    if (!searches.Save(path))
        FuzzFailure("the searches read could not be saved");
    CSavedSearches again;
    again.Load(path);
    if (again.Strings() != searches.Strings())
        FuzzFailure("saved searches read back as another list");
    if (home.Prompter().Messages().size() != messages)
        FuzzFailure("a saved list reads back as damaged");
    home.Prompter().Clear();
    return 0;
}
