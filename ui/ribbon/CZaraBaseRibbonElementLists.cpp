// The element in searches, in customisation lists and grids, and its
// drawing helpers.

#include "CZaraBaseRibbonElement.h"

#include "CZaraGlobalData.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonCommandsListBox.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"

namespace {

bool IsRecentFileCommand(UINT uiID)
{
    // Both ends of the range belong to it.
    return uiID >= CZaraBaseRibbonElement::kFirstRecentFile && uiID <= CZaraBaseRibbonElement::kLastRecentFile;
}

// Commands a customisation never lists: the user tools follow the user's
// own list and the placeholder only marks where their buttons go.
bool IsUnlisted(UINT uiID)
{
    // Id 0 and kNoCommand are shared by elements without a command, so they could not be told
    // apart by id, which is how AddToListBox and AddToGrid find duplicates.
    return uiID == 0 || uiID == CZaraBaseRibbonElement::kNoCommand || IsRecentFileCommand(uiID) ||
           CZaraBaseRibbonElement::IsUserToolCommand(uiID) || CZaraBaseRibbonElement::IsUserToolsPlaceholder(uiID);
}

// The label a customisation list shows for the element.
CString ListLabel(const CZaraBaseRibbonElement& element, const CString& strToolTip)
{
    // The tooltip goes before the text, so callers run UpdateTooltipInfo first to have it current.
    // The ampersands that mark mnemonics are taken out because a list would show them.
    CString strLabel = strToolTip.IsEmpty() ? element.GetText() : strToolTip;
    strLabel.Remove(L'&');
    return strLabel;
}

}  // namespace

// ---- search

void CZaraBaseRibbonElement::GetElementsByName(LPCTSTR lpszName, CZaraRibbonElementArray& arElements,
                                               DWORD dwFlags)
{
    // The search ignores case by raising both sides to upper case, and matches anywhere in the
    // text or the tooltip: "ast" finds "Paste". Elements without a command id are passed over.
    if (m_nID == 0 || m_nID == kNoCommand || lpszName == nullptr)
        return;
    CString strName = lpszName;
    strName.MakeUpper();
    CString strText = m_strText;
    strText.MakeUpper();
    CString strToolTip = m_strToolTip;
    strToolTip.MakeUpper();
    if (strText.Find(strName) >= 0 || strToolTip.Find(strName) >= 0)
        arElements.Add(this);
}

// Adds the element when its words match the keywords, and returns TRUE only when that addition
// brings arElements to nMaxResults, which tells the caller to stop. FALSE therefore does not mean
// that nothing was added.
BOOL CZaraBaseRibbonElement::QueryElements(const CStringArray& arWords, CZaraRibbonElementArray& arElements,
                                           int nMaxResults, BOOL bDescription, BOOL bAll)
{
    if (IsHidden())
        return FALSE;
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    // Disabled elements stay in the search unless the ribbon bar is set to leave them out; without
    // a bar they are searched too.
    if (IsDisabled() && pBar != nullptr && pBar->IsSearchExcludingDisabled())
        return FALSE;

    CStringArray arStrings;
    // The description is searched in a pass of its own. An element already in the results, for
    // instance from its text or tooltip, is skipped so that it does not appear twice.
    if (bDescription) {
        for (INT_PTR i = 0; i < arElements.GetSize(); ++i) {
            if (arElements[i] == this)
                return FALSE;
        }
        arStrings.Add(GetDescription());
    } else {
        arStrings.Add(m_strText);
        arStrings.Add(m_strToolTip);
    }

    const int nKeywords = (int)arWords.GetSize();
    for (INT_PTR s = 0; s < arStrings.GetSize(); ++s) {
        CString str = arStrings[s];
        // The text is lowered but the keywords are not, so the caller must pass them in lower case
        // or they will not match.
        str.MakeLower();
        str.Trim();
        str.Remove(L'&');
        if (str.IsEmpty())
            continue;
        int nMatched = 0;
        bool bAppend = false;
        CString strWord;
        // The loop ends when AfxExtractSubString finds no further word. Two spaces in a row give
        // an empty word, which is skipped.
        for (int w = 0; AfxExtractSubString(strWord, str, w, L' '); ++w) {
            if (strWord.IsEmpty())
                continue;
            bool bMatch = false;
            for (int k = 0; k < nKeywords && !bMatch; ++k)
                bMatch = !arWords[k].IsEmpty() && strWord.Find(arWords[k]) == 0;
            if (!bMatch)
                continue;
            // Without bAll the first matching word is enough. With bAll the matching words within
            // one string are counted until they reach the number of keywords; the count starts
            // again for the next string.
            if (!bAll) {
                bAppend = true;
                break;
            }
            if (++nMatched >= nKeywords) {
                bAppend = true;
                break;
            }
        }
        if (bAppend) {
            // The method returns right after adding, so an element whose text and tooltip both
            // match is added once.
            arElements.Add(this);
            return arElements.GetSize() >= nMaxResults;
        }
    }
    return FALSE;
}

// ---- customisation lists

int CZaraBaseRibbonElement::AddToListBox(CListBox* pWndListBox, BOOL bDeep)
{
    // Returns the index of the new entry, or -1 when the element is not to be listed, is already
    // there, or there is no list window.
    if (pWndListBox == nullptr || pWndListBox->GetSafeHwnd() == nullptr)
        return -1;
    if (IsUnlisted(m_nID) || IsHidden())
        return -1;
    // The cast gives null for a plain list box, which therefore does not take duplicates.
    const auto* pCommands = DYNAMIC_DOWNCAST(CZaraRibbonCommandsListBox, pWndListBox);
    const BOOL bDuplicates = pCommands != nullptr && pCommands->AreDuplicatesAllowed();
    for (int i = 0; i < pWndListBox->GetCount(); ++i) {
        CZaraBaseRibbonElement* pItem = (CZaraBaseRibbonElement*)pWndListBox->GetItemDataPtr(i);
        // Each command once, unless the one listed opens a menu and the
        // list takes such a command again.
        if (pItem != nullptr && pItem != (void*)-1 && pItem->GetID() == m_nID && !(bDuplicates && pItem->HasMenu()))
            return -1;
    }
    // This may change m_strToolTip, from which the label is made, so it has to come before
    // ListLabel.
    UpdateTooltipInfo();
    const CString strLabel = ListLabel(*this, m_strToolTip);
    return InsertIntoListBox(pWndListBox, strLabel);
}

int CZaraBaseRibbonElement::InsertIntoListBox(CListBox* pWndListBox, const CString& strLabel)
{
    // The entry goes right below the selected one: with index 2 selected it becomes index 3. With
    // no selection AddString places it, which in a sorted list box means by its label.
    const int nSel = pWndListBox->GetCurSel();
    const int nIndex = nSel != LB_ERR ? pWndListBox->InsertString(nSel + 1, strLabel)
                                      : pWndListBox->AddString(strLabel);
    if (nIndex >= 0)
        pWndListBox->SetItemDataPtr(nIndex, this);
    return nIndex;
}

CZaraGridRow* CZaraBaseRibbonElement::AddToGrid(CZaraGridCtrl* pGrid, CZaraGridRow* pParentRow)
{
    if (pGrid == nullptr || IsUnlisted(m_nID) || IsSeparator() || IsHidden())
        return nullptr;
    // Duplicates are looked for at one level only: among the rows below pParentRow, or among the
    // grid's own rows when no parent is given. The same command may thus stand under two different
    // parents.
    if (pParentRow != nullptr) {
        for (int i = 0; i < pParentRow->GetSubItemsCount(); ++i) {
            CZaraGridRow* pRow = pParentRow->GetSubItem(i);
            CZaraBaseRibbonElement* pOther = (CZaraBaseRibbonElement*)pRow->GetData();
            if (pOther != nullptr && pOther->GetID() == m_nID)
                return nullptr;
        }
    } else {
        for (int i = 0; i < pGrid->GetRowCount(); ++i) {
            CZaraGridRow* pRow = pGrid->GetRow(i);
            CZaraBaseRibbonElement* pOther = pRow != nullptr ? (CZaraBaseRibbonElement*)pRow->GetData() : nullptr;
            if (pOther != nullptr && pOther->GetID() == m_nID)
                return nullptr;
        }
    }
    UpdateTooltipInfo();
    CZaraGridRow* pRow = pGrid->CreateRow(pGrid->GetColumnCount());
    if (pRow == nullptr)
        return nullptr;
    // The row keeps a bare pointer to the element, which the duplicate search above casts back.
    // The element must not be deleted while the row may still be asked for it.
    pRow->SetData((DWORD_PTR)this);
    if (CZaraGridItem* pItem = pRow->GetItem(0))
        pItem->SetValue(COleVariant(ListLabel(*this, m_strToolTip)), FALSE);
    if (pParentRow != nullptr)
        pParentRow->AddSubItem(pRow, FALSE);
    else
        pGrid->AddRow(pRow, FALSE);
    return pRow;
}

// ---- drawing helpers

void CZaraBaseRibbonElement::Redraw()
{
    // An empty rectangle means the element is not on show, so there is nothing to repaint.
    if (m_rect.IsRectEmpty())
        return;
    CRect rect = m_rect;
    CWnd* pWnd = m_pWndRedraw;
    // Without a window set by RedrawIn, the area grows by 2 on each side and the window is chosen
    // here: the parent menu if it has been created, else the accessible parent window.
    if (pWnd == nullptr) {
        rect.InflateRect(2, 2);
        if (m_pParentMenu != nullptr && m_pParentMenu->GetSafeHwnd() != nullptr)
            pWnd = m_pParentMenu;
        else
            pWnd = GetAccParentWnd();
    }
    // RDW_UPDATENOW paints before the call returns, so state the drawing depends on has to be set
    // beforehand.
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraBaseRibbonElement::RedrawIn(CWnd* pWnd)
{
    // The window is set for this one call. It must be cleared again, or later calls to Redraw
    // would go on painting in it.
    m_pWndRedraw = pWnd;
    Redraw();
    m_pWndRedraw = nullptr;
}

CString CZaraBaseRibbonElement::GetDrawnText(const CString& strText) const
{
    CString str = strText;
    // A search result loses its ampersands and keeps its case; only other elements at bar level
    // are raised to upper case, and only when the look asks for it.
    if (m_bIsSearchResult)
        str.Remove(L'&');
    else if (m_bIsBarLevel && CZaraVisualManager::GetInstance()->IsRibbonTextUpperCase())
        str.MakeUpper();
    return str;
}

// Returns the height of the text. A clrText of -1 means that no colour was given: the device
// context's own is then used, except on glass, where an accent colour may take its place.
int CZaraBaseRibbonElement::DoDrawText(CDC* pDC, const CString& strText, CRect rect, UINT uiDTFlags,
                                       COLORREF clrText)
{
    if (CZaraToolBarImages::IsDrawOnGlass()) {
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        BOOL bZoomed = FALSE;
        BOOL bActive = TRUE;
        CZaraRibbonBar* pBar = GetParentRibbonBar();
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
            if (CWnd* pFrame = pBar->GetParent()) {
                bZoomed = pFrame->IsZoomed();
                bActive = pLook->IsFrameActive(pFrame);
            }
        }
        COLORREF clr = clrText;
        if (bActive && !m_bIsBarLevel && clrText == (COLORREF)-1)
            clr = g_globalData.GetAccentColor(bActive, bZoomed, nullptr);
        // On systems before Windows 7 a maximised frame gets white text, even when the caller gave
        // a colour.
        if (!g_globalData.m_bIsWin7OrLater && bZoomed)
            clr = RGB(255, 255, 255);
        if (clr == (COLORREF)-1)
            clr = clrText;
        pLook->OnDrawControlText(pDC, strText, rect, uiDTFlags, m_nGlassGlowSize, clr);
        SIZE size = {};
        ::GetTextExtentPoint32W(pDC->GetSafeHdc(), strText, strText.GetLength(), &size);
        return size.cy;
    }

    COLORREF clrOld = (COLORREF)-1;
    if (clrText != (COLORREF)-1)
        clrOld = pDC->SetTextColor(clrText);
    const int nHeight = pDC->DrawText(GetDrawnText(strText), rect, uiDTFlags);
    // The old colour is put back only if it was replaced, so the device context leaves as it came.
    if (clrText != (COLORREF)-1)
        pDC->SetTextColor(clrOld);
    return nHeight;
}

void CZaraBaseRibbonElement::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect,
                                          BOOL bIsSelected, BOOL bHighlighted)
{
    const BOOL bDisabled = m_bIsDisabled;
    // The disabled flag is cleared while drawing, so that a disabled command is not drawn as such
    // in the list, and restored on the last line. A return added in between would leave the
    // element enabled.
    m_bIsDisabled = FALSE;
    if (m_bGlyphWhenListed) {
        CRect rectGlyph = rect;
        rectGlyph.right = rectGlyph.left + nTextOffset;
        CZaraVisualManager::GetInstance()->OnDrawRibbonButtonStatePin(pDC, rectGlyph, FALSE);
    }
    CRect rectText = rect;
    // The text starts after the glyph column, with a scaled margin on both sides. For a row from 0
    // to 200, an offset of 20 and a margin of 3, it runs from 23 to 197.
    rectText.left += nTextOffset;
    const int nMargin = DpiScaleValue(3);
    rectText.DeflateRect(nMargin, 0);
    DoDrawText(pDC, strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    m_bIsDisabled = bDisabled;
}
