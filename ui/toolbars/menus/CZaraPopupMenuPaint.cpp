// The popup menu's painting: its own shadow, border, side strip and scroll
// and resize parts through the look, the opening animation, and keeping
// the shadow in step with what lies beneath.

#include "CZaraPopupMenu.h"

#include <algorithm>

#include "CZaraDrawManager.h"
#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraShadowWnd.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManager.h"
#include "ZaraPopupPlacement.h"
#include "ZaraToolbarFrameTable.h"

#include <cstdlib>
#include <cstring>

namespace {

// Both ids arrive in OnTimer. EndAnimation kills the first one; OnTimer kills the second itself
// once the cursor has left the hot scroll button.
const UINT_PTR kAnimationTimer = 1;
const UINT_PTR kScrollRepeatTimer = 2;

}  // namespace

// Until the opening animation is done, a paint shows only its current frame. In customise mode the
// finished menu is painted directly, whatever the animation's state.
void CZaraPopupMenu::OnPaint()
{
    CPaintDC dc(this);
    if (m_bAnimationIsDone || CZaraToolBar::m_bCustomizeMode)
        DrawContents(&dc);
    else
        DrawAnimation(&dc);
}

void CZaraPopupMenu::DrawContents(CDC* pDC)
{
    DrawMenuBorder(pDC);
}

// Paints from the outside in: shadow, border, side strip, tear-off caption, scroll buttons and
// resize bar. It serves both the window's own paint and the off-screen picture that DrawAnimation
// builds, so it may draw only through pDC.
void CZaraPopupMenu::DrawMenuBorder(CDC* pDC)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CZaraPopupMenuBar* pBar = GetMenuBar();
    const BOOL bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CRect r;
    GetClientRect(r);

    // The client area includes the shadow, so r is first cut back to the menu proper. With a
    // client of 205 x 305 and a shadow of 5, r becomes 0..200 by 0..300. In a right-to-left window
    // it becomes 5..205 and moves back to 0..200 after the shadow is drawn.
    const BOOL bShadow = m_iShadowSize > 0 && !CZaraToolBar::m_bCustomizeMode;
    if (bShadow) {
        if (bRtl)
            r.left += m_iShadowSize;
        else
            r.right -= m_iShadowSize;
        r.bottom -= m_iShadowSize;

        // The opener's own button stays clear of a top-level popup's
        // shadow, and so does the item of a quick-customise sub-menu
        // opened on its left.
        CRect rectExclude;
        CZaraPopupMenu* pParentPopup = GetParentPopupMenu();
        CWnd* pBtnWnd = m_pParentBtn != nullptr ? m_pParentBtn->GetParentWnd() : nullptr;
        if (pBtnWnd != nullptr && pBtnWnd->GetSafeHwnd() != nullptr) {
            if (pParentPopup == nullptr) {
                rectExclude = m_pParentBtn->m_rect;
                rectExclude.right--;
                rectExclude.bottom--;
            } else if (pLook->GetPopupMenuBorderSize() != 0 && m_pParentBtn->m_bQuickCustomMode &&
                       pParentPopup->m_bRecentMenusSuspended && !m_bRecentMenusSuspended &&
                       m_nDropDirection == zara::DropLeft) {
                rectExclude = m_pParentBtn->m_rect;
                rectExclude.bottom += 2;
            }
            // The button's rectangle is in its owner window's client coordinates, so it goes
            // through the screen to reach the popup's own. Left empty, it excludes nothing and
            // needs no mapping.
            if (!rectExclude.IsRectEmpty()) {
                pBtnWnd->ClientToScreen(rectExclude);
                ScreenToClient(rectExclude);
            }
        }
        // The layered desktop no longer shows what was beneath: copy it first.
        if (g_globalData.m_bIsVistaOrLater) {
            CRect rectClient;
            GetClientRect(rectClient);
            CopyScreenUnder(pDC, rectClient.Width(), rectClient.Height());
        }
        pLook->OnDrawMenuShadow(pDC, r, rectExclude, m_iShadowSize, 100, 65, &m_bmpShadowBottom,
                                &m_bmpShadowRight, bRtl);
        // The mirrored shadow lies on the far side: the border keeps the
        // place the items are laid out in.
        if (bRtl)
            r.OffsetRect(-m_iShadowSize, 0);
    }

    pLook->OnDrawMenuBorder(pDC, this, r);

    // The strip is measured from the deflated rectangle and still adds the gap to its own size.
    // With a gap of 2 and a strip of 20 on the left, r.left is 2 and the strip runs from 2 to 24.
    const int gap = GetMenuGap();
    r.DeflateRect(gap, gap);

    if (m_nSideStripSize > 0) {
        CRect strip = r;
        // Location 0 is left, 1 is right, 2 is top and anything else is bottom. A top or bottom
        // strip first steps past the resize bar when that bar lies on the same edge, so the two
        // don't overlap.
        switch (m_nSideStripLocation) {
        case 0: strip.right = strip.left + gap + m_nSideStripSize; break;
        case 1: strip.left = strip.right - gap - m_nSideStripSize; break;
        case 2:
            if (m_bResizeTop)
                strip.top += m_rectResize.Height();
            strip.bottom = strip.top + gap + m_nSideStripSize;
            break;
        default:
            if (!m_bResizeTop)
                strip.bottom -= m_rectResize.Height();
            strip.top = strip.bottom - gap - m_nSideStripSize;
            break;
        }
        // The part of the strip that crosses the gutter gets the bar's background, one pixel
        // beyond the strip above and below. The strip itself then begins at the gutter's right
        // edge.
        if (m_bSideStripOverGutter && pBar->GetSafeHwnd() != nullptr) {
            CRect rectGutter(strip.left, strip.top - 1, strip.left + pBar->GetGutterWidth(), strip.bottom + 1);
            pLook->OnFillBarBackground(pDC, pBar, rectGutter, rectGutter, FALSE);
            strip.left = rectGutter.right;
        }
        // The frame's strip hook (an application's) may close the popup:
        // nothing of it is read then; the animation learns so from its own
        // check.
        CZaraAliveCheck alive(this);
        const BOOL bDrawn = DrawSideStrip(pDC, strip);
        if (alive.IsGone())
            return;
        if (!bDrawn)
            pDC->FillRect(strip, &g_globalData.m_brBtnFace);
    }

    if (!m_rectTearOffCaption.IsRectEmpty())
        pLook->OnDrawTearOffCaption(pDC, m_rectTearOffCaption, m_bTearOffActive);

    if (m_bScrollable) {
        if (IsScrollUpAvailable())
            pLook->OnDrawMenuScrollButton(pDC, m_rectScrollUp, FALSE, m_iScrollBtnHot < 0, FALSE);
        // A band across the full client width, gap + 1 pixels high, is filled just above the down
        // button before the button is drawn. With a gap of 2 and the button's top at 280, it
        // covers 277 to 280.
        if (IsScrollDnAvailable()) {
            CRect rectClient;
            GetClientRect(rectClient);
            CRect rectFill(rectClient.left, m_rectScrollDn.top - gap - 1, rectClient.right, m_rectScrollDn.top);
            pLook->OnFillBarBackground(pDC, pBar, rectFill, rectFill, FALSE);
            pLook->OnDrawMenuScrollButton(pDC, m_rectScrollDn, TRUE, m_iScrollBtnHot > 0, FALSE);
        }
    }

    // The last argument is a set of bits: 1 when a minimum resize width is set, 2 when the bar
    // sits at the top. A top bar with a minimum width therefore passes 3.
    if (!m_rectResize.IsRectEmpty())
        pLook->OnDrawMenuResizeBar(pDC, m_rectResize, (m_sizeMinResize.cx > 0 ? 1 : 0) | (m_bResizeTop ? 2 : 0));

    m_bShown = TRUE;
}

// Returns FALSE only when there is no top-level frame, and DrawMenuBorder then fills the strip
// with the button face colour. The hook may close the popup, so no member may be touched after it
// returns; the caller makes its own check before going on.
BOOL CZaraPopupMenu::DrawSideStrip(CDC* pDC, const CRect& rectStrip)
{
    CFrameWnd* pFrame = GetTopFrame();
    if (pFrame == nullptr)
        return FALSE;
    auto pfn = zara::ToolbarFrames().pfnOnDrawMenuSideStrip;
    if (pfn != nullptr)
        pfn(pFrame, pDC, this, rectStrip);
    return TRUE;
}

// Keeps a copy of the screen for CopyScreenUnder. A null rectangle means the popup's whole window;
// otherwise the rectangle must be in screen coordinates. The old picture is dropped first, and the
// new rectangle is stored only at the end, so after a failed bitmap creation the rectangle is
// empty and the snapshot is not used.
void CZaraPopupMenu::CaptureScreenUnder(const CRect* pRectScreen)
{
    m_bmpScreenUnder.DeleteObject();
    m_rectScreenUnder.SetRectEmpty();
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectWindow;
    if (pRectScreen != nullptr)
        rectWindow = *pRectScreen;
    else
        GetWindowRect(rectWindow);
    if (rectWindow.IsRectEmpty())
        return;
    CClientDC dcScreen(nullptr);
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&dcScreen) ||
        !m_bmpScreenUnder.CreateCompatibleBitmap(&dcScreen, rectWindow.Width(), rectWindow.Height()))
        return;
    CBitmap* pOld = dcMem.SelectObject(&m_bmpScreenUnder);
    dcMem.BitBlt(0, 0, rectWindow.Width(), rectWindow.Height(), &dcScreen, rectWindow.left, rectWindow.top, SRCCOPY);
    dcMem.SelectObject(pOld);
    m_rectScreenUnder = rectWindow;
}

// Puts what lies beneath the popup into pDC, from the snapshot if there is a usable one and
// otherwise from the live screen. The live screen serves only while the popup itself is not yet
// showing there.
void CZaraPopupMenu::CopyScreenUnder(CDC* pDC, int cx, int cy)
{
    const BOOL bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectCommon;
    // The snapshot counts only if it covers the whole window; a partial one would leave areas
    // without a source. For a window at (100,100) and a snapshot that begins at (90,90), reading
    // starts at (10,10) in the bitmap.
    const BOOL bSnapshot = m_bmpScreenUnder.GetSafeHandle() != nullptr &&
                           rectCommon.IntersectRect(rectWindow, m_rectScreenUnder) && rectCommon == rectWindow;
    CClientDC dcScreen(nullptr);
    CDC dcMem;
    CDC* pSource = &dcScreen;
    CPoint ptSource = rectWindow.TopLeft();
    CBitmap* pOld = nullptr;
    if (bSnapshot && dcMem.CreateCompatibleDC(&dcScreen)) {
        pOld = dcMem.SelectObject(&m_bmpScreenUnder);
        pSource = &dcMem;
        ptSource -= m_rectScreenUnder.TopLeft();
    }
    // In a right-to-left window the picture is laid down flipped, by a negative width that starts
    // at the last column. With cx of 200 it runs from column 199 down to 0.
    if (bRtl)
        pDC->StretchBlt(cx - 1, 0, -cx, cy, pSource, ptSource.x, ptSource.y, cx, cy, SRCCOPY);
    else
        pDC->BitBlt(0, 0, cx, cy, pSource, ptSource.x, ptSource.y, SRCCOPY);
    // A bitmap can be selected into only one device context at a time and can't be deleted while
    // selected, so the snapshot has to be released here for later use.
    if (pOld != nullptr)
        dcMem.SelectObject(pOld);
}

// The three pixel pointers lead into the bitmaps' own memory, so they must be cleared together
// with them. With no m_bmpScreenDst left, the next DrawAnimation builds everything afresh.
void CZaraPopupMenu::DeleteAnimationBitmaps()
{
    m_bmpScreenSrc.DeleteObject();
    m_bmpScreenDst.DeleteObject();
    m_bmpScreenTmp.DeleteObject();
    m_pBitsSrc = m_pBitsDst = m_pBitsTmp = nullptr;
}

// Prepares the pictures the animation needs. Fading, or a screen of more than 8 bits per pixel,
// takes three 32-bit bitmaps: the screen beneath, the finished menu and a mix of both. Other
// animations on a low-colour screen need only the finished menu, and the pixel pointers then stay
// null.
BOOL CZaraPopupMenu::CreateAnimationBitmaps(CDC* pPaintDC, int w, int h)
{
    const int nType = GetEffectiveAnimationType();
    if (nType == zara::AnimFade || g_globalData.m_nBitsPerPixel > 8) {
        void* pSrc = nullptr;
        void* pDst = nullptr;
        void* pTmp = nullptr;
        HBITMAP hSrc = CZaraDrawManager::CreateBitmap32(CSize(w, h), &pSrc);
        HBITMAP hDst = CZaraDrawManager::CreateBitmap32(CSize(w, h), &pDst);
        HBITMAP hTmp = CZaraDrawManager::CreateBitmap32(CSize(w, h), &pTmp);
        // The handles go to the members only once all three exist. If one is missing, the others
        // are deleted here, as nothing owns them yet.
        if (hSrc == nullptr || hDst == nullptr || hTmp == nullptr) {
            for (HBITMAP hbmp : {hSrc, hDst, hTmp})
                if (hbmp != nullptr)
                    ::DeleteObject(hbmp);
            return FALSE;
        }
        m_bmpScreenSrc.Attach(hSrc);
        m_bmpScreenDst.Attach(hDst);
        m_bmpScreenTmp.Attach(hTmp);
        m_pBitsSrc = static_cast<COLORREF*>(pSrc);
        m_pBitsDst = static_cast<COLORREF*>(pDst);
        m_pBitsTmp = static_cast<COLORREF*>(pTmp);

        // What the screen shows under the new window.
        CDC dcMem;
        dcMem.CreateCompatibleDC(pPaintDC);
        CBitmap* pOld = dcMem.SelectObject(&m_bmpScreenSrc);
        if (m_bmpScreenUnder.GetSafeHandle() != nullptr)
            CopyScreenUnder(&dcMem, w, h);
        else
            dcMem.BitBlt(0, 0, w, h, pPaintDC, 0, 0, SRCCOPY);
        dcMem.SelectObject(pOld);
        ::GdiFlush();
        // The menu's picture starts out as a copy of the screen, so whatever DrawContents leaves
        // unpainted shows the background. The flush before it matters: GDI may still be holding
        // back the blit when the memory is read directly.
        memcpy(m_pBitsDst, m_pBitsSrc, (size_t)w * h * 4);
    } else {
        m_bmpScreenDst.CreateCompatibleBitmap(pPaintDC, w, h);
    }
    return TRUE;
}

// Paints one frame. The first call renders the finished menu, with its bar, into m_bmpScreenDst;
// later calls only mix or copy from it, so the rows are not painted again for each step. The sizes
// include the shadow.
void CZaraPopupMenu::DrawAnimation(CDC* pPaintDC)
{
    const int w = m_FinalSize.cx + m_iShadowSize;
    const int h = m_FinalSize.cy + m_iShadowSize;
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(pPaintDC))
        return;

    // The menu may have grown since the bitmaps were made (all its commands
    // shown during the animation): the fade walks w x h pixels of each.
    BITMAP bm = {};
    if (m_bmpScreenDst.GetSafeHandle() != nullptr &&
        (!m_bmpScreenDst.GetBitmap(&bm) || bm.bmWidth != w || std::abs(bm.bmHeight) != h))
        DeleteAnimationBitmaps();

    CZaraPopupMenuBar* pBar = GetMenuBar();
    if (m_bmpScreenDst.GetSafeHandle() == nullptr) {
        if (!CreateAnimationBitmaps(pPaintDC, w, h)) {
            DeleteAnimationBitmaps();
            return;
        }
        CBitmap* pOld = dcMem.SelectObject(&m_bmpScreenDst);
        // The border's side strip and a row's paint may close the popup
        // (the frame's hooks).
        CZaraAliveCheck alive(this);
        DrawContents(&dcMem);
        if (alive.IsGone())
            return;
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        ScreenToClient(rectBar);
        // The bar paints from its own origin, so the viewport is moved to where the bar sits in
        // the popup. The old origin goes back afterwards, because the same device context is used
        // below for copying.
        const CPoint ptOrg = dcMem.SetViewportOrg(rectBar.TopLeft());
        pBar->DoPaint(&dcMem);
        if (alive.IsGone())
            return;
        dcMem.SetViewportOrg(ptOrg);
        dcMem.SelectObject(pOld);
    }

    CRect rectClient;
    GetClientRect(rectClient);
    if (GetEffectiveAnimationType() == zara::AnimFade) {
        // The pixel pointers exist only if the 32-bit branch made the bitmaps; without them there
        // is nothing to mix.
        if (m_pBitsTmp == nullptr)
            return;
        ::GdiFlush();
        // The mix goes into the third bitmap, so the screen and the menu stay unchanged as sources
        // for the next percentage.
        for (int i = 0; i < w * h; ++i)
            m_pBitsTmp[i] = CZaraDrawManager::MixColorsPercent(m_pBitsSrc[i], m_pBitsDst[i], 100 - m_iFadePercent);
        CBitmap* pOld = dcMem.SelectObject(&m_bmpScreenTmp);
        pPaintDC->BitBlt(rectClient.left, rectClient.top, w, h, &dcMem, 0, 0, SRCCOPY);
        dcMem.SelectObject(pOld);
    } else {
        // The visible part, m_AnimSize large, is taken from the picture's top left corner and
        // placed against the edge the menu grows from. In a client 200 wide with 50 shown, x is 0
        // from the left and 150 from the right.
        const int x = m_bAnimFromLeft ? rectClient.left : rectClient.right - m_AnimSize.cx;
        const int y = m_bAnimFromTop ? rectClient.top : rectClient.bottom - m_AnimSize.cy;
        CBitmap* pOld = dcMem.SelectObject(&m_bmpScreenDst);
        pPaintDC->BitBlt(x, y, m_AnimSize.cx, m_AnimSize.cy, &dcMem, 0, 0, SRCCOPY);
        dcMem.SelectObject(pOld);
    }
}

// Switches from the animation's pictures to the real windows. The bar is shown without a redraw
// and validated, so that it does not paint on its own before the single full redraw at the end.
void CZaraPopupMenu::EndAnimation()
{
    m_AnimSize = CSize(m_FinalSize.cx + m_iShadowSize, m_FinalSize.cy + m_iShadowSize);
    KillTimer(kAnimationTimer);
    CZaraPopupMenuBar* pBar = GetMenuBar();
    pBar->SetWindowPos(nullptr, -1, -1, -1, -1,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    pBar->ValidateRect(nullptr);
    // Must be set before the RedrawWindow below, which paints at once: OnPaint would otherwise
    // draw one more animation frame instead of the menu.
    m_bAnimationIsDone = TRUE;
    // The separate shadow window was held back during the animation. The flag is cleared so that
    // SetShadowWindowAlpha and OnWindowPosChanged act on it again from here on.
    if (m_bDelayShadowWnd) {
        m_bDelayShadowWnd = FALSE;
        if (m_pWndShadow != nullptr && m_pWndShadow->GetSafeHwnd() != nullptr)
            m_pWndShadow->UpdatePosition();
    }
    if (m_iShadowSize > 0 && GetEffectiveAnimationType() != zara::AnimFade &&
        m_nDropDirection == zara::DropAbove)
        UpdateShadow();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    s_nLastAnimTime = s_pfnClock();
}

// Advances by the time passed, not by one step per tick, so late timer messages are made up for.
// The calculation works on a copy of the state, and the size and fade percentage are then written
// back for DrawAnimation.
void CZaraPopupMenu::StepAnimationTimer()
{
    const long nNow = s_pfnClock();
    zara::PopupAnimation anim;
    anim.nType = GetEffectiveAnimationType();
    anim.sizeAnim = m_AnimSize;
    anim.sizeFinal = m_FinalSize;
    anim.nShadow = m_iShadowSize;
    anim.nColumnWidth = GetMenuBar()->GetColumnWidth();
    anim.nRowHeight = GetMenuRowHeight();
    anim.nFadePercent = m_iFadePercent;
    const BOOL bContinue =
        zara::StepAnimation(anim, zara::AnimationSteps(nNow - s_nLastAnimTime, (int)m_AnimationSpeed));
    m_AnimSize = anim.sizeAnim;
    m_iFadePercent = anim.nFadePercent;
    if (!bContinue) {
        EndAnimation();
        return;
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The time read on entry is stored, so the time spent on the redraw counts towards the next
    // step.
    s_nLastAnimTime = nNow;
}

void CZaraPopupMenu::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kAnimationTimer && !m_bAnimationIsDone) {
        StepAnimationTimer();
    } else if (nIDEvent == kScrollRepeatTimer) {
        CPoint pt;
        s_pfnGetCursorPos(&pt);
        ScreenToClient(&pt);
        CZaraPopupMenuBar* pBar = GetMenuBar();
        // An open item is cancelled before the rows move, since its button is about to change
        // place.
        if (CZaraToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pBar->GetHighlightedButton()))
            pItem->OnCancelMode();
        // The sign of m_iScrollBtnHot gives the direction, negative for up and positive for down,
        // and the cursor must still be over the matching button. Each tick moves one row: offset 5
        // becomes 4 or 6. In any other case the timer stops and both buttons are repainted without
        // their highlight.
        if (m_rectScrollUp.PtInRect(pt) && m_iScrollBtnHot < 0) {
            pBar->SetOffset(pBar->GetOffset() - 1);
            pBar->RecalcButtonLocations();
        } else if (!m_rectScrollDn.PtInRect(pt) || m_iScrollBtnHot <= 0) {
            KillTimer(kScrollRepeatTimer);
            m_iScrollBtnHot = 0;
            InvalidateRect(m_rectScrollUp);
            InvalidateRect(m_rectScrollDn);
            CMiniFrameWnd::OnTimer(nIDEvent);
            return;
        } else {
            pBar->SetOffset(pBar->GetOffset() + 1);
            pBar->RecalcButtonLocations();
        }
        AdjustScrolling(FALSE);
    }
    CMiniFrameWnd::OnTimer(nIDEvent);
}

// ---- the shadow

void CZaraPopupMenu::AdjustShadowToParent(BOOL bNoResize)
{
    CWnd* pTop = GetTopLevelParent();
    if (m_iShadowSize == 0 || m_bForceShadow) {
        if (pTop != nullptr && pTop->GetSafeHwnd() != nullptr)
            pTop->UpdateWindow();
        return;
    }
    if (pTop == nullptr || pTop->GetSafeHwnd() == nullptr || pTop == this)
        return;
    const BOOL bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const int s = m_iShadowSize;
    CRect rectMenu(m_ptLocation.x, m_ptLocation.y, m_ptLocation.x + m_FinalSize.cx + s,
                   m_ptLocation.y + m_FinalSize.cy + s);
    // In a right-to-left layout m_ptLocation is the right edge, so the rectangle moves left by its
    // full width.
    if (bRtl)
        rectMenu.OffsetRect(-(m_FinalSize.cx + s), 0);
    CRect rectParent;
    pTop->GetWindowRect(rectParent);
    CRect rectUnion;
    rectUnion.UnionRect(rectMenu, rectParent);
    // The union equals the parent only if the menu lies wholly inside it. A menu at x 100, 200
    // wide with a shadow of 5, ends at 305; a parent that ends at 303 is too narrow, so the shadow
    // goes.
    if (rectUnion != rectParent) {
        // The shadow would reach out of the application's window.
        m_iShadowSize = 0;
        if (!bNoResize)
            SetWindowPos(nullptr, -1, -1, m_FinalSize.cx, m_FinalSize.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        pTop->UpdateWindow();
    }
}

// Repaints the shadow after something beneath it has changed. pRectArea is in screen coordinates
// and limits the work to the shadow strips it touches; null renews everything. A popup without a
// shadow, or one whose window reaches out of its parent unless the shadow is forced, is left
// alone.
void CZaraPopupMenu::UpdateShadow(const CRect* pRectArea)
{
    CWnd* pTop = GetTopLevelParent();
    if (m_iShadowSize <= 0 || pTop == nullptr || pTop->GetSafeHwnd() == nullptr || pTop == this)
        return;
    const BOOL bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const int s = m_iShadowSize;
    CRect c;
    GetClientRect(c);
    CRect rectRight = c;
    CRect rectBottom = c;
    if (pRectArea != nullptr) {
        CRect rectArea = *pRectArea;
        ScreenToClient(rectArea);
        CRect rectStripRight = c;
        if (bRtl)
            rectStripRight.right = rectStripRight.left + s + 1;
        else
            rectStripRight.left = rectStripRight.right - s - 1;
        CRect rectStripBottom = c;
        rectStripBottom.top = rectStripBottom.bottom - s - 1;
        // Each strip is one pixel wider than the shadow, so it also takes in the menu's edge. If
        // the changed area meets neither strip, the window is not resized at all.
        if (!rectRight.IntersectRect(rectArea, rectStripRight))
            rectRight.SetRectEmpty();
        if (!rectBottom.IntersectRect(rectArea, rectStripBottom))
            rectBottom.SetRectEmpty();
        if (rectRight.IsRectEmpty() && rectBottom.IsRectEmpty())
            return;
    }

    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectParent;
    pTop->GetWindowRect(rectParent);
    CRect rectUnion;
    rectUnion.UnionRect(rectWindow, rectParent);
    if (!m_bForceShadow && rectUnion != rectParent)
        return;

    // Uncover the screen under the shadow, let it repaint, then paint a new
    // shadow over it.
    m_iShadowSize = 0;
    m_bmpShadowRight.DeleteObject();
    m_bmpShadowBottom.DeleteObject();
    CZaraPopupMenuBar* pBar = GetMenuBar();
    // The window shrinks and grows back within this method, and the bar must not lay out its rows
    // for the size in between.
    if (pBar != nullptr)
        pBar->SetLayoutSuspended(TRUE);
    const UINT uiFlags = SWP_NOSENDCHANGING | SWP_NOREDRAW | SWP_NOZORDER | SWP_NOACTIVATE;
    if (bRtl)
        SetWindowPos(nullptr, rectWindow.left + s, rectWindow.top, rectWindow.Width() - s, rectWindow.Height() - s,
                     uiFlags);
    else
        SetWindowPos(nullptr, -1, -1, rectWindow.Width() - s, rectWindow.Height() - s, uiFlags | SWP_NOMOVE);

    for (const CRect* pArea : {&rectRight, &rectBottom}) {
        // Without an area both rectangles are the whole client area, and one pass over the parent
        // is enough.
        if (pArea == &rectBottom && rectBottom == rectRight)
            break;
        if (pArea->IsRectEmpty())
            continue;
        CRect rectScreen = *pArea;
        ClientToScreen(rectScreen);
        pTop->ScreenToClient(rectScreen);
        pTop->RedrawWindow(rectScreen, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    pTop->UpdateWindow();
    // The strips now show the fresh screen; the rest of the snapshot lies
    // under the menu itself.
    CaptureScreenUnder(&rectWindow);

    m_iShadowSize = s;
    SetWindowPos(nullptr, rectWindow.left, rectWindow.top, rectWindow.Width(), rectWindow.Height(),
                 uiFlags | (bRtl ? 0 : SWP_NOMOVE));
    InvalidateRect(rectRight);
    InvalidateRect(rectBottom);
    UpdateWindow();
    if (pBar != nullptr)
        pBar->SetLayoutSuspended(FALSE);
}

// Goes from the active popup up through its parents. It stops at the first one that has no window
// or is no longer the object MFC has registered for that handle.
void CZaraPopupMenu::UpdateShadowsOfChain(const CRect* pRectArea)
{
    for (CZaraPopupMenu* p = m_pActivePopupMenu; p != nullptr; p = p->GetParentPopupMenu()) {
        if (p->GetSafeHwnd() == nullptr || CWnd::FromHandlePermanent(p->GetSafeHwnd()) != p)
            break;
        p->UpdateShadow(pRectArea);
    }
}

// Does nothing while the shadow window is held back by the opening animation.
void CZaraPopupMenu::SetShadowWindowAlpha(BYTE nAlpha)
{
    if (m_pWndShadow != nullptr && m_pWndShadow->GetSafeHwnd() != nullptr && !m_bDelayShadowWnd)
        m_pWndShadow->SetAlpha(nAlpha);
}

// Keeps the separate shadow window in step: it hides with the popup and otherwise follows its
// position, except during resize tracking or while its display is delayed.
void CZaraPopupMenu::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CMiniFrameWnd::OnWindowPosChanged(lpwndpos);
    if (m_pWndShadow == nullptr || m_pWndShadow->GetSafeHwnd() == nullptr || m_bIsResizeTracking)
        return;
    if (lpwndpos->flags & SWP_HIDEWINDOW) {
        m_pWndShadow->ShowWindow(SW_HIDE);
        return;
    }
    if ((lpwndpos->flags & (SWP_NOSIZE | SWP_NOMOVE)) && !(lpwndpos->flags & SWP_SHOWWINDOW))
        return;
    if (!m_bDelayShadowWnd)
        m_pWndShadow->UpdatePosition();
}
