/*
 * Binds a command to a double-click in each kind of view. The view list carries view IDs as item
 * data, and selecting a row sets m_iCurrViewId, on which the two radio buttons and the command
 * list then act. Changes go to g_pMouseManager at once, with command 0 meaning no double-click
 * action; there is no separate apply step. OnInitDialog has to fill the commands before it selects
 * the first view, because that selection looks up the view's command in the list.
 */
#include "CZaraMousePage.h"

#include "CZaraGlobalData.h"
#include "CZaraLocalResource.h"
#include "CZaraMouseManager.h"
#include "CZaraToolbarCustomize.h"
#include "ZaraCustomizeResource.h"

#include <algorithm>

namespace {
void SystemBeep() { ::MessageBeep(0xFFFFFFFF); }
}  // namespace

void (*CZaraMousePage::s_pfnBeep)() = SystemBeep;

IMPLEMENT_DYNCREATE(CZaraMousePage, CZaraPropertyPage)

BEGIN_MESSAGE_MAP(CZaraMousePage, CZaraPropertyPage)
ON_BN_CLICKED(IDC_ZARA_NO_DOUBLE_CLICK, OnNoDoubleClick)
ON_BN_CLICKED(IDC_ZARA_ASSOCIATE_DOUBLE_CLICK, OnAssociateDoubleClick)
ON_LBN_SELCHANGE(IDC_ZARA_MOUSE_COMMANDS, OnCommandSelChange)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_ZARA_MOUSE_VIEWS, OnViewItemChanged)
END_MESSAGE_MAP()

CZaraMousePage::CZaraMousePage() : CZaraPropertyPage(IDD_ZARA_CUSTOMIZE_MOUSE), m_iCurrViewId(-1)
{
    // The page's group box draws itself.
    EnableGroupBoxDrawing(FALSE);
}

CZaraMousePage::~CZaraMousePage() {}

void CZaraMousePage::DoDataExchange(CDataExchange* pDX)
{
    CZaraPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZARA_MOUSE_VIEWS, m_wndViewsList);
    DDX_Control(pDX, IDC_ZARA_MOUSE_COMMANDS, m_wndCommandsList);
    DDX_Control(pDX, IDC_ZARA_MOUSE_DESCRIPTION, m_wndCommandDescription);
    DDX_Text(pDX, IDC_ZARA_MOUSE_DESCRIPTION, m_strCommandDescription);
}

BOOL CZaraMousePage::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches the list members to their
    // controls; they cannot be used before it.
    CZaraPropertyPage::OnInitDialog();
    CStringList names;
    // Without a manager the names stay empty, so the loop below, which uses the manager unchecked,
    // does not run.
    if (g_pMouseManager != nullptr)
        g_pMouseManager->GetViewNames(names);

    const CSize sizeIcon = g_globalData.m_sizeSmallIcon;
    m_ViewsImages.Create(sizeIcon.cx, sizeIcon.cy, ILC_COLOR32 | ILC_MASK, static_cast<int>(names.GetCount()), 1);
    m_wndViewsList.SetImageList(&m_ViewsImages, LVSIL_SMALL);
    CRect rectList;
    m_wndViewsList.GetClientRect(rectList);
    m_wndViewsList.InsertColumn(0, L"", LVCFMT_LEFT, rectList.Width() - 1);

    int nWidest = 0;
    HINSTANCE hResources = AfxGetResourceHandle();
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
        const CString strName = names.GetNext(pos);
        int iImage = -1;
        const int iViewId = g_pMouseManager->GetViewIdByName(strName);
        const UINT uiIconId = g_pMouseManager->GetViewIconId(iViewId);
        if (uiIconId != 0) {
            HICON hIcon = static_cast<HICON>(::LoadImageW(hResources, MAKEINTRESOURCEW(uiIconId), IMAGE_ICON,
                                                           sizeIcon.cx, sizeIcon.cy, 0));
            if (hIcon != nullptr) {
                // The image list keeps its own copy, so the icon is destroyed straight after.
                iImage = m_ViewsImages.Add(hIcon);
                ::DestroyIcon(hIcon);
            }
        }
        // Sorted by name, case-sensitive, whatever the manager's order.
        int iRow = 0;
        const int nRows = m_wndViewsList.GetItemCount();
        // Example: with rows "Edit" and "view", the name "Zoom" passes "Edit" and stops at "view",
        // since capitals sort before small letters, and goes in at row 1. Equal names go after the
        // existing one.
        while (iRow < nRows && m_wndViewsList.GetItemText(iRow, 0).Compare(strName) <= 0)
            iRow++;
        // The view ID travels with the row, so later code does not depend on the sort order.
        iRow = m_wndViewsList.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, iRow, strName, 0, 0, iImage,
                                         static_cast<LPARAM>(iViewId));
        nWidest = std::max(nWidest, m_wndViewsList.GetStringWidth(strName));
    }
    int cxImage = 0;
    IMAGEINFO info = {};
    if (m_ViewsImages.GetImageCount() > 0 && m_ViewsImages.GetImageInfo(0, &info))
        cxImage = info.rcImage.right - info.rcImage.left;
    else
        cxImage = sizeIcon.cx;
    // Replaces the provisional width with one that fits the content: a widest name of 80 pixels
    // and 16-pixel images give 106.
    m_wndViewsList.SetColumnWidth(0, nWidest + cxImage + 10);

    if (auto* pSheet = DYNAMIC_DOWNCAST(CZaraToolbarCustomize, GetParent()))
        pSheet->FillAllCommandsList(m_wndCommandsList);

    // The state change sends LVN_ITEMCHANGED, so OnViewItemChanged sets up the rest of the page.
    // With no views there is no row to select and m_iCurrViewId stays -1.
    m_wndViewsList.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_wndViewsList.EnsureVisible(0, FALSE);
    return TRUE;
}

void CZaraMousePage::OnViewItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* pView = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    if (pView->uChanged != LVIF_STATE || g_pMouseManager == nullptr)
        return;
    // Moving the selection also notifies for the row that loses it. If no row is selected at that
    // moment the loop finds nothing and the page stays on the last view.
    for (int i = 0; i < m_wndViewsList.GetItemCount(); i++) {
        if ((m_wndViewsList.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) == 0)
            continue;
        m_iCurrViewId = static_cast<int>(m_wndViewsList.GetItemData(i));
        const UINT uiCmd = g_pMouseManager->GetViewCommand(m_iCurrViewId);
        CheckDlgButton(IDC_ZARA_ASSOCIATE_DOUBLE_CLICK, uiCmd != 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_ZARA_NO_DOUBLE_CLICK, uiCmd != 0 ? BST_UNCHECKED : BST_CHECKED);
        EnableCommandList(uiCmd != 0);
        if (uiCmd != 0)
            SelectCommand(uiCmd);
        return;
    }
}

void CZaraMousePage::EnableCommandList(BOOL bEnable)
{
    m_wndCommandsList.EnableWindow(bEnable);
    m_wndCommandDescription.EnableWindow(bEnable);
    // Disabling also clears the selection and the description; enabling leaves both alone.
    // SetCurSel sends no LBN_SELCHANGE, so the stored command is not touched.
    if (!bEnable) {
        m_wndCommandsList.SetCurSel(-1);
        m_strCommandDescription.Empty();
        UpdateData(FALSE);
    }
}

// Changes just the string; the caller must call UpdateData(FALSE) to show it. Command 0 or a
// missing frame gives an empty text.
void CZaraMousePage::SetDescription(UINT uiCmd)
{
    m_strCommandDescription.Empty();
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr && uiCmd != 0)
        pFrame->GetMessageString(uiCmd, m_strCommandDescription);
}

BOOL CZaraMousePage::SelectCommand(UINT uiCmd)
{
    // Done before the search, so the description appears even when no row has the command and the
    // result is FALSE.
    SetDescription(uiCmd);
    UpdateData(FALSE);
    for (int i = 0; i < m_wndCommandsList.GetCount(); i++) {
        if (m_wndCommandsList.GetItemData(i) == uiCmd) {
            m_wndCommandsList.SetCurSel(i);
            m_wndCommandsList.SetTopIndex(i);
            return TRUE;
        }
    }
    return FALSE;
}

void CZaraMousePage::OnNoDoubleClick()
{
    if (g_pMouseManager != nullptr)
        g_pMouseManager->SetViewCommand(m_iCurrViewId, 0);
    EnableCommandList(FALSE);
}

void CZaraMousePage::OnAssociateDoubleClick()
{
    EnableCommandList(TRUE);
    if (m_iCurrViewId < 0 || g_pMouseManager == nullptr) {
        s_pfnBeep();
        return;
    }
    // No command until one is picked.
    g_pMouseManager->SetViewCommand(m_iCurrViewId, 0);
}

void CZaraMousePage::OnCommandSelChange()
{
    if (m_iCurrViewId < 0 || g_pMouseManager == nullptr) {
        s_pfnBeep();
        return;
    }
    const int iRow = m_wndCommandsList.GetCurSel();
    // With no row selected the command is 0, which removes the view's action.
    const UINT uiCmd = iRow >= 0 ? static_cast<UINT>(m_wndCommandsList.GetItemData(iRow)) : 0;
    SetDescription(uiCmd);
    g_pMouseManager->SetViewCommand(m_iCurrViewId, uiCmd);
    UpdateData(FALSE);
}
