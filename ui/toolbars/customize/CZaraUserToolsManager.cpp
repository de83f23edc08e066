/*
 * Keeps the user tools in one owned list whose order is the menu order, and ties each tool to a
 * command id of a fixed range. CreateNewTool hands out ids, FindTool turns an id back into its
 * tool, and InvokeTool runs the tool found. LoadState accepts a stored list only as a whole, after
 * checking its entries and ids, because the other methods use entries without a null check. The
 * constructor publishes the manager in g_pUserToolsManager and the destructor deletes the tools.
 */
#include "CZaraUserToolsManager.h"

#include "CZaraRegistry.h"
#include "CZaraToolBar.h"
#include "CZaraUserTool.h"
#include "RegistryAccessor.h"

#include <climits>
#include <set>

CZaraUserToolsManager* g_pUserToolsManager = nullptr;

namespace {

const wchar_t kSection[] = L"DIZUserToolsManager";
const wchar_t kValueName[] = L"Tools";

void DeleteTools(CObList& tools)
{
    while (!tools.IsEmpty())
        delete tools.RemoveHead();
}

}  // namespace

CZaraUserToolsManager::CZaraUserToolsManager(UINT uiPlaceholderCmd, UINT uiFirstToolCmd, UINT uiLastToolCmd,
                                             CRuntimeClass* pToolClass, UINT uArgsMenuID, UINT uInitDirMenuID)
    : m_nPlaceholderCmd(uiPlaceholderCmd),
      m_nFirstToolCmd(uiFirstToolCmd),
      m_nLastToolCmd(uiLastToolCmd),
      m_pToolClass(pToolClass != nullptr ? pToolClass : RUNTIME_CLASS(CZaraUserTool)),
      m_nArgsMenuId(uArgsMenuID),
      m_nInitDirMenuId(uInitDirMenuID),
      m_bKeepButtonsOnRemove(FALSE)
{
    ASSERT(m_pToolClass->IsDerivedFrom(RUNTIME_CLASS(CZaraUserTool)));
    g_pUserToolsManager = this;
}

CZaraUserToolsManager::~CZaraUserToolsManager()
{
    DeleteTools(m_Tools);
    // The pointer is cleared only while it still names this manager, so one published later stays
    // reachable.
    if (g_pUserToolsManager == this)
        g_pUserToolsManager = nullptr;
}

CString CZaraUserToolsManager::KeyPath(LPCTSTR lpszPath) const
{
    // Null and empty paths are treated alike. A given path is taken as the whole key: the section
    // name is not appended to it.
    if (lpszPath != nullptr && *lpszPath != 0)
        return lpszPath;
    return GetRegistrySectionPath(kSection);
}

BOOL CZaraUserToolsManager::HasNoEmptyEntry(const CObList& tools)
{
    // A null object record reads as an empty entry: every user of the list
    // takes each entry for a tool.
    for (POSITION pos = tools.GetHeadPosition(); pos != nullptr;) {
        if (tools.GetNext(pos) == nullptr)
            return FALSE;
    }
    return TRUE;
}

BOOL CZaraUserToolsManager::HasOwnIdsOnly(const CObList& tools) const
{
    // A tool's id is the command its menu item and buttons send: one outside
    // the range runs another command, a second tool of an id is never run.
    std::set<UINT> ids;
    for (POSITION pos = tools.GetHeadPosition(); pos != nullptr;) {
        // The entry is used without a null check, so HasNoEmptyEntry must have passed first.
        const UINT uiCmd = static_cast<const CZaraUserTool*>(tools.GetNext(pos))->m_nCmdId;
        // The insert reports FALSE in second when the id is already in the set. With a range of
        // 100 to 109, ids 100, 101, 100 fail at the third tool.
        if (!IsUserToolCmd(uiCmd) || !ids.insert(uiCmd).second)
            return FALSE;
    }
    return TRUE;
}

BOOL CZaraUserToolsManager::LoadState(LPCTSTR lpszPath)
{
    // The old tools go before the key is opened, so a failed open also leaves an empty list.
    DeleteTools(m_Tools);
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
    if (!reg.Open(KeyPath(lpszPath)))
        return FALSE;
    // The reader creates objects of the tool class (or one derived from it)
    // alone, and leaves the list empty when it fails.
    if (!reg.Read(kValueName, m_Tools, m_pToolClass) || !HasNoEmptyEntry(m_Tools) || !HasOwnIdsOnly(m_Tools)) {
        // A list read in full can still fail the entry or id check, and its tools must then be
        // deleted here.
        DeleteTools(m_Tools);
        return FALSE;
    }
    return TRUE;
}

BOOL CZaraUserToolsManager::SaveState(LPCTSTR lpszPath)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    if (!reg.CreateKey(KeyPath(lpszPath)))
        return FALSE;
    return reg.Write(kValueName, m_Tools);
}

int CZaraUserToolsManager::GetMaxTools() const
{
    // Counted in 64 bits: the full UINT range does not fit an int.
    const LONGLONG nCount = static_cast<LONGLONG>(m_nLastToolCmd) - static_cast<LONGLONG>(m_nFirstToolCmd) + 1;
    // A range of 10 to 5 counts -4 and gives 0, so CreateNewTool refuses at once.
    if (nCount <= 0)
        return 0;
    return nCount > INT_MAX ? INT_MAX : static_cast<int>(nCount);
}

CZaraUserTool* CZaraUserToolsManager::CreateNewTool()
{
    if (m_Tools.GetCount() >= GetMaxTools())
        return nullptr;
    // Ids freed by RemoveTool are taken again: with a range of 100 to 102 and tools 100 and 102 in
    // the list, the new tool gets 101.
    for (UINT uiCmd = m_nFirstToolCmd; uiCmd <= m_nLastToolCmd; uiCmd++) {
        if (FindTool(uiCmd) != nullptr)
            continue;
        auto* pTool = DYNAMIC_DOWNCAST(CZaraUserTool, m_pToolClass->CreateObject());
        if (pTool == nullptr)
            return nullptr;
        pTool->m_nCmdId = uiCmd;
        m_Tools.AddTail(pTool);
        return pTool;
    }
    return nullptr;
}

BOOL CZaraUserToolsManager::RemoveTool(CZaraUserTool* pTool)
{
    // The search compares pointers only, so a tool that is not in the list is refused before
    // anything in it is read.
    POSITION pos = m_Tools.Find(pTool);
    if (pos == nullptr)
        return FALSE;
    m_Tools.RemoveAt(pos);
    // The id is read before the delete because the toolbar search below still needs it.
    const UINT uiCmd = pTool->m_nCmdId;
    delete pTool;
    if (m_bKeepButtonsOnRemove)
        return TRUE;
    CObList& bars = CZaraToolBar::GetAllToolbars();
    for (POSITION posBar = bars.GetHeadPosition(); posBar != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, bars.GetNext(posBar));
        if (pBar == nullptr)
            continue;
        BOOL bRemoved = FALSE;
        // The index is looked up afresh after each removal, since removing a button shifts those
        // behind it. A refused removal must end the loop, or the same index would be found
        // forever.
        for (int iIndex = pBar->CommandToIndex(uiCmd); iIndex >= 0; iIndex = pBar->CommandToIndex(uiCmd)) {
            if (!pBar->RemoveButton(iIndex))
                break;
            bRemoved = TRUE;
        }
        if (bRemoved)
            pBar->AdjustLayout();
    }
    return TRUE;
}

BOOL CZaraUserToolsManager::MoveTool(CZaraUserTool* pTool, BOOL bUp)
{
    POSITION pos = m_Tools.Find(pTool);
    if (pos == nullptr)
        return FALSE;
    // GetPrev and GetNext move this copy on to the neighbour, or to null at the end of the list,
    // while pos stays on the tool. Moving B up in A, B, C finds A, takes B out and inserts it
    // before A, giving B, A, C.
    POSITION posNeighbour = pos;
    if (bUp)
        m_Tools.GetPrev(posNeighbour);
    else
        m_Tools.GetNext(posNeighbour);
    if (posNeighbour == nullptr)
        return FALSE;
    m_Tools.RemoveAt(pos);
    if (bUp)
        m_Tools.InsertBefore(posNeighbour, pTool);
    else
        m_Tools.InsertAfter(posNeighbour, pTool);
    return TRUE;
}

CZaraUserTool* CZaraUserToolsManager::FindTool(UINT uiCmdId) const
{
    if (!IsUserToolCmd(uiCmdId))
        return nullptr;
    for (POSITION pos = m_Tools.GetHeadPosition(); pos != nullptr;) {
        auto* pTool = static_cast<CZaraUserTool*>(m_Tools.GetNext(pos));
        if (pTool->m_nCmdId == uiCmdId)
            return pTool;
    }
    return nullptr;
}

BOOL CZaraUserToolsManager::InvokeTool(UINT uiCmdId)
{
    CZaraUserTool* pTool = FindTool(uiCmdId);
    // FALSE covers both an id without a tool and a tool that did not start.
    return pTool != nullptr && pTool->Invoke();
}
