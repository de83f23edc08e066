/*
 * Runs a pane whose groups each hold one tool page as a window task, and keeps page heights, the
 * search filter and the single selected tool in step. A page reports a click to OnClickTool, which
 * posts a command to the owner and clears the other pages. Typing in the search box leads through
 * OnSearchChange to SetFilter, which marks buttons visible or hidden page by page; AdjustLayout
 * then turns those marks into task heights and group visibility. Pages are found through the
 * task's window handle, so a group whose task window is not a page is skipped.
 */
#include "CZaraToolBoxEx.h"

#include <oleacc.h>

#include "CZaraGlobalData.h"
#include "CZaraTasksPaneGroupItem.h"
#include "CZaraTasksPaneTaskItem.h"
#include "CZaraTasksPaneToolBar.h"
#include "CZaraToolBoxButton.h"
#include "CZaraToolBoxPage.h"
#include "CZaraVisualManager.h"

namespace {

const UINT kSearchBoxId = 1;

}  // namespace

IMPLEMENT_DYNCREATE(CZaraToolBoxEx, CZaraTasksPane)

BEGIN_MESSAGE_MAP(CZaraToolBoxEx, CZaraTasksPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
    ON_EN_CHANGE(kSearchBoxId, &CZaraToolBoxEx::OnSearchChange)
END_MESSAGE_MAP()

CZaraToolBoxEx::CZaraToolBoxEx() : m_bSearchBox(FALSE)
{
    // The pages bring their own spacing: no margins, group spacing or
    // caption offsets of the look, no task margins around the pages.
    m_nVertMargin = 0;
    m_nHorzMargin = 0;
    m_nGroupVertOffset = 0;
    m_nGroupCaptionHorzOffset = 0;
    m_nGroupCaptionVertOffset = 0;
    m_bWindowsUseTaskMargins = FALSE;
    m_bAnimationEnabled = TRUE;
}

CZaraToolBoxEx::~CZaraToolBoxEx() = default;

int CZaraToolBoxEx::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 from WM_CREATE makes window creation fail, so the base's failure is passed on
    // before anything else is set up.
    if (CZaraTasksPane::OnCreate(lpCreateStruct) == -1)
        return -1;
    EnableScrollButtons(FALSE);
    return 0;
}

DWORD CZaraToolBoxEx::GetControlBarStyleBits() const
{
    return CZaraDockingControlBar::GetControlBarStyleBits();
}

// ---- pages

int CZaraToolBoxEx::AddToolsPage(CZaraToolBoxPage* pPage, LPCTSTR lpszCaption)
{
    // The pane's window must exist first, because it becomes the parent of the page.
    if (pPage == nullptr || GetSafeHwnd() == nullptr)
        return -1;
    // The links are set before Create, as creation can already send WM_SIZE and the page's handler
    // then reads m_pToolBox.
    pPage->m_pToolBoxEx = this;
    pPage->m_pToolBox = nullptr;
    if (pPage->GetSafeHwnd() == nullptr &&
        !pPage->Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0, 0))
        return -1;
    // The window text also serves as the page's accessible name.
    pPage->SetWindowText(lpszCaption);
    const int nGroup = AddGroup(0, lpszCaption);
    // The task starts with height 0; AdjustLayout replaces it with the page's required height.
    if (nGroup < 0 || AddWindow(nGroup, pPage->GetSafeHwnd(), 0) < 0)
        return -1;
    return nGroup;
}

// Matches by window handle over all groups, hidden ones included, so the result fits GetPage with
// bVisibleOnly left FALSE. A page without a window gives -1 and cannot match a task whose handle
// is null.
int CZaraToolBoxEx::GetPageIndex(const CZaraToolBoxPage* pPage) const
{
    if (pPage == nullptr)
        return -1;
    for (int i = 0; i < GetGroupCount(); i++) {
        const CZaraTasksPaneTaskItem* pTask = GetTask(i, 0);
        if (pTask != nullptr && pTask->m_hwndTask != nullptr && pTask->m_hwndTask == pPage->GetSafeHwnd())
            return i;
    }
    return -1;
}

int CZaraToolBoxEx::GetPageCount(BOOL bVisibleOnly) const
{
    // Group visibility matters only while a filter is set; without one, the hidden group of an
    // empty page is still counted, as in GetPage.
    if (!bVisibleOnly || m_strFilter.IsEmpty())
        return GetGroupCount();
    int nCount = 0;
    for (int i = 0; i < GetGroupCount(); i++)
        if (GetGroup(i)->m_bVisible)
            nCount++;
    return nCount;
}

CZaraToolBoxPage* CZaraToolBoxEx::GetPage(int nIndex, BOOL bVisibleOnly) const
{
    const BOOL bCountVisible = bVisibleOnly && !m_strFilter.IsEmpty();
    int nSeen = 0;
    for (int i = 0; i < GetGroupCount(); i++) {
        if (bCountVisible && !GetGroup(i)->m_bVisible)
            continue;
        // nSeen numbers just the groups that count: with a filter hiding group 0 of three, index 0
        // with bVisibleOnly yields group 1.
        if (nSeen++ != nIndex)
            continue;
        const CZaraTasksPaneTaskItem* pTask = GetTask(i, 0);
        return pTask != nullptr ? DYNAMIC_DOWNCAST(CZaraToolBoxPage, CWnd::FromHandlePermanent(pTask->m_hwndTask))
                                : nullptr;
    }
    return nullptr;
}

int CZaraToolBoxEx::DeselectOtherPages(int nPage)
{
    // An nPage of -1 clears every page. SelectButton does not report back to OnClickTool, so this
    // cannot recurse.
    const int nCount = GetPageCount();
    for (int i = 0; i < nCount; i++) {
        if (i == nPage)
            continue;
        if (CZaraToolBoxPage* pPage = GetPage(i)) {
            pPage->SelectButton(-1);
            pPage->SetHot(-1);
            pPage->HighlightButton(-1);
        }
    }
    return nCount;
}

void CZaraToolBoxEx::OnClickTool(int nPage, int /*nButton*/)
{
    // Posted, not sent, so the owner handles it after this click is finished. The message carries
    // only the pane's id and window; the page has already recorded the new selection by now.
    if (CWnd* pOwner = GetOwner())
        pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(GetSafeHwnd()));
    DeselectOtherPages(nPage);
}

BOOL CZaraToolBoxEx::OnShowToolContextMenu(CPoint /*point*/, CZaraToolBoxPage* /*pPage*/, int /*nButton*/)
{
    // FALSE means not handled, and the caller goes on to its default handling; an override that
    // shows a menu returns TRUE.
    return FALSE;
}

// ---- layout and the search

void CZaraToolBoxEx::AdjustLayout()
{
    for (int i = 0; i < GetGroupCount(); i++) {
        CZaraTasksPaneGroupItem* pGroup = GetGroup(i);
        CZaraTasksPaneTaskItem* pTask = GetTask(i, 0);
        CZaraToolBoxPage* pPage = pTask != nullptr
            ? DYNAMIC_DOWNCAST(CZaraToolBoxPage, CWnd::FromHandlePermanent(pTask->m_hwndTask))
            : nullptr;
        if (pPage == nullptr)
            continue;
        // A page whose buttons are all filtered out needs height 0, which hides its whole group.
        // Heights are stored before RefreshLayout so that it works with the new values.
        const int nHeight = pPage->GetRequiredHeight();
        pTask->m_nWindowHeight = nHeight;
        pGroup->m_bVisible = nHeight > 0;
    }
    if (GetSafeHwnd() == nullptr)
        return;
    RefreshLayout(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CZaraToolBoxEx::OnSize(UINT nType, int cx, int cy)
{
    CZaraTasksPane::OnSize(nType, cx, cy);
    AdjustLayout();
}

void CZaraToolBoxEx::SetTaskWindowOffset(HWND hwnd, int nOffset)
{
    // The page shifts its buttons inside its own window by this pixel offset; any other window is
    // ignored.
    if (CZaraToolBoxPage* pPage = DYNAMIC_DOWNCAST(CZaraToolBoxPage, CWnd::FromHandlePermanent(hwnd)))
        pPage->SetScrollOffset(nOffset);
}

void CZaraToolBoxEx::SetFilter(LPCTSTR lpszText)
{
    m_strFilter = lpszText != nullptr ? lpszText : L"";
    // Buttons compare with upper-cased labels, so the filter is upper-cased here. Typing "  pen "
    // gives "PEN", and blanks alone give an empty filter that shows everything.
    m_strFilter.MakeUpper();
    m_strFilter.Trim();
    for (int i = 0; i < GetGroupCount(); i++) {
        CZaraTasksPaneGroupItem* pGroup = GetGroup(i);
        const CZaraTasksPaneTaskItem* pTask = GetTask(i, 0);
        CZaraToolBoxPage* pPage = pTask != nullptr
            ? DYNAMIC_DOWNCAST(CZaraToolBoxPage, CWnd::FromHandlePermanent(pTask->m_hwndTask))
            : nullptr;
        if (pPage == nullptr)
            continue;
        // SetFilter has to run for every page, so it stands first in the condition. A collapsed
        // group with a match is opened; clearing the filter does not collapse it again.
        if (pPage->SetFilter(m_strFilter) && !m_strFilter.IsEmpty() && pGroup->m_bIsCollapsed)
            pGroup->m_bIsCollapsed = FALSE;
    }
    // Page heights are counted from the visible flags, so the layout has to wait until every page
    // is filtered.
    AdjustLayout();
}

void CZaraToolBoxEx::OnSearchChange()
{
    CString strText;
    m_wndSearch.GetWindowText(strText);
    SetFilter(strText);
}

BOOL CZaraToolBoxEx::EnableSearchBox(LPCTSTR lpszNoMatchText)
{
    m_strNoMatch = lpszNoMatchText != nullptr ? lpszNoMatchText : L"";
    // Once the box exists, another call only replaces the no-match text and lays out again.
    if (m_wndSearch.GetSafeHwnd() == nullptr) {
        if (GetSafeHwnd() == nullptr)
            return FALSE;
        LOGFONT lf = {};
        g_globalData.m_fontRegular.GetLogFont(&lf);
        // CreateFontIndirect needs a CFont with nothing attached, and an earlier attempt that
        // failed at the edit control leaves a font behind.
        m_fontSearch.DeleteObject();
        m_fontSearch.CreateFontIndirect(&lf);
        const int nHeight = g_globalData.m_nTextHeight + 8;
        if (!m_wndSearch.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                  CRect(0, 0, 100, nHeight), this, kSearchBoxId))
            return FALSE;
        // The edit control uses the font without owning it, so m_fontSearch must live as long as
        // the box.
        m_wndSearch.SetFont(&m_fontSearch);
    }
    m_hwndHeader = m_wndSearch.GetSafeHwnd();
    m_bSearchBox = TRUE;
    AdjustLayout();
    return TRUE;
}

BOOL CZaraToolBoxEx::PreTranslateMessage(MSG* pMsg)
{
    if (m_bSearchBox && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE &&
        ::GetFocus() == m_wndSearch.GetSafeHwnd()) {
        // Changing the text of this single-line edit sends EN_CHANGE, so OnSearchChange clears the
        // filter as well. Returning TRUE then keeps the key from being dispatched.
        m_wndSearch.SetWindowText(L"");
        SetFocus();
        return TRUE;
    }
    return CZaraTasksPane::PreTranslateMessage(pMsg);
}

// ---- drawing and the context menu

void CZaraToolBoxEx::OnFillBackground(CDC* pDC, CRect rectFill)
{
    CZaraVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rectFill, rectFill, FALSE);
    // The no-match text appears only when not one group is visible, and starts a third of the way
    // down: 100 pixels below the top of a 300-pixel area.
    for (int i = 0; i < GetGroupCount(); i++)
        if (GetGroup(i)->m_bVisible)
            return;
    CRect rectText = rectFill;
    rectText.top += (rectFill.bottom - rectFill.top) / 3;
    rectText.DeflateRect(10, 0);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(g_globalData.m_clrBtnText);
    CFont* pOldFont = pDC->SelectObject(&g_globalData.m_fontRegular);
    pDC->DrawText(m_strNoMatch, rectText, DT_CENTER | DT_WORDBREAK);
    pDC->SelectObject(pOldFont);
}

void CZaraToolBoxEx::OnContextMenu(CWnd* pWnd, CPoint point)
{
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // A null page and button -1 tell an override that the click was on the pane itself and not on
    // a tool.
    if (rectClient.PtInRect(point) && OnShowToolContextMenu(point, nullptr, -1))
        return;
    CZaraDockingControlBar::OnContextMenu(pWnd, point);
}

// ---- accessibility: the search box comes before the pane's own children

int CZaraToolBoxEx::AccExtraCount() const
{
    // The toolbar counts only while it is visible, so the number can change between two calls and
    // is worked out afresh for each query.
    int nExtra = 0;
    if (m_pWndToolBar != nullptr && m_pWndToolBar->GetSafeHwnd() != nullptr && m_pWndToolBar->IsWindowVisible())
        nExtra++;
    if (m_bSearchBox)
        nExtra++;
    return nExtra;
}

HRESULT CZaraToolBoxEx::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    m_nAccChildrenBeforeGroups = AccExtraCount();
    *pcountChildren = GetAccGroupCount() + m_nAccChildrenBeforeGroups;
    return S_OK;
}

HRESULT CZaraToolBoxEx::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    m_nAccChildrenBeforeGroups = AccExtraCount();
    // The search box is the last of the extra children, so its id equals their count: 2 with a
    // visible toolbar, 1 without.
    if (m_bSearchBox && varChild.vt == VT_I4 && varChild.lVal == m_nAccChildrenBeforeGroups) {
        *ppdispChild = nullptr;
        return ::AccessibleObjectFromWindow(m_wndSearch.GetSafeHwnd(), static_cast<DWORD>(OBJID_WINDOW),
                                            IID_IDispatch, reinterpret_cast<void**>(ppdispChild));
    }
    return CZaraTasksPane::get_accChild(varChild, ppdispChild);
}
