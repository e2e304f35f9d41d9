#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

// Compresses the demo site's answers the way a busy web server does: pages
// made per request with a fast setting, fixed files with the best one, and
// each answer only once for as long as its bytes stay the same. The latest
// compressed form is kept per request target and encoding, together with the
// bytes it was made from; an answer whose bytes changed (an item page whose
// countdown moved on) is compressed again and replaces it.
//
// May be called from any thread.
class CAnswerCompressor
{
public:
    enum class Encoding
    {
        None,
        Brotli,
        Gzip
    };
    enum class Effort
    {
        Fast, // a page made for this request
        Best  // a fixed file, compressed once for every request after
    };

    // Bytes of kept answers (uncompressed and compressed) beyond which the
    // whole store is dropped and filled anew.
    static constexpr std::size_t defaultBudget = std::size_t{96} << 20;

    explicit CAnswerCompressor(std::size_t budgetBytes = defaultBudget);
    CAnswerCompressor(const CAnswerCompressor&) = delete;
    CAnswerCompressor& operator=(const CAnswerCompressor&) = delete;

    // The encoding to answer in for a request's Accept-Encoding: brotli
    // when it is acceptable, else gzip, else none. A coding listed with
    // q=0 is refused.
    static Encoding Choose(std::string_view acceptEncoding);
    // "br" or "gzip": the Content-Encoding of an encoding.
    static const char* Name(Encoding encoding);
    // Whether an answer of this Content-Type is worth compressing: text,
    // scripts, JSON, XML and SVG.
    static bool Compressible(std::string_view contentType);

    // The body in encoding; null when it cannot be compressed. key names the
    // answer (the site and the request target): the same key with the same
    // body finds the bytes made before.
    std::shared_ptr<const std::string> Compress(const std::string& key, const std::string& body,
                                                Encoding encoding, Effort effort);

    // Answers compressed so far (for tests: a kept answer is not counted).
    int CompressionCount() const;

private:
    struct Entry
    {
        std::string body;
        std::shared_ptr<const std::string> compressed;
    };
    using Key = std::tuple<std::string, Encoding, Effort>;

    const std::size_t m_budget;
    mutable std::mutex m_mutex;
    std::map<Key, Entry> m_entries;
    std::size_t m_bytes = 0;
    int m_compressions = 0;
};
