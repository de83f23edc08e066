/*
 * Draws one category's tab, turns clicks, key tips and accessibility calls into category switches,
 * and describes the tab to screen readers. The tab keeps little state of its own: the name, the
 * activity and the bar are asked of the category in m_pParent at each call, and whether the ribbon
 * is minimised is read from the lowest bit of the bar's hide flags. GetBar doubles as a guard,
 * since a bar it returns proves that there is a category too. Closing a popup can destroy the bar
 * or this tab, so a life check comes before either is used again.
 */
#include "CZaraRibbonTab.h"
#include "CZaraAliveCheck.h"

#include "CZaraMDIFrameWnd.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonCategory.h"
#include "CZaraVisualManager.h"
#include "ZaraRibbonAccessibility.h"
#include "ZaraRibbonMessages.h"

IMPLEMENT_DYNCREATE(CZaraRibbonTab, CZaraBaseRibbonElement)

CZaraRibbonTab::CZaraRibbonTab() : m_bIsTruncated(FALSE), m_dwContextValue(0), m_nContextWidth(0) {}

CZaraRibbonTab::~CZaraRibbonTab() = default;

CZaraRibbonBar* CZaraRibbonTab::GetBar() const
{
    return m_pParent != nullptr ? m_pParent->GetParentRibbonBar() : nullptr;
}

CString CZaraRibbonTab::GetToolTipText() const
{
    // A tip is given only for a label that was cut short; otherwise the text is empty.
    if (!m_bIsTruncated || m_pParent == nullptr)
        return CString();
    CString strName = m_pParent->GetDisplayName();
    // An ampersand marks the access key in the name, so "&Home" is shown as "Home".
    strName.Remove(L'&');
    return strName;
}

void CZaraRibbonTab::CopyFrom(const CZaraBaseRibbonElement& src)
{
    CZaraBaseRibbonElement::CopyFrom(src);
    // A source that is not a tab gives only what the base copies. The cast drops const just
    // because DYNAMIC_DOWNCAST takes a plain pointer; the source is not changed.
    if (const CZaraRibbonTab* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonTab, const_cast<CZaraBaseRibbonElement*>(&src))) {
        m_dwContextValue = pSrc->m_dwContextValue;
        m_nContextWidth = pSrc->m_nContextWidth;
    }
}

// Callers check m_pParent first and pass DT_CALCRECT, which makes DrawText shrink rectText to the
// text instead of drawing. The spare width is split between both sides: a tab 80 wide with a text
// 60 wide gets an inset of 10. If the text nearly fills the tab or is wider than it, as with 76 or
// 90 in 80, the inset is 4, so the label never touches the tab's edges.
CRect CZaraRibbonTab::GetLabelRect(CDC* pDC, UINT uiFormat) const
{
    const CString strLabel = m_pParent->GetDisplayName(TRUE);
    CRect rectText = m_rect;
    pDC->DrawText(strLabel, rectText, uiFormat);
    int nInset = (m_rect.Width() - rectText.Width()) / 2;
    if (nInset <= 3)
        nInset = 4;
    CRect rectLabel = m_rect;
    rectLabel.DeflateRect(nInset, 0);
    // Only the top moves, so text centred vertically in this rectangle sits lower than the tab's
    // middle by half the margin.
    rectLabel.top += CZaraVisualManager::GetInstance()->GetRibbonCategoryTabMargin();
    return rectLabel;
}

void CZaraRibbonTab::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty() || m_pParent == nullptr)
        return;
    CZaraRibbonBar* pBar = GetBar();
    const BOOL bBackstage = pBar != nullptr && pBar->IsBackstageActive();
    // While the backstage view is open no tab is drawn active, not even the active category's.
    // Otherwise a tab whose popup is open counts as active too.
    const BOOL bActive = (m_pParent->IsActive() || IsDroppedDown()) && !bBackstage;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // The look draws the tab before the label is tested for being empty, so a tab without a name
    // still gets its background. It also chooses the colour of the text.
    const COLORREF clrText = pLook->OnDrawRibbonCategoryTab(pDC, this, bActive);
    const CString strLabel = m_pParent->GetDisplayName(TRUE);
    if (strLabel.IsEmpty())
        return;
    m_nGlassGlowSize = 0;
    const CRect rectLabel = GetLabelRect(pDC, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    DoDrawText(pDC, strLabel, rectLabel, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, clrText);
}

BOOL CZaraRibbonTab::IsContextual() const
{
    // A context colour of 0 stands for no context.
    return m_pParent != nullptr && m_pParent->GetContextColor() != 0;
}

CRect CZaraRibbonTab::GetKeyTipRect(CDC* pDC, BOOL bIsMenu)
{
    const CSize size = GetKeyTipSize(pDC);
    if (size == CSize(0, 0) || m_rect.IsRectEmpty() || m_pParent == nullptr)
        return CRect(0, 0, 0, 0);
    const CRect rectLabel = GetLabelRect(pDC, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    // With the label centred at x = 100, a key tip of 16 by 14 and the tab's bottom at 50, the
    // result is (92, 48, 108, 62).
    const int nLeft = rectLabel.CenterPoint().x - size.cx / 2;
    // Centred under the label, overlapping the tab's bottom by 2 pixels.
    return CRect(nLeft, m_rect.bottom - 2, nLeft + size.cx, m_rect.bottom + size.cy - 2);
}

void CZaraRibbonTab::Redraw()
{
    CZaraRibbonBar* pBar = GetBar();
    if (m_rect.IsRectEmpty() || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    CRect rect = m_rect;
    // The bar repaints 10 pixels around the tab as well, and RDW_UPDATENOW has it done before this
    // returns.
    rect.InflateRect(10, 10);
    pBar->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraRibbonTab::OnLButtonDown(CPoint /*point*/)
{
    CZaraRibbonBar* pBar = GetBar();
    if (pBar == nullptr)
        return;
    pBar->SetActiveCategory(m_pParent, FALSE);
    CZaraMDIFrameWnd::ReactivateTearOffFrame();
}

BOOL CZaraRibbonTab::OnKey(BOOL /*bIsMenuKey*/)
{
    if (IsDisabled() || m_pParent == nullptr)
        return FALSE;
    // A tab shown in a menu bar switches nothing here and just answers TRUE.
    if (m_pParent->GetParentMenuBar() != nullptr)
        return TRUE;
    CZaraRibbonBar* pBar = GetBar();
    if (pBar == nullptr)
        return FALSE;
    pBar->SetActiveCategory(m_pParent, FALSE);
    // Key tips follow only if the category's panels are in view: not on a minimised ribbon, nor
    // when the bar ended up without an active category.
    if ((pBar->GetHideFlags() & 1) == 0 && !pBar->IsNoActiveCategory())
        pBar->ShowKeyTips(m_pParent, TRUE);
    return FALSE;
}

BOOL CZaraRibbonTab::OnAccDefaultAction()
{
    CZaraRibbonBar* pBar = GetBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    if (!pBar->IsStatusBar() && (pBar->GetHideFlags() & 1) != 0) {
        // As a click would: the category opens in its popup. The press
        // closes what was open, and a notice of that may close the frame.
        const LPARAM lPoint = MAKELPARAM(m_rect.left, m_rect.top);
        // The press may destroy the bar, so the release is sent only if it still lives. Either way
        // the action was carried out, hence TRUE.
        CZaraAliveCheck barAlive(pBar);
        pBar->SendMessage(WM_LBUTTONDOWN, 0, lPoint);
        if (barAlive.IsGone())
            return TRUE;
        pBar->SendMessage(WM_LBUTTONUP, 0, lPoint);
        return TRUE;
    }
    pBar->SetActiveCategory(m_pParent, FALSE);
    return TRUE;
}

void CZaraRibbonTab::OnLButtonDblClk(CPoint point)
{
    // Only the active category's tab toggles the ribbon; a double click on another tab does
    // nothing here.
    if (m_pParent == nullptr || !m_pParent->IsActive())
        return;
    // The first click of the pair activated the category.
    if (m_pParent->GetActivationTime() >= 0 &&
        (long)clock() - m_pParent->GetActivationTime() < (long)::GetDoubleClickTime() * CLOCKS_PER_SEC / 1000)
        return;
    // The test above compares clock ticks, so the double-click time is converted from
    // milliseconds: 500 ms at 1000 ticks a second gives 500 ticks, and a category activated 200
    // ticks ago ends the call. A negative activation time skips that test.
    CZaraRibbonBar* pBar = GetBar();
    if (pBar == nullptr || !pBar->CanMinimize())
        return;
    const BOOL bMinimised = (pBar->GetHideFlags() & 1) != 0;
    if (bMinimised && IsDroppedDown()) {
        // The popup's closing notice may close the frame or take the
        // category away, and this tab with it.
        CZaraAliveCheck alive(pBar, Lifeline());
        ClosePopup();
        if (alive.IsGone())
            return;
    }
    // The old state is the argument: a minimised ribbon gets its panels back, a full one loses
    // them.
    m_pParent->ShowRibbonPanels(bMinimised);
    if (pBar->GetSafeHwnd() == nullptr)
        return;
    if (CFrameWnd* pFrame = pBar->GetParentFrame()) {
        pFrame->RecalcLayout();
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // The flags are read again so that the frame hears the state reached: 1 for minimised, 0
        // for full.
        pFrame->SendMessage(ZARA_ON_TOGGLE_RIBBON_MINIMIZE_STATE, (pBar->GetHideFlags() & 1) != 0 ? 1 : 0, 0);
    }
}

// ---- accessibility

BOOL CZaraRibbonTab::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    CZaraRibbonBar* pBar = GetBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    // The base goes first because the fields below overwrite its answers; the state is assigned,
    // not added to, so none of the base's state bits remain.
    if (!CZaraBaseRibbonElement::FillAccessibleData(pParent, data))
        return FALSE;
    data.m_dwState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    // Minimised, the tab acts as a button with a popup, which the action opens or closes.
    // Otherwise it is one of a row of pages, selected while its category is active.
    if ((pBar->GetHideFlags() & 1) != 0) {
        data.m_dwState |= STATE_SYSTEM_HASPOPUP;
        data.m_strDefaultAction = L"Open";
        if (IsDroppedDown()) {
            data.m_dwState |= STATE_SYSTEM_PRESSED | STATE_SYSTEM_SELECTED;
            data.m_strDefaultAction = L"Close";
        }
    } else {
        if (m_pParent->IsActive())
            data.m_dwState |= STATE_SYSTEM_SELECTED;
        data.m_strDefaultAction = L"Switch";
    }
    if (IsHighlighted())
        data.m_dwState |= STATE_SYSTEM_FOCUSED;
    data.m_strName = m_pParent->GetDisplayName();
    data.m_nRole = ROLE_SYSTEM_PAGETAB;
    // The keys are pressed one after the other, not together: for the key tip H this reads "Alt,
    // H".
    data.m_strKeyboardShortcut = L"Alt, " + m_strKeys;
    return TRUE;
}

HRESULT CZaraRibbonTab::get_accParent(IDispatch** ppdispParent)
{
    CZaraRibbonBar* pBar = GetBar();
    if (ppdispParent == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return E_INVALIDARG;
    *ppdispParent = pBar->GetTabsGroup().GetAccessible();
    return *ppdispParent != nullptr ? S_OK : S_FALSE;
}

HRESULT CZaraRibbonTab::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr)
        return E_INVALIDARG;
    // Set before the further checks, so that every answer without a target leaves an empty result.
    pvarEndUpAt->vt = VT_EMPTY;
    if (varStart.vt != VT_I4)
        return E_INVALIDARG;
    CZaraRibbonBar* pBar = GetBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || varStart.lVal != CHILDID_SELF)
        return S_FALSE;
    int nStep = 0;
    switch (navDir) {
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS: nStep = -1; break;
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT: nStep = 1; break;
    default: return S_FALSE;
    }
    // The tabs group holds the tabs of the shown categories.
    int nIndex = pBar->GetCategoryIndex(m_pParent);
    // Hidden categories are stepped over: from index 0 with 1 hidden, a step right lands on 2.
    // There is no wrap, so going past either end answers S_FALSE.
    for (nIndex += nStep; nIndex >= 0 && nIndex < pBar->GetCategoryCount(); nIndex += nStep) {
        CZaraRibbonCategory* pCategory = pBar->GetCategory(nIndex);
        if (!pBar->IsCategoryShown(pCategory))
            continue;
        IDispatch* pDispatch = pCategory->GetTab().GetAccessible();
        if (pDispatch == nullptr)
            return S_FALSE;
        pvarEndUpAt->vt = VT_DISPATCH;
        pvarEndUpAt->pdispVal = pDispatch;
        return S_OK;
    }
    return S_FALSE;
}

HRESULT CZaraRibbonTab::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    // The tab has no children, so only CHILDID_SELF gets a text. The string is allocated for the
    // caller, who frees it.
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF || pszDefaultAction == nullptr)
        return S_FALSE;
    *pszDefaultAction = ::SysAllocString(L"Switch");
    return S_OK;
}

HRESULT CZaraRibbonTab::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    CZaraRibbonBar* pBar = GetBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        CRect rect = m_rect;
        // m_rect is in the bar's client coordinates, while accessibility clients expect screen
        // coordinates.
        pBar->ClientToScreen(&rect);
        return zara::ribbon::AnswerLocation(rect, pxLeft, pyTop, pcxWidth, pcyHeight);
    }
    return S_OK;
}

HRESULT CZaraRibbonTab::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    // The point is not looked at: with no children inside the tab, the answer is the tab itself.
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}
