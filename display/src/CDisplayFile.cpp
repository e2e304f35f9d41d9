#include "CDisplayFile.h"

#include "CArchive.h"
#include "CBarTimeAnalog.h"
#include "CBarTimeDigital.h"
#include "CBarTimeFont.h"
#include "CDisplayMgr.h"
#include "LegacyHardwareMap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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
// As many time bars of the largest cells as a display may hold.
constexpr std::int64_t timeBarsBudget = 4;

// The area of the largest cell for digits of that height.
std::int64_t CellArea(std::int64_t height, std::int64_t maxHeight)
{
    const std::int64_t h = std::clamp<std::int64_t>(height, 0, maxHeight);
    return h * (maxHeight * 3 / 4);
}

// The area of the picture a time bar makes of one cell, as its sizes will be
// bounded: a face for an analog bar, a cell of its font for a font bar, the
// largest cell for a bitmap bar (its cells come from its file).
std::int64_t PictureArea(const CBarTime& bar, const CDisplayProfile& profile)
{
    const std::int64_t maxHeight = profile.m_nMaxDigitHeight;
    if (const auto* analog = dynamic_cast<const CBarTimeAnalog*>(&bar))
    {
        const std::int64_t d =
            std::clamp<std::int64_t>(analog->m_nDiameter, 0, profile.m_nMaxAnalogSize);
        return d * d / 14;
    }
    if (dynamic_cast<const CBarTimeFont*>(&bar) != nullptr)
        return CellArea(std::abs(static_cast<std::int64_t>(bar.GetLogFont().height)), maxHeight);
    if (dynamic_cast<const CBarTimeDigital*>(&bar) == nullptr)
        return CellArea(maxHeight, maxHeight);
    const std::int64_t h = std::clamp<std::int64_t>(bar.m_nDigitHeight, 0, maxHeight);
    const std::int64_t w = std::clamp<std::int64_t>(bar.m_nDigitWidth, 0, maxHeight * 3 / 4);
    return h * w;
}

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
        // Time bars make pictures of their cells (and masks of them) at the
        // screen's resolution; past a budget of cells, a file's further time
        // bars are left out, so that no file makes the display take more
        // memory than a few of the largest bars would.
        std::int64_t cells = 0;
        const std::int64_t budget =
            timeBarsBudget * CellArea(m_manager.GetProfile().m_nMaxDigitHeight,
                                      m_manager.GetProfile().m_nMaxDigitHeight);
        for (CBar* bar : m_bars)
        {
            if (const auto* time = dynamic_cast<const CBarTime*>(bar))
            {
                cells += PictureArea(*time, m_manager.GetProfile());
                if (cells > budget)
                {
                    m_manager.DeleteBar(bar);
                    continue;
                }
            }
            bar->Initialize(&m_manager);
        }
        m_bars.clear();
    }

private:
    CDisplayMgr& m_manager;
    std::vector<CBar*> m_bars;
};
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
        if (i < CDisplayMgr::maxBarCount)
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
