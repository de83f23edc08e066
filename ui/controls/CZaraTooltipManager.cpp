/*
 * Keeps a tooltip class and a look record for each tooltip type, and creates tooltips from them
 * for TooltipFactory. Install makes the single instance and registers it with the factory;
 * SetTooltipParams then changes the entries that CreateToolTipObject and IsBalloon read. Uninstall
 * undoes both steps and can also be reached through the workspace's table.
 */
#include "CZaraTooltipManager.h"

#include "CZaraToolTipCtrl.h"
#include "ZaraWorkspaceManagersTable.h"

namespace {
CZaraTooltipManager* s_pInstance = nullptr;

// A workspace that owns the manager deletes it through this entry.
[[maybe_unused]] const bool s_bWorkspaceEntry = [] {
    zara::WorkspaceManagersTable table;
    table.pfnDeleteTooltipManager = &CZaraTooltipManager::Uninstall;
    zara::SetWorkspaceManagersTable(table);
    return true;
}();
}  // namespace

CZaraTooltipManager::CZaraTooltipManager()
{
    // A null class stands for the plain CToolTipCtrl.
    for (CRuntimeClass*& pClass : m_pClasses)
        pClass = nullptr;
}

CZaraTooltipManager::~CZaraTooltipManager() {}

BOOL CZaraTooltipManager::Install()
{
    if (s_pInstance == nullptr) {
        s_pInstance = new CZaraTooltipManager;
        TooltipFactory::SetManager(s_pInstance);
    }
    return TRUE;
}

void CZaraTooltipManager::Uninstall()
{
    if (s_pInstance == nullptr)
        return;
    // Another manager may have been registered since; only our own is taken out, and before the
    // delete so the factory keeps no dangling pointer.
    if (TooltipFactory::GetManager() == s_pInstance)
        TooltipFactory::SetManager(nullptr);
    delete s_pInstance;
    s_pInstance = nullptr;
}

CZaraTooltipManager* CZaraTooltipManager::GetInstance() { return s_pInstance; }

void CZaraTooltipManager::SetTooltipParams(UINT nTypes, CRuntimeClass* pRTC, const CZaraToolTipParams* pParams)
{
    for (int i = 0; i < TooltipFactory::TypeCount; i++) {
        // Bit i selects type i, so a mask of 5 changes types 0 and 2.
        if ((nTypes & (1u << i)) == 0)
            continue;
        m_pClasses[i] = pRTC;
        m_Params[i] = pParams != nullptr ? *pParams : CZaraToolTipParams();
    }
    TooltipFactory::UpdateTooltips();
}

// On success the caller receives a new object without a window; on failure pToolTip stays null.
BOOL CZaraTooltipManager::CreateToolTipObject(CToolTipCtrl*& pToolTip, int nTypeIndex)
{
    pToolTip = nullptr;
    if (nTypeIndex < 0 || nTypeIndex >= TooltipFactory::TypeCount)
        return FALSE;
    CRuntimeClass* pClass = m_pClasses[nTypeIndex];
    if (pClass == nullptr) {
        pToolTip = new CToolTipCtrl;
    } else {
        CObject* pObject = pClass->CreateObject();
        if (pObject == nullptr)
            return FALSE;
        // Checked before the cast, because a registered class may create any CObject.
        if (!pObject->IsKindOf(RUNTIME_CLASS(CToolTipCtrl))) {
            delete pObject;
            return FALSE;
        }
        pToolTip = static_cast<CToolTipCtrl*>(pObject);
    }
    // Only the library's own tooltip understands the record; other classes are handed out
    // unchanged.
    if (pToolTip->IsKindOf(RUNTIME_CLASS(CZaraToolTipCtrl)))
        static_cast<CZaraToolTipCtrl*>(pToolTip)->SetParams(&m_Params[nTypeIndex]);
    return TRUE;
}

BOOL CZaraTooltipManager::IsBalloon(int nTypeIndex)
{
    return nTypeIndex >= 0 && nTypeIndex < TooltipFactory::TypeCount && m_Params[nTypeIndex].m_bBallonTooltip;
}

void CZaraTooltipManager::SetDescription(CToolTipCtrl* pToolTip, const CString& strDescription)
{
    if (pToolTip != nullptr && pToolTip->IsKindOf(RUNTIME_CLASS(CZaraToolTipCtrl)))
        static_cast<CZaraToolTipCtrl*>(pToolTip)->SetDescription(strDescription);
}
