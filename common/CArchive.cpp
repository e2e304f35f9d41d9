/*
 * Stores and loads a binary stream of plain values, text and object graphs, over a stdio file or
 * over memory. Storing fills a chunk that FlushOut empties into the file, or into the caller's
 * string together with the full chunks set aside before it. Loading walks a window of bytes that
 * FillBuffer renews when the source is a file. Objects and classes share one run of index numbers,
 * which the storing side hands out and the loading side rebuilds by appending to m_loadArray in
 * the same order. Plain values carry no type in the stream, so loading has to make the same
 * sequence of calls as storing did.
 */
#include "CArchive.h"

#include "Cp1252.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace
{
// Equals a tag for object index 0, which is why index 0 is kept free on both sides.
constexpr std::uint16_t nullTag = 0x0000;
// Announces that the real tag follows in 32 bits. Index 0x7FFF itself therefore already needs the
// long form.
constexpr std::uint16_t bigObjectTag = 0x7FFF;
// Would read as a class tag for index 0x7FFF, but WriteTag puts that index in the long form, so
// the two cannot be confused.
constexpr std::uint16_t newClassTag = 0xFFFF;
constexpr std::uint16_t classTag = 0x8000;
constexpr std::uint32_t bigClassTag = 0x80000000;
// Beyond this the 32-bit tag could not tell an object from a class.
constexpr std::uint32_t maxIndex = 0x7FFFFFFE;
// Counts characters without a terminator. ReadClassRecord sizes its buffer by it, so storing and
// loading must agree on it.
constexpr std::size_t maxClassName = 63;

// Stands where a 16-bit length would, so a text of exactly 0xFFFE bytes has to take the 32-bit
// length form.
constexpr std::uint16_t wideTextMark = 0xFFFE;
constexpr std::uint16_t bigLengthMark = 0xFFFF;
constexpr std::uint16_t bigCountMark = 0xFFFF;

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}
bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

// Class names come from the stream, so anything may be in them.
std::string Printable(std::string_view name)
{
    std::string out;
    for (char c : name)
        out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out;
}

[[noreturn]] void Throw(CArchiveException::Cause cause, const std::string& detail)
{
    throw CArchiveException(cause, detail);
}

// Restores a member when the scope ends, also by an exception.
template <typename T> class Restore
{
public:
    // Takes the copy on construction, so it must be built before the member is changed, and the
    // member must outlive it.
    explicit Restore(T& value) : m_ref(value), m_saved(value) {}
    ~Restore() { m_ref = m_saved; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& m_ref;
    T m_saved;
};
} // namespace

CArchive::CArchive(std::FILE* file, Mode mode) : m_mode(mode), m_file(file)
{
    if (file == nullptr)
        throw std::invalid_argument("CArchive: no file");
    if (mode == store)
    {
        m_chunk = std::make_unique_for_overwrite<char[]>(chunkSize);
        m_put = m_chunk.get();
        m_putEnd = m_put + chunkSize;
    }
    else
    {
        m_inBuffer.resize(readSize);
        // Fills index 0, so that positions in the array equal the index numbers in the stream and
        // 0 stays free for null.
        m_loadArray.push_back({nullptr, nullptr, 0});
    }
}

// The string is kept by address and must outlive the archive or its Close. What it already holds
// stays in front, and new bytes show up in it only after FlushOut.
CArchive::CArchive(std::string& buffer)
    : m_mode(store), m_out(&buffer), m_chunk(std::make_unique_for_overwrite<char[]>(chunkSize))
{
    m_put = m_chunk.get();
    m_putEnd = m_put + chunkSize;
}

// Reads straight from the caller's bytes without copying them, so they must stay in place while
// the archive loads.
CArchive::CArchive(std::string_view bytes) : m_mode(load)
{
    if (!bytes.empty())
    {
        m_begin = m_cur = reinterpret_cast<const unsigned char*>(bytes.data());
        m_end = m_cur + bytes.size();
    }
    m_loadArray.push_back({nullptr, nullptr, 0});
}

// A failed write cannot be reported from here. Callers who need the result call Flush or Close
// first.
CArchive::~CArchive()
{
    // Only what is still pending: the file may be closed already when
    // everything went out with Flush, and a loading archive leaves the file
    // where it is unless asked.
    if (m_mode == store && !m_closed)
        FlushOut();
}

// When storing, the result covers earlier writes too: m_writeFailed is not cleared here, so one
// failed write makes later calls return false as well. When loading, the result is true whether or
// not the file could be moved back.
bool CArchive::Flush()
{
    if (m_mode == store)
    {
        if (!m_closed)
        {
            FlushOut();
            if (m_file != nullptr && std::fflush(m_file) != 0)
                m_writeFailed = true;
        }
        return !m_writeFailed;
    }
    // Give the file back the bytes read ahead; a pipe cannot take them, and
    // then the buffer keeps them.
    if (m_file != nullptr && !m_closed && m_cur != m_end &&
        std::fseek(m_file, -static_cast<long>(Available()), SEEK_CUR) == 0)
    {
        // Saved before the window is emptied, so that offsets go on counting from the bytes really
        // consumed.
        m_offset = Offset();
        m_begin = m_cur = m_end = m_inBuffer.data();
    }
    return true;
}

// Leaves the FILE open, since the caller owns it. A second call does no further output and returns
// the same result, because Flush skips its work once m_closed is set.
bool CArchive::Close()
{
    const bool ok = Flush();
    m_closed = true;
    m_out = nullptr;
    m_chunk.reset();
    // With no room to write and no bytes to read, further calls end up in the slow paths, which
    // throw on m_closed.
    m_put = m_putEnd = nullptr;
    m_begin = m_cur = m_end = noBytes;
    return ok;
}

// Call it only when the chunk is full: FlushOut later appends each parked chunk at its whole
// chunkSize. For a file the same chunk is reused. For memory it is set aside, so the string need
// not grow at every chunk.
void CArchive::NextChunk()
{
    if (m_file != nullptr)
        FlushOut();
    else
    {
        m_parked.push_back(std::move(m_chunk));
        m_chunk = std::make_unique_for_overwrite<char[]>(chunkSize);
        m_put = m_chunk.get();
        m_putEnd = m_put + chunkSize;
    }
}

void CArchive::FlushOut()
{
    // After Close there is no chunk, and no string to append to either.
    if (m_chunk == nullptr)
        return;
    const auto pending = static_cast<std::size_t>(m_put - m_chunk.get());
    if (m_file != nullptr)
    {
        if (pending > 0 && std::fwrite(m_chunk.get(), 1, pending, m_file) != pending)
            m_writeFailed = true;
    }
    else
    {
        // Room is made once for everything: with two parked chunks and 10 pending bytes, the
        // string grows by 2 * chunkSize + 10. The parked chunks go first because they are older.
        m_out->reserve(m_out->size() + m_parked.size() * chunkSize + pending);
        for (const auto& chunk : m_parked)
            m_out->append(chunk.get(), chunkSize);
        m_parked.clear();
        m_out->append(m_chunk.get(), pending);
    }
    // Rewinds the chunk, so the bytes just handed over are not written again by the next flush.
    m_put = m_chunk.get();
}

void CArchive::WriteRawSlow(const void* data, std::size_t size)
{
    if (m_mode != store || m_closed)
        throw std::logic_error(m_closed ? "CArchive: written after Close"
                                        : "CArchive: writing to a loading archive");
    auto* in = static_cast<const char*>(data);
    // A large block goes to the file without a copy through the chunk. The pending bytes must go
    // out before it, or the stream would be out of order.
    if (m_file != nullptr && size >= chunkSize)
    {
        FlushOut();
        if (std::fwrite(in, 1, size, m_file) != size)
            m_writeFailed = true;
        return;
    }
    // Splits the data where a chunk ends: 5 bytes with room for 2 become 2 in this chunk and 3 in
    // the next.
    while (size > 0)
    {
        if (m_put == m_putEnd)
            NextChunk();
        const std::size_t take = std::min(size, static_cast<std::size_t>(m_putEnd - m_put));
        std::memcpy(m_put, in, take);
        m_put += take;
        in += take;
        size -= take;
    }
}

// Moves the unread bytes to the front and reads behind them, so nothing is lost. A false result
// means a memory source, the end of the file or a read error alike. A buffer full of unread bytes
// would also give false, as there is no room to read into; the callers in this file use up the
// window first.
bool CArchive::FillBuffer()
{
    if (m_file == nullptr || m_closed)
        return false;
    const std::size_t left = Available();
    m_offset = Offset();
    std::memmove(m_inBuffer.data(), m_cur, left);
    const std::size_t got = std::fread(m_inBuffer.data() + left, 1, readSize - left, m_file);
    m_begin = m_cur = m_inBuffer.data();
    m_end = m_cur + left + got;
    return got > 0;
}

// May read from the file to find out, but consumes nothing: the bytes fetched stay in the window
// for the next read.
bool CArchive::AtEnd()
{
    if (m_mode != load || m_closed)
        throw std::logic_error(m_closed ? "CArchive: read after Close"
                                        : "CArchive: reading from a storing archive");
    return Available() == 0 && !FillBuffer();
}

// The offset is where the failed read began, not where the data ran out, and the byte count is
// that of the whole read.
void CArchive::ThrowEndOfFile(std::uint64_t needed, std::uint64_t offset)
{
    Throw(CArchiveException::EndOfFile, std::to_string(needed) + " bytes needed at offset " +
                                            std::to_string(offset) + " run past the end");
}

// Uses up the window, refills it and repeats: 10 bytes wanted with 4 buffered take those 4, then 6
// after a refill. If the source ends midway, the bytes taken so far are consumed and the target is
// partly filled.
void CArchive::ReadRawSlow(void* data, std::size_t size)
{
    if (m_mode != load || m_closed)
        throw std::logic_error(m_closed ? "CArchive: read after Close"
                                        : "CArchive: reading from a storing archive");
    const std::uint64_t start = Offset();
    const std::size_t wanted = size;
    auto* out = static_cast<unsigned char*>(data);
    for (;;)
    {
        const std::size_t take = std::min(size, Available());
        if (take > 0)
        {
            std::memcpy(out, m_cur, take);
            m_cur += take;
            out += take;
            size -= take;
        }
        if (size == 0)
            return;
        if (!FillBuffer())
            ThrowEndOfFile(wanted, start);
    }
}

// The length prefix grows with the text, low byte first: 200 bytes give C8, 300 give FF 2C 01, and
// 65534 give FF FF FF FE FF 00 00. ReadLength has to undo exactly these forms.
void CArchive::WriteStringSlow(std::string_view text)
{
    const std::size_t n = text.size();
    if (n > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("CArchive: text longer than 4 GiB");
    unsigned char prefix[7];
    std::size_t prefixSize;
    if (n < 0xFF)
    {
        prefix[0] = static_cast<unsigned char>(n);
        prefixSize = 1;
    }
    else if (n < wideTextMark)
    {
        prefix[0] = 0xFF;
        prefix[1] = static_cast<unsigned char>(n);
        prefix[2] = static_cast<unsigned char>(n >> 8);
        prefixSize = 3;
    }
    else
    {
        prefix[0] = prefix[1] = prefix[2] = 0xFF;
        for (int i = 0; i < 4; ++i)
            prefix[3 + i] = static_cast<unsigned char>(n >> (8 * i));
        prefixSize = 7;
    }
    WriteRaw(prefix, prefixSize);
    if (n > 0)
        WriteRaw(text.data(), n);
}

// Follows the prefix forms of WriteStringSlow and also accepts the wide text mark, after which a
// second length follows from its first byte. That second call passes null, so the mark is accepted
// once only and a repeated 0xFFFE counts as a plain length. The flag is only ever set to true
// here, so the caller must start it as false.
std::uint32_t CArchive::ReadLength(bool* wide)
{
    std::uint8_t byteLength;
    *this >> byteLength;
    if (byteLength < 0xFF)
        return byteLength;
    std::uint16_t wordLength;
    *this >> wordLength;
    if (wordLength == wideTextMark && wide != nullptr)
    {
        *wide = true;
        return ReadLength(nullptr);
    }
    if (wordLength != bigLengthMark)
        return wordLength;
    std::uint32_t length;
    *this >> length;
    return length;
}

void CArchive::ReadBytes(std::string& text, std::uint32_t length)
{
    // Also handles length 0, which leaves an empty text without touching the file.
    if (length <= Available())
    {
        text.assign(reinterpret_cast<const char*>(m_cur), length);
        m_cur += length;
        return;
    }
    const std::uint64_t start = Offset();
    // In memory no more bytes can arrive, so a length that does not fit fails at once and leaves
    // the text unchanged.
    if (m_file == nullptr)
        ThrowEndOfFile(length, start);
    // The length comes from the file: grow with what actually arrives.
    text.clear();
    std::uint32_t left = length;
    while (left > 0)
    {
        if (m_cur == m_end && !FillBuffer())
            ThrowEndOfFile(length, start);
        const std::size_t take = std::min<std::size_t>(left, Available());
        text.append(reinterpret_cast<const char*>(m_cur), take);
        m_cur += take;
        left -= static_cast<std::uint32_t>(take);
    }
}

// The length counts 16-bit units, not bytes. It is doubled in 64 bits because 0x80000000 units
// would wrap to 0 in 32 bits and pass the check.
void CArchive::ReadWideChars(std::string& text, std::uint32_t length)
{
    const std::uint64_t bytes = 2 * static_cast<std::uint64_t>(length);
    if (m_file == nullptr && bytes > Available())
        ThrowEndOfFile(bytes, Offset());
    text.clear();
    // Only for memory has the length been checked against the bytes present. From a file it is
    // still unproven, so the text grows as units arrive.
    if (m_file == nullptr)
        text.reserve(length);
    // A surrogate pair is one character the code page lacks: one '?'.
    bool afterHigh = false;
    for (std::uint32_t i = 0; i < length; ++i)
    {
        char16_t unit;
        *this >> unit;
        // For D83D DE00 the first unit has already added its character, so the second adds none.
        // Clearing the flag means that another low surrogate after it is converted on its own.
        if (afterHigh && IsLowSurrogate(unit))
        {
            afterHigh = false;
            continue;
        }
        afterHigh = IsHighSurrogate(unit);
        text += Cp1252FromUnicode(unit);
    }
}

void CArchive::ReadStringSlow(std::string& text)
{
    bool wide = false;
    const std::uint32_t length = ReadLength(&wide);
    if (wide)
        ReadWideChars(text, length);
    else
        ReadBytes(text, length);
}

std::string CArchive::ReadString()
{
    std::string text;
    *this >> text;
    return text;
}

CArchive& CArchive::operator<<(const DateTime& value)
{
    // The status goes first and always as 32 bits, so its size in the stream does not depend on
    // the type of the member.
    return *this << static_cast<std::int32_t>(value.m_status) << value.m_dt;
}

// The mark is 0 for an object or bigClassTag for a class. Index 5 gives 0x0005 or 0x8005. Index
// 0x7FFF gives 0x7FFF followed by 0x00007FFF or 0x80007FFF.
void CArchive::WriteTag(std::uint32_t index, std::uint32_t classMark)
{
    if (index < bigObjectTag)
        *this << static_cast<std::uint16_t>(index | (classMark != 0 ? classTag : 0));
    else
        *this << bigObjectTag << (index | classMark);
}

std::uint32_t CArchive::NextStoreIndex()
{
    if (m_nextIndex > maxIndex)
        throw std::length_error("CArchive: too many objects for one stream");
    return m_nextIndex++;
}

// Returns the index stored for an address, or a fresh 0 when the object is new. Addresses that
// keep rising are appended to a sorted array, which is cheap, and the others go to the hash table.
// A key above the last entry must be new: hashed keys were below the last entry when they were
// added, and that entry only rises.
std::uint32_t& CArchive::StoreSlotOf(const void* object)
{
    const auto key = reinterpret_cast<std::uintptr_t>(object);
    if (m_storeAscending.empty() || key > m_storeAscending.back().object)
    {
        m_storeAscending.push_back({key, 0});
        return m_storeAscending.back().index;
    }
    auto it =
        std::lower_bound(m_storeAscending.begin(), m_storeAscending.end(), key,
                         [](const StoreSlot& slot, std::uintptr_t k) { return slot.object < k; });
    if (it != m_storeAscending.end() && it->object == key)
        return it->index;
    return HashSlotOf(key);
}

// Finds or adds an address by open addressing. The returned reference holds only until the table
// grows, which a mere lookup can cause too, because the size check comes first. The first 1024
// slots take 512 entries, and the next call doubles them.
std::uint32_t& CArchive::HashSlotOf(std::uintptr_t object)
{
    // At most half full, so probe runs stay short. Address 0 marks a free slot.
    if (2 * (m_storeUsed + 1) > m_storeSlots.size())
    {
        std::vector<StoreSlot> old(std::max<std::size_t>(1024, 2 * m_storeSlots.size()),
                                   StoreSlot{0, 0});
        old.swap(m_storeSlots);
        // The calls below count the entries again. They cannot grow the table in turn, as the old
        // entries fill at most a quarter of the doubled one.
        m_storeUsed = 0;
        for (const StoreSlot& slot : old)
        {
            if (slot.object != 0)
                HashSlotOf(slot.object) = slot.index;
        }
    }
    // Works as a mask because the size is a power of two: it starts at 1024 and only doubles.
    const std::size_t mask = m_storeSlots.size() - 1;
    // Fibonacci hashing of the address; its low bits are alignment.
    std::size_t i = static_cast<std::size_t>((object >> 3) * 0x9E3779B97F4A7C15ULL >> 32) & mask;
    // Ends for certain, since at least half the slots are free.
    while (m_storeSlots[i].object != 0 && m_storeSlots[i].object != object)
        i = (i + 1) & mask;
    if (m_storeSlots[i].object == 0)
    {
        m_storeSlots[i].object = object;
        ++m_storeUsed;
    }
    return m_storeSlots[i].index;
}

// Writes a null tag, a reference to an object already stored, or a class tag followed by the
// object's own data. Objects are recognised by address alone, so each must stay alive and in place
// until storing is over; another object at the same address would be written as a reference to the
// first.
void CArchive::WriteObject(const CSerializable* object)
{
    if (m_mode != store)
        throw std::logic_error("CArchive: writing to a loading archive");
    if (object == nullptr)
    {
        *this << nullTag;
        return;
    }
    // Stays valid: nothing else enters the table before it is set.
    std::uint32_t& objectIndex = StoreSlotOf(object);
    if (objectIndex != 0)
    {
        WriteTag(objectIndex, 0);
        return;
    }
    const CClassRecord& record = object->GetClassRecord();
    // Classes are told apart by the address of their record, not by name.
    auto written = std::find_if(m_storeClasses.begin(), m_storeClasses.end(),
                                [&](const auto& entry) { return entry.first == &record; });
    if (written != m_storeClasses.end())
        WriteTag(written->second, bigClassTag);
    else
    {
        const std::size_t nameLength = std::strlen(record.name);
        if (nameLength > maxClassName)
            throw std::length_error(std::string("CArchive: class name too long: ") + record.name);
        *this << newClassTag << record.schema << static_cast<std::uint16_t>(nameLength);
        WriteRaw(record.name, nameLength);
        m_storeClasses.emplace_back(&record, NextStoreIndex());
    }
    // Taken after the class has its index, which is the order in which loading appends them, and
    // before Serialize, so that a cycle leading back here writes a reference instead of recursing
    // forever.
    objectIndex = NextStoreIndex();
    // Objects stored inside this one set their own schema, and the outer object needs its own back
    // afterwards.
    Restore<std::uint16_t> schema(m_objectSchema);
    m_objectSchema = record.schema;
    // Storing leaves the object as it is; Serialize serves both directions.
    const_cast<CSerializable*>(object)->Serialize(*this);
}

const CClassRecord* CArchive::ReadClassRecord(std::uint16_t* schema)
{
    std::uint16_t storedSchema;
    std::uint16_t nameLength;
    *this >> storedSchema >> nameLength;
    // Must come before the read, which puts the name into a buffer of fixed size.
    if (nameLength > maxClassName)
        Throw(CArchiveException::BadClass,
              "class name of " + std::to_string(nameLength) + " characters");
    char name[maxClassName];
    if (nameLength > 0)
        ReadRaw(name, nameLength);
    const std::string_view nameView(name, nameLength);
    const CClassRecord* record = CClassTable::Find(nameView);
    if (record == nullptr)
        Throw(CArchiveException::BadClass, "unknown class \"" + Printable(nameView) + "\"");
    // A versionable class accepts another schema and can adapt to it in Serialize through
    // m_objectSchema, so the stored number is passed on rather than the current one.
    if (storedSchema != record->schema && !record->versionable)
        Throw(CArchiveException::BadSchema, std::string(record->name) + " has schema " +
                                                std::to_string(record->schema) + ", the stream " +
                                                std::to_string(storedSchema));
    *schema = storedSchema;
    return record;
}

// Returns null, an object read earlier, or a new one. Only a new one passes to the caller as
// owner, and created tells the two apart. A null expected class accepts any class.
CSerializable* CArchive::ReadObjectImpl(const CClassRecord* expected, bool* created)
{
    if (m_mode != load)
        throw std::logic_error("CArchive: reading from a storing archive");
    const std::uint64_t tagOffset = Offset();
    std::uint16_t tag;
    *this >> tag;
    std::uint32_t wideTag;
    // Both tag sizes are brought to the 32-bit form: 0x8003 becomes 0x80000003. newClassTag
    // becomes 0x80007FFF, so it passes the object branch and is then recognised by the 16-bit tag.
    if (tag == bigObjectTag)
        *this >> wideTag;
    else
        wideTag = (static_cast<std::uint32_t>(tag & classTag) << 16) | (tag & ~classTag);

    // Messages only: built when something is wrong.
    auto where = [tagOffset] { return " at offset " + std::to_string(tagOffset); };
    if ((wideTag & bigClassTag) == 0)
    {
        if (wideTag == 0)
            return nullptr;
        // Classes sit in the same array with a null object, so an index within range may still
        // name no object.
        if (wideTag >= m_loadArray.size() || m_loadArray[wideTag].object == nullptr)
            Throw(CArchiveException::BadIndex,
                  "object index " + std::to_string(wideTag) + where() + " names no object");
        CSerializable* earlier = m_loadArray[wideTag].object;
        if (expected != nullptr && !earlier->IsKindOf(*expected))
            Throw(CArchiveException::BadClass,
                  std::string("object ") + std::to_string(wideTag) + where() + " is a " +
                      earlier->GetClassRecord().name + ", not a " + expected->name);
        return earlier;
    }

    const CClassRecord* record;
    std::uint16_t schema;
    if (tag == newClassTag)
    {
        record = ReadClassRecord(&schema);
        if (m_loadArray.size() > maxIndex)
            Throw(CArchiveException::BadIndex, "too many objects" + where());
        // The class takes its index before its first object: in a fresh stream the class is 1 and
        // the object 2, and a second object of that class comes with tag 0x8001 and becomes 3.
        m_loadArray.push_back({record, nullptr, schema});
    }
    else
    {
        const std::uint32_t classIndex = wideTag & ~bigClassTag;
        if (classIndex == 0 || classIndex >= m_loadArray.size() ||
            m_loadArray[classIndex].object != nullptr)
            Throw(CArchiveException::BadIndex,
                  "class index " + std::to_string(classIndex) + where() + " names no class");
        record = m_loadArray[classIndex].record;
        schema = m_loadArray[classIndex].schema;
    }
    // Checked before creation, so an object of an unwanted class is not even built.
    if (expected != nullptr && !record->DerivesFrom(*expected))
        Throw(CArchiveException::BadClass,
              std::string(record->name) + where() + " is not a " + expected->name);
    if (record->create == nullptr)
        Throw(CArchiveException::BadClass, std::string(record->name) + " cannot be created");
    // Serialize may read further objects and so come back here. The limit keeps the nesting in the
    // stream from using up the call stack.
    if (m_depth >= maxDepth)
        Throw(CArchiveException::BadIndex,
              "objects nested deeper than " + std::to_string(maxDepth) + where());
    if (m_loadArray.size() > maxIndex)
        Throw(CArchiveException::BadIndex, "too many objects" + where());

    std::unique_ptr<CSerializable> object(record->create());
    if (object == nullptr)
        Throw(CArchiveException::BadClass, std::string(record->name) + " cannot be created");
    // Marks the start of what a failure must take back: the object's own entry and those of all
    // objects and classes read inside it.
    const std::size_t mark = m_loadArray.size();
    // Entered before Serialize, so that objects inside can refer back to this one while it is
    // still being read.
    m_loadArray.push_back({record, object.get(), schema});
    try
    {
        Restore<std::uint16_t> savedSchema(m_objectSchema);
        Restore<int> savedDepth(m_depth);
        m_objectSchema = schema;
        ++m_depth;
        object->Serialize(*this);
    }
    catch (...)
    {
        // The object dies here, and with it whatever it read and owns: no
        // index may lead to them any more.
        m_loadArray.resize(mark);
        throw;
    }
    if (created != nullptr)
        *created = true;
    return object.release();
}

// The caller cannot see whether the object is new or was returned before, so it must know from the
// data's structure who deletes it.
CSerializable* CArchive::ReadObject(const CClassRecord* expected)
{
    return ReadObjectImpl(expected, nullptr);
}

// For members that own their object. A reference to an earlier object is refused, since two owners
// would delete it twice. Null is allowed and gives an empty pointer.
std::unique_ptr<CSerializable> CArchive::ReadNewObject(const CClassRecord* expected)
{
    const std::uint64_t tagOffset = Offset();
    bool created = false;
    CSerializable* object = ReadObjectImpl(expected, &created);
    if (object != nullptr && !created)
        Throw(CArchiveException::BadIndex, "a reference to an earlier object at offset " +
                                               std::to_string(tagOffset) +
                                               " where a new one belongs");
    return std::unique_ptr<CSerializable>(object);
}

// 65534 still fits in two bytes; 65535 is the mark itself and is written as FFFF followed by the
// 32-bit count.
void CArchive::WriteCount(std::uint32_t count)
{
    if (count < bigCountMark)
        *this << static_cast<std::uint16_t>(count);
    else
        *this << bigCountMark << count;
}

std::uint32_t CArchive::ReadCount()
{
    std::uint16_t count;
    *this >> count;
    if (count != bigCountMark)
        return count;
    std::uint32_t bigCount;
    *this >> bigCount;
    return bigCount;
}

// Null elements are allowed. An object that was stored before, in this list or elsewhere, is
// written as a reference, which ReadObjectList refuses.
void CArchive::WriteObjectList(const std::vector<const CSerializable*>& objects)
{
    if (objects.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("CArchive: list too long");
    WriteCount(static_cast<std::uint32_t>(objects.size()));
    for (const CSerializable* object : objects)
        WriteObject(object);
}

std::vector<std::unique_ptr<CSerializable>> CArchive::ReadObjectList(const CClassRecord* expected)
{
    // A count that is too large is not rejected here; the reads in the loop fail when the bytes
    // run out. With 100 bytes in the window, a count of a million reserves 50 places.
    const std::uint32_t count = ReadCount();
    std::vector<std::unique_ptr<CSerializable>> objects;
    // Every element takes at least two bytes: a count the stream cannot hold
    // reserves no more than it could.
    objects.reserve(std::min<std::size_t>(count, std::max<std::size_t>(Available() / 2, 16)));
    // ReadObjectImpl takes back only the element that failed. The elements before it were read in
    // full but die with the vector, so their entries have to go as well.
    const std::size_t mark = m_loadArray.size();
    try
    {
        for (std::uint32_t i = 0; i < count; ++i)
            objects.push_back(ReadNewObject(expected));
    }
    catch (...)
    {
        m_loadArray.resize(mark);
        throw;
    }
    return objects;
}
