#pragma once

#include "LotwickCommonExport.h"

#include "CArchiveException.h"
#include "CSerializable.h"
#include "DateTime.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The numbers an archive writes raw. The files' 32-bit numbers are
// std::int32_t / std::uint32_t: long is 8 bytes here, so it (and the other
// types whose size differs from Windows) is refused rather than written wide.
template <typename T>
concept ArchiveNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> &&
                        !std::is_same_v<T, long> && !std::is_same_v<T, unsigned long> &&
                        !std::is_same_v<T, wchar_t> && !std::is_same_v<T, long double>;

// The byte stream of the program's files: fixed-size little-endian numbers,
// length-prefixed Windows-1252 texts, DateTime values and serializable
// objects with class records and back references. One direction per archive.
//
// An archive works on a file (which it does not own and does not close) or on
// a memory buffer: storing appends to a std::string, loading reads from a
// byte range that must outlive the archive. Storing buffers in either case:
// all bytes have reached the file or the string after Flush, Close or the
// destructor. Every read past the end, and every
// bad index, class or schema, throws CArchiveException; after one the stream
// is not to be read further. Calling a read on a storing archive (or the
// reverse) is a programming error and throws std::logic_error.
class LOTWICKCOMMON_EXPORT CArchive
{
public:
    enum Mode
    {
        store,
        load
    };

    // Storing into a file opened for writing, or loading from one opened for
    // reading. Call Close (or Flush) before closing the file after storing:
    // the destructor hands over pending bytes but cannot report a failure.
    CArchive(std::FILE* file, Mode mode);
    // Storing: appends to the buffer (see above for when). Beware that a
    // non-const std::string lvalue picks this one; load from
    // std::string_view(bytes).
    explicit CArchive(std::string& buffer);
    // Loading from memory.
    explicit CArchive(std::string_view bytes);
    // The bytes of a temporary would be gone before the first read.
    explicit CArchive(std::string&& bytes) = delete;
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    // Storing: hands what is buffered to the file or the string; false when
    // the file refused any of the bytes written so far. Loading from a file: puts the
    // bytes read ahead back, so the file stands right after the last value.
    bool Flush();
    // Flushes; no value may be written or read afterwards. False when writing
    // failed.
    bool Close();

    // Fixed-size numbers, written raw in little-endian order.
    template <ArchiveNumber T> CArchive& operator<<(T value)
    {
        if constexpr (std::endian::native == std::endian::big)
            value = Swapped(value);
        WriteRaw(&value, sizeof value);
        return *this;
    }
    template <ArchiveNumber T> CArchive& operator>>(T& value)
    {
        ReadRaw(&value, sizeof value);
        if constexpr (std::endian::native == std::endian::big)
            value = Swapped(value);
        return *this;
    }

    // Texts with their 1-, 3- or 7-byte length prefix; reading also accepts
    // the 16-bit-character form and converts it to Windows-1252.
    CArchive& operator<<(const std::string& text)
    {
        WriteString(text);
        return *this;
    }
    CArchive& operator<<(const char* text)
    {
        WriteString(text);
        return *this;
    }
    CArchive& operator>>(std::string& text)
    {
        // Most texts are short and whole in the buffer.
        if (m_cur != m_end && *m_cur < 0xFF && *m_cur < Available())
        {
            std::size_t length = *m_cur;
            HideBound(length);
            text.assign(reinterpret_cast<const char*>(m_cur + 1), length);
            m_cur += 1 + length;
            return *this;
        }
        ReadStringSlow(text);
        return *this;
    }
    void WriteString(std::string_view text)
    {
        const std::size_t length = text.size();
        if (length < 0xFF && length < static_cast<std::size_t>(m_putEnd - m_put))
        {
            *m_put++ = static_cast<char>(length);
            if (length > 0)
            {
                std::memcpy(m_put, text.data(), length);
                m_put += length;
            }
        }
        else
            WriteStringSlow(text);
    }
    std::string ReadString();

    // Loading: whether every byte of the stream has been read.
    bool AtEnd();

    // DateTime: 32-bit status, then the double. A stored status other than
    // 0, 1 or 2 reads as invalid.
    CArchive& operator<<(const DateTime& value);
    CArchive& operator>>(DateTime& value)
    {
        std::int32_t status;
        double dt;
        *this >> status >> dt;
        value.m_dt = dt;
        value.m_status = (status >= DateTime::valid && status <= DateTime::null)
                             ? static_cast<DateTime::Status>(status)
                             : DateTime::invalid;
        return *this;
    }

    // Objects: tag, class record when needed, then the object's fields.
    void WriteObject(const CSerializable* object);
    // Reads one object of the expected class (or one derived from it; any
    // class when expected is null). A new object belongs to the caller; a back
    // reference returns the object read earlier in this stream, which the
    // caller already owns. Null for tag 0. When the object's Serialize throws,
    // the object is deleted before the exception goes on.
    CSerializable* ReadObject(const CClassRecord* expected);
    // For a parent that owns what it reads: like ReadObject, but a back
    // reference is a bad-index error, so garbled input cannot make two owners.
    std::unique_ptr<CSerializable> ReadNewObject(const CClassRecord* expected);

    // Loading: room for n more objects (and classes) in the table of what
    // was read, for a reader that knows how many follow and has bounded
    // that count by the bytes there are.
    void ReserveObjects(std::size_t n) { m_loadArray.reserve(m_loadArray.size() + n); }

    // The schema stored for the object being read (the class's own schema
    // while storing).
    std::uint16_t GetObjectSchema() const { return m_objectSchema; }

    // Counts of object lists: 16-bit below 0xFFFF, else 0xFFFF and 32-bit.
    void WriteCount(std::uint32_t count);
    std::uint32_t ReadCount();
    void WriteObjectList(const std::vector<const CSerializable*>& objects);
    // The elements are new objects (or null); a back reference among them is a
    // bad-index error.
    std::vector<std::unique_ptr<CSerializable>> ReadObjectList(const CClassRecord* expected);

    void WriteRaw(const void* data, std::size_t size)
    {
        if (size != 0 && size <= static_cast<std::size_t>(m_putEnd - m_put))
        {
            std::memcpy(m_put, data, size);
            m_put += size;
        }
        else
            WriteRawSlow(data, size);
    }
    void ReadRaw(void* data, std::size_t size)
    {
        if (size <= static_cast<std::size_t>(m_end - m_cur))
        {
            std::memcpy(data, m_cur, size);
            m_cur += size;
        }
        else
            ReadRawSlow(data, size);
    }

private:
    // Storing fills chunks of this size.
    static constexpr std::size_t chunkSize = 64 * 1024;
    // Loading from a file reads this much at a time. Each read is a system
    // call; a data file of 100,000 items (21 MB) loads about 8 % faster than
    // with 64 KiB reads, and larger reads gain nothing more.
    static constexpr std::size_t readSize = 256 * 1024;
    // Deeper nesting than any of the program's files has: garbled input must
    // not run the stack out.
    static constexpr int maxDepth = 1024;

    // Once the compiler knows that a length is below 255, GCC copies that
    // many bytes inline with "rep movsq", whose start costs tens of cycles
    // for every text; the library's memcpy copies short texts at once. With
    // the bound hidden, a data file of many items loads in a third less
    // time.
    static void HideBound(std::size_t& length) { asm("" : "+r"(length)); }

    template <typename T> static T Swapped(T value)
    {
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (std::size_t i = 0; i < sizeof value / 2; ++i)
            std::swap(bytes[i], bytes[sizeof value - 1 - i]);
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

    void WriteRawSlow(const void* data, std::size_t size);
    void WriteStringSlow(std::string_view text);
    void ReadStringSlow(std::string& text);
    void ReadRawSlow(void* data, std::size_t size);
    // Storing: moves the full chunk on and starts the next one.
    void NextChunk();
    // Storing: hands every buffered byte to the file or the string.
    void FlushOut();
    // Reads more of the file; false at its end.
    bool FillBuffer();
    std::size_t Available() const { return static_cast<std::size_t>(m_end - m_cur); }
    std::uint64_t Offset() const { return m_offset + static_cast<std::uint64_t>(m_cur - m_begin); }
    [[noreturn]] static void ThrowEndOfFile(std::uint64_t needed, std::uint64_t offset);
    // A text's length prefix. With wide, 0xFF 0xFFFE marks the 16-bit form
    // and the length prefix that follows it is read; without, 0xFFFE is a length.
    std::uint32_t ReadLength(bool* wide);
    void ReadBytes(std::string& text, std::uint32_t length);
    void ReadWideChars(std::string& text, std::uint32_t length);
    void WriteTag(std::uint32_t index, std::uint32_t classMark);
    CSerializable* ReadObjectImpl(const CClassRecord* expected, bool* created);
    const CClassRecord* ReadClassRecord(std::uint16_t* schema);
    std::uint32_t NextStoreIndex();

    Mode m_mode;
    std::FILE* m_file = nullptr;
    std::string* m_out = nullptr; // storing into memory: the target
    // Storing: the chunk being filled, and the free room in it. Storing into
    // memory parks full chunks until FlushOut, which then appends everything
    // at once: growing a large string step by step costs more than the
    // writing itself.
    std::unique_ptr<char[]> m_chunk;
    char* m_put = nullptr;
    char* m_putEnd = nullptr;
    std::vector<std::unique_ptr<char[]>> m_parked;
    // Keeps the loading pointers valid (and memcpy's source non-null) while
    // there are no bytes.
    static constexpr unsigned char noBytes[1] = {0};

    const unsigned char* m_cur = noBytes;   // loading: next byte
    const unsigned char* m_end = noBytes;   // loading: end of available bytes
    const unsigned char* m_begin = noBytes; // loading: start of the bytes at m_offset
    std::uint64_t m_offset = 0;             // loading: stream offset of m_begin
    std::vector<unsigned char> m_inBuffer;  // loading from a file
    bool m_writeFailed = false;
    bool m_closed = false;
    std::uint16_t m_objectSchema = 0;
    int m_depth = 0;

    // Storing: the index of each object written so far. Objects created one
    // after the other mostly lie at ascending addresses, so those go to a
    // sorted list that grows at its end and stays in the cache; the others
    // go to an open-addressing table. Index 0: not written yet.
    struct StoreSlot
    {
        std::uintptr_t object;
        std::uint32_t index;
    };
    std::uint32_t& StoreSlotOf(const void* object);
    std::uint32_t& HashSlotOf(std::uintptr_t object);
    std::vector<StoreSlot> m_storeAscending;
    std::vector<StoreSlot> m_storeSlots;
    std::size_t m_storeUsed = 0;
    // Storing: the classes written so far, with their indexes; few per stream.
    std::vector<std::pair<const CClassRecord*, std::uint32_t>> m_storeClasses;
    // Loading: what each index stands for, in order (index 0 unused). A class
    // entry has no object and keeps the schema its record carried.
    struct LoadEntry
    {
        const CClassRecord* record;
        CSerializable* object;
        std::uint16_t schema;
    };
    std::vector<LoadEntry> m_loadArray;
    std::uint32_t m_nextIndex = 1; // storing
};
