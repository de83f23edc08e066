/*
 * Keeps a date cell's value as a variant and turns it into text, into a live date-time control
 * while the cell is edited, and back again. Display and editing both read the value through a copy
 * converted to a double, so the stored variant is left alone until an edit is taken. The flag word
 * decides which parts the text and the control show. Whatever changes the value or the flags also
 * marks the text dirty and notes the changed sort value, except the constructor, which only marks
 * the text.
 */
#include "CZaraGridDateTimeItem.h"

#include "CZaraDateTimeCtrl.h"
#include "CZaraGridCtrl.h"
#include "CZaraWnd.h"

#include <cwctype>

IMPLEMENT_SERIAL(CZaraGridDateTimeItem, CZaraGridItem, VERSIONABLE_SCHEMA | 1)

namespace grid_date_time_impl {

const UINT kEditId = 1;
const DWORD kControlStyle = WS_CHILD | BS_NOTIFY;  // 0x40004000

}  // namespace grid_date_time_impl

CZaraGridDateTimeItem::CZaraGridDateTimeItem(DATE date, DWORD dwDateTimeFlags, DWORD_PTR dwData)
    : m_dwDateTimeFlags(dwDateTimeFlags)
{
    COleVariant var;
    var.vt = VT_DATE;
    var.date = date;
    m_varValue = var;
    m_dwData = dwData;
    m_dwFlags = FlagVCenter;
    m_bTextDirty = TRUE;
}

CString CZaraGridDateTimeItem::FormatItem()
{
    // VT_DATE counts days from 30 December 1899 with the time as fraction, so 1.5 is noon on 31
    // December. A value that does not convert gives an empty text.
    COleVariant var(m_varValue);
    if (FAILED(::VariantChangeType(&var, &var, 0, VT_R8)))
        return CString();
    SYSTEMTIME st = {};
    if (!::VariantTimeToSystemTime(var.dblVal, &st))
        return CString();
    wchar_t szDate[260] = {};
    wchar_t szTime[260] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, szDate, 260);
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, (m_dwDateTimeFlags & ShowSeconds) != 0 ? 0 : TIME_NOSECONDS, &st, nullptr,
                     szTime, 260);
    // The seconds bit is masked off first: 0x102 leaves 0x002 and shows the date alone. With
    // neither part or both, the code falls through and joins date and time with a space.
    const DWORD dwShow = m_dwDateTimeFlags & (ShowDate | ShowTime);
    if (dwShow == ShowDate)
        return szDate;
    if (dwShow == ShowTime)
        return szTime;
    CString str = szDate;
    if (szTime[0] != 0) {
        if (!str.IsEmpty())
            str += L' ';
        str += szTime;
    }
    return str;
}

void CZaraGridDateTimeItem::ApplyControlState(CZaraDateTimeCtrl* pCtrl)
{
    DWORD dwFlags = m_dwDateTimeFlags;
    // Same rule as in the text: no part chosen means both, so the control never opens without a
    // field.
    if ((dwFlags & (ShowDate | ShowTime)) == 0)
        dwFlags |= ShowDate | ShowTime;
    DWORD dwState = 0;
    if ((dwFlags & ShowDate) != 0)
        dwState |= CZaraDateTimeCtrl::ShowDate | CZaraDateTimeCtrl::ShowDropDown;
    if ((dwFlags & ShowTime) != 0) {
        dwState |= CZaraDateTimeCtrl::ShowTime | CZaraDateTimeCtrl::Hours24FromLocale;
        if ((dwFlags & ShowSeconds) != 0)
            dwState |= CZaraDateTimeCtrl::ShowSeconds;
    }
    pCtrl->SetState(dwState, 0x1BF);
}

// Trims the bottom edge to suit the vertical alignment. With an edit offset of 2, a top-aligned
// cell loses 5 and regains 1, a net 4; a centred one loses a net 2; a bottom-aligned or multi-line
// one grows by 1.
void CZaraGridDateTimeItem::AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin)
{
    CZaraGridItem::AdjustInPlaceEditRect(rectEdit, rectSpin);
    const CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid != nullptr && !IsMultiLineText()) {
        if ((m_dwFlags & FlagTop) != 0)
            rectEdit.bottom -= 2 * pGrid->GetEditVertOffset() + 1;
        else if ((m_dwFlags & FlagBottom) == 0)
            rectEdit.bottom -= pGrid->GetEditVertOffset() + 1;
    }
    rectEdit.bottom++;
}

// The rectangle passed in is ignored and worked out anew. A null result means that no grid or no
// window was there; the control object is deleted here in the second case.
CWnd* CZaraGridDateTimeItem::CreateInPlaceEdit(CRect, BOOL& bDefaultFormat)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr)
        return nullptr;
    auto* pCtrl = new CZaraDateTimeCtrl;
    pCtrl->SetAutoResize(FALSE);
    CRect rectEdit, rectSpin;
    AdjustInPlaceEditRect(rectEdit, rectSpin);
    if (!pCtrl->Create(L"", grid_date_time_impl::kControlStyle, rectEdit, pGrid, grid_date_time_impl::kEditId)) {
        delete pCtrl;
        return nullptr;
    }
    pCtrl->SendMessage(WM_SETFONT, (WPARAM)pGrid->SendMessage(WM_GETFONT), TRUE);
    wchar_t szFormat[260] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, szFormat, 260);
    const CString strFormat = szFormat;
    // The longer pattern is tested first, because a search for MMM also finds MMMM.
    pCtrl->m_monthFormat = strFormat.Find(L"MMMM") >= 0 ? 1 : strFormat.Find(L"MMM") >= 0 ? 0 : 2;
    ApplyControlState(pCtrl);
    COleVariant var(m_varValue);
    // A value that does not convert opens the control at 0.0.
    pCtrl->SetDate(SUCCEEDED(::VariantChangeType(&var, &var, 0, VT_R8)) ? var.dblVal : 0.0);
    if (pGrid->IsVisualManagerColorTheme())
        pCtrl->SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    const DARO_GRID_COLOR_DATA& colors = pGrid->GetColorTheme();
    pCtrl->SetTextColor(colors.m_clrText != (COLORREF)-1 ? colors.m_clrText : ::GetSysColor(COLOR_WINDOWTEXT), FALSE);
    pCtrl->SetBackgroundColor(
        colors.m_clrBackground != (COLORREF)-1 ? colors.m_clrBackground : ::GetSysColor(COLOR_WINDOW), FALSE);
    pCtrl->ShowWindow(SW_SHOW);
    bDefaultFormat = FALSE;
    return pCtrl;
}

BOOL CZaraGridDateTimeItem::UpdateValueFromEdit()
{
    auto* pCtrl = DYNAMIC_DOWNCAST(CZaraDateTimeCtrl, m_pWndInPlace);
    if (pCtrl == nullptr)
        return TRUE;
    COleVariant var(m_varValue);
    // The old date is read before the value is overwritten, or the comparison below would find no
    // change. An unconvertible old value counts as 0.0.
    const double dOld = SUCCEEDED(::VariantChangeType(&var, &var, 0, VT_R8)) ? var.dblVal : 0.0;
    const DATE dateNew = pCtrl->GetDate();
    if (CanUpdateValue()) {
        m_varValue.Clear();
        m_varValue.vt = VT_DATE;
        m_varValue.date = dateNew;
        m_bTextDirty = TRUE;
        NoteSortValueChanged();
    }
    // FALSE when the owner's notice took the cell away: the caller stops.
    if (dateNew != dOld)
        return SetItemChanged();
    return TRUE;
}

void CZaraGridDateTimeItem::SetDateTimeFlags(DWORD dwFlags)
{
    m_dwDateTimeFlags = dwFlags;
    m_bTextDirty = TRUE;
    // The shown text, which the filters test, changed with them.
    NoteSortValueChanged();
}

BOOL CZaraGridDateTimeItem::OnTypeChar(UINT nChar)
{
    if (m_bEnabled && m_bAllowEdit && m_pWndInPlace != nullptr) {
        // Key messages carry virtual key codes, which for letters equal the capitals: 'p' is sent
        // as 'P'.
        m_pWndInPlace->SendMessage(WM_KEYDOWN, (WPARAM)towupper((wint_t)nChar), 0);
        return TRUE;
    }
    OnEndEdit();
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid != nullptr && pGrid->GetSafeHwnd() != nullptr && CWnd::GetCapture() == pGrid)
        ::ReleaseCapture();
    return FALSE;
}

void CZaraGridDateTimeItem::OnPosSizeChanged(CRect) { Redraw(); }

void CZaraGridDateTimeItem::OnSelectChanged(BOOL) { Redraw(); }

BOOL CZaraGridDateTimeItem::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    CZaraGridItem::ReadFromArchive(ar, bSkip);
    DWORD dwFlags = 0;
    // The flags are read even when skipping, so that the archive stands at the next object's data;
    // they must follow the base part, as they are written.
    ar >> dwFlags;
    if (!bSkip) {
        m_dwDateTimeFlags = dwFlags;
        m_bTextDirty = TRUE;
        NoteSortValueChanged();
    }
    return TRUE;
}

void CZaraGridDateTimeItem::WriteToArchive(CArchive& ar)
{
    CZaraGridItem::WriteToArchive(ar);
    ar << m_dwDateTimeFlags;
}
