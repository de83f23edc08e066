// The Office 2010 look's backstage view: its background and the separators
// drawn with the style's separator image, the list marks and push buttons
// of the controls placed in it, and the accent band.

#include "CZaraVisualManager2010.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookRibbonTable.h"

namespace look_2010_backstage {

// A pen keeps its colour inside the GDI object, so the colour is read back through GetObject. A
// pen without a handle, or a failed read, gives the bar shadow colour, so the caller has a colour
// to fill with either way.
COLORREF PenColor(CPen& pen)
{
    LOGPEN lp = {};
    if (pen.GetSafeHandle() == nullptr || ::GetObject(pen.GetSafeHandle(), sizeof(lp), &lp) == 0)
        return g_globalData.m_clrBarShadow;
    return lp.lopnColor;
}

}  // namespace look_2010_backstage

void CZaraVisualManager2010::TileBackstageSeparator(CDC* pDC, CRect rectLine)
{
    const int cx = m_RibbonBsSeparatorHorz.GetImageSize().cx;
    if (cx <= 0 || m_RibbonBsSeparatorHorz.GetCount() == 0)
        return;
    const int nSaved = pDC->SaveDC();
    // The line can be lower than the image and the remainder narrower, so the clip cuts off what
    // would spill over. SaveDC and RestoreDC hand the caller's own clip region back.
    pDC->IntersectClipRect(rectLine);
    const int nTiles = rectLine.Width() / cx;
    for (int i = 0; i < nTiles; i++) {
        const CRect rectTile(rectLine.left + i * cx, rectLine.top, rectLine.left + (i + 1) * cx, rectLine.bottom);
        m_RibbonBsSeparatorHorz.DrawAligned(pDC, rectTile, 0, ImageAlignHorzLeft, ImageAlignVertCenter);
    }
    if (nTiles * cx < rectLine.Width()) {
        const CRect rectRest(rectLine.left + nTiles * cx, rectLine.top, rectLine.right, rectLine.bottom);
        m_RibbonBsSeparatorHorz.DrawAligned(pDC, rectRest, 0, ImageAlignHorzLeft, ImageAlignVertCenter);
    }
    pDC->RestoreDC(nSaved);
}

void CZaraVisualManager2010::OnDrawBackstageBackground(CDC* pDC, CRect rect, BOOL bHorz)
{
    if (pDC == nullptr)
        return;
    if (!IsStyleActive() || !bHorz) {
        OnDrawDefaultSeparatorLines(pDC, rect, bHorz);
        return;
    }
    // For a rect from 10 to 20 the line lies at 10 + 5 - 1 = 14 and is one pixel high. It is tiled
    // after the fill, which would otherwise cover it.
    const int yLine = rect.top + rect.Height() / 2 - 1;
    const COLORREF clrFill = look_2010_backstage::PenColor(m_penMenuSeparator2);
    // A brush leaves the alpha at 0 on glass: the draw manager fills opaque.
    if (CZaraToolBarImages::s_bIsDrawOnGlass) {
        CZaraDrawManager(*pDC).DrawRect(rect, clrFill, (COLORREF)-1);
    } else {
        CBrush br(clrFill);
        pDC->FillRect(rect, &br);
    }
    TileBackstageSeparator(pDC, CRect(rect.left, yLine, rect.right, yLine + 1));
}

BOOL CZaraVisualManager2010::IsRibbonBackstageMode() { return TRUE; }

COLORREF CZaraVisualManager2010::OnFillRibbonBackground(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2007::OnFillRibbonBackground(pDC, rect);
    m_ctrlRibbonBsPanelBack.Draw(pDC, rect, 0);
    return GetRibbonBackgroundTextColor();
}

void CZaraVisualManager2010::OnFillRibbonAccentBand(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager::OnFillRibbonAccentBand(pDC, rect);
        return;
    }
    CZaraDrawManager dm(*pDC);
    // A main button colour of -1 means none is set; the band then starts from a fixed blue. The
    // top line follows the gradient because the gradient fills that row too.
    const COLORREF clrMain = m_clrMainButton != (COLORREF)-1 ? m_clrMainButton : RGB(0, 0, 192);
    dm.FillGradient(rect, clrMain, m_clrMenuBackground, FALSE);
    dm.DrawLine(rect.left, rect.top, rect.right, rect.top, g_globalData.m_clrBarDkShadow);
}

// The brush is a member of the manager, so the caller must not delete it or keep it beyond the
// manager's life. The line colour is optional: a null pclrLine is skipped.
CBrush* CZaraVisualManager2010::GetDlgButtonsAreaBrush(CWnd* pDlg, COLORREF* pclrLine)
{
    if (!IsStyleActive())
        return CZaraVisualManager2007::GetDlgButtonsAreaBrush(pDlg, pclrLine);
    if (pclrLine != nullptr)
        *pclrLine = g_globalData.m_clrBarShadow;
    return &m_brDlgButtonsArea;
}

void CZaraVisualManager2010::OnFillListBoxBackground(CDC* pDC, CWnd* pWnd, CRect rect, BOOL bHorz)
{
    const zara::LookControlsTable& t = zara::LookControls();
    // Entries of the controls table can be null, so each is tested before its call. A missing
    // entry counts as "not in the backstage" and leads to the 2007 background.
    const BOOL bBackstage = pWnd != nullptr && t.pfnIsWndBackstageMode != nullptr && t.pfnIsWndBackstageMode(pWnd);
    if (pDC == nullptr || !IsStyleActive() || !bBackstage) {
        CZaraVisualManager2007::OnFillListBoxBackground(pDC, pWnd, rect, bHorz);
        return;
    }
    if (pWnd->GetSafeHwnd() != nullptr)
        pDC->FillRect(rect, CBrush::FromHandle((HBRUSH)::GetStockObject(WHITE_BRUSH)));
    if (!bHorz) {
        // Narrows the rect to its middle column: from 10 to 21 the width is 11, so left becomes 15
        // and right 16. A rect already one pixel wide stays as it is. The horizontal case does the
        // same with the height.
        if (rect.Width() > 1) {
            rect.left += rect.Width() / 2;
            rect.right = rect.left + 1;
        }
        m_RibbonBsSeparatorVert.DrawAligned(pDC, rect, 0, ImageAlignHorzCenter, ImageAlignVertStretch);
        return;
    }
    if (rect.Height() > 1) {
        rect.top += rect.Height() / 2;
        rect.bottom = rect.top + 1;
    }
    TileBackstageSeparator(pDC, rect);
}

COLORREF CZaraVisualManager2010::OnFillListBoxSelectedItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect,
                                                           BOOL bFocused, BOOL bIsSelected)
{
    // The base paints the row first and supplies the text colour; the list mark then goes on top
    // of it at the right edge.
    const COLORREF clrText =
        CZaraVisualManager2007::OnFillListBoxSelectedItem(pDC, pListBox, nItem, rect, bFocused, bIsSelected);
    const zara::LookControlsTable& t = zara::LookControls();
    if (pDC != nullptr && IsStyleActive() && bIsSelected && pListBox != nullptr && t.pfnIsBackstageList != nullptr &&
        t.pfnIsBackstageList(pListBox)) {
        rect.DeflateRect(0, 1);
        m_RibbonBsBtnListIcon.DrawAligned(pDC, rect, 0, ImageAlignHorzRight, ImageAlignVertCenter);
    }
    return clrText;
}

BOOL CZaraVisualManager2010::OnDrawPushButton(CDC* pDC, CRect rect, CZaraButton* pButton, COLORREF& clrText)
{
    const zara::LookControlsTable& t = zara::LookControls();
    if (pDC == nullptr || pButton == nullptr || !IsStyleActive() || !m_ctrlRibbonBsBtnPush.IsValid() ||
        t.pfnIsButtonBackstage == nullptr || !t.pfnIsButtonBackstage(pButton))
        return CZaraVisualManager2007::OnDrawPushButton(pDC, rect, pButton, clrText);
    CWnd* pWnd = t.pfnButtonWnd != nullptr ? t.pfnButtonWnd(pButton) : nullptr;
    const BOOL bHasWnd = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr;
    const BOOL bDisabled = bHasWnd && !pWnd->IsWindowEnabled();
    const BOOL bFocused = bHasWnd && CWnd::GetFocus() == pWnd;
    const BOOL bHot = t.pfnIsButtonHot != nullptr && t.pfnIsButtonHot(pButton);
    // A pressed button counts as pressed only while it is also hot, so it loses the pressed image
    // when the hot state ends.
    const BOOL bPressed = bHasWnd && t.pfnIsButtonPressed != nullptr && t.pfnIsButtonPressed(pButton) && bHot;
    const BOOL bChecked = t.pfnIsButtonChecked != nullptr && t.pfnIsButtonChecked(pButton);
    const BOOL bDefault = t.pfnIsDefaultButton != nullptr && t.pfnIsDefaultButton(pButton, TRUE);
    const BOOL bLit = bHot || bFocused;

    // The parent's background has to come before the button image, which it would otherwise paint
    // over.
    if (t.pfnDrawParentBackground != nullptr)
        t.pfnDrawParentBackground(pButton, pDC, rect);
    m_ctrlRibbonBsBtnPush.Draw(pDC, rect, PushButtonImage(bDisabled, bChecked, bDefault, bLit, bPressed));
    // Disabled wins over hot or focused. In the plain state clrText is left alone, so the caller's
    // own colour stands.
    if (bDisabled)
        clrText = m_clrToolBarBtnTextDisabled;
    else if (bLit)
        clrText = m_clrToolBarBtnTextHighlighted;
    return TRUE;
}
