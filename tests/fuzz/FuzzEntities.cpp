// ExtractBetween and DecodeEntities: the first bytes choose the markers and
// the start position, the rest is the text.
#include "CFuzzHome.h"
#include "CPageReader.h"

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace
{
// A marker of up to 15 bytes taken from the input.
std::string_view Take(std::string_view& input)
{
    if (input.empty())
        return {};
    const std::size_t length =
        std::min<std::size_t>(static_cast<unsigned char>(input[0]) % 16, input.size() - 1);
    const std::string_view marker = input.substr(1, length);
    input.remove_prefix(1 + length);
    return marker;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.size() < 2)
        return 0;
    const std::size_t pos = static_cast<unsigned char>(input[0]);
    const std::size_t maxLength = static_cast<unsigned char>(input[1]) % 64;
    input.remove_prefix(2);
    const std::string_view anchor = Take(input);
    const std::string_view start = Take(input);
    const std::string_view end = Take(input);

    std::string out;
    const std::size_t after =
        CPageReader::ExtractBetween(input, pos, anchor, start, end, out, maxLength);
    if (after != pos && after > input.size())
        FuzzFailure("ExtractBetween ended past the text");
    if (after == pos && !out.empty())
        FuzzFailure("ExtractBetween failed but gave text");
    if (maxLength != 0 && out.size() > maxLength)
        FuzzFailure("ExtractBetween gave more than its limit");

    // Every entity it decodes is shorter than its one byte.
    const std::string decoded = CPageReader::DecodeEntities(input);
    if (decoded.size() > input.size())
        FuzzFailure("DecodeEntities made the text longer");
    CPageReader::DecodeEntities(out);
    return 0;
}
