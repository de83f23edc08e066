/*
 * Hosts a dialog inside a popup menu by giving the menu an empty item bar and a bottom side strip
 * of the dialog's size. Each constructor wraps its opener in a parent object and lets Init create
 * the dialog object; OnCreate then creates the dialog's window and derives the bar width and strip
 * height from it. RecalcLayout fits the dialog into the client area left by border, shadow and
 * resize bar. While the user resizes, the strip and bar follow the window, and OnDestroy notifies
 * the opener before the dialog's window goes.
 */
#include "CZaraDlgPopupMenu.h"

#include "CZaraDialog.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraParentEditPtr.h"
#include "CZaraParentMenuButtonPtr.h"
#include "CZaraParentRibbonButtonPtr.h"
#include "CZaraToolBar.h"

#include <algorithm>
#include <new>

namespace {
// A library combo box, or a plain one the dialog left as it was.
BOOL IsComboBox(HWND hwnd)
{
    // The permanent map knows only windows with a lasting MFC object, so a plain combo box is
    // recognized by its window class name below.
    if (DYNAMIC_DOWNCAST(CComboBox, CWnd::FromHandlePermanent(hwnd)) != nullptr)
        return TRUE;
    WCHAR szClass[16] = {};
    ::GetClassNameW(hwnd, szClass, 16);
    return ::lstrcmpiW(szClass, L"ComboBox") == 0;
}

// The side strip sits under the (empty) item bar and holds the dialog.
const int kSideStripBottom = 3;
}  // namespace

IMPLEMENT_DYNAMIC(CZaraDlgPopupMenu, CZaraPopupMenu)

BEGIN_MESSAGE_MAP(CZaraDlgPopupMenu, CZaraPopupMenu)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CZaraDlgPopupMenu::CZaraDlgPopupMenu(CZaraEdit* pParentEdit, CRuntimeClass* pDlgClass, UINT nDlgID)
    : m_pParentImpl(new (std::nothrow) CZaraParentEditPtr(pParentEdit)),
      m_pDlg(nullptr), m_nDlgID(0), m_nDlgValue(0)
{
    Init(pDlgClass, nDlgID);
}

CZaraDlgPopupMenu::CZaraDlgPopupMenu(CZaraMenuButton* pParentButton, CRuntimeClass* pDlgClass, UINT nDlgID)
    : m_pParentImpl(new (std::nothrow) CZaraParentMenuButtonPtr(pParentButton)),
      m_pDlg(nullptr), m_nDlgID(0), m_nDlgValue(0)
{
    Init(pDlgClass, nDlgID);
}

CZaraDlgPopupMenu::CZaraDlgPopupMenu(CZaraRibbonButton* pParentButton, CRuntimeClass* pDlgClass, UINT nDlgID)
    : m_pParentImpl(new (std::nothrow) CZaraParentRibbonButtonPtr(pParentButton)),
      m_pDlg(nullptr), m_nDlgID(0), m_nDlgValue(0)
{
    Init(pDlgClass, nDlgID);
}

// After OnDestroy the parent object is already null; it is still set here if the popup's window
// was never created.
CZaraDlgPopupMenu::~CZaraDlgPopupMenu()
{
    delete m_pDlg;
    delete m_pParentImpl;
}

// Creates the dialog object but not its window. An object of another class is deleted and m_pDlg
// stays null, which makes OnCreate refuse the popup.
void CZaraDlgPopupMenu::Init(CRuntimeClass* pDlgClass, UINT nDlgID)
{
    // This popup opens at once; the class-wide animation stays as it is.
    m_bAnimationIsDone = TRUE;
    m_bDelayShadowWnd = FALSE;
    m_nDlgID = nDlgID;
    if (pDlgClass != nullptr) {
        CObject* pObject = pDlgClass->CreateObject();
        m_pDlg = DYNAMIC_DOWNCAST(CZaraDialog, pObject);
        if (m_pDlg == nullptr)
            delete pObject;
    }
    m_nSideStripSize = 0;
    m_nSideStripLocation = kSideStripBottom;
    m_bSideStripOverGutter = FALSE;
}

// Returning -1 abandons the window, which happens when the base class fails, there is no dialog
// object or the dialog's window cannot be created.
int CZaraDlgPopupMenu::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    const int nMargin = m_bIsResizable ? DpiScaleValue(9) : 0;
    if (CZaraPopupMenu::OnCreate(lpCreateStruct) == -1 || m_pDlg == nullptr)
        return -1;
    if (!m_pDlg->Create(m_nDlgID, this))
        return -1;
    m_pDlg->ShowWindow(SW_SHOWNOACTIVATE);
    m_pDlg->SetFont(&g_globalData.m_fontRegular, TRUE);
    m_pDlg->SetOwner(GetTopFrame());

    CRect rectDlg;
    m_pDlg->GetWindowRect(rectDlg);
    // The base layout works from these two values, so the popup takes the dialog's size although
    // its bar has no items.
    m_wndMenuBar.m_nMinWidth = rectDlg.Width();
    m_nSideStripSize = rectDlg.Height();

    if (m_bIsResizable) {
        // The laid-out size: the window's also holds the shadow.
        const CSize sizeFinal = GetFinalSize();
        // At 100% scaling, a 200 by 150 dialog and a final size of 210 by 30 give 210 by 30 + 150
        // - 18 = 162.
        EnableResize(CSize(std::max<int>(rectDlg.Width(), sizeFinal.cx),
                           sizeFinal.cy + rectDlg.Height() - 2 * nMargin));
    }
    return 0;
}

// The base class lays out first, because the dialog takes what remains of the client area. The
// item bar is hidden again on each pass.
void CZaraDlgPopupMenu::RecalcLayout(BOOL bNotify)
{
    CZaraPopupMenu::RecalcLayout(bNotify);
    if (m_wndMenuBar.GetSafeHwnd() != nullptr)
        m_wndMenuBar.ShowWindow(SW_HIDE);
    if (m_pDlg == nullptr || m_pDlg->GetSafeHwnd() == nullptr)
        return;

    CRect rect;
    GetClientRect(rect);
    const int nGap = GetMenuGap();
    rect.DeflateRect(nGap, nGap);
    // The shadow lies inside the window, on the left in a mirrored layout, and must not be covered
    // by the dialog.
    const int nShadow = CZaraToolBar::m_bCustomizeMode ? 0 : m_iShadowSize;
    if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        rect.left += nShadow;
    else
        rect.right -= nShadow;
    rect.bottom -= nShadow;
    if (!m_rectResize.IsRectEmpty()) {
        if (m_bResizeTop)
            rect.top += m_rectResize.Height();
        else
            rect.bottom -= m_rectResize.Height();
    }
    m_pDlg->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
}

CWnd* CZaraDlgPopupMenu::GetParentItemRect(CRect& rect) const
{
    if (m_pParentImpl != nullptr)
        return m_pParentImpl->GetParentRect(&rect);
    return CZaraPopupMenu::GetParentItemRect(rect);
}

// Follows the keyboard focus: a list counts as open only if its combo box, or the edit inside it,
// has the focus within the dialog.
BOOL CZaraDlgPopupMenu::IsChildDroppedDown() const
{
    if (m_pDlg == nullptr || m_pDlg->GetSafeHwnd() == nullptr)
        return FALSE;
    const HWND hwndFocus = ::GetFocus();
    if (hwndFocus == nullptr || !::IsChild(m_pDlg->GetSafeHwnd(), hwndFocus))
        return FALSE;
    // The focus sits on the combo box, or on the edit part of one.
    for (HWND hwnd : {hwndFocus, ::GetParent(hwndFocus)}) {
        if (hwnd != m_pDlg->GetSafeHwnd() && IsComboBox(hwnd))
            return ::SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
    }
    return FALSE;
}

// While the user drags, the strip and minimum width change by the same amount as the window: a
// request for 220 pixels on a 200 pixel wide window adds 20 to the width.
void CZaraDlgPopupMenu::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    if (m_bIsResizeTracking && (lpwndpos->flags & SWP_NOSIZE) == 0) {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        m_nSideStripSize += lpwndpos->cy - rectWindow.Height();
        m_wndMenuBar.m_nMinWidth += lpwndpos->cx - rectWindow.Width();
    }
    CZaraPopupMenu::OnWindowPosChanging(lpwndpos);
}

void CZaraDlgPopupMenu::OnDestroy()
{
    // The opener is told first, while the dialog's window still exists; clearing the pointer keeps
    // the destructor from deleting the object twice.
    if (m_pParentImpl != nullptr) {
        m_pParentImpl->OnDestroyPopupDlg();
        delete m_pParentImpl;
        m_pParentImpl = nullptr;
    }
    if (m_pDlg != nullptr && m_pDlg->GetSafeHwnd() != nullptr)
        m_pDlg->DestroyWindow();
    CZaraPopupMenu::OnDestroy();
}
