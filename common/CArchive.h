#pragma once

#include "CArchiveException.h"
#include "CSerializable.h"
#include "DateTime.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

// The byte stream of the program's files: fixed-size little-endian numbers,
// length-prefixed Windows-1252 texts, DateTime values and serializable
// objects with class records and back references. One direction per archive.
//
// An archive works on a file (which it does not own and does not close) or on
// a memory buffer: storing appends to a std::string, loading reads from a
// byte range that must outlive the archive. Every read past the end, and every
// bad index, class or schema, throws CArchiveException.
class CArchive
{
public:
    enum Mode
    {
        store,
        load
    };

    // Storing into a file opened for writing, or loading from one opened for
    // reading. Call Flush (or Close) before closing the file after storing.
    CArchive(std::FILE* file, Mode mode);
    // Storing: appends to the buffer.
    explicit CArchive(std::string& buffer);
    // Loading from memory.
    explicit CArchive(std::string_view bytes);
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    // Writes what is buffered to the file; false when the file refused it.
    bool Flush();
    // Flushes a storing archive; returns false when writing failed.
    bool Close();

    // Fixed-size numbers, written raw in little-endian order.
    template <typename T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    CArchive& operator<<(T value)
    {
        WriteRaw(&value, sizeof value);
        return *this;
    }
    template <typename T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    CArchive& operator>>(T& value)
    {
        ReadRaw(&value, sizeof value);
        return *this;
    }

    // Texts with their 1-, 3- or 7-byte length prefix; reading also accepts
    // the 16-bit-character form and converts it to Windows-1252.
    CArchive& operator<<(const std::string& text);
    CArchive& operator<<(const char* text) { return *this << std::string(text); }
    CArchive& operator>>(std::string& text);
    void WriteString(std::string_view text);
    std::string ReadString();

    // DateTime: 32-bit status, then the double.
    CArchive& operator<<(const DateTime& value);
    CArchive& operator>>(DateTime& value);

    // Objects: tag, class record when needed, then the object's fields.
    void WriteObject(const CSerializable* object);
    // Reads one object of the expected class (or one derived from it). A new
    // object belongs to the caller; a back reference returns the object read
    // earlier in this stream, which the caller already owns. Null for tag 0.
    CSerializable* ReadObject(const CClassRecord* expected);

    // The schema stored for the object being read (the class's own schema
    // while storing).
    std::uint16_t GetObjectSchema() const { return m_objectSchema; }

    // Counts of object lists: 16-bit below 0xFFFF, else 0xFFFF and 32-bit.
    void WriteCount(std::uint32_t count);
    std::uint32_t ReadCount();
    void WriteObjectList(const std::vector<const CSerializable*>& objects);
    std::vector<std::unique_ptr<CSerializable>> ReadObjectList(const CClassRecord* expected);

    void WriteRaw(const void* data, std::size_t size);
    void ReadRaw(void* data, std::size_t size);

private:
    void FillBuffer(std::size_t needed);
    const CClassRecord* ReadClass(std::uint16_t* schema);

    Mode m_mode;
    std::FILE* m_file = nullptr;
    std::string* m_out = nullptr;          // storing target (own buffer for files)
    std::string m_fileBuffer;              // storing into a file: pending bytes
    const unsigned char* m_cur = nullptr;  // loading: next byte
    const unsigned char* m_end = nullptr;  // loading: end of available bytes
    std::vector<unsigned char> m_inBuffer; // loading from a file
    bool m_writeFailed = false;
    std::uint16_t m_objectSchema = 0;

    // Storing: index of each class record and object written so far.
    std::unordered_map<const void*, std::uint32_t> m_storeMap;
    // Loading: what each index stands for, in order (index 0 unused).
    struct LoadEntry
    {
        const CClassRecord* record; // a class entry when object is null
        CSerializable* object;
    };
    std::vector<LoadEntry> m_loadArray;
    std::uint32_t m_nextIndex = 1;
};
