// The Visual Studio 2012 look of bar backgrounds, docking captions and
// their buttons, dotted grippers, mini frame borders, auto-hide buttons and
// docking sliders: flat faces, an accent band for the active caption.

#include "CZaraVisualManagerVS2012.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookQueries.h"
#include "ZaraLookState.h"
#include "ZaraLookTabQueries.h"
#include "afxres.h"

#include <afxres.h>

namespace look_vs2012_bars {

BOOL Is(CWnd* pWnd, LPCSTR lpszClass)
{
    return zara::IsKindOfClassName(pWnd, lpszClass);
}

// Trims a dot band's length so that its remainder modulo 4 is 1: a dot at
// each end.
void TrimToDots(LONG& nStart, LONG& nEnd)
{
    // A remainder of 1 already fits; otherwise t is the excess, taken half from the start and the
    // rest from the end. A length of 20 has r = 0 and t = 3, so the start moves by 1 and the end
    // by 2, leaving 17 = 4 * 4 + 1. A length of 23 has t = 2 and loses 1 at each end.
    const LONG r = (nEnd - nStart) % 4;
    if (r == 1)
        return;
    const LONG t = (r + 3) % 4;
    nStart += t / 2;
    nEnd -= t - t / 2;
}

}  // namespace look_vs2012_bars

// Works as a chain of class tests in which the first match paints and returns, so the order
// decides the result. Glass comes before every class test, rebars before dialog colours, and the
// plain bar face is left for whatever falls through. A new bar class has to be placed ahead of the
// more general tests that would also match it.
void CZaraVisualManagerVS2012::OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient,
                                                   CRect rectClip, BOOL bNCArea)
{
    using look_vs2012_bars::Is;
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerXP::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    if (ZaraLookState::IsOnGlass(pWnd)) {
        // Black written by GDI leaves the alpha at zero, which the desktop compositor shows as
        // glass; another colour here would cover the glass.
        pDC->FillSolidRect(rectClient, RGB(0, 0, 0));
        return;
    }
    if (Is(pWnd, "CZaraStatusBar")) {
        pDC->FillRect(rectClient, &m_brDarkFace);
        return;
    }
    // An empty clip stands for the whole client area. The caption bar, toolbox and Outlook pane
    // branches below fill rectClip, so without this they would paint nothing for such a call.
    if (rectClip.IsRectEmpty())
        rectClip = rectClient;
    if (Is(pWnd, "CZaraRibbonStatusBar")) {
        pDC->FillRect(rectClient, &m_brDarkFace);
        return;
    }
    // A look that themes backstage commands puts the ribbon on the
    // backstage's white page while that is shown, else on the dialog colour.
    if (Is(pWnd, "CZaraRibbonBar") && IsBackstageCommandThemed()) {
        const BOOL bBackstage = zara::look::RibbonFrame(zara::look::AsRibbonBar(pWnd)).bBackstage;
        CBrush* pBrush = bBackstage ? &m_brWhite : GetDialogBackgroundBrush(pWnd);
        // Without a usable brush the ribbon is not left unpainted: control falls through to the
        // later tests and at the end to the bar face.
        if (pBrush != nullptr && pBrush->GetSafeHandle() != nullptr) {
            pDC->FillRect(rectClient, pBrush);
            return;
        }
    }
    if (ZaraLookState::IsRebarOrInRebar(pWnd)) {
        FillRebarPane(pDC, pBar, rectClient);
        return;
    }
    // Worked out once here because it is needed twice: for the brush of a colour bar or calculator
    // just below, and further down as the general answer for bars that no earlier branch has
    // claimed.
    const BOOL bDialogColors = ZaraLookState::IsInDialogColors(pBar);
    if (Is(pWnd, "CZaraColorBar") || Is(pWnd, "CZaraCalculator")) {
        // On a dialog a colour bar or calculator takes the dialog's own
        // background; elsewhere only the blue theme has one for it.
        CWnd* pParent = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd->GetParent() : nullptr;
        // Stays null when no case applies, for example for a colour bar outside a dialog in a
        // theme other than blue. That bar then reaches the popup branch below and gets the menu
        // background.
        CBrush* pBrush = nullptr;
        if (bDialogColors)
            pBrush = &g_globalData.m_brBtnFace;
        else if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CDialog)))
            pBrush = GetDialogBackgroundBrush(pParent);
        else if (IsBlue())
            pBrush = &m_brDialogBackground;
        if (pBrush != nullptr) {
            pDC->FillRect(rectClient, pBrush);
            return;
        }
    }
    // Has to precede the popup group below, which also lists the calendar bar and would hand a
    // blue one to the XP look.
    if (Is(pWnd, "CZaraCalendarBar") && IsBlue()) {
        pDC->FillRect(rectClient, &m_brDialogBackground);
        return;
    }
    if (Is(pWnd, "CZaraPopupMenuBar") || Is(pWnd, "CZaraColorBar") || Is(pWnd, "CZaraCalculator") ||
        Is(pWnd, "CZaraCalendarBar")) {
        if (IsBlue())
            CZaraVisualManagerXP::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        else
            pDC->FillRect(rectClient, &m_brMenuBackground);
        return;
    }
    if (Is(pWnd, "CZaraCaptionBar")) {
        // The bar's own colour counts only if it is set, that is not -1, and the bar is not a
        // message bar. The blue theme ignores it here and leaves the whole fill to the XP look.
        const COLORREF clrOwn = ZaraLookState::CaptionBarBackColor(pBar);
        if (IsBlue())
            CZaraVisualManagerXP::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        else if (!ZaraLookState::IsCaptionBarMessageBar(pBar) && clrOwn != (COLORREF)-1)
            pDC->FillSolidRect(rectClip, clrOwn);
        else
            pDC->FillRect(rectClip, &g_globalData.m_brBarFace);
        return;
    }
    if (Is(pWnd, "CZaraToolBoxPage") || Is(pWnd, "CZaraToolBox") || Is(pWnd, "CZaraToolBoxEx")) {
        pDC->FillRect(rectClip, &m_brControlFace);
        return;
    }
    if (Is(pWnd, "CZaraOutlookBarPane")) {
        // In page mode the XP look paints the pane and is told FALSE for the non-client flag,
        // whatever bNCArea holds.
        if (zara::look::Ask(zara::LookFrames().pfnIsOutlookPanePageMode, FALSE, pWnd))
            CZaraVisualManagerXP::OnFillBarBackground(pDC, pBar, rectClient, rectClip, FALSE);
        else
            pDC->FillSolidRect(rectClip, g_globalData.m_clrBarLight);
        return;
    }
    // Placed after the special classes, so status bars, caption bars, toolboxes and Outlook panes
    // keep their own fill even when they use dialog colours.
    if (bDialogColors) {
        pDC->FillRect(rectClient, &g_globalData.m_brBtnFace);
        return;
    }
    if ((Is(pWnd, "CZaraAutoHideDockBar") || Is(pWnd, "CZaraAutoHideToolBar")) && IsBlue()) {
        CZaraVisualManagerXP::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }

    // The menu bar is kept apart from other toolbars: it takes the bar face even when the theme
    // has a separate toolbar colour, and it alone can get the caption line below.
    const BOOL bMenuBar = Is(pWnd, "CZaraMenuBar");
    if (Is(pWnd, "CZaraToolBar") && !bMenuBar && m_clrToolbarLight != g_globalData.m_clrBarFace)
        pDC->FillSolidRect(rectClient, m_clrToolbarLight);
    else
        pDC->FillRect(rectClient, &g_globalData.m_brBarFace);

    // Under an owner-drawn caption a line parts the caption from the menu bar.
    if (IsOwnerDrawFrameCaption() && bMenuBar && bNCArea &&
        (ZaraLookState::BarAlignment(pBar) & CBRS_ALIGN_TOP) != 0 && IsFrameCaptionIconVisible() &&
        zara::look::Ask(zara::LookDocking().pfnDockRowOffset, -1, pBar) == 0) {
        // Reached only while painting the non-client area of a top-aligned menu bar at row offset
        // 0, so the line lies directly under the caption. The old pen goes back before the local
        // pen is destroyed, since a pen still selected into a DC cannot be deleted.
        CPen pen(PS_SOLID, 1, g_globalData.m_clrBarShadow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(rectClient.left, rectClient.top);
        pDC->LineTo(rectClient.right, rectClient.top);
        pDC->SelectObject(pOldPen);
    }
    if (IsBlue() && bNCArea && Is(pWnd, "CZaraToolBar") && !bMenuBar && pWnd->GetSafeHwnd() != nullptr &&
        !ZaraLookState::IsBarFloating(pBar) &&
        zara::look::Ask(zara::LookDocking().pfnParentDockBar, (CWnd*)nullptr, pBar) != nullptr) {
        // Blue toolbars that sit in a dock bar get a light frame over the fill just made, drawn
        // one pixel in at the left and right but over the full height. Floating bars and menu bars
        // have none.
        CRect rectFrame = rectClient;
        rectFrame.DeflateRect(1, 0);
        pDC->Draw3dRect(rectFrame, RGB(220, 225, 236), RGB(220, 225, 236));
    }
}

// Fills the caption and returns the text colour that goes with the fill, so both must be chosen by
// the same bActive test. With a null DC nothing is painted but the colour is still returned.
COLORREF CZaraVisualManagerVS2012::OnFillBarCaption(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive,
                                                    CRect rectCaption, CRect rectButtons)
{
    if (!IsColorMode() || IsBlue())
        return CZaraVisualManagerVS2010::OnFillBarCaption(pDC, pBar, bActive, rectCaption, rectButtons);
    // Extends the fill by one pixel row below the caption. The rectangle is passed by value, so
    // the caller's copy keeps its height.
    rectCaption.bottom++;
    if (pDC != nullptr)
        pDC->FillRect(rectCaption, bActive ? &m_brAccent : &g_globalData.m_brBarFace);
    return bActive ? RGB(255, 255, 255) : g_globalData.m_clrBarText;
}

// Draws the title, then fills the rest of the caption with a dotted gripper by calling
// OnDrawBarGripper. The blue theme gets the title only. The caller's rectCaption is read but not
// changed, although it comes by reference.
void CZaraVisualManagerVS2012::OnDrawBarCaptionText(CDC* pDC, CZaraDockingControlBar* pBar, BOOL bActive,
                                                    const CString& strTitle, CRect& rectCaption)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager::OnDrawBarCaptionText(pDC, pBar, bActive, strTitle, rectCaption);
        return;
    }
    int nOffset = 0;
    if (!strTitle.IsEmpty()) {
        CRect rectText = rectCaption;
        pDC->DrawText(strTitle, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        const CSize sizeText = pDC->GetTextExtent(strTitle);
        // The gap after the title is half the text height: a title measuring 80 by 16 puts the
        // gripper 88 pixels from the left. The extent is that of the full title, so one cut off by
        // the ellipsis leaves a width below 11 and no gripper is drawn.
        nOffset = sizeText.cx + sizeText.cy / 2;
    }
    CRect rectGripper = rectCaption;
    rectGripper.left += nOffset;
    if (rectGripper.Width() < 11 || IsBlue())
        return;
    // OnDrawBarGripper takes its dot colours from these two fields and not from parameters. An
    // active caption therefore swaps them for the call, and both must be put back afterwards or
    // later grippers would be drawn in the accent colours.
    const COLORREF clrSavedGripper = CZaraVisualManager2003::m_clrGripper;
    const COLORREF clrSavedBack = m_clrGripperBack;
    if (bActive) {
        CZaraVisualManager2003::m_clrGripper = IsDarkTheme() ? m_clrAccentStrong : m_clrAccentSoft;
        m_clrGripperBack = s_clrAccent;
    }
    // The docking library sits above this one, so the docking bar is only declared
    // here; the control bar is its first base, so the pointer is the bar's.
    OnDrawBarGripper(pDC, rectGripper, TRUE, reinterpret_cast<CZaraBaseControlBar*>(pBar));
    CZaraVisualManager2003::m_clrGripper = clrSavedGripper;
    m_clrGripperBack = clrSavedBack;
}

// Paints a dot pattern by filling a band five pixels thick with a hatch brush. The dots and the
// gaps get their colours from the DC's text and background colours, which are set first and
// restored at the end. A rectangle under two pixels in either direction draws nothing.
void CZaraVisualManagerVS2012::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CZaraBaseControlBar* pBar)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManager2003::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
        return;
    }
    const COLORREF clrOldText = pDC->SetTextColor(CZaraVisualManager2003::m_clrGripper);
    const COLORREF clrOldBk = pDC->SetBkColor(m_clrGripperBack);
    if (rectGripper.Width() >= 2 && rectGripper.Height() >= 2) {
        const CPoint ptCenter = rectGripper.CenterPoint();
        CRect rectBand = rectGripper;
        if (!zara::IsKindOfClassName(ZaraLookState::BarWindow(pBar), "CZaraToolBar")) {
            // Anything but a toolbar, such as a docking caption, gets a band lying across the
            // rectangle: a centre at y = 10 gives rows 8 to 12. Clearing bHorz makes the trimming
            // and the brush below follow that direction, whatever the caller passed.
            rectBand.top = ptCenter.y - 2;
            rectBand.bottom = ptCenter.y + 3;
            bHorz = FALSE;
        } else if (bHorz) {
            // A horizontal toolbar has an upright gripper: five columns around the centre, kept
            // two pixels clear of the top and bottom. The vertical case below is the same with the
            // axes exchanged.
            rectBand.left = ptCenter.x - 1;
            rectBand.right = ptCenter.x + 4;
            rectBand.DeflateRect(0, 2);
        } else {
            rectBand.top = ptCenter.y - 1;
            rectBand.bottom = ptCenter.y + 4;
            rectBand.DeflateRect(2, 0);
        }
        if (bHorz)
            look_vs2012_bars::TrimToDots(rectBand.top, rectBand.bottom);
        else
            look_vs2012_bars::TrimToDots(rectBand.left, rectBand.right);

        CBrush& br = bHorz ? m_brHatchRows : m_brHatchColumns;
        // The brush is reset so that it takes up the new origin when next selected. The origin is
        // reduced modulo 4, the step of the dots, so the pattern starts at the band's own corner:
        // a left edge of 10 gives origin 2, and 10 - 2 is a multiple of 4.
        br.UnrealizeObject();
        const CPoint ptOldOrg = pDC->SetBrushOrg(rectBand.left % 4, rectBand.top % 4);
        pDC->FillRect(rectBand, &br);
        pDC->SetBrushOrg(ptOldOrg);
    }
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBk);
}

void CZaraVisualManagerVS2012::OnDrawCaptionButton(CDC* pDC, CZaraCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                                   BOOL bMaximized, BOOL bDisabled, int nImageID)
{
    if (pDC == nullptr || !IsColorMode() || IsBlue()) {
        CZaraVisualManagerVS2005::OnDrawCaptionButton(pDC, pButton, bActive, bHorz, bMaximized, bDisabled, nImageID);
        return;
    }
    const ZaraLookState::CaptionButtonState state = ZaraLookState::GetCaptionButtonState(pButton);
    // A disabled button never counts as hot, though it can still show as pushed. Pushed and hot
    // together give the stronger fill, either one alone the lighter fill, and neither leaves the
    // caption's own background visible.
    const BOOL bHot = (state.bHighlighted || state.bDroppedDown) && !bDisabled;
    const BOOL bPushed = state.bPushed;
    if (bPushed && bHot) {
        // On an active caption, which is itself filled with the accent brush, the button needs a
        // different shade to stand out. The soft and strong shades trade places between the dark
        // theme and the others.
        if (bActive)
            pDC->FillSolidRect(state.rect, IsDarkTheme() ? m_clrAccentSoft : m_clrAccentStrong);
        else
            pDC->FillRect(state.rect, &m_brAccent);
    } else if (bPushed || bHot) {
        if (bActive)
            pDC->FillSolidRect(state.rect, IsDarkTheme() ? m_clrAccentStrong : m_clrAccentSoft);
        else
            pDC->FillRect(state.rect, &m_brHighlight);
    }
    // An nImageID of -1 asks for the glyph that fits the button's kind, direction and maximized
    // state. If that lookup also gives -1, only the background is drawn.
    const int nGlyph = nImageID != -1 ? nImageID : ZaraLookState::CaptionButtonGlyph(pButton, bHorz, bMaximized);
    if (nGlyph == -1)
        return;
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    // Centres the glyph: a button 20 wide starting at x = 100 with a glyph 9 wide puts it at 100 +
    // 11 / 2 = 105.
    const CPoint pt(state.rect.left + (state.rect.Width() - sizeGlyph.cx) / 2,
                    state.rect.top + (state.rect.Height() - sizeGlyph.cy) / 2);
    OnDrawMenuImageGlyph(pDC, pButton, nGlyph, bActive, bDisabled, pt);
}

void CZaraVisualManagerVS2012::OnDrawMenuImageGlyph(CDC* pDC, CZaraCaptionButton* pButton, int nGlyph, BOOL bActive,
                                                    BOOL bDisabled, CPoint pt)
{
    if (pDC == nullptr || !IsColorMode() || IsBlue()) {
        CZaraVisualManagerXP::OnDrawMenuImageGlyph(pDC, pButton, nGlyph, bActive, bDisabled, pt);
        return;
    }
    const ZaraLookState::CaptionButtonState state = ZaraLookState::GetCaptionButtonState(pButton);
    // Disabled outranks the other states. White is for glyphs on accent fills: an active caption,
    // or a button both pushed and highlighted outside the dark theme. The conditions must keep in
    // step with the fills in OnDrawCaptionButton.
    int nState = IsDarkTheme() ? MenuGlyphSet::StateLtGray : MenuGlyphSet::StateBlack;
    if (bDisabled)
        nState = MenuGlyphSet::StateGray;
    else if (bActive || (state.bPushed && state.bHighlighted && !IsDarkTheme()))
        nState = MenuGlyphSet::StateWhite;
    MenuGlyphSet::DrawAt(pDC, nGlyph, pt, nState);
}

COLORREF CZaraVisualManagerVS2012::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CZaraMiniFrameWnd* pFrameWnd,
                                                          BOOL bActive)
{
    if (!IsColorMode() || IsBlue())
        return CZaraVisualManagerVS2010::OnFillMiniFrameCaption(pDC, rectCaption, pFrameWnd, bActive);
    // A mini frame that holds a toolbar is shown as inactive at all times, in both its fill and
    // the returned text colour.
    if (zara::IsKindOfClassName(ZaraLookState::MiniFrameBarWindow(pFrameWnd), "CZaraBaseToolBar"))
        bActive = FALSE;
    if (pDC != nullptr)
        pDC->FillRect(rectCaption, bActive ? &m_brAccent : &g_globalData.m_brBarFace);
    return bActive ? RGB(255, 255, 255) : g_globalData.m_clrBarText;
}

void CZaraVisualManagerVS2012::OnDrawMiniFrameBorder(CDC* pDC, CZaraMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                                     CRect rectBorderSize)
{
    if (pDC == nullptr || !IsColorMode() || IsBlue()) {
        CZaraVisualManagerVS2010::OnDrawMiniFrameBorder(pDC, pFrameWnd, rectBorder, rectBorderSize);
        return;
    }
    // The inside of the frame is cut out of the clip region, so the fills below can use the whole
    // rectBorder and still touch only the border.
    CRect rectInner = rectBorder;
    rectInner.DeflateRect(rectBorderSize.left, rectBorderSize.top, rectBorderSize.right, rectBorderSize.bottom);
    pDC->ExcludeClipRect(rectInner);
    // The frame's own caption state: the look records none for mini frames.
    if (zara::look::Ask(zara::LookDocking().pfnIsMiniFrameActive, FALSE, pFrameWnd)) {
        pDC->FillRect(rectBorder, &m_brAccent);
    } else {
        pDC->FillRect(rectBorder, &g_globalData.m_brBarFace);
        pDC->Draw3dRect(rectBorder, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarDkShadow);
    }
    // Removes the clip region altogether, not just the part excluded above.
    pDC->SelectClipRgn(nullptr);
}

void CZaraVisualManagerVS2012::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize,
                                                          CZaraAutoHideButton* pButton)
{
    if (pDC == nullptr || !IsColorMode()) {
        CZaraVisualManagerVS2010::OnDrawAutoHideButtonBorder(pDC, rect, rectBorderSize, pButton);
        return;
    }
    // A 6-pixel band along the frame edge; the label lies beside it.
    switch (zara::look::AutoHideButton(pButton).dwAlignment & 0xF000) {
    case CBRS_ALIGN_LEFT:
        // With the bar at the left, a button from x = 0 to 24 keeps only 0 to 6, and three pixels
        // come off its top and bottom. The other sides mirror this; an alignment that matches none
        // of them leaves the rectangle whole.
        rect.right = rect.left + 6;
        rect.DeflateRect(0, 3);
        break;
    case CBRS_ALIGN_RIGHT:
        rect.left = rect.right - 6;
        rect.DeflateRect(0, 3);
        break;
    case CBRS_ALIGN_TOP:
        rect.bottom = rect.top + 6;
        rect.DeflateRect(3, 0);
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top = rect.bottom - 6;
        rect.DeflateRect(3, 0);
        break;
    default:
        break;
    }
    // The band is filled in this border step, and for the blue theme too, since only the colour
    // mode is tested above.
    OnFillAutoHideButtonVS2012(pDC, rect, pButton);
}

void CZaraVisualManagerVS2012::OnFillAutoHideButtonVS2012(CDC* pDC, CRect rect, CZaraAutoHideButton* pButton)
{
    if (pDC != nullptr)
        pDC->FillSolidRect(rect, zara::look::AutoHideButton(pButton).bActive ? m_clrAutoHideButtonActive
                                                                             : m_clrAutoHideButton);
}

COLORREF CZaraVisualManagerVS2012::GetAutoHideButtonTextColor(CZaraAutoHideButton* pButton)
{
    if (!IsColorMode() || IsBlue())
        return CZaraVisualManagerVS2010::GetAutoHideButtonTextColor(pButton);
    return zara::look::AutoHideButton(pButton).bActive ? m_clrAccentStrong : g_globalData.m_clrBarText;
}

int CZaraVisualManagerVS2012::GetSmartDockingTheme()
{
    // Themes 3 and 4 are chosen only if the layered window function was found at run time;
    // otherwise the Visual Studio 2010 choice stands.
    if (IsColorMode() && g_globalData.m_pfUpdateLayeredWindow != nullptr)
        return IsBlue() ? 3 : 4;
    return CZaraVisualManagerVS2010::GetSmartDockingTheme();
}

void CZaraVisualManagerVS2012::OnDrawDockingSlider(CDC* pDC, CZaraSlider* pSlider, CRect rect, BOOL bDrawEdge)
{
    if (pDC == nullptr || !IsColorMode() || IsBlue()) {
        CZaraVisualManagerVS2010::OnDrawDockingSlider(pDC, pSlider, rect, bDrawEdge);
        return;
    }
    const DWORD dwAlign = ZaraLookState::BarAlignment(ZaraLookState::SliderBar(pSlider));
    const BOOL bSide = (dwAlign & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
    // A thin slider is the bar face with a single line on the edge facing away from its bar. For a
    // bar docked at the left and a slider from x = 100 to 104, the line is at x = 103.
    if (s_bThinSlider) {
        pDC->FillRect(rect, &g_globalData.m_brBarFace);
        CPen pen(PS_SOLID, 1, m_clrEditBorder);
        CPen* pOldPen = pDC->SelectObject(&pen);
        if (bSide) {
            const int x = (dwAlign & CBRS_ALIGN_LEFT) != 0 ? rect.right - 1 : rect.left;
            pDC->MoveTo(x, rect.top);
            pDC->LineTo(x, rect.bottom);
        } else {
            const int y = (dwAlign & CBRS_ALIGN_TOP) != 0 ? rect.bottom - 1 : rect.top;
            pDC->MoveTo(rect.left, y);
            pDC->LineTo(rect.right, y);
        }
        pDC->SelectObject(pOldPen);
        return;
    }
    // A slider 200 wide and 4 high is filled flat. One that is not docked at a side but is more
    // than four times as high as wide goes on to the gradient strip.
    if (!bSide && rect.Width() * 4 >= rect.Height()) {
        pDC->FillSolidRect(rect, g_globalData.m_clrBarShadow);
        return;
    }
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    CRect rectStrip = rect;
    // The second centre is taken after the left edge has moved. For a slider from x = 100 to 106
    // the left becomes 102, the centre of 102 to 106 is 104, and the strip runs from 102 to 105.
    rectStrip.left = rect.CenterPoint().x - 1;
    rectStrip.right = rectStrip.CenterPoint().x + 1;

    // The gradient spans the frame; the slider shows its own part of it.
    const CRect rectGradient = FrameHighRect(ZaraLookState::BarWindow(ZaraLookState::SliderBar(pSlider)), rectStrip);
    // The gradient rectangle can reach far beyond the slider, so drawing is clipped to the strip.
    // Sliders in one frame thus show matching parts of a common gradient.
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rectStrip);
    pDC->SelectClipRgn(&rgn);
    const COLORREF clrShadow = g_globalData.m_clrBarShadow, clrFace = g_globalData.m_clrBarFace;
    CZaraDrawManager(*pDC).FillTwoPartGradient(rectGradient, clrShadow, clrFace, clrFace, clrShadow, TRUE, 50);
    pDC->SelectClipRgn(nullptr);
}
