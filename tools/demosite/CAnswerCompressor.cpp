/*
 * Turns an answer's body into brotli or gzip bytes and keeps the result, so that an unchanged
 * answer is compressed once. A caller checks the content type, chooses an encoding from the
 * request's header, and then asks for the bytes. The lookup and the storing each take the mutex,
 * while the compression between them runs without it, so slow work does not hold up other threads.
 * The byte total must change together with the map, because the budget check relies on it.
 */
#include "CAnswerCompressor.h"

#include "AsciiText.h"

#include <brotli/encode.h>
#include <zlib.h>

#include <cstdint>
#include <limits>

namespace
{

// Brotli 1 and gzip 1 cost tens of microseconds for a page of 40 KB, about
// what a server pays for pages it makes per request (gzip 1 is also a common
// default for them); brotli 11 and gzip 9 are what it pays once for a file
// that does not change.
int BrotliQuality(CAnswerCompressor::Effort effort)
{
    return effort == CAnswerCompressor::Effort::Best ? BROTLI_MAX_QUALITY : 1;
}

int GzipLevel(CAnswerCompressor::Effort effort)
{
    return effort == CAnswerCompressor::Effort::Best ? Z_BEST_COMPRESSION : Z_BEST_SPEED;
}

bool Brotli(const std::string& body, CAnswerCompressor::Effort effort, std::string& out)
{
    // The bound is the output capacity for a single call. Zero means brotli cannot state one for a
    // body of this size.
    std::size_t size = BrotliEncoderMaxCompressedSize(body.size());
    if (size == 0)
        return false;
    out.resize(size);
    if (!BrotliEncoderCompress(BrotliQuality(effort), BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT,
                               body.size(), reinterpret_cast<const std::uint8_t*>(body.data()),
                               &size, reinterpret_cast<std::uint8_t*>(out.data())))
        return false;
    // size went in as the capacity and came back as the number of bytes written.
    out.resize(size);
    return true;
}

bool Gzip(const std::string& body, CAnswerCompressor::Effort effort, std::string& out)
{
    // zlib counts its buffers in uInt. Staying below half of that range leaves room for the output
    // bound, which is larger than the input.
    if (body.size() > std::numeric_limits<uInt>::max() / 2)
        return false;
    z_stream stream{};
    // 15 + 16: the largest window, with the gzip header and trailer.
    if (deflateInit2(&stream, GzipLevel(effort), Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return false;
    // The buffer must hold the whole result, because deflate() is called once with Z_FINISH and
    // anything short of Z_STREAM_END counts as failure.
    out.resize(deflateBound(&stream, static_cast<uLong>(body.size())) + 32);
    // zlib declares its input pointer without const but does not write through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const std::size_t written = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return false;
    out.resize(written);
    return true;
}

// Strips spaces and tabs, the blanks HTTP allows around list elements. The result points into the
// caller's text and must not outlive it.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Whether a coding's parameters ("q=0.5", ...) leave it acceptable: only a
// weight of zero ("q=0", "q=0.0", "q=0.000") refuses it.
bool Acceptable(std::string_view parameters)
{
    while (!parameters.empty())
    {
        const std::size_t semicolon = parameters.find(';');
        const std::string_view parameter = Trim(parameters.substr(0, semicolon));
        parameters = semicolon == std::string_view::npos ? std::string_view()
                                                         : parameters.substr(semicolon + 1);
        const std::size_t eq = parameter.find('=');
        // Parameters other than q are passed over, and the first q decides.
        if (eq == std::string_view::npos || !EqualsNoCase(Trim(parameter.substr(0, eq)), "q"))
            continue;
        const std::string_view weight = Trim(parameter.substr(eq + 1));
        // "q=1" is accepted on its first character. "q=0.5" is accepted when the 5 is reached, and
        // "q=0.000" runs through to the refusal.
        if (weight.empty() || weight.front() != '0')
            return true;
        for (const char c : weight.substr(1))
            if (c != '.' && c != '0')
                return true;
        return false;
    }
    return true;
}

} // namespace

// With a budget of 0 nothing is kept and each call compresses anew.
CAnswerCompressor::CAnswerCompressor(std::size_t budgetBytes) : m_budget(budgetBytes) {}

// For "br;q=0, gzip" brotli is refused and gzip is chosen. Codings other than these two, the "*"
// wildcard included, have no effect, and an empty header gives None.
CAnswerCompressor::Encoding CAnswerCompressor::Choose(std::string_view acceptEncoding)
{
    bool brotli = false;
    bool gzip = false;
    while (!acceptEncoding.empty())
    {
        const std::size_t comma = acceptEncoding.find(',');
        const std::string_view element = acceptEncoding.substr(0, comma);
        acceptEncoding =
            comma == std::string_view::npos ? std::string_view() : acceptEncoding.substr(comma + 1);
        const std::size_t semicolon = element.find(';');
        const std::string_view coding = Trim(element.substr(0, semicolon));
        const bool acceptable =
            semicolon == std::string_view::npos || Acceptable(element.substr(semicolon + 1));
        if (EqualsNoCase(coding, "br"))
            brotli = brotli || acceptable;
        else if (EqualsNoCase(coding, "gzip"))
            gzip = gzip || acceptable;
    }
    return brotli ? Encoding::Brotli : gzip ? Encoding::Gzip : Encoding::None;
}

const char* CAnswerCompressor::Name(Encoding encoding)
{
    switch (encoding)
    {
    case Encoding::Brotli:
        return "br";
    case Encoding::Gzip:
        return "gzip";
    case Encoding::None:
        break;
    }
    return "";
}

bool CAnswerCompressor::Compressible(std::string_view contentType)
{
    const std::string_view type = Trim(contentType.substr(0, contentType.find(';')));
    // The length check demands a subtype after "text/". An event stream is excluded because its
    // parts have to reach the client as they are produced.
    if (type.size() > 5 && EqualsNoCase(type.substr(0, 5), "text/"))
        return !EqualsNoCase(type, "text/event-stream");
    for (const std::string_view other :
         {"image/svg+xml", "application/javascript", "application/json", "application/xml",
          "application/xhtml+xml"})
        if (EqualsNoCase(type, other))
            return true;
    return false;
}

// The result is shared, so a caller may go on sending it after the store has dropped the entry.
// Null comes back for Encoding::None and when compression fails; the caller then sends the plain
// body.
std::shared_ptr<const std::string> CAnswerCompressor::Compress(const std::string& key,
                                                               const std::string& body,
                                                               Encoding encoding, Effort effort)
{
    if (encoding == Encoding::None)
        return nullptr;
    // The effort is part of the key, so a fast and a best form of one answer do not displace each
    // other.
    Key entryKey{key, encoding, effort};
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_entries.find(entryKey);
        if (it != m_entries.end() && it->second.body == body)
            return it->second.compressed;
    }

    // Two threads may both miss and compress the same answer. Both results are usable, the later
    // one replaces the earlier in the store, and both are counted.
    auto compressed = std::make_shared<std::string>();
    const bool done = encoding == Encoding::Brotli ? Brotli(body, effort, *compressed)
                                                   : Gzip(body, effort, *compressed);
    if (!done)
        return nullptr;

    std::lock_guard lock(m_mutex);
    ++m_compressions;
    const std::size_t bytes = key.size() + body.size() + compressed->size();
    // An answer larger than the whole budget is returned but not kept, as it would empty the store
    // for nothing.
    if (bytes > m_budget)
        return compressed;
    auto it = m_entries.find(entryKey);
    if (it != m_entries.end())
    {
        // The sizes are subtracted before the entry that holds them is erased.
        m_bytes -= key.size() + it->second.body.size() + it->second.compressed->size();
        m_entries.erase(it);
    }
    // With a budget of 100 bytes, 80 held and 30 to add, the store is emptied and then holds 30.
    if (m_bytes + bytes > m_budget)
    {
        m_entries.clear();
        m_bytes = 0;
    }
    m_entries.emplace(std::move(entryKey), Entry{body, compressed});
    m_bytes += bytes;
    return compressed;
}

int CAnswerCompressor::CompressionCount() const
{
    std::lock_guard lock(m_mutex);
    return m_compressions;
}
