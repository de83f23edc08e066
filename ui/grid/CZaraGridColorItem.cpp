/*
 * Draws, prints, edits and stores the colour of one grid cell. The colour is held twice, as
 * m_Color and as the cell's value, and SetColor sets the two together; 0xFFFFFFFF stands for
 * automatic. It can be changed by text, where OnEdit opens a masked edit and UpdateValueFromEdit
 * parses the result, or from a popup that OnClickButton opens and m_pPopup refers to until
 * ForgetColorPopup drops it. While that pointer is set, the cell refuses to end its edit. Painting
 * and printing switch the automatic label on around the base class's text output.
 */
#include "CZaraGridColorItem.h"

#include "CColorPopup.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridRow.h"
#include "CZaraMaskEdit.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_SERIAL(CZaraGridColorItem, CZaraGridItem, VERSIONABLE_SCHEMA | 1)

namespace grid_color_impl {

const UINT kEditId = 1;
// The popup lays out this many columns, each a colour box wide: more than a
// palette holds colours is damage.
const int kMaxPopupColumns = 0x10000;

}  // namespace grid_color_impl

CZaraGridColorItem::CZaraGridColorItem(COLORREF color, DWORD_PTR dwData)
    : m_Color((COLORREF)-1), m_ColorAutomatic(0), m_bStdColorDlg(FALSE), m_pPopup(nullptr), m_nColumnsNumber(5),
      m_bIsAutomaticColor(FALSE)
{
    // The value starts at -1 to match m_Color, so an automatic cell needs no call of SetColor
    // below.
    m_varValue = COleVariant((long)-1, VT_I4);
    m_dwData = dwData;
    m_dwFlags = FlagList | FlagVCenter;
    m_bTextDirty = TRUE;
    if (color != (COLORREF)-1)
        SetColor(color);
}

CZaraGridColorItem::~CZaraGridColorItem()
{
    // The member is cleared and the bar's link to the grid is cut before the window goes, because
    // a close reported at this point could come back to a cell that is being destroyed.
    CColorPopup* pPopup = m_pPopup;
    m_pPopup = nullptr;
    if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr) {
        pPopup->GetColorBar().SetGridLink(nullptr);
        pPopup->DestroyWindow();
    }
}

void CZaraGridColorItem::SetColor(COLORREF color)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_Color = color;
    m_varValue = COleVariant((long)color, VT_I4);
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid != nullptr && pGrid->GetSafeHwnd() != nullptr) {
        CRect rect = GetRect();
        rect.DeflateRect(0, 1);
        pGrid->InvalidateRect(rect, TRUE);
        pGrid->UpdateWindow();
    }
    m_bTextDirty = TRUE;
    NoteSortValueChanged();
    if (m_pWndInPlace != nullptr)
        m_pWndInPlace->SetWindowText(GetDisplayText());
}

void CZaraGridColorItem::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    m_ColorAutomatic = colorAutomatic;
    // A null or disabled label is stored as empty text, which OnClickButton takes as no automatic
    // row. The colour is kept in either case, as OnDraw fills the box of an automatic cell with
    // it.
    m_strAutoColor = bEnable && lpszLabel != nullptr ? lpszLabel : L"";
    m_bTextDirty = TRUE;
    NoteSortValueChanged();
}

void CZaraGridColorItem::EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable)
{
    // Kept inverted: the flag means the standard dialog, and OnClickButton negates it again for
    // the bar.
    m_bStdColorDlg = !bAltColorDlg;
    m_strOtherColor = bEnable && lpszLabel != nullptr ? lpszLabel : L"";
}

CString CZaraGridColorItem::FormatItem()
{
    if (m_Color == (COLORREF)-1)
        return m_bIsAutomaticColor ? m_strAutoColor : CString();
    CString str;
    // Red comes first in the text although a COLORREF keeps it in the low byte: RGB(255, 128, 0)
    // is 0x000080FF and gives ff8000.
    str.Format(L"%02x%02x%02x", GetRValue(m_Color), GetGValue(m_Color), GetBValue(m_Color));
    return str;
}

void CZaraGridColorItem::OnDraw(CDC* pDC, CRect rect)
{
    const BOOL bAutomatic = m_Color == (COLORREF)-1;
    SetPaintingAutomatic(TRUE);
    CRect rectText = rect;
    // The box is a square as wide as the row is high. In a cell 20 pixels high at 0, 0 the text
    // area begins at 20 and the box shrinks to the area from 2 to 19, 17 pixels a side.
    rectText.left += rect.Height();
    CZaraGridItem::OnDraw(pDC, rectText);

    CRect rectBox(rect.left, rect.top, rect.left + rect.Height(), rect.bottom);
    rectBox.DeflateRect(1, 1);
    rectBox.left++;
    rectBox.top++;
    CBrush brush(bAutomatic ? m_ColorAutomatic : m_Color);
    pDC->FillRect(rectBox, &brush);
    pDC->Draw3dRect(rectBox, RGB(0, 0, 0), RGB(0, 0, 0));
    SetPaintingAutomatic(FALSE);
}

// Has an effect only on an automatic cell. The text is marked stale on both calls, so the label is
// picked up for painting and dropped afterwards. A TRUE without its FALSE would leave FormatItem
// returning the label to the editor as well.
void CZaraGridColorItem::SetPaintingAutomatic(BOOL bPainting)
{
    // The text of an automatic colour is its label only while it paints.
    if (m_Color == (COLORREF)-1) {
        m_bIsAutomaticColor = bPainting;
        m_bTextDirty = TRUE;
    }
}

void CZaraGridColorItem::OnPrintValue(CDC* pDC, CRect rect)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr)
        return;
    // The grid is checked before this call, so the early return can't leave the label switched on.
    SetPaintingAutomatic(TRUE);
    CRect rectText = rect;
    rectText.left += rect.Height();
    CZaraGridItem::OnPrintValue(pDC, rectText);
    const CRect rectBox = pGrid->GetPrintCellBox(rect, rect.Height());
    if (!rectBox.IsRectEmpty()) {
        pDC->FillSolidRect(rectBox, m_Color == (COLORREF)-1 ? m_ColorAutomatic : m_Color);
        CZaraGridCtrl::PrintBoxOutline(pDC, rectBox);
    }
    SetPaintingAutomatic(FALSE);
}

CRect CZaraGridColorItem::GetTooltipRect() const
{
    CRect rect = GetRect();
    rect.left += rect.Height();
    return rect;
}

void CZaraGridColorItem::AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin)
{
    rectSpin.SetRectEmpty();
    rectEdit = GetRect();
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr)
        return;
    // A cell that reaches past the rows area gets an editor cut at that edge; the maximum keeps
    // the right side from passing the left one.
    const CRect rectRows = pGrid->GetRowsRect();
    if (rectEdit.right > rectRows.right)
        rectEdit.right = std::max(rectRows.right, rectEdit.left);
    rectEdit.DeflateRect(0, DpiScaleValue(2));
    rectEdit.left += m_rect.Height() + DpiScaleValue(3) - pGrid->GetEditLeftMargin();
    // Single-line text moves down by the vertical offset once when centred, twice when aligned to
    // the bottom and not at all when aligned to the top.
    if (!IsMultiLineText()) {
        if ((m_dwFlags & FlagBottom) != 0)
            rectEdit.top += 2 * pGrid->GetEditVertOffset();
        else if ((m_dwFlags & FlagTop) == 0)
            rectEdit.top += pGrid->GetEditVertOffset();
    }
    // Has to run before the next line, which takes the editor's right edge from the button.
    AdjustButtonRect();
    rectEdit.right = m_rectButton.left - 1;
}

BOOL CZaraGridColorItem::OnEdit(LPPOINT)
{
    CZaraGridThreadRule::Check(this, __func__);
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr)
        return FALSE;
    m_pWndInPlace = nullptr;
    CRect rectEdit, rectSpin;
    AdjustInPlaceEditRect(rectEdit, rectSpin);

    auto* pEdit = new CZaraMaskEdit;
    pEdit->EnableMask(L"AAAAAA", L"______", L' ', nullptr);
    pEdit->SetValidChars(L"01234567890ABCDEFabcdef");
    // An automatic colour leaves the editor empty, as FormatItem gives no text outside painting,
    // so the label is handed over as the prompt.
    pEdit->SetPrompt(m_strAutoColor, (COLORREF)-1, TRUE);
    // A disabled cell still opens its editor, but read-only.
    DWORD dwStyle = WS_CHILD | WS_VISIBLE;
    if (!m_bEnabled)
        dwStyle |= ES_READONLY;
    if (!pEdit->Create(dwStyle, rectEdit, pGrid, grid_color_impl::kEditId)) {
        // Until m_pWndInPlace takes the editor it belongs to this method, which therefore deletes
        // it on failure.
        delete pEdit;
        return FALSE;
    }
    m_pWndInPlace = pEdit;
    pEdit->SetWindowText(FormatItem());
    SetEditFont();
    pEdit->SetFocus();
    m_bEditing = TRUE;
    return TRUE;
}

BOOL CZaraGridColorItem::UpdateValueFromEdit()
{
    CZaraGridThreadRule::Check(this, __func__);
    if (m_pWndInPlace == nullptr)
        return TRUE;
    CString strText;
    m_pWndInPlace->GetWindowText(strText);
    unsigned int r = 0, g = 0, b = 0;
    COLORREF color = (COLORREF)-1;
    // Three values are needed: ff8000 gives 255, 128 and 0, while ff80 gives just two and leaves
    // the colour automatic.
    if (swscanf(strText, L"%2x%2x%2x", &r, &g, &b) == 3)
        color = RGB(r & 0xFF, g & 0xFF, b & 0xFF);
    // Compared after the update, so the cell is not reported as changed when CanUpdateValue
    // refused or the same colour was typed again.
    const COLORREF colorOld = m_Color;
    if (CanUpdateValue())
        SetColor(color);
    if (m_Color != colorOld)
        SetItemChanged();
    return TRUE;
}

void CZaraGridColorItem::OnClickButton(CPoint)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr)
        return;
    m_bButtonIsDown = TRUE;
    Redraw();

    const CList<COLORREF, COLORREF> lstDocColors;
    m_pPopup = new CColorPopup(m_Colors, m_Color, nullptr, nullptr, nullptr, lstDocColors, m_nColumnsNumber, -1, -1,
                               m_ColorAutomatic, (UINT)-1);
    // The bar is part of the popup and is set up before the window exists. After a failed Create
    // it must not be touched, hence the return before SetFocus.
    CZaraColorBar& bar = m_pPopup->GetColorBar();
    bar.SetGridLink(pGrid->GetColorPopupLink());
    bar.SetInitialFont((HFONT)pGrid->SendMessage(WM_GETFONT));
    if (!m_strOtherColor.IsEmpty())
        bar.EnableOtherButton(m_strOtherColor, !m_bStdColorDlg, TRUE);
    if (!m_strAutoColor.IsEmpty())
        bar.EnableAutomaticButton(m_strAutoColor, m_ColorAutomatic, TRUE);

    CPoint pt(GetRect().left + 1, GetButtonRect().bottom + 1);
    pGrid->ClientToScreen(&pt);
    // A failed creation has disposed of the popup.
    if (!m_pPopup->Create(pGrid, pt.x, pt.y, nullptr, FALSE, TRUE)) {
        m_pPopup = nullptr;
        return;
    }
    bar.SetFocus();
}

void CZaraGridColorItem::ForgetColorPopup()
{
    // Cleared before the focus moves, since CanEndEdit and AllowsFocusLossTo both look at this
    // pointer.
    m_pPopup = nullptr;
    m_bButtonIsDown = FALSE;
    Redraw();
    if (m_pWndInPlace != nullptr)
        m_pWndInPlace->SetFocus();
}

BOOL CZaraGridColorItem::AllowsFocusLossTo(CWnd* pWnd) const
{
    const HWND hwnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    const HWND hwndPopup = m_pPopup != nullptr ? m_pPopup->GetSafeHwnd() : nullptr;
    return hwnd != hwndPopup;
}

BOOL CZaraGridColorItem::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    CZaraGridItem::ReadFromArchive(ar, bSkip);
    DWORD dwColor = 0, dwAuto = 0, dwStdDlg = 0, dwColumns = 0;
    CString strAuto, strOther;
    // Read in the order WriteToArchive uses, and in full even when skipping, so that the archive
    // then stands behind this cell's data.
    ar >> dwColor >> dwAuto >> strAuto >> dwStdDlg >> strOther >> dwColumns;
    // None or fewer (the popup's own choice) is stored as a negative int.
    if ((int)dwColumns > grid_color_impl::kMaxPopupColumns)
        AfxThrowArchiveException(CArchiveException::genericException);
    // The column count is checked before this point, so a refused archive changes none of the
    // members below; 65536 columns still pass.
    if (!bSkip) {
        m_Color = (COLORREF)dwColor;
        m_ColorAutomatic = (COLORREF)dwAuto;
        m_strAutoColor = strAuto;
        m_bStdColorDlg = dwStdDlg != 0;
        m_strOtherColor = strOther;
        m_nColumnsNumber = (int)dwColumns;
        m_bTextDirty = TRUE;
        NoteSortValueChanged();
    }
    return TRUE;
}

void CZaraGridColorItem::WriteToArchive(CArchive& ar)
{
    CZaraGridItem::WriteToArchive(ar);
    // The order here is the format ReadFromArchive expects. The popup's palette is not among the
    // fields.
    ar << (DWORD)m_Color << (DWORD)m_ColorAutomatic << m_strAutoColor << (DWORD)m_bStdColorDlg << m_strOtherColor
       << (DWORD)m_nColumnsNumber;
}
