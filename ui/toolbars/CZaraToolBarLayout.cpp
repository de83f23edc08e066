// How a toolbar sizes itself for the docking layout, wraps its buttons
// into rows and places them. Rows are 5 pixels apart.

#include "CZaraToolBar.h"

#include "CCustomizeButton.h"
#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraDockBar.h"
#include "CZaraDockBarRow.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraReBar.h"
#include "CZaraTabWnd.h"
#include "CZaraVisualManager.h"

#include <algorithm>
#include <memory>

namespace {

const int kRowGap = 5;
// Stands for unlimited length. CalcLayout returns it for a stretched direction, and FitToLayout
// then swaps it for the size of the parent's client area.
const int kStretchLength = 0x7FFF;
// The default button width.
const int kFallbackStep = 23;

// A client DC of the bar with the bar font (horizontal) or the library's
// vertical font selected for as long as it lives.
class BarDC {
public:
    BarDC(CZaraToolBar* pBar, BOOL bHorz) : m_dc(pBar)
    {
        if (bHorz)
            m_hOldFont = pBar->GetBarFont(&m_dc);
        else
            m_hOldFont = static_cast<HFONT>(m_dc.SelectObject(g_globalData.m_fontVert.GetSafeHandle()));
    }
    // The body runs before m_dc is destroyed, so the old font is back in the DC by the time the DC
    // is released.
    ~BarDC()
    {
        if (m_hOldFont != nullptr)
            m_dc.SelectObject(m_hOldFont);
    }
    CDC* operator->() { return &m_dc; }
    CDC* Get() { return &m_dc; }

private:
    CClientDC m_dc;
    HFONT m_hOldFont = nullptr;
};

// Reads the button at pos without moving on, unlike GetNext. The cast is unchecked: the list must
// hold toolbar buttons only.
CZaraToolbarButton* ButtonAt(const CObList& list, POSITION pos)
{
    return static_cast<CZaraToolbarButton*>(list.GetAt(pos));
}

}  // namespace

// The length -1 means none is given, so CalcLayout chooses one from the mode and the floating
// state. LM_COMMIT is not passed, so the stored MRU width stays as it is.
CSize CZaraToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0), -1);
}

// Wraps the buttons for the given length and measures the result. The button height has to be
// worked out first, since CalcSize reads both m_nMaxBtnHeight and the m_bDrawTextLabels flag set
// with it.
CSize CZaraToolBar::CalcSizeForLength(int nLength, BOOL bVert)
{
    m_nMaxBtnHeight = CalcMaxButtonHeight();
    SizeToolBar(nLength, bVert);
    const BOOL bHorz = IsHorizontalBar();
    CSize size = CalcSize(!bHorz);
    // Outside a dock bar the length along the bar is the stored MRU width, not the measured one.
    if (GetParentDockBar() == nullptr) {
        if (bHorz)
            size.cx = GetMRUWidth();
        else
            size.cy = GetMRUWidth();
    }
    return size;
}

// Chooses a wrapping length from the mode, wraps, measures, then adds the borders. It changes
// state as it goes: the m_bWrap flags, the label height, the customise button's empty state and,
// on a commit, the MRU width. A bar with CBRS_SIZE_FIXED keeps the wrapping it has.
CSize CZaraToolBar::CalcLayout(DWORD dwMode, int nLength)
{
    auto* pCustomize = DYNAMIC_DOWNCAST(CCustomizeButton, m_pCustomizeBtn);
    if (pCustomize != nullptr)
        pCustomize->SetEmpty(FALSE);
    m_nMaxBtnHeight = CalcMaxButtonHeight();
    const DWORD dwBarStyle = GetBarStyle();
    const BOOL bFloating = IsFloating();
    if (!(dwBarStyle & CBRS_SIZE_FIXED)) {
        if (dwBarStyle & CBRS_SIZE_DYNAMIC) {
            // The order of these tests decides when several mode bits are set: the MRU width wins
            // over the docking modes, and those win over an explicit nLength.
            if (dwMode & LM_MRUWIDTH) {
                SizeToolBar(GetMRUWidth());
            } else if (dwMode & LM_HORZDOCK) {
                SizeToolBar(kStretchLength);
            } else if (dwMode & LM_VERTDOCK) {
                SizeToolBar(0);
            } else if (nLength != -1) {
                // nLength includes the borders, but wrapping needs the inner length. Deflating an
                // empty rectangle gives a negative size: with 2 pixels of border on each side the
                // width is -4, so a length of 100 wraps at 96.
                CRect rectInside(0, 0, 0, 0);
                CalcInsideRect(rectInside, (dwMode & LM_HORZ) != 0);
                const BOOL bHeight = (dwMode & LM_LENGTHY) != 0;
                const int nInside = bHeight ? rectInside.Height() : rectInside.Width();
                SizeToolBar(nLength + nInside, bHeight);
            } else {
                // With no length given, a docked horizontal bar goes into one row, and a vertical
                // one is wrapped as narrow as its widest button allows.
                SizeToolBar(bFloating ? GetMRUWidth() : ((dwMode & LM_HORZ) ? kStretchLength : 0));
            }
        } else {
            SizeToolBar((dwMode & LM_HORZ) ? kStretchLength : 0);
        }
    }

    CSize size = CalcSize(!(dwMode & LM_HORZ));
    // A customise button with no command of its own and nothing hidden
    // behind it takes no room in the size the bar asks for.
    if (pCustomize != nullptr && pCustomize->GetCustomizeCmdId() == 0 &&
        pCustomize->GetInvisibleButtons().IsEmpty()) {
        pCustomize->SetEmpty(TRUE);
        // Measured again because the first size still counted the customise button at its full
        // size.
        size = CalcSize(!(dwMode & LM_HORZ));
    }
    // Only a commit may store the width; a trial measurement must leave it alone. It is taken
    // before the borders are added, as SizeToolBar expects when the value comes back through
    // GetMRUWidth.
    if ((dwMode & LM_COMMIT) && bFloating && (dwBarStyle & CBRS_SIZE_DYNAMIC) && (dwMode & LM_HORZ))
        SetMRUWidth(size.cx);

    CRect rectInside(0, 0, 0, 0);
    CalcInsideRect(rectInside, (dwMode & LM_HORZ) != 0);
    // The width and height are negative here, so subtracting them adds the borders: 96 - (-4)
    // gives 100.
    size.cx -= rectInside.Width();
    size.cy -= rectInside.Height();
    if (dwMode & LM_STRETCH) {
        if (dwMode & LM_HORZ)
            size.cx = std::max(size.cx, static_cast<LONG>(kStretchLength));
        else
            size.cy = std::max(size.cy, static_cast<LONG>(kStretchLength));
    }
    // Follows CalcMaxButtonHeight, which calls LoadButtonText for buttons without text, because
    // the mnemonics are read from those texts.
    RebuildAccelerationKeys();
    return size;
}

// Measures the bar with the m_bWrap flags as they stand, so WrapToolBar has to run first if the
// rows should change. The flags count only for horizontal layout; a vertical one stacks all
// buttons in a single column. An empty bar is one button in size.
CSize CZaraToolBar::CalcSize(BOOL bVertDock)
{
    if (m_Buttons.IsEmpty())
        return GetButtonSize();

    BarDC dc(this, !bVertDock);
    const CSize sizeCell(GetColumnWidth(), GetRowHeight());
    // Starting from one cell keeps the result from ever being smaller than that.
    CSize sizeResult = sizeCell;
    // One pixel is left free at the start of the bar, matching nStart in RecalcButtonLocations.
    // The two must agree, or the buttons would not fit the size measured here.
    const int xStart = bVertDock ? 0 : 1;
    CPoint pt(xStart, bVertDock ? 1 : 0);
    const BOOL bFloating = IsFloating();

    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        POSITION posThis = pos;
        CZaraToolbarButton* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        // While the bar floats, RecalcButtonLocations does not show the customise button, so it
        // must not add to the size.
        if (pButton == m_pCustomizeBtn && posThis == m_Buttons.GetTailPosition() && bFloating)
            continue;
        const CSize sizeDefault(sizeCell.cx, m_bDrawTextLabels ? GetButtonSize().cy : sizeCell.cy);
        CSize size = pButton->OnCalculateSize(dc.Get(), sizeDefault, !bVertDock);
        if (m_bDrawTextLabels)
            size.cy = m_nMaxBtnHeight;

        if (!bVertDock) {
            // A separator that begins or ends a row separates nothing and takes no room.
            if ((pButton->m_nStyle & TBBS_SEPARATOR) && (pt.x == xStart || pButton->m_bWrap))
                size = CSize(0, 0);
            sizeResult.cx = std::max(sizeResult.cx, pt.x + size.cx);
            sizeResult.cy = std::max(sizeResult.cy, pt.y + size.cy);
            pt.x += size.cx;
            if (pButton->m_bWrap) {
                pt.x = xStart;
                // With cells 22 high, the second row starts at 27 and the third at 54, so three
                // rows of such buttons are 76 high.
                pt.y += sizeCell.cy + kRowGap;
            }
        } else {
            sizeResult.cx = std::max(sizeResult.cx, pt.x + size.cx);
            sizeResult.cy = std::max(sizeResult.cy, pt.y + size.cy);
            pt.y += size.cy;
        }
    }
    return sizeResult;
}

// Fills rows greedily and puts m_bWrap on the last button of each row but the final one. The flags
// are rebuilt on every call, so the latest call decides the layout; SizeToolBar's trial calls
// depend on that. Returns the number of rows, which is 1 even for an empty bar.
int CZaraToolBar::WrapToolBar(int nWidth, int nHeight, CDC* pDC, int nColumnWidth, int nRowHeight)
{
    const BOOL bHorz = IsHorizontalBar();
    // Has to live until the function ends, since pDC then points into it.
    std::unique_ptr<BarDC> pOwnDC;
    if (pDC == nullptr) {
        pOwnDC.reset(new BarDC(this, bHorz));
        pDC = pOwnDC->Get();
    }
    // A negative value in either argument replaces both with the bar's own cell size.
    if (nColumnWidth < 0 || nRowHeight < 0) {
        nColumnWidth = GetColumnWidth();
        nRowHeight = GetRowHeight();
    }
    const CSize sizeCell(nColumnWidth, nRowHeight);
    // A docked horizontal bar keeps room at its end for the customise button, so the rows must be
    // narrower by its width.
    if (!IsFloating() && bHorz && m_pCustomizeBtn != nullptr)
        nWidth -= m_pCustomizeBtn->OnCalculateSize(pDC, sizeCell, TRUE).cx;

    CRect rectClient;
    if (GetSafeHwnd() != nullptr)
        GetClientRect(rectClient);
    int x = 0;
    int y = rectClient.top;
    int nRows = 0;
    // Once the bottom of the current row reaches this limit no further row is started, and the
    // remaining buttons run on past nWidth. A floating bar has practically no limit.
    const int nLimit = IsFloating() ? kStretchLength : nHeight;
    CZaraToolbarButton* pPrev = nullptr;

    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
        static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos))->m_bWrap = FALSE;

    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        POSITION posThis = pos;
        CZaraToolbarButton* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton == m_pCustomizeBtn && posThis == m_Buttons.GetTailPosition())
            continue;
        // Skipped buttons never become pPrev, so no row break is put on a button that is not
        // shown.
        if (!pButton->m_bVisible)
            continue;
        const BOOL bSeparator = (pButton->m_nStyle & TBBS_SEPARATOR) != 0;
        const CSize size = bSeparator && x == 0 ? CSize(0, 0) : CSize(pButton->OnCalculateSize(pDC, sizeCell, bHorz));
        // With a width of 60 and three buttons 23 wide, the third would end at 69, so the second
        // gets m_bWrap and the third starts a new row. The first button never breaks, however wide
        // it is. A separator stays at the end of its row, and the next button may then put the
        // break on it.
        if (x + size.cx > nWidth && y + size.cy < nLimit && !bSeparator && pPrev != nullptr) {
            pPrev->m_bWrap = TRUE;
            x = 0;
            y += size.cy + kRowGap;
            nRows++;
        }
        pPrev = pButton;
        x += size.cx;
    }
    return nRows + 1;
}

// With bVert, nLength is a height and the bar is widened until its rows fit into it. Otherwise it
// is a width, and the bar is narrowed as far as the number of rows at that width allows. Either
// way the m_bWrap flags hold the result.
void CZaraToolBar::SizeToolBar(int nLength, BOOL bVert)
{
    const int nColumnWidth = GetColumnWidth();
    const int nRowHeight = GetRowHeight();
    BarDC dc(this, IsHorizontalBar());

    if (bVert) {
        WrapToolBar(kStretchLength, kStretchLength, dc.Get(), nColumnWidth, nRowHeight);
        CSize size = CalcSize(FALSE);
        // Only when a single row is lower than the wanted height is there room for more rows;
        // otherwise the single row stays.
        if (size.cy < nLength) {
            int nWidth = 0;
            // Sizes set to no width would never widen the rows.
            const int nStep = GetButtonSize().cx > 0 ? GetButtonSize().cx : kFallbackStep;
            // Starts narrow and widens by one button at a time. Five buttons of 23 by 22 and a
            // height of 50 give 130 at width 23, 76 at width 46 and 49 at width 69, where the loop
            // stops. The bound on nWidth ends it when no width is low enough.
            do {
                nWidth += nStep;
                WrapToolBar(nWidth, kStretchLength, dc.Get(), nColumnWidth, nRowHeight);
                size = CalcSize(FALSE);
            } while (size.cy > nLength && nWidth < kStretchLength);
        }
        WrapToolBar(size.cx, kStretchLength, dc.Get(), nColumnWidth, nRowHeight);
        return;
    }

    // Width 0 gives the most rows, despite the variable's name. If nLength gives just as many,
    // there is nothing to search for.
    const int nRowsMin = WrapToolBar(0, kStretchLength, dc.Get(), nColumnWidth, nRowHeight);
    const int nRowsAtLength = WrapToolBar(nLength, kStretchLength, dc.Get(), nColumnWidth, nRowHeight);
    if (nRowsMin != nRowsAtLength) {
        // Binary search for the least width with the same number of rows. nHigh always gives that
        // number and nLow never does. For three buttons 23 wide and a length of 60, which give two
        // rows, it tries 30, 45, 52, 48 and 46 and settles on 46.
        int nLow = 0, nHigh = nLength;
        for (;;) {
            const int nMid = (nLow + nHigh) / 2;
            if (WrapToolBar(nMid, kStretchLength, dc.Get(), nColumnWidth, nRowHeight) == nRowsAtLength) {
                nHigh = nMid;
            } else if (nLow == nMid) {
                // The last trial was at nLow and left its flags on the buttons, so the rows are
                // wrapped once more at the width that was found.
                WrapToolBar(nHigh, kStretchLength, dc.Get(), nColumnWidth, nRowHeight);
                break;
            } else {
                nLow = nMid;
            }
        }
    }
    WrapToolBar(CalcSize(FALSE).cx, kStretchLength, dc.Get(), nColumnWidth, nRowHeight);
}

// Decides which buttons carry their text below, sizes the bar by the means its parent needs, then
// places and redraws the buttons. Does nothing without a window.
void CZaraToolBar::AdjustLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const BOOL bHorz = IsHorizontalBar();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        CZaraToolbarButton* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        // Must be set before any measuring: CalcMaxButtonHeight looks only at buttons with this
        // flag.
        pButton->m_bTextBelow = !(pButton->m_nStyle & TBBS_SEPARATOR) && m_bTextLabels && bHorz;
    }

    if (CZaraReBar* pRebar = DYNAMIC_DOWNCAST(CZaraReBar, GetParent())) {
        const int nBands = static_cast<int>(pRebar->SendMessage(RB_GETBANDCOUNT));
        for (int i = 0; i < nBands; ++i) {
            REBARBANDINFO rbbi = {};
            // The structure has to carry its size before the rebar is asked to fill it in.
            rbbi.cbSize = g_globalData.GetRebarBandInfoSize();
            rbbi.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
            // The bar finds its own band by comparing window handles; a band that cannot be read
            // is passed over.
            if (!pRebar->SendMessage(RB_GETBANDINFO, i, reinterpret_cast<LPARAM>(&rbbi)) ||
                rbbi.hwndChild != GetSafeHwnd())
                continue;
            m_nMaxBtnHeight = CalcMaxButtonHeight();
            CSize size = CalcSize(FALSE);
            CRect rectInside(0, 0, 0, 0);
            CalcInsideRect(rectInside, bHorz);
            size.cx = std::max(0L, size.cx - rectInside.Width());
            size.cy = std::max(0L, size.cy - rectInside.Height());
            // The mask is narrowed so that only the sizes are written back, not the child window
            // that was just read.
            rbbi.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
            // The band may be squeezed down to the width of one button, while the ideal width
            // shows them all.
            rbbi.cxMinChild = m_sizeButton.cx;
            rbbi.cyMinChild = size.cy;
            rbbi.cxIdeal = size.cx;
            pRebar->SendMessage(RB_SETBANDINFO, i, reinterpret_cast<LPARAM>(&rbbi));
            break;
        }
    } else {
        // The bar's own sizing and the frame's layout, which an application
        // may override, can take the bar with them; callers take their own
        // check on the bar.
        CZaraAliveCheck alive(this);
        // A floating bar's frame and a tab window's page do not follow a bar
        // that only re-sizes its window: its buttons would lie past the
        // frame's edge, the page would not fill its area.
        if (DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParent()) != nullptr ||
            DYNAMIC_DOWNCAST(CZaraTabWnd, GetParent()) != nullptr)
            FitToLayout();
        else
            AdjustSizeImmediate(TRUE);
        if (alive.IsGone())
            return;
    }
    // Comes after the sizing because the buttons are placed by the client area as it is now.
    RecalcButtonLocations();
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// Gives each button its rectangle, following the m_bWrap flags and the present client area.
// Buttons that would run into the customise button's place are hidden, get an empty rectangle and
// go into its list. Needs a window and at least one button.
void CZaraToolBar::RecalcButtonLocations()
{
    if (GetSafeHwnd() == nullptr || m_Buttons.IsEmpty())
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    const BOOL bHorz = IsHorizontalBar();
    BarDC dc(this, bHorz);

    const int nStart = bHorz ? rectClient.left + 1 : rectClient.top + 1;
    int nPos = nStart;
    int nRowTop = rectClient.top;
    const CSize sizeDefault(GetColumnWidth(), GetRowHeight());
    const int nRowHeight = sizeDefault.cy;
    const BOOL bFloating = IsFloating();

    CSize sizeCustomize(0, 0);
    auto* pCustomize = DYNAMIC_DOWNCAST(CCustomizeButton, m_pCustomizeBtn);
    // The hidden list holds buttons it does not own: every layout makes it
    // again.
    if (pCustomize != nullptr)
        pCustomize->GetInvisibleButtons().RemoveAll();
    const BOOL bCustomizeLaidOut = m_pCustomizeBtn != nullptr && !bFloating &&
                                   !(m_bCustomizeMode && pCustomize != nullptr && pCustomize->IsOnRebar());
    if (bCustomizeLaidOut) {
        // Measured at full size; the layout below decides whether it shows.
        const BOOL bWasEmpty = pCustomize != nullptr && pCustomize->IsEmpty();
        if (pCustomize != nullptr)
            pCustomize->SetEmpty(FALSE);
        sizeCustomize = m_pCustomizeBtn->OnCalculateSize(
            dc.Get(), bHorz ? CSize(sizeDefault.cx, rectClient.Height()) : CSize(rectClient.Width(), sizeDefault.cy),
            bHorz);
        if (pCustomize != nullptr)
            pCustomize->SetEmpty(bWasEmpty);
    }
    // A customise button without a command of its own only shows for
    // hidden buttons: the last button need not leave room for it.
    auto offersNothing = [pCustomize]() {
        // Evaluated afresh on each call: the hidden list fills up during the loop below, so the
        // answer can change between two buttons.
        return pCustomize != nullptr && pCustomize->GetCustomizeCmdId() == 0 &&
               pCustomize->GetInvisibleButtons().IsEmpty();
    };

    CZaraToolbarButton* pPrevVisible = nullptr;
    POSITION posRowStart = m_Buttons.GetHeadPosition();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        POSITION posThis = pos;
        CZaraToolbarButton* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton == m_pCustomizeBtn)
            continue;

        CSize size = pButton->OnCalculateSize(dc.Get(), sizeDefault, bHorz);
        // All buttons with text below get the height of the row, so they line up.
        if (pButton->m_bTextBelow && bHorz)
            size.cy = nRowHeight;
        const BOOL bSeparator = (pButton->m_nStyle & TBBS_SEPARATOR) != 0;
        // No gap at a row's start, nor a second one after a gap.
        if (bSeparator && (nPos == nStart || (pPrevVisible != nullptr && (pPrevVisible->m_nStyle & TBBS_SEPARATOR))))
            size = CSize(0, 0);

        CRect rect = bHorz ? CRect(nPos, nRowTop, nPos + size.cx, nRowTop + size.cy)
                           : CRect(rectClient.left, nPos, rectClient.left + size.cx, nPos + size.cy);
        nPos += bHorz ? size.cx : size.cy;

        BOOL bOverflow = FALSE;
        const BOOL bLastBeforeCustomize = pos != nullptr && ButtonAt(m_Buttons, pos) == m_pCustomizeBtn &&
                                          pos == m_Buttons.GetTailPosition();
        // With a client width of 100 and a customise button 12 wide, buttons must end by 88. The
        // last one may reach 100 if nothing is hidden so far and the customise button has no
        // command of its own.
        const CSize sizeReserve = bLastBeforeCustomize && offersNothing() ? CSize(0, 0) : sizeCustomize;
        // In customise mode no button is hidden, even when it lies past the edge.
        if (bCustomizeLaidOut && !m_bCustomizeMode &&
            (bHorz ? rect.right > rectClient.right - sizeReserve.cx
                   : rect.bottom > rectClient.bottom - sizeReserve.cy)) {
            bOverflow = TRUE;
            // The position goes back, so a narrower button further on may still fit where this one
            // did not.
            nPos -= bHorz ? size.cx : size.cy;
            // An empty rectangle contains no point, so hit tests pass over a hidden button.
            rect = CRect(rect.TopLeft(), rect.TopLeft());
            if (pCustomize != nullptr)
                pCustomize->GetInvisibleButtons().AddTail(pButton);
        }
        // OnShow is called only when the hidden state really changes, and OnMove below only when
        // the rectangle differs.
        if (pButton->m_bIsHidden != bOverflow) {
            pButton->m_bIsHidden = bOverflow;
            pButton->OnShow(!bOverflow);
        }
        if (rect != pButton->m_rect) {
            pButton->m_rect = rect;
            pButton->OnMove();
        }
        // Buttons without an area do not count as the previous one, so in a run of separators only
        // the first takes room.
        if (!rect.IsRectEmpty())
            pPrevVisible = pButton;

        const BOOL bLast = pos == nullptr || (ButtonAt(m_Buttons, pos) == m_pCustomizeBtn &&
                                              pos == m_Buttons.GetTailPosition());
        if (bHorz && (pButton->m_bWrap || bLast)) {
            const int nRowWidth = nPos - nStart;
            if (bFloating && m_bTextLabels && nRowWidth < rectClient.Width()) {
                // Centres the row: a client width of 200, a row of 99 and a start at 1 give a
                // shift of 50, so the row runs from 51 to 150.
                const int nShift = (rectClient.right - nRowWidth - nStart) / 2;
                for (POSITION posRow = posRowStart; posRow != nullptr;) {
                    CZaraToolbarButton* pRowButton = ButtonAt(m_Buttons, posRow);
                    pRowButton->m_rect.OffsetRect(nShift, 0);
                    pRowButton->OnMove();
                    if (posRow == posThis)
                        break;
                    m_Buttons.GetNext(posRow);
                }
            }
            nPos = nStart;
            nRowTop += nRowHeight + kRowGap;
            // Forgotten at the row's end, so the last button of one row does not affect a
            // separator in the next.
            pPrevVisible = nullptr;
            posRowStart = pos;
        }
    }

    if (m_pCustomizeBtn != nullptr) {
        // By now the hidden list is complete, so this is the final answer on whether the customise
        // button is needed.
        if (!bCustomizeLaidOut || offersNothing()) {
            m_pCustomizeBtn->m_rect.SetRectEmpty();
            m_pCustomizeBtn->OnShow(FALSE);
        } else {
            m_pCustomizeBtn->m_rect =
                bHorz ? CRect(rectClient.right - sizeCustomize.cx, rectClient.top, rectClient.right - 1,
                              rectClient.bottom)
                      : CRect(rectClient.left, rectClient.bottom - sizeCustomize.cy - 1, rectClient.right,
                              rectClient.bottom - 1);
            m_pCustomizeBtn->OnShow(TRUE);
        }
    }
    UpdateTooltips();
    RedrawCustomizeButton();
}

// Returns the position in the whole list, hidden buttons included, or -1. A separator under the
// point ends the search with -1 as well.
int CZaraToolBar::HitTest(CPoint point)
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
        CZaraToolbarButton* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->m_rect.PtInRect(point) && !pButton->m_bIsHidden)
            return (pButton->m_nStyle & TBBS_SEPARATOR) ? -1 : i;
    }
    return -1;
}

// Gives the button's own rectangle, or, for a button that ends a row when bWholeRow is set, the
// strip below it across the whole client area. A row ending at 22 gives the strip from 22 to 27.
void CZaraToolBar::GetButtonDrawRect(CZaraToolbarButton* pButton, CRect& rectOut, BOOL bWholeRow) const
{
    rectOut = pButton->m_rect;
    if (pButton->m_bWrap && bWholeRow && GetSafeHwnd() != nullptr) {
        CRect rectClient;
        GetClientRect(rectClient);
        rectOut = CRect(rectClient.left, pButton->m_rect.bottom, rectClient.right, pButton->m_rect.bottom + kRowGap);
    }
}

// Maps mnemonic characters to buttons that show text. The map holds bare pointers, so it has to be
// built again after buttons are removed. If two buttons share a character, the later one in the
// list keeps it.
void CZaraToolBar::RebuildAccelerationKeys()
{
    m_AccelKeys.RemoveAll();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        CZaraToolbarButton* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        if ((pButton->m_nStyle & TBBS_SEPARATOR) || !pButton->m_bText)
            continue;
        const TCHAR ch = CZaraToolbarButton::GetMnemonicChar(pButton->m_strText);
        if (ch != 0)
            m_AccelKeys.SetAt(ch, pButton);
    }
}

// Returns the height of the tallest button with text below, or 0 if labels do not apply. It also
// sets m_bDrawTextLabels, true only if that height exceeds the plain button: 35 against 22 sets
// it, 22 against 22 does not. CalcSize then uses the returned height for every button.
int CZaraToolBar::CalcMaxButtonHeight()
{
    m_bDrawTextLabels = FALSE;
    if (!m_bTextLabels || !IsHorizontalBar() || GetSafeHwnd() == nullptr)
        return 0;
    BarDC dc(this, TRUE);
    const CSize sizeButton = GetButtonSize();
    int nMax = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        CZaraToolbarButton* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        if (!pButton->m_bTextBelow)
            continue;
        // The text has to be there before measuring, or the label would not count in the height.
        if (pButton->m_strText.IsEmpty())
            LoadButtonText(pButton);
        nMax = std::max(nMax, static_cast<int>(pButton->OnCalculateSize(dc.Get(), sizeButton, TRUE).cy));
    }
    m_bDrawTextLabels = nMax > sizeButton.cy;
    return nMax;
}

// Resizes the window to its calculated layout and passes the change on to whatever holds the bar:
// a tab window, a dock bar row, a mini frame or the main frame. Without a parent frame nothing
// happens.
void CZaraToolBar::FitToLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr)
        return;
    // Outside a dock bar the bar is stretched, so one direction comes back as kStretchLength and
    // is replaced by the parent's size below.
    CSize size = CalcFixedLayout(GetParentDockBar() == nullptr, IsHorizontalBar());
    CRect rectParent;
    GetParent()->GetClientRect(rectParent);
    if (size.cx == kStretchLength)
        size.cx = rectParent.Width();
    else if (size.cy == kStretchLength)
        size.cy = rectParent.Height();

    const UINT nFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    if (auto* pTabWnd = DYNAMIC_DOWNCAST(CZaraTabWnd, GetParent())) {
        const CRect& rectPages = pTabWnd->GetWndArea();
        // In a tab window the bar fills the page area, whatever size was calculated.
        CWnd::SetWindowPos(nullptr, 0, 0, rectPages.Width(), rectPages.Height(), nFlags);
    } else if (rectWindow.Size() != size) {
        // The minimum size does not hold while the bar is being customised.
        if (!m_bCustomizeMode) {
            CSize sizeMin;
            GetMinSize(sizeMin);
            size.cx = std::max(size.cx, sizeMin.cx);
            size.cy = std::max(size.cy, sizeMin.cy);
        }
        CWnd::SetWindowPos(nullptr, 0, 0, size.cx, size.cy, nFlags);
        UpdateWindowRect();
    }

    // A docked bar's row grows or shrinks across the dock direction with it.
    auto* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, GetParentDockBar());
    CZaraDockBarRow* pRow = GetDockBarRow();
    if (pDockBar != nullptr && pRow != nullptr && IsWindowVisible()) {
        GetWindowRect(rectWindow);
        const int nExtent = IsHorizontal() ? rectWindow.Height() : rectWindow.Width();
        // ResizeRow gets the difference, not the new size: a bar 49 high in a row 27 thick passes
        // 22, and a bar that shrank passes a negative number.
        if (nExtent != pRow->GetThickness())
            pDockBar->ResizeRow(pRow, nExtent - pRow->GetThickness());
        // Only a bar being customised makes its row lay it out again.
        if (m_bCustomizeMode) {
            SetStoredSize(rectWindow.Width(), rectWindow.Height());
            pRow->ArrangeBars(this);
        }
        pFrame->RecalcLayout(TRUE);
        return;
    }
    if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParent())) {
        pMiniFrame->SizeToContent();
        pMiniFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    // A bar of this class leaves the frame's layout as it is.
    if (!zara::IsKindOfClassName(this, "CZaraDropDownToolBar"))
        pFrame->RecalcLayout(TRUE);
}

// Finds the list index at which a dragged button would be inserted and sets rectDrag to the mark
// to draw there. Returns -1 with an empty rectangle if the point matches no place, such as below
// the last row.
int CZaraToolBar::FindDropIndex(int xPoint, int yPoint, CRect& rectDrag)
{
    rectDrag.SetRectEmpty();
    const int x = xPoint;
    const int y = std::max(0, yPoint);
    CRect rectClient;
    GetClientRect(rectClient);
    const int nCount = GetCount();
    // With no button apart from the customise button, the whole client area is the mark and the
    // drop goes to the front.
    if (nCount == 0 || (nCount == 1 && m_pCustomizeBtn != nullptr)) {
        rectDrag = rectClient;
        return 0;
    }
    const BOOL bHorz = (GetCurrentAlignment() & CBRS_ORIENT_HORZ) != 0;
    int iResult = -1;
    if (bHorz) {
        // The gap between rows, from the first button below its predecessor.
        int nGap = -1;
        const CZaraToolbarButton* pPrev = nullptr;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr && nGap < 0;) {
            const auto* pButton = static_cast<const CZaraToolbarButton*>(m_Buttons.GetNext(pos));
            if (pButton->IsHidden() || !pButton->IsVisible() || pButton == m_pCustomizeBtn)
                continue;
            if (pPrev != nullptr && pButton->m_rect.top > pPrev->m_rect.top)
                nGap = pButton->m_rect.top - pPrev->m_rect.bottom;
            pPrev = pButton;
        }
        // With a single row there is no gap to measure, so a row height is assumed.
        if (nGap < 0)
            nGap = GetRowHeight();
        // The gap belongs to the row above it: with rows of 22 and a gap of 5, y = 25 is row 0 and
        // y = 30 is row 1. The lower bound of 1 avoids a division by zero.
        const int iTargetRow = y / std::max(1, GetRowHeight() + nGap);
        int iRow = 0;
        int i = 0;
        int iPrev = -1;
        pPrev = nullptr;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr && iResult < 0; ++i) {
            const auto* pButton = static_cast<const CZaraToolbarButton*>(m_Buttons.GetNext(pos));
            if (pButton->IsHidden() || !pButton->IsVisible() || pButton == m_pCustomizeBtn)
                continue;
            const CRect& rect = pButton->m_rect;
            if (pPrev != nullptr && rect.top >= pPrev->m_rect.bottom)
                ++iRow;
            // Past the row: right after the row's last button, where the
            // mark is; a separator that ends the row stays after the drop.
            if (iRow > iTargetRow && pPrev != nullptr) {
                rectDrag = CRect(pPrev->m_rect.right, pPrev->m_rect.top, pPrev->m_rect.right, pPrev->m_rect.bottom);
                iResult = iPrev + 1;
                break;
            }
            if (iRow == iTargetRow) {
                if (x < rect.left) {
                    rectDrag = CRect(rect.left, rect.top, rect.left, rect.bottom);
                    iResult = i;
                } else if (x <= rect.right) {
                    // The nearer edge wins, and the exact middle counts as left. For a button from
                    // 10 to 33, x = 25 is 8 from the right and 15 from the left, so the drop goes
                    // after it.
                    const BOOL bRight = rect.right - x < x - rect.left;
                    const int xMark = bRight ? rect.right : rect.left;
                    rectDrag = CRect(xMark, rect.top, xMark, rect.bottom);
                    iResult = bRight ? i + 1 : i;
                }
            }
            pPrev = pButton;
            iPrev = i;
        }
        // The loop ended inside the target row, so the point lies right of the last button and the
        // drop goes to the end of the list.
        if (iResult < 0 && pPrev != nullptr && iRow == iTargetRow) {
            rectDrag = CRect(pPrev->m_rect.right, pPrev->m_rect.top, pPrev->m_rect.right, pPrev->m_rect.bottom);
            iResult = nCount;
        }
    } else {
        // A vertical bar has one column, so only y counts, and the mark is a horizontal line
        // between buttons.
        int i = 0;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr && iResult < 0; ++i) {
            const auto* pButton = static_cast<const CZaraToolbarButton*>(m_Buttons.GetNext(pos));
            if (pButton == m_pCustomizeBtn)
                continue;
            const CRect& rect = pButton->m_rect;
            if (y < rect.top) {
                rectDrag = CRect(rect.left, rect.top, rect.right, rect.top);
                iResult = i;
            } else if (y <= rect.bottom) {
                const BOOL bBottom = rect.bottom - y < y - rect.top;
                const int yMark = bBottom ? rect.bottom : rect.top;
                rectDrag = CRect(rect.left, yMark, rect.right, yMark);
                iResult = bBottom ? i + 1 : i;
            }
        }
    }
    if (iResult < 0)
        return -1;
    // Moves a drop at the end of the list to just before the customise button, which this step
    // takes to be the last one.
    if (iResult == nCount && m_pCustomizeBtn != nullptr)
        iResult = nCount - 1;
    const int kMarkWidth = 6;
    if (bHorz) {
        // Widens the line to 6 pixels around the edge and keeps it inside the client area. An edge
        // at 33 gives 30 to 36; an edge at 100 in a client area 100 wide gives 94 to 100.
        rectDrag.left = std::max(rectDrag.left - kMarkWidth / 2, rectClient.left);
        rectDrag.right = rectDrag.left + kMarkWidth;
        if (rectDrag.right > rectClient.right) {
            rectDrag.right = rectClient.right;
            rectDrag.left = rectDrag.right - kMarkWidth;
        }
    } else {
        rectDrag.top = std::max(rectDrag.top - kMarkWidth / 2, rectClient.top);
        rectDrag.bottom = rectDrag.top + kMarkWidth;
        if (rectDrag.bottom > rectClient.bottom) {
            rectDrag.bottom = rectClient.bottom;
            rectDrag.top = rectDrag.bottom - kMarkWidth;
        }
    }
    return iResult;
}
