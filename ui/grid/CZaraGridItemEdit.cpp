// A cell's in-place editor: the edit over the cell, the hidden drop-down
// combo of a list cell, the spin control, and parsing the text back into
// the cell's VARIANT by its type.
#include "CZaraGridItem.h"
#include "CZaraAliveCheck.h"

#include "CZaraComboBox.h"
#include "CZaraEdit.h"
#include "CZaraGestureConfig.h"
#include "CZaraGestureManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridRow.h"
#include "CZaraGridWaitCursor.h"
#include "CZaraMaskEdit.h"
#include "CZaraSpinButtonCtrl.h"
#include "CZaraToolbarButton.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"
#include "ZaraLookToolbarsTable.h"

#include <climits>
#include <cstdlib>
#include <cwchar>

namespace grid_item_edit_impl {

// The spin control is created with this id too; the combo has one of its own.
const UINT kEditId = 1;
const UINT kComboId = 32766;

// Types whose text is typed into the editor.
bool IsTextType(VARTYPE vt)
{
    switch (vt) {
    // Currency, decimal and boolean are left out although TextToValue can parse them. OnTypeChar
    // and OnSetCursor therefore don't treat such cells as typed text, and OnCtlColor names them
    // separately.
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_BSTR: case VT_UI1: case VT_UI2:
    case VT_UI4: case VT_I8: case VT_UI8: case VT_INT: case VT_UINT:
        return true;
    default:
        return false;
    }
}

}  // namespace grid_item_edit_impl

using grid_item_edit_impl::IsTextType;
using grid_item_edit_impl::kComboId;
using grid_item_edit_impl::kEditId;

// ---------------------------------------------------------------------------
// Options, button, spin

void CZaraGridItem::AddOption(LPCTSTR lpszOption, DWORD dwData)
{
    CZaraGridThreadRule::Check(this, __func__);
    // Text and data sit in two parallel lists, joined by position alone. Whatever adds to or
    // removes from one must do the same to the other, or GetOptionData answers for the wrong
    // option.
    m_lstOptions.AddTail(lpszOption != nullptr ? lpszOption : L"");
    m_lstOptionData.AddTail(dwData);
}

void CZaraGridItem::RemoveAllOptions()
{
    CZaraGridThreadRule::Check(this, __func__);
    m_lstOptions.RemoveAll();
    m_lstOptionData.RemoveAll();
}

CString CZaraGridItem::GetOption(int nIndex) const
{
    // FindIndex gives null past the end, and negative indexes are stopped before it, so an index
    // out of range yields an empty string.
    POSITION pos = nIndex >= 0 ? m_lstOptions.FindIndex(nIndex) : nullptr;
    return pos != nullptr ? m_lstOptions.GetAt(pos) : CString();
}

DWORD CZaraGridItem::GetOptionData(int nIndex) const
{
    POSITION pos = nIndex >= 0 ? m_lstOptionData.FindIndex(nIndex) : nullptr;
    // Out of range gives 0, which a caller can't tell from an option stored with data 0.
    return pos != nullptr ? m_lstOptionData.GetAt(pos) : 0;
}

void CZaraGridItem::EnableSpinControl(BOOL bEnable, int nMin, int nMax)
{
    CZaraGridThreadRule::Check(this, __func__);
    // This changes the flag and the limits but not a spin control already open: CreateSpinControl
    // reads them when the next edit starts.
    m_dwFlags = bEnable ? (m_dwFlags | FlagSpin) : (m_dwFlags & ~(DWORD)FlagSpin);
    m_nMinValue = nMin;
    m_nMaxValue = nMax;
}

int CZaraGridItem::GetAlignment() const
{
    const CZaraGridCtrl* pGrid = GetOwnerList();
    // A cell outside the grid's columns gets 0, which CreateInPlaceEdit treats as left-aligned.
    if (pGrid == nullptr || m_nColumn < 0 || m_nColumn >= pGrid->GetColumnCount())
        return 0;
    return pGrid->GetColumnAlign(m_nColumn);
}

void CZaraGridItem::AdjustButtonRect()
{
    const CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr || pGrid->IsReadOnly()) {
        HideButton();
        return;
    }
    m_bButtonShown = TRUE;
    m_rectButton = m_pMerged != nullptr ? GetMergedRect() : m_rect;
    // The button hugs the right edge and is three pixels narrower than the base height: with a
    // base height of 20 it is 17 wide. Over a merged area it is as tall as the area, less the top
    // pixel.
    m_rectButton.left = m_rectButton.right - pGrid->GetBaseHeight() + 3;
    m_rectButton.top++;
}

void CZaraGridItem::OnDrawButton(CDC* pDC, CRect rect)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    const BOOL bVM = pGrid != nullptr && pGrid->IsVisualManagerColorTheme();
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pDC->FillRect(rect, bVM ? &g_globalData.m_brBarFace : &g_globalData.m_brBtnFace);
    if ((m_dwFlags & FlagList) != 0) {
        if (bVM) {
            // The looks ask the button they draw about itself.
            const zara::ControlComboButton button;
            pLook->OnDrawComboDropButton(pDC, rect, !m_bEnabled, m_bButtonIsDown, m_bButtonIsDown, button.Get());
            return;
        }
        // When themed drawing reports failure, the classic button is built by hand below: face,
        // arrow glyph, then two nested 3D frames.
        if (pLook->DrawComboDropButtonWinXP(pDC, rect, !m_bEnabled, m_bButtonIsDown, m_bButtonIsDown))
            return;
        rect.DeflateRect(1, 1);
        pDC->FillRect(rect, &g_globalData.m_brBtnFace);
        MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDownLarge, rect,
                           m_bEnabled ? MenuGlyphSet::StateBlack : MenuGlyphSet::StateGray);
        pDC->Draw3dRect(rect, g_globalData.m_clrBtnLight, g_globalData.m_clrBtnDkShadow);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, g_globalData.m_clrBtnHilite, g_globalData.m_clrBtnShadow);
        return;
    }
    // The device context belongs to the caller, so the old text colour and background mode are
    // kept and put back.
    const COLORREF clrOld = pDC->SetTextColor(bVM ? g_globalData.m_clrBarText : g_globalData.m_clrBtnText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(L"...", rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    if (bVM) {
        CZaraToolbarButton button;
        pLook->OnDrawButtonBorder(pDC, &button, rect,
                                  m_bButtonIsDown ? CZaraVisualManager::BtnStatePressed
                                                  : CZaraVisualManager::BtnStateRegular);
    } else {
        pDC->Draw3dRect(rect, g_globalData.m_clrBtnDkShadow, g_globalData.m_clrBtnDkShadow);
    }
    pDC->SetTextColor(clrOld);
}

// ---------------------------------------------------------------------------
// Opening and closing the editor

BOOL CZaraGridItem::OnEdit(LPPOINT)
{
    // The order is fixed: ask the owner, measure, create the edit, let the grid's hook see it,
    // then add combo and spin, which depend on the edit's rectangle or window. m_bEditing turns
    // TRUE at the very end, so a refused edit doesn't mark the cell as being edited.
    CZaraGridThreadRule::Check(this, __func__);
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (!m_bAllowEdit || pGrid == nullptr)
        return FALSE;
    // A read-only cell with neither a list nor options refuses to open for this begin reason. For
    // other reasons it still opens, with a read-only edit.
    if (m_bReadOnly && (m_dwFlags & FlagList) == 0 && (pGrid->GetBeginEditReason() & 0x20000) != 0 &&
        m_lstOptions.IsEmpty())
        return FALSE;
    // Until the new edit exists, UpdateValueFromEdit and the other input methods find no editor
    // and return at once, even if the owner's notice calls them.
    m_pWndInPlace = nullptr;
    // The owner hears of the edit and may close the grid, or remove the
    // cell's row, which takes the cell with it: no edit is opened then.
    const CZaraAliveCheck alive(pGrid, m_lifeline);
    NotifyBeginEdit();
    // IsGone must be asked first, because GetOwnerList would read a cell that may no longer exist.
    // The second test catches a cell that survived but no longer belongs to this grid.
    if (alive.IsGone() || GetOwnerList() != pGrid)
        return FALSE;
    CRect rectEdit, rectSpin;
    AdjustInPlaceEditRect(rectEdit, rectSpin);
    BOOL bDefaultFormat = FALSE;
    m_pWndInPlace = CreateInPlaceEdit(rectEdit, bDefaultFormat);
    // A derived grid's hook may close the grid too.
    pGrid->OnAfterInplaceEditCreated(this, m_pWndInPlace);
    if (alive.IsGone() || GetOwnerList() != pGrid)
        return FALSE;
    if (m_pWndInPlace == nullptr)
        return FALSE;
    CZaraGestureConfig gestures;
    gestures.EnablePan(TRUE, 24);
    g_gestureManager.SetGestureConfig(m_pWndInPlace->GetSafeHwnd(), gestures);
    // The text goes in after the hook has run, so text the hook puts into the control is replaced
    // whenever bDefaultFormat is set.
    if (bDefaultFormat)
        m_pWndInPlace->SetWindowText(FormatItem());

    if ((m_dwFlags & FlagList) != 0) {
        CRect rectCombo = m_pMerged != nullptr ? GetMergedRect() : GetRect();
        rectCombo.left = rectEdit.left - 4;
        m_pWndCombo = CreateCombo(pGrid, rectCombo);
        if (m_pWndCombo != nullptr) {
            SetComboFont();
            CRect rectWnd;
            m_pWndCombo->GetWindowRect(rectWnd);
            pGrid->ScreenToClient(rectWnd);
            // A closed combo can be taller than the row, so it is moved up to leave its lower edge
            // one pixel below the cell. With a top of 100, a combo 24 high and a row of 20, nTop
            // is 97 and the bottom is 121, against a cell bottom of 120.
            const int nTop = rectWnd.top - (rectWnd.Height() - m_rect.Height()) + 1;
            m_pWndCombo->SetWindowPos(nullptr, rectWnd.left, nTop, -1, -1,
                                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            // A boolean cell gets its two options for the time of the edit. DestroyInPlaceControls
            // clears them again; otherwise each opening would add another pair.
            if (m_varValue.vt == VT_BOOL) {
                m_lstOptions.AddTail(pGrid->GetTrueText());
                m_lstOptionData.AddTail((DWORD)1);
                m_lstOptions.AddTail(pGrid->GetFalseText());
                m_lstOptionData.AddTail((DWORD)0);
            }
            int nIndex = 0;
            // Both lists are walked in step. Should the data list run out first, the remaining
            // options get 0.
            POSITION posData = m_lstOptionData.GetHeadPosition();
            for (POSITION pos = m_lstOptions.GetHeadPosition(); pos != nullptr; nIndex++) {
                const CString strOption = m_lstOptions.GetNext(pos);
                const DWORD dwData = posData != nullptr ? m_lstOptionData.GetNext(posData) : 0;
                AddComboItem(nIndex, strOption, dwData);
            }
        }
    }
    // The spin control comes after the edit because it is tied to the edit's window handle.
    if ((m_dwFlags & FlagSpin) != 0)
        m_pWndSpin = CreateSpinControl(rectSpin);

    SetEditFont();
    m_pWndInPlace->SetFocus();
    // An edit control makes its caret when it gets the focus, so hiding it has to wait until after
    // SetFocus.
    if (!m_bAllowEdit)
        m_pWndInPlace->HideCaret();
    m_bEditing = TRUE;
    return TRUE;
}

CWnd* CZaraGridItem::CreateInPlaceEdit(CRect rectEdit, BOOL& bDefaultFormat)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr)
        return nullptr;
    // TextToValue refuses a VT_EMPTY value, so the grid is first asked to prepare the cell. If it
    // declines, no editor is made. A cell without a row passes -1.
    if (m_varValue.vt == VT_EMPTY) {
        CZaraGridRow* pRow = GetParentRow();
        if (!pGrid->PrepareEmptyItemForEdit(pRow != nullptr ? pRow->GetRowId() : -1, m_nColumn, this))
            return nullptr;
    }
    CEdit* pEdit = nullptr;
    if (!m_strEditMask.IsEmpty() || !m_strEditTemplate.IsEmpty() || !m_strValidChars.IsEmpty()) {
        // The full text goes in and out, literals included.
        CZaraMaskEdit* pMaskEdit = new CZaraMaskEdit;
        // A mask takes effect when both mask and template are given. With one of them missing, the
        // mask control is still created but runs without a mask.
        if (!m_strEditMask.IsEmpty() && !m_strEditTemplate.IsEmpty())
            pMaskEdit->EnableMask(m_strEditMask, m_strEditTemplate, L' ', nullptr);
        if (!m_strValidChars.IsEmpty())
            pMaskEdit->SetValidChars(m_strValidChars);
        pMaskEdit->m_bGetInputOnly = FALSE;
        pMaskEdit->m_bSetInputOnly = FALSE;
        pEdit = pMaskEdit;
    } else {
        // Reached for plain cells alone: a cell with a mask, template or valid characters doesn't
        // go through CreateEditCtrl, so a derived class can't replace its control there.
        pEdit = CreateEditCtrl();
        // A derived cell may make no control: no editor then.
        if (pEdit == nullptr)
            return nullptr;
    }
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | ES_AUTOVSCROLL;
    if ((m_dwFlags & FlagMultiLine) != 0)
        dwStyle |= ES_MULTILINE;
    // A multi-line edit wraps its text as long as it can't scroll sideways, so this style is
    // withheld from multi-line text.
    if (!IsMultiLineText())
        dwStyle |= ES_AUTOHSCROLL;
    const BOOL bReadOnly = !m_bEnabled || !m_bAllowEdit || m_bReadOnly;
    if (bReadOnly)
        dwStyle |= ES_READONLY;
    // The two low bits carry the alignment: 1 is right, 2 is centre, and the other values leave
    // the edit's default, left.
    const int nAlign = GetAlignment() & 3;
    if (nAlign == 1)
        dwStyle |= ES_RIGHT;
    else if (nAlign == 2)
        dwStyle |= ES_CENTER;
    // On failure the object is freed here and bDefaultFormat keeps the caller's value. On success
    // the pointer passes to OnEdit, which stores it for DestroyInPlaceControls to delete.
    if (!pEdit->Create(dwStyle, rectEdit, pGrid, kEditId)) {
        delete pEdit;
        return nullptr;
    }
    if (m_bReadOnly)
        pEdit->SetReadOnly(TRUE);
    bDefaultFormat = TRUE;
    return pEdit;
}

CEdit* CZaraGridItem::CreateEditCtrl() { return new CZaraEdit; }

CZaraComboBox* CZaraGridItem::CreateCombo(CWnd* pWndParent, CRect rect)
{
    // The list may be wider than the cell but not narrower: a cell of 80 with a drop-down width of
    // 120 gives 120. The height given to a combo includes its dropped list, hence
    // m_nDropDownHeight rather than the row height.
    rect.right = std::max(rect.right, rect.left + m_nDropDownWidth);
    rect.bottom = rect.top + m_nDropDownHeight;
    CZaraGridCtrl* pGrid = GetOwnerList();
    DWORD dwStyle = WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST;
    CZaraComboBox* pCombo = new CZaraComboBox;
    if (pGrid != nullptr && pGrid->IsVisualManagerColorTheme()) {
        pCombo->m_bVisualManagerStyle = TRUE;
        // CBS_HASSTRINGS makes an owner-drawn combo keep the texts. Without it, FindStringExact in
        // OnClickButton and GetLBText in OnSelectCombo would not work on strings.
        dwStyle |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    }
    if (!pCombo->Create(dwStyle, rect, pWndParent, kComboId)) {
        delete pCombo;
        return nullptr;
    }
    return pCombo;
}

CZaraSpinButtonCtrl* CZaraGridItem::CreateSpinControl(CRect rectSpin)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr)
        return nullptr;
    CZaraSpinButtonCtrl* pSpin = new CZaraSpinButtonCtrl;
    // The spin control writes its number into the edit as text. UDS_NOTHOUSANDS matters because
    // wcstol in TextToValue stops at a separator: "1,234" would be read as 1.
    if (!pSpin->Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, rectSpin, pGrid,
                       kEditId)) {
        delete pSpin;
        return nullptr;
    }
    // m_pWndInPlace must already hold the created edit; no check is made for null.
    pSpin->SendMessage(UDM_SETBUDDY, (WPARAM)m_pWndInPlace->GetSafeHwnd(), 0);
    pSpin->SetWindowPos(nullptr, rectSpin.left, rectSpin.top, rectSpin.Width(), rectSpin.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
    pSpin->m_bVisualManagerStyle = pGrid->IsVisualManagerColorTheme();
    // Limits of 0 and 0 mean that none were set, and the control keeps its default range.
    if (m_nMinValue != 0 || m_nMaxValue != 0)
        pSpin->SendMessage(UDM_SETRANGE32, (WPARAM)m_nMinValue, (LPARAM)m_nMaxValue);
    return pSpin;
}

int CZaraGridItem::AddComboItem(int, const CString& strText, DWORD_PTR dwData)
{
    if (m_pWndCombo == nullptr)
        return CB_ERR;
    // The index argument is not used. The combo decides the position, and the data is attached to
    // the position it returned.
    const int nPos = m_pWndCombo->AddString(strText);
    if (nPos >= 0 && dwData != 0)
        m_pWndCombo->SetItemData(nPos, dwData);
    return nPos;
}

void CZaraGridItem::SetEditFont()
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid != nullptr && m_pWndInPlace != nullptr)
        m_pWndInPlace->SendMessage(WM_SETFONT, (WPARAM)pGrid->SendMessage(WM_GETFONT), TRUE);
}

void CZaraGridItem::SetComboFont()
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr || m_pWndCombo == nullptr)
        return;
    // A null font in WM_SETFONT would give the system font, so a grid without a font of its own
    // passes its default one.
    HFONT hFont = pGrid->GetOwnFont();
    m_pWndCombo->SendMessage(WM_SETFONT, (WPARAM)(hFont != nullptr ? hFont : pGrid->GetDefaultGridFont()), TRUE);
}

// The rectangle is cut down in stages, each starting from the last: clip to the visible rows area,
// leave room for the image, apply the margins, then give up space on the right to the button and
// the spin control. Changing the order shifts the later parts.
void CZaraGridItem::AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    rectEdit = GetRect();
    rectSpin.SetRectEmpty();
    if (pGrid == nullptr)
        return;
    const CRect rectRows = pGrid->GetRowsRect();
    // A merged cell edits over its whole area, as far as it is shown.
    if (m_pMerged != nullptr) {
        rectEdit = GetMergedRect();
        // A merged area can reach above or below the visible rows when scrolled; the edit covers
        // just the part inside them.
        rectEdit.top = std::max(rectEdit.top, rectRows.top);
        rectEdit.bottom = std::min(rectEdit.bottom, rectRows.bottom);
    }
    rectEdit.left = std::max(rectEdit.left, rectRows.left);
    rectEdit.right = std::min(rectEdit.right, rectRows.right);
    rectEdit.DeflateRect(0, DpiScaleValue(2));
    if (m_nImage >= 0 && pGrid->GetImageList() != nullptr) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(pGrid->GetImageList()->GetSafeHandle(), &cx, &cy);
        rectEdit.left += cx;
    }
    rectEdit.left += DpiScaleValue(3) - pGrid->GetEditLeftMargin();
    // A single-line edit is pushed down by its vertical offset to line up with the cell's text.
    // With an offset of 4, bottom text moves by 8, top text by 0 and the rest by 4.
    if (!IsMultiLineText()) {
        if ((m_dwFlags & FlagBottom) != 0)
            rectEdit.top += 2 * pGrid->GetEditVertOffset();
        else if ((m_dwFlags & FlagTop) == 0)
            rectEdit.top += pGrid->GetEditVertOffset();
    }
    if (HasButton()) {
        // AdjustButtonRect has to run first: the next line reads the m_rectButton it sets.
        AdjustButtonRect();
        rectEdit.right = m_rectButton.left - 1;
    } else {
        rectEdit.right += pGrid->GetEditRightMargin() - DpiScaleValue(3);
    }
    if ((m_dwFlags & FlagSpin) != 0) {
        // The cell's own height, merged or not.
        rectSpin = m_rect;
        // The spin control takes the right end of what is left, and the edit stops where it
        // begins. With a right edge of 200 and a base height of 18, the spin control spans 182 to
        // 200 and the edit ends at 182.
        rectSpin.right = rectEdit.right;
        rectSpin.left = rectSpin.right - pGrid->GetBaseHeight();
        // Together with the deflate below, the top moves down by two and the bottom up by one: 100
        // to 120 becomes 102 to 119.
        rectSpin.top++;
        rectSpin.DeflateRect(0, 1);
        rectEdit.right = rectSpin.left;
    }
}

void CZaraGridItem::NotifyBeginEdit()
{
    if (CZaraGridCtrl* pGrid = GetOwnerList())
        pGrid->OnBeginInplaceEdit(this);
}

void CZaraGridItem::NotifyEndEdit()
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    // The end of an edit may come while the grid is closing, so the notice is skipped once its
    // window is gone.
    if (pGrid != nullptr && pGrid->GetSafeHwnd() != nullptr)
        pGrid->OnEndInplaceEdit(this);
}

BOOL CZaraGridItem::OnEndEdit()
{
    // The typed text is dropped here; a caller that wants it kept calls UpdateValueFromEdit first.
    // m_bEditing is cleared before the controls go, so calls made during their destruction see a
    // cell no longer in edit. The owner is told last, and no member is read after that.
    CZaraGridThreadRule::Check(this, __func__);
    m_bEditing = FALSE;
    DestroyInPlaceControls();
    NotifyEndEdit();
    return TRUE;
}

void CZaraGridItem::DestroyInPlaceControls()
{
    // The pointers go first: a control that loses the focus as it goes
    // makes the grid ask the cell again.
    CWnd* controls[] = {m_pWndCombo, m_pWndInPlace, m_pWndSpin};
    m_pWndCombo = nullptr;
    m_pWndInPlace = nullptr;
    m_pWndSpin = nullptr;
    for (CWnd* pWnd : controls) {
        if (pWnd == nullptr)
            continue;
        // The cell owns these controls: the window is destroyed first, then the object is deleted.
        // The local array keeps them reachable after the members were cleared.
        pWnd->DestroyWindow();
        delete pWnd;
    }
    // Clears the true and false texts that OnEdit added. Options added through AddOption to a
    // boolean cell go with them.
    if (m_varValue.vt == VT_BOOL)
        RemoveAllOptions();
}

// ---------------------------------------------------------------------------
// Taking the text

BOOL CZaraGridItem::CanUpdateValue()
{
    const CZaraGridCtrl* pGrid = GetOwnerList();
    // A cell without a grid has nobody to forbid the change and accepts it.
    return pGrid == nullptr || pGrid->IsAcceptEditedValues();
}

BOOL CZaraGridItem::UpdateValueFromEdit()
{
    CZaraGridThreadRule::Check(this, __func__);
    // TRUE also covers the cases where nothing was taken: no editor, unchanged text, or a grid
    // that doesn't accept edited values. FALSE means the text was refused or the cell must no
    // longer be used.
    if (m_pWndInPlace == nullptr)
        return TRUE;
    CString strText;
    m_pWndInPlace->GetWindowText(strText);
    // Unchanged text is not parsed again. A value of 3.14159 shown as "3.14" would otherwise lose
    // its other digits just by opening and closing the editor.
    if (strText == FormatItem())
        return TRUE;
    // A merged area keeps its value in its top-left cell.
    CZaraGridItem* pMain = GetMergedMainItem() != nullptr ? GetMergedMainItem() : this;
    if (!pMain->CanUpdateValue())
        return TRUE;
    if (!pMain->TextToValue(strText))
        return FALSE;
    // FALSE when the owner's notice took the cell away: the caller stops.
    return pMain->SetItemChanged();
}

BOOL CZaraGridItem::TextToValue(const CString& strText)
{
    CZaraGridThreadRule::Check(this, __func__);
    // The cell's present type picks the parser. When the text is refused, m_varValue keeps its old
    // content. Empty text becomes zero for numbers and an empty string for VT_BSTR. The integer
    // parsers stop at the first character that doesn't fit, so "12abc" gives 12 and "abc" gives 0.
    const wchar_t* psz = strText;
    BOOL bOk = TRUE;
    switch (m_varValue.vt) {
    case VT_I2:
        m_varValue.iVal = (short)wcstol(psz, nullptr, 10);
        break;
    case VT_INT:
    case VT_I4:
        // VT_INT is stored on as VT_I4, so the cell's type changes with its first edit.
        m_varValue.vt = VT_I4;
        m_varValue.lVal = wcstol(psz, nullptr, 10);
        break;
    case VT_R4: {
        // Starting from 0 gives text that swscanf can't read a defined result.
        float f = 0;
        if (!strText.IsEmpty())
            swscanf(psz, L"%f", &f);
        m_varValue.fltVal = f;
        break;
    }
    case VT_R8: {
        double d = 0;
        if (!strText.IsEmpty())
            swscanf(psz, L"%lf", &d);
        m_varValue.dblVal = d;
        break;
    }
    case VT_CY: {
        CURRENCY cy = {};
        // The result is built in a local and copied on success, so text that can't be converted
        // leaves the old amount in place.
        bOk = strText.IsEmpty() || g_globalUtils.CurrencyFromString(cy, psz);
        if (bOk)
            m_varValue.cyVal = cy;
        break;
    }
    case VT_DECIMAL: {
        DECIMAL dec = {};
        bOk = strText.IsEmpty() || g_globalUtils.DecimalFromString(dec, psz);
        if (bOk) {
            m_varValue.decVal = dec;
            // A DECIMAL overlaps the whole VARIANT, its type field included, so the copy above
            // wipes vt and it must be set again afterwards.
            m_varValue.vt = VT_DECIMAL;
        }
        break;
    }
    case VT_BSTR:
        // Assigning through the variant object, rather than writing bstrVal, lets it free the old
        // string.
        m_varValue = (LPCTSTR)strText;
        break;
    case VT_BOOL: {
        const CZaraGridCtrl* pGrid = GetOwnerList();
        const CString strTrue = pGrid != nullptr ? pGrid->GetTrueText() : CString(L"True");
        // The comparison is exact, case included: "true" against a true text of "True" gives
        // false, as does empty text.
        m_varValue.boolVal = strText == strTrue ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    }
    case VT_UI1: {
        // Read as a long so that 256 or -1 can be seen and refused before being narrowed to a
        // byte.
        const long n = wcstol(psz, nullptr, 10);
        bOk = n >= 0 && n <= 255;
        if (bOk)
            m_varValue.bVal = (BYTE)n;
        break;
    }
    case VT_UI2:
        m_varValue.uiVal = (USHORT)wcstoul(psz, nullptr, 10);
        break;
    case VT_UI4:
    case VT_UINT:
        m_varValue.ulVal = (ULONG)wcstoul(psz, nullptr, 10);
        break;
    case VT_I8:
        m_varValue.llVal = _wcstoi64(psz, nullptr, 10);
        break;
    case VT_UI8:
        m_varValue.ullVal = _wcstoui64(psz, nullptr, 10);
        break;
    // Types without a case, VT_EMPTY and VT_DATE among them, can't be set from text here.
    default:
        bOk = FALSE;
        break;
    }
    if (bOk) {
        // Both the shown text and the sort value depend on the new value. ChangeType does the same
        // after its change.
        m_bTextDirty = TRUE;
        NoteSortValueChanged();
    }
    return bOk;
}

BOOL CZaraGridItem::ChangeType(const VARIANT* pSource)
{
    CZaraGridThreadRule::Check(this, __func__);
    // The cell takes over the source's value together with its type, since the target type is the
    // source's own. A null source, or the cell's own value, leaves nothing to do and counts as
    // success.
    const VARIANT* pFrom = pSource != nullptr ? pSource : &m_varValue;
    if (pFrom == &m_varValue)
        return TRUE;
    // The conversion goes into a temporary, so a failure leaves the cell as it was.
    COleVariant var;
    if (FAILED(::VariantChangeType(&var, const_cast<VARIANT*>(pFrom), 0, pFrom->vt)))
        return FALSE;
    m_varValue = var;
    m_bTextDirty = TRUE;
    NoteSortValueChanged();
    return TRUE;
}

// ---------------------------------------------------------------------------
// Input while the editor is open

BOOL CZaraGridItem::SelectOptionByChar(UINT nChar)
{
    if (m_lstOptions.IsEmpty() || m_pWndInPlace == nullptr)
        return FALSE;
    CString strText;
    m_pWndInPlace->GetWindowText(strText);
    const int nCount = (int)m_lstOptions.GetCount();
    int nStart = -1;
    // With a single option the search for the shown one is skipped, so that option can be chosen
    // even when it is already shown.
    if (nCount > 1)
        for (int i = 0; i < nCount && nStart < 0; i++)
            if (GetOption(i) == strText)
                nStart = i;
    const wchar_t chTyped = (wchar_t)towupper((wint_t)nChar);
    // From the option after the shown one round to it; without one, all.
    for (int k = 1; k <= nCount; k++) {
        // With four options and index 2 shown, the order is 3, 0, 1, and the loop stops on coming
        // back to 2. Typing the same letter repeatedly thus steps through the options that start
        // with it.
        const int i = nStart < 0 ? k - 1 : (nStart + k) % nCount;
        if (nStart >= 0 && i == nStart)
            break;
        const CString strOption = GetOption(i);
        if (!strOption.IsEmpty() && (wchar_t)towupper((wint_t)strOption[0]) == chTyped) {
            m_pWndInPlace->SetWindowText(strOption);
            // The owner's notice inside this call may remove the cell, so the method returns
            // without reading a member again.
            UpdateValueFromEdit();
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CZaraGridItem::OnTypeChar(UINT nChar)
{
    CZaraGridThreadRule::Check(this, __func__);
    CZaraGridCtrl* pGrid = GetOwnerList();
    // TRUE means the open editor took the character. Every other way out returns FALSE, normally
    // after the edit has been ended.
    if (IsTextType(m_varValue.vt) && m_bEnabled && m_bAllowEdit && !m_bReadOnly && m_pWndInPlace != nullptr) {
        // Unless the grid passes Enter on, the key adjusts the editor's selection and is not typed
        // into the text.
        if (nChar == VK_RETURN && pGrid != nullptr && !pGrid->IsPassEnter()) {
            pGrid->SetEditSelection(pGrid->GetEditSelectionMode(this, 0x10));
            return TRUE;
        }
        // The typed character replaces the whole text: "7" typed over "123" leaves "7".
        m_pWndInPlace->SetWindowText(L"");
        m_pWndInPlace->SendMessage(WM_CHAR, (WPARAM)nChar);
        return TRUE;
    }
    if (!m_bAllowEdit || m_bReadOnly) {
        // The chosen option tells the owner, who may close the grid or take
        // the cell away: nothing is ended then.
        const CZaraAliveCheck alive(pGrid, m_lifeline);
        // In a cell that can't be typed into, the space bar acts as a double click and steps to
        // the next option, while other characters look for an option by its first letter.
        if (nChar == VK_SPACE)
            OnDblClick(CPoint(-1, -1));
        else
            SelectOptionByChar(nChar);
        if (alive.IsGone())
            return FALSE;
    }
    OnEndEdit();
    // The mouse capture is given up just when this grid holds it, so another window's capture is
    // left alone.
    if (pGrid != nullptr && pGrid->GetSafeHwnd() != nullptr && CWnd::GetCapture() == pGrid)
        ::ReleaseCapture();
    return FALSE;
}

BOOL CZaraGridItem::OnDblClick(CPoint)
{
    if (m_pWndInPlace == nullptr)
        return FALSE;
    const int nCount = (int)m_lstOptions.GetCount();
    // With several options a double click moves to the next one and wraps round: of three, index 2
    // is followed by (2 + 1) % 3 = 0. Text that matches no option changes nothing and returns
    // FALSE.
    if (nCount > 1 && m_bEnabled) {
        CString strText;
        m_pWndInPlace->GetWindowText(strText);
        for (int i = 0; i < nCount; i++)
            if (GetOption(i) == strText) {
                m_pWndInPlace->SetWindowText(GetOption((i + 1) % nCount));
                UpdateValueFromEdit();
                return TRUE;
            }
        return FALSE;
    }
    // An enabled list cell with at most one option has nothing to step through, so the double
    // click acts as a press of its button.
    if ((m_dwFlags & FlagList) != 0 && m_bEnabled) {
        CZaraGridWaitCursor wait(GetOwnerList());
        const CString strBefore = GetDisplayText();
        // The button's handler may be the application's and close the grid
        // or take the cell away.
        const CZaraAliveCheck alive(GetOwnerList(), m_lifeline);
        OnClickButton(CPoint(-1, -1));
        if (alive.IsGone())
            return TRUE;
        if (FormatItem() != strBefore)
            SetItemChanged();
        return TRUE;
    }
    return FALSE;
}

void CZaraGridItem::OnClickButton(CPoint)
{
    if (m_pWndCombo == nullptr || !m_bEnabled || m_pWndInPlace == nullptr)
        return;
    // The button stays drawn as pressed until OnCloseCombo clears this flag.
    m_bButtonIsDown = TRUE;
    Redraw();
    CString strText;
    m_pWndInPlace->GetWindowText(strText);
    // Text that is not in the list gives CB_ERR, -1, and SetCurSel(-1) then drops the list with
    // nothing selected.
    m_pWndCombo->SetCurSel(m_pWndCombo->FindStringExact(-1, strText));
    m_pWndCombo->SetFocus();
    m_pWndCombo->ShowDropDown(TRUE);
}

void CZaraGridItem::DoClickButton(CPoint point)
{
    // The handler reports no result, so a change is recognised by comparing the formatted value
    // before and after.
    const CString strBefore = FormatItem();
    // The button's handler may be the application's and close the grid or
    // take the cell away: nothing of the cell is read then.
    const CZaraAliveCheck alive(GetOwnerList(), m_lifeline);
    {
        // The inner block ends the wait cursor as soon as the handler returns, before the cell is
        // looked at again.
        CZaraGridWaitCursor wait(GetOwnerList());
        OnClickButton(point);
    }
    if (alive.IsGone())
        return;
    if (FormatItem() != strBefore)
        SetItemChanged();
}

void CZaraGridItem::OnSelectCombo()
{
    if (m_pWndCombo == nullptr || m_pWndInPlace == nullptr)
        return;
    const int nSel = m_pWndCombo->GetCurSel();
    if (nSel < 0)
        return;
    CString strText;
    m_pWndCombo->GetLBText(nSel, strText);
    // The choice goes through the edit's text, so it is parsed, checked and announced in the same
    // way as typed input.
    m_pWndInPlace->SetWindowText(strText);
    UpdateValueFromEdit();
}

void CZaraGridItem::OnCloseCombo()
{
    m_bButtonIsDown = FALSE;
    Redraw();
    // The drop-down had taken the focus, so it returns to the edit if that is still open.
    if (m_pWndInPlace != nullptr)
        m_pWndInPlace->SetFocus();
    if (CZaraGridCtrl* pGrid = GetOwnerList())
        pGrid->SetEditSelection(pGrid->GetEditSelectionMode(this, 0x80000));
}

BOOL CZaraGridItem::OnEditorMouseMessage(UINT uiMsg, CPoint point)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (m_pWndInPlace == nullptr || pGrid == nullptr)
        return FALSE;
    if (m_pWndSpin != nullptr) {
        CRect rectSpin;
        m_pWndSpin->GetWindowRect(rectSpin);
        pGrid->ScreenToClient(rectSpin);
        // The point is in the grid's client coordinates, and the control gets it relative to its
        // own corner: (190, 50) over a spin control at (182, 42) arrives as (8, 8).
        if (rectSpin.PtInRect(point)) {
            m_pWndSpin->SendMessage(uiMsg, 0, MAKELPARAM(point.x - rectSpin.left, point.y - rectSpin.top));
            return TRUE;
        }
    }
    const DWORD dwReason = pGrid->GetBeginEditReason();
    // For this begin reason with a selection mode set, the message counts as handled and doesn't
    // reach the edit.
    if ((dwReason & 0x8000) != 0 && pGrid->GetEditSelectionMode(this, dwReason) != 0)
        return TRUE;
    CRect rectEdit;
    m_pWndInPlace->GetWindowRect(rectEdit);
    pGrid->ScreenToClient(rectEdit);
    m_pWndInPlace->SendMessage(uiMsg, 0, MAKELPARAM(point.x - rectEdit.left, point.y - rectEdit.top));
    return TRUE;
}

BOOL CZaraGridItem::OnSetCursor() const
{
    const CZaraGridCtrl* pGrid = GetOwnerList();
    if (m_bEditing || pGrid == nullptr || pGrid->IsReadOnly() || !m_bAllowEdit)
        return FALSE;
    const CZaraGridRow* pRow = GetParentRow();
    // The text cursor announces that a click would start typing: the cell is the current one, or
    // the grid opens its editor on a plain click. FALSE leaves the cursor to the caller.
    const BOOL bCurrent = pRow != nullptr && pGrid->GetCurSel() == CZaraGridCellID(pRow->GetRowId(), m_nColumn);
    if (!bCurrent && !pGrid->IsEditOnClick())
        return FALSE;
    if (!IsTextType(m_varValue.vt))
        return FALSE;
    ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
    return TRUE;
}

HBRUSH CZaraGridItem::OnCtlColor(CDC* pDC, UINT)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr)
        return nullptr;
    const DARO_GRID_COLOR_DATA& colors = pGrid->GetColorTheme();
    // A colour of -1 marks an entry the theme leaves open; the device context then keeps what it
    // has.
    if (colors.m_clrText != (COLORREF)-1)
        pDC->SetTextColor(colors.m_clrText);
    // The grid's own background brush takes precedence over the window colour below. The text
    // background is set as well, since a brush alone doesn't colour the area behind the letters.
    if (pGrid->GetBackgroundBrush().GetSafeHandle() != nullptr) {
        if (colors.m_clrBackground != (COLORREF)-1)
            pDC->SetBkColor(colors.m_clrBackground);
        return (HBRUSH)pGrid->GetBackgroundBrush().GetSafeHandle();
    }
    // Text and number cells (currency and decimal too) and booleans.
    const VARTYPE vt = m_varValue.vt;
    // A read-only or disabled edit is otherwise painted in the dialog grey by default, so cells
    // that can't be edited are given the window colour. Both brushes returned here stay owned by
    // their holders, and a null result leaves the choice to the caller.
    if ((IsTextType(vt) || vt == VT_CY || vt == VT_DECIMAL || vt == VT_BOOL) && (!m_bEnabled || !m_bAllowEdit)) {
        pDC->SetBkColor(g_globalData.m_clrWindow);
        return (HBRUSH)g_globalData.m_brWindow.GetSafeHandle();
    }
    return nullptr;
}
