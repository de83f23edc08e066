/*
 * Keeps an array of gesture records and edits their want and block bits. The Enable methods
 * translate a switch into bits and pass them to Modify, which keeps a bit from standing on both
 * sides. The constructor fills the records first, as Modify changes nothing for an id it cannot
 * find.
 */
#include "CZaraGestureConfig.h"

namespace {
const DWORD kAllPanOptions = GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY |
                             GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA;
}

CZaraGestureConfig::CZaraGestureConfig() : m_pConfigs(new GESTURECONFIG[5]), m_nConfigs(5)
{
    for (UINT i = 0; i < m_nConfigs; i++) {
        // Relies on the five gesture ids being consecutive, starting at GID_ZOOM. Pan starts empty
        // because EnablePan sets its options below.
        m_pConfigs[i].dwID = GID_ZOOM + i;
        m_pConfigs[i].dwWant = m_pConfigs[i].dwID == GID_PAN ? 0 : GC_ALLGESTURES;
        m_pConfigs[i].dwBlock = 0;
    }
    EnableRotate(FALSE);
    EnablePan(TRUE, GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA);
}

CZaraGestureConfig::~CZaraGestureConfig() { delete[] m_pConfigs; }

GESTURECONFIG* CZaraGestureConfig::Find(DWORD dwID) const
{
    for (UINT i = 0; i < m_nConfigs; i++)
        if (m_pConfigs[i].dwID == dwID)
            return &m_pConfigs[i];
    return nullptr;
}

BOOL CZaraGestureConfig::Modify(DWORD dwID, DWORD dwWant, DWORD dwBlock)
{
    GESTURECONFIG* p = Find(dwID);
    if (p == nullptr)
        return FALSE;
    p->dwWant |= dwWant;
    p->dwBlock |= dwBlock;
    // Clears what the opposite argument has just claimed, so blocking a wanted bit moves it over.
    // A bit passed in both arguments ends up in neither.
    p->dwWant &= ~dwBlock;
    p->dwBlock &= ~dwWant;
    return TRUE;
}

BOOL CZaraGestureConfig::Get(DWORD dwID, DWORD& dwWant, DWORD& dwBlock) const
{
    const GESTURECONFIG* p = Find(dwID);
    if (p == nullptr)
        return FALSE;
    dwWant = p->dwWant;
    dwBlock = p->dwBlock;
    return TRUE;
}

void CZaraGestureConfig::EnableZoom(BOOL bEnable) { Modify(GID_ZOOM, bEnable ? GC_ZOOM : 0, bEnable ? 0 : GC_ZOOM); }

void CZaraGestureConfig::EnableRotate(BOOL bEnable)
{
    Modify(GID_ROTATE, bEnable ? GC_ROTATE : 0, bEnable ? 0 : GC_ROTATE);
}

void CZaraGestureConfig::EnableTwoFingerTap(BOOL bEnable)
{
    Modify(GID_TWOFINGERTAP, bEnable ? GC_TWOFINGERTAP : 0, bEnable ? 0 : GC_TWOFINGERTAP);
}

void CZaraGestureConfig::EnablePressAndTap(BOOL bEnable)
{
    Modify(GID_PRESSANDTAP, bEnable ? GC_PRESSANDTAP : 0, bEnable ? 0 : GC_PRESSANDTAP);
}

void CZaraGestureConfig::EnablePan(BOOL bEnable, DWORD dwOptions)
{
    if (!bEnable) {
        Modify(GID_PAN, 0, kAllPanOptions);
        return;
    }
    const DWORD dwSet = (dwOptions & GC_PAN) ? kAllPanOptions : dwOptions;
    // Options that were not asked for are blocked, not merely left out, so bits from an earlier
    // call do not linger.
    Modify(GID_PAN, dwSet & kAllPanOptions, kAllPanOptions & ~dwSet);
}
