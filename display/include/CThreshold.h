#pragma once

#include "Kivo5DisplayExport.h"

#include "CHardwareTrigger.h"
#include "CSerializable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CDisplayMgr;

// A point in time at which a display changes its look and may act: digit
// colours, background, transparency, blinking, a caption message, a sound
// and hardware outputs. Each setting counts only while its flag bit is set;
// a cleared setting keeps its value. Colours are 0x00BBGGRR.
class KIVO5DISPLAY_EXPORT CThreshold : public CSerializable
{
public:
    static const CClassRecord classRecord; // "CThreshold", schema 1
    static CSerializable* CreateObject();

    // Flag bits.
    enum : int
    {
        useBackground = 1,
        useHiColor = 2,
        useLoColor = 4,
        blink = 8,
        transparent = 16,
        showMessage = 32,
        playSound = 64
    };
    // The data schema written.
    static constexpr std::int32_t dataSchema = 4;

    CThreshold() = default;
    // A deep copy (outputs included); null gives the defaults.
    explicit CThreshold(const CThreshold* other);
    // All three colours in use.
    CThreshold(double time, std::uint32_t hiColor, std::uint32_t loColor,
               std::uint32_t backgroundColor);
    CThreshold(const CThreshold& other);
    CThreshold& operator=(const CThreshold& other);

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override;

    // Plays the sound when it is in use; a sound already playing goes on.
    void Activate() const;

    void SetHiColor(std::uint32_t color, int use);
    void SetLoColor(std::uint32_t color, int use);
    void SetBackgroundColor(std::uint32_t color, int use);
    void SetMessage(const std::string& message, int use);
    void SetSoundPath(const std::string& path, int use);
    void SetBlink(int on);
    void SetTransparent(int on);
    int IsBlink() const { return (m_nFlags & blink) != 0 ? 1 : 0; }
    int IsTransparent() const { return (m_nFlags & transparent) != 0 ? 1 : 0; }

    // 1 and the value when the setting is in use; 0 and the output untouched
    // otherwise.
    int GetHiColor(std::uint32_t* color) const;
    int GetLoColor(std::uint32_t* color) const;
    int GetBackgroundColor(std::uint32_t* color) const;
    int GetMessage(std::string& message) const;
    int GetSoundPath(std::string& path) const;

    // The stored values, in use or not.
    std::uint32_t GetHiColor() const { return m_crHi; }
    std::uint32_t GetLoColor() const { return m_crLo; }
    std::uint32_t GetBackgroundColor() const { return m_crBackground; }
    const std::string& GetMessage() const { return m_strMessage; }
    const std::string& GetSoundPath() const { return m_strSoundPath; }

    double GetTime() const { return m_dTime; }
    void SetTime(double time) { m_dTime = time; }
    int GetFlags() const { return m_nFlags; }
    void SetFlags(int flags) { m_nFlags = flags & 0xFF; }

    // "[-][D ]HH:MM:SS" of the threshold's time, days only when there are any.
    std::string GetTimeString() const;

    // The hardware outputs set when the threshold becomes active.
    CHardwareTriggerList& GetOutputs() { return m_outputs; }
    const CHardwareTriggerList& GetOutputs() const { return m_outputs; }

private:
    void SetFlag(int bit, int on);

    CHardwareTriggerList m_outputs;
    double m_dTime = 0.0;
    int m_nFlags = 0;
    std::string m_strSoundPath;
    std::uint32_t m_crBackground = 0;
    std::uint32_t m_crHi = 255;
    std::uint32_t m_crLo = 64;
    std::string m_strMessage;
};

// A display's thresholds, owned, kept in ascending order of time (equal times
// in the order they were added). The display manager is told when thresholds
// go away so that nothing keeps pointing at them.
class KIVO5DISPLAY_EXPORT CThresholdArray
{
public:
    CThresholdArray() = default;
    CThresholdArray(const CThresholdArray&) = delete;
    CThresholdArray& operator=(const CThresholdArray&) = delete;

    void SetDisplayMgr(CDisplayMgr* manager) { m_pDisplayMgr = manager; }
    CDisplayMgr* GetDisplayMgr() const { return m_pDisplayMgr; }

    int GetSize() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    CThreshold* GetAt(int index) const { return m_items.at(index).get(); }
    CThreshold* operator[](int index) const { return GetAt(index); }

    // Takes the threshold and puts it after every threshold whose time is not
    // greater; returns its index (-1 for null).
    int Add(CThreshold* threshold);
    int Add(std::unique_ptr<CThreshold> threshold);
    // Deletes one threshold, or all of them.
    void RemoveAt(int index);
    void RemoveAll();

    // The count, then each threshold as an object (reading appends).
    void Serialize(CArchive& ar);

private:
    std::vector<std::unique_ptr<CThreshold>> m_items;
    CDisplayMgr* m_pDisplayMgr = nullptr;
};
