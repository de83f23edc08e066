// The property sheet's navigation controls: the library tab window, the
// tree of categories and pages and the list of pages, with the page icons
// and the list groups.
#include "CZaraPropertySheet.h"

#include "CZaraAliveCheck.h"
#include "ZaraSheetOutlookTable.h"

#include <afxext.h>

#include <algorithm>

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPngImage.h"
#include "CZaraVisualManager.h"

namespace {

const int TabLabelMax = 255;

// The alternative style counts only for looks that fall to the default branch; the four looks
// named above it have one fixed style each.
int TabStyleOfLook(int nLook, BOOL bAlternative)
{
    switch (nLook) {
    case CZaraPropertySheet::PropSheetLook_OneNoteTabs:
        return CZaraTabWnd::STYLE_3D_ONENOTE;
    case CZaraPropertySheet::PropSheetLook_Tabs2:
        return CZaraTabWnd::STYLE_DIVIDER;
    case CZaraPropertySheet::PropSheetLook_Tabs3:
        return CZaraTabWnd::STYLE_BUTTONS;
    case CZaraPropertySheet::PropSheetLook_Tabs4:
        return CZaraTabWnd::STYLE_UNDERLINE;
    default:
        return bAlternative ? CZaraTabWnd::STYLE_3D_SCROLLED : CZaraTabWnd::STYLE_3D;
    }
}

}  // namespace

// ---- set-up

void CZaraPropertySheet::AddGroup(LPCTSTR lpszCaption)
{
    // The two arrays run in parallel, and the position is the page count at the time of the call.
    // With two pages added, the group gets position 2 and stands above the page with index 2.
    m_arGroupCaptions.Add(lpszCaption);
    m_arGroupPositions.Add(GetPageCount());
}

void CZaraPropertySheet::SetIconsList(HIMAGELIST hIcons, BOOL bScale)
{
    // The previous icons go first, so a null handle leaves the sheet without icons. Otherwise
    // m_Icons receives a duplicate and the caller keeps its own list.
    m_Icons.DeleteImageList();
    m_bAlphaIcons = FALSE;
    if (hIcons == nullptr)
        return;
    IMAGEINFO info = {};
    if (::ImageList_GetImageInfo(hIcons, 0, &info)) {
        BITMAP bmp = {};
        // The depth of the list's bitmap alone decides: 32 bits or more counts as alpha, whatever
        // the pixels hold.
        if (::GetObjectW(info.hbmImage, sizeof(bmp), &bmp) != 0)
            m_bAlphaIcons = bmp.bmBitsPixel >= 32;
    }
    if (bScale && m_bAlphaIcons && g_globalData.m_dblScale > 1.0) {
        // Alpha icons are scaled smoothly to the display.
        CImageList source;
        // Scaling reads from a temporary duplicate, deleted by hand below, so the caller's list is
        // not touched. If one of the three steps fails, the code goes on to the plain, unscaled
        // copy.
        source.Attach(::ImageList_Duplicate(hIcons));
        CZaraToolBarImages images;
        const BOOL bScaled = images.CreateFromImageList(source) && images.ScaleImages(g_globalData.m_dblScale) &&
                             images.FillImageList(&m_Icons);
        source.DeleteImageList();
        if (bScaled)
            return;
        // A failed attempt may have left a list here, and Attach needs an empty object.
        m_Icons.DeleteImageList();
    }
    m_Icons.Attach(::ImageList_Duplicate(hIcons));
}

BOOL CZaraPropertySheet::SetIconsListFromResource(UINT uiResId, int nIconWidth, COLORREF clrTransparent, BOOL bScale)
{
    // A PNG picture of the icons first, else a bitmap. The PNG's alpha stays
    // straight, as the image list takes it.
    HBITMAP hBitmap = nullptr;
    CZaraPngImage png;
    if (png.LoadFromResource(MAKEINTRESOURCEW(uiResId)))
        hBitmap = (HBITMAP)png.Detach();
    else
        hBitmap = (HBITMAP)::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiResId), IMAGE_BITMAP, 0, 0,
                                        LR_CREATEDIBSECTION);
    // The sheet's earlier icons are kept on this path, because SetIconsList has not been called
    // yet. A bitmap that did load is still freed when the width is not positive.
    if (hBitmap == nullptr || nIconWidth <= 0) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        return FALSE;
    }
    BITMAP bmp = {};
    ::GetObjectW(hBitmap, sizeof(bmp), &bmp);
    // Depths that the switch does not name, such as 1 or 4 bits, stay with the 4-bit format.
    UINT nFlags = ILC_COLOR4;
    switch (bmp.bmBitsPixel) {
    case 8:
        nFlags = ILC_COLOR8;
        break;
    case 16:
        nFlags = ILC_COLOR16;
        break;
    case 24:
        nFlags = ILC_COLOR24;
        break;
    case 32:
        nFlags = ILC_COLOR32;
        break;
    default:
        break;
    }
    if (clrTransparent != (COLORREF)-1)
        nFlags |= ILC_MASK;
    // The icon height is the full bitmap height, so the icons must lie in a single row. A bitmap
    // 160 wide and 16 high with an icon width of 16 gives ten icons.
    HIMAGELIST hList = ::ImageList_Create(nIconWidth, bmp.bmHeight, nFlags, 0, 0);
    ::ImageList_AddMasked(hList, hBitmap, clrTransparent == (COLORREF)-1 ? CLR_NONE : clrTransparent);
    // SetIconsList keeps its own copy, which is why both the list and the bitmap can be destroyed
    // right after. Scaling is asked for only with 32-bit pictures.
    SetIconsList(hList, bScale && bmp.bmBitsPixel == 32);
    ::ImageList_Destroy(hList);
    ::DeleteObject(hBitmap);
    return TRUE;
}

CZaraPropSheetCategory* CZaraPropertySheet::AddTreeCategory(LPCTSTR lpszName, int nIcon, int nSelectedIcon,
                                                             CZaraPropSheetCategory* pParent)
{
    // Only top categories enter the sheet's list. CreateNavigationControl starts from that list,
    // and InsertCategoryTree reaches the deeper ones through m_lstSubCategories.
    CZaraPropSheetCategory* pCategory = new CZaraPropSheetCategory(lpszName, nIcon, nSelectedIcon, pParent);
    if (pParent == nullptr)
        m_lstTreeCategories.AddTail(pCategory);
    return pCategory;
}

void CZaraPropertySheet::AddPageToTree(CZaraPropSheetCategory* pCategory, CZaraPropertyPage* pPage, int nIcon,
                                       int nSelectedIcon)
{
    // The category and images are stored before AddPage, so they are in place when the page gets
    // its tree item. A null category puts the page at the root of the tree.
    pPage->m_pCategory = pCategory;
    pPage->SetTreeImages(nIcon, nSelectedIcon);
    if (pCategory != nullptr)
        pCategory->m_lstPages.AddTail(pPage);
    AddPage(pPage);
}

BOOL CZaraPropertySheet::DeleteTreePage(CPropertyPage* pPage)
{
    // TRUE means that the tree item or the category's entry was removed. The page stays in the
    // sheet itself, and a page of another class is refused.
    CZaraPropertyPage* pZaraPage = DYNAMIC_DOWNCAST(CZaraPropertyPage, pPage);
    if (pZaraPage == nullptr)
        return FALSE;
    BOOL bResult = FALSE;
    if (m_wndTree.GetSafeHwnd() != nullptr && pZaraPage->m_hTreeItem != nullptr)
        bResult = m_wndTree.DeleteItem(pZaraPage->m_hTreeItem);
    // The handle is cleared even without a tree window, so that later calls do not use a deleted
    // item.
    pZaraPage->m_hTreeItem = nullptr;
    if (CZaraPropSheetCategory* pCategory = pZaraPage->m_pCategory) {
        POSITION pos = pCategory->m_lstPages.Find(pZaraPage);
        if (pos != nullptr) {
            pCategory->m_lstPages.RemoveAt(pos);
            bResult = TRUE;
        }
    }
    return bResult;
}

int CZaraPropertySheet::FindListIndex(CPropertyPage* pPage) const
{
    if (m_wndList.GetSafeHwnd() == nullptr)
        return -1;
    // Rows and page indexes differ as soon as there are captions: with one group before page 0,
    // that page sits in row 1. The search therefore goes by the page pointer stored with the row.
    // The result -1, passed to SetCurSel, clears the selection.
    const int nCount = const_cast<CZaraListBox&>(m_wndList).GetCount();
    for (int i = 0; i < nCount; i++) {
        if ((CPropertyPage*)const_cast<CZaraListBox&>(m_wndList).GetItemDataPtr(i) == pPage)
            return i;
    }
    return -1;
}

// ---- building the controls

CString CZaraPropertySheet::TabLabel(int nTab) const
{
    // The buffer starts zeroed, so a missing tab control or a failed query gives an empty string.
    // The labels are read from the common-controls tab control even when it is hidden, so it must
    // stay alive beside the library's controls.
    wchar_t szText[TabLabelMax + 1] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = szText;
    item.cchTextMax = TabLabelMax;
    CTabCtrl* pTab = GetTabControl();
    if (pTab != nullptr && pTab->GetSafeHwnd() != nullptr)
        ::SendMessageW(pTab->GetSafeHwnd(), TCM_GETITEMW, nTab, (LPARAM)&item);
    return szText;
}

CWnd* CZaraPropertySheet::CreateNavigationControl()
{
    // A wizard gets no navigation control, whatever look was chosen.
    if (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97))
        return nullptr;
    switch (m_nLook) {
    case PropSheetLook_OutlookBar:
        // The outlook bar is reached only through a table of functions. When its creation entry is
        // not filled in, the sheet goes on without a navigation control.
        if (zara::SheetOutlook().pfnCreate == nullptr)
            return nullptr;
        m_pOutlookBar = zara::SheetOutlook().pfnCreate(this);
        if (m_pOutlookBar == nullptr)
            return nullptr;
        for (int i = 0; i < GetPageCount(); i++)
            AddPageToNavigation(i);
        return m_pOutlookBar;
    case PropSheetLook_Tree: {
        DWORD dwStyle = WS_CHILD | WS_VISIBLE;
        if (!m_bPlainTree)
            dwStyle |= TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_TRACKSELECT;
        m_wndTree.SetVisualManagerStyle(m_Impl.m_bVisualManagerStyle);
        if (!m_wndTree.CreateEx(m_Impl.m_bVisualManagerStyle ? 0 : WS_EX_CLIENTEDGE, dwStyle, CRect(0, 0, 0, 0), this,
                                IdTree))
            return nullptr;
        if (m_Icons.GetSafeHandle() != nullptr) {
            m_wndTree.SetImageList(&m_Icons, TVSIL_NORMAL);
            m_wndTree.SetImageList(&m_Icons, TVSIL_STATE);
        }
        // Categories must go in before pages, because AddPageToNavigation hangs each page under
        // the item handle that InsertCategoryTree stores in its category.
        for (POSITION pos = m_lstTreeCategories.GetHeadPosition(); pos != nullptr;)
            InsertCategoryTree(m_lstTreeCategories.GetNext(pos));
        for (int i = 0; i < GetPageCount(); i++)
            AddPageToNavigation(i);
        return &m_wndTree;
    }
    case PropSheetLook_List:
        if (!CreateListBox())
            return nullptr;
        for (int i = 0; i < GetPageCount(); i++)
            AddPageToNavigation(i);
        return &m_wndList;
    case PropSheetLook_OneNoteTabs:
    case PropSheetLook_Tabs2:
    case PropSheetLook_Tabs3:
    case PropSheetLook_Tabs4:
        break;
    default:
        // Without the visual manager's style the common-controls tab control stays in use, and it
        // only needs the icons: tab i shows image i.
        if (!m_Impl.m_bVisualManagerStyle) {
            if (m_nLook == PropSheetLook_Tabs && m_Icons.GetSafeHandle() != nullptr) {
                CTabCtrl* pTab = GetTabControl();
                ::SendMessageW(pTab->GetSafeHwnd(), TCM_SETIMAGELIST, 0, (LPARAM)m_Icons.GetSafeHandle());
                for (int i = 0; i < GetPageCount(); i++) {
                    TCITEMW item = {};
                    item.mask = TCIF_IMAGE;
                    item.iImage = i;
                    ::SendMessageW(pTab->GetSafeHwnd(), TCM_SETITEMW, i, (LPARAM)&item);
                }
            }
            return nullptr;
        }
        if (m_nLook != PropSheetLook_Tabs)
            return nullptr;
        break;
    }
    // The active page is noted before the tabs are added and activated again once they are all in.
    // A negative index means that there is none to restore.
    const int nActive = GetActiveIndex();
    const int nLocation = m_nLook == PropSheetLook_Tabs3 ? CZaraTabWnd::LOCATION_BOTTOM : CZaraTabWnd::LOCATION_TOP;
    m_wndTab.m_pParent = this;
    if (!m_wndTab.Create(TabStyleOfLook(m_nLook, m_bAlternativeTabStyle), CRect(0, 0, 0, 0), this, IdTabWnd,
                         nLocation, FALSE))
        return nullptr;
    if (m_nLook == PropSheetLook_Tabs3)
        m_wndTab.m_bHandCursor = TRUE;
    // Tabs must not be reordered, since FollowActivePage and PlaceTabWindow use page indexes as
    // tab indexes. The page windows belong to the common-controls sheet, so the tab window is told
    // not to hide, destroy or size them.
    m_wndTab.EnableTabSwap(FALSE);
    m_wndTab.SetHideInactiveWindows(FALSE);
    m_wndTab.SetDestroyWindowsOnRemoval(FALSE);
    m_wndTab.m_bAutoSizeWindow = FALSE;
    if (m_Icons.GetSafeHandle() != nullptr)
        m_wndTab.SetImageList(m_Icons.GetSafeHandle());
    for (int i = 0; i < GetPageCount(); i++)
        AddPageToNavigation(i);
    if (nActive >= 0)
        SetActivePage(nActive);
    return &m_wndTab;
}

void CZaraPropertySheet::AddPageToNavigation(int nPage)
{
    CPropertyPage* pPage = GetPage(nPage);
    if (m_pOutlookBar != nullptr && m_pOutlookBar->GetSafeHwnd() != nullptr) {
        // Any page gets its button, a plain one too.
        const zara::SheetOutlookTable& outlook = zara::SheetOutlook();
        // ImageList_GetIcon creates a new icon on each call, so it has to be destroyed once the
        // button has been added.
        HICON hIcon =
            m_Icons.GetSafeHandle() != nullptr ? ::ImageList_GetIcon(m_Icons.GetSafeHandle(), nPage, ILD_NORMAL) : nullptr;
        if (outlook.pfnAddButton != nullptr)
            outlook.pfnAddButton(m_pOutlookBar, hIcon, TabLabel(nPage), m_bAlphaIcons);
        if (hIcon != nullptr)
            ::DestroyIcon(hIcon);
        return;
    }
    // The tree, list and tab window take only the library's own pages; a plain page gets no entry
    // in them.
    CZaraPropertyPage* pZaraPage = DYNAMIC_DOWNCAST(CZaraPropertyPage, pPage);
    if (pZaraPage == nullptr)
        return;
    const CString strLabel = TabLabel(nPage);
    if (m_wndTree.GetSafeHwnd() != nullptr) {
        HTREEITEM hParent = pZaraPage->m_pCategory != nullptr ? pZaraPage->m_pCategory->m_hTreeItem : TVI_ROOT;
        // The item data is the page pointer, which the tree handlers later cast back. The images
        // are left to callbacks because they depend on which page is active, so OnTreeGetDispInfo
        // supplies them on each request.
        HTREEITEM hItem = m_wndTree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, strLabel,
                                               I_IMAGECALLBACK, I_IMAGECALLBACK, 0, 0, (LPARAM)pZaraPage, hParent,
                                               TVI_LAST);
        pZaraPage->m_hTreeItem = hItem;
        return;
    }
    if (m_wndList.GetSafeHwnd() != nullptr) {
        // The caption must be added before the page's own row, because rows are appended in order.
        for (INT_PTR i = 0; i < m_arGroupPositions.GetSize(); i++) {
            if (m_arGroupPositions[i] == nPage) {
                m_wndList.AddCaption(m_arGroupCaptions[i]);
                break;  // a second group before the same page is not shown
            }
        }
        // Captions take rows but have no icon, so they are subtracted to get the image index. With
        // captions in rows 0 and 3, the page in row 4 is the third page and uses image 2. A page's
        // own icon takes precedence.
        int nCaptions = 0;
        for (int i = 0; i < m_wndList.GetCount(); i++)
            nCaptions += m_wndList.IsCaptionItem(i) ? 1 : 0;
        const int nRow = m_wndList.AddString(strLabel);
        m_wndList.SetItemDataPtr(nRow, pZaraPage);
        if (pZaraPage->m_hIcon != nullptr)
            m_wndList.SetItemIcon(nRow, pZaraPage->m_hIcon);
        else
            m_wndList.SetItemImage(nRow, nRow - nCaptions);
        return;
    }
    if (m_wndTab.GetSafeHwnd() != nullptr) {
        m_wndTab.AddTab(pZaraPage, strLabel, m_Icons.GetSafeHandle() != nullptr ? (UINT)nPage : (UINT)-1, FALSE);
        // AddTab appended the tab just now, so the last index belongs to this page.
        if (pZaraPage->m_hIcon != nullptr)
            m_wndTab.SetTabHicon(m_wndTab.GetTabsNum() - 1, pZaraPage->m_hIcon);
    }
}

void CZaraPropertySheet::InsertCategoryTree(CZaraPropSheetCategory* pCategory)
{
    // The parent's item handle must already be set, which holds because each category is inserted
    // before the recursion goes down to its children.
    HTREEITEM hParent = pCategory->m_pParentCategory != nullptr ? pCategory->m_pParentCategory->m_hTreeItem : TVI_ROOT;
    pCategory->m_hTreeItem = m_wndTree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                                  pCategory->m_strName, I_IMAGECALLBACK, I_IMAGECALLBACK, 0, 0,
                                                  (LPARAM)pCategory, hParent, TVI_LAST);
    for (POSITION pos = pCategory->m_lstSubCategories.GetHeadPosition(); pos != nullptr;)
        InsertCategoryTree(pCategory->m_lstSubCategories.GetNext(pos));
}

BOOL CZaraPropertySheet::CreateListBox()
{
    if (m_wndList.GetSafeHwnd() != nullptr)
        return TRUE;
    m_wndList.SetTallItems(TRUE);
    m_wndList.EnableHotTracking(TRUE);
    // LBS_NOTIFY is needed to hear of selection changes. LBS_HASSTRINGS makes the owner-drawn list
    // keep the text; without it, AddString would store only the pointer to a temporary label.
    // LBS_NOINTEGRALHEIGHT keeps the exact height that PlaceNavigationControl sets.
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                          LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
    const DWORD dwExStyle = (GetStyle() & WS_CHILD) ? 0 : WS_EX_CLIENTEDGE;
    if (!m_wndList.CreateEx(dwExStyle, L"LISTBOX", nullptr, dwStyle, CRect(0, 0, 0, 0), this, IdPageList))
        return FALSE;
    // The sheet may have entered backstage mode before the list existed, so the new list is told
    // here.
    if (m_bBackstage)
        m_wndList.SendMessage(ZARA_ONSETCONTROBACKSTAGEMMODE, TRUE);
    if (m_Icons.GetSafeHandle() != nullptr)
        m_wndList.SetImageList(m_Icons.GetSafeHandle());
    UpdateListFont();
    return TRUE;
}

void CZaraPropertySheet::UpdateListFont()
{
    // The old font is deleted first because CreateFontIndirect needs an empty object. If no larger
    // font is made, m_fontList stays empty and CalcNavigationWidth measures with the regular font.
    m_fontList.DeleteObject();
    if (m_wndList.GetSafeHwnd() == nullptr)
        return;
    // The larger font is used only when the visual manager supplies a brush for the list. A height
    // of -12 becomes -15; the sign is kept, so it still means character height.
    if (m_Impl.m_bVisualManagerStyle && CZaraVisualManager::GetInstance()->GetPropertySheetListBrush(this) != nullptr) {
        LOGFONTW lf = {};
        g_globalData.m_fontRegular.GetLogFont(&lf);
        lf.lfHeight = (LONG)(lf.lfHeight * 1.25);
        m_fontList.CreateFontIndirect(&lf);
        m_wndList.SendMessage(WM_SETFONT, (WPARAM)m_fontList.GetSafeHandle(), TRUE);
    } else {
        m_wndList.SendMessage(WM_SETFONT, 0, TRUE);
    }
}

int CZaraPropertySheet::CalcNavigationWidth()
{
    CClientDC dc(this);
    // Measuring uses the list's enlarged font when there is one, since the regular font would give
    // too narrow a column.
    CFont* pOldFont = dc.SelectObject(m_fontList.GetSafeHandle() != nullptr ? &m_fontList : &g_globalData.m_fontRegular);
    int nWidth = 0;
    CTabCtrl* pTab = GetTabControl();
    const int nTabs = pTab != nullptr ? pTab->GetItemCount() : 0;
    for (int i = 0; i < nTabs; i++) {
        int cx = dc.GetTextExtent(TabLabel(i)).cx;
        // Each tree label gets an extra allowance on top of its text width, and the icon width
        // further down is then not added for this look.
        if (m_nLook == PropSheetLook_Tree)
            cx += DpiScaleValue(50);
        nWidth = std::max(nWidth, cx);
    }
    if (m_Icons.GetSafeHandle() != nullptr && m_nLook != PropSheetLook_Tree) {
        IMAGEINFO info = {};
        if (m_Icons.GetImageInfo(0, &info)) {
            const int nIcon = info.rcImage.right - info.rcImage.left;
            // An outlook button needs only the wider of icon and text, while the other looks add
            // the two. With text 120 wide, an icon of 16 and a scaled gap of 10, the outlook look
            // keeps 120 and the list look gets 146.
            if (m_nLook == PropSheetLook_OutlookBar)
                nWidth = std::max(nWidth, nIcon + DpiScaleValue(10));
            else
                nWidth += nIcon + DpiScaleValue(10);
        }
    }
    // Captions are measured in bold and compared after the icon width was added, so a caption
    // widens the column only when it is longer than icon and label together.
    dc.SelectObject(&g_globalData.m_fontBold);
    for (INT_PTR i = 0; i < m_arGroupCaptions.GetSize(); i++)
        nWidth = std::max(nWidth, (int)dc.GetTextExtent(m_arGroupCaptions[i]).cx);
    dc.SelectObject(pOldFont);
    return m_bBackstage ? nWidth + 82 : nWidth + 2 * DpiScaleValue(10);
}

// ---- placing the controls

void CZaraPropertySheet::PlaceTabWindow(int nExtra)
{
    CTabCtrl* pTab = GetTabControl();
    // A child sheet grows too: the tab window below is lengthened by the same.
    if (nExtra > 0) {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height() + nExtra,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The library's tab window takes over the rectangle of the common-controls tab control, two
    // pixels wider on each side. A control from 10 to 310 gives a window from 8 to 312, and nExtra
    // moves only the bottom edge.
    CRect rectTab;
    pTab->GetWindowRect(rectTab);
    ScreenToClient(rectTab);
    rectTab.InflateRect(2, 0);
    rectTab.bottom += nExtra;
    m_wndTab.MoveWindow(rectTab);
    // The old control is hidden and taken out of the tab order but not destroyed, because TabLabel
    // and GetItemCount still depend on it.
    pTab->ModifyStyle(WS_TABSTOP, 0);
    pTab->ShowWindow(SW_HIDE);
    const int nActive = GetActiveIndex();
    if (m_wndTab.GetTabsNum() > 0 && nActive >= 0)
        m_wndTab.SetActiveTab(nActive);
    // The buttons need moving only when the sheet has grown, as its bottom edge has then moved.
    if (nExtra > 0)
        LayoutButtons(FALSE);
}

BOOL CZaraPropertySheet::PlaceNavigationControl(CWnd* pNavigation)
{
    const BOOL bChild = (GetStyle() & WS_CHILD) != 0;
    const BOOL bVM = m_Impl.m_bVisualManagerStyle;
    CTabCtrl* pTab = GetTabControl();
    pTab->ModifyStyle(WS_TABSTOP, 0);
    CRect rectFirstTab(0, 0, 0, 0);
    pTab->GetItemRect(0, rectFirstTab);
    const int nMargin = bChild ? 0 : DpiScaleValue(5);
    // This is how far the tab control is pushed above the client area so that its tab row
    // disappears. A tab row of 20 with a margin of 5 gives 25; a child sheet has no margin and
    // uses 20.
    const int nStrip = rectFirstTab.Height() + nMargin;
    // A negative width asks for measuring, and the result is stored, so later calls use the same
    // width.
    if (m_nNavigationWidth < 0)
        m_nNavigationWidth = CalcNavigationWidth();

    CRect rectClient;
    GetClientRect(rectClient);
    // Only a top-level sheet changes its own size; a child keeps the size it was given. With a
    // strip of 25, a margin of 5, a navigation width of 100 and no header, the window becomes 100
    // wider and 5 lower. The client rectangle must be read again afterwards.
    if (!bChild) {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        SetWindowPos(nullptr, 0, 0, rectWindow.Width() + m_nNavigationWidth,
                     rectWindow.Height() - nStrip + 4 * nMargin + m_nHeaderHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetClientRect(rectClient);
    }
    pTab->MoveWindow(m_nNavigationWidth, -nStrip, rectClient.right, rectClient.bottom - 2 * nMargin);
    if (bVM) {
        pTab->ShowWindow(SW_HIDE);
        if (!m_bBackstage)
            m_bSeparator = TRUE;
    } else if (bChild && !m_bBackstage) {
        pTab->ShowWindow(SW_HIDE);
    }

    CRect rectTab;
    pTab->GetWindowRect(rectTab);
    ScreenToClient(rectTab);
    // In a child sheet the control runs down to the client's bottom; otherwise it ends with the
    // tab control, which leaves room below for the buttons.
    CRect rectNav(rectClient.left, rectClient.top, rectClient.left + m_nNavigationWidth,
                  bChild ? rectClient.bottom : rectTab.bottom);
    if (bChild && !bVM)
        rectNav.OffsetRect(0, -1);
    rectNav.DeflateRect(1, 1);
    if (m_nLook == PropSheetLook_List && !bChild && bVM)
        rectNav.bottom--;
    if (m_nLook == PropSheetLook_Tree) {
        // For a width of 100 and a bottom of 300, the rectangle is (1, 1, 99, 299) after the
        // common inset; this branch lowers the bottom to 298 and insets again to (2, 2, 98, 297).
        if (bVM) {
            rectNav.bottom--;
            rectNav.DeflateRect(1, 1);
        } else {
            rectNav.bottom++;
        }
    }
    if (m_nLook == PropSheetLook_OutlookBar && bVM)
        rectNav.bottom -= 2;
    if (m_bBackstage)
        rectNav.left += DpiScaleValue(10);
    pNavigation->SetWindowPos(&CWnd::wndTop, rectNav.left, rectNav.top, rectNav.Width(), rectNav.Height(),
                              SWP_NOACTIVATE);
    const int nActive = GetActiveIndex();
    if (nActive >= 0) {
        // The page's activation reaches the application, which may close the sheet.
        const CZaraAliveCheck alive(this);
        SetActivePage(nActive);
        // Once the sheet is gone, no member may be touched, so this must return before
        // LayoutButtons. The caller has to stop on FALSE for the same reason.
        if (alive.IsGone())
            return FALSE;
    }
    LayoutButtons(FALSE);
    return TRUE;
}

CWnd* CZaraPropertySheet::NavigationWnd()
{
    // The tab window is left out on purpose of this choice: it is placed by PlaceTabWindow, not as
    // a control at the left.
    if (m_pOutlookBar != nullptr && m_pOutlookBar->GetSafeHwnd() != nullptr)
        return m_pOutlookBar;
    if (m_wndTree.GetSafeHwnd() != nullptr)
        return &m_wndTree;
    if (m_wndList.GetSafeHwnd() != nullptr)
        return &m_wndList;
    return nullptr;
}

// ---- following and driving the pages

void CZaraPropertySheet::OnOutlookButtonClicked(int nButton)
{
    // Buttons were added for all pages in page order, so a button index is a page index. A click
    // on the active page's button does nothing.
    if (nButton < 0 || nButton == GetActiveIndex())
        return;
    if (IsPageTransitionOn()) {
        SetActivePageAnimated(nButton);
        return;
    }
    CWaitCursor wait;
    SetActivePage(nButton);
}

BOOL CZaraPropertySheet::ActivatePageFromNavigation(int nPage)
{
    // Both ways report whether the page changed; OnListSelChange and OnTreeSelChanged rely on that
    // to put their selection back after a refusal.
    if (IsPageTransitionOn())
        return SetActivePageAnimated(nPage);
    return SetActivePage(nPage);
}

void CZaraPropertySheet::FollowActivePage(CPropertyPage* pPage)
{
    // While the guard is set, page activations leave the navigation controls as they are.
    if (m_bNavigationGuard)
        return;
    const int nPage = GetPageIndex(pPage);
    CZaraPropertyPage* pZaraPage = DYNAMIC_DOWNCAST(CZaraPropertyPage, pPage);
    if (m_pOutlookBar != nullptr && m_pOutlookBar->GetSafeHwnd() != nullptr) {
        // The old button is unchecked at once, but the new one is checked in OnNavigationFollow,
        // through a posted message that runs after the current handling has returned.
        if (m_nCurrOutlookButton >= 0 && zara::SheetOutlook().pfnCheckButton != nullptr)
            zara::SheetOutlook().pfnCheckButton(m_pOutlookBar, m_nCurrOutlookButton, FALSE);
        m_nCurrOutlookButton = nPage;
        PostMessage(WM_NAVIGATION_FOLLOW);
    }
    if (m_wndTree.GetSafeHwnd() != nullptr && pZaraPage != nullptr) {
        // During OnTreeSelChanged the selection comes from the tree itself, so selecting here
        // would start a second change inside the first. Scrolling the item into view is still
        // done.
        if (!m_bTreeSelection && pZaraPage->m_hTreeItem != nullptr)
            m_wndTree.SelectItem(pZaraPage->m_hTreeItem);
        if (pZaraPage->m_hTreeItem != nullptr)
            m_wndTree.EnsureVisible(pZaraPage->m_hTreeItem);
        m_wndTree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    if (m_wndList.GetSafeHwnd() != nullptr) {
        m_wndList.SetCurSel(FindListIndex(pPage));
        PostMessage(WM_NAVIGATION_FOLLOW);
    }
    if (m_wndTab.GetSafeHwnd() != nullptr && nPage >= 0)
        m_wndTab.FollowActivePage(nPage);
}

LRESULT CZaraPropertySheet::OnNavigationFollow(WPARAM, LPARAM)
{
    // Time passes between posting and handling, so the bar's window is checked again before its
    // button is touched.
    if (m_nCurrOutlookButton >= 0 && m_pOutlookBar != nullptr && m_pOutlookBar->GetSafeHwnd() != nullptr &&
        zara::SheetOutlook().pfnCheckButton != nullptr)
        zara::SheetOutlook().pfnCheckButton(m_pOutlookBar, m_nCurrOutlookButton, TRUE);
    if (m_wndList.GetSafeHwnd() != nullptr)
        m_wndList.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

void CZaraPropertySheet::OnListSelChange()
{
    const int nRow = m_wndList.GetCurSel();
    CPropertyPage* pPage = nRow >= 0 ? (CPropertyPage*)m_wndList.GetItemDataPtr(nRow) : nullptr;
    // GetItemDataPtr reports an error as -1, which must not be used as a page. The check for the
    // active page keeps a click on the current row from activating it again.
    if (pPage == nullptr || pPage == (CPropertyPage*)-1 || m_wndList.IsCaptionItem(nRow) || pPage == GetActivePage())
        return;
    // A page may refuse to lose activation. The list has already moved its selection by then, so
    // it is set back to the page that is still active.
    if (!ActivatePageFromNavigation(GetPageIndex(pPage))) {
        CPropertyPage* pActive = GetActivePage();
        if (pActive != nullptr && pActive->GetSafeHwnd() != nullptr)
            m_wndList.SetCurSel(FindListIndex(pActive));
    }
    m_wndList.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CZaraPropertySheet::OnTreeNotify(UINT, NMHDR* pNMH, LRESULT* pResult)
{
    *pResult = 0;
    if (pNMH->idFrom != IdTree)
        return FALSE;
    if (pNMH->code == TVN_SELCHANGEDW || pNMH->code == TVN_SELCHANGEDA) {
        OnTreeSelChanged();
        return TRUE;
    }
    if (pNMH->code == TVN_GETDISPINFOW || pNMH->code == TVN_GETDISPINFOA) {
        // One cast serves both message variants, because the item, data and image fields used here
        // lie at the same place in the ANSI structure and the text is not touched.
        OnTreeGetDispInfo(reinterpret_cast<NMTVDISPINFOW*>(pNMH));
        return TRUE;
    }
    return FALSE;
}

void CZaraPropertySheet::OnTreeGetDispInfo(NMTVDISPINFOW* pInfo)
{
    // The item data is either a page or a category, as stored at insertion; the runtime class
    // tells which.
    CObject* pObject = (CObject*)pInfo->item.lParam;
    if (pObject == nullptr)
        return;
    if (CZaraPropertyPage* pPage = DYNAMIC_DOWNCAST(CZaraPropertyPage, pObject)) {
        // The active page decides the picture, not the tree's highlighted row. Both image fields
        // get the same value, so highlighting alone does not change the icon.
        const int nImage = pPage == GetActivePage() ? pPage->m_nTreeSelectedImage : pPage->m_nTreeImage;
        pInfo->item.iImage = pInfo->item.iSelectedImage = nImage;
    } else if (CZaraPropSheetCategory* pCategory = DYNAMIC_DOWNCAST(CZaraPropSheetCategory, pObject)) {
        const UINT nState = m_wndTree.GetItemState(pInfo->item.hItem, TVIS_EXPANDED);
        // For a category, the selected icon means that it is open, not that it is selected.
        const int nImage = (nState & TVIS_EXPANDED) ? pCategory->m_nSelectedIcon : pCategory->m_nIcon;
        pInfo->item.iImage = pInfo->item.iSelectedImage = nImage;
    }
}

void CZaraPropertySheet::OnTreeSelChanged()
{
    HTREEITEM hItem = m_wndTree.GetSelectedItem();
    if (hItem == nullptr)
        return;
    // The old page and category are read before anything is activated, because they are needed
    // later for repainting and for closing the old branch.
    CZaraPropertyPage* pActive = DYNAMIC_DOWNCAST(CZaraPropertyPage, GetActivePage());
    CZaraPropSheetCategory* pOldCategory = pActive != nullptr ? pActive->m_pCategory : nullptr;
    CZaraPropSheetCategory* pNewCategory = nullptr;
    // This tells FollowActivePage that the tree started the change. Every way out of the method
    // from here on has to clear it.
    m_bTreeSelection = TRUE;
    CObject* pObject = (CObject*)m_wndTree.GetItemData(hItem);
    // Selecting the active page needs no change. The nested call caused by restoring the selection
    // after a refused change also ends here.
    if (pObject == pActive) {
        m_bTreeSelection = FALSE;
        return;
    }
    // The row is repainted after activation because its image depends on whether its page is
    // active.
    auto activate = [this](CZaraPropertyPage* pPage) {
        ActivatePageFromNavigation(GetPageIndex(pPage));
        CRect rectItem;
        if (pPage->m_hTreeItem != nullptr && m_wndTree.GetItemRect(pPage->m_hTreeItem, rectItem, FALSE))
            m_wndTree.InvalidateRect(rectItem, TRUE);
    };
    if (CZaraPropSheetCategory* pCategory = DYNAMIC_DOWNCAST(CZaraPropSheetCategory, pObject)) {
        // The page last chosen in the category, or its first page.
        BOOL bFound = FALSE;
        // Each remembered item may be a page or a deeper category, so the chain is followed down
        // to a page. If A remembers its child B and B remembers page P, a click on A activates P.
        while (!bFound && pCategory->m_hLastSelectedItem != nullptr) {
            CObject* pLast = (CObject*)m_wndTree.GetItemData(pCategory->m_hLastSelectedItem);
            if (CZaraPropSheetCategory* pSub = DYNAMIC_DOWNCAST(CZaraPropSheetCategory, pLast)) {
                pCategory = pSub;
            } else if (CZaraPropertyPage* pPage = DYNAMIC_DOWNCAST(CZaraPropertyPage, pLast)) {
                activate(pPage);
                bFound = TRUE;
            } else {
                break;
            }
        }
        // With no remembered page, the search goes on from the category reached so far, down
        // through the first sub-categories to the deepest one, and takes its first page. If that
        // one has no pages, nothing is activated.
        if (!bFound) {
            while (!pCategory->m_lstSubCategories.IsEmpty())
                pCategory = pCategory->m_lstSubCategories.GetHead();
            if (!pCategory->m_lstPages.IsEmpty())
                activate(pCategory->m_lstPages.GetHead());
        }
        pNewCategory = pCategory;
    } else if (CZaraPropertyPage* pPage = DYNAMIC_DOWNCAST(CZaraPropertyPage, pObject)) {
        // After a refusal the selection returns to the page that is still active, and the
        // remembered items and open branches stay unchanged.
        if (!ActivatePageFromNavigation(GetPageIndex(pPage))) {
            if (pActive != nullptr && pActive->m_hTreeItem != nullptr)
                m_wndTree.SelectItem(pActive->m_hTreeItem);
            m_bTreeSelection = FALSE;
            return;
        }
        pNewCategory = pPage->m_pCategory;
        // Every ancestor remembers the item directly below it on the path. For page P in B inside
        // A, B stores P's item and A stores B's, which is the chain followed when a category is
        // clicked.
        HTREEITEM hBelow = pPage->m_hTreeItem;
        for (CZaraPropSheetCategory* p = pNewCategory; p != nullptr; p = p->m_pParentCategory) {
            p->m_hLastSelectedItem = hBelow;
            hBelow = p->m_hTreeItem;
        }
        CRect rectItem;
        if (pActive != nullptr && pActive->m_hTreeItem != nullptr &&
            m_wndTree.GetItemRect(pActive->m_hTreeItem, rectItem, FALSE))
            m_wndTree.InvalidateRect(rectItem, TRUE);
    }
    if (pNewCategory != pOldCategory) {
        // Closing comes before opening because the two branches may share ancestors. Going from
        // A/B to A/C closes B and A, then opens C and A; the other order would leave A closed.
        if (m_bPlainTree && pOldCategory != nullptr) {
            for (HTREEITEM h = pOldCategory->m_hTreeItem; h != nullptr; h = m_wndTree.GetParentItem(h))
                m_wndTree.Expand(h, TVE_COLLAPSE);
        }
        if (pNewCategory != nullptr) {
            for (HTREEITEM h = pNewCategory->m_hTreeItem; h != nullptr; h = m_wndTree.GetParentItem(h))
                m_wndTree.Expand(h, TVE_EXPAND);
        }
    }
    m_bTreeSelection = FALSE;
}

BOOL CZaraPropertySheet::ClickOnEmptyNavigation(MSG* pMsg)
{
    // The casts to short keep negative coordinates negative.
    CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
    BOOL bEmpty = FALSE;
    CWnd* pClicked = nullptr;
    if (m_wndTree.GetSafeHwnd() != nullptr && pMsg->hwnd == m_wndTree.GetSafeHwnd()) {
        UINT nFlags = 0;
        bEmpty = m_wndTree.HitTest(pt, &nFlags) == nullptr;
        pClicked = &m_wndTree;
    } else if (m_wndList.GetSafeHwnd() != nullptr && pMsg->hwnd == m_wndList.GetSafeHwnd()) {
        // ItemFromPoint gives the nearest row even for a point below the last one, so the outside
        // flag has to be tested as well as the row number.
        BOOL bOutside = TRUE;
        const UINT nRow = m_wndList.ItemFromPoint(pt, bOutside);
        bEmpty = bOutside || (int)nRow >= m_wndList.GetCount();
        pClicked = &m_wndList;
    } else if (m_wndTab.GetSafeHwnd() != nullptr && pMsg->hwnd == m_wndTab.GetSafeHwnd()) {
        bEmpty = m_wndTab.GetTabFromPoint(pt) < 0;
        pClicked = &m_wndTab;
    } else if (m_pOutlookBar != nullptr && zara::SheetOutlook().pfnPane != nullptr &&
               zara::SheetOutlook().pfnButtonAt != nullptr) {
        // Clicks arrive at the pane inside the outlook bar, so the message's window is compared
        // with the pane and not with the bar.
        CWnd* pPane = zara::SheetOutlook().pfnPane(m_pOutlookBar);
        if (pPane != nullptr && pPane->GetSafeHwnd() == pMsg->hwnd) {
            bEmpty = zara::SheetOutlook().pfnButtonAt(m_pOutlookBar, pt) < 0;
            pClicked = pPane;
        }
    }
    if (!bEmpty || pClicked == nullptr)
        return FALSE;
    // WM_NCLBUTTONDOWN carries screen coordinates, hence the conversion. Sent as a caption press,
    // it lets the user drag the sheet by the empty part of its navigation control; in the child
    // sheet, OnNcLButtonDown may pass it on to the parent.
    pClicked->ClientToScreen(&pt);
    SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
    return TRUE;
}
