#pragma once
// How often each command has run. Popup menus show only the frequently
// used commands of a menu until the user asks for all of them. One
// statistic for the whole program (g_CmdUsageCount), saved with the
// toolbar parameters.

#include <afx.h>
#include <afxtempl.h>

class CCmdUsageCount : public CObject {
public:
    CCmdUsageCount();
    ~CCmdUsageCount() override;

    // Total (DWORD), then the pairs as the collections archive a map:
    // count, then command id and uses (DWORDs). Loading adds to what is
    // there.
    void Serialize(CArchive& ar) override;

    // Counts one use; nothing while customising, for 0 and -1, basic
    // commands and system commands.
    void AddCmd(UINT nCmd);
    void Reset();
    // Takes the other statistic's counts in place of its own.
    void CopyFrom(const CCmdUsageCount& src);
    UINT GetCount(UINT nCmd) const;
    UINT GetTotalUsage() const { return m_nTotalUsage; }
    // The command's share of all uses is above m_nFrequentPercent percent.
    BOOL IsFrequentlyUsed(UINT nCmd) const;
    BOOL HasEnoughData() const { return m_nTotalUsage >= m_nMinTotalUsage; }

    static UINT m_nFrequentPercent;
    static UINT m_nMinTotalUsage;

protected:
    CMap<UINT, UINT, UINT, UINT> m_CmdUsage;
    UINT m_nTotalUsage;
};

extern CCmdUsageCount g_CmdUsageCount;
