// The caption row above the tabs: the frame's icon and title when the bar
// draws the frame's caption, the quick access toolbar when it sits on top,
// and one caption over each run of contextual tabs. The quick access
// toolbar's own row below the ribbon. Glass under the caption while the
// look and the desktop allow it.

#include "CZaraRibbonBar.h"
#include "CZaraRibbonCaptionButton.h"

#include "CZaraDrawOnGlass.h"
#include "CZaraGlobalData.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonContextCaption.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"

#include <uxtheme.h>

#include <algorithm>

namespace {

// Room above and below the quick access toolbar in its rows, and between
// the parts of the caption row.
const int kRowMargin = 2;
const int kGap = 4;

}  // namespace

// Turns on or off the bar's drawing of the frame's caption. SetCaptionRowFlag stores the flag and
// lays the bar out again; this method adds the step only the frame can do, a recalculation of its
// non-client area.
void CZaraRibbonBar::SetReplaceFrameCaption(BOOL bReplace)
{
    // Compared before the call below, which overwrites the member through a reference; afterwards
    // the old value is gone.
    const BOOL bChanged = m_bReplaceFrameCaption != bReplace;
    SetCaptionRowFlag(m_bReplaceFrameCaption, bReplace);
    // The frame gives up its caption, or takes it back.
    CWnd* pFrame = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE although neither size nor position
    // changes.
    if (bChanged && pFrame != nullptr)
        pFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Places the frame's buttons from xRight leftwards and returns the left edge of the last one
// placed, which is where the caption's own elements may begin. When the buttons are not shown,
// xRight comes back unchanged.
int CZaraRibbonBar::LayoutFrameButtons(CDC* pDC, int xRight)
{
    CWnd* pFrame = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    const BOOL bShown = m_bReplaceFrameCaption && !m_rectCaption.IsRectEmpty() && pFrame != nullptr;
    // The buttons are made at the first layout that shows them, from the styles the frame has
    // then, and are kept. Hiding them later only empties their rectangles.
    if (bShown && m_arFrameButtons.IsEmpty()) {
        const DWORD dwStyle = pFrame->GetStyle();
        if (dwStyle & WS_MINIMIZEBOX)
            m_arFrameButtons.Add(new CZaraRibbonCaptionButton(SC_MINIMIZE));
        if (dwStyle & WS_MAXIMIZEBOX)
            m_arFrameButtons.Add(new CZaraRibbonCaptionButton(SC_MAXIMIZE));
        m_arFrameButtons.Add(new CZaraRibbonCaptionButton(SC_CLOSE));
        for (INT_PTR i = 0; i < m_arFrameButtons.GetSize(); ++i) {
            m_arFrameButtons[i]->SetParentRibbonBar(this);
            m_arFrameButtons[i]->SetBarLevel(TRUE);
        }
    }
    // Runs backwards because the close button was added last and belongs at the far right. With
    // xRight 800 and three buttons 40 wide, close gets 760 to 800, maximise 720 to 760, minimise
    // 680 to 720, and 680 is returned.
    for (INT_PTR i = m_arFrameButtons.GetSize() - 1; i >= 0; --i) {
        CZaraBaseRibbonElement* pButton = m_arFrameButtons[i];
        if (!bShown) {
            // An empty rectangle contains no point and is skipped when drawing, so this both hides
            // the button and takes it out of hit testing.
            pButton->SetRect(CRect(0, 0, 0, 0));
            continue;
        }
        // The maximise button restores a maximised frame.
        if (pButton->GetID() == SC_MAXIMIZE || pButton->GetID() == SC_RESTORE)
            pButton->SetID(pFrame->IsZoomed() ? SC_RESTORE : SC_MAXIMIZE);
        const CSize size = pButton->GetRegularSize(pDC);
        const int nTop = m_rectCaption.top + (m_rectCaption.Height() - size.cy) / 2;
        pButton->SetRect(CRect(xRight - size.cx, nTop, xRight, nTop + size.cy));
        pButton->OnAfterChangeRect(pDC);
        xRight -= size.cx;
    }
    return xRight;
}

void CZaraRibbonBar::SetQuickAccessToolbarOnTop(BOOL bOnTop)
{
    SetCaptionRowFlag(m_bQuickAccessToolbarOnTop, bOnTop);
}

// Common part of both setters; bFlag refers to the member itself. Without a window only the flag
// is stored. An unchanged value returns early and costs no layout.
void CZaraRibbonBar::SetCaptionRowFlag(BOOL& bFlag, BOOL bSet)
{
    if (bFlag == bSet)
        return;
    // Must be stored before the layout below, since the height calculations read these flags.
    bFlag = bSet;
    if (GetSafeHwnd() != nullptr) {
        // The bar's height changes with its caption row: the frame lays it out again.
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
        else
            AdjustParentLayout();
        RecalcLayout();
        RepaintBar();
    }
}

// Gives 0 when nothing needs the row, otherwise the tallest need among text, frame caption and
// toolbar. With text 16 high, a system caption of 23 and a toolbar of 22, the candidates are 24,
// 23 and 26, so the row is 26.
int CZaraRibbonBar::CalcCaptionHeight(CDC* pDC)
{
    const BOOL bQAT = m_bQuickAccessToolbarOnTop && HasQuickAccessToolbar();
    CArray<CZaraRibbonContextCaption*, CZaraRibbonContextCaption*> arCaptions;
    GetVisibleContextCaptions(arCaptions);
    if (!m_bReplaceFrameCaption && !bQAT && arCaptions.GetSize() == 0)
        return 0;
    // Measures the font currently selected into pDC, so the caller's font affects the height.
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    int nHeight = tm.tmHeight + 2 * kGap;
    if (m_bReplaceFrameCaption)
        nHeight = std::max(nHeight, ::GetSystemMetrics(SM_CYCAPTION));
    if (bQAT)
        nHeight = std::max<int>(nHeight, m_QAToolbar.GetRegularSize(pDC).cy + 2 * kRowMargin);
    return nHeight;
}

// Counterpart of the toolbar part in CalcCaptionHeight: the toolbar claims room in one of the two
// rows, never in both.
int CZaraRibbonBar::CalcQATBelowHeight(CDC* pDC)
{
    if (m_bQuickAccessToolbarOnTop || !HasQuickAccessToolbar())
        return 0;
    return m_QAToolbar.GetRegularSize(pDC).cy + 2 * kRowMargin;
}

// Fills the caption row from both ends: xFree moves right past icon and toolbar, xRight moves left
// past buttons and elements, and context captions and title share what remains. The caption row,
// the toolbar's row and the tabs must already have their rectangles.
void CZaraRibbonBar::RecalcCaptionLayout(CDC* pDC)
{
    const CRect rectEmpty(0, 0, 0, 0);
    const BOOL bCaption = !m_rectCaption.IsRectEmpty();

    // Left of everything the frame's icon, which opens the system menu.
    int xFree = m_rectCaption.left;
    // The icon gets a square of the row's height plus one pixel: a row 30 high starting at 0
    // leaves xFree at 31. OnLButtonDown relies on this when it ends the system menu's area one
    // pixel before the toolbar.
    if (m_bReplaceFrameCaption)
        xFree += m_rectCaption.Height() + 1;

    CRect rectQAT = rectEmpty;
    if (HasQuickAccessToolbar()) {
        const CSize size = m_QAToolbar.GetRegularSize(pDC);
        if (m_bQuickAccessToolbarOnTop && bCaption) {
            const int nTop = m_rectCaption.top + (m_rectCaption.Height() - size.cy) / 2;
            rectQAT = CRect(xFree, nTop, std::min<int>(xFree + size.cx, m_rectCaption.right), nTop + size.cy);
            xFree = rectQAT.right + kGap;
        } else if (!m_bQuickAccessToolbarOnTop && !m_rectQATBelow.IsRectEmpty()) {
            const int nLeft = m_rectQATBelow.left + kGap;
            rectQAT = CRect(nLeft, m_rectQATBelow.top + kRowMargin,
                            std::min<int>(nLeft + size.cx, m_rectQATBelow.right - kGap),
                            m_rectQATBelow.bottom - kRowMargin);
        }
    }
    // Set in every case, so a toolbar that lost its row does not keep an old rectangle.
    m_QAToolbar.SetRect(rectQAT);
    m_QAToolbar.OnAfterChangeRect(pDC);

    // The frame's buttons at the right end, then the caption's own
    // elements, last one rightmost.
    int xRight = LayoutFrameButtons(pDC, m_rectCaption.right);
    for (INT_PTR i = m_arCaptionElements.GetSize() - 1; i >= 0; --i) {
        CZaraBaseRibbonElement* pElem = m_arCaptionElements[i];
        if (!bCaption) {
            pElem->SetRect(rectEmpty);
            continue;
        }
        const CSize size = pElem->GetRegularSize(pDC);
        const int nTop = m_rectCaption.top + (m_rectCaption.Height() - size.cy) / 2;
        pElem->SetRect(CRect(xRight - size.cx, nTop, xRight, nTop + size.cy));
        pElem->OnAfterChangeRect(pDC);
        xRight -= size.cx;
    }

    // A context caption spans the tabs of its categories, above them.
    int xFirstContext = xRight, xLastContext = xFree;
    // The two bounds start crossed, so the first caption placed sets both. If none is placed,
    // xLastContext stays at xFree, which the title's layout tests.
    for (INT_PTR i = 0; i < m_arContextCaptions.GetSize(); ++i) {
        CZaraRibbonContextCaption* pCaption = m_arContextCaptions[i];
        int nLeft = INT_MAX, nRight = INT_MIN;
        if (bCaption)
            for (INT_PTR k = 0; k < m_arCategories.GetSize(); ++k) {
                CZaraRibbonCategory* pCategory = m_arCategories[k];
                const CRect& rectTab = pCategory->GetTab().GetRect();
                // A tab with an empty rectangle has no usable edges and would distort the span.
                if ((UINT)pCategory->m_nContextID != pCaption->GetContextID() || !IsCategoryShown(pCategory) ||
                    rectTab.IsRectEmpty())
                    continue;
                nLeft = std::min<int>(nLeft, rectTab.left);
                nRight = std::max<int>(nRight, rectTab.right);
            }
        nLeft = std::max(nLeft, xFree);
        nRight = std::min(nRight, xRight);
        // Also catches a context without any visible tab: nLeft is then still INT_MAX and nRight
        // INT_MIN.
        if (nLeft >= nRight) {
            pCaption->SetRect(rectEmpty);
            pCaption->SetRightTabX(0);
            continue;
        }
        pCaption->SetRect(CRect(nLeft, m_rectCaption.top, nRight, m_rectCaption.bottom));
        pCaption->SetRightTabX(nRight);
        pCaption->OnAfterChangeRect(pDC);
        xFirstContext = std::min(xFirstContext, nLeft);
        xLastContext = std::max(xLastContext, nRight);
    }

    // The title takes the wider of the stretches left and right of the
    // context captions.
    m_rectCaptionText = rectEmpty;
    if (m_bReplaceFrameCaption && bCaption) {
        int nLeft = xFree, nRight = xRight;
        // With xFree 100, xRight 700 and captions from 300 to 450, the left stretch is 200 and the
        // right 250, so the title goes right. A tie goes left.
        if (xLastContext > xFree) {
            if (xFirstContext - xFree >= xRight - xLastContext)
                nRight = xFirstContext;
            else
                nLeft = xLastContext;
        }
        // The title is inset by kGap on both sides; a stretch of 8 or less would leave nothing, so
        // the rectangle stays empty.
        if (nRight - nLeft > 2 * kGap)
            m_rectCaptionText = CRect(nLeft + kGap, m_rectCaption.top, nRight - kGap, m_rectCaption.bottom);
    }
}

// Decides whether caption and tabs lie on glass, for DrawCaptionRow to read, and extends the
// parent's glass to match. Needs the current caption and tab rectangles, so it belongs after
// layout.
void CZaraRibbonBar::UpdateGlass()
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bGlass = m_bReplaceFrameCaption && !m_rectCaption.IsRectEmpty() && pLook->IsDwmCaptionSupported() &&
                        g_globalData.IsDwmCompositionEnabled();
    m_bCaptionOnGlass = bGlass;
    m_bTabsOnGlass = bGlass && Is2010Look() && !m_rectTabs.IsRectEmpty();

    CWnd* pParent = GetParent();
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
        return;
    // Stays 0 without glass, which withdraws an earlier extension.
    int nHeight = 0;
    if (bGlass) {
        CRect rectBar;
        GetWindowRect(rectBar);
        pParent->ScreenToClient(rectBar);
        // The bar's top is in the parent's client coordinates by now, while the row's bottom is
        // relative to the bar; their sum is the depth the parent needs.
        nHeight = rectBar.top + (m_bTabsOnGlass ? m_rectTabs.bottom : m_rectCaption.bottom);
    }
    if (nHeight == m_nGlassHeight)
        return;
    MARGINS margins = {0, 0, nHeight, 0};
    // Remembered only on success, so a failed call is tried again next time.
    if (g_globalData.DwmExtendFrameIntoClientArea(pParent->GetSafeHwnd(), &margins))
        m_nGlassHeight = nHeight;
}

// Paints back to front: the caption's background covers the whole row, so it must precede the
// captions, toolbar, elements and buttons.
void CZaraRibbonBar::DrawCaptionRow(CDC* pDC)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    if (!m_rectCaption.IsRectEmpty()) {
        // What lies on glass starts black: the desktop shows through.
        if (m_bCaptionOnGlass) {
            // With tabs on glass the black reaches down over them too, so tabs have to be drawn
            // after this.
            CRect rectGlass = m_rectCaption;
            if (m_bTabsOnGlass)
                rectGlass.bottom = m_rectTabs.bottom;
            pDC->FillSolidRect(rectGlass, RGB(0, 0, 0));
        }
        // Lasts to the end of this block, so the toolbar's row below the ribbon is drawn outside
        // it. Glass drawing already switched on is carried over.
        CZaraDrawOnGlass glass(m_bCaptionOnGlass || CZaraToolBarImages::s_bIsDrawOnGlass);
        // The context captions lie on the frame's caption, beside the title.
        if (m_bReplaceFrameCaption)
            pLook->OnDrawRibbonCaption(pDC, this, m_rectCaption, m_rectCaptionText);
        for (INT_PTR i = 0; i < m_arContextCaptions.GetSize(); ++i)
            if (!m_arContextCaptions[i]->GetRect().IsRectEmpty())
                m_arContextCaptions[i]->OnDraw(pDC);
        if (m_bQuickAccessToolbarOnTop && !m_QAToolbar.GetRect().IsRectEmpty())
            m_QAToolbar.OnDraw(pDC);
        for (INT_PTR i = 0; i < m_arCaptionElements.GetSize(); ++i)
            if (!m_arCaptionElements[i]->GetRect().IsRectEmpty())
                m_arCaptionElements[i]->OnDraw(pDC);
        for (INT_PTR i = 0; i < m_arFrameButtons.GetSize(); ++i)
            if (!m_arFrameButtons[i]->GetRect().IsRectEmpty())
                m_arFrameButtons[i]->OnDraw(pDC);
    }
    // Outside the block above because this row can exist without a caption row.
    if (!m_bQuickAccessToolbarOnTop && !m_QAToolbar.GetRect().IsRectEmpty())
        m_QAToolbar.OnDraw(pDC);

    // The bar's picture, at its top right.
    if (m_BackgroundImages.GetCount() > 0 && !g_globalData.m_bIsBlackHighContrast && !g_globalData.m_bIsWhiteHighContrast) {
        CRect rectClient;
        GetClientRect(rectClient);
        m_BackgroundImages.DrawAligned(pDC, rectClient, 0, ImageAlignHorzRight, ImageAlignVertTop);
    }
}
