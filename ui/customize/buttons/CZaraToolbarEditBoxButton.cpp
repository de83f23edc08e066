/*
 * Runs a toolbar button whose face on a horizontal bar is a live edit window; whenever the edit is
 * hidden, drawing falls back to the base button. The button owns that window: AttachToParent
 * creates it under the bar's window and carries the text over from one it replaces, and the
 * destructor destroys it. OnCalculateSize shows or hides the edit and measures the label, and
 * OnMove and OnDraw use that measure, so sizing has to come first. Style, calculator and prompt
 * wait in members until CreateEditCtrl applies them, while m_bSettingText marks text set by code.
 */
#include <afxwin.h>
#include <afxext.h>
#include <afxcmn.h>
#include <oleacc.h>

#include "CZaraToolbarEditBoxButton.h"

#include "CZaraAccessibilityData.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMenuHash.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarEditCtrl.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "ZaraHostedControls.h"

#include <algorithm>

IMPLEMENT_SERIAL(CZaraToolbarEditBoxButton, CZaraToolbarButton, 1)

namespace {

const DWORD kEditBoxStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
const int kEditBoxWidth = 150;
// The widest edit a bar lays out (a window's range).
const int kMaxWidth = 0x7FFF;
// The first data versions whose records hold the context menu id and the calculator flag; both are
// inclusive lower bounds.
const int kEditMenuVersion = 0x60410;
const int kCalculatorVersion = 0x60720;
// Data of this version has neither field.
const int kVersionWithoutFields = 0x70000;
// Compared with "greater than", so the prompt fields are read from major version 21 on.
const int kEditPromptMajor = 20;

}  // namespace

CZaraToolbarEditBoxButton::CZaraToolbarEditBoxButton()
    : m_dwEditStyle(kEditBoxStyle),
      m_pEditCtrl(nullptr),
      m_bSettingText(FALSE),
      m_nWidth(kEditBoxWidth),
      m_bOnHorzBar(TRUE),
      m_bHot(FALSE),
      m_nContextMenuId(0),
      m_bWithCalculator(FALSE),
      m_clrPromptText((COLORREF)-1)
{
}

CZaraToolbarEditBoxButton::~CZaraToolbarEditBoxButton()
{
    // The window goes first, while the C++ object that handles its messages is still whole.
    if (m_pEditCtrl != nullptr) {
        m_pEditCtrl->DestroyWindow();
        delete m_pEditCtrl;
    }
}

void CZaraToolbarEditBoxButton::CopyFrom(const CZaraToolbarButton& s)
{
    CZaraToolbarButton::CopyFrom(s);
    // A source of another class gives only the base part. The edit pointer, the hot flag and the
    // bar direction are not copied: two buttons holding one edit would both delete it, so the copy
    // gets its own in AttachToParent.
    const auto* pSrc = DYNAMIC_DOWNCAST(CZaraToolbarEditBoxButton, const_cast<CZaraToolbarButton*>(&s));
    if (pSrc == nullptr)
        return;
    m_dwEditStyle = pSrc->m_dwEditStyle;
    m_nWidth = pSrc->m_nWidth;
    m_strEditText = pSrc->m_strEditText;
    m_nContextMenuId = pSrc->m_nContextMenuId;
    m_bWithCalculator = pSrc->m_bWithCalculator;
    m_strPromptText = pSrc->m_strPromptText;
    m_clrPromptText = pSrc->m_clrPromptText;
}

void CZaraToolbarEditBoxButton::OnAddToCustomizePage()
{
    zara::hosted::CopyFromNamesake(this);
}

void CZaraToolbarEditBoxButton::SetPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt)
{
    // A null prompt is stored as an empty string, which CreateEditCtrl takes as no prompt. The
    // values are only stored here and reach an edit when it is created.
    m_strPromptText = lpszPrompt != nullptr ? lpszPrompt : L"";
    m_clrPromptText = clrPrompt;
}

void CZaraToolbarEditBoxButton::Serialize(CArchive& ar)
{
    CZaraToolbarButton::Serialize(ar);
    if (!ar.IsLoading()) {
        if (m_pEditCtrl->GetSafeHwnd() != nullptr)
            m_pEditCtrl->GetWindowText(m_strEditText);
        else
            m_strEditText.Empty();
        // The loading branch reads the fields in this same order, so a change here needs the
        // matching change there and a version test for older data.
        ar << m_nWidth << m_dwEditStyle << m_strEditText << m_nContextMenuId << m_bWithCalculator
           << m_strPromptText << m_clrPromptText;
        return;
    }
    CZaraWorkspace* pWorkspace = GetWorkspace();
    const BOOL bMenuCache = g_menuHash.IsSerializing();
    const int nVersion = pWorkspace != nullptr ? pWorkspace->GetDataVersion() : -1;
    // Tells whether the record holds a field that began with nFirst. Data of version 0x60500 has
    // the menu id (from 0x60410) but not the calculator flag (from 0x60720), which then keeps its
    // present value. While the menu hash is serializing every field is read, whatever the version;
    // with neither the hash nor a workspace, none of the optional ones is.
    auto Since = [&](int nFirst) {
        return bMenuCache || (pWorkspace != nullptr && nVersion >= nFirst && nVersion != kVersionWithoutFields);
    };
    int nWidth = 0;
    // Read into a local, so a refused width leaves m_nWidth and m_rect as they were.
    ar >> nWidth;
    // The bar adds the width to the button's edge and its row: a width no
    // bar can lay out is refused whole, as the combo box's is.
    if (nWidth < 0 || nWidth > kMaxWidth)
        AfxThrowArchiveException(CArchiveException::genericException);
    m_nWidth = nWidth;
    m_rect.right = m_rect.left + m_nWidth;
    ar >> m_dwEditStyle >> m_strEditText;
    if (Since(kEditMenuVersion))
        ar >> m_nContextMenuId;
    if (Since(kCalculatorVersion))
        ar >> m_bWithCalculator;
    if (bMenuCache || (pWorkspace != nullptr && pWorkspace->GetDataVersionMajor() > kEditPromptMajor))
        ar >> m_strPromptText >> m_clrPromptText;
}

// ---------------------------------------------------------------------------
// The edit window

CZaraToolbarEditCtrl* CZaraToolbarEditBoxButton::CreateEditCtrl(CWnd* pWndParent, const CRect& rect)
{
    // The caller owns the returned edit. If the window can't be created the object is deleted here
    // and null comes back, which AttachToParent accepts: the button then has no edit and draws as
    // a plain one.
    auto* pEdit = new CZaraToolbarEditCtrl(this);
    if (!pEdit->Create(m_dwEditStyle, rect, pWndParent, m_nID)) {
        delete pEdit;
        return nullptr;
    }
    pEdit->m_bVisualManagerStyle = TRUE;
    if (m_bWithCalculator)
        pEdit->SetCalculatorMode();
    if (!m_strPromptText.IsEmpty())
        pEdit->SetPrompt(m_strPromptText, m_clrPromptText, FALSE);
    return pEdit;
}

void CZaraToolbarEditBoxButton::SetEditText(const CString& strText)
{
    // Equal text ends here, which also stops two buttons with the same command id from updating
    // each other without end.
    if (strText == m_strEditText)
        return;
    m_strEditText = strText;
    if (m_pEditCtrl->GetSafeHwnd() != nullptr) {
        // SetWindowText raises EN_CHANGE before it returns; the flag lets NotifyCommand tell that
        // change from typing.
        m_bSettingText = TRUE;
        m_pEditCtrl->SetWindowText(m_strEditText);
        m_bSettingText = FALSE;
    }
}

// Ties the edit to the window of the bar. The same parent again keeps the existing edit, with its
// caret and selection; a different or null parent ends it, and only a parent with a window gets a
// new one.
void CZaraToolbarEditBoxButton::AttachToParent(CWnd* pWndParent)
{
    CZaraToolbarButton::AttachToParent(pWndParent);
    if (m_pEditCtrl != nullptr) {
        if (pWndParent != nullptr && m_pEditCtrl->GetSafeHwnd() != nullptr &&
            ::GetParent(m_pEditCtrl->GetSafeHwnd()) == pWndParent->GetSafeHwnd())
            return;
        // The text has to be fetched before the window is destroyed, since the new edit is filled
        // from m_strEditText.
        if (m_pEditCtrl->GetSafeHwnd() != nullptr)
            m_pEditCtrl->GetWindowText(m_strEditText);
        m_pEditCtrl->DestroyWindow();
        delete m_pEditCtrl;
        m_pEditCtrl = nullptr;
    }
    if (pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr)
        return;
    CRect rect = m_rect;
    rect.DeflateRect(3, 1);
    rect.bottom = rect.top + g_globalData.m_nTextHeight;
    m_pEditCtrl = CreateEditCtrl(pWndParent, rect);
    if (m_pEditCtrl == nullptr)
        return;
    OnMove();
    m_pEditCtrl->SetFont(&g_globalData.m_fontRegular);
    // An edit that already holds text after creation, as an overridden CreateEditCtrl may return,
    // gives its text to the button; an empty one is filled from the button instead.
    if (m_pEditCtrl->GetWindowTextLength() > 0) {
        m_pEditCtrl->GetWindowText(m_strEditText);
    } else {
        m_bSettingText = TRUE;
        m_pEditCtrl->SetWindowText(m_strEditText);
        m_bSettingText = FALSE;
    }
}

BOOL CZaraToolbarEditBoxButton::IsEditVisible() const
{
    // Tests the edit's own style bit, so an edit on a hidden bar still counts as visible.
    // GetSafeHwnd accepts a null pointer, so a missing edit answers FALSE.
    return m_pEditCtrl->GetSafeHwnd() != nullptr && (m_pEditCtrl->GetStyle() & WS_VISIBLE);
}

void CZaraToolbarEditBoxButton::ShowEdit(BOOL bShow)
{
    if (m_pEditCtrl->GetSafeHwnd() == nullptr)
        return;
    m_pEditCtrl->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    OnShowEditWindow(bShow);
}

void CZaraToolbarEditBoxButton::OnMove()
{
    if (!IsEditVisible())
        return;
    const int nHeight = g_globalData.m_nTextHeight;
    // Centres the edit in the part above the label, never above the button's top. With a height of
    // 38, a label of 16 and a text height of 14, y is (38 - 16 - 14) / 2 = 4.
    const int y = std::max(0, static_cast<int>(m_rect.Height() - m_sizeText.cy - nHeight) / 2);
    m_pEditCtrl->SetWindowPos(nullptr, m_rect.left + 3, m_rect.top + y, m_rect.Width() - 6, nHeight,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    const int nMargin = DpiScaleValue(2);
    m_pEditCtrl->SetMargins(nMargin, nMargin);
    m_pEditCtrl->SetSel(-1, 0);
    m_pEditCtrl->SendMessage(EM_SCROLLCARET);
}

void CZaraToolbarEditBoxButton::OnSize(int iSize)
{
    m_nWidth = iSize;
    m_rect.right = m_rect.left + m_nWidth;
    OnMove();
}

void CZaraToolbarEditBoxButton::OnShow(BOOL bShow)
{
    if (m_pEditCtrl->GetSafeHwnd() == nullptr)
        return;
    if (bShow) {
        // Shown before it is placed, because OnMove does nothing for a hidden edit.
        m_pEditCtrl->ShowWindow(SW_SHOWNOACTIVATE);
        OnMove();
    } else {
        m_pEditCtrl->ShowWindow(SW_HIDE);
    }
    OnShowEditWindow(bShow);
}

HWND CZaraToolbarEditBoxButton::GetHwnd()
{
    return m_pEditCtrl->GetSafeHwnd();
}

BOOL CZaraToolbarEditBoxButton::OnClick(CWnd* /*pWnd*/, BOOL /*bDelay*/)
{
    return IsEditVisible();
}

BOOL CZaraToolbarEditBoxButton::HaveHotBorder() const
{
    // A visible edit has its border drawn by OnDraw, so the button asks for a hot border only
    // without one.
    return !IsEditVisible();
}

void CZaraToolbarEditBoxButton::SetStyle(UINT nStyle)
{
    m_nStyle = nStyle;
    if (m_pEditCtrl->GetSafeHwnd() == nullptr)
        return;
    // In customize mode the edit is enabled only if the button is editable, whatever its disabled
    // style; OnDraw uses the same rule for the border.
    const BOOL bDisabled = CZaraToolBar::m_bCustomizeMode ? !IsEditable() : (m_nStyle & TBBS_DISABLED) != 0;
    m_pEditCtrl->EnableWindow(!bDisabled);
}

void CZaraToolbarEditBoxButton::OnGlobalFontsChanged()
{
    if (m_pEditCtrl->GetSafeHwnd() != nullptr)
        m_pEditCtrl->SetFont(&g_globalData.m_fontRegular);
}

HBRUSH CZaraToolbarEditBoxButton::OnCtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    return zara::hosted::EditCtlColor(this, pDC);
}

void CZaraToolbarEditBoxButton::SetHot(BOOL bHot)
{
    // Focus changes may report the same state again; only a real change repaints. The border lies
    // outside the edit, so it is the parent that must be redrawn.
    if (m_bHot == bHot)
        return;
    m_bHot = bHot;
    CWnd* pParent = m_pEditCtrl->GetSafeHwnd() != nullptr ? m_pEditCtrl->GetParent() : nullptr;
    if (pParent != nullptr) {
        pParent->InvalidateRect(m_rect, TRUE);
        pParent->UpdateWindow();
    }
}

// Takes the new text from the edit and hands it to the other edit boxes with this command id.
// Typing "ab" in A stores it in A and then sets it in B; should B's own change arrive here, A
// already holds "ab" and SetEditText stops. B's flag is set at that point, so B returns FALSE,
// while A returns TRUE for the typing.
BOOL CZaraToolbarEditBoxButton::NotifyCommand(int iNotifyCode)
{
    if (m_pEditCtrl->GetSafeHwnd() == nullptr || iNotifyCode != EN_CHANGE)
        return FALSE;
    m_pEditCtrl->GetWindowText(m_strEditText);
    const CString strText = m_strEditText;
    CObList listButtons;
    CZaraToolBar::GetCommandButtons(m_nID, listButtons);
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pOther = DYNAMIC_DOWNCAST(CZaraToolbarEditBoxButton, listButtons.GetNext(pos));
        if (pOther != nullptr && pOther != this)
            pOther->SetEditText(strText);
    }
    return !m_bSettingText;
}

void CZaraToolbarEditBoxButton::GetEditBorderRect(CRect& rect)
{
    if (m_pEditCtrl->GetSafeHwnd() == nullptr || m_pEditCtrl->GetParent() == nullptr) {
        rect.SetRectEmpty();
        return;
    }
    // From screen to the parent's client coordinates, in which OnDraw paints, and one pixel larger
    // on each side so that the border surrounds the window instead of lying under it.
    m_pEditCtrl->GetWindowRect(rect);
    m_pEditCtrl->GetParent()->ScreenToClient(rect);
    rect.InflateRect(1, 1);
}

const CRect CZaraToolbarEditBoxButton::GetInvalidateRect() const
{
    if (!m_bTextBelow || !m_bOnHorzBar || m_strText.IsEmpty())
        return m_rect;
    // The label's column from the button's top to its bottom.
    CRect rect = m_rect;
    // For a button from 10 to 160 and a label 40 wide, the centre is 85 and the column runs from
    // 65 to 105.
    rect.left = m_rect.CenterPoint().x - m_sizeText.cx / 2;
    rect.right = rect.left + m_sizeText.cx;
    return rect;
}

BOOL CZaraToolbarEditBoxButton::OnUpdateToolTip(CWnd* /*pWndParent*/, int /*iButtonIndex*/, CToolTipCtrl& wndToolTip,
                                                CString& strTipText)
{
    if (m_pEditCtrl == nullptr || !::IsWindow(m_pEditCtrl->GetSafeHwnd()))
        return FALSE;
    CString strCustom;
    const CString strTip = OnGetCustomToolTipText(strCustom) ? strCustom : strTipText;
    CRect rectEdit;
    m_pEditCtrl->GetClientRect(rectEdit);
    // The tool belongs to the edit, not the bar, because the mouse messages over it go to the
    // edit's window; hence the rectangle in the edit's client coordinates.
    wndToolTip.AddTool(m_pEditCtrl, strTip, rectEdit, 1);
    return TRUE;
}

BOOL CZaraToolbarEditBoxButton::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    if (!CZaraToolbarButton::FillAccessibleData(pParent, data))
        return FALSE;
    data.m_nRole = ROLE_SYSTEM_TEXT;
    data.m_dwState = STATE_SYSTEM_FOCUSABLE;
    if (HasFocus())
        data.m_dwState |= STATE_SYSTEM_FOCUSED;
    data.m_strDefaultAction = L"Edit";
    data.m_strValue = m_strText;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Size and painting

SIZE CZaraToolbarEditBoxButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    if (!m_bVisible) {
        ShowEdit(FALSE);
        return CSize(0, 0);
    }
    m_bOnHorzBar = bHorz;
    // A vertical bar has no room for the edit, so it is hidden and the base class gives the size.
    // The label measure is cleared too, as OnMove and GetInvalidateRect read it.
    if (!bHorz) {
        ShowEdit(FALSE);
        m_sizeText = CSize(0, 0);
        return CZaraToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    }
    if (m_pEditCtrl->GetSafeHwnd() != nullptr && !m_bIsHidden)
        ShowEdit(TRUE);
    m_sizeText = CSize(0, 0);
    if (m_bTextBelow && !m_strText.IsEmpty()) {
        // DT_CALCRECT draws nothing: it wraps the label at the button's width and returns the
        // space needed. A row of 22 and a one-line label of 16 make a button 38 high.
        CRect rectText(0, 0, m_nWidth, sizeDefault.cy);
        pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_sizeText = rectText.Size();
    }
    return CSize(m_nWidth, sizeDefault.cy + m_sizeText.cy);
}

void CZaraToolbarEditBoxButton::OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz,
                                       BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                       BOOL bGrayDisabledButtons)
{
    if (!IsEditVisible()) {
        CZaraToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
        return;
    }
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bDisabled = bCustomizeMode ? !IsEditable() : (m_nStyle & TBBS_DISABLED) != 0;
    CRect rectBorder;
    GetEditBorderRect(rectBorder);
    pLook->OnDrawEditBorder(pDC, rectBorder, bDisabled, m_bHot, this);

    if (m_bTextBelow && bHorz && !m_strText.IsEmpty()) {
        CRect rectLabel = rect;
        // Centres the label between the border and the button's bottom: with the border ending at
        // 19, the button at 38 and a label of 16, the top is (19 + 38 - 16) / 2 = 20.
        rectLabel.top = (rectBorder.bottom + rect.bottom - m_sizeText.cy) / 2;
        CZaraVisualManager::ButtonState state = CZaraVisualManager::BtnStateRegular;
        if (bHighlight)
            state = CZaraVisualManager::BtnStateHighlighted;
        else if (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED))
            state = CZaraVisualManager::BtnStatePressed;
        // The device context belongs to the caller, so its text colour is put back after the
        // label.
        const COLORREF clrOld = pDC->SetTextColor(pLook->GetToolbarButtonTextColor(this, state));
        pDC->DrawText(m_strText, rectLabel, DT_CENTER | DT_WORDBREAK);
        pDC->SetTextColor(clrOld);
    }
}

int CZaraToolbarEditBoxButton::DrawAsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    const int x = CZaraToolbarButton::DrawAsListItem(pDC, rect, bSelected) + 10;
    CRect rectEdit = rect;
    // The sample box takes what the base's drawing leaves, less a gap of 10, but at least 8 before
    // it is deflated. In a row 100 wide where the base returns 60, x is 70 and the box gets the
    // last 30.
    rectEdit.left = rectEdit.right - std::max(rect.Width() - x, 8);
    rectEdit.DeflateRect(2, 2);
    pDC->FillRect(rectEdit, &g_globalData.m_brWindow);
    pDC->Draw3dRect(rectEdit, g_globalData.m_clrBtnShadow, g_globalData.m_clrBtnShadow);
    return rect.Width();
}
