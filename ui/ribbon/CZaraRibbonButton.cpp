/*
 * Implements a ribbon button that may also open a menu, hold sub-items or host a backstage view.
 * Settings that reach the button are handed down the tree of sub-items it owns, and searches
 * descend the same tree. For layout, SetText records the word breaks, OnCalcTextSize measures the
 * caption beside and below the image, the three size methods build on those cached measures, and
 * OnAfterChangeRect then picks the large or small image for the final rectangle. Text must
 * therefore be measured before a size is asked for. Images come from icons, a group, a category or
 * the bar, and a button with an original button takes them from there.
 */
#include "CZaraRibbonButton.h"

#include "CZaraAliveCheck.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButtonsGroup.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"

#include <algorithm>

// The runtime class information made here is what lets SetOrigin and GetOriginButton use
// DYNAMIC_DOWNCAST on this class; dynamic creation uses the default constructor.
IMPLEMENT_DYNCREATE(CZaraRibbonButton, CZaraBaseRibbonElement)

BOOL CZaraRibbonButton::s_bSubItemsKeepRibbonStyle = FALSE;

namespace {

// Margins as width and height in pixels. The two values must stay different, because
// OnAfterChangeRect recognises a button left in large layout by comparing m_szMargin with
// kLargeMargin.
const CSize kOrdinaryMargin(3, 3);
const CSize kLargeMargin(5, 1);

CSize TextExtent(CDC* pDC, const CString& str)
{
    // Zeroed first, so that a failed measurement yields an empty size instead of stack contents.
    SIZE size = {};
    ::GetTextExtentPoint32W(pDC->GetSafeHdc(), str, str.GetLength(), &size);
    return size;
}

// Taking the string by value gives Remove a copy to work on, so the caller's caption keeps its
// ampersands.
CString WithoutAmpersands(CString str)
{
    str.Remove(L'&');
    return str;
}

}  // namespace

// ---- construction

CZaraRibbonButton::CZaraRibbonButton()
{
    // SetText is not called here, so the button starts with no caption of its own making and both
    // image indexes at -1.
    CommonInit();
}

CZaraRibbonButton::CZaraRibbonButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, int nLargeImageIndex,
                                     BOOL bAlwaysShowDescription)
{
    // The defaults must come first: CommonInit resets the image indexes and the description flag
    // that the lines below fill in.
    CommonInit();
    m_nID = nID;
    SetText(lpszText);
    m_nSmallImageIndex = nSmallImageIndex;
    m_nLargeImageIndex = nLargeImageIndex;
    m_bAlwaysShowDescription = bAlwaysShowDescription;
}

CZaraRibbonButton::CZaraRibbonButton(UINT nID, HICON hIcon, LPCTSTR lpszText, BOOL bAutoDestroyIcon,
                                     BOOL bAlphaBlendIcon)
{
    CommonInit();
    // In this mode HasImage denies a large image and GetImageSize gives it a zero size, so
    // GetRegularSize lays the text beside the icon.
    m_bSmallIconMode = TRUE;
    m_nID = nID;
    SetText(lpszText);
    m_hIconSmall = hIcon;
    // When TRUE, the button takes ownership of hIcon and its destructor destroys it; when FALSE,
    // the caller must keep the icon alive as long as the button uses it.
    m_bAutoDestroyIcon = bAutoDestroyIcon;
    m_bAlphaBlendIcon = bAlphaBlendIcon;
}

// Shared by the constructors. Handles start as null and both owning flags as FALSE, so a button
// destroyed straight after construction frees nothing it was not given.
void CZaraRibbonButton::CommonInit()
{
    m_sizeTextRight = CSize(0, 0);
    m_sizeTextBottom = CSize(0, 0);
    // -1 means no image in the list; 0 is a valid index, which is why the tests elsewhere are
    // written as >= 0 or < 0.
    m_nSmallImageIndex = -1;
    m_nLargeImageIndex = -1;
    m_hMenu = nullptr;
    m_bRightAlignMenu = FALSE;
    m_bIsDefaultCommand = TRUE;
    m_nMenuArrowMargin = 2;
    m_bAutodestroyMenu = FALSE;
    // Reads a flag that this class does not set here, so the base constructor must already have
    // given it a value.
    m_szMargin = m_bIsBackstageViewMode ? CSize(GetBackstageMargin(), 5) : kOrdinaryMargin;
    m_rectMenu.SetRectEmpty();
    m_rectCommand.SetRectEmpty();
    m_bMenuOnBottom = FALSE;
    m_bIsMenuHighlighted = FALSE;
    m_bIsCommandHighlighted = FALSE;
    m_hImageIcon = nullptr;
    m_hIcon = nullptr;
    m_hIconSmall = nullptr;
    m_bAutoDestroyIcon = FALSE;
    m_bAlphaBlendIcon = FALSE;
    m_bSmallIconMode = FALSE;
    m_nExtraValue = 0;
    m_bNoDroppedDownLook = FALSE;
    m_bIsLargeImage = FALSE;
    m_bPrivateSubItems = FALSE;
    m_bIsWindowsMenu = FALSE;
    m_nWindowsMenuItems = 0;
    // A negative wrap index means the caption below a large image stays on one line; otherwise it
    // is the position of the space replaced by the line break.
    m_nWrapIndex = -1;
    m_nListStyle = 0;
    m_pPopupDlgClass = nullptr;
    m_nPopupDlgResID = 0;
    m_pPopupDlg = nullptr;
    m_nPopupDlgValue = 0;
    m_bPopupDlgRightAlign = FALSE;
    m_nButtonReserved = 0;
    m_bSingleLineLargeText = FALSE;
    m_bAlwaysShowDescription = FALSE;
}

// Frees what the button owns: its sub-items, the menu and the two supplied icons if their flags
// say so, and m_hImageIcon without a flag, because DrawImage obtained that one through
// CreateSmallIcon.
CZaraRibbonButton::~CZaraRibbonButton()
{
    RemoveAllSubItems();
    if (m_bAutodestroyMenu && m_hMenu != nullptr)
        ::DestroyMenu(m_hMenu);
    DestroyOwnedIcons();
    if (m_hImageIcon != nullptr)
        ::DestroyIcon(m_hImageIcon);
}

void CZaraRibbonButton::DestroyOwnedIcons()
{
    if (!m_bAutoDestroyIcon)
        return;
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    if (m_hIconSmall != nullptr)
        ::DestroyIcon(m_hIconSmall);
    // Clearing the handles makes a repeated call harmless and stops the drawing code from picking
    // up a destroyed icon.
    m_hIcon = m_hIconSmall = nullptr;
}

// Replaces the menu handle. A previous menu is destroyed if the button owned it, unless it is the
// very handle passed in, which must survive. Afterwards the destructor leaves hMenu to the caller,
// as the owning flag is cleared.
void CZaraRibbonButton::SetMenu(HMENU hMenu, BOOL bIsDefaultCommand, BOOL bRightAlign)
{
    if (m_bAutodestroyMenu && m_hMenu != nullptr && m_hMenu != hMenu)
        ::DestroyMenu(m_hMenu);
    m_bAutodestroyMenu = FALSE;
    m_hMenu = hMenu;
    m_bIsDefaultCommand = bIsDefaultCommand;
    m_bRightAlignMenu = bRightAlign;
}

void CZaraRibbonButton::SetImageIndex(int nIndex, BOOL bLarge)
{
    (bLarge ? m_nLargeImageIndex : m_nSmallImageIndex) = nIndex;
}

// ---- sub-items

BOOL CZaraRibbonButton::HasMenuStyleForSubItem(CZaraBaseRibbonElement* pSubItem) const
{
    // A sub-item that has a large mode keeps its ribbon look; others get the menu look unless the
    // class-wide switch turns that off.
    return !pSubItem->HasLargeMode() && !s_bSubItemsKeepRibbonStyle;
}

// Takes ownership of pSubItem, which RemoveAllSubItems later deletes, so it must come from new and
// belong to one button. Null is ignored. The item receives its parent, look and extra size before
// it enters the array, and is told of its new parent button last, when GetSubItem can already find
// it.
void CZaraRibbonButton::AddSubItem(CZaraBaseRibbonElement* pSubItem, int nIndex)
{
    if (pSubItem == nullptr)
        return;
    // Before the button belongs to a category, the bar is the parent it can pass on;
    // SetParentCategory brings the sub-items up to date later.
    if (m_pParent != nullptr)
        pSubItem->SetParentCategory(m_pParent);
    else
        pSubItem->SetParentRibbonBar(m_pRibbonBar);
    pSubItem->SetDefaultMenuLook(HasMenuStyleForSubItem(pSubItem));
    pSubItem->SetExtraSize(m_sizeExtra);
    // An index outside the array appends. With three items, 1 inserts before the second, 3 inserts
    // at the end, and -1 or 4 goes through Add, also at the end.
    if (nIndex < 0 || nIndex > m_arSubItems.GetSize())
        m_arSubItems.Add(pSubItem);
    else
        m_arSubItems.InsertAt(nIndex, pSubItem);
    // Items added after the button entered backstage mode have to be switched over here.
    if (m_bIsBackstageViewMode)
        pSubItem->SetBackstageViewMode();
    pSubItem->OnAddToParentButton(this);
}

// Deletes the sub-items and then empties the array. Pointers obtained earlier from GetSubItem or
// from a search dangle after this.
void CZaraRibbonButton::RemoveAllSubItems()
{
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        delete m_arSubItems[i];
    m_arSubItems.RemoveAll();
}

CZaraBaseRibbonElement* CZaraRibbonButton::GetSubItem(int nIndex) const
{
    // An index out of range, negative included, gives null, so callers may probe without checking
    // the count.
    return nIndex >= 0 && nIndex < m_arSubItems.GetSize() ? m_arSubItems[nIndex] : nullptr;
}

// The size methods call this first, so that sub-items share the button's current category whenever
// it is measured. Unlike SetParentCategory, it leaves their menu look alone.
void CZaraRibbonButton::PassCategoryToSubItems()
{
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->SetParentCategory(m_pParent);
}

void CZaraRibbonButton::SetParentCategory(CZaraRibbonCategory* pParent)
{
    CZaraBaseRibbonElement::SetParentCategory(pParent);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i) {
        CZaraBaseRibbonElement* pSubItem = m_arSubItems[i];
        pSubItem->SetParentCategory(pParent);
        // The look is worked out again after the parent is set, since HasLargeMode is the
        // sub-item's own answer and may depend on where it sits.
        pSubItem->SetDefaultMenuLook(HasMenuStyleForSubItem(pSubItem));
    }
}

void CZaraRibbonButton::SetParentRibbonBar(CZaraRibbonBar* pRibbonBar)
{
    CZaraBaseRibbonElement::SetParentRibbonBar(pRibbonBar);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->SetParentRibbonBar(pRibbonBar);
}

void CZaraRibbonButton::SetModeMask(DWORD dwMask, BOOL bWithSubItems)
{
    CZaraBaseRibbonElement::SetModeMask(dwMask, bWithSubItems);
    // Without bWithSubItems the mask stops at this button; with it, the flag travels on, so deeper
    // levels are reached too.
    if (!bWithSubItems)
        return;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->SetModeMask(dwMask, bWithSubItems);
}

// Items present now get the size here; items added later pick up m_sizeExtra in AddSubItem.
void CZaraRibbonButton::SetExtraSize(CSize size)
{
    CZaraBaseRibbonElement::SetExtraSize(size);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->SetExtraSize(size);
}

void CZaraRibbonButton::ClosePopup()
{
    // A sub-item's closed popup may close the frame with its notice, and
    // this button with it.
    CZaraAliveCheck alive(Lifeline());
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i) {
        m_arSubItems[i]->ClosePopup();
        if (alive.IsGone())
            return;
    }
    // The base part runs last, once the sub-items have closed and the check has shown that this
    // button still exists.
    CZaraBaseRibbonElement::ClosePopup();
}

void CZaraRibbonButton::SetParentMenu(CZaraRibbonPanelMenuBar* pMenuBar)
{
    CZaraBaseRibbonElement::SetParentMenu(pMenuBar);
    // In backstage mode the first sub-item is the view that GetBackstageView returns, so it is the
    // one that must know the menu bar. Sub-items of an ordinary button are not touched.
    if (m_bIsBackstageViewMode && m_arSubItems.GetSize() > 0)
        m_arSubItems[0]->SetParentMenu(pMenuBar);
}

// Links a copy to its original, and their sub-items pairwise by position. If the original is not a
// button of this class or the counts differ, positions would not correspond, so the sub-items keep
// the origins they had.
void CZaraRibbonButton::SetOrigin(CZaraBaseRibbonElement* pOrigin)
{
    CZaraBaseRibbonElement::SetOrigin(pOrigin);
    CZaraRibbonButton* pOriginButton = DYNAMIC_DOWNCAST(CZaraRibbonButton, pOrigin);
    if (pOriginButton == nullptr || pOriginButton->m_arSubItems.GetSize() != m_arSubItems.GetSize())
        return;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->SetOrigin(pOriginButton->m_arSubItems[i]);
}

// Asks the base for this button first and then searches the sub-items depth first, so the
// outermost match wins over one further down the same branch. Returns null if nothing matches.
CZaraBaseRibbonElement* CZaraRibbonButton::FindByID(UINT uiCmdID)
{
    if (CZaraBaseRibbonElement* pFound = CZaraBaseRibbonElement::FindByID(uiCmdID))
        return pFound;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i) {
        if (CZaraBaseRibbonElement* pFound = m_arSubItems[i]->FindByID(uiCmdID))
            return pFound;
    }
    return nullptr;
}

CZaraBaseRibbonElement* CZaraRibbonButton::FindByIDNonCustom(UINT uiCmdID)
{
    if (CZaraBaseRibbonElement* pFound = CZaraBaseRibbonElement::FindByIDNonCustom(uiCmdID))
        return pFound;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i) {
        if (CZaraBaseRibbonElement* pFound = m_arSubItems[i]->FindByIDNonCustom(uiCmdID))
            return pFound;
    }
    return nullptr;
}

CZaraBaseRibbonElement* CZaraRibbonButton::FindByData(DWORD_PTR dwData)
{
    if (CZaraBaseRibbonElement* pFound = CZaraBaseRibbonElement::FindByData(dwData))
        return pFound;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i) {
        if (CZaraBaseRibbonElement* pFound = m_arSubItems[i]->FindByData(dwData))
            return pFound;
    }
    return nullptr;
}

// Collects instead of stopping at the first hit: matches are appended to arElements, with this
// button's own ahead of its sub-items'. The array is not cleared here, so a caller can gather from
// several buttons.
void CZaraRibbonButton::GetElementsByID(UINT uiCmdID, CZaraRibbonElementArray& arElements)
{
    CZaraBaseRibbonElement::GetElementsByID(uiCmdID, arElements);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->GetElementsByID(uiCmdID, arElements);
}

void CZaraRibbonButton::GetElementsByName(LPCTSTR lpszName, CZaraRibbonElementArray& arElements, DWORD dwFlags)
{
    CZaraBaseRibbonElement::GetElementsByName(lpszName, arElements, dwFlags);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->GetElementsByName(lpszName, arElements, dwFlags);
}

void CZaraRibbonButton::GetElements(CZaraRibbonElementArray& arElements)
{
    CZaraBaseRibbonElement::GetElements(arElements);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->GetElements(arElements);
}

void CZaraRibbonButton::GetItemIDsList(CList<UINT, UINT>& lstItems) const
{
    CZaraBaseRibbonElement::GetItemIDsList(lstItems);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->GetItemIDsList(lstItems);
}

void CZaraRibbonButton::SetSearchMenuStyle(BOOL bSet)
{
    CZaraBaseRibbonElement::SetSearchMenuStyle(bSet);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->SetSearchMenuStyle(bSet);
}

// A sub-item may itself hold sub-items, and its own override carries the notice further down.
void CZaraRibbonButton::OnChangeVisualManager()
{
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->OnChangeVisualManager();
}

void CZaraRibbonButton::SetCustom(BOOL bSet)
{
    CZaraBaseRibbonElement::SetCustom(bSet);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->SetCustom(bSet);
}

// Searches the sub-items in order, going into each one before trying the next. On TRUE, pElem has
// taken the old item's slot and is owned by the button that held it, while the old item is
// deleted. On FALSE, pElem still belongs to the caller.
BOOL CZaraRibbonButton::ReplaceSubItemByID(UINT uiCmdID, CZaraBaseRibbonElement* pElem, BOOL bCopyContent)
{
    if (pElem == nullptr)
        return FALSE;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i) {
        CZaraBaseRibbonElement* pSubItem = m_arSubItems[i];
        if (pSubItem->GetID() == uiCmdID) {
            // The copy has to be made while the old element still exists; it is deleted two steps
            // further on.
            if (bCopyContent)
                pElem->CopyFrom(*pSubItem);
            else
                pElem->CopyBaseFrom(*pSubItem);
            m_arSubItems[i] = pElem;
            delete pSubItem;
            return TRUE;
        }
        if (pSubItem->ReplaceSubItemByID(uiCmdID, pElem, bCopyContent))
            return TRUE;
    }
    return FALSE;
}

// ---- simple answers

BOOL CZaraRibbonButton::IsAlwaysLarge() const
{
    // A button with a large image and no small one has nothing to show in a small layout. Large
    // index 4 with small index -1 gives TRUE, and 4 with 2 leaves the answer to the flag.
    return m_bIsAlwaysLarge || (m_nLargeImageIndex >= 0 && m_nSmallImageIndex < 0);
}

// A handle, sub-items or a popup dialog class each count as a menu. In backstage mode the answer
// is FALSE even with sub-items, because there the first one is a view and not a menu entry.
BOOL CZaraRibbonButton::HasMenu() const
{
    return (m_hMenu != nullptr || m_arSubItems.GetSize() > 0 || m_pPopupDlgClass != nullptr) &&
           !m_bIsBackstageViewMode;
}

// The view is by convention the first sub-item. The button still owns it, so the caller must not
// delete it.
CZaraBaseRibbonElement* CZaraRibbonButton::GetBackstageView()
{
    return m_bIsBackstageViewMode && m_arSubItems.GetSize() > 0 ? m_arSubItems[0] : nullptr;
}

void CZaraRibbonButton::SetDescription(LPCTSTR lpszText)
{
    CZaraBaseRibbonElement::SetDescription(lpszText);
    // The description is part of the measured text when it is shown on the button, so the cached
    // sizes no longer fit. Otherwise they do not depend on it.
    if (m_bAlwaysShowDescription)
        CleanUpSizes();
}

CString CZaraRibbonButton::GetToolTipText() const
{
    // The description already stands on the button's face here, so an empty tooltip is returned.
    // Customised and quick access buttons keep the base text.
    if (m_bAlwaysShowDescription && !m_strDescription.IsEmpty() && !m_bIsCustom && !m_bQuickAccessMode)
        return CString();
    return CZaraBaseRibbonElement::GetToolTipText();
}

BOOL CZaraRibbonButton::OnAccDefaultAction()
{
    if (NotifyCommand(TRUE))
        return TRUE;
    if (HasMenu())
        OnShowPopupMenu();
    return FALSE;
}

BOOL CZaraRibbonButton::IsHidden() const
{
    if (CZaraBaseRibbonElement::IsHidden())
        return TRUE;
    // A pure menu whose items are all separators or hidden has nothing to
    // offer: its sub-items open in place of any menu handle, but a dialog
    // opens whatever they are.
    if (m_bIsDefaultCommand || m_arSubItems.GetSize() == 0 || m_pPopupDlgClass != nullptr)
        return FALSE;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i) {
        // One visible item that is not a separator is enough to keep the button on show.
        if (!m_arSubItems[i]->IsSeparator() && !m_arSubItems[i]->IsHidden())
            return FALSE;
    }
    return TRUE;
}

// Compares identity and not position: TRUE means this very object is element 0 of the panel shown
// by the parent menu bar. Without a bar, a panel or elements it is FALSE.
BOOL CZaraRibbonButton::IsFirstItem() const
{
    const CZaraRibbonPanelMenuBar* pBar = GetParentMenuBar();
    const CZaraRibbonPanel* pPanel = pBar != nullptr ? pBar->GetPanel() : nullptr;
    return pPanel != nullptr && pPanel->GetCount() > 0 && pPanel->GetElement(0) == this;
}

BOOL CZaraRibbonButton::IsSplitFrame() const
{
    const CZaraRibbonButtonsGroup* pGroup = GetParentGroup();
    // A filled command rectangle means the button has a command part apart from its menu part; the
    // frame is then the group's.
    return !m_rectCommand.IsRectEmpty() && pGroup != nullptr && pGroup->IsFramed();
}

int CZaraRibbonButton::GetGroupExtraWidth() const
{
    // Room for the group's frame: its ends take one pixel, the dividers
    // between members two, shared by the two members of a pair.
    if (m_pParentGroup == nullptr)
        return 0;
    const int nCount = m_pParentGroup->GetCount();
    const int nIndex = m_pParentGroup->IndexOf(this);
    if (nCount <= 1)
        return 2;
    if (nCount == 2)
        return nIndex == 0 ? 1 : 0;
    // In a group of three the members get 1, 2 and 1 pixels.
    return nIndex == 0 || nIndex == nCount - 1 ? 1 : 2;
}

// ---- text

void CZaraRibbonButton::SetText(LPCTSTR lpszText)
{
    CZaraBaseRibbonElement::SetText(lpszText);
    CleanUpSizes();
    m_arWordIndexes.RemoveAll();
    m_nWrapIndex = -1;
    int nStart = 0;
    // When captions are not trimmed, leading spaces remain in the text and must not become breaks,
    // which would leave an empty first line. "  Save As", with two spaces in front, records 6
    // alone; "Save As" records 4.
    if (!g_globalData.m_bTrimRibbonText) {
        while (nStart < m_strText.GetLength() && m_strText[nStart] == L' ')
            ++nStart;
    }
    for (int i = nStart; i < m_strText.GetLength(); ++i) {
        if (m_strText[i] == L' ')
            m_arWordIndexes.Add(i);
    }
}

// The returned font belongs to the bar or to the global data, so the caller selects it but must
// not delete it.
CFont* CZaraRibbonButton::GetDescriptionTitleFont() const
{
    // The bar's own bold font once the bar has made it.
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->GetBoldFont().GetSafeHandle() != nullptr)
        return &pBar->GetBoldFont();
    return &g_globalData.m_fontBold;
}

// Fills m_sizeTextRight for a caption beside the image and m_sizeTextBottom for one below it,
// which the size methods read. Measured sizes are kept until CleanUpSizes drops them. A button
// without a large image has an empty bottom size and so is measured again on each call.
void CZaraRibbonButton::OnCalcTextSize(CDC* pDC)
{
    if (m_strText.IsEmpty() || IsMainButton()) {
        CleanUpSizes();
        return;
    }
    if (m_sizeTextRight != CSize(0, 0) && m_sizeTextBottom != CSize(0, 0))
        return;
    if (pDC == nullptr)
        return;

    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CString strText = m_strText;
    // Upper case is wider in most fonts, so it has to be applied before measuring, on the copy and
    // not on m_strText.
    if (m_bIsBarLevel && pLook->IsRibbonTextUpperCase())
        strText.MakeUpper();
    g_globalUtils.FixMenuAmpersands(strText);

    CFont* pOldFont = nullptr;
    if (GetBackstageView() != nullptr) {
        if (CFont* pFont = pLook->GetBackstageElementFont())
            pOldFont = pDC->SelectObject(pFont);
    }

    if (m_bAlwaysShowDescription && !m_strDescription.IsEmpty()) {
        CFont* pOldBold = pDC->SelectObject(GetDescriptionTitleFont());
        const CSize sizeText = TextExtent(pDC, strText);
        // The title font must be out of the device context before the description is measured,
        // because the description uses the ordinary font.
        pDC->SelectObject(pOldBold);

        int nDescrWidth = sizeText.cx;
        int nDescrHeight = 0;
        // Widens the description from the title's width in steps of 10 until it fits into two
        // title lines. A title of 100 by 16 tries 100, 110 and so on up to 990, and stops once the
        // height is 32 or less. The second condition lets a title of zero width run the loop once,
        // which sets both results.
        for (int w = sizeText.cx; w < 10 * sizeText.cx || w == sizeText.cx; w += 10) {
            CRect rectDescr(0, 0, std::max(w, 1), 10000);
            pDC->DrawText(m_strDescription, rectDescr, DT_CALCRECT | DT_WORDBREAK);
            nDescrWidth = rectDescr.Width();
            nDescrHeight = rectDescr.Height();
            if (nDescrHeight <= 2 * sizeText.cy)
                break;
        }
        // The description contributes two title lines at most. A title 16 high with a description
        // of 32 and a vertical margin of 3 gives 16 + 32 + 6 = 54.
        m_sizeTextRight = CSize(std::max<int>(sizeText.cx, nDescrWidth),
                                sizeText.cy + std::min<int>(2 * sizeText.cy, nDescrHeight) + 2 * m_szMargin.cy);
    } else {
        m_sizeTextRight = TextExtent(pDC, strText);
    }

    // Also sets m_nWrapIndex, which the later drawing pass relies on. It runs before the old font
    // is restored so that both measures use the same font.
    m_sizeTextBottom = GetImageSize(kLargeImage) != CSize(0, 0) ? DrawBottomText(pDC, TRUE) : CSize(0, 0);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

// Has two passes. With bCalcOnly it chooses the line break, stores it in m_nWrapIndex and returns
// the size of the caption; without it, it draws using that stored break and returns an empty size.
// A drawing pass must therefore follow a measuring one made for the current text.
CSize CZaraRibbonButton::DrawBottomText(CDC* pDC, BOOL bCalcOnly)
{
    if (m_pParent == nullptr || m_strText.IsEmpty() || pDC == nullptr)
        return CSize(0, 0);

    // The category's large image size stands for all its elements, so that
    // captions line up whatever image an element shows (the collapsed-panel
    // button's own is small); only a category without large images leaves
    // an element (an icon button) its own. In what the user customised, a
    // command takes the image size of the element it stands for.
    CSize sizeImage(0, 0);
    const UINT uiID = GetID();
    // In a custom category an element with no real command ID has no command whose image size
    // could be looked up, so it gets a scaled 32 by 32.
    if (m_pParent->IsCustom() && (uiID == 0 || uiID == (UINT)-1)) {
        sizeImage = DpiScaleSize(CSize(32, 32));
    } else if (!m_bIsCustom && !m_pParent->IsCustom()) {
        sizeImage = m_pParent->GetImageCount(TRUE) > 0 ? m_pParent->GetImageSize(TRUE) : GetImageSize(kLargeImage);
    } else if (IsDefaultPanelButton()) {
        sizeImage = DpiScaleSize(CSize(32, 32));
    } else if (CZaraRibbonBar* pBar = GetParentRibbonBar()) {
        sizeImage = pBar->GetCustomImageSize(this, FALSE);
    }
    // Without an image size there is no line to hang the caption from, so both passes give up
    // here.
    if (sizeImage.cx <= 0 || sizeImage.cy <= 0)
        return CSize(0, 0);

    const int nLineHeight = TextExtent(pDC, m_strText).cy;
    // The arrow sits beside the second line, or below a single line, so its width counts only for
    // buttons that show one.
    const int nArrow = HasMenu() || IsDefaultPanelButton() ? MenuGlyphSet::GetSize().cx : 0;
    const BOOL bKeepAmpersands = IsDefaultPanelButton();
    auto Measure = [&](const CString& str) { return TextExtent(pDC, bKeepAmpersands ? str : WithoutAmpersands(str)).cx; };

    if (bCalcOnly) {
        // Cleared so that a caption which now stays on one line does not keep a break from an
        // earlier measurement.
        m_nWrapIndex = -1;
        int nWidth = 0;
        if (m_arWordIndexes.GetSize() == 0 || m_bSingleLineLargeText) {
            nWidth = Measure(m_strText);
        } else {
            nWidth = INT_MAX;
            for (INT_PTR i = 0; i < m_arWordIndexes.GetSize(); ++i) {
                const int nPos = m_arWordIndexes[i];
                // Tries each space as the break and keeps the narrowest result; the arrow widens
                // the second line. With "Save As Picture", 6 pixels a character and an arrow of 5,
                // breaking at 4 needs max(24, 65) = 65 and at 7 max(42, 47) = 47, so 7 is kept. On
                // a tie the earlier space stays.
                const int w = std::max(Measure(m_strText.Left(nPos)), Measure(m_strText.Mid(nPos + 1)) + nArrow);
                if (w < nWidth) {
                    nWidth = w;
                    m_nWrapIndex = nPos;
                }
            }
        }
        // An odd width is rounded down to an even one: 47 becomes 46.
        if (nWidth % 2 != 0)
            --nWidth;
        // Two lines are reserved even for a caption of one line, as its menu arrow is drawn where
        // the second line would be.
        return CSize(nWidth, 2 * nLineHeight);
    }

    // The caption starts below the category's image height and not below the image actually drawn,
    // which keeps neighbouring captions level.
    int y = m_rect.top + sizeImage.cy + 6 + (IsDefaultPanelButton() ? 2 : 0);
    CRect rectText = m_rect;
    rectText.top = y;
    UINT uiFormat = DT_CENTER | DT_SINGLELINE | (IsDefaultPanelButton() ? DT_NOPREFIX : 0);
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    CRect rectArrow;
    if (m_nWrapIndex < 0) {
        // Once the text is too wide, centring would cut it at both ends, so it is drawn from the
        // left and closed with an ellipsis.
        if (m_bSingleLineLargeText && Measure(m_strText) > rectText.Width())
            uiFormat = DT_SINGLELINE | DT_END_ELLIPSIS;
        DoDrawText(pDC, m_strText, rectText, uiFormat);
        if (nArrow > 0) {
            const int nLeft = m_rect.CenterPoint().x - nArrow / 2 - 1;
            rectArrow = CRect(nLeft, y + nLineHeight + 2, nLeft + nArrow, y + nLineHeight + 2 + sizeGlyph.cy);
        }
    } else {
        DoDrawText(pDC, m_strText.Left(m_nWrapIndex), rectText, uiFormat);
        rectText.top = y + nLineHeight - (g_globalData.m_dblScale > 1.0 ? 4 : 0);
        // Taking the arrow's width off the right centres text and arrow as a unit. In a rectangle
        // from 0 to 60 with an arrow of 5 and text of 40, the centre is 27, the text ends at 47
        // and the arrow starts at 48 if the gap scales to 1.
        rectText.right -= nArrow;
        // The space at the wrap index belongs to neither line, hence the + 1; the measuring pass
        // splits the caption the same way.
        const CString strSecond = m_strText.Mid(m_nWrapIndex + 1);
        DoDrawText(pDC, strSecond, rectText, uiFormat);
        if (nArrow > 0) {
            const int nSecondWidth = Measure(strSecond);
            int nLeft = rectText.CenterPoint().x + nSecondWidth / 2 + DpiScaleValue(1);
            // Keeps the arrow two pixels inside the button when the second line nearly fills it.
            if (nLeft + nArrow > m_rect.right - 2)
                nLeft = m_rect.right - nArrow - 2;
            const int nTop = rectText.top + DpiScaleValue(2);
            rectArrow = CRect(nLeft, nTop, nLeft + nArrow, nTop + sizeGlyph.cy);
        }
    }
    if (!rectArrow.IsRectEmpty())
        CZaraVisualManager::GetInstance()->OnDrawRibbonMenuArrowGlyph(pDC, this,
                                                                        g_globalData.m_dblScale > 1.0 ? 13 : 0,
                                                                        rectArrow);
    return CSize(0, 0);
}

// ---- images

CZaraRibbonButton* CZaraRibbonButton::GetOriginButton() const
{
    // Gives null both when there is no original and when the original is some other kind of
    // element.
    return DYNAMIC_DOWNCAST(CZaraRibbonButton, m_pOriginal);
}

// The order of the sources is the rule: original, icon handles, custom image, group, category. It
// must match the source DrawImage ends up using, or the space reserved and the image drawn would
// differ. An empty size means that no image of this type is available.
CSize CZaraRibbonButton::GetImageSize(int nType) const
{
    if (CZaraRibbonButton* pOrigin = GetOriginButton())
        return pOrigin->GetImageSize(nType);
    if (m_bIsBackstageViewMode && !m_bBackstageImage)
        return CSize(0, 0);
    if (m_hIcon != nullptr || (m_bSmallIconMode && m_hIconSmall != nullptr)) {
        if (nType == kSmallImage)
            return DpiScaleSize(CSize(16, 16));
        // A small icon is not offered as a large image, and the empty size steers the layout to
        // the small forms.
        return m_bSmallIconMode ? CSize(0, 0) : DpiScaleSize(CSize(32, 32));
    }
    if (m_bIsCustom) {
        CZaraRibbonBar* pBar = GetParentRibbonBar();
        return pBar != nullptr ? pBar->GetCustomImageSize(this, nType == kSmallImage) : CSize(0, 0);
    }
    const int nIndex = nType == kSmallImage ? m_nSmallImageIndex : m_nLargeImageIndex;
    // Group images have one size, used for either type. The index still decides whether this
    // button has an image at all.
    if (nIndex >= 0 && m_pParentGroup != nullptr && m_pParentGroup->GetImageSize() != CSize(0, 0))
        return m_pParentGroup->GetImageSize();
    // The index must lie inside the category's list: with 10 images, index 9 gets a size and 10
    // falls through to an empty one.
    if (nIndex >= 0 && m_pParent != nullptr && m_pParent->GetImageCount(nType == kLargeImage) > nIndex)
        return m_pParent->GetImageSize(nType == kLargeImage);
    return CSize(0, 0);
}

// Follows the same sources as GetImageSize but answers from handles and indexes. For list images
// it does not check that the index exists in the list, so TRUE does not promise a size above zero.
BOOL CZaraRibbonButton::HasImage(BOOL bSmall) const
{
    if (CZaraRibbonButton* pOrigin = GetOriginButton())
        return pOrigin->HasImage(bSmall);
    if (m_bSmallIconMode)
        return bSmall && m_hIconSmall != nullptr;
    if (m_hIcon != nullptr)
        return bSmall ? (m_hIconSmall != nullptr || m_hIcon != nullptr) : TRUE;
    if (m_bIsCustom) {
        CZaraRibbonBar* pBar = GetParentRibbonBar();
        const CSize size = pBar != nullptr ? pBar->GetCustomImageSize(this, bSmall) : CSize(0, 0);
        return size.cx > 0 && size.cy > 0;
    }
    return (bSmall ? m_nSmallImageIndex : m_nLargeImageIndex) >= 0;
}

// Gives the size of the image the button shows in its present layout, which OnAfterChangeRect
// recorded in m_bIsLargeImage. pbSmall may be null; otherwise it receives FALSE as well when there
// is no image at all.
CSize CZaraRibbonButton::GetCurrentImageSize(BOOL* pbSmall) const
{
    BOOL bSmall = FALSE;
    CSize size(0, 0);
    if (CanShowImage()) {
        if (m_hIcon != nullptr) {
            bSmall = !m_bIsLargeImage;
            size = GetImageSize(bSmall ? kSmallImage : kLargeImage);
        } else if (m_hIconSmall != nullptr) {
            bSmall = TRUE;
            // With nothing but a small icon the answer is small, whatever the layout.
            size = GetImageSize(kSmallImage);
        } else if (m_bIsLargeImage && m_nLargeImageIndex >= 0 && GetImageSize(kLargeImage) != CSize(0, 0)) {
            size = GetImageSize(kLargeImage);
        } else if (m_nSmallImageIndex >= 0) {
            bSmall = TRUE;
            size = GetImageSize(kSmallImage);
        }
    }
    if (pbSmall != nullptr)
        *pbSmall = bSmall;
    return size;
}

BOOL CZaraRibbonButton::IsDrawImageAsIcon() const
{
    // Drawing on a list uses the ordinary image, whatever the bar or the look prefers.
    if (m_bIsDrawingOnList)
        return FALSE;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    // A bar setting of 0 leaves the question to the look; 2 means yes.
    auto Decide = [](int nSetting, BOOL bLookAnswer) { return nSetting == 0 ? bLookAnswer : nSetting == 2; };
    // The visual manager takes a non-const element, so constness is dropped for these questions.
    CZaraBaseRibbonElement* pThis = const_cast<CZaraRibbonButton*>(this);
    if (m_bQuickAccessMode && m_pParentMenu == nullptr) {
        const int nSetting = pBar != nullptr ? pBar->GetQuickAccessImageMode() : 0;
        // The look is consulted only when the bar's setting is 0; the && keeps the call from being
        // made when the bar has decided.
        return Decide(nSetting, nSetting == 0 && pLook->IsQuickAccessImageDrawnAsIcon(pThis));
    }
    if (m_bIsBarLevel) {
        const int nSetting = pBar != nullptr ? pBar->GetBarElementImageMode() : 0;
        return Decide(nSetting, nSetting == 0 && pLook->IsBarElementImageDrawnAsIcon(pThis));
    }
    if (m_bIsBackstageViewMode) {
        if (pBar == nullptr || !pBar->IsBackstageViewShown() || g_globalData.m_bIsBlackHighContrast ||
            g_globalData.m_bIsWhiteHighContrast)
            return FALSE;
        const int nSetting = pBar->GetBackstageImageMode();
        return Decide(nSetting, nSetting == 0 && pLook->IsBackstageImageDrawnAsIcon(pThis));
    }
    return FALSE;
}

// Returns a small icon or null. CopyIcon creates a new handle, so the result is the caller's to
// destroy and stays valid when the button's own icon goes. m_hIconSmall is preferred here, whereas
// GetIcon looks at m_hIcon first.
HICON CZaraRibbonButton::CreateSmallIcon()
{
    if (CZaraRibbonButton* pOrigin = GetOriginButton())
        return pOrigin->CreateSmallIcon();
    if (m_hIconSmall != nullptr)
        return ::CopyIcon(m_hIconSmall);
    if (m_hIcon != nullptr)
        return ::CopyIcon(m_hIcon);
    if (m_nSmallImageIndex < 0)
        return nullptr;
    // A group with images of its own draws its members from them.
    if (m_pParentGroup != nullptr && m_pParentGroup->GetImageSize() != CSize(0, 0))
        return m_pParentGroup->GetImages().ExtractIcon(m_nSmallImageIndex);
    if (m_pParent != nullptr)
        return m_pParent->GetSmallImages().ExtractIcon(m_nSmallImageIndex);
    return nullptr;
}

HICON CZaraRibbonButton::GetIcon(BOOL bLarge)
{
    // HasImage takes the small flag and this method the large one, hence the negation. In small
    // icon mode a request for a large icon ends here with null.
    if (!HasImage(!bLarge))
        return nullptr;
    if (CZaraRibbonButton* pOrigin = GetOriginButton())
        return pOrigin->GetIcon(bLarge);
    if (m_hIcon != nullptr)
        return ::CopyIcon(m_hIcon);
    if (m_hIconSmall != nullptr)
        return ::CopyIcon(m_hIconSmall);
    if (!bLarge && m_pParentGroup != nullptr && m_pParentGroup->GetImageSize() != CSize(0, 0))
        return m_nSmallImageIndex >= 0 ? m_pParentGroup->GetImages().ExtractIcon(m_nSmallImageIndex) : nullptr;
    if (m_pParent != nullptr) {
        const int nIndex = bLarge ? m_nLargeImageIndex : m_nSmallImageIndex;
        if (nIndex >= 0)
            return (bLarge ? m_pParent->GetLargeImages() : m_pParent->GetSmallImages()).ExtractIcon(nIndex);
    }
    return nullptr;
}

// Centres the icon in rectImage at its scaled size. bImageIcon marks the small icon DrawImage
// keeps in m_hImageIcon; without scaling it takes the system's small icon size instead of a fixed
// 16 by 16.
void CZaraRibbonButton::DrawIcon(CDC* pDC, HICON hIcon, CRect rectImage, BOOL bLarge, BOOL bImageIcon)
{
    CSize sizeIcon = DpiScaleSize(bLarge ? CSize(32, 32) : CSize(16, 16));
    if (bImageIcon && !g_globalData.m_bScaling)
        sizeIcon = CSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
    // A 16 pixel icon in a slot 22 wide starts 3 pixels in. If the system's small icon is 20 high,
    // an image icon is also raised by (20 - 16) / 2 = 2.
    const CPoint ptTopLeft(rectImage.left + (rectImage.Width() - sizeIcon.cx) / 2,
                           rectImage.top + (rectImage.Height() - sizeIcon.cy) / 2 -
                               (bImageIcon && !g_globalData.m_bScaling
                                    ? std::max(0, (::GetSystemMetrics(SM_CYSMICON) - 16) / 2)
                                    : 0));
    // DrawIconEx has no disabled look, so a disabled button's icon goes through a temporary image
    // list, which is released on return.
    if (IsDisabled()) {
        CZaraToolBarImages icon;
        const CSize sizeOwn = CZaraGlobalUtils::GetIconSize(hIcon);
        icon.SetImageSize(sizeOwn == sizeIcon ? sizeIcon : (bLarge ? CSize(32, 32) : CSize(16, 16)));
        icon.AddIcon(hIcon, m_bAlphaBlendIcon || CZaraToolBarImages::IsDrawOnGlass() || bImageIcon);
        CZaraDrawState ds;
        // EndDraw pairs with a PrepareDraw that succeeded, so both stand inside the condition.
        if (icon.PrepareDraw(ds)) {
            icon.Draw(pDC, ptTopLeft.x, ptTopLeft.y, 0, FALSE, TRUE, FALSE, FALSE, FALSE, 255);
            icon.EndDraw(ds);
        }
        return;
    }
    UINT uiFlags = DI_NORMAL;
    CWnd* pHost = GetAccParentWnd();
    // A window with right-to-left layout mirrors its device context; the flag keeps the picture
    // itself from being flipped.
    if (pHost != nullptr && pHost->GetSafeHwnd() != nullptr && (pHost->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        uiFlags |= DI_NOMIRROR;
    ::DrawIconEx(pDC->GetSafeHdc(), ptTopLeft.x, ptTopLeft.y, hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr, uiFlags);
}

// Works through the possible sources in a fixed order and returns at the first that applies: the
// icon form, the original button, the custom image, icon handles, the group and finally the
// category. An empty rectangle draws nothing.
void CZaraRibbonButton::DrawImage(CDC* pDC, int nType, CRect rectImage)
{
    if (pDC == nullptr || rectImage.IsRectEmpty())
        return;
    if (m_bIsSearchResult && !HasImage(TRUE))
        return;

    HICON hImageIcon = nullptr;
    if (IsDrawImageAsIcon() && !m_bNoIconImage) {
        CZaraRibbonButton* pOrigin = GetOriginButton();
        // The icon is made once and kept until the destructor frees it. A copy borrows its
        // original's icon if there is one, and does not store that handle, since two buttons would
        // then destroy the same icon. If no icon can be made, the ordinary drawing below takes
        // over.
        if (m_hImageIcon != nullptr)
            hImageIcon = m_hImageIcon;
        else if (pOrigin != nullptr && pOrigin->m_hImageIcon != nullptr)
            hImageIcon = pOrigin->m_hImageIcon;
        else
            hImageIcon = m_hImageIcon = CreateSmallIcon();
    }

    if (hImageIcon == nullptr) {
        if (CZaraRibbonButton* pOrigin = GetOriginButton()) {
            // The origin draws for its copy, in the copy's state.
            const BOOL bDisabled = pOrigin->m_bIsDisabled;
            // Each field overwritten below is saved first and put back after the call, because the
            // original is a live button with a state and rectangle of its own.
            const BOOL bQAT = pOrigin->m_bQuickAccessMode;
            const CRect rect = pOrigin->m_rect;
            const BOOL bOnList = pOrigin->m_bIsDrawingOnList;
            pOrigin->m_bIsDisabled = m_bIsDisabled;
            pOrigin->m_bQuickAccessMode = m_bQuickAccessMode;
            pOrigin->m_rect = m_rect;
            pOrigin->m_bIsDrawingOnList = m_bIsDrawingOnList;
            pOrigin->DrawImage(pDC, nType, rectImage);
            pOrigin->m_bIsDisabled = bDisabled;
            pOrigin->m_bQuickAccessMode = bQAT;
            pOrigin->m_rect = rect;
            pOrigin->m_bIsDrawingOnList = bOnList;
            return;
        }
    }

    if (hImageIcon != nullptr) {
        DrawIcon(pDC, hImageIcon, rectImage, FALSE, TRUE);
        return;
    }
    if (m_bIsCustom && m_hIcon == nullptr && m_hIconSmall == nullptr) {
        // A custom copy shows the image of the command it stands for.
        if (CZaraRibbonBar* pBar = GetParentRibbonBar())
            pBar->DrawCustomImage(pDC, this, nType == kSmallImage, rectImage);
        return;
    }
    // A small slot prefers the small icon and falls back to m_hIcon, which DrawIcon scales down.
    HICON hIcon = nType == kSmallImage && m_hIconSmall != nullptr ? m_hIconSmall : m_hIcon;
    // In small icon mode m_hIconSmall serves a large slot too, and the call below then keeps it at
    // small size.
    if (hIcon == nullptr && m_bSmallIconMode)
        hIcon = m_hIconSmall;
    if (hIcon != nullptr) {
        DrawIcon(pDC, hIcon, rectImage, nType == kLargeImage && !m_bSmallIconMode, FALSE);
        return;
    }
    // Images from image lists are drawn by the group or the category that
    // holds them; a group with images of its own draws the small image
    // into the slot of either type, as its size is given for both.
    if (m_pParentGroup != nullptr && m_pParentGroup->GetImageSize() != CSize(0, 0)) {
        if (m_nSmallImageIndex >= 0)
            m_pParentGroup->DrawButtonImage(pDC, rectImage, this, m_nSmallImageIndex);
        return;
    }
    if (m_pParent != nullptr)
        m_pParent->DrawImage(pDC, rectImage, this, nType == kLargeImage,
                             nType == kLargeImage ? m_nLargeImageIndex : m_nSmallImageIndex, TRUE);
}

// Draws the image as enabled even if the command is disabled. The drawing flag makes
// IsDrawImageAsIcon answer FALSE; both fields must be reset afterwards or the button itself would
// be painted wrongly later.
void CZaraRibbonButton::DrawImageOnList(CDC* pDC, int nType, CRect rectImage)
{
    const BOOL bDisabled = m_bIsDisabled;
    m_bIsDisabled = FALSE;
    m_bIsDrawingOnList = TRUE;
    DrawImage(pDC, nType, rectImage);
    m_bIsDrawingOnList = FALSE;
    m_bIsDisabled = bDisabled;
}

// ---- sizes

CSize CZaraRibbonButton::GetOrdinaryMargin() const
{
    // Backstage buttons add m_nBackstageMargin to the margin CommonInit started with.
    return m_bIsBackstageViewMode ? CSize(GetBackstageMargin() + m_nBackstageMargin, 5) : kOrdinaryMargin;
}

// Returns the size of the full layout, passing to the compact or intermediate form where a large
// one does not apply. It also sets m_szMargin as a side effect, so the margin reflects the last
// size asked for until OnAfterChangeRect settles it. OnCalcTextSize must have run before.
CSize CZaraRibbonButton::GetRegularSize(CDC* pDC)
{
    PassCategoryToSubItems();
    if (m_bQuickAccessMode || m_bToolbarMode)
        return GetCompactSize(pDC);
    if (!HasLargeMode() || m_bIsSearchResult)
        return GetIntermediateSize(pDC);
    if (IsMainButton())
        return GetImageSize(kLargeImage) + m_sizeExtra;

    const CSize sizeLarge = GetImageSize(kLargeImage);
    const int nArrow = GetDropDownImageWidth();
    const int nMenuItemExtra = m_bIsMenuItemStyle ? 2 * DpiScaleValue(3) : 0;
    int cx = 0;
    int cy = 0;

    // Text beside the image. With a 16 by 16 image, margins of 3 and text of 40 by 13, the width
    // is 16 + 6 + 3 + 40 = 65 and the height 16 + 6 = 22, before arrow, group and extra sizes.
    if (sizeLarge == CSize(0, 0) || m_bTextBesideLargeImage) {
        SetMargin(GetOrdinaryMargin());
        CSize m = m_szMargin;
        CSize sizeImage = GetImageSize(kSmallImage);
        const BOOL bBeside = m_bTextBesideLargeImage && sizeLarge != CSize(0, 0);
        if (bBeside) {
            sizeImage = sizeLarge + CSize(2, 2);
            m.cy = 5;
        }
        cx = sizeImage.cx + 2 * m.cx;
        if (m_sizeTextRight.cx > 0) {
            cx += m.cx + m_sizeTextRight.cx;
            if (bBeside)
                cx += m.cx;
        }
        cy = std::max<int>(sizeImage.cy, m_sizeTextRight.cy) + 2 * m.cy;
        if (sizeImage.cy == 0)
            cy += 2 * m.cy;
        if (HasMenu() || HasPin()) {
            cx += nArrow;
            // The gap before the arrow is added only where the button has a real command and a
            // caption, so that command and menu are separate parts.
            if (m_bIsDefaultCommand && m_nID != 0 && m_nID != kNoCommand && !m_strText.IsEmpty())
                cx += m_nMenuArrowMargin;
        }
        if (m_bIsMenuItemStyle && !m_bQuickAccessMode)
            cx += nMenuItemExtra;
    } else {
        SetMargin(kLargeMargin);
        CSize sizeImage = sizeLarge;
        if (IsDefaultPanelButton())
            sizeImage.cx += 2 * m_szMargin.cx + 2;
        // The wider of image and caption decides. A 32 pixel image needs 32 + 10 = 42, a caption
        // of 46 needs 51, so the result is 51.
        cx = std::max<int>(sizeImage.cx + 2 * m_szMargin.cx, m_sizeTextBottom.cx + 5);
        if (IsDefaultPanelButton())
            cx += 2;
        cx += nMenuItemExtra;
        int c = 1;
        // A font 15 or more high gets 4 extra pixels of height, at normal scale only. A null
        // device context skips the test.
        if (pDC != nullptr && g_globalData.m_dblScale == 1.0) {
            TEXTMETRIC tm = {};
            pDC->GetTextMetrics(&tm);
            if (tm.tmHeight >= 15)
                c = 5;
        }
        // With a 32 pixel image and two lines of 13, the height is 32 + max(26, 33) + 1 = 66. The
        // caption drawn 6 below the image ends at 64 and so fits.
        cy = sizeImage.cy + std::max<int>(m_sizeTextBottom.cy, sizeImage.cy + 1) + c;
    }
    return CSize(cx + GetGroupExtraWidth() + m_sizeExtra.cx, cy + m_sizeExtra.cy);
}

// Size with an image but no caption, also used for the quick access and toolbar forms. It does not
// use pDC and needs no measured text.
CSize CZaraRibbonButton::GetCompactSize(CDC* pDC)
{
    PassCategoryToSubItems();
    if (IsMainButton())
        return GetImageSize(kSmallImage) + m_sizeExtra;

    CSize sizeSmall = GetImageSize(kSmallImage);
    int nGroupExtra = 0;
    int nMenuItemExtra = 0;
    if (m_bQuickAccessMode || m_bToolbarMode) {
        SetMargin(g_globalData.m_dblScale != 1.0 ? CSize(3, 2) : CSize(3, 3));
        // A button without an image still takes up a 16 by 16 slot there, so it does not shrink to
        // its margins.
        if (sizeSmall == CSize(0, 0))
            sizeSmall = DpiScaleSize(CSize(16, 16));
    } else {
        SetMargin(GetOrdinaryMargin());
        nGroupExtra = GetGroupExtraWidth();
        nMenuItemExtra = m_bIsMenuItemStyle ? 2 * DpiScaleValue(3) : 0;
    }
    int nArrowPart = 0;
    if (HasMenu() || HasPin()) {
        const int nArrow = GetDropDownImageWidth();
        // With a margin of 3, a button with a command of its own adds the arrow plus 2 pixels,
        // while a pure menu adds the arrow less 2, since it has no command part to set apart.
        nArrowPart = m_bIsDefaultCommand ? nArrow + m_szMargin.cx / 2 + 1 : nArrow - m_szMargin.cx / 2 - 1;
    }
    return CSize(sizeSmall.cx + 2 * m_szMargin.cx + nArrowPart + nGroupExtra + nMenuItemExtra + m_sizeExtra.cx,
                 sizeSmall.cy + 2 * m_szMargin.cy + m_sizeExtra.cy);
}

// Size with the small image and the caption in one row. The image counts as at least 16 high, so
// buttons without one keep the row's height: with text 13 high and a margin of 3 the result is 16
// + 6 = 22.
CSize CZaraRibbonButton::GetIntermediateSize(CDC* pDC)
{
    PassCategoryToSubItems();
    if (m_bQuickAccessMode || m_bToolbarMode)
        return GetCompactSize(pDC);
    SetMargin(GetOrdinaryMargin());
    const int nArrow = HasMenu() || HasPin() ? GetDropDownImageWidth() : 0;
    const CSize sizeSmall = GetImageSize(kSmallImage);
    const int nImageHeight = std::max<int>(sizeSmall.cy, 16);
    int cy = std::max<int>(m_sizeTextRight.cy, nImageHeight) + 2 * m_szMargin.cy;
    int cx = sizeSmall.cx + 2 * m_szMargin.cx + nArrow + m_sizeTextRight.cx + GetTextOffset() +
             GetGroupExtraWidth() + 1;
    if (m_bIsMenuItemStyle) {
        cx += 2 * DpiScaleValue(3);
        cy += DpiScaleValue(3) / 2 - 1;
    }
    if (GetBackstageView() != nullptr ||
        (m_bIsBackstageViewMode && CZaraVisualManager::GetInstance()->IsRibbonButtonSimplified()))
        cy += 10;
    return CSize(cx + m_sizeExtra.cx, cy + m_sizeExtra.cy);
}

// Runs once the layout has given the button its rectangle, and decides m_bIsLargeImage from it;
// the drawing and image size methods read that flag. The margin is then brought into line with the
// choice, as the size methods may have left that of another layout.
void CZaraRibbonButton::OnAfterChangeRect(CDC* pDC)
{
    CZaraBaseRibbonElement::OnAfterChangeRect(pDC);
    if (IsMainButton()) {
        m_bIsLargeImage = TRUE;
        return;
    }
    m_bIsLargeImage = FALSE;
    if (m_bQuickAccessMode || m_bToolbarMode || m_bIsSearchResult)
        return;

    const BOOL bLargeImage = GetImageSize(kLargeImage) != CSize(0, 0);
    if (m_bCompactMode || m_bIntermediateMode) {
        // In the reduced layouts a large image is used just as a last resort, when there is no
        // small one and the button is not a customised copy.
        m_bIsLargeImage = bLargeImage && GetImageSize(kSmallImage) == CSize(0, 0) && !m_bIsCustom;
    } else {
        BOOL bTooSmall = FALSE;
        if (IsIconButton()) {
            const CSize sizeMin = DpiScaleSize(m_bSmallIconMode ? CSize(16, 16) : CSize(32, 32));
            // An icon button whose rectangle cannot hold the scaled icon in both directions drops
            // the large image.
            bTooSmall = m_rect.Width() < sizeMin.cx || m_rect.Height() < sizeMin.cy;
        }
        m_bIsLargeImage = bLargeImage && !bTooSmall;
    }
    // Margins set for other layouts, such as quick access, are left alone; the ordinary margin is
    // restored only where the large one would otherwise linger.
    if (m_bIsLargeImage)
        SetMargin(kLargeMargin);
    else if (m_szMargin == kLargeMargin)
        SetMargin(GetOrdinaryMargin());
}
