/*
 * Builds a control bar from a dialog template and passes its button clicks to the frame. Create
 * patches a copy of the template, makes the window from it and records its size, which
 * CalcFixedLayout then reports during the frame's layout.
 */
#include "CDialogBar.h"
#include "AfxThreadState.h"
#include "CWinApp.h"
#include <vector>

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CDialogBar::CDialogBar() : m_sizeDefault(0, 0) {}

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    return Create(pParentWnd, MAKEINTRESOURCEW(nIDTemplate), nStyle, nID);
}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    // A bar can be created only once, and only with a parent.
    if (m_hWnd || !pParentWnd)
        return FALSE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResourceW(hInst, lpszTemplateName, RT_DIALOG);
    HGLOBAL hTemplate = hResource ? ::LoadResource(hInst, hResource) : nullptr;
    const BYTE* pSource = hTemplate ? static_cast<const BYTE*>(::LockResource(hTemplate)) : nullptr;
    DWORD cb = hResource ? ::SizeofResource(hInst, hResource) : 0;
    if (!pSource || cb < sizeof(DLGTEMPLATE))
        return FALSE;
    // A private copy made a visible child: the style DWORD sits at offset 12
    // of an extended template and at 0 of a plain one.
    std::vector<BYTE> copy(pSource, pSource + cb);
    // An extended template has 0xFFFF in its second word; a plain one has the upper half of its
    // style there.
    bool bExtended = cb >= 16 && copy[2] == 0xFF && copy[3] == 0xFF;
    size_t nStyleOffset = bExtended ? 12 : 0;
    DWORD dwStyle;
    memcpy(&dwStyle, &copy[nStyleOffset], sizeof(dwStyle));
    // A popup with caption and system menu, 0x80C80000, ends as 0x50000000, child and visible.
    dwStyle &= ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME);
    dwStyle |= WS_CHILD | WS_VISIBLE;
    memcpy(&copy[nStyleOffset], &dwStyle, sizeof(dwStyle));

    // Set before the window exists, so that creation handlers already see the alignment.
    m_dwStyle = nStyle & CBRS_ALL;
    HWND hWnd = nullptr;
    if (!AfxCreateBoundDialog(this, hInst, reinterpret_cast<LPCDLGTEMPLATE>(copy.data()),
                              pParentWnd->GetSafeHwnd(), &hWnd) ||
        !hWnd)
        return FALSE;
    SetDlgCtrlID((int)nID);
    CRect rect;
    // Measured from the window because the template counts in dialog units, while layout needs
    // pixels.
    GetWindowRect(&rect);
    m_sizeDefault = rect.Size();
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (!bStretch)
        return m_sizeDefault;
    // Stretched along its edge, as deep as the template.
    return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CFrameWnd* pFrame = GetDockingFrame();
    // BN_CLICKED is 0, the same code a menu command carries. Other notifications take the normal
    // route.
    if (!pFrame || HIWORD(wParam) != BN_CLICKED)
        return CControlBar::OnCommand(wParam, lParam);
    // The zero lParam drops the control handle, so the frame sees a menu command.
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(LOWORD(wParam), 0), 0);
    return TRUE;
}
