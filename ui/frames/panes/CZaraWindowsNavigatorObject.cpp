/*
 * Paints one entry of the windows navigator into the rectangle its owner stores in m_rect. A slot
 * with a marker becomes a scroll arrow; otherwise Draw lays down the highlight if selected, then
 * the icon, then the label, and puts the text colour back. The icon handle is destroyed with the
 * object if the creator asked for that.
 */
#include "CZaraWindowsNavigatorObject.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManager.h"
#include "CZaraVisualManager2007.h"
#include "MenuGlyphSet.h"

#include <algorithm>

namespace navigator_object_impl {

const int kGlyphArrowUp = 24;
const int kGlyphArrowDown = 13;

}  // namespace navigator_object_impl

CZaraWindowsNavigatorObject::CZaraWindowsNavigatorObject(BOOL bIsPane, const CString& strLabel,
                                                         const CString& strDescription, HICON hIcon,
                                                         BOOL bDestroyIcon, HWND hwnd)
    : m_bIsPane(bIsPane),
      m_strLabel(strLabel),
      m_hIcon(hIcon),
      m_bDestroyIcon(bDestroyIcon),
      m_hwnd(hwnd),
      m_strDescription(strDescription),
      m_nMarker(0)
{
}

CZaraWindowsNavigatorObject::~CZaraWindowsNavigatorObject()
{
    // The icon belongs to this object only when the flag was passed in; a borrowed icon stays with
    // its owner.
    if (m_bDestroyIcon && m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
}

void CZaraWindowsNavigatorObject::Draw(CDC* pDC, BOOL bSelected)
{
    using namespace navigator_object_impl;
    if (m_rect.IsRectEmpty())
        return;
    if (m_nMarker != 0) {
        // The arrow's glyph state follows the DC's current text colour, so the caller must set
        // that colour before Draw.
        const int nState = MenuGlyphSet::StateForColor(pDC->GetTextColor(), FALSE);
        MenuGlyphSet::Draw(pDC, m_nMarker < 0 ? kGlyphArrowUp : kGlyphArrowDown, m_rect, nState);
        return;
    }
    const COLORREF clrOld = pDC->GetTextColor();
    if (bSelected) {
        // Painted as a highlighted menu item.
        CZaraToolbarMenuButton button;
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        COLORREF clrText = pLook->GetMenuItemTextColor(&button, TRUE, FALSE);
        // The aqua colours of the 2007 look round the highlight's corners.
        const BOOL bRounded = pLook->IsKindOf(RUNTIME_CLASS(CZaraVisualManager2007)) &&
                              CZaraVisualManager2007::GetStyle() == CZaraVisualManager2007::StyleAqua;
        const int nSaved = bRounded ? pDC->SaveDC() : 0;
        if (bRounded) {
            // Clip regions are in device units.
            CRect rectClip(m_rect.left, m_rect.top, m_rect.right + 1, m_rect.bottom + 1);
            pDC->LPtoDP(rectClip);
            CRgn rgn;
            // The DC keeps its own copy of the clip region, so rgn may die at the end of this
            // block. RGN_AND keeps any clipping the caller already set.
            rgn.CreateRoundRectRgn(rectClip.left, rectClip.top, rectClip.right, rectClip.bottom, 4, 4);
            pDC->SelectClipRgn(&rgn, RGN_AND);
        }
        pLook->OnHighlightMenuItem(pDC, &button, m_rect, clrText);
        // Restoring comes before SetTextColor because RestoreDC would also undo the new colour.
        if (bRounded)
            pDC->RestoreDC(nSaved);
        // A colour of -1 leaves the caller's text colour in use.
        if (clrText != static_cast<COLORREF>(-1))
            pDC->SetTextColor(clrText);
    }
    const int m = DpiScaleValue(5);
    const CSize sizeIcon = g_globalData.m_sizeSmallIcon;
    if (m_hIcon != nullptr) {
        const int y = m_rect.top + std::max(0, static_cast<int>((m_rect.Height() - sizeIcon.cy) / 2));
        ::DrawIconEx(pDC->GetSafeHdc(), m_rect.left + m, y, m_hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr, DI_NORMAL);
    }
    CRect rectText = m_rect;
    // Room for the icon is kept even without one, so labels line up: a 16-pixel icon and m = 5
    // start the text 26 in.
    rectText.left += sizeIcon.cx + 2 * m;
    rectText.right -= m;
    pDC->DrawText(m_strLabel, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);
}
