// The undo button: its list of actions measured and opened, the rows drawn
// highlighted down to the one under the mouse, the counting label.

#include "CZaraRibbonUndoButton.h"

#include "CZaraAliveCheck.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonPaletteIcon.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "ZaraRibbonResource.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CZaraRibbonUndoButton, CZaraRibbonPaletteButton)
IMPLEMENT_DYNCREATE(CZaraRibbonUndoLabel, CZaraRibbonButton)

CZaraRibbonUndoButton::CZaraRibbonUndoButton()
{
    CommonInit();
}

CZaraRibbonUndoButton::CZaraRibbonUndoButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, int nLargeImageIndex)
{
    m_nID = nID;
    SetText(lpszText);
    m_nSmallImageIndex = nSmallImageIndex;
    m_nLargeImageIndex = nLargeImageIndex;
    CommonInit();
}

CZaraRibbonUndoButton::~CZaraRibbonUndoButton() = default;

// Runs in both constructors. The strings are loaded before the label is made, because the label
// starts out with the cancel text.
void CZaraRibbonUndoButton::CommonInit()
{
    m_strCancel.LoadString(IDS_ZARA_RIBBON_UNDO_CANCEL);
    m_strUndoOne.LoadString(IDS_ZARA_RIBBON_UNDO_ACTION);
    m_strUndoFmt.LoadString(IDS_ZARA_RIBBON_UNDO_ACTIONS);
    // -1 means that no row has been chosen; rows touched later are counted from 1.
    m_nActionNumber = -1;
    m_sizeRow = CSize(0, 0);
    m_bIsButtonMode = TRUE;
    m_nMenuColumns = 1;
    m_bIsOwnerDraw = TRUE;
    m_bIsDefaultCommand = TRUE;
    AddSubItem(new CZaraRibbonUndoLabel(m_strCancel), -1, FALSE);
}

void CZaraRibbonUndoButton::AddUndoAction(LPCTSTR lpszLabel)
{
    // A null label is stored as an empty row, so the item count and the labels stay equal and an
    // item's index is also its label's.
    m_arLabels.Add(lpszLabel != nullptr ? lpszLabel : L"");
    SetItemCount((int)m_arLabels.GetSize());
}

void CZaraRibbonUndoButton::CleanUpUndoList()
{
    m_arLabels.RemoveAll();
    SetItemCount(0);
}

CString CZaraRibbonUndoButton::GetLabelText(int nCount) const
{
    // Zero and the initial -1 both give the cancel text.
    if (nCount <= 0)
        return m_strCancel;
    if (nCount == 1)
        return m_strUndoOne;
    CString str;
    // The loaded format must take exactly one integer.
    str.Format(m_strUndoFmt, nCount);
    return str;
}

void CZaraRibbonUndoButton::OnShowPopupMenu()
{
    // A handler of the notice may fill the actions: it comes before they
    // are measured. It may also close the popup that hosts this button, and
    // this button with it, or empty what holds the button while its host
    // stays.
    CZaraAliveCheck alive(GetAccParentWnd(), Lifeline());
    CZaraBaseRibbonElement::OnShowPopupMenu();
    if (alive.IsGone())
        return;
    m_bSmallIcons = FALSE;
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    // Measured only while no row size is set, and only with a bar window to supply the font and
    // the device context.
    if (m_sizeRow == CSize(0, 0) && pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        CClientDC dc(pBar);
        CFont* pOldFont = nullptr;
        if (HFONT hFont = (HFONT)pBar->SendMessage(WM_GETFONT))
            pOldFont = dc.SelectObject(CFont::FromHandle(hFont));
        int cx = 0;
        int cy = 0;
        for (INT_PTR i = 0; i < m_arLabels.GetSize(); ++i) {
            const CSize size = dc.GetTextExtent(m_arLabels[i]);
            cx = std::max<int>(cx, size.cx);
            cy = std::max<int>(cy, size.cy);
        }
        // The format is measured as written.
        for (const CString* pLabel : {&m_strCancel, &m_strUndoOne, &m_strUndoFmt})
            cx = std::max<int>(cx, dc.GetTextExtent(*pLabel).cx);
        // The 10 extra pixels are the 5 that OnDrawPaletteIcon leaves free on each side: a widest
        // text of 120 by 16 gives rows of 130 by 16.
        m_sizeRow = CSize(cx + 10, cy);
        if (pOldFont != nullptr)
            dc.SelectObject(pOldFont);
    }
    // A count left from the last time would open the list with rows already highlighted.
    m_nActionNumber = -1;
    CZaraRibbonPaletteButton::OnShowPopupMenu();
    // Opening the popup may have destroyed the button, so the member is touched only if it still
    // lives.
    if (alive.IsAlive())
        m_bMenuNoticeSent = FALSE;
}

void CZaraRibbonUndoButton::CopyFrom(const CZaraBaseRibbonElement& s)
{
    CZaraRibbonPaletteButton::CopyFrom(s);
    auto* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonUndoButton, const_cast<CZaraBaseRibbonElement*>(&s));
    if (pSrc == nullptr)
        return;
    // Labels, item count and row size are copied together, so that the copy's rows match its
    // labels without being measured again.
    m_nActionNumber = pSrc->m_nActionNumber;
    m_arLabels.Copy(pSrc->m_arLabels);
    m_nIcons = pSrc->m_nIcons;
    m_sizeRow = pSrc->m_sizeRow;
}

LRESULT CZaraRibbonUndoButton::NotifyHighlightListItem(int nIndex)
{
    if (IsDisabled())
        return 0;
    if (CZaraPopupMenu* pPopup = GetPopupMenu(); pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr) {
        // The index counts from 0: on row 2 the number becomes 3, rows 0 to 2 are highlighted and
        // the label counts three. An index of -1 gives 0 and brings back the cancel text.
        m_nActionNumber = nIndex + 1;
        if (auto* pRibbonPopup = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, pPopup)) {
            CZaraRibbonPanel* pPanel = pRibbonPopup->GetRibbonBar().GetPanel();
            // The counting label is found by the command ID 0 that its constructor gives it.
            if (CZaraBaseRibbonElement* pLabel = pPanel != nullptr ? pPanel->FindByID(0) : nullptr) {
                pLabel->SetText(GetLabelText(m_nActionNumber));
                pLabel->Redraw();
            }
            // One move of the mouse can change several rows, so all of them are repainted.
            RedrawIcons();
        }
    }
    return CZaraRibbonPaletteButton::NotifyHighlightListItem(nIndex);
}

void CZaraRibbonUndoButton::OnClick(CPoint point)
{
    // A click on the button itself chooses no row, so GetActionNumber answers -1 for it.
    m_nActionNumber = -1;
    CZaraRibbonPaletteButton::OnClick(point);
}

void CZaraRibbonUndoButton::EnableItemText(BOOL /*bShowText*/, BOOL bMarkImageOnly)
{
    // The request to show the text is ignored: this button always asks the base for no text.
    CZaraRibbonPaletteButton::EnableItemText(FALSE, bMarkImageOnly);
}

BOOL CZaraRibbonUndoButton::OnClickSubItem(CZaraBaseRibbonElement* pSubItem)
{
    // Only the label is handled here: clicking it closes the list and chooses no actions.
    if (DYNAMIC_DOWNCAST(CZaraRibbonUndoLabel, pSubItem) == nullptr)
        return FALSE;
    ClosePopup();
    return TRUE;
}

void CZaraRibbonUndoButton::OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex,
                                              CZaraRibbonPaletteIcon* pIcon, COLORREF clrText)
{
    if (pDC == nullptr || pIcon == nullptr)
        return;
    const int nChecked = pIcon->m_nCheck;
    const BOOL bHighlighted = pIcon->m_bIsHighlighted;
    // The icon's own state is replaced while it is drawn: no check mark, and highlighted if its
    // row is among the chosen ones. It is put back at the end, so the rest of the gallery sees its
    // real state.
    pIcon->m_nCheck = 0;
    pIcon->m_bIsHighlighted = nIconIndex < m_nActionNumber;

    const COLORREF clrFill = pIcon->OnFillBackground(pDC);
    // A colour of -1 means that the caller set none; a highlighted row then takes the one the fill
    // returned, other rows keep the device context's.
    if (pIcon->m_bIsHighlighted && clrText == (COLORREF)-1)
        clrText = clrFill;
    if (nIconIndex >= 0 && nIconIndex < m_arLabels.GetSize()) {
        CRect rectText = rectIcon;
        rectText.DeflateRect(5, 0);
        const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : pDC->GetTextColor();
        pDC->DrawText(m_arLabels[nIconIndex], rectText, DT_SINGLELINE | DT_VCENTER);
        pDC->SetTextColor(clrOld);
    }
    // The border has to be drawn before the state is restored, or it would not match the fill.
    pIcon->OnDrawBorder(pDC);
    pIcon->m_nCheck = nChecked;
    pIcon->m_bIsHighlighted = bHighlighted;
}

// ---- the label

CZaraRibbonUndoLabel::CZaraRibbonUndoLabel(LPCTSTR lpszText) : CZaraRibbonButton(0, lpszText)
{
    m_szMargin = CSize(0, 0);
}

void CZaraRibbonUndoLabel::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CRect rect = m_rect;
    // The same 5-pixel inset as the rows' text; nothing but the text is drawn here.
    rect.DeflateRect(5, 0);
    DoDrawText(pDC, m_strText, rect, DT_SINGLELINE | DT_VCENTER);
}
