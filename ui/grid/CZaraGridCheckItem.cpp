/*
 * Shows a check box with an optional label in a grid cell and keeps its state in the item's
 * variant. A two-state box holds VT_BOOL, a three-state one VT_I4 from 0 to 2; GetCheck turns both
 * into one number for drawing, printing and accessibility. A click, the space key and the
 * accessible default action all go through ToggleCheck, which refuses disabled and read-only
 * items, and on to SetCheck, which stores the value.
 */
#include "CZaraGridCheckItem.h"

#include "CZaraGlobalUtils.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridRow.h"
#include "MenuGlyphSet.h"

IMPLEMENT_SERIAL(CZaraGridCheckItem, CZaraGridItem, VERSIONABLE_SCHEMA | 1)

namespace grid_check_impl {

// Child 1 is the box; other ids, the cell itself (0) among them, are answered by the base class.
bool IsBoxChild(const VARIANT& varChild) { return varChild.vt == VT_I4 && varChild.lVal == 1; }

}  // namespace grid_check_impl

CZaraGridCheckItem::CZaraGridCheckItem(BOOL bChecked, BOOL bThreeState, LPCTSTR lpszLabel)
    : m_strLabel(lpszLabel != nullptr ? lpszLabel : L""), m_bThreeState(bThreeState)
{
    if (bThreeState)
        m_varValue = COleVariant((long)(bChecked ? 1 : 0), VT_I4);
    else
        m_varValue = COleVariant((short)(bChecked ? VARIANT_TRUE : VARIANT_FALSE), VT_BOOL);
    m_bTextDirty = TRUE;
    // Named with the class because a constructor cannot reach a derived override: a derived class
    // has to do its own set-up.
    CZaraGridCheckItem::Init();
    CZaraGridCheckItem::InitFlags();
}

void CZaraGridCheckItem::Init()
{
    CZaraGridItem::Init();
    // Set after the base call, so that its defaults cannot bring text editing or FlagList back.
    m_bAllowEdit = FALSE;
    m_dwFlags &= ~FlagList;
}

void CZaraGridCheckItem::InitFlags()
{
    CZaraGridItem::InitFlags();
    m_dwFlags &= ~FlagList;
    m_bAllowEdit = FALSE;
}

int CZaraGridCheckItem::GetCheck() const
{
    // The variant's type must match m_bThreeState: a VT_BOOL value in a three-state box reads as
    // 0, as does an empty one. A VT_I4 value is returned unchecked, so the range rests on whoever
    // stored it.
    if (m_bThreeState)
        return m_varValue.vt == VT_I4 ? (int)m_varValue.lVal : 0;
    return m_varValue.vt == VT_BOOL && m_varValue.boolVal != VARIANT_FALSE ? 1 : 0;
}

void CZaraGridCheckItem::SetCheck(int nState, BOOL bRedraw)
{
    // Values out of range become 0. In a two-state box only 1 checks it, so 2 clears it. Neither
    // m_bEnabled nor m_bReadOnly is looked at here, which lets code set a box the user cannot.
    if (m_bThreeState)
        SetValue(COleVariant((long)(nState >= 0 && nState <= 2 ? nState : 0), VT_I4), bRedraw);
    else
        SetValue(COleVariant((short)(nState == 1 ? VARIANT_TRUE : VARIANT_FALSE), VT_BOOL), bRedraw);
    SetItemChanged();
}

BOOL CZaraGridCheckItem::ToggleCheck()
{
    if (!m_bEnabled || m_bReadOnly)
        return FALSE;
    // Three states go round 0, 1, 2 and back to 0, as (2 + 1) % 3 is 0. In a two-state box
    // anything but 1 becomes 1.
    if (m_bThreeState)
        SetCheck((GetCheck() + 1) % 3, TRUE);
    else
        SetCheck(GetCheck() == 1 ? 0 : 1, TRUE);
    return TRUE;
}

void CZaraGridCheckItem::SetLabel(LPCTSTR lpszLabel, BOOL bRedraw)
{
    m_strLabel = lpszLabel != nullptr ? lpszLabel : L"";
    // The label is the text sorting and filtering go by.
    NoteSortValueChanged();
    ShowChange(bRedraw);
}

int CZaraGridCheckItem::GetBoxWidth() const
{
    const CZaraGridCtrl* pGrid = GetOwnerList();
    // The box is taken to be as wide as the grid's base height; without a grid it has no width.
    return pGrid != nullptr ? pGrid->GetBaseHeight() : 0;
}

void CZaraGridCheckItem::OnPrintValue(CDC* pDC, CRect rect)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    const int nCheck = GetCheck();
    // An unchecked box leaves the paper blank, without even an outline.
    if (pGrid == nullptr || nCheck == 0)
        return;
    CRect rectBox = pGrid->GetPrintCellBox(rect, pGrid->GetPrintState().nButtonSize);
    if (rectBox.IsRectEmpty())
        return;
    if (nCheck == 1) {
        MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdCheck, rectBox, MenuGlyphSet::StateBlack, rectBox.Size());
        return;
    }
    // The margin of 2 is scaled by the print ratio of each direction, which may differ.
    rectBox.DeflateRect(2 * pGrid->GetPrintState().range.nRatioX, 2 * pGrid->GetPrintState().range.nRatioY);
    // CreateBitmap expects each scan line padded to 16 bits, hence a WORD for every row of eight
    // pixels.
    const WORD pattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    CBitmap bitmap;
    CBrush brush;
    if (bitmap.CreateBitmap(8, 8, 1, 1, pattern) && brush.CreatePatternBrush(&bitmap))
        pDC->FillRect(rectBox, &brush);
    CZaraGridCtrl::PrintBoxOutline(pDC, rectBox);
}

void CZaraGridCheckItem::OnDraw(CDC* pDC, CRect rect)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr)
        return;
    const COLORREF clrText = OnFillBackground(pDC, rect);
    const DWORD dwAlign = m_dwFlags & (FlagTop | FlagVCenter | FlagBottom);
    // With no vertical flag set the box is centred.
    const DWORD dwVert = dwAlign != 0 ? dwAlign : (DWORD)FlagVCenter;
    CRect rectBox = rect;
    // rectBox goes in as the whole cell; its right edge is read afterwards as the place where the
    // label's part begins.
    pGrid->OnDrawCheckBox(pDC, rectBox, GetCheck(), FALSE, FALSE, m_bEnabled, (int)dwVert,
                          m_strLabel.IsEmpty() ? 2 : 0);
    if (m_strLabel.IsEmpty())
        return;
    // Here -1 marks that no colour was changed, so nothing is put back at the end.
    const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : (COLORREF)-1;
    CRect rectLabel = rect;
    rectLabel.left = rectBox.right;
    OnDrawIcons(pDC, rectLabel);
    rectLabel.left += DpiScaleValue(4);
    rectLabel.DeflateRect(0, DpiScaleValue(2));
    // A merged area's label stands where its main cell's flags put it.
    const CZaraGridItem* pMain = IsMerged() && GetMergedMainItem() != nullptr ? GetMergedMainItem() : this;
    const DWORD dwMainFlags = pMain->GetFlags();
    UINT uFormat = DT_NOPREFIX | DT_END_ELLIPSIS | DT_SINGLELINE;
    uFormat |= (dwMainFlags & FlagTop) != 0 ? DT_TOP : (dwMainFlags & FlagBottom) != 0 ? DT_BOTTOM : DT_VCENTER;
    // Remembered for GetValueTooltip, which offers the label only when it was cut off.
    m_bTextTruncated = pGrid->OnDrawItemText(pDC, m_strLabel, rectLabel, uFormat);
    if (clrOld != (COLORREF)-1)
        pDC->SetTextColor(clrOld);
}

BOOL CZaraGridCheckItem::OnEditorMouseMessage(UINT uiMsg, CPoint point)
{
    const CZaraGridCtrl* pGrid = GetOwnerList();
    // Either button toggles, unless an in-place window is open or the grid or item is read-only;
    // those cases go to the base class.
    if ((uiMsg == WM_LBUTTONDOWN || uiMsg == WM_RBUTTONDOWN) && m_pWndInPlace == nullptr && pGrid != nullptr &&
        !pGrid->IsReadOnly() && !m_bReadOnly) {
        // With a label only the box part toggles.
        if (m_strLabel.IsEmpty() || (point.x >= m_rect.left && point.x <= m_rect.left + GetBoxWidth()))
            return ToggleCheck();
        return FALSE;
    }
    return CZaraGridItem::OnEditorMouseMessage(uiMsg, point);
}

// The character is tested first, so no other key can change the state.
BOOL CZaraGridCheckItem::OnTypeChar(UINT nChar) { return nChar == L' ' && ToggleCheck(); }

CString CZaraGridCheckItem::GetValueTooltip() { return m_bTextTruncated ? m_strLabel : CString(); }

CRect CZaraGridCheckItem::GetTooltipRect() const
{
    CRect rect = GetRect();
    if (!m_strLabel.IsEmpty())
        rect.left += GetBoxWidth();
    return rect;
}

HRESULT CZaraGridCheckItem::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (grid_check_impl::IsBoxChild(varChild) && !m_strLabel.IsEmpty()) {
        if (pszName == nullptr)
            return E_INVALIDARG;
        *pszName = m_strLabel.AllocSysString();
        return S_OK;
    }
    return CZaraGridItem::get_accName(varChild, pszName);
}

HRESULT CZaraGridCheckItem::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (grid_check_impl::IsBoxChild(varChild)) {
        if (pvarRole == nullptr)
            return E_INVALIDARG;
        pvarRole->vt = VT_I4;
        pvarRole->lVal = ROLE_SYSTEM_CHECKBUTTON;
        return S_OK;
    }
    return CZaraGridItem::get_accRole(varChild, pvarRole);
}

HRESULT CZaraGridCheckItem::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    const int nCheck = GetCheck();
    // An unchecked box has no bit to add, so the base answer will do.
    if (!grid_check_impl::IsBoxChild(varChild) || nCheck == 0 || pvarState == nullptr)
        return CZaraGridItem::get_accState(varChild, pvarState);
    // When the base gives no usable number the state starts from 0, so that the check bit still
    // has something to be added to.
    if (FAILED(CZaraGridItem::get_accState(varChild, pvarState)) || pvarState->vt != VT_I4) {
        pvarState->vt = VT_I4;
        pvarState->lVal = 0;
    }
    pvarState->lVal |= nCheck == 1 ? STATE_SYSTEM_CHECKED : STATE_SYSTEM_MIXED;
    return S_OK;
}

HRESULT CZaraGridCheckItem::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (grid_check_impl::IsBoxChild(varChild)) {
        if (pszDefaultAction == nullptr)
            return E_INVALIDARG;
        *pszDefaultAction = ::SysAllocString(L"Toggle");
        return S_OK;
    }
    return CZaraGridItem::get_accDefaultAction(varChild, pszDefaultAction);
}

HRESULT CZaraGridCheckItem::accDoDefaultAction(VARIANT varChild)
{
    if (grid_check_impl::IsBoxChild(varChild))
        return ToggleCheck() ? S_OK : S_FALSE;
    return CZaraGridItem::accDoDefaultAction(varChild);
}

BOOL CZaraGridCheckItem::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    CZaraGridItem::ReadFromArchive(ar, bSkip);
    CString strLabel;
    DWORD dwThreeState = 0;
    // Both fields are read even when skipping, or the next object would start in the wrong place.
    ar >> strLabel >> dwThreeState;
    if (!bSkip) {
        m_strLabel = strLabel;
        m_bThreeState = dwThreeState != 0;
    }
    return TRUE;
}

void CZaraGridCheckItem::WriteToArchive(CArchive& ar)
{
    CZaraGridItem::WriteToArchive(ar);
    // Order and width must match ReadFromArchive: base data, label, then the flag as a DWORD.
    ar << m_strLabel << (DWORD)m_bThreeState;
}
