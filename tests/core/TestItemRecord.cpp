/*
 * Pins down the bytes of a single item record in an archive, since data files written earlier must
 * stay readable. One side builds the expected bytes by hand with AppendText, AppendRaw and
 * RecordBytes; the other runs CArchive's WriteObject and ReadObject, and the tests compare the
 * two. They cover the written layout, a full round trip, records of other versions and records cut
 * short.
 */
#include "CArchive.h"
#include "CItem.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
// Gives the stored fields values other than their defaults, so that one lost or swapped in the
// archive shows. The \xA3 is a lone byte outside ASCII, which must pass through unchanged.
CItem FilledItem()
{
    CItem item;
    item.m_dtEnd = DateTime(2009, 6, 14, 19, 30, 0);
    item.m_strDescription = "Old clock \xA3";
    item.m_strBidder = "bidder1";
    item.m_strPrice = "US $12.50";
    item.m_strUrl = "http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=123";
    item.m_strSeller = "seller9";
    item.m_nFlags = 5;
    item.m_strBuyItNow = "US $20.00";
    item.m_strNotes = "max 15";
    item.m_strShipping = "US $7.85";
    item.m_bDontUpdate = 1;
    item.m_bMyItem = 1;
    item.m_bEndedUpdated = 1;
    return item;
}

// One length byte and then the text. This form holds only for short texts, as those here are; MFC
// archives use a longer prefix from 255 bytes on.
void AppendText(std::string& out, const std::string& text)
{
    out += static_cast<char>(text.size());
    out += text;
}

// Copies the value in the machine's own byte order, which matches the file's low-byte-first order
// on a little-endian machine.
template <typename T> void AppendRaw(std::string& out, T value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// A record as an older or newer version wrote it: the common fields, then
// whatever extra 32-bit marks are given.
std::string RecordBytes(std::int32_t version, std::initializer_list<std::int32_t> extra)
{
    std::string out("\xFF\xFF\x01\x00\x05\x00"
                    "CItem",
                    11);
    AppendRaw(out, version);
    // The end time is a status, 0 for valid, followed by the day number as a double.
    AppendRaw(out, std::int32_t{0});
    AppendRaw(out, 40000.5);
    for (const char* text : {"desc", "bidder", "price", "http://x/?a&item=77", "seller"})
        AppendText(out, text);
    AppendRaw(out, std::uint32_t{2});
    for (const char* text : {"bin", "notes", "ship"})
        AppendText(out, text);
    for (std::int32_t v : extra)
        AppendRaw(out, v);
    return out;
}

// The archive only views the bytes, so they must live until the read is done. ReadObject returns a
// bare pointer, which the unique_ptr takes over. Braces are used because with parentheses the line
// would declare a function.
std::unique_ptr<CItem> ReadItem(const std::string& bytes)
{
    CArchive ar{std::string_view(bytes)};
    return std::unique_ptr<CItem>(static_cast<CItem*>(ar.ReadObject(&CItem::classRecord)));
}
} // namespace

TEST(ItemRecord, WrittenAsVersionFourInFieldOrder)
{
    const CItem item = FilledItem();
    std::string bytes;
    {
        CArchive ar(bytes);
        ar.WriteObject(&item);
        ar.WriteObject(&item); // the same object again is a back reference
        // The bytes are compared only after Close, when the archive has handed over all it holds.
        ASSERT_TRUE(ar.Close());
    }
    std::string expected("\xFF\xFF\x01\x00\x05\x00"
                         "CItem",
                         11);
    // Version 4, then the end time's status and number; the texts and flags follow in the order
    // built below.
    AppendRaw(expected, std::int32_t{4});
    AppendRaw(expected, std::int32_t{0});
    AppendRaw(expected, item.m_dtEnd.m_dt);
    for (const std::string* text : {&item.m_strDescription, &item.m_strBidder, &item.m_strPrice,
                                    &item.m_strUrl, &item.m_strSeller})
        AppendText(expected, *text);
    AppendRaw(expected, std::uint32_t{5});
    for (const std::string* text : {&item.m_strBuyItNow, &item.m_strNotes, &item.m_strShipping})
        AppendText(expected, *text);
    // The three marks at the end of a version 4 record. FilledItem sets all of them to 1, so this
    // checks their number and size, not their order.
    for (std::int32_t v : {1, 1, 1})
        AppendRaw(expected, v);
    expected += std::string("\x02\x00", 2); // object index 2
    EXPECT_EQ(bytes, expected);
}

TEST(ItemRecord, RoundTrip)
{
    const CItem item = FilledItem();
    std::string bytes;
    {
        CArchive ar(bytes);
        // There is no Close here: the archive finishes its output when the scope ends, before the
        // bytes are read.
        ar.WriteObject(&item);
    }
    const auto read = ReadItem(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->m_dtEnd.m_dt, item.m_dtEnd.m_dt);
    EXPECT_EQ(read->m_dtEnd.GetStatus(), DateTime::valid);
    EXPECT_EQ(read->m_strDescription, item.m_strDescription);
    EXPECT_EQ(read->m_strBidder, item.m_strBidder);
    EXPECT_EQ(read->m_strPrice, item.m_strPrice);
    EXPECT_EQ(read->m_strUrl, item.m_strUrl);
    EXPECT_EQ(read->m_strSeller, item.m_strSeller);
    EXPECT_EQ(read->m_nFlags, item.m_nFlags);
    EXPECT_EQ(read->m_strBuyItNow, item.m_strBuyItNow);
    EXPECT_EQ(read->m_strNotes, item.m_strNotes);
    EXPECT_EQ(read->m_strShipping, item.m_strShipping);
    EXPECT_EQ(read->m_bDontUpdate, 1);
    EXPECT_EQ(read->m_bMyItem, 1);
    EXPECT_EQ(read->m_bEndedUpdated, 1);
    // Not stored: recomputed after loading.
    EXPECT_EQ(read->m_dItemNumber, 0);
    EXPECT_EQ(read->m_strEnds, "");
}

TEST(ItemRecord, OlderAndNewerVersionsReadTheirFields)
{
    struct Case
    {
        std::int32_t version;
        std::initializer_list<std::int32_t> extra;
        std::int32_t dontUpdate, myItem, endedUpdated;
    };
    // Version 1 has no marks, and each version up to 4 adds one: first the ended-updated mark,
    // then my-item, then don't-update. For versions 5 and -7 only the common fields are read and
    // the marks stay 0.
    const Case cases[] = {
        {1, {}, 0, 0, 0},        {2, {1}, 0, 0, 1}, {3, {1, 1}, 0, 1, 1},
        {4, {1, 1, 1}, 1, 1, 1}, {5, {}, 0, 0, 0},  {-7, {}, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // The byte after the record tells whether exactly the record was read.
        const std::string bytes = RecordBytes(c.version, c.extra) + "\x5A";
        CArchive ar{std::string_view(bytes)};
        std::unique_ptr<CItem> item(static_cast<CItem*>(ar.ReadObject(&CItem::classRecord)));
        ASSERT_TRUE(item) << c.version;
        // Starts at 0, so the check cannot pass unless the byte was read. Reading one mark too
        // many or too few would leave the archive elsewhere than at 5A.
        std::uint8_t after = 0;
        ar >> after;
        EXPECT_EQ(after, 0x5A) << "version " << c.version;
        EXPECT_EQ(item->m_strDescription, "desc");
        EXPECT_EQ(item->m_strShipping, "ship");
        EXPECT_EQ(item->m_nFlags, 2u);
        EXPECT_EQ(item->m_bDontUpdate, c.dontUpdate) << c.version;
        EXPECT_EQ(item->m_bMyItem, c.myItem) << c.version;
        EXPECT_EQ(item->m_bEndedUpdated, c.endedUpdated) << c.version;
    }
}

TEST(ItemRecord, TruncatedRecordIsAnEndOfFileError)
{
    const std::string bytes = RecordBytes(4, {1, 1, 1});
    // The record is 103 bytes long, so the cuts run from 0 to 102 and fall inside the class
    // header, numbers, texts and marks alike. Each must give the same end-of-file cause.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    {
        try
        {
            ReadItem(bytes.substr(0, cut));
            // Reached only when the read did not throw, which would mean a partial record passed
            // as a whole one.
            ADD_FAILURE() << "no error at cut " << cut;
        }
        catch (const CArchiveException& e)
        {
            EXPECT_EQ(e.GetCause(), CArchiveException::EndOfFile) << cut;
        }
    }
}
