/*
 * Tests the binary archive from both ends: values are stored to memory or a file and compared with
 * hand-made bytes, then read back and compared with what went in. Small serializable classes
 * defined here stand for stored objects; each has a static class record, and those that are read
 * back by name also have a registration object set up before the tests run. Byte helpers build
 * streams the archive itself would not write, such as damaged tags, cut records and long prefixes,
 * and CauseOf turns a failed read into a value to compare. A sample stream with mixed content is
 * then cut and altered at each byte, while a count of live tree nodes shows whether a failed read
 * left objects behind. The last part reads stored scores with local copies of their classes and
 * compares the rewritten bytes.
 */
#include "CArchive.h"
#include "CArchiveException.h"
#include "CSerializable.h"
#include "DateTime.h"
#include "Fixtures.h"

#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace
{
// ---------------------------------------------------------------------------
// Byte helpers for hand-made streams.

std::string Bytes(std::initializer_list<int> values)
{
    // Taking ints lets a list hold 0x80 to 0xFF and character literals side by side; a list of
    // char would reject such hex values as narrowing where char is signed.
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// Low byte first: 0x1234 gives 34 12. The shift works on a promoted int, so both list elements lie
// between 0 and 255.
std::string Le16(std::uint16_t v)
{
    return Bytes({v & 0xFF, v >> 8});
}

// The low half goes first, and Le16 orders the bytes inside each half: 70000 is 0x00011170 and
// gives 70 11 01 00.
std::string Le32(std::uint32_t v)
{
    return Le16(static_cast<std::uint16_t>(v)) + Le16(static_cast<std::uint16_t>(v >> 16));
}

// Builds what precedes the first object of a class: the tag FF FF, the schema, the length of the
// name and its letters with no terminator. NewClass(1, "CItem") gives FF FF 01 00 05 00 and five
// letters. The fields of the object must follow.
std::string NewClass(std::uint16_t schema, std::string_view name)
{
    return "\xFF\xFF"s + Le16(schema) + Le16(static_cast<std::uint16_t>(name.size())) +
           std::string(name);
}

// Tests compare this form rather than the raw strings so that a failure prints readable bytes: the
// string "\xAB\x01" becomes "AB 01".
std::string Hex(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // The loop variable must be unsigned: with a signed char, 0xAB would be negative and the shift
    // below would index before the digits.
    for (unsigned char c : bytes)
    {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Nothing is checked at run time, so the caller must already know the class, which the callers
// here ensure by passing the expected class record to the read. A null pointer stays null, and
// ownership moves from one pointer to the other.
template <typename T> std::unique_ptr<T> Downcast(std::unique_ptr<CSerializable> object)
{
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

// Runs the reads and gives the cause they stopped with, or none.
template <typename F> std::optional<CArchiveException::Cause> CauseOf(F&& reads)
{
    // Other exception types pass through, so a std::runtime_error or std::logic_error in a read
    // fails the test instead of looking like an archive error.
    try
    {
        reads();
    }
    catch (const CArchiveException& e)
    {
        return e.GetCause();
    }
    // Reached when the reads all finished; comparing with std::nullopt therefore means "no archive
    // error".
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Test classes.

// A versionable record of a number and a text; remembers the schema its
// Serialize was given.
class CTestItem : public CSerializable
{
public:
    static const CClassRecord classRecord;
    static CSerializable* Create() { return new CTestItem; }

    CTestItem() = default;
    CTestItem(std::int32_t value, std::string text) : m_nValue(value), m_strText(std::move(text)) {}
    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override
    {
        // Taken before the fields and in both directions. While loading it is the schema in the
        // stream, while storing the one in the class record.
        m_schemaSeen = ar.GetObjectSchema();
        if (ar.IsStoring())
            ar << m_nValue << m_strText;
        else
            ar >> m_nValue >> m_strText;
    }

    std::int32_t m_nValue = 0;
    std::string m_strText;
    // A start value that differs from the schemas 1 and 2 the tests expect, so a Serialize that
    // did not run cannot pass for one that did.
    std::uint16_t m_schemaSeen = 0xFFFF;
};
// The values are the stored name, the schema written for the class, whether other schemas are
// accepted, the function that creates an object while reading, and the record of the base class or
// null.
const CClassRecord CTestItem::classRecord = {"CTestItem", 1, true, &CTestItem::Create, nullptr};
// Makes the class known to reads by its name. It stands after the record it refers to, and objects
// at namespace scope in one source file are initialized in the order of their definitions.
const CClassRegistration testItemRegistration(CTestItem::classRecord);

// Its record points to that of CTestItem, which is what lets a read that expects a CTestItem
// accept it. The reverse is refused with BadClass, as ReadErrors checks.
class CTestDerived : public CTestItem
{
public:
    static const CClassRecord classRecord;
    static CSerializable* Create() { return new CTestDerived; }

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override
    {
        // The base part comes first in both directions, so the stream holds number, text, then the
        // extra 16 bits. Changing the order on one side would make the reads take the wrong bytes.
        CTestItem::Serialize(ar);
        if (ar.IsStoring())
            ar << m_nExtra;
        else
            ar >> m_nExtra;
    }

    std::uint16_t m_nExtra = 0;
};
const CClassRecord CTestDerived::classRecord = {"CTestDerived", 1, false, &CTestDerived::Create,
                                                &CTestItem::classRecord};
const CClassRegistration testDerivedRegistration(CTestDerived::classRecord);

// Not versionable: any other stored schema is refused.
class CTestFixed : public CSerializable
{
public:
    static const CClassRecord classRecord;
    static CSerializable* Create() { return new CTestFixed; }

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nByte;
        else
            ar >> m_nByte;
    }

    std::uint8_t m_nByte = 0;
};
const CClassRecord CTestFixed::classRecord = {"CTestFixed", 1, false, &CTestFixed::Create, nullptr};
const CClassRegistration testFixedRegistration(CTestFixed::classRecord);

// No fields: many of them make a stream with large indexes quickly.
class CTestEmpty : public CSerializable
{
public:
    static const CClassRecord classRecord;
    static CSerializable* Create() { return new CTestEmpty; }

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive&) override {}
};
// Schema 3, unlike the other classes here, so that the schema found in the stream is seen to come
// from the record and not from a constant.
const CClassRecord CTestEmpty::classRecord = {"CTestEmpty", 3, false, &CTestEmpty::Create, nullptr};
const CClassRegistration testEmptyRegistration(CTestEmpty::classRecord);

// The longest name a class record may carry, and one that cannot be created.
const CClassRecord longNameRecord = {
    "CTestLongName_aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 1, false,
    &CTestFixed::Create, nullptr};
// The record borrows the factory of CTestFixed, so one byte of data follows this name in a stream,
// and the object that is read reports the record of CTestFixed.
const CClassRegistration longNameRegistration(longNameRecord);
// The null factory is the point: the name is found, but no object can be made from it, and the
// read must end in BadClass.
const CClassRecord uncreatableRecord = {"CTestUncreatable", 1, false, nullptr, nullptr};
const CClassRegistration uncreatableRegistration(uncreatableRecord);

// Written under the name of the data file's class, never read back: only the
// bytes of the class record matter.
class CItemLike : public CSerializable
{
public:
    static const CClassRecord classRecord;
    explicit CItemLike(std::int32_t value) : m_nValue(value) {}
    const CClassRecord& GetClassRecord() const override { return classRecord; }
    // Stores whatever the direction, so it fits an archive that is storing; on a loading one the
    // operator throws std::logic_error.
    void Serialize(CArchive& ar) override { ar << m_nValue; }
    std::int32_t m_nValue;
};
// The class has no registration and no factory. Writing needs neither, since the name and schema
// come straight from the record.
const CClassRecord CItemLike::classRecord = {"CItem", 1, true, nullptr, nullptr};

// A tree that owns its child and its list of children, and counts the nodes
// alive so that a test sees what a failed read leaves behind. A node whose
// value is refuseValue throws from its Serialize while loading.
class CTestNode : public CSerializable
{
public:
    static const CClassRecord classRecord;
    static CSerializable* Create() { return new CTestNode; }
    static constexpr std::int32_t refuseValue = -1;
    // Both constructors add one and the destructor takes one away. Copying is deleted, so no node
    // can come to life without being counted, and tests compare the value before and after a read.
    static inline int s_live = 0;

    CTestNode() { ++s_live; }
    explicit CTestNode(std::int32_t value, std::string name = {})
        : m_nValue(value), m_strName(std::move(name))
    {
        ++s_live;
    }
    ~CTestNode() override { --s_live; }
    CTestNode(const CTestNode&) = delete;
    CTestNode& operator=(const CTestNode&) = delete;

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar << m_nValue << m_strName;
            // A missing child is written as a null object, so this slot is present in the stream
            // for each node and the reader needs no flag.
            ar.WriteObject(m_child.get());
            // The list call takes plain pointers, so they are collected without giving up
            // ownership. Null entries are kept, because they count as elements and hold their
            // place.
            std::vector<const CSerializable*> children;
            for (const auto& child : m_children)
                children.push_back(child.get());
            ar.WriteObjectList(children);
            return;
        }
        ar >> m_nValue >> m_strName;
        // The check sits after the node's own fields and before its children. The exception
        // therefore leaves while this node and those above it exist but are half read, the state
        // the clean-up tests need.
        if (m_nValue == refuseValue)
            throw std::runtime_error("refused");
        // ReadNewObject refuses a reference to an object already read, so a node cannot end up
        // with two owners even when the stream says so.
        m_child = Downcast<CTestNode>(ar.ReadNewObject(&classRecord));
        // The returned list lives until the loop ends, so its elements can be moved out one by
        // one. Nulls pass through Downcast unchanged.
        for (auto& child : ar.ReadObjectList(&classRecord))
            m_children.push_back(Downcast<CTestNode>(std::move(child)));
    }

    std::int32_t m_nValue = 0;
    std::string m_strName;
    std::unique_ptr<CTestNode> m_child;
    std::vector<std::unique_ptr<CTestNode>> m_children;
};
const CClassRecord CTestNode::classRecord = {"CTestNode", 1, false, &CTestNode::Create, nullptr};
const CClassRegistration testNodeRegistration(CTestNode::classRecord);

// Reads a node inside itself and notes the schema it sees afterwards.
class COuter : public CSerializable
{
public:
    static const CClassRecord classRecord;
    static CSerializable* Create() { return new COuter; }
    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override
    {
        // The nested read works under a different schema, that of the node's class; the line after
        // it notes whether the outer schema is back in force.
        inner = Downcast<CTestNode>(ar.ReadNewObject(&CTestNode::classRecord));
        schemaAfter = ar.GetObjectSchema();
    }
    std::unique_ptr<CTestNode> inner;
    std::uint16_t schemaAfter = 0;
};
// Versionable, since the test stores it with schema 2 while this record says 1.
const CClassRecord COuter::classRecord = {"CTestOuter", 1, true, &COuter::Create, nullptr};
const CClassRegistration outerRegistration(COuter::classRecord);

// Compares values, names and shape, not addresses, and recurses into the child first and then the
// list.
bool SameTree(const CTestNode* a, const CTestNode* b)
{
    // When one side is null the result is true just when both are. Past this point both pointers
    // can be followed.
    if (a == nullptr || b == nullptr)
        return a == b;
    if (a->m_nValue != b->m_nValue || a->m_strName != b->m_strName ||
        !SameTree(a->m_child.get(), b->m_child.get()) ||
        a->m_children.size() != b->m_children.size())
        return false;
    // The sizes were found equal above, so an index valid for one list is valid for the other.
    for (std::size_t i = 0; i < a->m_children.size(); ++i)
    {
        if (!SameTree(a->m_children[i].get(), b->m_children[i].get()))
            return false;
    }
    return true;
}

// Five nodes: 1 has the child 2 and the list 3, null, 4, and 4 has the child 5. This covers an
// empty name, a null list entry and a child below a list element. Each call builds a new tree, so
// one can be compared with another.
std::unique_ptr<CTestNode> SampleTree()
{
    auto root = std::make_unique<CTestNode>(1, "root");
    root->m_child = std::make_unique<CTestNode>(2, "only child");
    root->m_children.push_back(std::make_unique<CTestNode>(3));
    root->m_children.push_back(nullptr);
    auto four = std::make_unique<CTestNode>(4, "four");
    four->m_child = std::make_unique<CTestNode>(5, "grandchild");
    root->m_children.push_back(std::move(four));
    return root;
}

std::string StoreToMemory(const std::function<void(CArchive&)>& write)
{
    std::string bytes;
    CArchive ar(bytes);
    write(ar);
    return bytes;
}

// A file of the given bytes, at its start, deleted when closed.
struct TempFile
{
    explicit TempFile(std::string_view bytes) : file(std::tmpfile())
    {
        // When the constructor throws, the destructor does not run, so it does not try to close a
        // null file.
        if (file == nullptr)
            throw std::runtime_error("no temporary file");
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), file);
        // Goes back to the start for the reader. The C library also requires a repositioning
        // between writing a stream and reading it.
        std::rewind(file);
    }
    ~TempFile() { std::fclose(file); }
    // A copy would close the same FILE a second time.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    std::FILE* file;
};

// ---------------------------------------------------------------------------
// A small stream with one of every kind of value, for cutting and garbling.

struct Sample
{
    std::uint8_t byte = 0;
    std::int16_t word = 0;
    std::int32_t number = 0;
    double real = 0;
    std::vector<std::string> texts;
    DateTime when;
    std::uint32_t smallCount = 0;
    std::uint32_t bigCount = 0;
    std::unique_ptr<CTestNode> tree;
    // Says whether the second mention of the tree gave back the very pointer held in tree rather
    // than another node.
    bool treeAgain = false;
    // Owns the objects that are not part of the tree, once each, in the order they were first
    // read.
    std::vector<std::unique_ptr<CSerializable>> items;
    bool nullRead = false;
};

// The first three texts are stored with the normal operator and the last two as raw bytes, yet all
// five are read the same way. The last is the Windows-1252 form of the wide text: the euro sign
// becomes 0x80 and the surrogate pair a single question mark.
const std::vector<std::string> sampleTexts = {"", "short", std::string(300, 'x'), "long", "a\x80?"};

std::string SampleBytes()
{
    return StoreToMemory(
        [](CArchive& ar)
        {
            ar << std::uint8_t{0xAB} << std::int16_t{-3} << std::int32_t{123456} << 2.5;
            ar << sampleTexts[0] << sampleTexts[1] << sampleTexts[2];
            // The forms the program never writes: a 7-byte prefix on a short
            // text, and 16-bit characters (a, euro sign, a surrogate pair).
            const std::string longPrefix = "\xFF\xFF\xFF"s + Le32(4) + "long";
            // The raw write is needed because the operator would choose the one-byte prefix for a
            // text of four characters.
            ar.WriteRaw(longPrefix.data(), longPrefix.size());
            // The length 4 counts 16-bit units, not characters: one for the letter, one for the
            // euro sign and two for the surrogate pair.
            const std::string wide =
                "\xFF\xFE\xFF\x04"s + Bytes({'a', 0, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE});
            ar.WriteRaw(wide.data(), wide.size());
            DateTime when(36526.5);
            ar << when;
            // The two counts cover both encodings: 3 takes two bytes, while 70000 takes a two-byte
            // marker and four bytes.
            ar.WriteCount(3);
            ar.WriteCount(70000);
            const auto tree = SampleTree();
            ar.WriteObject(tree.get());
            // Classes and objects share one numbering. The tree has taken class 1 and objects 2 to
            // 6, so this item becomes class 7 and object 8, and the derived one class 9 and object
            // 10. The repeated writes below come out as the references 2 and 8.
            const CTestItem first(7, "first");
            const CTestDerived second;
            ar.WriteObject(&first);
            ar.WriteObject(tree.get());
            ar.WriteObject(&second);
            ar.WriteObject(&first);
            ar.WriteObject(nullptr);
        });
}

// Reads what SampleBytes wrote. Whatever garbled bytes make of the object
// reads, nothing is leaked: a result not seen before is owned here.
Sample ReadSample(CArchive& ar)
{
    // Holds what has been read so far, so when a later read throws, unwinding frees the tree and
    // the items.
    Sample s;
    ar >> s.byte >> s.word >> s.number >> s.real;
    for (std::size_t i = 0; i < sampleTexts.size(); ++i)
        s.texts.push_back(ar.ReadString());
    ar >> s.when;
    s.smallCount = ar.ReadCount();
    s.bigCount = ar.ReadCount();
    s.tree = Downcast<CTestNode>(ar.ReadNewObject(&CTestNode::classRecord));

    std::set<const CSerializable*> seen;
    // ReadObject returns a plain pointer that may be new or a repeat of an earlier one. The set
    // lets the first sight of a pointer take ownership and ignores repeats, which would otherwise
    // be deleted twice.
    auto keep = [&](CSerializable* object)
    {
        if (object != nullptr && seen.insert(object).second)
            s.items.emplace_back(object);
    };
    keep(ar.ReadObject(&CTestItem::classRecord));
    // In an altered stream the next tag may create a new node or refer to one inside the tree.
    // Comparing with the root is not enough, since the reference 3 names its child, which the tree
    // owns already. A higher live count shows that a new node was made.
    const int nodesBefore = CTestNode::s_live;
    CSerializable* again = ar.ReadObject(&CTestNode::classRecord);
    s.treeAgain = again != nullptr && again == s.tree.get();
    if (again != nullptr && CTestNode::s_live > nodesBefore)
        s.items.emplace_back(again);
    keep(ar.ReadObject(&CTestItem::classRecord));
    keep(ar.ReadObject(&CTestItem::classRecord));
    s.nullRead = true;
    keep(ar.ReadObject(&CTestItem::classRecord));
    return s;
}

void ExpectSampleValues(const Sample& s)
{
    EXPECT_EQ(s.byte, 0xAB);
    EXPECT_EQ(s.word, -3);
    EXPECT_EQ(s.number, 123456);
    EXPECT_EQ(s.real, 2.5);
    EXPECT_EQ(s.texts, sampleTexts);
    EXPECT_EQ(s.when.m_dt, 36526.5);
    EXPECT_EQ(s.when.m_status, DateTime::valid);
    EXPECT_EQ(s.smallCount, 3u);
    EXPECT_EQ(s.bigCount, 70000u);
    // Compared with a new tree of the same shape, since the one that was written is gone by now.
    const auto tree = SampleTree();
    EXPECT_TRUE(SameTree(s.tree.get(), tree.get()));
    EXPECT_TRUE(s.treeAgain);
    // Five reads give two entries: the first item and the derived one. The tree, the repeated item
    // and the null add none. The check is fatal to this helper because the lines below index the
    // list.
    ASSERT_EQ(s.items.size(), 2u);
    EXPECT_EQ(s.items[0]->GetClassRecord().name, std::string("CTestItem"));
    EXPECT_EQ(s.items[1]->GetClassRecord().name, std::string("CTestDerived"));
}

// Reads the sample from the given bytes in memory or from a file.
std::optional<CArchiveException::Cause> ReadSampleFrom(std::string_view bytes, bool fromFile,
                                                       Sample* out = nullptr)
{
    // The sample is handed out just when it was read whole. Otherwise it is destroyed before the
    // call returns, so the caller can compare the node count straight away.
    auto read = [&](CArchive& ar)
    {
        Sample s = ReadSample(ar);
        if (out != nullptr)
            *out = std::move(s);
    };
    if (!fromFile)
    {
        // A string_view selects the loading constructor, whereas a modifiable std::string selects
        // the storing one.
        CArchive ar(bytes);
        return CauseOf([&] { read(ar); });
    }
    // Declared before the archive, so the archive is destroyed first, while its file is still
    // open.
    TempFile temp(bytes);
    CArchive ar(temp.file, CArchive::load);
    return CauseOf([&] { read(ar); });
}
} // namespace

// ---------------------------------------------------------------------------

// long is 8 bytes here and 4 in the files, so the archive refuses it (and the
// other types whose size differs) rather than writing it wide.
template <typename T> constexpr bool writable = requires(CArchive& ar, T value)
{
    // An operator that cannot be used makes the value false instead of stopping compilation, so
    // the asserts can also check which types are refused.
    ar << value;
};
static_assert(writable<std::int32_t> && writable<std::uint8_t> && writable<double> &&
              writable<long long>);
// The refusal goes by type: long is rejected although long long, which has the same size here, is
// accepted above.
static_assert(!writable<long> && !writable<unsigned long> && !writable<bool> &&
              !writable<wchar_t> && !writable<long double>);

TEST(ArchiveNumbers, AreLittleEndianAndRoundTrip)
{
    const std::string bytes = StoreToMemory(
        [](CArchive& ar)
        {
            ar << std::uint8_t{0x12} << std::int16_t{-2} << std::uint16_t{0x1234}
               << std::int32_t{-1} << std::uint32_t{0x12345678} << 0.1f << 0.1
               << static_cast<long long>(-2);
        });
    // The stream is 33 bytes with no padding or type marks: 1, 2, 2, 4, 4, 4, 8 and 8. The 16-bit
    // -2 is FE FF, and 0.1f, whose bits are 3DCCCCCD, is CD CC CC 3D.
    EXPECT_EQ(Hex(bytes), "12 FE FF 34 12 FF FF FF FF 78 56 34 12 CD CC CC 3D "
                          "9A 99 99 99 99 99 B9 3F FE FF FF FF FF FF FF FF");

    // The braces matter: with parentheses this would declare a function that takes a parameter
    // named bytes.
    CArchive ar{std::string_view(bytes)};
    std::uint8_t u8;
    std::int16_t i16;
    std::uint16_t u16;
    std::int32_t i32;
    std::uint32_t u32;
    float f;
    double d;
    long long i64;
    ar >> u8 >> i16 >> u16 >> i32 >> u32 >> f >> d >> i64;
    EXPECT_EQ(u8, 0x12);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i32, -1);
    EXPECT_EQ(u32, 0x12345678u);
    // Exact comparison is right for the floating-point values, since their bits are stored and
    // loaded without conversion.
    EXPECT_EQ(f, 0.1f);
    EXPECT_EQ(d, 0.1);
    EXPECT_EQ(i64, -2);
}

TEST(ArchiveMemory, StoringAppendsToTheStringByFlushAndAtTheEnd)
{
    std::string buffer = "abc";
    {
        // The inner scope ends the archive before the size is checked, because the last text may
        // still be in its buffer until then.
        CArchive ar(buffer);
        ar << std::uint8_t{1} << "x";
        EXPECT_TRUE(ar.Flush());
        // The old content stays in front. The first 01 is the number and the second the length of
        // "x", which makes six bytes.
        EXPECT_EQ(buffer, "abc\x01\x01x");
        // More than a buffer's worth, then the destructor hands it over.
        ar << std::string(200000, 'y');
    }
    // Six bytes were there after the flush, then come a 7-byte prefix and the text. 200000 is
    // 0x00030D40, so the prefix ends in 40 0D 03 00, and the text starts at position 13.
    ASSERT_EQ(buffer.size(), 6u + 7u + 200000u);
    EXPECT_EQ(Hex(buffer.substr(6, 7)), "FF FF FF 40 0D 03 00");
    EXPECT_EQ(buffer.find_first_not_of('y', 13), std::string::npos);
}

TEST(ArchiveText, LengthPrefixesByLength)
{
    struct Case
    {
        std::size_t length;
        std::string prefix;
    };
    // Up to 254 the length is one byte. From 255 on it is FF and 16 bits, and from 65534 on FF FF
    // FF and 32 bits. The switch comes at 65534 rather than 65535 because FF FE FF introduces the
    // form with 16-bit characters.
    const Case cases[] = {
        {0, Bytes({0x00})},
        {1, Bytes({0x01})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {256, Bytes({0xFF, 0x00, 0x01})},
        {65533, Bytes({0xFF, 0xFD, 0xFF})},
        {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {65535, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'a');
        // The last character lies outside ASCII, to show that such bytes pass unchanged. The test
        // for empty is needed because back() is undefined on an empty string.
        if (!text.empty())
            text.back() = '\xA3';
        const std::string bytes = StoreToMemory([&](CArchive& ar) { ar << text; });
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
        EXPECT_EQ(Hex(bytes.substr(0, c.prefix.size())), Hex(c.prefix));
        EXPECT_EQ(bytes.substr(c.prefix.size()), text);

        CArchive ar{std::string_view(bytes)};
        EXPECT_EQ(ar.ReadString(), text);
        // With nothing after the text, the next read must hit the end; a byte read here would mean
        // that the length was taken too short.
        std::uint8_t more;
        EXPECT_EQ(CauseOf([&] { ar >> more; }), CArchiveException::EndOfFile);
    }
}

TEST(ArchiveText, WritesEveryStringForm)
{
    const std::string bytes = StoreToMemory(
        [](CArchive& ar)
        {
            ar << "lit" << std::string("str");
            // The view covers the first four characters of a longer literal, so the length must
            // come from the view and not from a terminator.
            ar.WriteString(std::string_view("view-part", 4));
            ar.WriteString(std::string_view());
        });
    // The suffix keeps the final zero byte, the whole encoding of the empty text; a plain literal
    // would be cut there when turned into a string.
    EXPECT_EQ(bytes, "\x03lit\x03str\x04view\x00"s);
}

TEST(ArchiveText, SixteenBitFormConvertsToWindows1252)
{
    // One ASCII letter per 16-bit unit, low byte first. The 300 units take 600 bytes, but the
    // length stored before them is 300, or 2C 01.
    std::string threeHundred;
    for (int i = 0; i < 300; ++i)
        threeHundred += "b\0"s;
    std::string wideFFFE;
    for (int i = 0; i < 65534; ++i)
        wideFFFE += "c\0"s;
    struct Case
    {
        const char* what;
        std::string bytes;
        std::string text;
    };
    // After the marker FF FE FF comes a second length with the same steps of 1, 2 and 4 bytes. A
    // character with no place in Windows-1252 gives one question mark, and so does a surrogate
    // pair, while surrogates that do not form a pair give one each. The marker does not nest: FE
    // FF inside the second length is simply 65534.
    const Case cases[] = {
        {"empty", Bytes({0xFF, 0xFE, 0xFF, 0x00}), ""},
        {"ASCII", Bytes({0xFF, 0xFE, 0xFF, 0x02, 'H', 0, 'i', 0}), "Hi"},
        {"euro and pound", Bytes({0xFF, 0xFE, 0xFF, 0x02, 0xAC, 0x20, 0xA3, 0x00}), "\x80\xA3"},
        {"unmappable", Bytes({0xFF, 0xFE, 0xFF, 0x01, 0x94, 0x03}), "?"},
        {"surrogate pair", Bytes({0xFF, 0xFE, 0xFF, 0x03, 'x', 0, 0x3D, 0xD8, 0x00, 0xDE}), "x?"},
        {"lone surrogates", Bytes({0xFF, 0xFE, 0xFF, 0x03, 0x00, 0xDE, 0x3D, 0xD8, 'y', 0}), "??y"},
        {"16-bit second prefix", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}) + threeHundred,
         std::string(300, 'b')},
        {"0xFFFE in the second prefix is a length",
         Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF}) + wideFFFE, std::string(65534, 'c')},
        {"32-bit second prefix",
         Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 'o', 0, 'k', 0}), "ok"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A marker after the text shows that exactly its bytes were taken.
        const std::string bytes = c.bytes + "\x5A";
        CArchive ar{std::string_view(bytes)};
        EXPECT_EQ(ar.ReadString(), c.text);
        std::uint8_t marker = 0;
        ar >> marker;
        EXPECT_EQ(marker, 0x5A);
    }
}

TEST(ArchiveDateTime, StatusThenDouble)
{
    struct Case
    {
        double dt;
        DateTime::Status status;
        std::string bytes;
    };
    // Twelve bytes: the status as 32 bits, then the double. 36526.0 has the bits 40E1D5C000000000,
    // so its last four bytes are C0 D5 E1 40. The statuses are stored as 0 for valid, 1 for
    // invalid and 2 for null.
    const Case cases[] = {
        {36526.0, DateTime::valid, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xD5, 0xE1, 0x40})},
        {0.0, DateTime::null, Bytes({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {-1.5, DateTime::invalid, Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0xBF})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dt);
        DateTime value(c.dt);
        // Set by hand so that the stored status does not depend on what the constructor makes of
        // the number.
        value.m_status = c.status;
        const std::string bytes = StoreToMemory([&](CArchive& ar) { ar << value; });
        EXPECT_EQ(Hex(bytes), Hex(c.bytes));

        // 99.0 is in none of the cases, so a read that left the number alone would be noticed.
        DateTime back(99.0);
        CArchive ar{std::string_view(bytes)};
        ar >> back;
        EXPECT_EQ(back.m_dt, c.dt);
        EXPECT_EQ(back.m_status, c.status);
    }
}

TEST(ArchiveDateTime, UnknownStatusReadsAsInvalid)
{
    // Status 7 is none of the three stored values. The eight zero bytes complete the record, so
    // the read does not fail for lack of data.
    const std::string bytes = Le32(7) + std::string(8, '\0');
    CArchive ar{std::string_view(bytes)};
    DateTime value;
    ar >> value;
    EXPECT_EQ(value.m_status, DateTime::invalid);
}

TEST(ArchiveObjects, ClassRecordFirstThenClassTagsAndIndexes)
{
    const CItemLike a(10), b(11), c(12);
    const CTestFixed other;
    const std::string bytes = StoreToMemory(
        [&](CArchive& ar)
        {
            ar.WriteObject(&a);     // class 1, object 2
            ar.WriteObject(&b);     // object 3
            ar.WriteObject(&a);     // back reference
            ar.WriteObject(&other); // class 4, object 5
            ar.WriteObject(&c);     // object 6
            ar.WriteObject(&other);
            ar.WriteObject(&c);
            ar.WriteObject(nullptr);
        });
    // The literal is split before the name because a hex escape takes all hex digits after it, and
    // the C would join the last one. The tag 01 80 is class 1 with the top bit set, so a new
    // object follows; 02 00 has no top bit and refers to object 2. A null object is 00 00.
    const std::string expected = "\xFF\xFF\x01\x00\x05\x00"
                                 "CItem"s +
                                 Le32(10) + Bytes({0x01, 0x80}) + Le32(11) + Bytes({0x02, 0x00}) +
                                 NewClass(1, "CTestFixed") + Bytes({0x00}) + Bytes({0x01, 0x80}) +
                                 Le32(12) + Bytes({0x05, 0x00, 0x06, 0x00, 0x00, 0x00});
    EXPECT_EQ(Hex(bytes), Hex(expected));
}

TEST(ArchiveObjects, RoundTripKeepsIdentityAndDerivedClasses)
{
    CTestItem item(42, "forty-two");
    CTestDerived derived;
    derived.m_nValue = -5;
    derived.m_strText = "derived";
    derived.m_nExtra = 0xBEEF;
    const std::string bytes = StoreToMemory(
        [&](CArchive& ar)
        {
            ar.WriteObject(&item);
            ar.WriteObject(&derived);
            ar.WriteObject(&item);
            ar.WriteObject(nullptr);
            ar.WriteObject(&derived);
        });

    CArchive ar{std::string_view(bytes)};
    // The first read of an object hands it to the caller. The later reads of the same object
    // return the pointer again, so they are compared and not put into another owner.
    std::unique_ptr<CSerializable> first(ar.ReadObject(&CTestItem::classRecord));
    std::unique_ptr<CSerializable> second(ar.ReadObject(&CTestItem::classRecord));
    EXPECT_EQ(ar.ReadObject(&CTestItem::classRecord), first.get());
    EXPECT_EQ(ar.ReadObject(&CTestItem::classRecord), nullptr);
    // The object was first read where its base was expected; naming its exact class now is
    // accepted as well.
    EXPECT_EQ(ar.ReadObject(&CTestDerived::classRecord), second.get());

    auto* readItem = dynamic_cast<CTestItem*>(first.get());
    ASSERT_NE(readItem, nullptr);
    EXPECT_EQ(readItem->GetClassRecord().name, std::string("CTestItem"));
    EXPECT_EQ(readItem->m_nValue, 42);
    EXPECT_EQ(readItem->m_strText, "forty-two");
    auto* readDerived = dynamic_cast<CTestDerived*>(second.get());
    ASSERT_NE(readDerived, nullptr);
    EXPECT_EQ(readDerived->m_nValue, -5);
    EXPECT_EQ(readDerived->m_strText, "derived");
    EXPECT_EQ(readDerived->m_nExtra, 0xBEEF);
}

TEST(ArchiveObjects, ThirtyTwoBitTagsPastIndex0x7FFE)
{
    // Class 1 and objects 2 ... 0x7FFF, so the last object and everything
    // after need the 32-bit forms.
    std::vector<std::unique_ptr<CTestEmpty>> many;
    // The loop makes 32766 objects. With the class at index 1, element i of this vector has index
    // i + 2.
    for (int i = 0; i < 0x7FFE; ++i)
        many.push_back(std::make_unique<CTestEmpty>());
    const CTestFixed late1, late2; // class 0x8000, objects 0x8001 and 0x8002
    const std::string bytes = StoreToMemory(
        [&](CArchive& ar)
        {
            for (const auto& e : many)
                ar.WriteObject(e.get());
            ar.WriteObject(&late1);
            ar.WriteObject(&late2);
            ar.WriteObject(many.front().get());
            ar.WriteObject(many[0x7FFC].get());
            ar.WriteObject(many.back().get());
            ar.WriteObject(&late2);
        });
    // The second object starts with the short class tag 01 80, so the class record is written
    // once.
    const std::string head = NewClass(3, "CTestEmpty") + Bytes({0x01, 0x80});
    EXPECT_EQ(Hex(bytes.substr(0, head.size())), Hex(head));
    // Object 0x7FFE still fits the short form FE 7F. The value 0x7FFF introduces the 32-bit form,
    // so object 0x7FFF itself needs FF 7F and four bytes. A class in that form carries bit 31:
    // 0x8000 becomes 0x80008000.
    const std::string tail = NewClass(1, "CTestFixed") + Bytes({0x00}) + Bytes({0xFF, 0x7F}) +
                             Le32(0x80008000) + Bytes({0x00}) + Bytes({0x02, 0x00, 0xFE, 0x7F}) +
                             Bytes({0xFF, 0x7F}) + Le32(0x7FFF) + Bytes({0xFF, 0x7F}) +
                             Le32(0x8002);
    // Without this the subtraction below would wrap around if the stream came out too short.
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(Hex(bytes.substr(bytes.size() - tail.size())), Hex(tail));

    CArchive ar{std::string_view(bytes)};
    std::vector<std::unique_ptr<CSerializable>> read;
    for (int i = 0; i < 0x7FFE; ++i)
        read.emplace_back(ar.ReadObject(&CTestEmpty::classRecord));
    read.emplace_back(ar.ReadObject(&CTestFixed::classRecord));
    read.emplace_back(ar.ReadObject(&CTestFixed::classRecord));
    EXPECT_NE(read[0x7FFE].get(), read[0x7FFF].get());
    EXPECT_EQ(read[0x7FFF]->GetClassRecord().name, std::string("CTestFixed"));
    // A null expected record accepts any class. The four reads cover a small index, the last short
    // one, the first long one and one past 0x8000.
    EXPECT_EQ(ar.ReadObject(nullptr), read.front().get());
    EXPECT_EQ(ar.ReadObject(nullptr), read[0x7FFC].get());
    EXPECT_EQ(ar.ReadObject(nullptr), read[0x7FFD].get());
    EXPECT_EQ(ar.ReadObject(nullptr), read[0x7FFF].get());
}

TEST(ArchiveObjects, ReadErrors)
{
    // A complete object that takes index 1 for its class and index 2 for itself; the cases that
    // append a tag to it rely on those numbers.
    const std::string item = NewClass(1, "CTestItem") + Le32(5) + "\x02hi";
    const std::string longName(63, 'a');
    struct Case
    {
        const char* what;
        std::string bytes;
        int reads; // the last one fails unless cause is none
        const CClassRecord* expected;
        // With no cause, the reads must all succeed and also use up the bytes, which is checked
        // after them.
        std::optional<CArchiveException::Cause> cause;
    };
    const CClassRecord* anything = nullptr;
    // In the valid 32-bit case, 0x80000001 creates a second item of class 1, with index 3, and the
    // following 2 refers to the first; three reads thus give two objects. In the derived case the
    // bytes are the number 1, an empty text and the extra value 2. The truncated class record
    // promises nine letters and has one.
    const Case cases[] = {
        {"object index not read yet", Bytes({0x05, 0x00}), 1, anything,
         CArchiveException::BadIndex},
        {"object index naming a class", item + Bytes({0x01, 0x00}), 2, anything,
         CArchiveException::BadIndex},
        {"class index naming an object", item + Bytes({0x02, 0x80}), 2, anything,
         CArchiveException::BadIndex},
        {"class index not read yet", Bytes({0x01, 0x80}), 1, anything, CArchiveException::BadIndex},
        {"class index 0", Bytes({0x00, 0x80}), 1, anything, CArchiveException::BadIndex},
        {"32-bit object index naming a class", item + Bytes({0xFF, 0x7F}) + Le32(1), 2, anything,
         CArchiveException::BadIndex},
        {"32-bit class index naming an object", item + Bytes({0xFF, 0x7F}) + Le32(0x80000002), 2,
         anything, CArchiveException::BadIndex},
        {"32-bit object index not read yet", item + Bytes({0xFF, 0x7F}) + Le32(0x1000), 2, anything,
         CArchiveException::BadIndex},
        {"32-bit class index 0", Bytes({0xFF, 0x7F}) + Le32(0x80000000), 1, anything,
         CArchiveException::BadIndex},
        {"32-bit forms that are valid",
         item + Bytes({0xFF, 0x7F}) + Le32(0x80000001) + Le32(6) + "\x00"s + Bytes({0xFF, 0x7F}) +
             Le32(2),
         3, &CTestItem::classRecord, std::nullopt},
        {"unknown class", NewClass(1, "CNobody") + Le32(5), 1, anything,
         CArchiveException::BadClass},
        {"names compare case-sensitively", NewClass(1, "CTESTITEM") + Le32(5) + "\x00"s, 1,
         anything, CArchiveException::BadClass},
        {"name of 63 characters", NewClass(1, longNameRecord.name) + "\x01"s, 1, anything,
         std::nullopt},
        {"name of 64 characters", NewClass(1, std::string(longNameRecord.name) + "a") + "\x01"s, 1,
         anything, CArchiveException::BadClass},
        {"name length 0xFFFF with no name", Bytes({0xFF, 0xFF, 0x01, 0x00, 0xFF, 0xFF}), 1,
         anything, CArchiveException::BadClass},
        {"class that cannot be created", NewClass(1, "CTestUncreatable"), 1, anything,
         CArchiveException::BadClass},
        {"class not derived from the expected one", NewClass(1, "CTestFixed") + "\x01"s, 1,
         &CTestItem::classRecord, CArchiveException::BadClass},
        {"base class where a derived one is expected", item, 1, &CTestDerived::classRecord,
         CArchiveException::BadClass},
        {"derived class where its base is expected",
         NewClass(1, "CTestDerived") + Le32(1) + "\x00"s + Le16(2), 1, &CTestItem::classRecord,
         std::nullopt},
        {"schema 2 of a versionable class", NewClass(2, "CTestItem") + Le32(5) + "\x00"s, 1,
         &CTestItem::classRecord, std::nullopt},
        {"schema 2 of a class that is not versionable", NewClass(2, "CTestFixed") + "\x01"s, 1,
         anything, CArchiveException::BadSchema},
        {"schema 0 of a class that is not versionable", NewClass(0, "CTestFixed") + "\x01"s, 1,
         anything, CArchiveException::BadSchema},
        {"tag cut short", Bytes({0x01}), 1, anything, CArchiveException::EndOfFile},
        {"class record cut short", Bytes({0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'C'}), 1, anything,
         CArchiveException::EndOfFile},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CArchive ar{std::string_view(c.bytes)};
        // Objects read before the failing read still belong to the test, and this vector frees
        // them. The set keeps a repeated reference from being owned twice.
        std::vector<std::unique_ptr<CSerializable>> owned;
        std::set<CSerializable*> seen;
        const auto cause = CauseOf(
            [&]
            {
                for (int i = 0; i < c.reads; ++i)
                {
                    CSerializable* object = ar.ReadObject(c.expected);
                    if (object != nullptr && seen.insert(object).second)
                        owned.emplace_back(object);
                }
            });
        EXPECT_EQ(cause, c.cause);
        if (!c.cause)
        {
            std::uint8_t rest;
            EXPECT_EQ(CauseOf([&] { ar >> rest; }), CArchiveException::EndOfFile)
                << "bytes left over";
        }
    }
}

TEST(ArchiveObjects, BackReferenceOfTheWrongClassIsBadClass)
{
    const std::string bytes = NewClass(1, "CTestItem") + Le32(5) + "\x00"s + Bytes({0x02, 0x00});
    CArchive ar{std::string_view(bytes)};
    std::unique_ptr<CSerializable> item(ar.ReadObject(&CTestItem::classRecord));
    // The reference 2 is valid and names a CTestItem. The class check covers references too, since
    // the caller is going to use the result as the class it asked for.
    EXPECT_EQ(CauseOf([&] { ar.ReadObject(&CTestDerived::classRecord); }),
              CArchiveException::BadClass);
}

TEST(ArchiveObjects, UnknownClassStopsBeforeAnyField)
{
    // The stream ends right after the class record: reading a field would be
    // an end-of-file error instead.
    for (const std::string& fields : {""s, Le32(4) + Le32(0)})
    {
        const std::string bytes = Le32(1) + NewClass(1, "CUnheardOf") + fields;
        CArchive ar{std::string_view(bytes)};
        std::int32_t count;
        ar >> count;
        try
        {
            ar.ReadObject(&CTestItem::classRecord);
            ADD_FAILURE() << "read an object of an unknown class";
        }
        catch (const CArchiveException& e)
        {
            EXPECT_EQ(e.GetCause(), CArchiveException::BadClass);
            // The message must carry the stored name, which is what tells a user which class was
            // not known.
            EXPECT_NE(std::string(e.what()).find("CUnheardOf"), std::string::npos) << e.what();
        }
    }
}

TEST(ArchiveObjects, StoredSchemaReachesSerialize)
{
    const std::string record = Le32(5) + "\x00"s;
    // The second object has just the tag 01 80 and no schema of its own. It must see the 2 that
    // came with the class record.
    const std::string bytes = NewClass(2, "CTestItem") + record + Bytes({0x01, 0x80}) + record;
    CArchive ar{std::string_view(bytes)};
    std::unique_ptr<CSerializable> first(ar.ReadObject(&CTestItem::classRecord));
    std::unique_ptr<CSerializable> second(ar.ReadObject(&CTestItem::classRecord));
    EXPECT_EQ(static_cast<CTestItem&>(*first).m_schemaSeen, 2);
    EXPECT_EQ(static_cast<CTestItem&>(*second).m_schemaSeen, 2);

    // While storing, the schema is the class's own.
    CTestItem item;
    StoreToMemory([&](CArchive& out) { out.WriteObject(&item); });
    EXPECT_EQ(item.m_schemaSeen, 1);
}

TEST(ArchiveObjects, NestedReadRestoresTheOuterSchema)
{
    // A node of schema 1 read inside an object stored with schema 2: the
    // outer object still sees its own schema after the inner one is read.
    const std::string bytes = NewClass(2, "CTestOuter") + NewClass(1, "CTestNode") + Le32(3) +
                              "\x00"s + Bytes({0x00, 0x00, 0x00, 0x00});
    CArchive ar{std::string_view(bytes)};
    // After the two class records the node has the number 3, an empty name, a null child and an
    // empty list.
    std::unique_ptr<CSerializable> outer(ar.ReadObject(nullptr));
    ASSERT_NE(static_cast<COuter&>(*outer).inner, nullptr);
    EXPECT_EQ(static_cast<COuter&>(*outer).schemaAfter, 2);
}

TEST(ArchiveObjects, FailedReadDeletesWhatItCreated)
{
    const int before = CTestNode::s_live;
    struct Case
    {
        const char* what;
        bool archiveError;
        std::unique_ptr<CTestNode> tree;
    };
    std::vector<Case> cases;
    {
        // A grandchild refuses while the tree above it is half read.
        auto tree = SampleTree();
        // The last list element is node 4 and its child is node 5. Storing does not look at the
        // value, so the tree can be written and fails on the way back.
        tree->m_children.back()->m_child->m_nValue = CTestNode::refuseValue;
        cases.push_back({"Serialize throws its own exception", false, std::move(tree)});
    }
    cases.push_back({"stream ends inside the last child", true, SampleTree()});
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string bytes = StoreToMemory([&](CArchive& ar) { ar.WriteObject(c.tree.get()); });
        // The stream ends with six zero bytes: the null child and the empty list of node 5, then
        // the empty list of node 4. Removing three leaves half of the list count of node 5.
        if (c.archiveError)
            bytes.resize(bytes.size() - 3);
        // Counted here because the trees in the case list are alive too; the read must add nothing
        // to them.
        const int alive = CTestNode::s_live;
        CArchive ar{std::string_view(bytes)};
        if (c.archiveError)
            EXPECT_THROW(ar.ReadNewObject(&CTestNode::classRecord), CArchiveException);
        else
            EXPECT_THROW(ar.ReadNewObject(&CTestNode::classRecord), std::runtime_error);
        EXPECT_EQ(CTestNode::s_live, alive);
    }
    // Destroys the source trees, so that the last check covers the test's own nodes as well.
    cases.clear();
    EXPECT_EQ(CTestNode::s_live, before);
}

TEST(ArchiveObjects, ObjectsOfAFailedReadCannotBeReferencedLater)
{
    // Node A (index 2) reads its child B (index 3), then its list fails on an
    // unknown class. A and B are gone: references to them are bad indexes.
    const std::string bytes = NewClass(1, "CTestNode") + Le32(1) + "\x00"s + Bytes({0x01, 0x80}) +
                              Le32(2) + "\x00"s + Bytes({0, 0, 0, 0}) + Bytes({0x01, 0x00}) +
                              NewClass(1, "CNobody") + Bytes({0x03, 0x00, 0x02, 0x00, 0x01, 0x80}) +
                              Le32(9) + "\x00"s + Bytes({0, 0, 0, 0});
    const int before = CTestNode::s_live;
    CArchive ar{std::string_view(bytes)};
    EXPECT_EQ(CauseOf([&] { ar.ReadNewObject(&CTestNode::classRecord); }),
              CArchiveException::BadClass);
    EXPECT_EQ(CTestNode::s_live, before);
    // The first tag is 3, the child, and the next is 2, its parent. Each failed read uses up its
    // tag, which is why the third one starts at the class tag.
    EXPECT_EQ(CauseOf([&] { ar.ReadObject(nullptr); }), CArchiveException::BadIndex);
    EXPECT_EQ(CauseOf([&] { ar.ReadObject(nullptr); }), CArchiveException::BadIndex);
    // The class record itself was read whole and still counts.
    auto node = Downcast<CTestNode>(ar.ReadNewObject(&CTestNode::classRecord));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_nValue, 9);
}

TEST(ArchiveObjects, ReadNewObjectRefusesBackReferences)
{
    CTestItem item;
    const std::string bytes = StoreToMemory(
        [&](CArchive& ar)
        {
            ar.WriteObject(&item);
            ar.WriteObject(&item);
            ar.WriteObject(nullptr);
        });
    CArchive ar{std::string_view(bytes)};
    auto first = ar.ReadNewObject(&CTestItem::classRecord);
    ASSERT_NE(first, nullptr);
    // Returning the object again would give two unique pointers to it. The tag has been taken from
    // the stream by then, so the next read finds the null.
    EXPECT_EQ(CauseOf([&] { ar.ReadNewObject(&CTestItem::classRecord); }),
              CArchiveException::BadIndex);
    EXPECT_EQ(ar.ReadNewObject(&CTestItem::classRecord), nullptr);
}

TEST(ArchiveObjects, DeepNestingStopsWithAnErrorNotACrash)
{
    // A chain of nodes, each the child of the one before.
    auto chainOf = [](int depth)
    {
        // The depth counts the root, which is why the loop below starts at 1.
        auto root = std::make_unique<CTestNode>(0);
        CTestNode* last = root.get();
        for (int i = 1; i < depth; ++i)
        {
            last->m_child = std::make_unique<CTestNode>(i);
            last = last->m_child.get();
        }
        return root;
    };
    struct Case
    {
        int depth;
        bool reads;
    };
    // The archive's limit lies somewhere between the two depths; the test does not fix its exact
    // value.
    for (const Case& c : {Case{200, true}, Case{1500, false}})
    {
        SCOPED_TRACE(c.depth);
        const auto chain = chainOf(c.depth);
        const std::string bytes = StoreToMemory([&](CArchive& ar) { ar.WriteObject(chain.get()); });
        CArchive ar{std::string_view(bytes)};
        // Declared outside the lambda so that the tree outlives the read. It stays null when the
        // read throws.
        std::unique_ptr<CSerializable> read;
        const auto cause = CauseOf([&] { read = ar.ReadNewObject(&CTestNode::classRecord); });
        // Too deep a nesting is reported as BadIndex and not by a cause of its own.
        if (c.reads)
        {
            EXPECT_EQ(cause, std::nullopt);
            EXPECT_TRUE(SameTree(static_cast<CTestNode*>(read.get()), chain.get()));
        }
        else
            EXPECT_EQ(cause, CArchiveException::BadIndex);
    }
}

TEST(ArchiveObjectList, CountEncoding)
{
    struct Case
    {
        std::uint32_t count;
        std::string bytes;
    };
    // 0xFFFF marks the long form, so a count of 0xFFFF must itself use it. Unlike in a text
    // length, 0xFFFE has no special meaning and stays short.
    const Case cases[] = {
        {0, Bytes({0x00, 0x00})},
        {5, Bytes({0x05, 0x00})},
        {0xFFFE, Bytes({0xFE, 0xFF})},
        {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        const std::string bytes = StoreToMemory([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(Hex(bytes), Hex(c.bytes));
        CArchive ar{std::string_view(bytes)};
        EXPECT_EQ(ar.ReadCount(), c.count);
    }
}

TEST(ArchiveObjectList, RoundTripInOrderWithNulls)
{
    const CTestItem a(1, "a"), c(3, "c");
    const CTestDerived b;
    const std::string bytes = StoreToMemory(
        [&](CArchive& ar)
        {
            ar.WriteObjectList({});
            ar.WriteObjectList({&a, &b, nullptr, &c});
        });
    // The first two bytes are the count of the empty list, the next two that of the second list.
    // The null is one of the four elements.
    EXPECT_EQ(Hex(bytes.substr(0, 4)), "00 00 04 00");

    CArchive ar{std::string_view(bytes)};
    EXPECT_TRUE(ar.ReadObjectList(&CTestItem::classRecord).empty());
    const auto list = ar.ReadObjectList(&CTestItem::classRecord);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(static_cast<CTestItem&>(*list[0]).m_strText, "a");
    EXPECT_EQ(list[1]->GetClassRecord().name, std::string("CTestDerived"));
    EXPECT_EQ(list[2], nullptr);
    EXPECT_EQ(static_cast<CTestItem&>(*list[3]).m_nValue, 3);
}

TEST(ArchiveObjectList, BadElementsAndCounts)
{
    const CTestItem a(1, "a");
    struct Case
    {
        const char* what;
        std::string bytes;
        CArchiveException::Cause cause;
    };
    // The second mention of an object is stored as a reference, which a list of owned objects
    // cannot accept. The huge count is 0x7FFFFFFF with an object and a null behind it: both are
    // read, and the third element meets the end. Room for the whole count must not be a condition
    // for getting there.
    const Case cases[] = {
        {"the same object twice",
         StoreToMemory(
             [&](CArchive& ar) {
                 ar.WriteObjectList({&a, &a});
             }),
         CArchiveException::BadIndex},
        {"huge count, two elements",
         Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}) + StoreToMemory(
                                                           [&](CArchive& ar)
                                                           {
                                                               ar.WriteObject(&a);
                                                               ar.WriteObject(nullptr);
                                                           }),
         CArchiveException::EndOfFile},
        {"element of another class", Bytes({0x01, 0x00}) + NewClass(1, "CTestFixed") + "\x01"s,
         CArchiveException::BadClass},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CArchive ar{std::string_view(c.bytes)};
        EXPECT_EQ(CauseOf([&] { ar.ReadObjectList(&CTestItem::classRecord); }), c.cause);
    }
}

TEST(ArchiveDamaged, SampleReadsWholeInMemoryAndFromAFile)
{
    const std::string bytes = SampleBytes();
    for (bool fromFile : {false, true})
    {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        Sample s;
        // The source changes how bytes reach the archive, not what they mean, so both must give
        // the same values.
        EXPECT_EQ(ReadSampleFrom(bytes, fromFile, &s), std::nullopt);
        ExpectSampleValues(s);
    }
}

TEST(ArchiveDamaged, EveryCutPointIsEndOfFile)
{
    const std::string bytes = SampleBytes();
    const int before = CTestNode::s_live;
    for (bool fromFile : {false, true})
    {
        // The full length is left out, since it reads without error. A cut between two values
        // fails too, because the sample goes on reading up to the final null tag.
        for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        {
            const auto cause = ReadSampleFrom(std::string_view(bytes).substr(0, cut), fromFile);
            EXPECT_EQ(cause, CArchiveException::EndOfFile)
                << "cut at " << cut << (fromFile ? " from a file" : " in memory");
            // Stops at the first leak: later comparisons would all fail because of the same
            // left-over node.
            ASSERT_EQ(CTestNode::s_live, before) << "cut at " << cut;
        }
    }
}

TEST(ArchiveDamaged, GarbledBytesNeverCrash)
{
    // Every byte replaced by values that mean something in tags and prefixes.
    const std::string bytes = SampleBytes();
    const int before = CTestNode::s_live;
    for (std::size_t at = 0; at < bytes.size(); ++at)
    {
        // Zero and 0xFF turn tags into null, new class or long forms, 0x7F and 0x80 change the top
        // byte of a tag, and 0xFE can select the 16-bit text form.
        for (int value : {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF})
        {
            std::string garbled = bytes;
            garbled[at] = static_cast<char>(value);
            // An altered stream may still read without error, for example when a byte of a number
            // changed, so both outcomes pass. Exceptions of other types are not caught and fail
            // the test.
            try
            {
                CArchive ar{std::string_view(garbled)};
                // The result is dropped, so by the end of the statement its objects are gone and
                // the node count must be back.
                ReadSample(ar);
            }
            catch (const CArchiveException&)
            {
            }
            ASSERT_EQ(CTestNode::s_live, before) << "byte " << at << " set to " << value;
        }
    }
}

TEST(ArchiveDamaged, HugeLengthWithFewBytes)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // The lengths are 0xFFFFFFFF, 4 with three bytes there, 65533, and 0x7FFFFFFF units of 16
    // bits, which would take 0xFFFFFFFE bytes. In each case the answer must be the end of the
    // data.
    const Case cases[] = {
        {"32-bit text length", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) + "abc"},
        {"just past the bytes there are",
         Bytes({0xFF, 0xFF, 0xFF, 0x04, 0x00, 0x00, 0x00}) + "abc"},
        {"16-bit text length", Bytes({0xFF}) + Le16(0xFFFD) + "abc"},
        {"16-bit characters",
         Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}) + "a\0"s},
    };
    for (const Case& c : cases)
    {
        for (bool fromFile : {false, true})
        {
            SCOPED_TRACE(std::string(c.what) + (fromFile ? " from a file" : " in memory"));
            auto readText = [](CArchive& ar) { return CauseOf([&] { ar.ReadString(); }); };
            if (fromFile)
            {
                TempFile temp(c.bytes);
                CArchive ar(temp.file, CArchive::load);
                EXPECT_EQ(readText(ar), CArchiveException::EndOfFile);
            }
            else
            {
                CArchive ar{std::string_view(c.bytes)};
                EXPECT_EQ(readText(ar), CArchiveException::EndOfFile);
            }
        }
    }
}

TEST(ArchiveFile, RoundTripAcrossBufferChunks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("items.dat")).toStdString();

    std::vector<std::unique_ptr<CTestItem>> items;
    // Text lengths run from 0 to 699 and start again, so both the one-byte and the three-byte
    // prefix occur among the items.
    for (int i = 0; i < 3000; ++i)
        items.push_back(std::make_unique<CTestItem>(i, std::string(i % 700, char('a' + i % 26))));
    // Both longer than one read of the file (256 KiB), so that each spans a
    // buffer boundary whatever comes before it.
    const std::string big(600000, 'B');
    // 160,000 16-bit characters: an e with acute accent, then a surrogate
    // pair that lands across a buffer boundary somewhere.
    std::string wide = "\xFF\xFE\xFF\xFF\xFF\xFF"s + Le32(160000);
    // Each pass adds two units, so 80000 passes match the stored length of 160000. An even pass
    // ends with the first half of a surrogate pair and the next odd pass begins with the second
    // half.
    for (int i = 0; i < 80000; ++i)
        wide += (i % 2 == 0) ? Bytes({0xE9, 0x00, 0x3D, 0xD8}) : Bytes({0x00, 0xDE, 'z', 0x00});
    std::string expectedWide;
    // Four units become three characters: E9, one question mark for the pair, and z.
    for (int i = 0; i < 80000; ++i)
        expectedWide += (i % 2 == 0) ? "\xE9" : "?z";

    // One function for both targets, so the file can be compared with the bytes stored to memory.
    auto write = [&](CArchive& ar)
    {
        ar << static_cast<std::int32_t>(items.size());
        for (const auto& item : items)
            ar.WriteObject(item.get());
        ar << big;
        ar.WriteRaw(wide.data(), wide.size());
        // Refers to an object stored before the long texts, so its index must survive many changes
        // of buffer. It is index 1236: the class has 1 and item i has i + 2.
        ar.WriteObject(items[1234].get());
        ar << std::uint32_t{0xCAFEF00D};
    };
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    {
        // The archive does not close the file, so the test does that itself, after the archive is
        // gone.
        CArchive ar(out, CArchive::store);
        write(ar);
        EXPECT_TRUE(ar.Close());
    }
    // Closing also writes out what the C library still holds, so it must succeed before the file
    // is read for comparison.
    ASSERT_EQ(std::fclose(out), 0);
    EXPECT_EQ(ReadFileBytes(path), StoreToMemory(write)) << "file and memory differ";

    std::FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    {
        CArchive ar(in, CArchive::load);
        std::int32_t count = 0;
        ar >> count;
        ASSERT_EQ(count, 3000);
        std::vector<std::unique_ptr<CSerializable>> read;
        for (int i = 0; i < count; ++i)
        {
            read.emplace_back(ar.ReadObject(&CTestItem::classRecord));
            const auto& back = static_cast<const CTestItem&>(*read.back());
            ASSERT_EQ(back.m_nValue, i);
            ASSERT_EQ(back.m_strText, items[i]->m_strText);
        }
        EXPECT_EQ(ar.ReadString(), big);
        EXPECT_EQ(ar.ReadString(), expectedWide);
        // The pointer is owned by the vector already, so it is compared and not stored.
        EXPECT_EQ(ar.ReadObject(&CTestItem::classRecord), read[1234].get());
        std::uint32_t last = 0;
        ar >> last;
        EXPECT_EQ(last, 0xCAFEF00Du);
        std::uint8_t beyond;
        EXPECT_EQ(CauseOf([&] { ar >> beyond; }), CArchiveException::EndOfFile);
    }
    std::fclose(in);
}

TEST(ArchiveFile, LoadingGivesBackTheBytesReadAhead)
{
    // Two numbers in one file, of which the archive reads one. Their bytes are all alike, so the
    // plain fread below gives the same result in any byte order.
    TempFile temp(Le32(0x11111111) + Le32(0x22222222));
    std::uint32_t first = 0;
    {
        CArchive ar(temp.file, CArchive::load);
        ar >> first;
        // The archive fills its buffer beyond the number asked for. Closing must set the file
        // position back to just after the bytes used, here 4, so that other code can go on reading
        // from there.
        ar.Close();
    }
    EXPECT_EQ(first, 0x11111111u);
    EXPECT_EQ(std::ftell(temp.file), 4);
    std::uint32_t second = 0;
    ASSERT_EQ(std::fread(&second, 4, 1, temp.file), 1u);
    EXPECT_EQ(second, 0x22222222u);
}

TEST(ArchiveFile, WriteFailureIsReported)
{
    // A device on Linux where writes fail as on a full disk; elsewhere the test is skipped.
    std::FILE* full = std::fopen("/dev/full", "wb");
    if (full == nullptr)
        GTEST_SKIP() << "no /dev/full";
    {
        CArchive ar(full, CArchive::store);
        ar << std::string(100, 'x');
        // The short text can stay in a buffer without an error, so closing is the point where the
        // failure must show.
        EXPECT_FALSE(ar.Close());
    }
    std::fclose(full);
}

TEST(ArchiveMisuse, WrongDirectionIsAProgrammingError)
{
    std::string buffer;
    CArchive storing(buffer);
    std::int32_t value;
    std::string text;
    // The wrong direction gives std::logic_error and not CArchiveException, so code that handles
    // damaged data does not hide a mistake in the program.
    EXPECT_THROW(storing >> value, std::logic_error);
    EXPECT_THROW(storing >> text, std::logic_error);
    EXPECT_THROW(storing.ReadObject(nullptr), std::logic_error);

    // Four bytes are there to be read, so a refusal cannot be confused with reaching the end.
    const std::string bytes = Le32(1);
    CArchive loading{std::string_view(bytes)};
    EXPECT_THROW(loading << value, std::logic_error);
    EXPECT_THROW(loading.WriteObject(nullptr), std::logic_error);

    // After closing, even the direction the archive was opened for is refused.
    storing.Close();
    EXPECT_THROW(storing << value, std::logic_error);
    loading.Close();
    EXPECT_THROW(loading >> value, std::logic_error);
}

TEST(ArchiveException, MessageNamesTheCauseAndDetail)
{
    struct Case
    {
        CArchiveException::Cause cause;
        const char* name;
    };
    const Case cases[] = {
        {CArchiveException::EndOfFile, "end of file"},
        {CArchiveException::BadIndex, "bad index"},
        {CArchiveException::BadClass, "bad class"},
        {CArchiveException::BadSchema, "bad schema"},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(CArchiveException::CauseName(c.cause), c.name);
        const CArchiveException plain(c.cause);
        EXPECT_EQ(plain.GetCause(), c.cause);
        EXPECT_NE(std::string(plain.what()).find(c.name), std::string::npos) << plain.what();
        // The detail is looked for anywhere in the message, so its exact wording around it is left
        // free.
        const CArchiveException detailed(c.cause, "at offset 12");
        EXPECT_NE(std::string(detailed.what()).find("at offset 12"), std::string::npos);
    }
}

// ---------------------------------------------------------------------------
// Real files in the same format, written by another program: its guitar,
// chord diagram and guitar-in classes, read and written again byte for byte.

namespace
{
// Handles both directions of a list of bytes with its count in front: {5, 7} is stored as 02 05
// 07.
void SerializeBytes(CArchive& ar, std::vector<std::uint8_t>& bytes)
{
    if (ar.IsStoring())
    {
        // The count has one byte, so the list must not hold more than 255 elements.
        ar << static_cast<std::uint8_t>(bytes.size());
        for (std::uint8_t b : bytes)
            ar << b;
        return;
    }
    std::uint8_t count;
    ar >> count;
    // Sizes the list before the loop, replacing what it held; a count of zero leaves it empty.
    bytes.resize(count);
    for (std::uint8_t& b : bytes)
        ar >> b;
}

// Lets a class name its fields once for both directions, so the two orders cannot drift apart. The
// fields are handled from left to right, and the width of each in the stream follows from its
// type.
template <typename... T> void SerializeAll(CArchive& ar, T&... fields)
{
    if (ar.IsStoring())
        (ar << ... << fields);
    else
        (ar >> ... >> fields);
}

class CGuitar : public CSerializable
{
public:
    static const CClassRecord classRecord;
    static CSerializable* Create() { return new CGuitar; }
    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override
    {
        // The order and the types are the layout of the stored record, so moving a field or
        // changing its width would shift everything after it.
        SerializeAll(ar, number, description, preset, volume, pan, reverb, chorus, tremolo, phaser,
                     capo, tuningName, tuningFlags);
        SerializeBytes(ar, notes);
    }
    std::uint8_t number = 0;
    std::string description;
    std::uint8_t preset = 0, volume = 0, pan = 0, reverb = 0, chorus = 0, tremolo = 0, phaser = 0,
                 capo = 0;
    std::string tuningName;
    std::uint8_t tuningFlags = 0;
    std::vector<std::uint8_t> notes;
};
const CClassRecord CGuitar::classRecord = {"CGuitar", 1, false, &CGuitar::Create, nullptr};
const CClassRegistration guitarRegistration(CGuitar::classRecord);

class CChordDiagram : public CSerializable
{
public:
    static const CClassRecord classRecord;
    static CSerializable* Create() { return new CChordDiagram; }
    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override
    {
        // Seven bytes of fixed fields, 2 + 1 + 2 + 1 + 1, followed by a counted list. A diagram
        // with six frets thus takes 14 bytes.
        SerializeAll(ar, nameKey, nameFormula, nameModifications, nameExtra, topFret);
        SerializeBytes(ar, frets);
    }
    std::uint16_t nameKey = 0;
    std::uint8_t nameFormula = 0;
    std::uint16_t nameModifications = 0;
    std::uint8_t nameExtra = 0;
    std::uint8_t topFret = 0;
    std::vector<std::uint8_t> frets;
};
const CClassRecord CChordDiagram::classRecord = {"CChordDiagram", 1, false, &CChordDiagram::Create,
                                                 nullptr};
const CClassRegistration chordDiagramRegistration(CChordDiagram::classRecord);

class CGuitarIn : public CSerializable
{
public:
    static const CClassRecord classRecord;
    static CSerializable* Create() { return new CGuitarIn; }
    const CClassRecord& GetClassRecord() const override { return classRecord; }
    // Six bytes with no count: 2 + 1 + 1 + 2.
    void Serialize(CArchive& ar) override { SerializeAll(ar, system, staff, position, data); }
    std::uint16_t system = 0;
    std::uint8_t staff = 0, position = 0;
    std::uint16_t data = 0;
};
const CClassRecord CGuitarIn::classRecord = {"CGuitarIn", 1, false, &CGuitarIn::Create, nullptr};
const CClassRegistration guitarInRegistration(CGuitarIn::classRecord);

struct Score
{
    // The groups in the order of the stream. A count for floating texts stands between the chords
    // and the guitar-ins; the files used here have none.
    std::vector<std::unique_ptr<CSerializable>> guitars, chords, guitarIns;
};

std::vector<std::unique_ptr<CSerializable>> ReadCounted(CArchive& ar, const CClassRecord& expected)
{
    std::vector<std::unique_ptr<CSerializable>> objects;
    // Reads a count and then that many objects. The vector becomes the owner of each one, so the
    // stream must not name the same object twice in such a group.
    const std::uint32_t count = ar.ReadCount();
    for (std::uint32_t i = 0; i < count; ++i)
        objects.emplace_back(ar.ReadObject(&expected));
    return objects;
}

// The counterpart of ReadCounted; writing the groups in the order they were read gives the classes
// and objects the same indexes again.
void WriteCounted(CArchive& ar, const std::vector<std::unique_ptr<CSerializable>>& objects)
{
    ar.WriteCount(static_cast<std::uint32_t>(objects.size()));
    for (const auto& object : objects)
        ar.WriteObject(object.get());
}
} // namespace

TEST(ArchiveRealFiles, PowerTabScoresReadAndWriteBackByteForByte)
{
    REQUIRE_SHARED_FIXTURES();
    struct Case
    {
        const char* file;
        std::size_t offset; // of the guitar count
        std::vector<std::string> guitars;
        std::vector<int> topFrets;
    };
    const Case cases[] = {
        {"carchive/powertabeditor_guitars.ptb", 0x8A, {"First Player", "Second Player"}, {}},
        {"carchive/powertabeditor_chord_diagrams.ptb", 0x1A, {"Untitled"}, {5, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string file = ReadFileBytes(SharedFixturePath(c.file));
        // Taking a part that starts beyond the end would throw; this fails with a clear message
        // instead.
        ASSERT_GT(file.size(), c.offset);
        // Skips the bytes before the guitar count, so the numbering of classes and objects begins
        // with the first guitar.
        CArchive ar{std::string_view(file).substr(c.offset)};

        Score score;
        score.guitars = ReadCounted(ar, CGuitar::classRecord);
        score.chords = ReadCounted(ar, CChordDiagram::classRecord);
        EXPECT_EQ(ar.ReadCount(), 0u) << "floating texts";
        score.guitarIns = ReadCounted(ar, CGuitarIn::classRecord);

        ASSERT_EQ(score.guitars.size(), c.guitars.size());
        for (std::size_t i = 0; i < c.guitars.size(); ++i)
        {
            const auto& guitar = static_cast<const CGuitar&>(*score.guitars[i]);
            EXPECT_EQ(guitar.description, c.guitars[i]);
            EXPECT_EQ(guitar.tuningName, "Standard");
            EXPECT_EQ(guitar.number, i);
        }
        // The first file has no chord diagrams and the second has two, so the sizes must agree
        // before the loop indexes them.
        ASSERT_EQ(score.chords.size(), c.topFrets.size());
        for (std::size_t i = 0; i < c.topFrets.size(); ++i)
        {
            const auto& chord = static_cast<const CChordDiagram&>(*score.chords[i]);
            EXPECT_EQ(chord.topFret, c.topFrets[i]);
            EXPECT_EQ(chord.frets.size(), 6u);
        }
        EXPECT_EQ(score.guitarIns.size(), 1u);

        // Tempo markers, dynamics and alternate endings (none), one system,
        // whose class is not known here.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ar.ReadCount(), 0u);
        EXPECT_EQ(ar.ReadCount(), 1u);
        // The class of the system has no registration here, so this read must stop at its record.
        // The message is expected to give the name in quotes.
        try
        {
            ar.ReadObject(nullptr);
            ADD_FAILURE() << "read an object of an unknown class";
        }
        catch (const CArchiveException& e)
        {
            EXPECT_EQ(e.GetCause(), CArchiveException::BadClass);
            EXPECT_NE(std::string(e.what()).find("\"CSection\""), std::string::npos) << e.what();
        }

        // Writes the groups read above, with a zero in place of the floating texts. Tags and
        // indexes must come out as in the file, which needs the same order and one class record
        // per class.
        const std::string written = StoreToMemory(
            [&](CArchive& out)
            {
                WriteCounted(out, score.guitars);
                WriteCounted(out, score.chords);
                out.WriteCount(0);
                WriteCounted(out, score.guitarIns);
            });
        // Compares as many bytes as were written, since the file goes on with the counts and the
        // system that are not stored again.
        EXPECT_EQ(Hex(written), Hex(file.substr(c.offset, written.size())));
    }
}
