/*
 * Lists the toolbars of one top-level frame and turns clicks on the list and the buttons into
 * calls on the chosen bar or messages to the frame. A row's item data is the bar's pointer;
 * OnToolbarSelChange copies the current row's pointer into m_pSelectedToolbar, which the buttons
 * act on, so code that moves the selection itself must call it afterwards. Check marks go through
 * OnCommand, which shows or hides the bar. Questions, dialogs and calls on a bar can destroy the
 * page, so handlers hold a CZaraAliveCheck across them and leave without reading members once the
 * page is gone.
 */
#include "CZaraToolbarsPage.h"
#include "ZaraCustomizeMessageBox.h"

#include "CToolbarNameDlg.h"
#include "CZaraAliveCheck.h"
#include "CZaraCommandManager.h"
#include "CZaraDropDownToolBar.h"
#include "CZaraLocalResource.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarCustomize.h"
#include "ZaraCustomizeResource.h"
#include "ZaraMessageBox.h"
#include "ZaraToolbarMessages.h"
#include "ZaraToolbarsResource.h"

IMPLEMENT_DYNCREATE(CZaraToolbarsPage, CZaraPropertyPage)

BEGIN_MESSAGE_MAP(CZaraToolbarsPage, CZaraPropertyPage)
ON_LBN_SELCHANGE(IDC_ZARA_TOOLBAR_LIST, OnToolbarSelChange)
ON_LBN_DBLCLK(IDC_ZARA_TOOLBAR_LIST, OnToolbarDblClk)
ON_BN_CLICKED(IDC_ZARA_RESET_TOOLBAR, OnResetToolbar)
ON_BN_CLICKED(IDC_ZARA_RESET_ALL, OnResetAllToolbars)
ON_BN_CLICKED(IDC_ZARA_DELETE_TOOLBAR, OnDeleteToolbar)
ON_BN_CLICKED(IDC_ZARA_NEW_TOOLBAR, OnNewToolbar)
ON_BN_CLICKED(IDC_ZARA_RENAME_TOOLBAR, OnRenameToolbar)
ON_BN_CLICKED(IDC_ZARA_TEXT_LABELS, OnShowTextLabels)
END_MESSAGE_MAP()

namespace {

// Expected in the high word of WM_COMMAND's wParam. OnCommand tests for it, and OnToolbarDblClk
// sends it to imitate a click on the check box.
const UINT kCheckChange = 40;  // CLBN_CHKCHANGE

}  // namespace

// User toolbars start switched off. OnInitDialog reads m_bUserDefinedToolbars once, so the owner
// has to set it before the page's window is created.
CZaraToolbarsPage::CZaraToolbarsPage(CFrameWnd* pParentFrame)
    : CZaraPropertyPage(IDD_ZARA_CUSTOMIZE_TOOLBARS), m_bShowTextLabels(FALSE), m_pSelectedToolbar(nullptr),
      m_bUserDefinedToolbars(FALSE), m_pParentFrame(pParentFrame)
{
}

CZaraToolbarsPage::~CZaraToolbarsPage() {}

// The controls are attached before the check value is exchanged. UpdateData(FALSE) shows
// m_bShowTextLabels in the box, and UpdateData(TRUE) reads the user's choice back.
void CZaraToolbarsPage::DoDataExchange(CDataExchange* pDX)
{
    CZaraPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZARA_TEXT_LABELS, m_btnTextLabels);
    DDX_Control(pDX, IDC_ZARA_RENAME_TOOLBAR, m_btnRename);
    DDX_Control(pDX, IDC_ZARA_NEW_TOOLBAR, m_btnNew);
    DDX_Control(pDX, IDC_ZARA_DELETE_TOOLBAR, m_btnDelete);
    DDX_Control(pDX, IDC_ZARA_RESET_TOOLBAR, m_btnReset);
    DDX_Control(pDX, IDC_ZARA_TOOLBAR_LIST, m_wndToolbarList);
    DDX_Check(pDX, IDC_ZARA_TEXT_LABELS, m_bShowTextLabels);
}

// Builds the rows from the global toolbar list, which may hold bars of other frames and objects
// that are no CZaraToolBar. With no parent frame pTop is null, so a bar that has a top-level frame
// is left out.
BOOL CZaraToolbarsPage::OnInitDialog()
{
    CZaraPropertyPage::OnInitDialog();
    if (!m_bUserDefinedToolbars) {
        m_btnNew.EnableWindow(FALSE);
        m_btnNew.ShowWindow(SW_HIDE);
        m_btnDelete.ShowWindow(SW_HIDE);
        m_btnRename.ShowWindow(SW_HIDE);
    }
    CWnd* pTop = m_pParentFrame != nullptr ? m_pParentFrame->GetTopLevelFrame() : nullptr;
    CObList& bars = CZaraToolBar::GetAllToolbars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, bars.GetNext(pos));
        // The handle must map back to this very object. A bar without a window fails here too,
        // before its style or frame is asked for.
        if (pBar == nullptr || CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) != pBar ||
            pBar->IsKindOf(RUNTIME_CLASS(CZaraDropDownToolBar)) || pBar->GetTopLevelFrame() != pTop ||
            !pBar->IsShownInToolbarList())
            continue;
        CString strName;
        pBar->GetWindowText(strName);
        // A bar without a title still needs a readable row, so it gets the library's placeholder
        // text. Only the row carries it; the bar's own title stays empty.
        if (strName.IsEmpty()) {
            CZaraLocalResource localResource;
            strName.LoadString(IDS_ZARA_UNTITLED_TOOLBAR);
        }
        // The list is sorted, so a new row can land anywhere. The index AddString returns is the
        // one to use for the data and the check mark.
        const int iRow = m_wndToolbarList.AddString(strName);
        m_wndToolbarList.SetItemDataPtr(iRow, pBar);
        if (pBar->GetStyle() & WS_VISIBLE)
            m_wndToolbarList.SetCheck(iRow, 1);
        // A bar that cannot be hidden gets a disabled check box, while its row can still be
        // selected for the buttons.
        m_wndToolbarList.EnableCheck(iRow, pBar->CanBeHidden());
    }
    auto* pSheet = DYNAMIC_DOWNCAST(CZaraToolbarCustomize, GetParent());
    if (pSheet == nullptr || !(pSheet->GetFlags() & CZaraToolbarCustomize::kTextLabels))
        m_btnTextLabels.ShowWindow(SW_HIDE);
    // SetCurSel sends no LBN_SELCHANGE, so the handler is called directly to fill
    // m_pSelectedToolbar and set the buttons' states.
    if (m_wndToolbarList.GetCount() > 0) {
        m_wndToolbarList.SetCurSel(0);
        OnToolbarSelChange();
    }
    return TRUE;
}

// Brings m_pSelectedToolbar and the buttons in line with the current row. Without a selection the
// pointer becomes null and the buttons that need a bar are disabled. Otherwise the bar itself
// decides: Reset needs CanBeRestored, while Delete and Rename need a user-defined bar.
void CZaraToolbarsPage::OnToolbarSelChange()
{
    const int iSel = m_wndToolbarList.GetCurSel();
    if (iSel < 0) {
        m_pSelectedToolbar = nullptr;
        m_btnReset.EnableWindow(FALSE);
        m_btnDelete.EnableWindow(FALSE);
        m_btnRename.EnableWindow(FALSE);
        m_btnTextLabels.EnableWindow(FALSE);
        return;
    }
    m_pSelectedToolbar = static_cast<CZaraToolBar*>(m_wndToolbarList.GetItemDataPtr(iSel));
    m_btnReset.EnableWindow(m_pSelectedToolbar->CanBeRestored());
    m_btnDelete.EnableWindow(m_pSelectedToolbar->IsUserDefinedToolbar());
    m_btnRename.EnableWindow(m_pSelectedToolbar->IsUserDefinedToolbar());
    m_btnTextLabels.EnableWindow(m_pSelectedToolbar->AllowChangeTextLabels());
    // The label box shows the state of the bar just selected. The member is set first because
    // UpdateData(FALSE) copies it to the control.
    m_bShowTextLabels = m_pSelectedToolbar->IsTextLabels();
    UpdateData(FALSE);
}

// A double click anywhere on the row acts like a click on its check box. For a hidden bar the mark
// goes from 0 to 1, then the WM_COMMAND reaches OnCommand, which reads the new mark and shows the
// bar. The mark must therefore change before the message is sent. A bar that cannot be hidden only
// beeps.
void CZaraToolbarsPage::OnToolbarDblClk()
{
    const int iSel = m_wndToolbarList.GetCurSel();
    if (iSel >= 0) {
        auto* pBar = static_cast<CZaraToolBar*>(m_wndToolbarList.GetItemDataPtr(iSel));
        if (pBar->CanBeHidden()) {
            m_wndToolbarList.SetCheck(iSel, !m_wndToolbarList.GetCheck(iSel));
            // Showing or hiding the bar may close the sheet (see OnCommand).
            CZaraAliveCheck alive(this);
            SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ZARA_TOOLBAR_LIST, kCheckChange),
                        reinterpret_cast<LPARAM>(m_wndToolbarList.GetSafeHwnd()));
            if (alive.IsGone())
                return;
        } else {
            ::MessageBeep(static_cast<UINT>(-1));
        }
    }
    OnToolbarSelChange();
}

// Sees check changes ahead of the message map and applies them to the bar of the current row.
// Commands can arrive before the list has its window, so the selection then counts as -1 and the
// command goes straight to the base class.
BOOL CZaraToolbarsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int iSel = m_wndToolbarList.GetSafeHwnd() != nullptr ? m_wndToolbarList.GetCurSel() : -1;
    if (HIWORD(wParam) == kCheckChange && LOWORD(wParam) == IDC_ZARA_TOOLBAR_LIST && iSel >= 0) {
        auto* pBar = static_cast<CZaraToolBar*>(m_wndToolbarList.GetItemDataPtr(iSel));
        const BOOL bChecked = m_wndToolbarList.GetCheck(iSel);
        if (pBar->CanBeHidden()) {
            // The bar's show (an application's override) and the frame's
            // layout it runs may close the sheet: the command is handled,
            // and nothing of the page is read.
            CZaraAliveCheck alive(this);
            pBar->ShowControlBar(bChecked, FALSE, TRUE);
            if (alive.IsGone())
                return TRUE;
        } else if (!bChecked) {
            // The user cleared the mark of a bar that must stay visible. The mark is put back
            // unless the bar allows it to be cleared in the list; the bar stays shown in both
            // cases.
            if (!pBar->AllowUncheckInList())
                m_wndToolbarList.SetCheck(iSel, 1);
            ::MessageBeep(static_cast<UINT>(-1));
        }
    }
    return CZaraPropertyPage::OnCommand(wParam, lParam);
}

// Returns the message box's answer, IDYES or IDNO. With an argument the loaded string is a format
// that takes one string; with null it is shown as it stands, so a percent sign in it is not
// interpreted.
int CZaraToolbarsPage::Ask(UINT nPromptID, LPCTSTR lpszArgument)
{
    CString strFormat;
    {
        CZaraLocalResource localResource;
        strFormat.LoadString(nPromptID);
    }
    CString strText;
    if (lpszArgument != nullptr)
        strText.Format(strFormat, lpszArgument);
    else
        strText = strFormat;
    return zara::CustomizeMessageBox(this, strText, MB_YESNO | MB_ICONQUESTION);
}

void CZaraToolbarsPage::OnResetToolbar()
{
    if (m_pSelectedToolbar == nullptr)
        return;
    CString strName;
    m_pSelectedToolbar->GetWindowText(strName);
    // The question may close the sheet with this page.
    CZaraAliveCheck alive(this);
    if (Ask(IDS_ZARA_RESET_TOOLBAR_PROMPT, strName) == IDYES && alive.IsAlive())
        m_pSelectedToolbar->ResetToolbar();
}

// Works in three steps after the user agrees: the command manager is reset, the images recorded in
// m_CommandImages are set again, and then the bars that can be restored are reset. The images come
// before the bars, so each bar is reset with them already in place.
void CZaraToolbarsPage::OnResetAllToolbars()
{
    // The question, and the frame's layout after each bar's reset, may
    // close the sheet with this page.
    CZaraAliveCheck alive(this);
    if (Ask(IDS_ZARA_RESET_ALL_PROMPT, nullptr) != IDYES || alive.IsGone())
        return;
    CZaraCommandManager* pCommands = CZaraCommandManager::GetInstance();
    pCommands->ResetAll();
    for (POSITION pos = CZaraToolBar::m_CommandImages.GetStartPosition(); pos != nullptr;) {
        UINT uiCmd = 0;
        int iImage = -1;
        CZaraToolBar::m_CommandImages.GetNextAssoc(pos, uiCmd, iImage);
        pCommands->SetCmdImage(uiCmd, iImage, FALSE);
    }
    // The liveness test follows each reset because the loop condition reads the list, a member of
    // the page.
    for (int i = 0; i < m_wndToolbarList.GetCount(); i++) {
        auto* pBar = static_cast<CZaraToolBar*>(m_wndToolbarList.GetItemDataPtr(i));
        if (pBar->CanBeRestored()) {
            pBar->ResetToolbar();
            if (alive.IsGone())
                return;
        }
    }
}

// The new state must be read from the check box first; the member still holds what the last
// selection or click left there.
void CZaraToolbarsPage::OnShowTextLabels()
{
    UpdateData(TRUE);
    if (m_pSelectedToolbar != nullptr)
        m_pSelectedToolbar->EnableTextLabels(m_bShowTextLabels);
}

// strName is both the text offered and the result, and it changes only on IDOK. Callers can thus
// treat anything but IDOK as a cancel and keep their old name.
INT_PTR CZaraToolbarsPage::AskToolbarName(CString& strName)
{
    CZaraLocalResource localResource;
    CToolbarNameDlg dlg(this);
    dlg.m_strToolbarName = strName;
    // The dialog's loop may close the sheet with this page: the callers
    // then hear a cancel and read nothing of it.
    CZaraAliveCheck alive(this);
    const INT_PTR nResult = dlg.DoModal();
    if (alive.IsGone())
        return IDCANCEL;
    if (nResult == IDOK)
        strName = dlg.m_strToolbarName;
    return nResult;
}

// Selecting the row ends with OnToolbarSelChange, so on return m_pSelectedToolbar is pToolBar and
// the buttons match it.
void CZaraToolbarsPage::AddSelectedRow(const CString& strName, CZaraToolBar* pToolBar, BOOL bChecked)
{
    const int iRow = m_wndToolbarList.AddString(strName);
    m_wndToolbarList.SetItemDataPtr(iRow, pToolBar);
    if (bChecked)
        m_wndToolbarList.SetCheck(iRow, 1);
    m_wndToolbarList.SetCurSel(iRow);
    m_wndToolbarList.SetTopIndex(iRow);
    OnToolbarSelChange();
}

void CZaraToolbarsPage::OnNewToolbar()
{
    CString strName;
    if (AskToolbarName(strName) != IDOK)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr) {
        ::MessageBeep(MB_ICONASTERISK);
        return;
    }
    // The frame's answer may close the sheet with this page.
    CZaraAliveCheck alive(this);
    // The frame gets the name as a pointer into the local strName, valid only while SendMessage
    // runs. Its result is the new bar's pointer, and 0 means that no bar was made, so no row is
    // added.
    auto* pNew = reinterpret_cast<CZaraToolBar*>(
        pFrame->SendMessage(ZARATOOLBAR_CREATE, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strName))));
    if (pNew == nullptr || alive.IsGone())
        return;
    AddSelectedRow(strName, pNew, TRUE);
}

void CZaraToolbarsPage::OnRenameToolbar()
{
    if (m_pSelectedToolbar == nullptr)
        return;
    CString strName;
    m_pSelectedToolbar->GetWindowText(strName);
    if (AskToolbarName(strName) != IDOK)
        return;
    m_pSelectedToolbar->SetWindowText(strName);
    // A floating bar sits in a mini frame with a caption of its own, which needs the new name too.
    // RDW_FRAME repaints the caption only together with RDW_INVALIDATE.
    if (m_pSelectedToolbar->IsFloating()) {
        if (CWnd* pMiniFrame = m_pSelectedToolbar->GetParentMiniFrame()) {
            pMiniFrame->SetWindowText(strName);
            pMiniFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        }
    }
    // The row is deleted and added again because a changed name may sort elsewhere. The bar's
    // pointer is kept apart for the new row, whose mark is taken from the bar's present
    // visibility.
    CZaraToolBar* pBar = m_pSelectedToolbar;
    m_wndToolbarList.DeleteString(m_wndToolbarList.GetCurSel());
    AddSelectedRow(strName, pBar, (pBar->GetStyle() & WS_VISIBLE) != 0);
}

void CZaraToolbarsPage::OnDeleteToolbar()
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr || m_pSelectedToolbar == nullptr) {
        ::MessageBeep(MB_ICONASTERISK);
        return;
    }
    CString strName;
    m_pSelectedToolbar->GetWindowText(strName);
    // The question and the frame's answer may close the sheet with this page.
    CZaraAliveCheck alive(this);
    if (Ask(IDS_ZARA_DELETE_TOOLBAR_PROMPT, strName) != IDYES || alive.IsGone())
        return;
    // The frame destroys the bar and answers nonzero when it did. On 0 the bar and its row both
    // stay.
    if (pFrame->SendMessage(ZARATOOLBAR_DELETE, 0, reinterpret_cast<LPARAM>(m_pSelectedToolbar)) == 0) {
        ::MessageBeep(MB_ICONASTERISK);
        return;
    }
    if (alive.IsGone())
        return;
    // m_pSelectedToolbar must not be used from here until OnToolbarSelChange replaces it. If the
    // deleted row was the last one, SetCurSel(0) selects nothing, GetCurSel gives -1 and the
    // pointer becomes null.
    m_wndToolbarList.DeleteString(m_wndToolbarList.GetCurSel());
    m_wndToolbarList.SetCurSel(0);
    OnToolbarSelChange();
}

// Finds the row by the bar's pointer, since names can repeat. Before the page's window exists
// there is nothing to update, as OnInitDialog reads each bar's visibility itself; a bar without a
// row is ignored.
void CZaraToolbarsPage::ShowToolBar(CZaraToolBar* pToolBar, BOOL bShow)
{
    if (m_wndToolbarList.GetSafeHwnd() == nullptr)
        return;
    for (int i = 0; i < m_wndToolbarList.GetCount(); i++) {
        if (m_wndToolbarList.GetItemDataPtr(i) == pToolBar) {
            m_wndToolbarList.SetCheck(i, bShow);
            return;
        }
    }
}
