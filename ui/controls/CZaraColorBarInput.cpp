// The colour bar's input: choosing a cell, the colour dialog, keys, the
// mouse, a grid popup closing on a click outside, and accessible names.

#include "CZaraColorBar.h"

#include "CZaraAliveCheck.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBarColorButton.h"
#include "CZaraToolbarMenuButton.h"
#include "ZaraToolbarFrameTable.h"

#include <afxdlgs.h>
#include <oleauto.h>

namespace {

// Turns input on the colour bar into a chosen colour and delivers it. OnSendButtonCommand is the
// centre: it takes the colour from the cell or from a dialog, then hands it to the parent menu's
// colour button, to the linked grid, or to the owner as a command, in that order of preference. A
// set m_pGridLink marks a grid popup and also changes how clicks outside, mouse leaving and
// destruction are handled. The menu button side is reached through the function table
// s_colorMenuButtons, whose entries may be null and are tested before use.
const UINT kIdleMessage = 0xE001;  // AFX_IDS_IDLEMESSAGE

// Until the library's dialog registers itself, both choices open the
// system's.
BOOL SystemColorDialog(COLORREF colorInitial, COLORREF& colorRes, BOOL /*bSystemDialog*/)
{
    CColorDialog dlg(colorInitial, CC_FULLOPEN | CC_ANYCOLOR);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    colorRes = dlg.GetColor();
    return TRUE;
}

}  // namespace

// Can be replaced by another dialog function; a null pointer makes OpenColorDialog report that
// nothing was chosen.
CZaraColorBar::PFNCOLORDIALOG CZaraColorBar::s_pfnColorDialog = SystemColorDialog;
ZaraColorMenuButtonTable CZaraColorBar::s_colorMenuButtons;

// Gives null unless the bar sits in a popup menu whose parent button the table recognises as a
// colour button. Callers use that to tell a colour menu from other popups.
CZaraToolbarMenuButton* CZaraColorBar::GetParentColorButton() const
{
    auto* pParentMenu = DYNAMIC_DOWNCAST(CZaraPopupMenu, GetParent());
    if (pParentMenu == nullptr || s_colorMenuButtons.pfnIsColorMenuButton == nullptr)
        return nullptr;
    CZaraToolbarMenuButton* pButton = pParentMenu->GetParentButton();
    return s_colorMenuButtons.pfnIsColorMenuButton(pButton) ? pButton : nullptr;
}

BOOL CZaraColorBar::OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes)
{
    // A colour menu button gets to run its own dialog first; the shared one serves the other
    // cases.
    if (CZaraToolbarMenuButton* pButton = GetParentColorButton()) {
        if (s_colorMenuButtons.pfnRunColorDialog != nullptr)
            return s_colorMenuButtons.pfnRunColorDialog(pButton, colorDefault, colorRes);
    }
    return s_pfnColorDialog != nullptr && s_pfnColorDialog(colorDefault, colorRes, m_bStdColorDlg);
}

BOOL CZaraColorBar::OnSendButtonCommand(CZaraToolbarButton* pButton)
{
    // The grid popup holds the mouse capture, which must go before a dialog opens or the popup
    // closes.
    if (m_pGridLink != nullptr)
        ReleaseCapture();
    CZaraPopupMenu* pParentMenu = DYNAMIC_DOWNCAST(CZaraPopupMenu, GetParent());
    CZaraToolbarMenuButton* pColorButton = GetParentColorButton();
    auto* pCell = DYNAMIC_DOWNCAST(CZaraToolBarColorButton, pButton);
    if (pCell != nullptr && pCell->m_bIsLabel)
        return FALSE;

    // -1 stands for the automatic colour and stays in place for that cell; the dialog's result
    // replaces it for the "other" cell.
    COLORREF color = (COLORREF)-1;
    if (pCell != nullptr && !pCell->m_bIsAutomatic && !pCell->m_bIsOther)
        color = pCell->m_Color;

    // An active in-place frame stands in for the top-level one: the popup
    // registered with it, and it takes the focus back. The frame may be gone
    // after the dialog or the owner's command: only its handle is kept.
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, zara::ToolbarTopLevelFrame(this));
    const HWND hwndFrame = pFrame != nullptr ? pFrame->GetSafeHwnd() : nullptr;
    if (pCell != nullptr && pCell->m_bIsOther) {
        // Stays set while the dialog runs and is cleared further down, once the bar is known to
        // exist still.
        SetFlagInChain(TRUE);
        if (pParentMenu != nullptr) {
            // The popup is only hidden here, not closed, because the bar inside it still has to
            // deliver the colour.
            pParentMenu->ShowWindow(SW_HIDE);
            CZaraPopupMenu::ActivatePopupMenu(pFrame, nullptr);
            pParentMenu->SetActiveInFrame(FALSE);
        }
        InvalidateRect(pCell->m_rect);
        UpdateWindow();
        const HWND hwndThis = GetSafeHwnd();
        COLORREF colorChosen = (COLORREF)-1;
        // An automatic selection is no real colour to start from, so the dialog then opens on
        // m_ColorAutomatic.
        const BOOL bChosen =
            OpenColorDialog(m_ColorSelected == (COLORREF)-1 ? m_ColorAutomatic : m_ColorSelected, colorChosen);
        // The dialog may have outlived the bar.
        if (!::IsWindow(hwndThis))
            return TRUE;
        SetFlagInChain(FALSE);
        // Cancelling leaves the colour alone but still ends the popup or gives the focus back.
        if (!bChosen) {
            if (m_pGridLink != nullptr)
                GetParent()->SendMessage(WM_CLOSE);
            else if (pColorButton != nullptr)
                InvokeMenuCommand(0, pColorButton);  // closes the chain
            else if (hwndFrame != nullptr && ::IsWindow(hwndFrame))
                ::SetFocus(hwndFrame);
            return TRUE;
        }
        color = colorChosen;
    }

    if (pColorButton != nullptr) {
        // The button learns the colour before its command runs, so a handler that asks the button
        // gets the new one.
        if (s_colorMenuButtons.pfnSetSelectedColor != nullptr)
            s_colorMenuButtons.pfnSetSelectedColor(pColorButton, color, TRUE);
        InvokeMenuCommand(pColorButton->m_nID, pColorButton);
        return TRUE;
    }
    if (m_pGridLink != nullptr) {
        // The grid gets the colour first, since closing the parent can destroy this bar.
        m_pGridLink->UpdateColor(color);
        GetParent()->SendMessage(WM_CLOSE);
        return TRUE;
    }
    // The bar and the buttons sharing its command are updated before the owner is told. After
    // WM_COMMAND only the local frame handle is used, as the handler may have destroyed the bar.
    SetColor(color);
    UpdateCommandColorButtons(color);
    if (CWnd* pOwner = GetOwner())
        pOwner->SendMessage(WM_COMMAND, m_nCommandID, 0);
    if (hwndFrame != nullptr && ::IsWindow(hwndFrame))
        ::SetFocus(hwndFrame);
    return TRUE;
}

// Passes the colour to the colour menu buttons with the same command, then sets it for the command
// itself. Without a recogniser in the table it does nothing at all.
void CZaraColorBar::UpdateCommandColorButtons(COLORREF color)
{
    if (s_colorMenuButtons.pfnIsColorMenuButton == nullptr)
        return;
    CObList listButtons;
    CZaraToolBar::GetCommandButtons(m_nCommandID, listButtons);
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(listButtons.GetNext(pos));
        if (s_colorMenuButtons.pfnIsColorMenuButton(pButton) && s_colorMenuButtons.pfnSetSelectedColor != nullptr)
            s_colorMenuButtons.pfnSetSelectedColor(pButton, color, FALSE);
    }
    if (s_colorMenuButtons.pfnSetCommandColor != nullptr)
        s_colorMenuButtons.pfnSetCommandColor(m_nCommandID, color);
}

BOOL CZaraColorBar::OnKey(UINT nChar)
{
    if (nChar == VK_RETURN) {
        // With no highlighted cell, Enter falls through to the base class.
        if (CZaraToolbarButton* pButton = GetButton(m_iHighlighted)) {
            // The owner's status text handler may close the popup and the
            // bar with it: "handled" then, the callers check their own.
            const CZaraAliveCheck alive(this);
            if (CWnd* pOwner = GetOwner())
                pOwner->SendMessage(WM_SETMESSAGESTRING, kIdleMessage);
            if (alive.IsAlive())
                OnSendButtonCommand(pButton);
            return TRUE;
        }
    }
    return CZaraPopupMenuBar::OnKey(nChar);
}

// Ignores the id passed in: every cell stands for the bar's one command, so that command's text is
// shown, or the idle text if there is none.
void CZaraColorBar::ShowCommandMessageString(UINT /*uiCmdId*/)
{
    if (CWnd* pOwner = GetOwner())
        pOwner->SendMessage(WM_SETMESSAGESTRING, m_nCommandID == (UINT)-1 ? kIdleMessage : m_nCommandID);
}

BOOL CZaraColorBar::PreTranslateMessage(MSG* pMsg)
{
    // Only a grid popup closes itself here, and not while a command is in progress.
    if (m_pGridLink != nullptr && !IsInCommand()) {
        BOOL bClose = FALSE;
        switch (pMsg->message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            CRect rectClient;
            GetClientRect(rectClient);
            // Positions left of or above the client area are negative: a low word of 0xFFFB must
            // be read as -5, not 65531.
            const CPoint pt((int)(short)LOWORD(pMsg->lParam), (int)(short)HIWORD(pMsg->lParam));
            bClose = !rectClient.PtInRect(pt);
            break;
        }
        case WM_CONTEXTMENU:
        case WM_SYSKEYDOWN: bClose = TRUE; break;
        case WM_KEYDOWN: bClose = pMsg->wParam == VK_ESCAPE; break;
        default: break;
        }
        if (bClose) {
            // Closing can destroy the bar, so the method returns at once without touching members.
            GetParent()->SendMessage(WM_CLOSE);
            return TRUE;
        }
    }
    return CZaraToolBar::PreTranslateMessage(pMsg);
}

void CZaraColorBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bCustomizeMode)
        CZaraToolBar::OnMouseMove(nFlags, point);
}

void CZaraColorBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press on a cell is swallowed; the choice is made on release.
    if (m_bCustomizeMode || HitTest(point) >= 0)
        return;
    CZaraToolBar::OnLButtonDown(nFlags, point);
}

void CZaraColorBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bCustomizeMode)
        return;
    // As the press on a cell was not passed on, the cell under the pointer is made the captured
    // button now, before the base class handles the release.
    m_iButtonCapture = HitTest(point);
    CZaraToolBar::OnLButtonUp(nFlags, point);
}

void CZaraColorBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!m_bCustomizeMode)
        CZaraToolBar::OnLButtonDblClk(nFlags, point);
}

void CZaraColorBar::OnDestroy()
{
    // The link is told and the grid gets the focus back before the base class finishes the
    // destruction.
    if (m_pGridLink != nullptr) {
        m_pGridLink->CloseColorPopup();
        const HWND hwndGrid = m_pGridLink->GetGridWindow();
        if (::IsWindow(hwndGrid))
            ::SetFocus(hwndGrid);
    }
    CZaraPopupMenuBar::OnDestroy();
}

void CZaraColorBar::SetHot(int iHot) { CZaraPopupMenuBar::SetHot(iHot); }

void CZaraColorBar::OnMouseLeave()
{
    // A grid popup needs its capture to notice clicks outside, so it leaves by another path.
    if (m_pGridLink == nullptr)
        CZaraToolBar::OnMouseLeave();
    else
        LeaveKeepingCapture();
}

HRESULT CZaraColorBar::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        CString strText;
        GetWindowText(strText);
        *pszName = ::SysAllocString(strText.IsEmpty() ? L"ColorPicker" : strText.GetString());
        return S_OK;
    }
    if (varChild.vt != VT_I4 || varChild.lVal < 0)
        return S_FALSE;
    // Fills m_AccData for the child before the cell adds its own data and the name is set.
    SetAccessibleData(varChild.lVal);
    // Child ids count the shown cells only, as the accessible data just set do.
    auto* pCell = DYNAMIC_DOWNCAST(CZaraToolBarColorButton, AccGetButtonByChildId((int)varChild.lVal));
    if (pCell == nullptr)
        return S_FALSE;
    pCell->FillAccessibleData(this, m_AccData);
    CString strName;
    // Text rows are named by their text, document and other-colour cells get an empty name, and
    // the rest are named after their colour.
    if (pCell->IsTextRow() || pCell->m_bIsDocument || pCell->m_bIsOtherColor)
        strName = pCell->IsTextRow() ? pCell->m_strText : CString();
    else
        strName = CZaraToolBarColorButton::ColorText(pCell->m_Color);
    m_AccData.m_strName = strName;
    *pszName = ::SysAllocString(strName.GetString());
    return S_OK;
}
