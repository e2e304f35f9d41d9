// The demo site's compression: which encoding a request gets, which answers
// are compressed, and that an answer is compressed again exactly when its
// bytes changed.

#include "CAnswerCompressor.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using Encoding = CAnswerCompressor::Encoding;
using Effort = CAnswerCompressor::Effort;

// Each row is one Accept-Encoding value and the encoding it must lead to. Brotli wins wherever it
// is acceptable, whatever the order of the list. A zero weight rules an encoding out however many
// decimals it has, while 0.001 still counts. Only a q parameter is a weight, so "gzip;level=0"
// stays gzip, and names must match whole: "xgzip" and "gzipped" are not gzip.
TEST(AnswerCompressorTest, ChoosesBrotliThenGzipAndHonoursAZeroWeight)
{
    const struct
    {
        const char* accept;
        Encoding expected;
    } cases[] = {
        {"", Encoding::None},
        {"identity", Encoding::None},
        {"deflate", Encoding::None},
        {"gzip", Encoding::Gzip},
        {"GZIP", Encoding::Gzip},
        {"br", Encoding::Brotli},
        {"deflate, gzip, br, zstd", Encoding::Brotli}, // libcurl's list
        {"gzip, deflate", Encoding::Gzip},
        {" gzip ;q=0.5 , br ; q=1", Encoding::Brotli},
        {"br;q=0, gzip", Encoding::Gzip},
        {"br;q=0.000,gzip;q=0.0", Encoding::None},
        {"br;q=0.001", Encoding::Brotli},
        {"gzip;level=0", Encoding::Gzip},
        {"brotli, xgzip, gzipped", Encoding::None},
        {",,;,br", Encoding::Brotli},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAnswerCompressor::Choose(c.accept), c.expected) << '"' << c.accept << '"';
    EXPECT_STREQ(CAnswerCompressor::Name(Encoding::Brotli), "br");
    EXPECT_STREQ(CAnswerCompressor::Name(Encoding::Gzip), "gzip");
}

TEST(AnswerCompressorTest, CompressesTextAndMarkupOnly)
{
    for (const char* type :
         {"text/html", "text/html; charset=ISO-8859-1", "TEXT/plain", "text/xml", "image/svg+xml",
          "application/json", "application/xml", "application/javascript"})
        EXPECT_TRUE(CAnswerCompressor::Compressible(type)) << type;
    // "text/" has no subtype and "texts/html" merely begins with the same letters, so a bare
    // prefix test on "text" would let both through.
    for (const char* type :
         {"", "text/", "text/event-stream", "image/gif", "application/octet-stream", "texts/html"})
        EXPECT_FALSE(CAnswerCompressor::Compressible(type)) << type;
}

TEST(AnswerCompressorTest, AnAnswerIsCompressedAgainOnlyWhenItsBytesChange)
{
    CAnswerCompressor compressor;
    const std::string page(20000, 'a');
    // The first argument is the key an answer is kept under, together with the encoding.
    const auto first = compressor.Compress("0 /itm/1", page, Encoding::Brotli, Effort::Fast);
    ASSERT_TRUE(first);
    EXPECT_LT(first->size(), page.size() / 10);
    // The returned handle itself is compared, not the bytes behind it: further down the same page
    // under another key has to differ from this one.
    EXPECT_EQ(compressor.Compress("0 /itm/1", page, Encoding::Brotli, Effort::Fast), first);
    EXPECT_EQ(compressor.CompressionCount(), 1);

    // Another encoding, another answer, changed bytes: each compressed anew.
    const auto gzip = compressor.Compress("0 /itm/1", page, Encoding::Gzip, Effort::Fast);
    ASSERT_TRUE(gzip);
    // A gzip stream starts with the bytes 1F 8B.
    EXPECT_EQ(gzip->compare(0, 2, "\x1f\x8b"), 0);
    EXPECT_NE(compressor.Compress("0 /itm/2", page, Encoding::Brotli, Effort::Fast), first);
    // Still 20000 bytes long, with only the last letter different, so comparing lengths would not
    // notice the change.
    const std::string changed = page.substr(1) + "b";
    const auto second = compressor.Compress("0 /itm/1", changed, Encoding::Brotli, Effort::Fast);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    // Four so far: Brotli and gzip of the first answer, Brotli of the second key, and the changed
    // page.
    EXPECT_EQ(compressor.CompressionCount(), 4);
    // The changed bytes took the old ones' place.
    EXPECT_EQ(compressor.Compress("0 /itm/1", changed, Encoding::Brotli, Effort::Fast), second);
    EXPECT_NE(compressor.Compress("0 /itm/1", page, Encoding::Brotli, Effort::Fast), second);
    EXPECT_EQ(compressor.CompressionCount(), 5);
    EXPECT_FALSE(compressor.Compress("0 /itm/1", page, Encoding::None, Effort::Fast));
}

// The budget must count more than the compressed bytes, since 4000 equal letters shrink to far
// below 1000. Counting the page itself, 4000 exceeds the tiny budget, and in the small one 8000
// fits into 10000 but 12000 does not.
TEST(AnswerCompressorTest, KeepsNoMoreThanItsBudget)
{
    const std::string page(4000, 'x');
    // Too big to keep at all: every request compresses it.
    CAnswerCompressor tiny(1000);
    ASSERT_TRUE(tiny.Compress("k", page, Encoding::Gzip, Effort::Best));
    ASSERT_TRUE(tiny.Compress("k", page, Encoding::Gzip, Effort::Best));
    EXPECT_EQ(tiny.CompressionCount(), 2);

    // Room for two answers: a third drops what was kept.
    CAnswerCompressor small(10000);
    for (const char* key : {"a", "b", "c", "a"})
        ASSERT_TRUE(small.Compress(key, page, Encoding::Gzip, Effort::Fast));
    EXPECT_EQ(small.CompressionCount(), 4);
    // "c" pushed out "a" and "b", so the second "a" was the fourth compression. "c" itself is
    // still kept, and the count stays at four.
    ASSERT_TRUE(small.Compress("c", page, Encoding::Gzip, Effort::Fast));
    EXPECT_EQ(small.CompressionCount(), 4);
}

} // namespace
