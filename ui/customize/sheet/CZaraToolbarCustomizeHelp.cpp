// The customisation sheet's help: the Help button with its picture, pop-up
// help for the pages' controls (F1, the caption's "?" and right clicks with
// the context-help flag), help on the active page sent to the frame; and
// the image editor the appearance dialog runs through the open sheet.

#include "CZaraToolbarCustomize.h"

#include "CZaraGlobalData.h"
#include "CZaraImageEditDlg.h"
#include "CZaraLocalResource.h"
#include "CZaraWorkspace.h"
#include "ZaraCustomizeResource.h"
#include "ZaraToolbarMessages.h"

namespace {

// Every control's help id is its own id moved into the help range.
constexpr DWORD kHelpIdOffset = 0x41000;

void ApplicationWinHelp(DWORD_PTR dwContextId, UINT nCmd)
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WinHelp(dwContextId, nCmd);
}

// The control id ranges of the pages, in the order the table lists them
// (the categories of the Commands page come twice: the Keyboard page shows
// the same list).
struct IdRange {
    DWORD dwFirst;
    DWORD dwLast;
};
const IdRange kHelpRanges[] = {{16601, 16603}, {16611, 16617}, {16621, 16626}, {16631, 16634},
                               {16601, 16601}, {16641, 16647}, {16651, 16657}};

}  // namespace

void (*CZaraToolbarCustomize::s_pfnWinHelp)(DWORD_PTR, UINT) = &ApplicationWinHelp;

const DWORD* CZaraToolbarCustomize::GetHelpIdTable()
{
    static DWORD s_table[2 * 40 + 1] = {};
    if (s_table[0] == 0) {
        size_t i = 0;
        for (const IdRange& range : kHelpRanges) {
            for (DWORD dwId = range.dwFirst; dwId <= range.dwLast; ++dwId) {
                s_table[i++] = dwId;
                s_table[i++] = dwId + kHelpIdOffset;
            }
        }
        s_table[i] = 0;
    }
    return s_table;
}

void CZaraToolbarCustomize::SetUpHelpButton(CWnd* pHelp, const CRect& rectClose)
{
    if (m_nFlags & kNoHelp) {
        pHelp->ShowWindow(SW_HIDE);
        pHelp->EnableWindow(FALSE);
        return;
    }
    auto* pButton = DYNAMIC_DOWNCAST(CZaraButton, CWnd::FromHandlePermanent(pHelp->GetSafeHwnd()));
    if (pButton == nullptr) {
        if (!m_btnHelp.SubclassWindow(pHelp->GetSafeHwnd()))
            return;
        pButton = &m_btnHelp;
    }
    pButton->ShowWindow(SW_SHOW);
    pButton->EnableWindow(TRUE);
    pButton->ScaleImages();
    {
        CZaraLocalResource localResource;
        const BOOL bHiColor = g_globalData.m_bHiColorGlyphs && g_globalData.m_nBitsPerPixel >= 16;
        pButton->SetImage(bHiColor ? IDB_ZARA_CUSTOMIZE_HELP_PNG : IDB_ZARA_CUSTOMIZE_HELP);
    }
    pButton->SetWindowText(L"");
    pButton->SizeToContent();
    CRect rectClient;
    GetClientRect(rectClient);
    pButton->SetWindowPos(nullptr, rectClient.left + 8, rectClose.top, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CZaraToolbarCustomize::SendHelpToFrame()
{
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
        m_pFrame->SendMessage(ZARATOOLBAR_CUSTOMIZEHELP, GetActiveIndex(), reinterpret_cast<LPARAM>(this));
}

BOOL CZaraToolbarCustomize::OnHelpInfo(HELPINFO* pHelpInfo)
{
    if ((m_nFlags & kContextHelp) && pHelpInfo != nullptr && pHelpInfo->iContextType == HELPINFO_WINDOW) {
        pHelpInfo->dwContextId = static_cast<DWORD>(pHelpInfo->iCtrlId) + kHelpIdOffset;
        if (s_pfnWinHelp != nullptr)
            s_pfnWinHelp(pHelpInfo->dwContextId, HELP_CONTEXTPOPUP);
    } else {
        SendHelpToFrame();
    }
    return TRUE;
}

void CZaraToolbarCustomize::OnContextMenu(CWnd* pWnd, CPoint /*point*/)
{
    if (!(m_nFlags & kContextHelp))
        return;
    if (CZaraWorkspace* pWorkspace = GetWorkspace())
        pWorkspace->OnWinHelp(pWnd, GetHelpIdTable());
}

BOOL CZaraToolbarCustomize::EditImage(CBitmap* pBitmap, CWnd* pWndParent, int nBitsPerPixel)
{
    CZaraImageEditDlg dlg(pBitmap, pWndParent, nBitsPerPixel);
    return dlg.DoModal() == IDOK;
}
