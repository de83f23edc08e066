// The tiles view's arrangement kept in the registry as the tagged text of
// one tiles record, on a single line.

#include "CZaraRegistry.h"
#include "CZaraTagManager.h"
#include "CZaraVisualCollector.h"
#include "CZaraVisualConstructor.h"
#include "CZaraVisualInfoXElementWinUITiles.h"
#include "CZaraWinUITiles.h"
#include "RegistryAccessor.h"
#include "ZaraVisualInfoCheck.h"

namespace {

const LPCTSTR kTilesSection = _T("DAROWinUITiles");
const LPCTSTR kTilesStateValue = _T("CustomizationData");

}  // namespace

CString CZaraWinUITiles::GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    const CString strPath = GetRegistrySectionPath(kTilesSection, lpszProfileName);
    if (nIndex == -1)
        nIndex = GetID();
    CString strKey;
    if (uiID == (UINT)-1)
        strKey.Format(_T("%sDAROWinUITiles-%d"), static_cast<LPCTSTR>(strPath), nIndex);
    else
        strKey.Format(_T("%sDAROWinUITiles-%d%x"), static_cast<LPCTSTR>(strPath), nIndex, uiID);
    return strKey;
}

BOOL CZaraWinUITiles::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = GetStateKey(lpszProfileName, nIndex, uiID);

    // The tiles go out in the order they are shown.
    m_lstTiles.RemoveAll();
    m_lstTiles.AddTail(&m_lstDisplay);

    CZaraVisualInfo info;
    CZaraVisualCollector collector(info, CZaraVisualCollector::COLLECT_ALL);
    CZaraVisualInfo::XElement* pRecord = collector.CollectElement(*this);
    if (pRecord == NULL)
        return FALSE;

    BOOL bResult = FALSE;
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    if (reg.CreateKey(strKey)) {
        const BOOL bFormatting = CZaraTagManager::IsFormatting();
        CZaraTagManager::SetFormatting(FALSE);
        CString strText;
        pRecord->WriteToTag(strText);
        CZaraTagManager::SetFormatting(bFormatting);
        bResult = reg.Write(kTilesStateValue, strText);
    }
    delete pRecord;
    return bResult;
}

BOOL CZaraWinUITiles::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = GetStateKey(lpszProfileName, nIndex, uiID);
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;
    CString strText;
    if (!reg.Read(kTilesStateValue, strText) || strText.IsEmpty())
        return FALSE;
    // Read whole before anything is replaced. Items or values the reader left
    // out are simply missing; only a text that must not be used at all (lists
    // nested too deep) keeps the tiles as they are.
    CZaraVisualInfo::XElementWinUITiles record;
    {
        zara::visualinfo::CReadCheck check;
        if (!record.ReadFromTag(strText) || check.MustRefuse())
            return FALSE;
    }
    RemoveAll();
    CZaraVisualInfo info;
    CZaraVisualConstructor constructor(info);
    constructor.ApplyObjectInfo(*this, record);
    return TRUE;
}
