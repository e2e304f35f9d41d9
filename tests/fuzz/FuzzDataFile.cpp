// The data file's load: whatever the file holds, loading keeps running, and
// what was read saves and reads back as the same bytes.
#include "CFuzzHome.h"
#include "CItemList.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzHome& home = CFuzzHome::Get();
    home.ClearDataFolder();
    const std::string path = home.DataFolder() + "/Lotwk.510";
    CFuzzHome::WriteBytes(path, data, size);
    {
        CItemList list;
        list.Load();
        if (list.GetDataFilePath() != path)
            FuzzFailure("the data file is not where the home puts it");
        if (!list.Save())
            FuzzFailure("the items read could not be saved");
        const std::string saved = CFuzzHome::ReadBytes(path);
        const std::size_t messages = home.Prompter().Messages().size();

        CItemList again;
        again.Load();
        if (again.GetCount() != list.GetCount())
            FuzzFailure("a saved list reads back with another count");
        if (home.Prompter().Messages().size() != messages)
            FuzzFailure("a saved list reads back as damaged");
        if (!again.Save() || CFuzzHome::ReadBytes(path) != saved)
            FuzzFailure("a saved list reads back as other bytes");
        // The list settings stay as the home has them.
        list.SetWritable(false);
        again.SetWritable(false);
    }
    home.Prompter().Clear();
    return 0;
}
