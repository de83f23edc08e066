/*
 * Lists the visible or auto-hidden docking panes and the MDI children of the listed frames as two
 * arrays of items, and turns key presses, clicks and released modifier keys into a switch to one
 * of them. OnInitDialog fills the lists, picks a first selection, sizes the dialog, reads the
 * accelerators and then starts the capture and timer that drive the rest. RepositionItems gives
 * each item its rectangle and scroll marker; drawing, hit testing and sideways moves read only
 * these, so it must run after a change of scroll position or area size. Input ends in MoveTo or
 * SelectItem to change the selection, or in ActivateItem, which may destroy the navigator.
 */
#include "CZaraWindowsNavigator.h"

#include "CZaraAliveCheck.h"
#include "CZaraDockManager.h"
#include "CZaraDockingControlBar.h"
#include "CZaraFrameImpl.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraPopupWindow.h"
#include "CZaraVisualManager.h"
#include "ZaraFramesResource.h"

#include <afxext.h>

#include <algorithm>

namespace navigator_impl {

// Timer 1 watches the modifier keys.
const UINT_PTR kModifierTimer = 1;
const UINT kModifierPeriod = 10;
// Leaves out the other accelerator flags, such as FVIRTKEY, so that a stored value can be compared
// for equality with what GetModifierKeys returns.
const BYTE kAccelModifiers = FSHIFT | FCONTROL | FALT;

// The key and modifiers of the accelerator of nCmd in hAccel.
BOOL FindAccelerator(HACCEL hAccel, UINT nCmd, UINT& nKey, BYTE& nModifiers)
{
    // With no buffer the call only returns the number of entries. A null table counts as zero and
    // is reported as not found.
    const int nCount = hAccel != nullptr ? ::CopyAcceleratorTableW(hAccel, nullptr, 0) : 0;
    if (nCount <= 0)
        return FALSE;
    CArray<ACCEL, ACCEL&> accel;
    accel.SetSize(nCount);
    ::CopyAcceleratorTableW(hAccel, accel.GetData(), nCount);
    // The first entry with the command wins. nKey and nModifiers are written only on a match, so
    // callers can pass in defaults and have them survive a failed search.
    for (int i = 0; i < nCount; ++i) {
        if (accel[i].cmd == nCmd) {
            nKey = accel[i].key;
            nModifiers = static_cast<BYTE>(accel[i].fVirt & kAccelModifiers);
            return TRUE;
        }
    }
    return FALSE;
}

// A linear search by pointer, -1 when p is not in the array. OnKeyDown looks the selection up in
// the list its m_bIsPane names, so there it is found.
template <class T>
int IndexOf(const CArray<T*, T*>& ar, const T* p)
{
    for (INT_PTR i = 0; i < ar.GetSize(); ++i)
        if (ar[i] == p)
            return static_cast<int>(i);
    return -1;
}

}  // namespace navigator_impl

IMPLEMENT_DYNCREATE(CZaraWindowsNavigator, CZaraPopupDlg)

// clang-format off
BEGIN_MESSAGE_MAP(CZaraWindowsNavigator, CZaraPopupDlg)
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()
// clang-format on

CZaraWindowsNavigator::CZaraWindowsNavigator()
    : m_nDocumentColumns(1),
      m_nFirstPane(0),
      m_nFirstDocument(0),
      m_pSelected(nullptr),
      m_nExtraWidth(0),
      m_nExtraHeight(0),
      m_bFocusInPane(FALSE),
      m_nOpeningModifiers(GetModifierKeys(TRUE)),
      m_nNextKey(VK_TAB),
      m_nNextModifiers(FCONTROL),
      m_nPrevKey(VK_TAB),
      m_nPrevModifiers(FCONTROL | FSHIFT)
{
}

// The navigator owns the items of both lists. It also gives up the capture taken in OnInitDialog,
// if it still holds it, and clears the handle the frame implementation keeps, which would
// otherwise name a dead window.
CZaraWindowsNavigator::~CZaraWindowsNavigator()
{
    for (INT_PTR i = 0; i < m_arPanes.GetSize(); ++i)
        delete m_arPanes[i];
    for (INT_PTR i = 0; i < m_arDocuments.GetSize(); ++i)
        delete m_arDocuments[i];
    if (GetSafeHwnd() != nullptr && ::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    if (CZaraFrameImpl* pImpl = GetFrameImpl())
        pImpl->m_hwndNavigator = nullptr;
}

// The high bit of a key state means the key is down. Shift is left out on request because it only
// picks the direction: opened with Ctrl+Shift+Tab, the state kept for the timer is FCONTROL alone,
// and letting go of Shift changes nothing.
BYTE CZaraWindowsNavigator::GetModifierKeys(BOOL bIgnoreShift)
{
    auto down = [](int nKey) { return (CZaraFrameImpl::s_pfnGetKeyState(nKey) & 0x8000) != 0; };
    BYTE nState = 0;
    if (down(VK_CONTROL))
        nState |= FCONTROL;
    if (down(VK_MENU))
        nState |= FALT;
    if (!bIgnoreShift && down(VK_SHIFT))
        nState |= FSHIFT;
    return nState;
}

void CZaraWindowsNavigator::DoDataExchange(CDataExchange* pDX)
{
    CZaraPopupDlg::DoDataExchange(pDX);
    // The two area controls serve as measures: their rectangles bound the rows of items that
    // OnDraw paints on the dialog itself.
    DDX_Control(pDX, IDC_ZARA_NAVIGATOR_PATH, m_wndPath);
    DDX_Control(pDX, IDC_ZARA_NAVIGATOR_PANES, m_wndPanesArea);
    DDX_Control(pDX, IDC_ZARA_NAVIGATOR_FILES, m_wndDocumentsArea);
}

// Text and icon share a row, so the taller one decides, plus a scaled margin. With text of 15, an
// icon of 16 and an unscaled 6, a row is 22 high.
int CZaraWindowsNavigator::GetItemHeight() const
{
    return std::max(static_cast<int>(g_globalData.m_nTextHeight), static_cast<int>(g_globalData.m_sizeSmallIcon.cy)) +
           DpiScaleValue(6);
}

// The control's rectangle in the dialog's client coordinates, the same ones the item rectangles
// and HitTest use.
CRect CZaraWindowsNavigator::AreaRect(CWnd& wndArea) const
{
    CRect rect;
    wndArea.GetWindowRect(rect);
    ScreenToClient(rect);
    return rect;
}

// One width serves the pane column and every document column. GrowDocumentColumns depends on it
// staying constant, so the panes area may be made taller but not wider.
int CZaraWindowsNavigator::GetColumnWidth() const
{
    return AreaRect(const_cast<CStatic&>(m_wndPanesArea)).Width();
}

// ---------------------------------------------------------------------------
// Opening

BOOL CZaraWindowsNavigator::OnInitDialog()
{
    // The base goes first, because the calls below need m_wndPath attached to its control.
    CZaraPopupDlg::OnInitDialog();
    m_wndPath.SetFont(&g_globalData.m_fontRegular);
    m_wndPath.SetWindowText(L"");
    m_wndPath.ModifyStyle(SS_ENDELLIPSIS, SS_PATHELLIPSIS);
    for (int nID : {IDC_ZARA_NAVIGATOR_PANES_TITLE, IDC_ZARA_NAVIGATOR_FILES_TITLE})
        if (CWnd* pTitle = GetDlgItem(nID))
            pTitle->SetFont(&g_globalData.m_fontBold);

    CZaraFrameImpl* pImpl = GetFrameImpl();
    CWnd* pOwner = m_pParentPopup != nullptr ? m_pParentPopup->GetOwner() : nullptr;
    if (pOwner == nullptr && pImpl != nullptr)
        pOwner = pImpl->m_pFrame;
    // The panes come first: ListPanes may already select the one with the focus, and then no
    // document is preselected below.
    ListPanes();
    ListDocuments(pOwner);
    if (IsEmpty()) {
        // Posted rather than sent, so that the popup does not close while its dialog is still
        // being initialised. The return also skips the capture and the timer.
        if (m_pParentPopup != nullptr)
            m_pParentPopup->PostMessage(WM_CLOSE);
        return TRUE;
    }

    const int nDocuments = static_cast<int>(m_arDocuments.GetSize());
    if (m_pSelected == nullptr && nDocuments > 0) {
        const BOOL bBackward = pImpl != nullptr && pImpl->m_bNavigatorBackward;
        // Each frame's documents are listed from the top of the Z order down. Going forward with A
        // (active), B and C, index 1 selects B, so one press and release goes to the document
        // below the active one.
        int i = nDocuments == 1 ? 0 : (bBackward ? nDocuments - 2 : 1);
        auto* pOwnerFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pOwner);
        CMDIChildWnd* pActive = pOwnerFrame != nullptr ? pOwnerFrame->MDIGetActive() : nullptr;
        // With several frames the pick can hit the active document itself: if another frame's X is
        // listed before the owner's active A, index 1 is A, and the forward choice falls back to X
        // at index 0.
        if (nDocuments >= 2 && pActive != nullptr && m_arDocuments[i]->m_hwnd == pActive->GetSafeHwnd())
            i = bBackward ? nDocuments - 1 : 0;
        SelectItem(m_arDocuments[i]);
        m_bFocusInPane = FALSE;
    }
    // Needed even when there are no documents, because its call of RepositionItems is what first
    // gives the panes their rectangles.
    GrowDocumentColumns();
    TakeAccelerators();
    // The capture also brings in clicks outside the popup, which PreTranslateMessage uses to close
    // it. The timer then polls the modifier keys, so their release is noticed without any key
    // message.
    SetCapture();
    SetTimer(navigator_impl::kModifierTimer, navigator_impl::kModifierPeriod, nullptr);
    return TRUE;
}

void CZaraWindowsNavigator::ListPanes()
{
    CZaraFrameImpl* pImpl = GetFrameImpl();
    if (pImpl == nullptr || pImpl->m_pDockManager == nullptr)
        return;
    CObList lstBars;
    pImpl->m_pDockManager->GetControlBarList(lstBars, TRUE, nullptr, TRUE);
    const HWND hwndFocus = ::GetFocus();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CZaraDockingControlBar, lstBars.GetNext(pos));
        // Auto-hidden panes are listed although they are not visible. Tabbed containers are passed
        // over.
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || (!pBar->IsVisible() && !pBar->IsAutoHideMode()) ||
            zara::IsKindOfClassName(pBar, "CZaraTabbedControlBar"))
            continue;
        CString strLabel, strDescription;
        HICON hIcon = nullptr;
        BOOL bDestroyIcon = FALSE;
        pBar->GetNavigatorInfo(strLabel, strDescription, hIcon, bDestroyIcon);
        // The item keeps the window handle, not the pane pointer, so ActivateItem can look the
        // pane up again and find out if it has gone. Whether the icon must be destroyed travels
        // with the icon.
        auto* pObject = new CZaraWindowsNavigatorObject(TRUE, strLabel, strDescription, hIcon, bDestroyIcon,
                                                        pBar->GetSafeHwnd());
        m_arPanes.Add(pObject);
        // IsChild is false for the pane's own window, so only focus in a window inside the pane
        // counts. The flag is read later, in ActivateItem, to bring the focus back to a document.
        if (hwndFocus != nullptr && ::IsChild(pBar->GetSafeHwnd(), hwndFocus)) {
            SelectItem(pObject);
            m_bFocusInPane = TRUE;
        }
    }
}

void CZaraWindowsNavigator::ListDocuments(CWnd* /*pOwner*/)
{
    const CList<CFrameWnd*, CFrameWnd*>& frames = CZaraFrameImpl::GetFrameList();
    for (POSITION pos = frames.GetHeadPosition(); pos != nullptr;) {
        auto* pFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, frames.GetNext(pos));
        if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
            continue;
        // Walks the MDI client's children in Z order, topmost first; the first selection in
        // OnInitDialog relies on that order. Children without a permanent CWnd, hidden ones and
        // those that opt out are skipped.
        for (HWND hwnd = ::GetWindow(pFrame->m_hWndMDIClient, GW_CHILD); hwnd != nullptr;
             hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
            auto* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, CWnd::FromHandlePermanent(hwnd));
            if (pChild == nullptr || !pChild->IsWindowVisible() || !pChild->IsShownInNavigator())
                continue;
            CString strLabel, strDescription;
            HICON hIcon = nullptr;
            BOOL bDestroyIcon = FALSE;
            pChild->GetNavigatorInfo(strLabel, strDescription, hIcon, bDestroyIcon);
            m_arDocuments.Add(
                new CZaraWindowsNavigatorObject(FALSE, strLabel, strDescription, hIcon, bDestroyIcon, hwnd));
        }
    }
}

// Widens the documents area a column at a time until the documents fit or there are four columns,
// then drops columns left empty. Each RepositionItems call measures the real controls, so they
// must be resized before the next pass.
void CZaraWindowsNavigator::GrowDocumentColumns()
{
    CRect rectPanes = AreaRect(m_wndPanesArea);
    CRect rectDocuments = AreaRect(m_wndDocumentsArea);
    CRect rectPath = AreaRect(m_wndPath);
    const int w = rectPanes.Width();
    const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    int nUsed = 0;
    while (m_nDocumentColumns < 5) {
        if (!RepositionItems(&nUsed) || m_nDocumentColumns == 4)
            break;
        // Each new column also adds a third of its width in height: with w = 180 the dialog grows
        // by 180 by 60. The totals are what GetExtraSize reports.
        const int dh = w / 3;
        m_nExtraWidth += w;
        m_nExtraHeight += dh;
        rectPanes.bottom += dh;
        rectDocuments.right += w;
        rectDocuments.bottom += dh;
        rectPath.OffsetRect(0, dh);
        rectPath.right += w;
        m_wndPanesArea.SetWindowPos(nullptr, 0, 0, rectPanes.Width(), rectPanes.Height(), nFlags | SWP_NOMOVE);
        m_wndDocumentsArea.SetWindowPos(nullptr, 0, 0, rectDocuments.Width(), rectDocuments.Height(),
                                        nFlags | SWP_NOMOVE);
        m_wndPath.SetWindowPos(nullptr, rectPath.left, rectPath.top, rectPath.Width(), rectPath.Height(), nFlags);
        ++m_nDocumentColumns;
    }
    // The added height can make room for everything in fewer columns. If two columns were made but
    // the taller first one holds all documents, nUsed is 1 and one column's width is returned; the
    // height stays. The rectangles already given out remain valid, since the dropped columns hold
    // no item.
    if (nUsed < m_nDocumentColumns) {
        // The columns the documents left empty are given back.
        const int nSpare = (m_nDocumentColumns - nUsed) * w;
        m_nExtraWidth -= nSpare;
        rectDocuments.right -= nSpare;
        rectPath.right -= nSpare;
        m_wndDocumentsArea.SetWindowPos(nullptr, 0, 0, rectDocuments.Width(), rectDocuments.Height(),
                                        nFlags | SWP_NOMOVE);
        m_wndPath.SetWindowPos(nullptr, 0, 0, rectPath.Width(), rectPath.Height(), nFlags | SWP_NOMOVE);
        // Nothing may lay out or step into a column no longer there.
        m_nDocumentColumns = nUsed;
    }
}

void CZaraWindowsNavigator::TakeAccelerators()
{
    CZaraFrameImpl* pImpl = GetFrameImpl();
    // Both commands must be set. Otherwise the constructor's Ctrl+Tab and Ctrl+Shift+Tab stay in
    // force.
    if (pImpl == nullptr || pImpl->m_pFrame == nullptr || pImpl->m_uiNavigatorForwardCmd == 0 ||
        pImpl->m_uiNavigatorBackwardCmd == 0)
        return;
    CFrameWnd* pFrame = pImpl->m_pFrame;
    CFrameWnd* pActive = pFrame->GetActiveFrame();
    auto find = [&](UINT nCmd, UINT& nKey, BYTE& nModifiers) {
        // The main frame's table has priority; the active frame's is searched only when the
        // command is not in it. If neither has it, the default passed in is kept.
        if (!navigator_impl::FindAccelerator(pFrame->m_hAccelTable, nCmd, nKey, nModifiers) && pActive != nullptr)
            navigator_impl::FindAccelerator(pActive->m_hAccelTable, nCmd, nKey, nModifiers);
    };
    find(pImpl->m_uiNavigatorForwardCmd, m_nNextKey, m_nNextModifiers);
    find(pImpl->m_uiNavigatorBackwardCmd, m_nPrevKey, m_nPrevModifiers);
}

// ---------------------------------------------------------------------------
// Layout and drawing

BOOL CZaraWindowsNavigator::RepositionItems(int* pnColumnsUsed)
{
    // Rebuilds every rectangle and marker from the scroll positions. An empty rectangle means out
    // of view. A marker of -1 or 1 makes an item a scroll spot towards the start or the end of its
    // list.
    const int h = GetItemHeight();
    const int w = GetColumnWidth();

    const CRect rectPanes = AreaRect(m_wndPanesArea);
    CRect rectItem(rectPanes.left, rectPanes.top, rectPanes.left + w, rectPanes.top + h);
    for (int i = 0; i < m_arPanes.GetSize(); ++i) {
        CZaraWindowsNavigatorObject* pPane = m_arPanes[i];
        pPane->m_nMarker = 0;
        pPane->m_rect.SetRectEmpty();
        // The item just before the first one still gets the top row, as the spot for scrolling
        // back. With m_nFirstPane = 3, panes 0 and 1 stay empty and pane 2 takes the top row with
        // marker -1. At 0 or 1 nothing is skipped, and only at 1 is pane 0 marked.
        if (i < m_nFirstPane - 1)
            continue;
        if (i == m_nFirstPane - 1)
            pPane->m_nMarker = -1;
        if (rectItem.bottom <= rectPanes.bottom) {
            pPane->m_rect = rectItem;
            rectItem.OffsetRect(0, h);
        } else if (i > 1) {
            // The pane before one that does not fit becomes the spot for scrolling on. With eight
            // panes and five rows, pane 5 does not fit and marks pane 4, the last visible one.
            m_arPanes[i - 1]->m_nMarker = 1;
        }
    }

    const CRect rectDocuments = AreaRect(m_wndDocumentsArea);
    rectItem.SetRect(rectDocuments.left, rectDocuments.top, rectDocuments.left + w, rectDocuments.top + h);
    int nColumn = 0;
    BOOL bOverflow = FALSE;
    const int nDocuments = static_cast<int>(m_arDocuments.GetSize());
    for (int i = 0; i < nDocuments; ++i) {
        CZaraWindowsNavigatorObject* pDocument = m_arDocuments[i];
        pDocument->m_nMarker = 0;
        pDocument->m_rect.SetRectEmpty();
        if (i < m_nFirstDocument - 1 || bOverflow)
            continue;
        if (i == m_nFirstDocument - 1)
            pDocument->m_nMarker = -1;
        if (i != nDocuments - 1 && rectItem.bottom > rectDocuments.bottom) {
            // A full column passes on to the top of the next one, w further right. In the last
            // column the previous document is marked for scrolling on instead, and the documents
            // after it keep empty rectangles.
            if (nColumn < m_nDocumentColumns - 1) {
                rectItem.SetRect(rectItem.left + w, rectDocuments.top, rectItem.right + w, rectDocuments.top + h);
                ++nColumn;
            } else if (i > 1) {
                m_arDocuments[i - 1]->m_nMarker = 1;
                bOverflow = TRUE;
            }
        }
        if (!bOverflow && rectItem.bottom <= rectDocuments.bottom) {
            pDocument->m_rect = rectItem;
            rectItem.OffsetRect(0, h);
        }
    }
    // At least 1, even with no documents, so GrowDocumentColumns never takes away the last column.
    if (pnColumnsUsed != nullptr)
        *pnColumnsUsed = nColumn + 1;
    return bOverflow;
}

void CZaraWindowsNavigator::OnDraw(CDC* pDC)
{
    CZaraPopupDlg::OnDraw(pDC);
    CFont* pOldFont = pDC->SelectObject(&g_globalData.m_fontRegular);
    pDC->SetBkMode(TRANSPARENT);
    COLORREF clrText = CZaraVisualManager::GetInstance()->GetPopupWindowTextColor(m_pParentPopup);
    // The popup may supply its own text colour; -1 means it has none and the visual manager's
    // colour stays.
    if (m_pParentPopup != nullptr) {
        const COLORREF clrOwn = m_pParentPopup->GetTextColor(this, FALSE, FALSE);
        if (clrOwn != static_cast<COLORREF>(-1))
            clrText = clrOwn;
    }
    pDC->SetTextColor(clrText);
    for (INT_PTR i = 0; i < m_arPanes.GetSize(); ++i)
        m_arPanes[i]->Draw(pDC, m_arPanes[i] == m_pSelected);
    for (INT_PTR i = 0; i < m_arDocuments.GetSize(); ++i)
        m_arDocuments[i]->Draw(pDC, m_arDocuments[i] == m_pSelected);
    pDC->SelectObject(pOldFont);
}

// Takes a client point. Items out of view have empty rectangles, which contain no point, so they
// are never hit. The index counts within the item's own list; m_bIsPane tells which list that is.
CZaraWindowsNavigatorObject* CZaraWindowsNavigator::HitTest(CPoint point, int* pnIndex) const
{
    for (const auto* pList : {&m_arPanes, &m_arDocuments}) {
        for (INT_PTR i = 0; i < pList->GetSize(); ++i) {
            if ((*pList)[i]->m_rect.PtInRect(point)) {
                if (pnIndex != nullptr)
                    *pnIndex = static_cast<int>(i);
                return (*pList)[i];
            }
        }
    }
    if (pnIndex != nullptr)
        *pnIndex = -1;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Selection and switching

void CZaraWindowsNavigator::SelectItem(CZaraWindowsNavigatorObject* pObject)
{
    // May be null, which clears the path, the caption and the icon. It neither scrolls nor
    // repaints the items; that is left to callers such as MoveTo.
    m_pSelected = pObject;
    if (m_wndPath.GetSafeHwnd() != nullptr) {
        // A pane's text ends in an ellipsis, a path loses its middle.
        const BOOL bPane = pObject != nullptr && pObject->m_bIsPane;
        // One style must be removed as the other is added, because both bits together mean a third
        // style, the word ellipsis.
        m_wndPath.ModifyStyle(bPane ? SS_PATHELLIPSIS : SS_ENDELLIPSIS, bPane ? SS_ENDELLIPSIS : SS_PATHELLIPSIS);
        const CString strDescription = pObject != nullptr ? pObject->m_strDescription : CString();
        CString strOld;
        m_wndPath.GetWindowText(strOld);
        if (strOld != strDescription)
            m_wndPath.SetWindowText(strDescription);
    }
    if (m_pParentPopup != nullptr && m_pParentPopup->GetSafeHwnd() != nullptr) {
        m_pParentPopup->SetWindowText(pObject != nullptr ? pObject->m_strLabel : CString());
        m_pParentPopup->SendMessage(WM_SETICON, ICON_SMALL,
                                    reinterpret_cast<LPARAM>(pObject != nullptr ? pObject->m_hIcon : nullptr));
        // The popup paints its caption itself: show the new item at once.
        const CRect rectCaption = m_pParentPopup->GetCaptionRect();
        m_pParentPopup->RedrawWindow(rectCaption, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOFRAME);
    }
}

void CZaraWindowsNavigator::ClosePopup()
{
    // WM_CLOSE is sent, not posted, so this object may be gone when the call returns. Callers must
    // not touch a member afterwards.
    if (m_pParentPopup != nullptr && m_pParentPopup->GetSafeHwnd() != nullptr)
        m_pParentPopup->SendMessage(WM_CLOSE);
}

void CZaraWindowsNavigator::ActivateItem(CZaraWindowsNavigatorObject* pObject)
{
    // The pane or document activated hears of it first: its handler may
    // close the popup, and this navigator with it.
    CZaraAliveCheck alive(this);
    // A null item activates nothing and only closes the popup; OnKeyDown uses this to cancel. A
    // pane destroyed since it was listed is not found by its handle and ends the same way.
    if (pObject != nullptr && pObject->m_bIsPane) {
        if (auto* pBar = DYNAMIC_DOWNCAST(CZaraDockingControlBar, CWnd::FromHandlePermanent(pObject->m_hwnd))) {
            pBar->ShowControlBar(TRUE, FALSE, TRUE);
            pBar->SetFocus();
        }
    } else if (pObject != nullptr) {
        CWnd* pChild = CWnd::FromHandlePermanent(pObject->m_hwnd);
        CZaraMDIFrameWnd* pFrame = CZaraMDIFrameWnd::ActivateChildInItsFrame(pChild);
        // Activation runs the application's handlers, so m_bFocusInPane may be read only if this
        // object still exists.
        if (alive.IsGone())
            return;
        // When the focus was in a pane and the chosen document was already the active one,
        // activating it need not move the focus, so it is set explicitly.
        if (pFrame != nullptr && m_bFocusInPane && pFrame->MDIGetActive() == pChild)
            pChild->SetFocus();
    }
    if (alive.IsAlive())
        ClosePopup();
}

void CZaraWindowsNavigator::MoveTo(CZaraWindowsNavigatorObject* pObject)
{
    // ItemBeside gives null when there is nothing to move to; the selection then stays.
    if (pObject == nullptr)
        return;
    // Saved before the selection changes, so that the row losing its highlight can be repainted as
    // well.
    const CRect rectOld = m_pSelected != nullptr ? m_pSelected->m_rect : CRect();
    SelectItem(pObject);
    auto& list = pObject->m_bIsPane ? m_arPanes : m_arDocuments;
    int& nFirst = pObject->m_bIsPane ? m_nFirstPane : m_nFirstDocument;
    BOOL bScrolled = FALSE;
    if (pObject->m_nMarker != 0) {
        // Two steps, because the item before the first one also takes a row. With eight panes in
        // five rows, moving to pane 4 from position 0 gives position 2: rows 1 to 5, with pane 4
        // clear of both scroll spots. A single step would show rows 0 to 4 and leave pane 4 as the
        // marked last row.
        nFirst = std::max(0, nFirst + 2 * pObject->m_nMarker);
        RepositionItems();
        bScrolled = TRUE;
    }
    if (pObject->m_rect.IsRectEmpty()) {
        // Scrolled out: the list is scrolled until the item shows.
        nFirst = 0;
        RepositionItems();
        // Stops at the first position that shows the item without a marker. End with eight panes
        // in five rows tries 1, 2 and 3 and stops at 4, where panes 3 to 7 show. The bound on
        // nFirst ends the search if no position will do.
        while ((pObject->m_rect.IsRectEmpty() || pObject->m_nMarker != 0) && nFirst < list.GetSize()) {
            ++nFirst;
            RepositionItems();
        }
        bScrolled = TRUE;
    }
    if (bScrolled) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    InvalidateRect(rectOld);
    InvalidateRect(pObject->m_rect);
    UpdateWindow();
}

// Aims at the middle of the same row one column over and asks HitTest what is there. Needs a
// selection; OnKeyDown deals with a null one before calling.
CZaraWindowsNavigatorObject* CZaraWindowsNavigator::ItemBeside(BOOL bRight) const
{
    const int w = GetColumnWidth();
    const int h = GetItemHeight();
    const CRect rectPanes = AreaRect(const_cast<CStatic&>(m_wndPanesArea));
    const CRect rectDocuments = AreaRect(const_cast<CStatic&>(m_wndDocumentsArea));
    CPoint point = m_pSelected->m_rect.CenterPoint();
    point.x += bRight ? w : -w;
    // Past the right edge the move wraps round to the panes, past the left edge to the last
    // document column. This is why m_nDocumentColumns must match the columns really present.
    if (point.x > rectDocuments.right)
        point.x = rectPanes.left + w / 2;
    else if (point.x < rectPanes.left)
        point.x = rectDocuments.left + (m_nDocumentColumns - 1) * w + w / 2;
    CZaraWindowsNavigatorObject* pObject = HitTest(point);
    // A shorter column has nothing in the same row, so the point climbs row by row to its lowest
    // item: from row 5 into a column of two items it lands on row 2. An empty column gives null.
    while (pObject == nullptr && point.y >= rectDocuments.top) {
        point.y -= h;
        pObject = HitTest(point);
    }
    return pObject;
}

// ---------------------------------------------------------------------------
// Keys, mouse and the modifier keys

void CZaraWindowsNavigator::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    // Both directions may share one key and then differ only by modifiers. With the defaults, Tab
    // with Ctrl is forward; with Ctrl and Shift the state equals m_nPrevModifiers, so it is
    // backward.
    const BOOL bForward = nChar == m_nNextKey &&
                          !(m_nNextKey == m_nPrevKey && GetModifierKeys(FALSE) == m_nPrevModifiers);
    const BOOL bBackward = (nChar == m_nPrevKey && !bForward);
    // Pressing a modifier alone must not reach the last branch, which closes the popup.
    if (nChar == VK_SHIFT || nChar == VK_CONTROL || nChar == VK_MENU)
        return;
    const BOOL bNavigation = bForward || bBackward || nChar == VK_F6 || nChar == VK_HOME || nChar == VK_END ||
                             nChar == VK_UP || nChar == VK_DOWN || nChar == VK_LEFT || nChar == VK_RIGHT;
    // Happens when there are only panes and none had the focus. The first navigation key then just
    // selects the first pane; any other key closes.
    if (m_pSelected == nullptr) {
        if (!bNavigation) {
            ActivateItem(nullptr);
            return;
        }
        if (!m_arPanes.IsEmpty())
            SelectItem(m_arPanes[0]);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    if (nChar == VK_RETURN) {
        ActivateItem(m_pSelected);
        return;
    }
    auto& list = m_pSelected->m_bIsPane ? m_arPanes : m_arDocuments;
    auto& other = m_pSelected->m_bIsPane ? m_arDocuments : m_arPanes;
    const int n = static_cast<int>(list.GetSize());
    const int i = navigator_impl::IndexOf(list, m_pSelected);
    if (nChar == VK_HOME) {
        MoveTo(list[0]);
    } else if (nChar == VK_END) {
        MoveTo(list[n - 1]);
    } else if (nChar == VK_UP) {
        // Both lists form one ring.
        if (i > 0)
            MoveTo(list[i - 1]);
        else
            MoveTo(!other.IsEmpty() ? other[other.GetSize() - 1] : list[n - 1]);
    } else if (nChar == VK_DOWN) {
        if (i < n - 1)
            MoveTo(list[i + 1]);
        else
            MoveTo(!other.IsEmpty() ? other[0] : list[0]);
    } else if (bForward || bBackward || nChar == VK_F6) {
        // Stays within the current list and wraps, unlike the up and down arrows, which cross into
        // the other list. Adding n keeps the remainder from going negative: back from 0 of 4 is (0
        // + 4 - 1) % 4 = 3.
        if (n > 1)
            MoveTo(list[bBackward ? (i + n - 1) % n : (i + 1) % n]);
    } else if (nChar == VK_LEFT || nChar == VK_RIGHT) {
        // In a mirrored window client x grows to the left, so the arrow keys swap to keep matching
        // what is seen on screen.
        const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        MoveTo(ItemBeside((nChar == VK_RIGHT) != bRTL));
    } else {
        ActivateItem(nullptr);
    }
}

BOOL CZaraWindowsNavigator::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDOWN) {
        CRect rectPopup;
        CWnd* pPopup = m_pParentPopup != nullptr ? static_cast<CWnd*>(m_pParentPopup) : this;
        pPopup->GetWindowRect(rectPopup);
        // Both the popup's rectangle and the message point are in screen coordinates, so they are
        // compared before the point is converted.
        if (!rectPopup.PtInRect(pMsg->pt)) {
            ClosePopup();
            return TRUE;
        }
        CPoint point = pMsg->pt;
        ScreenToClient(&point);
        if (CZaraWindowsNavigatorObject* pObject = HitTest(point)) {
            // A press on a scroll spot moves the list by one and leaves the selection alone. On
            // another item it selects, and the switch waits for the release.
            if (pObject->m_nMarker != 0) {
                int& nFirst = pObject->m_bIsPane ? m_nFirstPane : m_nFirstDocument;
                nFirst = std::max(0, nFirst + pObject->m_nMarker);
                RepositionItems();
            } else {
                SelectItem(pObject);
            }
        }
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return TRUE;
    }
    if (pMsg->message == WM_LBUTTONUP) {
        CPoint point = pMsg->pt;
        ScreenToClient(&point);
        CZaraWindowsNavigatorObject* pObject = HitTest(point);
        // Activates only if the button comes up over the selected item, so sliding off before the
        // release cancels the click.
        if (pObject != nullptr && pObject == m_pSelected)
            ActivateItem(pObject);
        return TRUE;
    }
    if (pMsg->message == WM_MOUSEMOVE) {
        CPoint point = pMsg->pt;
        ScreenToClient(&point);
        ::SetCursor(HitTest(point) != nullptr ? g_globalData.GetHandCursor() : ::LoadCursor(nullptr, IDC_ARROW));
        return TRUE;
    }
    // Other mouse and key messages from the queue end here and are not dispatched. OnKeyDown
    // therefore runs for a WM_KEYDOWN sent straight to the window.
    if ((pMsg->message >= WM_MOUSEFIRST && pMsg->message <= 0x020E) ||
        (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST))
        return TRUE;
    return CZaraPopupDlg::PreTranslateMessage(pMsg);
}

// Any change from the opening state counts, a further modifier pressed as well as one released,
// Shift excepted. ActivateItem may destroy this object, so nothing may follow it.
void CZaraWindowsNavigator::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != navigator_impl::kModifierTimer) {
        CZaraPopupDlg::OnTimer(nIDEvent);
        return;
    }
    // Releasing the opening modifiers switches to the selection.
    if (GetModifierKeys(TRUE) != m_nOpeningModifiers)
        ActivateItem(m_pSelected);
}
