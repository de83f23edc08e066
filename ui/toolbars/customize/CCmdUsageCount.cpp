/*
 * Counts command uses and decides from them which commands are frequent. AddCmd raises a command's
 * count and the total together, and IsFrequentlyUsed compares the two, so a change to one without
 * the other shifts every percentage. Serialize and CopyFrom carry both over for the same reason.
 */
#include "CCmdUsageCount.h"

#include "CZaraToolBar.h"

#include <algorithm>

namespace {

// A stored 0xFFFFFFFF is loaded as 2,147,483,647, and the next use makes it 2,147,483,648, which a
// UINT still holds.
const DWORD kMaxStoredUses = 0x7FFFFFFF;

}  // namespace

UINT CCmdUsageCount::m_nFrequentPercent = 5;
// With 0 as the minimum, HasEnoughData is TRUE even before the first use.
UINT CCmdUsageCount::m_nMinTotalUsage = 0;

CCmdUsageCount g_CmdUsageCount;

CCmdUsageCount::CCmdUsageCount() : m_CmdUsage(10), m_nTotalUsage(0) {}

CCmdUsageCount::~CCmdUsageCount() {}

void CCmdUsageCount::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        // Every use adds one to its count and to the total: a stored number
        // past the int range is held to it, so that the uses to come go on
        // counting rather than wrap round to none.
        const auto held = [](DWORD dw) { return static_cast<UINT>(std::min<DWORD>(dw, kMaxStoredUses)); };
        DWORD dwTotal = 0;
        ar >> dwTotal;
        const DWORD_PTR nCount = ar.ReadCount();
        for (DWORD_PTR i = 0; i < nCount; ++i) {
            DWORD dwCmd = 0;
            DWORD dwUses = 0;
            ar >> dwCmd >> dwUses;
            // A command already in the map takes the stored number; the two are not summed.
            m_CmdUsage.SetAt(dwCmd, held(dwUses));
        }
        // Set last: when the archive throws in the middle of the pairs, the old total is still in
        // place.
        m_nTotalUsage = held(dwTotal);
    } else {
        ar << static_cast<DWORD>(m_nTotalUsage);
        ar.WriteCount(m_CmdUsage.GetCount());
        for (POSITION pos = m_CmdUsage.GetStartPosition(); pos != nullptr;) {
            UINT uiCmd = 0;
            UINT uiUses = 0;
            m_CmdUsage.GetNextAssoc(pos, uiCmd, uiUses);
            ar << static_cast<DWORD>(uiCmd) << static_cast<DWORD>(uiUses);
        }
    }
}

void CCmdUsageCount::AddCmd(UINT nCmd)
{
    if (CZaraToolBar::m_bCustomizeMode || nCmd == 0 || nCmd == static_cast<UINT>(-1) ||
        CZaraToolBar::IsBasicCommand(nCmd) || CZaraToolBar::IsSystemCommand(nCmd))
        return;
    // GetCount gives 0 for a command not in the map, so its first use stores 1.
    m_CmdUsage.SetAt(nCmd, GetCount(nCmd) + 1);
    ++m_nTotalUsage;
}

void CCmdUsageCount::Reset()
{
    m_CmdUsage.RemoveAll();
    m_nTotalUsage = 0;
}

UINT CCmdUsageCount::GetCount(UINT nCmd) const
{
    UINT uiUses = 0;
    return m_CmdUsage.Lookup(nCmd, uiUses) ? uiUses : 0;
}

BOOL CCmdUsageCount::IsFrequentlyUsed(UINT nCmd) const
{
    if (m_nTotalUsage == 0)
        return FALSE;
    const UINT uiCount = GetCount(nCmd);
    // Needs its own branch because the division below rounds down: 1 use of 200 gives 0 percent,
    // and 0 > 0 would deny a command that has been used.
    if (m_nFrequentPercent == 0)
        return uiCount > 0;
    // In 64 bits: counts above 42,949,672 would wrap when multiplied by 100.
    const unsigned long long ullPercent = static_cast<unsigned long long>(uiCount) * 100 / m_nTotalUsage;
    // Whole percents, and strictly above the limit. With the limit at 5, 59 uses of 1000 give 5
    // and are not frequent, while 60 give 6 and are.
    return ullPercent > m_nFrequentPercent;
}

void CCmdUsageCount::CopyFrom(const CCmdUsageCount& src)
{
    // The map is emptied before src is read, so src must be another object than this one.
    m_CmdUsage.RemoveAll();
    for (POSITION pos = src.m_CmdUsage.GetStartPosition(); pos != nullptr;) {
        UINT uiCmd = 0;
        UINT uiUses = 0;
        src.m_CmdUsage.GetNextAssoc(pos, uiCmd, uiUses);
        m_CmdUsage.SetAt(uiCmd, uiUses);
    }
    m_nTotalUsage = src.m_nTotalUsage;
}
