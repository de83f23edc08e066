/*
 * Hosts the central group of docking markers in a window, while the group itself does the drawing
 * with the two brushes made here. Painting has two paths: an ordinary window goes through OnPaint
 * and Draw, and a group with per-pixel alpha is drawn into a bitmap that UpdateLayered hands to
 * the system.
 */
#include "CZaraCentralGroupWnd.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraMemDC.h"
#include "CZaraSDCentralGroup.h"
#include "CZaraSmartDockingManager.h"
#include "CZaraVisualManager.h"

BEGIN_MESSAGE_MAP(CZaraCentralGroupWnd, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
ON_WM_ERASEBKGND()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CZaraCentralGroupWnd::CZaraCentralGroupWnd(CZaraSDCentralGroup* pGroup) : m_pGroup(pGroup)
{
    // A colour set in the docking parameters wins over the look's; -1 means not set. Themes 3 and
    // 4 replace the look's base colour with white, but not one from the parameters.
    const CZaraSmartDockingParams& params = CZaraSmartDockingManager::GetParams();
    COLORREF clrBase = RGB(255, 255, 255);
    COLORREF clrBorder = RGB(0, 0, 0);
    CZaraVisualManager::GetInstance()->GetSmartDockingMarkerColors(clrBase, clrBorder);
    const int nTheme = CZaraSmartDockingMarker::GetTheme();
    if (nTheme == 3 || nTheme == 4)
        clrBase = RGB(255, 255, 255);
    m_brBase.CreateSolidBrush(params.m_clrBaseBackground != (COLORREF)-1 ? params.m_clrBaseBackground : clrBase);
    m_brBorder.CreateSolidBrush(params.m_clrBaseBorder != (COLORREF)-1 ? params.m_clrBaseBorder : clrBorder);
}

void CZaraCentralGroupWnd::Draw(CDC& dc)
{
    CRect rectClient;
    GetClientRect(rectClient);
    // What DrawGroup leaves untouched keeps the transparent colour.
    if (m_pGroup->IsLayered())
        dc.FillSolidRect(rectClient, CZaraSmartDockingManager::GetParams().m_clrTransparent);
    m_pGroup->DrawGroup(dc, m_brBase, m_brBorder, rectClient);
}

void CZaraCentralGroupWnd::OnPaint()
{
    CPaintDC dcPaint(this);
    CZaraMemDC memDC(dcPaint, this);
    Draw(memDC.GetDC());
}

LRESULT CZaraCentralGroupWnd::OnPrintClient(WPARAM wp, LPARAM)
{
    Draw(*CDC::FromHandle(reinterpret_cast<HDC>(wp)));
    return 0;
}

void CZaraCentralGroupWnd::UpdateLayered()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Without per-pixel alpha an immediate repaint is enough, and no bitmap is built.
    if (!m_pGroup->IsAlpha()) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    CRect rectClient;
    GetClientRect(rectClient);
    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(rectClient.Size());
    if (hbmp == nullptr)
        return;
    CDC dcMem;
    dcMem.CreateCompatibleDC(nullptr);
    // The bitmap must be selected out again before it is deleted.
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hbmp);
    m_pGroup->DrawGroup(dcMem, m_brBase, m_brBorder, rectClient);
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // The window's present corner is passed as the target, so the update does not move it.
    POINT ptDst = {rectWnd.left, rectWnd.top};
    POINT ptSrc = {0, 0};
    SIZE size = rectClient.Size();
    // A constant alpha of 255 leaves the transparency to the bitmap's own alpha channel.
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    g_globalData.UpdateLayeredWindow(GetSafeHwnd(), nullptr, &ptDst, &size, dcMem.GetSafeHdc(), &ptSrc, 0, &bf,
                                     ULW_ALPHA);
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
    ::DeleteObject(hbmp);
}

BOOL CZaraCentralGroupWnd::OnEraseBkgnd(CDC*)
{
    // Claims the erase as done; the buffered paint covers the client area without flicker.
    return TRUE;
}

void CZaraCentralGroupWnd::OnClose()
{
    // The manager alone ends the group.
}
