/*
 * Paints the wizard's back button off-screen: the parent's background first, then either a menu
 * glyph or an image of the sheet. The sheet decides between the two, and without a
 * CZaraPropertySheet as parent only the background is drawn.
 */
#include "CZaraPropSheetBtn.h"

#include <afxext.h>

#include "CZaraGlobalData.h"
#include "CZaraMemDC.h"
#include "CZaraPropertySheet.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"
#include "ZaraLookHelpers.h"

IMPLEMENT_DYNAMIC(CZaraPropSheetBtn, CZaraButton)

CZaraPropSheetBtn::CZaraPropSheetBtn() {}

BEGIN_MESSAGE_MAP(CZaraPropSheetBtn, CZaraButton)
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

int CZaraPropSheetBtn::GetImageState() const
{
    // The order matters: disabled wins over everything, and a button held down with the mouse
    // moved off it is not shown as pressed.
    if (!IsWindowEnabled())
        return 0;
    if (m_bPressed && m_bHot)
        return 3;
    if (m_bHot || ::GetFocus() == GetSafeHwnd())
        return 2;
    return 1;
}

void CZaraPropSheetBtn::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rectClient;
    GetClientRect(rectClient);
    CZaraMemDC memDC(dcPaint, this);
    DrawBackButton(&memDC.GetDC(), rectClient);
}

void CZaraPropSheetBtn::DrawBackButton(CDC* pDC, const CRect& rectClient)
{
    g_globalData.DrawParentBackground(this, pDC);
    CZaraPropertySheet* pSheet = DYNAMIC_DOWNCAST(CZaraPropertySheet, GetParent());
    if (pSheet == nullptr)
        return;
    if (pSheet->IsGlyphBackButton()) {
        const BOOL bHot = m_bHot || ::GetFocus() == GetSafeHwnd();
        const int nState = CZaraVisualManager::GetInstance()->GetDialogMenuImageIndex(
            bHot, m_bPressed && m_bHot, !IsWindowEnabled(), m_bOnGlass);
        MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdBack, rectClient, nState);
        return;
    }
    CZaraToolBarImages& images = pSheet->BackButtonImages();
    images.DrawAligned(pDC, rectClient, GetImageState(), 1, 1);
}

void CZaraPropSheetBtn::OnSetFocus(CWnd* pOldWnd)
{
    CZaraButton::OnSetFocus(pOldWnd);
    // Focus looks the same as hot, so gaining it has to repaint the button at once.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
