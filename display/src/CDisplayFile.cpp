#include "CDisplayFile.h"

#include "CArchive.h"
#include "CDisplayMgr.h"
#include "LegacyHardwareMap.h"

#include <cstdint>
#include <memory>
#include <vector>

void CDisplayFile::Write(CDisplayMgr& manager, CArchive& ar)
{
    ar << static_cast<std::int32_t>(manager.GetBarCount());
    for (int i = 0; i < manager.GetBarCount(); ++i)
        ar.WriteObject(manager.GetBar(i));
    manager.Serialize(ar);
    manager.GetBackground().Serialize(ar);
    manager.GetClockWorks().Serialize(ar);
    WriteLegacyHardwareMap(ar);
    manager.m_arThresholds.Serialize(ar);
}

namespace
{
// Initializes the bars read from the file once, when reading ends either
// way. Initializing depends on the display's mode (a time bar's default
// format), which the engine's record after the bars brings; initialized as
// they were read, the bars of a stopwatch display would take the formats of
// whatever mode the empty display happened to be in.
class PendingBars
{
public:
    explicit PendingBars(CDisplayMgr& manager) : m_manager(manager) {}
    ~PendingBars() { InitializeAll(); }
    PendingBars(const PendingBars&) = delete;
    PendingBars& operator=(const PendingBars&) = delete;

    void Add(CBar* bar) { m_bars.push_back(bar); }
    void InitializeAll()
    {
        for (CBar* bar : m_bars)
            bar->Initialize(&m_manager);
        m_bars.clear();
    }

private:
    CDisplayMgr& m_manager;
    std::vector<CBar*> m_bars;
};
} // namespace

namespace
{
constexpr std::int32_t maxBarsRead = 16;
} // namespace

void CDisplayFile::Read(CDisplayMgr& manager, CArchive& ar)
{
    PendingBars pending(manager);
    std::int32_t count = 0;
    ar >> count;
    for (std::int32_t i = 0; i < count; ++i)
    {
        // Each bar must be a new object: the display owns it.
        std::unique_ptr<CSerializable> object = ar.ReadNewObject(&CBar::classRecord);
        if (object == nullptr)
            throw CArchiveException(CArchiveException::BadIndex, "missing bar record");
        // Bars past the most a display holds are read and left out: each
        // makes pictures of its own.
        if (i < maxBarsRead)
            pending.Add(
                manager.AppendBar(std::unique_ptr<CBar>(static_cast<CBar*>(object.release()))));
    }
    manager.Serialize(ar);
    manager.GetBackground().Serialize(ar);
    CClockWorks& engine = manager.GetClockWorks();
    engine.Serialize(ar);
    engine.CheckSettings();
    pending.InitializeAll();
    SkipLegacyHardwareMap(ar);
    manager.m_arThresholds.Serialize(ar);
}
