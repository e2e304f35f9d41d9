#pragma once

#include "Kivo5DisplayExport.h"

#include "CSerializable.h"

#include <memory>
#include <string>
#include <vector>

class CArchive;
class CIODevice;

// One mapping between a device's input or output and what it does: for an
// input the action code it triggers, for an output the state a threshold
// sets it to.
class KIVO5DISPLAY_EXPORT CHardwareTrigger : public CSerializable
{
public:
    static const CClassRecord classRecord; // "CHardwareTrigger", schema 1
    static CSerializable* CreateObject();

    enum Kind
    {
        output = 0,
        input = 1
    };
    // Output values.
    enum
    {
        outputOff = 0,
        outputOn = 1,
        outputNoChange = 2
    };

    // What an input mapping triggers.
    enum Action
    {
        actionNone = -1,
        actionStartStop = 0,
        actionStart = 1,
        actionStop = 2,
        actionLap = 3,
        actionReset = 4,
        actionSnapshot = 5,
        actionLogIn = 6,
        actionLogOut = 7,
        actionIncScore1 = 8,  // to 11 for contestants 1 to 4
        actionDecScore1 = 12, // to 15
    };
    // The name an action is listed by; "Undefined" for other codes.
    static const char* GetActionName(int action);

    CHardwareTrigger() = default;
    CHardwareTrigger(const CHardwareTrigger& other) = default;
    CHardwareTrigger& operator=(const CHardwareTrigger& other) = default;

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override;

    CIODevice* m_pDevice = nullptr; // looked up while a page is open; not stored
    int m_nValue = -1;              // input: action code (-1 unassigned); output: state
    int m_nKind = input;
    int m_nIndex = -1; // input or output number on the device, from 0
    std::string m_strDeviceId;
};

// An owning list of mappings, stored as an object list.
class KIVO5DISPLAY_EXPORT CHardwareTriggerList
{
public:
    CHardwareTriggerList() = default;
    CHardwareTriggerList(const CHardwareTriggerList& other) { Copy(other); }
    CHardwareTriggerList& operator=(const CHardwareTriggerList& other);
    CHardwareTriggerList(CHardwareTriggerList&&) noexcept = default;
    CHardwareTriggerList& operator=(CHardwareTriggerList&&) noexcept = default;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    CHardwareTrigger* GetAt(int index) const { return m_entries.at(index).get(); }

    // The action of the input entry for (device, input); -1 when there is none.
    int FindAction(const std::string& deviceId, int input) const;
    CHardwareTrigger* FindOutput(const std::string& deviceId, int output) const;
    CHardwareTrigger* FindInput(const std::string& deviceId, int input) const;
    CHardwareTrigger* AddInput(const std::string& deviceId, int input, int action);
    CHardwareTrigger* AddOutput(const std::string& deviceId, int output, int state);
    // Takes ownership.
    void Add(std::unique_ptr<CHardwareTrigger> entry);
    // Replaces the entries with copies of the other list's.
    void Copy(const CHardwareTriggerList& other);
    void RemoveAll() { m_entries.clear(); }
    void RemoveUnassignedInputs();

    // Count, then one object per entry.
    void Serialize(CArchive& ar);

private:
    CHardwareTrigger* Find(int kind, const std::string& deviceId, int index) const;

    std::vector<std::unique_ptr<CHardwareTrigger>> m_entries;
};
