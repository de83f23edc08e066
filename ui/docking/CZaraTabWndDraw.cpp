// The tab window's painting, the menu of tabs, the marker slide, the tab
// image animation and the upkeep of its tooltips.

#include "CZaraTabWnd.h"

#include <algorithm>

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraVisualManager.h"
#include "TooltipFactory.h"
#include "ZaraDockingToolbarTable.h"
#include "ZaraTabWindowIcon.h"

namespace {

// Holds the icon of each tab listed in the menu of tabs, keyed by its menu command. ShowTabsMenu
// fills the map before it tracks the menu, GetTabsMenuIcon reads it meanwhile, and ShowTabsMenu
// empties it at the end. The map is one static shared by all tab windows, so entries must not
// outlive the menu they were made for.
CMap<UINT, UINT, HICON, HICON>& TabsMenuIcons()
{
    static CMap<UINT, UINT, HICON, HICON> s_map(10);
    return s_map;
}

// The workspace's context-menu manager tracks the menu when there is one,
// so that it looks like the library's other menus.
UINT TrackWithSystemMenu(CZaraTabWnd* pTabWnd, HMENU hMenu, int x, int y)
{
    // The hook may be unset, and a false return means it did not handle the menu; both cases fall
    // through to the plain system menu. The command comes back through uiCmd, separately from the
    // success flag.
    const auto pfnTrack = zara::DockingToolbars().pfnTrackContextMenu;
    UINT uiCmd = 0;
    if (pfnTrack != nullptr && pfnTrack(pTabWnd, hMenu, x, y, uiCmd))
        return uiCmd;
    // TPM_RETURNCMD makes the call return the chosen command instead of posting WM_COMMAND.
    // ShowTabsMenu depends on this, as it turns the returned value into a tab index; 0 means
    // nothing was chosen.
    return (UINT)::TrackPopupMenuEx(hMenu, TPM_RETURNCMD | TPM_NONOTIFY, x, y, pTabWnd->GetSafeHwnd(), nullptr);
}

}  // namespace

// ShowTabsMenu calls through this pointer, so tracking can be replaced for every tab window at
// once. A replacement has to return the chosen command, or 0 for none, and must run until the menu
// is closed, because the menu and its icons are destroyed right after.
CZaraTabWnd::TrackMenuFn CZaraTabWnd::s_pfnTrackTabsMenu = TrackWithSystemMenu;

// ---- painting

void CZaraTabWnd::OnPaint()
{
    CPaintDC dc(this);
    CZaraMemDC memDC(dc, this, 0, 1.0);
    CDC* pDC = &memDC.GetDC();
    // DrawTab skips tabs that lie outside this box, so it has to be set before Draw runs.
    dc.GetClipBox(m_rectCurrClip);
    Draw(pDC);
    // With an off-screen bitmap in use, the finished picture still has to be copied to dc.
    // Excluding the window area here, after the drawing, keeps that copy from painting over the
    // tab's own window.
    if (memDC.IsMemDC())
        dc.ExcludeClipRect(m_rectWndArea);
}

// Paints into the caller's DC, which arrives in wParam and is only wrapped, not owned. Nothing is
// drawn unless the client area was asked for and has a size.
LRESULT CZaraTabWnd::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    CRect rectClient;
    GetClientRect(rectClient);
    if ((lParam & PRF_CLIENT) == 0 || rectClient.IsRectEmpty())
        return 0;
    CDC* pDC = CDC::FromHandle((HDC)wParam);
    // An empty clip box tells DrawTab to skip its clip test. A box left over from the last OnPaint
    // would drop tabs from the printed picture.
    m_rectCurrClip.SetRectEmpty();
    Draw(pDC);
    return 0;
}

BOOL CZaraTabWnd::OnEraseBkgnd(CDC* pDC)
{
    // TRUE reports the background as handled although nothing is filled here. The fill below is
    // reached only when the control is not transparent and GetActiveWnd returns null.
    if (m_bTransparent || GetActiveWnd() != nullptr)
        return TRUE;
    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillRect(rectClient, GetPageBackgroundBrush());
    return TRUE;
}

CBrush* CZaraTabWnd::GetPageBackgroundBrush()
{
    CBrush* pBrush = CZaraVisualManager::GetInstance()->GetDialogBackgroundBrush(this);
    return pBrush != nullptr ? pBrush : &g_globalData.m_brBarFace;
}

// Paints in layers, each relying on the one before: background, frame or divider, inactive tabs,
// the active tab, the underline marker, then the scroll button and the resize grip. OnPaint and
// OnPrintClient both come through here. The face brush, dark pen and tab font stay selected
// throughout, so each step that selects something else must put the old object back before its own
// goes out of scope.
void CZaraTabWnd::Draw(CDC* pDC)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    COLORREF clrDark = 0, clrBlack = 0, clrHighlight = 0, clrFace = 0, clrDarkShadow = 0, clrLight = 0;
    CBrush* pbrFace = nullptr;
    CBrush* pbrBlack = nullptr;
    pLook->GetTabFrameColors(this, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace,
                             pbrBlack);
    // The visual manager may leave either brush null. Both then fall back to the bar face brush,
    // so the code below can use them without a check.
    if (pbrFace == nullptr)
        pbrFace = &g_globalData.m_brBarFace;
    if (pbrBlack == nullptr)
        pbrBlack = &g_globalData.m_brBarFace;
    CPen penDark(PS_SOLID, 1, clrDark);
    CPen penBlack(PS_SOLID, 1, clrBlack);
    CPen penHighlight(PS_SOLID, 1, clrHighlight);

    CRect rectClient;
    GetClientRect(rectClient);
    // Keeps the resize grip and one more pixel out of the frame: at the right edge in mode 1, at
    // the bottom in mode 2. The grip itself is drawn near the end.
    if (m_nResizeMode == 1)
        rectClient.right -= m_rectResize.Width() + 1;
    else if (m_nResizeMode == 2)
        rectClient.bottom -= m_rectResize.Height() + 1;

    CBrush* pOldBrush = pDC->SelectObject(pbrFace);
    CPen* pOldPen = pDC->SelectObject(&penDark);
    const int b = GetTabBorderSize();
    const int k = GetMarkerSize();
    // The tabs area plus the marker band of k pixels on the side facing the window area. With tabs
    // on top, a client top of 0, a tabs bottom of 30 and k = 8, the strip runs from 0 to 38.
    CRect rectStrip = rectClient;
    if (m_location == LOCATION_TOP)
        rectStrip.bottom = m_rectTabsArea.bottom + k;
    else
        rectStrip.top = m_rectTabsArea.top - k;

    pDC->ExcludeClipRect(m_rectWndArea);

    BOOL bFilled = pLook->OnFillTabBorder(pDC, rectClient, this);
    // If the visual manager did not fill the background, it is filled here, except for a plain 3D
    // frame, which paints just its border bands. bFilled also makes paintBand return at once, so
    // the bands are not painted over a finished fill.
    if (!bFilled && (!m_bFrame3D || m_bDivider || m_bButtons || m_bUnderline)) {
        pDC->FillRect(rectClient, pbrFace);
        bFilled = TRUE;
    }
    pLook->OnEraseTabsArea(pDC, rectStrip, this);

    if (m_bDivider) {
        CRect rectActive(0, 0, 0, 0);
        if (m_iActiveTab >= 0 && m_iActiveTab < m_iTabsNum) {
            rectActive = m_arTabs[m_iActiveTab]->m_rect;
            // INT_MAX means no slide is running. Otherwise the rectangle keeps its width and moves
            // to the slide position: a tab at 120 with the marker at 80 is shifted by -40.
            if (m_nMarkerPos != INT_MAX)
                rectActive.OffsetRect(m_nMarkerPos - rectActive.left, 0);
        }
        pLook->OnDrawTabDivider(pDC, this, rectStrip, k, rectActive);
    } else if (m_bUnderline) {
        CPen penLine(PS_SOLID, 1, pLook->GetTabFrameColor(this));
        CPen* pPrev = pDC->SelectObject(&penLine);
        // The line runs through the marker band. With tabs on top, a tabs bottom of 30 and k = 8,
        // rectStrip.bottom is 38 and y is 34, which is halfway down the marker that is drawn later
        // at 32 to 36.
        const int y = m_location == LOCATION_TOP ? rectStrip.bottom - k / 2 : rectStrip.top + k / 2 - 1;
        pDC->MoveTo(rectStrip.left, y);
        pDC->LineTo(rectStrip.right, y);
        pDC->SelectObject(pPrev);
    } else if (!m_bButtons) {
        CRect rectFrame = rectClient;
        if (b > 0) {
            // In the non-flat style the frame starts where the tabs end. The flat style keeps the
            // whole client rectangle and separates the tabs with flatLine instead.
            if (!m_bFlat) {
                if (m_location == LOCATION_TOP)
                    rectFrame.top = m_rectTabsArea.bottom;
                else
                    rectFrame.bottom = m_rectTabsArea.top;
            }
            // Fills a border b pixels thick as four strips, using the brush selected in the DC,
            // which must still be pbrFace. The strips overlap at the corners, which does no harm
            // with PATCOPY. It also fills what is left between the band and the window area on the
            // side of the tabs.
            auto paintBand = [&](const CRect& rectF) {
                if (bFilled || rectF.IsRectEmpty())
                    return;
                CRect rectInner = rectF;
                rectInner.DeflateRect(b, b);
                pDC->PatBlt(rectF.left, rectF.top, rectF.Width(), b, PATCOPY);
                pDC->PatBlt(rectF.left, rectF.bottom - b, rectF.Width(), b, PATCOPY);
                pDC->PatBlt(rectF.left, rectF.top, b, rectF.Height(), PATCOPY);
                pDC->PatBlt(rectF.right - b, rectF.top, b, rectF.Height(), PATCOPY);
                // The gap between the band and the window area.
                if (m_location == LOCATION_TOP && m_rectWndArea.top > rectInner.top)
                    pDC->PatBlt(rectInner.left, rectInner.top, rectInner.Width(),
                                m_rectWndArea.top - rectInner.top, PATCOPY);
                if (m_location == LOCATION_BOTTOM && m_rectWndArea.bottom < rectInner.bottom)
                    pDC->PatBlt(rectInner.left, m_rectWndArea.bottom, rectInner.Width(),
                                rectInner.bottom - m_rectWndArea.bottom, PATCOPY);
            };
            auto flatLine = [&](const CRect& rectF) {
                if (!m_bFlat)
                    return;
                const int y = m_location == LOCATION_TOP ? m_rectTabsArea.bottom : m_rectTabsArea.top;
                CPen* pPrev = pDC->SelectObject(&penBlack);
                pDC->MoveTo(rectF.left + b, y);
                pDC->LineTo(rectF.right - b, y);
                pDC->SelectObject(pPrev);
            };
            if (m_bDrawFrame) {
                // rectBorder keeps the outer edge while rectFrame shrinks by one pixel for the
                // band inside it. In the flat style the border reaches one pixel into the tabs
                // area, so that the two meet.
                CRect rectBorder = rectFrame;
                if (m_bFlat) {
                    if (m_location == LOCATION_TOP)
                        rectBorder.top = m_rectTabsArea.bottom - 1;
                    else
                        rectBorder.bottom = m_rectTabsArea.top + 1;
                }
                rectFrame.DeflateRect(1, 1);
                if (m_bFrame3D)
                    paintBand(rectFrame);
                flatLine(rectFrame);
                if (GetTabsHeight() > 0)
                    pLook->OnDrawTabsAreaBorder(pDC, this, rectBorder, m_bFrame3D ? clrDark : clrFace,
                                                m_location == LOCATION_TOP ? &penHighlight : &penBlack);
                else
                    pDC->Draw3dRect(rectBorder, clrFace, clrFace);
            } else if (m_bFrame3D) {
                // The two nested rectangles take two pixels, the band fills the rest of b, and a
                // rectangle with the shadow and highlight colours swapped closes it on the inside.
                // With b = 5 the outer lines lie at insets 0 and 1, and the last DeflateRect of 3
                // puts the inner one at inset 5.
                pDC->Draw3dRect(rectFrame, clrHighlight, clrDarkShadow);
                rectFrame.DeflateRect(1, 1);
                pDC->Draw3dRect(rectFrame, clrLight, clrDark);
                rectFrame.DeflateRect(1, 1);
                if (bFilled || rectFrame.IsRectEmpty()) {
                    rectFrame.DeflateRect(2, 2);
                } else {
                    paintBand(rectFrame);
                    flatLine(rectFrame);
                    if (b > 2)
                        rectFrame.DeflateRect(b - 2, b - 2);
                    if (!rectFrame.IsRectEmpty())
                        pDC->Draw3dRect(rectFrame, clrDarkShadow, clrHighlight);
                }
            }
        } else {
            // Without a border width, only a one-pixel frame is drawn, overlapping the tabs area
            // by one pixel.
            if (m_location == LOCATION_TOP)
                rectFrame.top = m_rectTabsArea.bottom - 1;
            else
                rectFrame.bottom = m_rectTabsArea.top + 1;
            pDC->FrameRect(rectFrame, m_bFlat ? pbrBlack : pbrFace);
        }
        // Draws the left, top and right edges around the tabs and leaves the side towards the
        // window area open. LineTo does not paint its end point, and the right edge is at right -
        // 1 because a rectangle's right lies just outside it.
        if (m_bTopEdge && m_location == LOCATION_TOP && !(IsMDITabGroup() && !pLook->IsTabDrawnOnLeft())) {
            CPen* pPrev = pDC->SelectObject(&penDark);
            pDC->MoveTo(rectClient.left, m_rectTabsArea.bottom);
            pDC->LineTo(rectClient.left, rectClient.top);
            pDC->LineTo(rectClient.right - 1, rectClient.top);
            pDC->LineTo(rectClient.right - 1, m_rectTabsArea.bottom);
            pDC->SelectObject(pPrev);
        }
    }

    CFont* pOldFont = pDC->SelectObject(GetTabFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(g_globalData.m_clrBtnText);

    // A strip of 5 pixels or less in either direction gets no tabs at all.
    if (m_rectTabsArea.Width() > 5 && m_rectTabsArea.Height() > 5) {
        CRect rectClip = m_rectTabsArea;
        // The clip is slightly larger than the tabs area, so tabs may overlap the frame by b
        // pixels above and below and by one pixel at the sides.
        rectClip.InflateRect(1, b);
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rectClip);
        // This replaces the clip that excluded the window area, and the reset after the tabs
        // removes clipping on this DC altogether. From here on OnPaint relies on its own exclusion
        // when it copies the bitmap.
        pDC->SelectClipRgn(&rgn);
        const BOOL bCustomFont = m_hFontCustom != nullptr && ::GetObjectType(m_hFontCustom) == OBJ_FONT;

        // Goes from the last position to the first, so that where neighbours overlap, the earlier
        // tab ends up on top. Except in the button style, the active tab is left out and painted
        // after the loop, above all the others.
        for (int nPos = m_iTabsNum - 1; nPos >= 0; --nPos) {
            // m_arTabIndexes maps display positions to tab indexes and is used only while the
            // display order is complete; otherwise the position itself is the index.
            const int iTab = IsDisplayOrderComplete() ? m_arTabIndexes[nPos] : nPos;
            CZaraTabInfo* pTab = m_arTabs[iTab];
            if (!pTab->m_bVisible)
                continue;
            // DrawTab, DrawFlatTab and DrawButtonTab take the tab's index from m_iCurTab, not from
            // an argument. It must be set before each call and is put back to -1 when the tabs are
            // done.
            m_iCurTab = iTab;
            if (m_bButtons) {
                DrawButtonTab(pDC, pTab, iTab == m_iActiveTab || IsTabSelected(iTab));
                continue;
            }
            if (iTab == m_iActiveTab)
                continue;
            if (m_bFlat) {
                const BOOL bSelected = IsTabSelected(iTab);
                CBrush* pPrevBrush = nullptr;
                COLORREF clrPrev = 0;
                if (bSelected) {
                    // The brush is created on first use and shared with the active tab below. It
                    // keeps its first colour for as long as the handle exists, so a change of the
                    // active colour shows only after the brush has been deleted.
                    if (m_brActiveFlat.GetSafeHandle() == nullptr)
                        m_brActiveFlat.CreateSolidBrush(GetActiveTabColor());
                    pPrevBrush = pDC->SelectObject(&m_brActiveFlat);
                    clrPrev = pDC->SetTextColor(GetActiveTabTextColor());
                }
                CPen* pPrevPen = pDC->SelectObject(&penBlack);
                DrawFlatTab(pDC, pTab, bSelected);
                pDC->SelectObject(pPrevPen);
                if (bSelected) {
                    pDC->SelectObject(pPrevBrush);
                    pDC->SetTextColor(clrPrev);
                }
            } else {
                DrawTab(pDC, pTab, FALSE);
            }
        }

        if (!m_bButtons && m_iActiveTab >= 0 && m_iActiveTab < m_iTabsNum && m_arTabs[m_iActiveTab]->m_bVisible) {
            CZaraTabInfo* pTab = m_arTabs[m_iActiveTab];
            m_iCurTab = m_iActiveTab;
            pDC->SetTextColor(g_globalData.m_clrWindowText);
            if (m_bFlat) {
                if (m_brActiveFlat.GetSafeHandle() == nullptr)
                    m_brActiveFlat.CreateSolidBrush(GetActiveTabColor());
                CBrush* pPrevBrush = pDC->SelectObject(&m_brActiveFlat);
                // A custom font takes precedence over the bold one. A null pPrevFont records that
                // no font was selected, so none is restored.
                CFont* pPrevFont = !bCustomFont && m_fntTabsBold.GetSafeHandle() != nullptr
                                       ? pDC->SelectObject(&m_fntTabsBold)
                                       : nullptr;
                pDC->SetTextColor(GetActiveTabTextColor());
                CPen* pPrevPen = pDC->SelectObject(&penBlack);
                DrawFlatTab(pDC, pTab, TRUE);
                pDC->SelectObject(pPrevPen);
                if (pTab->m_rect.right > m_rectTabsArea.left + 1) {
                    // Joins the active tab to the window area.
                    COLORREF clrLine = m_clrActiveTabBk;
                    // (COLORREF)-1 stands for a colour that is not set. The first one that is set
                    // wins: the window's own active colour, the tab's own, the visual manager's,
                    // then the system window colour.
                    if (clrLine == (COLORREF)-1)
                        clrLine = GetTabBkColor(m_iActiveTab);
                    if (clrLine == (COLORREF)-1)
                        clrLine = pLook->GetTabActiveTextColor(this);
                    if (clrLine == (COLORREF)-1)
                        clrLine = g_globalData.m_clrWindow;
                    // Keeps the line inside the visible strip when the tab is partly scrolled out.
                    // A tab from -20 to 60 in a strip that starts at 10 gets a line from 11 to 60.
                    // The scroll splitter, if there is one, limits both ends on the right.
                    int xLeft = std::max(pTab->m_rect.left + 1, m_rectTabsArea.left + 1);
                    int xRight = pTab->m_rect.right;
                    if (!m_rectScrollSplitter.IsRectEmpty()) {
                        xLeft = std::min(xLeft, (int)m_rectScrollSplitter.left);
                        xRight = std::min(xRight, (int)m_rectScrollSplitter.left);
                    }
                    const int y = m_location == LOCATION_TOP ? pTab->m_rect.bottom : pTab->m_rect.top;
                    CPen penLine(PS_SOLID, 1, clrLine);
                    CPen* pPrev = pDC->SelectObject(&penLine);
                    pDC->MoveTo(xLeft, y);
                    pDC->LineTo(xRight, y);
                    pDC->SelectObject(pPrev);
                }
                if (pPrevFont != nullptr)
                    pDC->SelectObject(pPrevFont);
                pDC->SelectObject(pPrevBrush);
            } else {
                CFont* pPrevFont = nullptr;
                // In an MDI tab group the bold font is given only to the active tab of the group
                // that is active, so other groups' active tabs stay in the normal weight.
                if (m_bActiveTabBold && !bCustomFont && !m_bLargeFont && (!IsMDITabGroup() || m_bIsActiveInGroup))
                    pPrevFont = pDC->SelectObject(&g_globalData.m_fontBold);
                DrawTab(pDC, pTab, TRUE);
                if (pPrevFont != nullptr)
                    pDC->SelectObject(pPrevFont);
            }
        }
        m_iCurTab = -1;
        pDC->SelectClipRgn(nullptr);
    }

    if (m_bUnderline && m_iActiveTab >= 0 && m_iActiveTab < m_iTabsNum) {
        const CZaraTabInfo* pTab = m_arTabs[m_iActiveTab];
        CRect rectMarker = pTab->m_rect;
        if (m_nMarkerPos != INT_MAX)
            rectMarker.OffsetRect(m_nMarkerPos - rectMarker.left, 0);
        // A tab with neither image nor close button gets a marker as wide as its label, centred on
        // the tab: a 40-pixel label in a tab from 100 to 200 gives 130 to 170. The label is
        // measured with the font now selected, so the tab font must have been restored by then.
        if (!HasTabImage(m_iActiveTab) && pTab->m_rectClose.IsRectEmpty()) {
            const int cxLabel = pDC->GetTextExtent(pTab->m_strText).cx;
            if (cxLabel < rectMarker.Width()) {
                const int xCenter = rectMarker.CenterPoint().x;
                rectMarker.left = xCenter - cxLabel / 2;
                rectMarker.right = rectMarker.left + cxLabel;
            }
        }
        // Makes the marker k / 2 thick and moves it out of the tab into the marker band. With k =
        // 8 and a tab bottom of 30 it is first 26 to 30, then 32 to 36 after the shift of 6.
        if (m_location == LOCATION_TOP) {
            rectMarker.top = rectMarker.bottom - k / 2;
            rectMarker.OffsetRect(0, k * 3 / 4);
        } else {
            rectMarker.bottom = rectMarker.top + k / 2;
            rectMarker.OffsetRect(0, -k * 3 / 4);
        }
        // Cuts the marker off at the nearest visible button that starts to the right of the
        // marker's left edge, so it does not run underneath.
        for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
            const HWND hwnd = m_lstButtons.GetNext(pos);
            if (!::IsWindowVisible(hwnd))
                continue;
            CRect rectButton;
            ::GetWindowRect(hwnd, rectButton);
            ScreenToClient(rectButton);
            if (rectButton.left > rectMarker.left)
                rectMarker.right = std::min(rectMarker.right, rectButton.left);
        }
        pLook->OnFillDockingTabsArea(pDC, this, rectMarker);
    }

    if (!m_rectScrollSplitter.IsRectEmpty())
        pLook->OnDrawTabScrollButton(pDC, this, m_rectScrollSplitter);

    // In the flat style, once the tabs are scrolled, a vertical line just outside the left edge
    // closes off the tab that is cut there.
    if (m_bFlat && m_nTabsHorzOffset > 0) {
        CPen* pPrev = pDC->SelectObject(&penDark);
        const int x = m_rectTabsArea.left - 1;
        if (m_location == LOCATION_TOP) {
            pDC->MoveTo(x, m_rectTabsArea.bottom);
            pDC->LineTo(x, m_rectTabsArea.top + 2);
        } else {
            pDC->MoveTo(x, m_rectTabsArea.top + 1);
            pDC->LineTo(x, m_rectTabsArea.bottom - 2);
        }
        pDC->SelectObject(pPrev);
    }

    if (!m_rectResize.IsRectEmpty())
        pLook->OnEraseTabsFrame(pDC, this, m_nResizeMode == 1, m_rectResize, pbrFace, &penDark);

    pDC->SelectObject(pOldFont);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

// Skips tabs that cannot be seen and hands the rest to the visual manager. Besides hidden tabs,
// this drops sloped tabs that begin left of the strip, unless m_bDrawScrolledOutTabs is set, and
// tabs outside a non-empty m_rectCurrClip. A selected tab is drawn like the active one.
void CZaraTabWnd::DrawTab(CDC* pDC, CZaraTabInfo* pTab, BOOL bActive)
{
    if (!pTab->m_bVisible)
        return;
    if (IsSlopedStyle() && !m_bDrawScrolledOutTabs && pTab->m_rect.left < m_rectTabsArea.left)
        return;
    CRect rectInter;
    if (!m_rectCurrClip.IsRectEmpty() && !rectInter.IntersectRect(pTab->m_rect, m_rectCurrClip))
        return;
    const int iTab = m_iCurTab;
    CZaraVisualManager::GetInstance()->OnDrawTab(pDC, pTab->m_rect, iTab, bActive || IsTabSelected(iTab), this);
}

void CZaraTabWnd::DrawFlatTab(CDC* pDC, CZaraTabInfo* pTab, BOOL bActive)
{
    if (pTab->m_bVisible)
        CZaraVisualManager::GetInstance()->OnDrawTab(pDC, pTab->m_rect, m_iCurTab, bActive, this);
}

void CZaraTabWnd::DrawButtonTab(CDC* pDC, CZaraTabInfo* pTab, BOOL bActive)
{
    if (!pTab->m_bVisible)
        return;
    CRect rect = pTab->m_rect;
    // Only a tab wider than it is high is narrowed to a centred square. A tab 60 wide and 24 high
    // at x = 100 has its centre at 130 and gives 118 to 142.
    if (rect.Width() > rect.Height()) {
        const int x = rect.CenterPoint().x - rect.Height() / 2;
        rect = CRect(x, rect.top, x + rect.Height(), rect.bottom);
    }
    rect.DeflateRect(DpiScaleValue(2), DpiScaleValue(2));
    CZaraVisualManager::GetInstance()->OnDrawTabBackground(pDC, this, m_nButtonLook, rect, m_iCurTab,
                                                           m_iCurTab == m_iHighlighted, bActive);
}

// ---- marker slide and image animation

void CZaraTabWnd::OnAnimationValueChanged(double /*dblOldValue*/, double dblNewValue)
{
    const int nPos = (int)dblNewValue;
    if (nPos == m_nMarkerPos || GetSafeHwnd() == nullptr)
        return;
    m_nMarkerPos = nPos;
    CRect rect;
    GetClientRect(rect);
    const int k = GetMarkerSize();
    // Covers the same band as rectStrip in Draw, including the k pixels of the marker, which lie
    // outside the tabs area. RDW_UPDATENOW paints at once, so each step shows before the next one
    // arrives.
    if (m_location == LOCATION_TOP)
        rect.bottom = m_rectTabsArea.bottom + k;
    else
        rect.top = m_rectTabsArea.top - k;
    RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraTabWnd::OnAnimationFinished()
{
    // From the next paint on, Draw takes the marker's place from the active tab's own rectangle
    // again. Nothing is repainted here.
    m_nMarkerPos = INT_MAX;
}

void CZaraTabWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == 1) {
        const int nFrames = GetTabAnimationFramesNum();
        for (int i = 0; i < m_iTabsNum; ++i) {
            CZaraTabInfo* pTab = m_arTabs[i];
            // A negative frame marks a tab that is not animated. The others advance and wrap
            // around, from 7 to 0 with 8 frames; the test of nFrames avoids a division by zero.
            if (pTab->m_nAnimationFrame < 0)
                continue;
            pTab->m_nAnimationFrame = nFrames > 0 ? (pTab->m_nAnimationFrame + 1) % nFrames : 0;
            RedrawWindow(pTab->m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    }
    CZaraBaseTabWnd::OnTimer(nIDEvent);
}

// ---- the menu of tabs

HICON CZaraTabWnd::GetTabsMenuIcon(UINT uiCmdId)
{
    HICON hIcon = nullptr;
    return TabsMenuIcons().Lookup(uiCmdId, hIcon) ? hIcon : nullptr;
}

void CZaraTabWnd::ShowTabsMenu(int x, int y)
{
    CMenu menu;
    menu.CreatePopupMenu();
    for (int i = 0; i < m_iTabsNum; ++i) {
        const CZaraTabInfo* pTab = m_arTabs[i];
        if (!pTab->m_bVisible || pTab->m_bIsNewTab)
            continue;
        // Encodes the tab index as a command counting down from -100, so tab 3 becomes -103. The
        // sum -100 - uiCmd after tracking reverses this, and both places must change together.
        const UINT uiCmd = (UINT)(-100 - i);
        CString strLabel = pTab->m_strText;
        // "A&B" becomes "A&&B", which a menu shows as a single ampersand and not as an underlined
        // letter. "A&&B" is left as it is.
        if (g_globalData.m_bLiteralAmpersands) {
            // Single ampersands become literal ones; doubled ones stay.
            CString strOut;
            for (int n = 0; n < strLabel.GetLength(); ++n) {
                const wchar_t ch = strLabel[n];
                strOut += ch;
                if (ch == L'&') {
                    if (n + 1 < strLabel.GetLength() && strLabel[n + 1] == L'&')
                        strOut += strLabel[++n];
                    else
                        strOut += L'&';
                }
            }
            strLabel = strOut;
        }
        // Keeps the menu sorted by label without regard to case: the new item goes before the
        // first one that compares greater, or at the end. Equal labels therefore stay in tab
        // order. The order of the items says nothing about tab indexes, which is why the command
        // carries the index.
        int nInsertAt = -1;
        for (int n = 0; n < menu.GetMenuItemCount(); ++n) {
            wchar_t szItem[1025] = {0};
            ::GetMenuStringW(menu.GetSafeHmenu(), (UINT)n, szItem, 1024, MF_BYPOSITION);
            if (::lstrcmpiW(szItem, strLabel) > 0) {
                nInsertAt = n;
                break;
            }
        }
        if (nInsertAt < 0)
            menu.AppendMenu(MF_STRING, uiCmd, strLabel);
        else
            menu.InsertMenu((UINT)nInsertAt, MF_BYPOSITION | MF_STRING, uiCmd, strLabel);

        // Asks for the icon in turn from the installed icon function, the window itself and the
        // window class. The result may still be null and is stored all the same.
        if (pTab->m_pWnd->GetSafeHwnd() != nullptr) {
            const zara::TabWindowIconFn pfnIcon = zara::GetTabWindowIconFn();
            HICON hIcon = pfnIcon != nullptr ? pfnIcon(pTab->m_pWnd) : nullptr;
            if (hIcon == nullptr)
                hIcon = (HICON)pTab->m_pWnd->SendMessage(WM_GETICON, ICON_SMALL, 0);
            if (hIcon == nullptr)
                hIcon = (HICON)::GetClassLongPtrW(pTab->m_pWnd->GetSafeHwnd(), GCLP_HICONSM);
            TabsMenuIcons().SetAt(uiCmd, hIcon);
        }
    }
    // The handle is copied first because this window can be destroyed while the menu is open.
    // After tracking, members may be touched only if the handle still names a window; the cleanup
    // at the end uses only the static map and the local menu.
    const HWND hwndSelf = GetSafeHwnd();
    const UINT uiCmd = s_pfnTrackTabsMenu(this, menu.GetSafeHmenu(), x, y);
    if (::IsWindow(hwndSelf)) {
        const int iTab = -100 - (int)uiCmd;
        if (uiCmd != 0 && iTab >= 0 && iTab < m_iTabsNum) {
            // The owners hear of the change and may close this window.
            CZaraAliveCheck alive(this);
            // Marks the change as made by the user for as long as SetActiveTab runs. The flag is
            // cleared only if this object survived the call, as writing to it otherwise would
            // touch freed memory.
            m_bUserSelectedTab = TRUE;
            SetActiveTab(iTab);
            if (alive.IsAlive())
                m_bUserSelectedTab = FALSE;
        }
    }
    TabsMenuIcons().RemoveAll();
    menu.DestroyMenu();
}

// ---- tooltips

LRESULT CZaraTabWnd::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    if ((wParam & 4) == 0)
        return 0;
    TooltipFactory::Destroy(m_pToolTip);
    TooltipFactory::Destroy(m_pToolTipClose);
    TooltipFactory::Create(m_pToolTip, this, 4);
    if (m_pToolTip->GetSafeHwnd() != nullptr)
        TooltipFactory::Create(m_pToolTipClose, this, 4);
    for (int i = 0; i < m_iTabsNum; ++i)
        AddTabTools(m_arTabs[i]);
    RecalcLayout();
    return 0;
}

// Gives the tab's text and its close button separate hot areas under the same tool id, one in each
// tooltip control. With bShow false the text area becomes empty and so never triggers, while the
// close area still follows m_rectClose. GetSafeHwnd accepts a null pointer, so a tooltip that does
// not exist is passed over.
void CZaraTabWnd::UpdateTabToolTipRect(CZaraTabInfo* pTab, BOOL bShow)
{
    if (m_pToolTip->GetSafeHwnd() != nullptr) {
        CRect rect(0, 0, 0, 0);
        if (bShow) {
            rect = pTab->m_rect;
            // Ends the text area one pixel before the close button, so that the two tooltips do
            // not compete for the same spot.
            if (!pTab->m_rectClose.IsRectEmpty())
                rect.right = pTab->m_rectClose.left - 1;
            if (IsSlopedStyle() && m_nCloseButtonMode >= 2)
                rect.left += m_nTabsHeight;
        }
        m_pToolTip->SetToolRect(this, pTab->m_uiID, rect);
    }
    if (m_pToolTipClose->GetSafeHwnd() != nullptr)
        m_pToolTipClose->SetToolRect(this, pTab->m_uiID, pTab->m_rectClose);
}

BOOL CZaraTabWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pNMH = reinterpret_cast<const NMHDR*>(lParam);
    if (pNMH->code == TTN_SHOW) {
        CToolTipCtrl* pTip = m_pToolTip->GetSafeHwnd() == pNMH->hwndFrom ? m_pToolTip
                             : m_pToolTipClose->GetSafeHwnd() == pNMH->hwndFrom ? m_pToolTipClose
                                                                                  : nullptr;
        // Raises the tooltip to the top of the z-order without moving, resizing or activating it,
        // so the focus stays where it was.
        if (pTip != nullptr)
            pTip->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else if (pNMH->code == HDN_ITEMCHANGEDW || pNMH->code == HDN_ITEMCHANGEDA) {
        SyncScrollBar();
    }
    // The base class sees every notification, including those handled above, and its answer is the
    // one returned.
    return CZaraBaseTabWnd::OnNotify(wParam, lParam, pResult);
}
