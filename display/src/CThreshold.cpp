/*
 * Describes what changes on a display at a given time: colours, a message, a sound and hardware
 * outputs, with flag bits telling which of them apply. Setters store a value and its flag
 * together, and getters report a value only while its flag is set. The array owns its thresholds,
 * keeps them sorted by time and tells the display manager about each one it removes. Saving writes
 * the current schema, while loading also accepts older layouts and turns them into the same
 * members.
 */
#include "CThreshold.h"

#include "CArchive.h"
#include "CDisplayMgr.h"
#include "CSoundPlayer.h"

#include <cmath>
#include <cstdio>
#include <vector>

const CClassRecord CThreshold::classRecord{"CThreshold", 1, false, &CThreshold::CreateObject,
                                           nullptr};

namespace
{
const CClassRegistration registration(CThreshold::classRecord);

// Flags of a schema-1 record, which had no flags of its own.
constexpr int schema1Flags = CThreshold::useBackground | CThreshold::useHiColor |
                             CThreshold::useLoColor | CThreshold::showMessage |
                             CThreshold::playSound;

void SkipBytes(CArchive& ar, std::size_t count)
{
    // The buffer limits count to 8; the callers here pass 2.
    char skipped[8];
    ar.ReadRaw(skipped, count);
}

std::uint32_t ReadColor(CArchive& ar)
{
    std::uint32_t color = 0;
    ar >> color;
    return color;
}
} // namespace

CSerializable* CThreshold::CreateObject()
{
    return new CThreshold;
}

CThreshold::CThreshold(const CThreshold* other)
{
    // A null pointer leaves the members at their defaults.
    if (other != nullptr)
        *this = *other;
}

CThreshold::CThreshold(double time, std::uint32_t hiColor, std::uint32_t loColor,
                       std::uint32_t backgroundColor)
    : m_dTime(time), m_nFlags(useBackground | useHiColor | useLoColor),
      m_crBackground(backgroundColor), m_crHi(hiColor), m_crLo(loColor)
{
}

CThreshold::CThreshold(const CThreshold& other) : CSerializable(other)
{
    *this = other;
}

CThreshold& CThreshold::operator=(const CThreshold& other)
{
    if (this == &other)
        return *this;
    m_crBackground = other.m_crBackground;
    m_crHi = other.m_crHi;
    m_crLo = other.m_crLo;
    m_strMessage = other.m_strMessage;
    m_strSoundPath = other.m_strSoundPath;
    m_dTime = other.m_dTime;
    m_nFlags = other.m_nFlags;
    // Copy duplicates the triggers, so changing the outputs of one threshold does not affect the
    // other.
    m_outputs.Copy(other.m_outputs);
    return *this;
}

void CThreshold::Activate() const
{
    // Both the flag and a path are needed; with the flag set and an empty path nothing is played.
    if ((m_nFlags & playSound) != 0 && !m_strSoundPath.empty())
        CSoundPlayer::Play(m_strSoundPath, CSoundPlayer::KeepPlaying);
}

// Any nonzero value sets the bit, and the other flags keep their state.
void CThreshold::SetFlag(int bit, int on)
{
    if (on != 0)
        m_nFlags |= bit;
    else
        m_nFlags &= ~bit;
}

void CThreshold::SetHiColor(std::uint32_t color, int use)
{
    // The colour is stored even when use is 0. It is then still copied and saved, but GetHiColor
    // does not report it.
    m_crHi = color;
    SetFlag(useHiColor, use);
}

void CThreshold::SetLoColor(std::uint32_t color, int use)
{
    m_crLo = color;
    SetFlag(useLoColor, use);
}

void CThreshold::SetBackgroundColor(std::uint32_t color, int use)
{
    m_crBackground = color;
    SetFlag(useBackground, use);
}

void CThreshold::SetMessage(const std::string& message, int use)
{
    m_strMessage = message;
    SetFlag(showMessage, use);
}

void CThreshold::SetSoundPath(const std::string& path, int use)
{
    m_strSoundPath = path;
    SetFlag(playSound, use);
}

void CThreshold::SetBlink(int on)
{
    SetFlag(blink, on);
}

void CThreshold::SetTransparent(int on)
{
    SetFlag(transparent, on);
}

int CThreshold::GetHiColor(std::uint32_t* color) const
{
    // With the flag clear the caller's variable is left untouched, so a default placed there
    // beforehand survives. A null pointer just asks whether the colour is in use.
    if ((m_nFlags & useHiColor) == 0)
        return 0;
    if (color != nullptr)
        *color = m_crHi;
    return 1;
}

int CThreshold::GetLoColor(std::uint32_t* color) const
{
    if ((m_nFlags & useLoColor) == 0)
        return 0;
    if (color != nullptr)
        *color = m_crLo;
    return 1;
}

int CThreshold::GetBackgroundColor(std::uint32_t* color) const
{
    if ((m_nFlags & useBackground) == 0)
        return 0;
    if (color != nullptr)
        *color = m_crBackground;
    return 1;
}

int CThreshold::GetMessage(std::string& message) const
{
    // The result reflects the flag, not the text: an enabled but empty message returns 1 and
    // empties the caller's string.
    if ((m_nFlags & showMessage) == 0)
        return 0;
    message = m_strMessage;
    return 1;
}

int CThreshold::GetSoundPath(std::string& path) const
{
    if ((m_nFlags & playSound) == 0)
        return 0;
    path = m_strSoundPath;
    return 1;
}

std::string CThreshold::GetTimeString() const
{
    // The sign is split off first so that the divisions work on a positive value. For -93784.5 the
    // prefix is "-", days is 1 and 7384.5 remains; that gives 2 hours, 3 minutes and 4 seconds,
    // hence "-1 02:03:04". Fractions of a second are cut off, not rounded, and the day count
    // appears only when it is not zero.
    double t = m_dTime;
    const char* prefix = "";
    if (t < 0)
    {
        prefix = "-";
        t = -t;
    }
    // Far beyond any time a picker gives; keeps the conversions defined.
    if (!std::isfinite(t) || t > 1e15)
        t = 0;
    const long long days = static_cast<long long>(t / 86400.0);
    double rest = t - static_cast<double>(days) * 86400.0;
    const int hours = static_cast<int>(rest / 3600.0);
    rest -= hours * 3600.0;
    const int minutes = static_cast<int>(rest / 60.0);
    rest -= minutes * 60.0;
    const int seconds = static_cast<int>(rest);

    char text[64];
    if (days != 0)
        std::snprintf(text, sizeof text, "%s%lld %02d:%02d:%02d", prefix, days, hours, minutes,
                      seconds);
    else
        std::snprintf(text, sizeof text, "%s%02d:%02d:%02d", prefix, hours, minutes, seconds);
    return text;
}

void CThreshold::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << dataSchema << m_crBackground << m_crHi << m_crLo << m_dTime << m_strMessage
           << m_strSoundPath << static_cast<std::int32_t>(m_nFlags);
        // An output left as it is does nothing when the threshold acts, so it
        // is not kept in the file either.
        std::vector<const CSerializable*> stored;
        for (int i = 0; i < m_outputs.GetCount(); ++i)
        {
            const CHardwareTrigger* entry = m_outputs.GetAt(i);
            if (entry->m_nValue != CHardwareTrigger::outputNoChange)
                stored.push_back(entry);
        }
        ar.WriteObjectList(stored);
        return;
    }

    std::int32_t schema = 0;
    ar >> schema;
    // An unknown schema leaves all members as they were.
    if (schema < 1 || schema > 4)
        return;

    // These four values open the record in every schema. Everything is read into locals and
    // assigned only at the end, so an exception during reading cannot leave the threshold half
    // changed.
    const std::uint32_t background = ReadColor(ar);
    const std::uint32_t hi = ReadColor(ar);
    const std::uint32_t lo = ReadColor(ar);
    double time = 0;
    ar >> time;
    std::string message;
    std::string soundPath;
    std::int32_t flags = 0;
    CHardwareTriggerList outputs;

    switch (schema)
    {
    case 1:
    {
        // Schema 1 stores blink and transparent as separate numbers ahead of the message. They are
        // folded into the flag bits, so the rest of the class sees one form.
        std::int32_t blinkOn = 0;
        std::int32_t transparentOn = 0;
        ar >> blinkOn >> transparentOn >> message;
        // Schemas 1 and 2 have two bytes between the message and the sound path. They must be
        // consumed, or the path would be read from the wrong position.
        SkipBytes(ar, 2);
        ar >> soundPath;
        flags = schema1Flags | (blinkOn != 0 ? blink : 0) | (transparentOn != 0 ? transparent : 0);
        break;
    }
    case 2:
        ar >> message;
        SkipBytes(ar, 2);
        ar >> soundPath >> flags;
        break;
    case 3:
    {
        ar >> message >> soundPath >> flags;
        // An older form of the outputs that nothing reads any more.
        std::int32_t count = 0;
        ar >> count;
        for (std::int32_t i = 0; i < count; ++i)
        {
            // Each old entry is a number, a text and another number. All are read and dropped to
            // bring the stream to the end of the record; the outputs stay empty.
            std::int32_t number = 0;
            std::string text;
            ar >> number >> text >> number;
        }
        break;
    }
    default:
        // The range check above leaves only schema 4 here, the one that carries an output list.
        ar >> message >> soundPath >> flags;
        outputs.Serialize(ar);
        break;
    }

    m_crBackground = background;
    m_crHi = hi;
    m_crLo = lo;
    m_dTime = time;
    m_strMessage = std::move(message);
    m_strSoundPath = std::move(soundPath);
    // Only the low eight bits are kept: a stored 0x1FF becomes 0xFF.
    m_nFlags = flags & 0xFF;
    // This also runs for schemas 1 to 3, where the empty list replaces any outputs the threshold
    // had.
    m_outputs = std::move(outputs);
}

int CThresholdArray::Add(CThreshold* threshold)
{
    // The array takes ownership of the raw pointer, so the caller must not delete it.
    return Add(std::unique_ptr<CThreshold>(threshold));
}

int CThresholdArray::Add(std::unique_ptr<CThreshold> threshold)
{
    if (threshold == nullptr)
        return -1;
    // The search runs from the back and stops at the first item that is not later, so equal times
    // keep their order of insertion. Adding 20 to 10, 20, 20, 30 passes only the 30 and returns
    // index 3. It relies on the items already being sorted.
    std::size_t at = m_items.size();
    while (at > 0 && m_items[at - 1]->GetTime() > threshold->GetTime())
        --at;
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(threshold));
    return static_cast<int>(at);
}

void CThresholdArray::RemoveAt(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    // The threshold is taken out before the manager is told, so the array no longer holds it
    // during that call, yet the object is still alive. It is destroyed when this method returns.
    auto removed = std::move(m_items[static_cast<std::size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    if (m_pDisplayMgr != nullptr)
        m_pDisplayMgr->ForgetThreshold(removed.get());
}

void CThresholdArray::RemoveAll()
{
    // As in RemoveAt, the array is already empty when the manager is called, and the objects live
    // until the end of the method.
    auto removed = std::move(m_items);
    m_items.clear();
    if (m_pDisplayMgr != nullptr)
    {
        for (const auto& threshold : removed)
            m_pDisplayMgr->ForgetThreshold(threshold.get());
    }
}

void CThresholdArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << std::int32_t{1} << static_cast<std::int32_t>(m_items.size());
        for (const auto& threshold : m_items)
            ar.WriteObject(threshold.get());
        return;
    }
    std::int32_t schema = 0;
    std::int32_t count = 0;
    ar >> schema >> count;
    for (std::int32_t i = 0; i < count; ++i)
    {
        std::unique_ptr<CSerializable> object = ar.ReadNewObject(&CThreshold::classRecord);
        // Add places each object by its time, so the order in the stream does not matter, and
        // items already in the array stay. Null objects are skipped, so the array may grow by
        // fewer than count.
        if (object != nullptr)
            Add(std::unique_ptr<CThreshold>(static_cast<CThreshold*>(object.release())));
    }
}
