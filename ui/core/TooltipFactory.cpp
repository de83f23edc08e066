/*
 * Creates, fills and destroys tooltip controls, with an optional manager held in one global
 * pointer. Create takes the control from the manager, or makes a plain CToolTipCtrl when there is
 * none, and enters the parent window in the manager's owner list; Destroy takes it out again.
 * UpdateTooltips sends the registered message to the windows on that list.
 */
#include "TooltipFactory.h"

#include "CZaraGlobalData.h"
#include "ZaraDebugOutput.h"

#include <stdlib.h>

#include <vector>

// The number is assigned at run time, the same for everyone who registers this string, so it
// cannot be a switch case label.
const UINT ZARA_UPDATETOOLTIPS = ::RegisterWindowMessageW(L"ZARA_UPDATETOOLTIPS");

namespace tooltip_factory {
TooltipFactory::Manager* s_pManager = nullptr;
}

namespace TooltipFactory {

void SetManager(Manager* pManager) { tooltip_factory::s_pManager = pManager; }

Manager* GetManager() { return zara::RegisteredHook(tooltip_factory::s_pManager, L"TooltipFactory::SetManager"); }

int TypeIndex(UINT nType)
{
    // Only an exact single bit matches: 0x4 gives 2, while 0, 0x3 and 0x4000 give -1.
    for (int i = 0; i < TypeCount; i++)
        if (nType == (1u << i))
            return i;
    return -1;
}

void Destroy(CToolTipCtrl*& pToolTip)
{
    if (pToolTip == nullptr)
        return;
    if (pToolTip->GetSafeHwnd() != nullptr) {
        Manager* pManager = GetManager();
        if (pManager != nullptr) {
            CList<HWND, HWND>& owners = pManager->GetOwners();
            // GetParent needs a window that still exists, so the owner's entry is removed before
            // DestroyWindow.
            POSITION pos = owners.Find(::GetParent(pToolTip->GetSafeHwnd()));
            if (pos != nullptr)
                owners.RemoveAt(pos);
        }
        pToolTip->DestroyWindow();
    }
    delete pToolTip;
    pToolTip = nullptr;
}

BOOL Create(CToolTipCtrl*& pToolTip, CWnd* pWndParent, UINT nType)
{
    const int nIndex = TypeIndex(nType);
    if (nIndex < 0)
        return FALSE;
    // The old control goes without touching the owner list; the search before AddTail below keeps
    // the parent from being entered twice.
    if (pToolTip != nullptr) {
        if (pToolTip->GetSafeHwnd() != nullptr)
            pToolTip->DestroyWindow();
        delete pToolTip;
        pToolTip = nullptr;
    }

    Manager* pManager = GetManager();
    if (pManager == nullptr) {
        pToolTip = new CToolTipCtrl;
    } else if (!pManager->CreateToolTipObject(pToolTip, nIndex) || pToolTip == nullptr) {
        pToolTip = nullptr;
        return FALSE;
    }

    if (!pToolTip->Create(pWndParent, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
        delete pToolTip;
        pToolTip = nullptr;
        return FALSE;
    }
    if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr &&
        (pWndParent->GetExStyle() & WS_EX_LAYOUTRTL))
        pToolTip->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    pToolTip->Activate(TRUE);
    // -1 leaves the width unset; a maximum width is also what lets a tooltip break its text into
    // several lines.
    if (g_globalData.m_nMaxToolTipWidth != -1)
        pToolTip->SetMaxTipWidth(g_globalData.m_nMaxToolTipWidth);

    if (pManager != nullptr && pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr) {
        CList<HWND, HWND>& owners = pManager->GetOwners();
        if (owners.Find(pWndParent->GetSafeHwnd()) == nullptr)
            owners.AddTail(pWndParent->GetSafeHwnd());
    }
    return TRUE;
}

void SetText(TOOLINFO* pTI, CToolTipCtrl* pToolTip, UINT nType, const CString& strText, LPCTSTR lpszDescr)
{
    const int nIndex = TypeIndex(nType);
    if (nIndex < 0 || pTI == nullptr)
        return;
    const CString strDescr = lpszDescr != nullptr ? CString(lpszDescr) : CString();
    CString strShown = strText;
    Manager* pManager = GetManager();
    if (pManager != nullptr && pToolTip != nullptr && pManager->IsBalloon(nIndex)) {
        if (!strDescr.IsEmpty()) {
            pToolTip->SetTitle(TTI_INFO, strText);
            strShown = strDescr;
        } else {
            // The description is empty here, which clears a title left by an earlier tip; the text
            // itself stays the body.
            pToolTip->SetTitle(TTI_INFO, strDescr);
        }
    }
    // calloc zeroes the extra character, so the copy needs no terminator of its own: "Save" takes
    // five TCHARs and copies four. On failure lpszText is null.
    pTI->lpszText = static_cast<LPTSTR>(calloc((size_t)strShown.GetLength() + 1, sizeof(TCHAR)));
    if (pTI->lpszText != nullptr)
        memcpy(pTI->lpszText, strShown.GetString(), (size_t)strShown.GetLength() * sizeof(TCHAR));
    if (pManager != nullptr && pToolTip != nullptr)
        pManager->SetDescription(pToolTip, strDescr);
}

void UpdateTooltips()
{
    Manager* pManager = GetManager();
    if (pManager == nullptr)
        return;
    // A window rebuilding its tooltips leaves the list and joins it again
    // at its end: the windows asked are taken first, each asked once.
    CList<HWND, HWND>& owners = pManager->GetOwners();
    std::vector<HWND> asked;
    for (POSITION pos = owners.GetHeadPosition(); pos != nullptr;)
        asked.push_back(owners.GetNext(pos));
    // Handling the message may destroy windows further down the copied list, so each handle is
    // tested just before its turn.
    for (HWND hWnd : asked)
        if (::IsWindow(hWnd))
            ::SendMessage(hWnd, ZARA_UPDATETOOLTIPS, 0xFFFF, 0);
}

}  // namespace TooltipFactory
