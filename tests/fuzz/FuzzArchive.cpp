// The archive reader on memory and on a file: the first bytes of the input
// choose a sequence of reads, the rest is the stream. Both readers must read
// the same values and stop with the same error at the same place.
#include "CArchive.h"
#include "CItem.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "CFuzzHome.h"

namespace
{
constexpr std::size_t programLength = 8;
// Limits one run to 64 reads, eight rounds of the program.
constexpr int maxReads = 64;

// What the reads gave, as text; the two readers must agree on it.
std::string ReadAll(CArchive& ar, const std::uint8_t* program)
{
    std::string trace;
    // Addresses of the objects already held in keep, which has the ownership. Nothing is freed
    // before the function returns, so a back reference late in the stream still points at a live
    // object.
    std::set<CSerializable*> owned;
    std::vector<std::unique_ptr<CSerializable>> keep;
    try
    {
        for (int i = 0; i < maxReads; ++i)
        {
            // Asked before each read, so a stream that stops between two values gives "end" and
            // not an error.
            if (ar.AtEnd())
            {
                trace += "end";
                break;
            }
            // The program bytes are used in a circle and reduced to ten kinds of read: a byte of
            // 23 gives 3, a double, and a remainder of 9 falls to the list in the default branch.
            switch (program[i % programLength] % 10)
            {
            case 0:
            {
                std::uint8_t v;
                ar >> v;
                trace += "b" + std::to_string(v);
                break;
            }
            case 1:
            {
                std::uint16_t v;
                ar >> v;
                trace += "w" + std::to_string(v);
                break;
            }
            case 2:
            {
                std::int32_t v;
                ar >> v;
                trace += "i" + std::to_string(v);
                break;
            }
            case 3:
            {
                double v;
                ar >> v;
                trace += "d" + std::to_string(v);
                break;
            }
            case 4:
            {
                std::string v;
                ar >> v;
                trace += "t" + std::to_string(v.size()) + ":" + v;
                break;
            }
            case 5:
            {
                DateTime v;
                ar >> v;
                trace += "D" + std::to_string(v.m_dt) + "/" + std::to_string(v.m_status);
                break;
            }
            case 6:
            {
                // A back reference gives an object read before; only new
                // ones belong to the reader.
                CSerializable* object = ar.ReadObject(&CItem::classRecord);
                // insert reports true only for an address not seen before. Without that test a
                // back reference would be put into keep twice and deleted twice.
                if (object && owned.insert(object).second)
                    keep.emplace_back(object);
                trace += object ? "o" : "n";
                break;
            }
            case 7:
            {
                std::unique_ptr<CSerializable> object = ar.ReadNewObject(nullptr);
                // This read hands over ownership itself, but the address still has to be noted,
                // before the move empties the pointer, in case a later read refers back to the
                // object.
                if (object)
                    owned.insert(object.get());
                trace += object ? "O" : "N";
                if (object)
                    keep.push_back(std::move(object));
                break;
            }
            case 8:
                trace += "c" + std::to_string(ar.ReadCount());
                break;
            default:
            {
                auto objects = ar.ReadObjectList(&CItem::classRecord);
                trace += "l" + std::to_string(objects.size());
                for (auto& object : objects)
                    if (object)
                    {
                        // Noted for the same reason as a single new object; null entries count in
                        // the size but are not kept.
                        owned.insert(object.get());
                        keep.push_back(std::move(object));
                    }
                break;
            }
            }
            trace += ",";
        }
    }
    catch (const CArchiveException& e)
    {
        // A read that throws has added nothing to the trace, so the cause stands right behind the
        // last finished read and a difference in position shows up as well.
        trace += std::string("error ") + CArchiveException::CauseName(e.GetCause());
    }
    return trace;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Too short to hold a program. With exactly eight bytes the stream is empty and both traces
    // are just "end".
    if (size < programLength)
        return 0;
    const std::uint8_t* program = data;
    const std::string_view stream(reinterpret_cast<const char*>(data + programLength),
                                  size - programLength);

    CArchive memory(stream);
    const std::string fromMemory = ReadAll(memory, program);

    const std::string path = CFuzzHome::Get().Path() + "/archive.bin";
    CFuzzHome::WriteBytes(path, data + programLength, stream.size());
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        FuzzFailure("cannot open the stream file");
    std::string fromFile;
    {
        // The inner block destroys the archive while its file is still open; fclose must come
        // after that.
        CArchive ar(file, CArchive::load);
        fromFile = ReadAll(ar, program);
    }
    std::fclose(file);
    // Comparing the traces covers the values, their order, the number of reads and the error at
    // once.
    if (fromMemory != fromFile)
        FuzzFailure("memory and file readers disagree");
    return 0;
}
