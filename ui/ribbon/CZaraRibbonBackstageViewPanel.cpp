/*
 * Runs the command column and page area of the ribbon's backstage view. A click or key reaches
 * OnSelectElement, which either swaps the pages at once or hands both forms to a transition, whose
 * end completes the swap in OnPageTransitionFinished. m_pSelected is the command in force and
 * m_pIncoming the one whose page is on its way in; RepositionPage prefers the latter. Placement
 * and scrolling feed each other: RepositionPage measures m_sizePage, AdjustScrollBars cuts
 * m_rectPage by the bars it shows. A page change therefore places, adjusts and places again, in
 * that order.
 */
#include "CZaraRibbonBackstageViewPanel.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPropertySheet.h"
#include "CZaraRibbonBackstageViewItemForm.h"
#include "CZaraRibbonBackstageViewItemPropertySheet.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CZaraRibbonBackstageViewPanel, CZaraRibbonMainPanel)

namespace {

// A client DC of the ribbon bar with the bar's font selected.
class BarFontDC {
public:
    explicit BarFontDC(CZaraRibbonBar* pBar) : m_dc(pBar)
    {
        CFont* pFont = CFont::FromHandle((HFONT)pBar->SendMessage(WM_GETFONT));
        // A null m_pOldFont records that no font was selected, so the destructor has nothing to
        // put back.
        m_pOldFont = pFont != nullptr && pFont->GetSafeHandle() != nullptr ? m_dc.SelectObject(pFont) : nullptr;
    }
    // The old font goes back in the destructor's body, which runs before the member m_dc is
    // destroyed and releases its DC.
    ~BarFontDC()
    {
        if (m_pOldFont != nullptr)
            m_dc.SelectObject(m_pOldFont);
    }
    CDC* operator->() { return &m_dc; }
    CDC* Get() { return &m_dc; }

private:
    CClientDC m_dc;
    CFont* m_pOldFont;
};

// To be tested before a BarFontDC is made, since that sends the bar a message and opens a DC on
// its window.
BOOL HasBarWindow(CZaraRibbonBar* pBar)
{
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr;
}

}  // namespace

CZaraRibbonBackstageViewPanel::CZaraRibbonBackstageViewPanel()
    : m_pSelected(nullptr), m_pIncoming(nullptr), m_rectPage(0, 0, 0, 0), m_sizePage(0, 0),
      m_bInAdjustScrollBars(FALSE), m_bAnimateNext(FALSE), m_bShowPageCaption(FALSE), m_nTransitionEffect(0),
      m_nTransitionTime(300), m_clrTransitionBack((COLORREF)-1), m_pTransition(nullptr),
      m_transition{0, 300, 0, {}, FALSE}
{
}

CZaraRibbonBackstageViewPanel::~CZaraRibbonBackstageViewPanel()
{
    // The pages' windows go with the view: nothing is finished on them.
    if (m_pTransition != nullptr) {
        m_pTransition->Stop();
        delete m_pTransition;
    }
}

// At this level only the caption flag is taken over. Selection, page rectangle and transition stay
// this panel's own, since they refer to its own elements and window.
void CZaraRibbonBackstageViewPanel::CopyFrom(CZaraRibbonPanel& src)
{
    CZaraRibbonMainPanel::CopyFrom(src);
    if (auto* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewPanel, &src))
        m_bShowPageCaption = pSrc->m_bShowPageCaption;
}

// A null pPage gives a plain command: PageOf has no page to find, and OnSelectElement then leaves
// the shown page as it is.
CZaraRibbonButton* CZaraRibbonBackstageViewPanel::AddView(UINT nID, LPCTSTR lpszText, CZaraBaseRibbonElement* pPage)
{
    CZaraRibbonButton* pButton = AddCommand(nID, lpszText);
    if (pPage != nullptr)
        pButton->AddSubItem(pPage);
    return pButton;
}

CZaraRibbonButton* CZaraRibbonBackstageViewPanel::AddCommand(UINT nID, LPCTSTR lpszText)
{
    auto* pButton = new CZaraRibbonButton(nID, lpszText);
    pButton->SetBackstageViewMode(TRUE);
    // Add does nothing in this panel, so the button goes in through Insert; the current element
    // count as the index puts it at the end of the column.
    Insert(pButton, (int)m_arPanelElements.GetSize());
    return pButton;
}

CZaraBaseRibbonElement* CZaraRibbonBackstageViewPanel::PageOf(CZaraBaseRibbonElement* pCommand)
{
    return pCommand != nullptr ? pCommand->GetBackstageView() : nullptr;
}

// Null as long as the panel has no main button, so callers test the result before they use it.
CZaraRibbonBar* CZaraRibbonBackstageViewPanel::GetRibbonBar() const
{
    return m_pMainButton != nullptr ? m_pMainButton->GetParentRibbonBar() : nullptr;
}

// Does nothing for a page that is not an item form or whose caption rectangle is empty, so callers
// need not check for a caption first.
void CZaraRibbonBackstageViewPanel::RedrawCaptionOf(CZaraBaseRibbonElement* pCommand)
{
    auto* pPage = DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewItemForm, PageOf(pCommand));
    CWnd* pWnd = GetParentWnd();
    if (pPage != nullptr && pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && !pPage->GetCaptionRect().IsRectEmpty())
        pWnd->RedrawWindow(pPage->GetCaptionRect(), nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- layout

void CZaraRibbonBackstageViewPanel::SelectFirst()
{
    // The command states are brought up to date first, because both loops below pass over disabled
    // elements. The menu bar's owner is the target if it is a frame, otherwise its parent frame.
    if (auto* pMenuBar = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenuBar, GetParentWnd())) {
        CFrameWnd* pTarget = DYNAMIC_DOWNCAST(CFrameWnd, pMenuBar->GetOwner());
        if (pTarget == nullptr)
            pTarget = pMenuBar->GetParentFrame();
        if (pTarget != nullptr)
            pMenuBar->OnUpdateCmdUI(pTarget, FALSE);
    }
    CZaraBaseRibbonElement* pChosen = nullptr;
    if (CZaraRibbonBar* pBar = GetRibbonBar()) {
        int nIndex = pBar->GetBackstagePageIndex();
        if (nIndex == -1)
            nIndex = pBar->GetLastBackstagePageIndex();
        // The index counts only commands that have a page. With index 1 and the column page A,
        // plain command, page B, A lowers the index to 0, the plain command is skipped and B is
        // taken. If the command found is disabled, the loop still ends and the next loop chooses
        // instead.
        for (INT_PTR i = 0; nIndex >= 0 && i < m_arPanelElements.GetSize(); ++i) {
            CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
            if (PageOf(pElem) == nullptr)
                continue;
            if (nIndex-- == 0) {
                if (!pElem->IsDisabled())
                    pChosen = pElem;
                break;
            }
        }
    }
    for (INT_PTR i = 0; pChosen == nullptr && i < m_arPanelElements.GetSize(); ++i) {
        CZaraBaseRibbonElement* pElem = m_arPanelElements[i];
        if (!pElem->IsDisabled() && PageOf(pElem) != nullptr && !pElem->IsHidden())
            pChosen = pElem;
    }
    // With no candidate m_pSelected stays null, and the next Reposition that is not measuring
    // widths tries again.
    if (pChosen == nullptr)
        return;
    m_pSelected = pChosen;
    m_pSelected->m_nCheck = 1;
    // The keyboard starts from the selected command, unless some element is hot already.
    if (m_pHotElement == nullptr)
        m_pHotElement = m_pSelected;
}

void CZaraRibbonBackstageViewPanel::Reposition(CDC* pDC, const CRect& rect)
{
    CZaraRibbonMainPanel::Reposition(pDC, rect);
    // The opening selection waits for the first real layout; a pass that only measures widths must
    // not choose a page.
    if (m_pSelected == nullptr && !m_bMeasuringWidths)
        SelectFirst();
    m_rectPage = rect;
    m_rectPage.left = m_rectCommands.right;
    // Scrolling down moves the page up: with the panel's top at 50 and 30 pixels scrolled, the
    // page starts at 20. AdjustScrollBars sets the right and bottom edges afterwards.
    m_rectPage.top -= m_nFirstVisible;
    if (m_bMeasuringWidths)
        return;
    if (CZaraRibbonBar* pBar = GetRibbonBar())
        pBar->SetBackstageCommandsWidth(m_rectCommands.Width());
    // Runs before RepositionPage so that the page receives a rectangle already reduced by the
    // scroll bars. If the scroll position changes in there, Reposition is entered once more, and
    // that inner call's AdjustScrollBars returns at its guard.
    AdjustScrollBars();
    RepositionPage();
}

void CZaraRibbonBackstageViewPanel::RepositionPage()
{
    // During a page change the incoming command's page is the one to place, although m_pSelected
    // still names the old command.
    CZaraBaseRibbonElement* pCommand = m_pIncoming != nullptr ? m_pIncoming : m_pSelected;
    CZaraBaseRibbonElement* pPage = PageOf(pCommand);
    CZaraRibbonBar* pBar = GetRibbonBar();
    if (pPage == nullptr || m_pMainButton == nullptr)
        return;
    if (pBar != nullptr)
        m_bShowPageCaption = pBar->IsBackstagePageCaption();
    pPage->SetRect(m_rectPage);
    if (!m_bShowPageCaption) {
        // With captions off the page's text is cleared. With captions on, a page that has its own
        // text keeps it, and only an empty one takes the command's text.
        pPage->SetText(L"");
    } else if (pPage->GetText().IsEmpty()) {
        CString strText = pCommand->GetText();
        g_globalUtils.FixMenuAmpersands(strText, TRUE);
        pPage->SetText(strText);
    }
    // A layout while the snapshots move (the size a new form posts) leaves
    // the incoming form hidden; the end of the transition places it.
    if (!HasBarWindow(pBar) || IsPageTransitionRunning())
        return;
    BarFontDC dc(pBar);
    // The page takes up its new rectangle before it is measured; m_sizePage is what
    // AdjustScrollBars later compares with the panel.
    pPage->OnAfterChangeRect(dc.Get());
    m_sizePage = pPage->GetSize(dc.Get());
    if (auto* pSheetPage = DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewItemPropertySheet, pPage)) {
        auto* pSheet = dynamic_cast<CZaraPropertySheet*>(pSheetPage->GetFormWnd());
        // A sheet with a header needs room for it beyond the page's own size: 400 for the page and
        // 30 for the header make 430.
        if (pSheetPage->IsHeader() && pSheet != nullptr)
            m_sizePage.cy += pSheet->GetHeaderHeight();
    }
    // Reached with an incoming page while no animation covers an area yet, as in the placement
    // StartPageTransition makes before it starts one.
    if (m_pIncoming != nullptr)
        RedrawElement(pPage);
}

// ---- selection

void CZaraRibbonBackstageViewPanel::OnSelectElement(CZaraBaseRibbonElement* pElement)
{
    // Forgets any incoming command first, since RepositionPage would otherwise place that one's
    // page instead of the new selection's.
    m_pIncoming = nullptr;
    if (pElement == nullptr || pElement->IsDisabled())
        return;
    BOOL bRedrawCaption = FALSE;
    if (pElement != m_pSelected && PageOf(pElement) != nullptr) {
        if (m_pSelected != nullptr) {
            // The settings are read from the bar at each page change, so a new effect or time
            // applies from the next change on.
            if (CZaraRibbonBar* pBar = GetRibbonBar()) {
                m_nTransitionEffect = pBar->GetBackstagePageTransitionEffect();
                m_nTransitionTime = pBar->GetBackstagePageTransitionTime();
            }
            // Only a click animates, and never in a high-contrast scheme.
            // The click's leave is used up by an attempt, not by a click
            // that changed no page.
            const BOOL bAnimate = m_bAnimateNext && m_nTransitionEffect != 0 &&
                                  !g_globalData.m_bIsBlackHighContrast && !g_globalData.m_bIsWhiteHighContrast;
            if (bAnimate) {
                m_bAnimateNext = FALSE;
                // On TRUE the old command remains m_pSelected until OnPageTransitionFinished; on
                // FALSE the code below makes the change at once.
                if (StartPageTransition(pElement))
                    return;
            }
            bRedrawCaption = !bAnimate && m_bShowPageCaption;
            // Must come before m_pSelected is replaced, because DropSelection works on the command
            // that m_pSelected still names.
            DropSelection();
        }
        m_pSelected = pElement;
        m_pSelected->m_nCheck = 1;
        CWnd* pWnd = GetParentWnd();
        const BOOL bWnd = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr;
        // Holds back painting while the page is placed twice. Turning it on again repaints nothing
        // by itself, hence the full redraw with all children after it.
        if (bWnd)
            pWnd->SetRedraw(FALSE);
        // The first call measures the new page, AdjustScrollBars turns that size into bars and a
        // smaller m_rectPage, and the second call gives the page what is left. With a panel 800
        // wide, commands 200 and a page 700, 900 are needed, so a horizontal bar takes its height
        // from the page.
        RepositionPage();
        AdjustScrollBars();
        RepositionPage();
        if (bWnd) {
            pWnd->SetRedraw(TRUE);
            pWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
        RedrawElement(m_pSelected);
    }
    if (bRedrawCaption && m_pSelected != nullptr)
        RedrawCaptionOf(m_pSelected);
}

BOOL CZaraRibbonBackstageViewPanel::StartPageTransition(CZaraBaseRibbonElement* pNew)
{
    zara::PageTransitionMaker pfnMaker = zara::GetPageTransitionMaker();
    auto* pOldPage = DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewItemForm, PageOf(m_pSelected));
    auto* pNewPage = DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewItemForm, PageOf(pNew));
    CWnd* pParent = GetParentWnd();
    if (pfnMaker == nullptr || pOldPage == nullptr || pNewPage == nullptr || pOldPage->GetFormWnd() == nullptr ||
        pOldPage->GetFormWnd()->GetSafeHwnd() == nullptr || pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
        return FALSE;
    // The transition object is kept from change to change and made anew only when effect or time
    // differ from those it was made with. If the maker returns null, the pointer stays null and
    // the next attempt asks again.
    if (m_pTransition == nullptr || m_transition.nEffect != m_nTransitionEffect ||
        m_transition.nDuration != m_nTransitionTime) {
        delete m_pTransition;
        m_transition = zara::PageTransitionSettings{m_nTransitionEffect, m_nTransitionTime, 0, {}, FALSE};
        m_pTransition = pfnMaker(m_transition, this);
        if (m_pTransition == nullptr)
            return FALSE;
    }

    // The incoming page is placed (and its form made) with the parent's
    // drawing off, then both forms make way for the snapshots.
    m_pIncoming = pNew;
    pParent->SetRedraw(FALSE);
    RepositionPage();
    CWnd* pOldForm = pOldPage->GetFormWnd();
    // Read after RepositionPage, since that placement is what makes the form of a page not shown
    // before.
    CWnd* pNewForm = pNewPage->GetFormWnd();
    BOOL bStarted = FALSE;
    if (pNewForm != nullptr && pNewForm->GetSafeHwnd() != nullptr) {
        pOldForm->ShowWindow(SW_HIDE);
        pNewForm->ShowWindow(SW_HIDE);
        m_clrTransitionBack = CZaraVisualManager::GetInstance()->IsBackstageCommandThemed() ? RGB(255, 255, 255)
                                                                                           : g_globalData.m_clrBarFace;
        // The check marks move when the animation starts, while m_pSelected itself changes only
        // when it ends.
        pNew->m_nCheck = 1;
        m_pSelected->m_nCheck = 0;
        // A command above the old one brings its page in from the other side.
        const BOOL bBackward = pNew->GetRect().top < m_pSelected->GetRect().top;
        bStarted = m_pTransition->StartBetween(pParent, pOldForm->GetSafeHwnd(), pNewForm->GetSafeHwnd(), bBackward,
                                               m_rectPanel.Width(), m_clrTransitionBack);
    }
    // Clearing m_pIncoming and turning the parent's drawing on again lets OnSelectElement go on
    // with the direct change, which sets the marks and places the page itself.
    if (!bStarted) {
        m_pIncoming = nullptr;
        pParent->SetRedraw(TRUE);
        return FALSE;
    }
    RedrawElement(m_pSelected);
    RedrawElement(pNew);
    // The caption strip stays in place while the pages move.
    if (m_bShowPageCaption) {
        // The old page is still the selected one and owns the visible caption strip, so it shows
        // the new page's text until the animation ends.
        pOldPage->SetCaptionText(pNewPage->GetText());
        RedrawCaptionOf(m_pSelected);
    }
    return TRUE;
}

// Needs a selected command. An empty rectangle followed by OnAfterChangeRect makes the page give
// up its place; m_pSelected is left for the caller to replace.
void CZaraRibbonBackstageViewPanel::DropSelection()
{
    if (CZaraBaseRibbonElement* pOldPage = PageOf(m_pSelected)) {
        pOldPage->SetRect(CRect(0, 0, 0, 0));
        pOldPage->OnAfterChangeRect(nullptr);
    }
    m_pSelected->m_nCheck = 0;
    RedrawElement(m_pSelected);
}

BOOL CZaraRibbonBackstageViewPanel::IsPageTransitionRunning() const
{
    // An incoming command alone is not enough: StartPageTransition sets it before its own
    // placement, and RepositionPage must still do its full work then. The non-empty page rectangle
    // marks the real start.
    return m_pIncoming != nullptr && m_pTransition != nullptr && !m_pTransition->GetPageRect().IsRectEmpty();
}

CRect CZaraRibbonBackstageViewPanel::GetTransitionRect() const
{
    return IsPageTransitionRunning() ? m_pTransition->GetPageRect() : CRect(0, 0, 0, 0);
}

void CZaraRibbonBackstageViewPanel::FinishPageTransition()
{
    if (!IsPageTransitionRunning())
        return;
    m_pTransition->Stop();
    OnPageTransitionFinished();
}

void CZaraRibbonBackstageViewPanel::OnPageTransitionFinished()
{
    // A second call for the same change finds no incoming command and returns, so the selection is
    // switched once.
    CZaraBaseRibbonElement* pIncoming = m_pIncoming;
    if (pIncoming == nullptr)
        return;
    // Cleared first: from here on the layout places the new page for good.
    m_pIncoming = nullptr;
    if (m_pSelected != nullptr)
        DropSelection();
    m_pSelected = pIncoming;
    m_pSelected->m_nCheck = 1;
    RepositionPage();
    AdjustScrollBars();
    RepositionPage();
    RedrawElement(m_pSelected);
}

CZaraBaseRibbonElement* CZaraRibbonBackstageViewPanel::OnLButtonDown(CPoint point)
{
    CZaraBaseRibbonElement* pElem = CZaraRibbonMainPanel::OnLButtonDown(point);
    if (pElem == nullptr || pElem->IsDisabled())
        return nullptr;
    if (IsPageTransitionRunning()) {
        // The click ends the animation on its page, then counts only on a command.
        FinishPageTransition();
        // The finished change may have laid the commands out anew, so the point is tested again
        // against the element's present rectangle.
        if (!pElem->GetRect().PtInRect(point))
            return nullptr;
    } else {
        // Set only when no animation was running. The flag was cleared when the running one began,
        // so a click that cuts it short shows its own page directly.
        m_bAnimateNext = TRUE;
    }
    OnSelectElement(pElem);
    return pElem;
}

BOOL CZaraRibbonBackstageViewPanel::OnKey(UINT nChar)
{
    // Keys are taken without effect while pages move, so the selection cannot change under the
    // animation.
    if (IsPageTransitionRunning())
        return TRUE;
    CWnd* pWnd = GetParentWnd();
    // Tab or Right moves the focus from the hot command into its page, provided that page already
    // has a form window.
    if ((nChar == VK_TAB || nChar == VK_RIGHT) && m_pHotElement != nullptr) {
        auto* pPage = DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewItemForm, PageOf(m_pHotElement));
        if (pPage != nullptr && pPage->GetFormWnd() != nullptr && pPage->GetFormWnd()->GetSafeHwnd() != nullptr) {
            pPage->GetFormWnd()->SetFocus();
            return FALSE;
        }
    }
    if (!CZaraRibbonPanel::OnKey(nChar))
        return FALSE;
    // Home, Up and Down only move the hot element; other keys the base handles also select it.
    // OnSelectElement accepts a null hot element.
    if (nChar != VK_HOME && nChar != VK_UP && nChar != VK_DOWN)
        OnSelectElement(m_pHotElement);
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->SetFocus();
    return TRUE;
}

// ---- drawing and scrolling

void CZaraRibbonBackstageViewPanel::OnDraw(CDC* pDC)
{
    CZaraRibbonMainPanel::OnDraw(pDC);
    if (pDC == nullptr)
        return;
    if (IsPageTransitionRunning()) {
        // Painted after the base so that the background covers the page area, with the moving
        // snapshots on top of it.
        CZaraVisualManager::GetInstance()->OnFillBackstageBackground(pDC, nullptr, GetTransitionRect());
        m_pTransition->Draw(pDC);
    }
    if (!m_rectCorner.IsRectEmpty())
        pDC->FillSolidRect(m_rectCorner, g_globalData.m_clrBtnLight);
}

void CZaraRibbonBackstageViewPanel::AdjustScrollBars()
{
    // Reposition, called further down, calls this method again; without the guard the two would
    // nest.
    if (m_bInAdjustScrollBars)
        return;
    m_bInAdjustScrollBars = TRUE;
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cy = ::GetSystemMetrics(SM_CYHSCROLL);
    const int nVertOld = m_nFirstVisible;
    const int nHorzOld = m_nFirstVisibleHorz;
    m_rectCorner.SetRectEmpty();
    // Starts from the panel's full edges each time, so the strip of a bar that is no longer needed
    // returns to the page.
    m_rectPage.right = m_rectPanel.right;
    m_rectPage.bottom = m_rectPanel.bottom;

    // The commands scroll sideways with the page, so their width counts: a page of 700 beside
    // commands of 200 needs 900.
    const int nNeededWidth = m_sizePage.cx + m_rectCommands.Width();
    const BOOL bHorz = m_pHorzScrollBar != nullptr && m_pHorzScrollBar->GetSafeHwnd() != nullptr &&
                       nNeededWidth > m_rectPanel.Width();
    // Shows a bar at the rectangle with the range, or hides it; the position
    // then stays within the range, else goes back to 0.
    auto place = [](CScrollBar* pBar, BOOL bShow, const CRect& rectBar, int nRange, int nPage, int& nPos) {
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || !bShow) {
            if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
                pBar->ShowWindow(SW_HIDE);
            // A position left over from a hidden bar would keep the content shifted with no means
            // to scroll it back.
            nPos = 0;
            return;
        }
        pBar->SetWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, nRange, (UINT)nPage};
        pBar->SetScrollInfo(&si, TRUE);
        pBar->ShowWindow(SW_SHOWNOACTIVATE);
        pBar->RedrawWindow();
        nPos = std::min(nPos, nRange);
    };
    // One vertical bar serves both columns, so the taller decides: a page of 500 beside commands
    // of 640 needs 640.
    const int nNeededHeight = std::max<int>(m_sizePage.cy, m_nContentHeight);
    const BOOL bVert = m_pVertScrollBar != nullptr && m_pVertScrollBar->GetSafeHwnd() != nullptr &&
                       m_rectPanel.Height() < nNeededHeight;
    place(m_pVertScrollBar, bVert,
          CRect(CPoint(m_rectPanel.right - cx, m_rectPanel.top), CSize(cx, m_rectPanel.Height() - (bHorz ? cy : 0))),
          nNeededHeight, m_rectPanel.Height(), m_nFirstVisible);
    if (bVert)
        m_rectPage.right -= cx;
    place(m_pHorzScrollBar, bHorz,
          CRect(CPoint(m_rectPanel.left, m_rectPanel.bottom - cy), CSize(m_rectPanel.Width() - (bVert ? cx : 0), cy)),
          nNeededWidth, m_rectPanel.Width(), m_nFirstVisibleHorz);
    if (bHorz)
        m_rectPage.bottom -= cy;
    // The square between the two bars belongs to neither, and OnDraw fills it. It reaches one
    // pixel further left and up than the bars' sizes: right edge 800 and bar width 17 give 782.
    if (bVert && bHorz)
        m_rectCorner.SetRect(m_rectPanel.right - cx - 1, m_rectPanel.bottom - cy - 1, m_rectPanel.right,
                             m_rectPanel.bottom);

    CZaraRibbonBar* pBar = GetRibbonBar();
    if ((nVertOld != m_nFirstVisible || nHorzOld != m_nFirstVisibleHorz) && m_pMainButton != nullptr &&
        HasBarWindow(pBar)) {
        {
            // The inner block gives the DC back before the parent window is redrawn.
            BarFontDC dc(pBar);
            Reposition(dc.Get(), m_rectPanel);
        }
        if (CWnd* pWnd = GetParentWnd(); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->RedrawWindow();
        pBar->SetBackstageHorzScrollPos(m_nFirstVisibleHorz);
    }
    // Reported on each run, whether or not a position changed; the bar ignores a value it already
    // has.
    if (m_pMainButton != nullptr && pBar != nullptr)
        pBar->SetBackstageHorzScrollVisible(bHorz);
    m_bInAdjustScrollBars = FALSE;
}
