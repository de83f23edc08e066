/*
 * Keeps three maps: view names to ids, view ids to commands, and view ids to icon ids. AddView
 * fills the first and last; only the commands pass through Serialize, so the views have to be
 * registered again in each process, while the chosen commands come back with LoadState. LoadState
 * and SaveState open the key and hand the object to the registry wrapper, which calls back into
 * Serialize. Commands are not checked against the registered views.
 */
#include "CZaraMouseManager.h"

#include "RegistryAccessor.h"

IMPLEMENT_SERIAL(CZaraMouseManager, CObject, 1)

CZaraMouseManager* g_pMouseManager = nullptr;

namespace zara_mouse_impl {

const LPCTSTR kValueName = L"Mouse";
const LPCTSTR kSection = L"DIZMouseManager";

CString KeyPath(LPCTSTR lpszPath)
{
    if (lpszPath != nullptr && *lpszPath != L'\0')
        return CString(lpszPath);
    return GetRegistrySectionPath(kSection, L"");
}

}  // namespace zara_mouse_impl

CZaraMouseManager::CZaraMouseManager()
    : m_ViewsNames(10), m_ViewsToCommands(10), m_ViewIconsIds(10)
{
    g_pMouseManager = this;
}

CZaraMouseManager::~CZaraMouseManager()
{
    // Withdraws the pointer only while it still names this object, so that destroying an earlier
    // manager does not hide a later one.
    if (g_pMouseManager == this)
        g_pMouseManager = nullptr;
}

BOOL CZaraMouseManager::AddView(int iViewId, LPCTSTR lpszViewName, UINT uiIconId)
{
    if (lpszViewName == nullptr || *lpszViewName == L'\0')
        return FALSE;
    int iExisting = 0;
    if (m_ViewsNames.Lookup(lpszViewName, iExisting))
        return FALSE;
    // The map is keyed by name, so a taken id is found only by walking it: after ("Lists", 5), a
    // call with ("Trees", 5) is refused here.
    for (POSITION pos = m_ViewsNames.GetStartPosition(); pos != nullptr;) {
        CString strName;
        int iId = 0;
        m_ViewsNames.GetNextAssoc(pos, strName, iId);
        if (iId == iViewId)
            return FALSE;
    }
    m_ViewsNames.SetAt(lpszViewName, iViewId);
    // An id of 0 needs no entry, since a failed lookup in GetViewIconId gives 0 as well.
    if (uiIconId != 0)
        m_ViewIconsIds.SetAt(iViewId, uiIconId);
    return TRUE;
}

UINT CZaraMouseManager::GetViewCommand(int iViewId) const
{
    UINT uiCmd = 0;
    return m_ViewsToCommands.Lookup(iViewId, uiCmd) ? uiCmd : 0;
}

void CZaraMouseManager::SetViewCommand(int iViewId, UINT uiCmd)
{
    if (uiCmd == 0)
        m_ViewsToCommands.RemoveKey(iViewId);
    else
        m_ViewsToCommands.SetAt(iViewId, uiCmd);
}

int CZaraMouseManager::GetViewIdByName(LPCTSTR lpszViewName) const
{
    int iViewId = -1;
    if (lpszViewName == nullptr || !m_ViewsNames.Lookup(lpszViewName, iViewId))
        return -1;
    return iViewId;
}

void CZaraMouseManager::GetViewNames(CStringList& listOfNames) const
{
    listOfNames.RemoveAll();
    for (POSITION pos = m_ViewsNames.GetStartPosition(); pos != nullptr;) {
        CString strName;
        int iId = 0;
        m_ViewsNames.GetNextAssoc(pos, strName, iId);
        listOfNames.AddTail(strName);
    }
}

UINT CZaraMouseManager::GetViewIconId(int iViewId) const
{
    UINT uiIconId = 0;
    return m_ViewIconsIds.Lookup(iViewId, uiIconId) ? uiIconId : 0;
}

void CZaraMouseManager::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsLoading()) {
        // Reached only once the value's bytes have been read, so a missing value leaves the old
        // commands in place.
        m_ViewsToCommands.RemoveAll();
        DWORD dwCount = 0;
        ar >> dwCount;
        // A truncated image makes the extraction throw, which ends the loop with the earlier pairs
        // kept. A view id stored twice keeps its last command.
        for (DWORD i = 0; i < dwCount; ++i) {
            LONG lViewId = 0;
            DWORD dwCmd = 0;
            ar >> lViewId >> dwCmd;
            m_ViewsToCommands.SetAt(static_cast<int>(lViewId), static_cast<UINT>(dwCmd));
        }
        return;
    }
    // Two commands make 4 + 2 * 8 = 20 bytes.
    ar << static_cast<DWORD>(m_ViewsToCommands.GetCount());
    for (POSITION pos = m_ViewsToCommands.GetStartPosition(); pos != nullptr;) {
        int iViewId = 0;
        UINT uiCmd = 0;
        m_ViewsToCommands.GetNextAssoc(pos, iViewId, uiCmd);
        ar << static_cast<LONG>(iViewId) << static_cast<DWORD>(uiCmd);
    }
}

BOOL CZaraMouseManager::LoadState(LPCTSTR lpszPath)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
    if (!reg.Open(zara_mouse_impl::KeyPath(lpszPath)))
        return FALSE;

    // A damaged value keeps the commands read before the damage.
    return reg.Read(zara_mouse_impl::kValueName, static_cast<CObject&>(*this));
}

BOOL CZaraMouseManager::SaveState(LPCTSTR lpszPath)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    if (!reg.CreateKey(zara_mouse_impl::KeyPath(lpszPath)))
        return FALSE;
    return reg.Write(zara_mouse_impl::kValueName, static_cast<CObject&>(*this));
}
