/*
 * Implements a ribbon gallery: a grid of icons shown in place in its panel with scroll buttons, or
 * a plain button that opens the grid in a popup. Items exist as counts and parallel arrays first;
 * their icon elements are built when a regular size is measured or the popup opens, and dropped
 * when the content changes. Layout runs from measuring, through the new rectangle that fixes
 * columns, rows and scroll limit, to placing the visible cells. Clicks scroll or select, and the
 * selection goes into a process-wide map that the popup reads back on opening.
 */
#include "CZaraRibbonPaletteButton.h"

#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonComboGalleryCtrl.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonLabel.h"
#include "CZaraRibbonPaletteIcon.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"
#include "ZaraRibbonMessages.h"
#include "ZaraRibbonResource.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CZaraRibbonPaletteButton, CZaraRibbonButton)

namespace {

// The row up, row down and More buttons, stacked at the right edge of an in-place gallery.
const int kNavigationCount = 3;

}  // namespace

CZaraRibbonPaletteButton::CZaraRibbonPaletteButton()
{
    CommonInit();
}

CZaraRibbonPaletteButton::CZaraRibbonPaletteButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex,
                                                   int nLargeImageIndex, CZaraToolBarImages& imagesPalette)
    : CZaraRibbonButton(nID, lpszText, nSmallImageIndex, nLargeImageIndex)
{
    // Must come before the images are copied, because it sets the item count to zero. The gallery
    // then has one item per image in its own copy of the list.
    CommonInit();
    imagesPalette.CopyTo(m_imagesPalette);
    m_nIcons = m_imagesPalette.GetCount();
}

void CZaraRibbonPaletteButton::CommonInit()
{
    m_nHostID = 0;
    m_bIsButtonMode = FALSE;
    m_bShowSelectedImage = FALSE;
    m_bShowSelectedText = FALSE;
    m_bNotifyByHostID = FALSE;
    m_nIconsInRow = 0;
    m_nPanelColumns = 6;
    m_nPreferredColumns = 0;
    m_nRows = 0;
    m_bSmallIcons = FALSE;
    m_nScrollOffset = 0;
    m_nScrollTotal = 0;
    // Item 0 counts as selected from the start, so the first icon is created checked unless
    // something else is selected earlier.
    m_nSelected = 0;
    m_bShowSelectionAlways = TRUE;
    m_bMenuResize = FALSE;
    m_bMenuResizeVert = FALSE;
    // Below 1 means that no column count was set for the popup, which then works one out when it
    // opens.
    m_nMenuColumns = -1;
    m_bIsOwnerDraw = FALSE;
    m_bFillOwnerDrawBackground = TRUE;
    m_nIcons = 0;
    m_bMenuImageColumn = FALSE;
    m_bReducedToButton = FALSE;
    m_bResetColumns = FALSE;
    m_pParentControl = nullptr;
    m_bItemTextMode = FALSE;
    m_bMarkImageOnly = FALSE;
    m_bDrawDisabledItems = FALSE;
    m_bItemCheckBoxes = FALSE;
    m_bCheckBoxOverImage = TRUE;
    m_nCheckBoxCorner = 3;
    m_bItemCaptions = FALSE;
    m_nCaptionAlignment = 2;
    m_clrCaption = (COLORREF)-1;
    m_hSelectedLargeIcon = nullptr;
    m_bSynchronising = FALSE;
    // A gallery shown as a button opens on any click.
    m_bIsDefaultCommand = FALSE;
}

CZaraRibbonPaletteButton::~CZaraRibbonPaletteButton()
{
    // What removed the gallery made its hosts forget it, icons and all; the
    // bar may be gone before it.
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
        delete m_arIcons[i];
    m_arIcons.RemoveAll();
    if (m_hSelectedLargeIcon != nullptr)
        ::DestroyIcon(m_hSelectedLargeIcon);
}

// ---- cells

void CZaraRibbonPaletteButton::RemoveIcons()
{
    // An icon hot in the panel, or pressed or highlighted on the bar, is
    // forgotten there first, as an element the panel removes is.
    CZaraRibbonPanel* pPanel = GetParentPanel();
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
        if (pPanel != nullptr)
            pPanel->ForgetInHosts(m_arIcons[i]);
        // The host must forget the icon before this delete, or it could keep a pointer to a freed
        // element.
        delete m_arIcons[i];
    }
    m_arIcons.RemoveAll();
}

// Builds the elements from the counts and string arrays: group captions and items in display
// order, then the navigation buttons. It appends without clearing, so callers run it only when the
// array is empty; otherwise the items would be doubled.
void CZaraRibbonPaletteButton::CreateIcons()
{
    int nGroup = 0;
    for (int i = 0; i < m_nIcons; ++i) {
        // Despite its name, m_arGroupLen holds the index of each group's first item. With groups
        // of 3 and 4 items it holds 0 and 3, so captions go in before items 0 and 3. It is a loop
        // and not a test because an empty group shares its start with the next one, and both
        // captions are due at the same item.
        while (nGroup < m_arGroupLen.GetSize() && m_arGroupLen[nGroup] == i) {
            CString strName = m_arGroupNames[nGroup++];
            if (!strName.IsEmpty())
                strName = L"   " + strName;
            CZaraRibbonLabel* pLabel = new CZaraRibbonLabel(strName);
            pLabel->SetMenuLabelMode(TRUE);
            // The label's own address serves as its data, which gives every caption a value
            // different from the others.
            pLabel->SetData((DWORD_PTR)pLabel);
            pLabel->SetParentCategory(m_pParent);
            m_arIcons.Add(pLabel);
        }
        CZaraRibbonPaletteIcon* pIcon = new CZaraRibbonPaletteIcon(this, i);
        pIcon->SetChecked(i == m_nSelected);
        if (i < m_arKeys.GetSize() && !m_arKeys[i].IsEmpty())
            pIcon->SetKeys(m_arKeys[i]);
        m_arIcons.Add(pIcon);
    }
    CreateNavigationButtons();
}

void CZaraRibbonPaletteButton::CreateNavigationButtons()
{
    // A gallery with item texts has no navigation buttons, so code that looks them up has to
    // accept null.
    if (m_bItemTextMode)
        return;
    m_arIcons.Add(new CZaraRibbonPaletteIcon(this, CZaraRibbonPaletteIcon::kRowUp));
    m_arIcons.Add(new CZaraRibbonPaletteIcon(this, CZaraRibbonPaletteIcon::kRowDown));
    m_arIcons.Add(new CZaraRibbonPaletteIcon(this, CZaraRibbonPaletteIcon::kMore));
}

// Counts item icons only, skipping captions and navigation buttons, so the position in m_arIcons
// may be larger than the item index. Null past the last item is what ends the loops that walk the
// items.
CZaraRibbonPaletteIcon* CZaraRibbonPaletteButton::GetItemIcon(int nItemIndex) const
{
    int nPos = 0;
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
        CZaraRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, m_arIcons[i]);
        if (pIcon == nullptr || pIcon->IsNavigationButton())
            continue;
        if (nPos++ == nItemIndex)
            return pIcon;
    }
    return nullptr;
}

// Finds a navigation button by its index constant. Null is a normal answer: the icons may not have
// been built yet, or item texts may have removed the buttons.
CZaraRibbonPaletteIcon* CZaraRibbonPaletteButton::GetNavigationIcon(int nIndex) const
{
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
        CZaraRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, m_arIcons[i]);
        if (pIcon != nullptr && pIcon->GetIndex() == nIndex)
            return pIcon;
    }
    return nullptr;
}

// Appends a named group of items to an owner-drawn gallery; other galleries take their count from
// the images and ignore the call. The existing icons are dropped so that the next CreateIcons
// includes the new group.
void CZaraRibbonPaletteButton::AddGroup(LPCTSTR lpszGroupName, int nItems)
{
    if (!m_bIsOwnerDraw)
        return;
    m_arGroupNames.Add(lpszGroupName != nullptr ? lpszGroupName : L"");
    // Recorded before the count grows, so it is the index of the group's first item.
    m_arGroupLen.Add(m_nIcons);
    m_nIcons += nItems;
    RemoveIcons();
}

void CZaraRibbonPaletteButton::Clear()
{
    // Removes the remembered selection too; otherwise the next opening of the popup would select
    // an item of the old content again.
    zara::ribbon::GallerySelection().RemoveKey(GetSelectionKey());
    RemoveIcons();
    m_arGroupNames.RemoveAll();
    m_arGroupLen.RemoveAll();
    m_arToolTips.RemoveAll();
    m_arItemData.RemoveAll();
    m_arKeys.RemoveAll();
    m_imagesPalette.Clear();
    m_nScrollOffset = 0;
    m_nScrollTotal = 0;
    m_nIcons = 0;
}

void CZaraRibbonPaletteButton::EnableItemText(BOOL bShowText, BOOL bMarkImageOnly)
{
    // Only a list-like gallery (a menu button or a custom copy) has room
    // for item texts.
    if (!m_bIsButtonMode && !m_bIsCustom) {
        m_bItemTextMode = m_bMarkImageOnly = FALSE;
        return;
    }
    m_bItemTextMode = bShowText;
    m_bMarkImageOnly = bMarkImageOnly;
    if (!m_bItemTextMode)
        return;
    // Walks backwards because RemoveAt moves the later entries down, and a forward walk would skip
    // the one after each removal.
    for (INT_PTR i = m_arIcons.GetSize() - 1; i >= 0; --i) {
        CZaraRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, m_arIcons[i]);
        if (pIcon != nullptr && pIcon->IsNavigationButton()) {
            delete pIcon;
            m_arIcons.RemoveAt(i);
        }
    }
}

void CZaraRibbonPaletteButton::SetItemToolTip(int nItem, LPCTSTR lpszToolTip)
{
    if (nItem < 0)
        return;
    // One string carries up to three parts separated by line feeds: tooltip, description and
    // label. "Red\nA warm colour\nR1" gives "Red", "A warm colour" and "R1". Setting an item past
    // the end grows the array.
    m_arToolTips.SetAtGrow(nItem, lpszToolTip != nullptr ? lpszToolTip : L"");
}

void CZaraRibbonPaletteButton::SetItemKeys(int nItem, LPCTSTR lpszKeys)
{
    if (nItem < 0)
        return;
    // Kept in the array as well as in the icon, so that the keys survive when the icons are
    // dropped and built again.
    m_arKeys.SetAtGrow(nItem, lpszKeys != nullptr ? lpszKeys : L"");
    if (CZaraRibbonPaletteIcon* pIcon = GetItemIcon(nItem))
        pIcon->SetKeys(m_arKeys[nItem]);
}

void CZaraRibbonPaletteButton::SetItemData(int nItem, DWORD dwData)
{
    if (nItem >= 0)
        m_arItemData.SetAtGrow(nItem, dwData);
}

DWORD CZaraRibbonPaletteButton::GetItemData(int nItem) const
{
    // Zero is returned for an index out of range as well as for a stored zero, so the caller can't
    // tell the two apart.
    return nItem >= 0 && nItem < m_arItemData.GetSize() ? m_arItemData[nItem] : 0;
}

void CZaraRibbonPaletteButton::SelectedImageOnButton(BOOL bShow, BOOL bShowText)
{
    m_bShowSelectedImage = bShow;
    m_bShowSelectedText = bShow && bShowText;
}

void CZaraRibbonPaletteButton::EnableMenuResize(BOOL bEnable, BOOL bVertcalOnly)
{
    m_bMenuResize = bEnable;
    m_bMenuResizeVert = bEnable && bVertcalOnly;
}

void CZaraRibbonPaletteButton::EnableItemCheckBoxes(BOOL bEnable, BOOL bOverImage, int nCorner)
{
    m_bItemCheckBoxes = bEnable;
    m_bCheckBoxOverImage = bOverImage;
    // The corner is held within 0 to 3: a request for 7 becomes 3, and -1 becomes 0.
    m_nCheckBoxCorner = std::clamp(nCorner, 0, 3);
}

void CZaraRibbonPaletteButton::EnableItemCaptions(BOOL bEnable, int nAlignment, COLORREF clr)
{
    m_bItemCaptions = bEnable;
    m_nCaptionAlignment = nAlignment;
    m_clrCaption = clr;
}

void CZaraRibbonPaletteButton::AddSubItem(CZaraBaseRibbonElement* pSubItem, int nIndex, BOOL bOnTop)
{
    if (pSubItem == nullptr)
        return;
    // The popup shows the sub-items on top above the gallery.
    pSubItem->m_nPaletteValue = bOnTop;
    CZaraRibbonButton::AddSubItem(pSubItem, nIndex);
}

void CZaraRibbonPaletteButton::SetNotifyByHostID(BOOL bSet)
{
    // The flag is set on this element and on the gallery it was copied from, so both agree on
    // which ID to report.
    m_bNotifyByHostID = bSet;
    if (CZaraRibbonPaletteButton* pOrigin = DYNAMIC_DOWNCAST(CZaraRibbonPaletteButton, m_pOriginal))
        pOrigin->m_bNotifyByHostID = bSet;
}

// Reading the ID consumes the host flag: the first call after SetNotifyByHostID(TRUE) returns the
// host's ID, the next one the gallery's own. Call it once per notification and keep the result.
UINT CZaraRibbonPaletteButton::GetNotifyID()
{
    if (!m_bNotifyByHostID)
        return m_nID;
    SetNotifyByHostID(FALSE);
    return (UINT)m_nHostID;
}

// Collects what the popup lists: the sub-items first, then captions and items. The navigation
// buttons stay out, as they serve the in-place gallery.
void CZaraRibbonPaletteButton::GetMenuElements(CZaraRibbonElementArray& arElements)
{
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        arElements.Add(m_arSubItems[i]);
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
        CZaraRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, m_arIcons[i]);
        if (pIcon == nullptr || !pIcon->IsNavigationButton())
            arElements.Add(m_arIcons[i]);
    }
}

// ---- sizes

CSize CZaraRibbonPaletteButton::GetItemImageSize() const
{
    if (m_imagesPalette.GetCount() > 0 || m_bIsOwnerDraw)
        return m_imagesPalette.GetImageSize();
    return CSize(0, 0);
}

CSize CZaraRibbonPaletteButton::GetIconSize() const
{
    CSize size = GetItemImageSize();
    // A check box beside the image widens the cell; one drawn over the image takes no extra room.
    if (m_bItemCheckBoxes && !m_bCheckBoxOverImage)
        size.cx += CZaraVisualManager::GetInstance()->GetCheckRadioDefaultSize().cx;
    return size;
}

int CZaraRibbonPaletteButton::GetIconCellHeight() const
{
    return GetIconSize().cy + 2 * GetCellMargin();
}

// Tells whether the gallery acts as a plain button and not as a grid in the panel. Sizes, layout,
// hit testing and the popup's position all depend on it. An empty gallery is a button too, and so
// is one that ReduceSize has shrunk as far as it goes.
BOOL CZaraRibbonPaletteButton::IsButtonMode() const
{
    return m_bIsButtonMode || m_bReducedToButton || m_nIcons == 0 || m_bQuickAccessMode || m_bToolbarMode ||
           m_bIsSearchResult || m_bIsCustom || m_pParentGroup != nullptr;
}

BOOL CZaraRibbonPaletteButton::HasLargeMode() const
{
    return m_bIsButtonMode ? CZaraRibbonButton::HasLargeMode() : TRUE;
}

void CZaraRibbonPaletteButton::SetInitialMode(BOOL bOneRow)
{
    CZaraRibbonButton::SetInitialMode(bOneRow);
    // Only a request: the columns are restored at the next GetRegularSize, where the icon size
    // that decides about them is known.
    m_bResetColumns = TRUE;
    m_bReducedToButton = FALSE;
}

CSize CZaraRibbonPaletteButton::GetRegularSize(CDC* pDC)
{
    CSize sizeSmall = m_pParent != nullptr ? m_pParent->GetImageSize(FALSE) : CSize(0, 0);
    if (sizeSmall == CSize(0, 0))
        sizeSmall = CSize(16, 16);
    const CSize sizeIcon = GetIconSize();
    // Icons up to one and a half times the small image height count as small: with 16 pixel
    // images, a height of 24 is small and 25 is not. Small icons form several rows in the panel,
    // large ones a single row.
    m_bSmallIcons = IsSmallIconsForced() || sizeIcon.cy <= sizeSmall.cy * 3 / 2;

    if (m_bResetColumns && !m_bSmallIcons) {
        m_nPanelColumns = m_nPreferredColumns >= 1 ? m_nPreferredColumns : 6;
        // The popup of a collapsed panel shows one panel only: less room.
        if (m_pParentMenu != nullptr && m_pParentMenu->GetPanel() != nullptr && m_pParentMenu->GetCategory() == nullptr)
            m_nPanelColumns = 3;
    }
    // Cleared after one use. If it stayed set, each new measurement would undo the columns that
    // ReduceSize has taken away.
    m_bResetColumns = FALSE;

    if (IsButtonMode())
        return CZaraRibbonButton::GetRegularSize(pDC);
    if (m_arIcons.GetSize() == 0)
        CreateIcons();

    CSize size;
    if (m_bSmallIcons) {
        const int nLargeHeight = m_pParent != nullptr ? m_pParent->GetImageSize(TRUE).cy : 32;
        int nRows = 3;
        // At least three rows, or as many as fit in twice the large image height. With 32 pixel
        // large images and 16 pixel icons that is 64 / 16 = 4 rows, and a height of 4 * 16 + 6 =
        // 70.
        if (sizeIcon.cy > 0)
            nRows = std::max<int>(nRows, 2 * nLargeHeight / sizeIcon.cy);
        size = CSize(sizeIcon.cx * m_nPanelColumns, nRows * sizeIcon.cy + 6);
    } else {
        // Large icons are measured as one row with a margin around each: 48 by 48 icons in 6
        // columns take 56 * 6 = 336 by 66 pixels, before the strip for the navigation buttons is
        // added.
        size = CSize((sizeIcon.cx + 8) * m_nPanelColumns, sizeIcon.cy + 18);
    }
    size.cx += MenuGlyphSet::GetSize().cx + 12;
    return size;
}

CSize CZaraRibbonPaletteButton::GetCompactSize(CDC* pDC)
{
    return IsButtonMode() ? CZaraRibbonButton::GetCompactSize(pDC) : CZaraRibbonButton::GetRegularSize(pDC);
}

BOOL CZaraRibbonPaletteButton::CanReduceSize() const
{
    return !m_bIsButtonMode && !m_bIsCustom && !m_bReducedToButton;
}

// Takes one step of shrinking per call. Large icons lose a column at a time, 6, 5, 4, 3, and the
// call after that turns the gallery into a button; small icons become a button at once.
// SetInitialMode starts the sequence over.
void CZaraRibbonPaletteButton::ReduceSize()
{
    if (m_bSmallIcons || m_nPanelColumns <= 3)
        m_bReducedToButton = TRUE;
    else
        --m_nPanelColumns;
}

void CZaraRibbonPaletteButton::CleanUpSizes()
{
    CZaraRibbonButton::CleanUpSizes();
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
        m_arIcons[i]->CleanUpSizes();
}

// ---- layout in a panel

void CZaraRibbonPaletteButton::OnAfterChangeRect(CDC* pDC)
{
    CZaraRibbonButton::OnAfterChangeRect(pDC);
    // Every new rectangle scrolls back to the first row, since the number of icons in a row may
    // have changed and the old offset would point at other items.
    m_nScrollOffset = 0;
    m_nScrollTotal = 0;

    const CSize sizeIcon = GetIconSize();
    // With no usable icon size, or as a button, there is no grid. The zero row length set here is
    // also what the later divisions by m_nIconsInRow test for.
    if (sizeIcon.cx <= 0 || sizeIcon.cy <= 0 || IsButtonMode()) {
        m_nIconsInRow = m_nRows = 0;
        for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
            m_arIcons[i]->SetRect(CRect(0, 0, 0, 0));
        RepositionIcons();
        return;
    }

    const int m = GetCellMargin();
    const int nNavWidth = MenuGlyphSet::GetSize().cx + DpiScaleValue(6);
    CRect rectIcons = m_rect;
    rectIcons.DeflateRect(0, m);
    rectIcons.right -= nNavWidth;
    m_nIconsInRow = std::max<int>(0, rectIcons.Width() / (sizeIcon.cx + 2 * m));
    m_nRows = std::max<int>(0, rectIcons.Height() / (sizeIcon.cy + 2 * m));
    // The largest useful scroll offset: all rows, a partly filled one included, less the visible
    // ones. 20 items, 6 in a row and 2 rows visible give 3 - 2 + 1 = 2. When everything fits it
    // can be negative, as with 4 items: 0 - 2 + 1 = -1.
    if (m_nIconsInRow > 0)
        m_nScrollTotal = m_nIcons / m_nIconsInRow - m_nRows + (m_nIcons % m_nIconsInRow != 0 ? 1 : 0);

    CRect rectNav = m_rect;
    rectNav.DeflateRect(1, 3);
    rectNav.right -= 2;
    rectNav.left = rectNav.right - nNavWidth;
    const int nSlice = rectNav.Height() / kNavigationCount;
    const int arNav[kNavigationCount] = {CZaraRibbonPaletteIcon::kRowUp, CZaraRibbonPaletteIcon::kRowDown,
                                         CZaraRibbonPaletteIcon::kMore};
    for (int i = 0; i < kNavigationCount; ++i) {
        if (CZaraRibbonPaletteIcon* pNav = GetNavigationIcon(arNav[i])) {
            const int nTop = rectNav.top + i * nSlice;
            // The last button takes what the division leaves over: a height of 62 gives 20, 20 and
            // 22.
            pNav->SetRect(CRect(rectNav.left, nTop, rectNav.right, i == kNavigationCount - 1 ? rectNav.bottom : nTop + nSlice));
        }
    }
    RepositionIcons();
}

// Places the cells for the current scroll offset and updates the scroll buttons. It relies on the
// row and column counts from OnAfterChangeRect and must run after each change of the offset. Items
// scrolled out of view get an empty rectangle, which hit testing skips and OnClickIcon reads as
// not visible.
void CZaraRibbonPaletteButton::RepositionIcons()
{
    const CSize sizeIcon = GetIconSize();
    const int m = GetCellMargin();
    const CSize sizeCell(sizeIcon.cx + 2 * m, sizeIcon.cy + 2 * m);
    CRect rectArea = m_rect;
    rectArea.DeflateRect(0, m);
    // Centres the rows in the height left over: an area of 66 with two rows of 30 starts 3 pixels
    // down. Zero when the rows need all of it.
    const int nOffsetY = std::max<int>(0, (rectArea.Height() - sizeCell.cy * m_nRows) / 2);

    int nItem = 0;
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
        CZaraRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, m_arIcons[i]);
        if (pIcon == nullptr) {
            // Group captions show in the popup only.
            m_arIcons[i]->SetRect(CRect(0, 0, 0, 0));
            continue;
        }
        pIcon->m_bIsFirstInRow = pIcon->m_bIsLastInRow = pIcon->m_bIsFirstRow = pIcon->m_bIsLastRow = FALSE;
        pIcon->SetParentMenu(m_pParentMenu);
        if (pIcon->IsNavigationButton()) {
            if (pIcon->GetIndex() == CZaraRibbonPaletteIcon::kRowUp)
                pIcon->SetDisabled(m_nScrollOffset == 0);
            else if (pIcon->GetIndex() == CZaraRibbonPaletteIcon::kRowDown)
                pIcon->SetDisabled(m_nScrollOffset >= m_nScrollTotal);
            continue;
        }
        CRect rectIcon(0, 0, 0, 0);
        if (m_nIconsInRow > 0) {
            // With 6 icons in a row, item 13 is in row 2, column 1. At offset 1 with 2 visible
            // rows it falls in the second visible row; at offset 0 it is out of view.
            const int nRow = nItem / m_nIconsInRow;
            const int nCol = nItem % m_nIconsInRow;
            if (nRow >= m_nScrollOffset && nRow < m_nScrollOffset + m_nRows) {
                rectIcon = CRect(CPoint(rectArea.left + nCol * sizeCell.cx + 2,
                                        rectArea.top + nOffsetY + (nRow - m_nScrollOffset) * sizeCell.cy),
                                 sizeCell);
                pIcon->m_bIsFirstInRow = nCol == 0;
                pIcon->m_bIsLastInRow = nCol + 1 == m_nIconsInRow;
                pIcon->m_bIsFirstRow = nRow == m_nScrollOffset;
                pIcon->m_bIsLastRow = nRow - m_nScrollOffset + 1 == m_nRows;
            }
        }
        pIcon->SetRect(rectIcon);
        pIcon->UpdateCheckRect();
        // Only item icons are counted, since captions and navigation buttons leave the loop body
        // earlier. The grid therefore has no gaps where captions stand in the array.
        ++nItem;
    }
    // The icons may have moved, so the key tips are updated as well.
    if (CZaraRibbonBar* pBar = GetParentRibbonBar(); pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->UpdateKeyTips(TRUE);
}

// As a button the gallery answers for itself; as a grid it answers with the icon under the point,
// navigation buttons included, or null between cells. Icons out of view have empty rectangles,
// which contain no point.
CZaraBaseRibbonElement* CZaraRibbonPaletteButton::HitTest(CPoint point)
{
    if (IsButtonMode())
        return this;
    if (IsDisabled())
        return nullptr;
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
        if (m_arIcons[i]->GetRect().PtInRect(point))
            return m_arIcons[i];
    }
    return nullptr;
}

// ---- selection and scrolling

void CZaraRibbonPaletteButton::StoreSelection(int nItem)
{
    zara::ribbon::GallerySelection()[GetSelectionKey()] = nItem;
}

int CZaraRibbonPaletteButton::GetLastSelectedItem(UINT uiCmdID)
{
    // Shared by every gallery of the process, and open to the application.
    int nItem = -1;
    // -1 stands for nothing stored, because 0 is a valid item.
    return zara::ribbon::GallerySelection().Lookup(uiCmdID, nItem) ? nItem : -1;
}

void CZaraRibbonPaletteButton::GetSameIDPalettes(CArray<CZaraRibbonPaletteButton*, CZaraRibbonPaletteButton*>& arPalettes)
{
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr)
        return;
    CZaraRibbonElementArray arElements;
    pBar->GetElementsByID(m_nID, arElements);
    for (INT_PTR i = 0; i < arElements.GetSize(); ++i) {
        CZaraRibbonPaletteButton* pOther = DYNAMIC_DOWNCAST(CZaraRibbonPaletteButton, arElements[i]);
        if (pOther != nullptr && pOther != this)
            arPalettes.Add(pOther);
    }
}

void CZaraRibbonPaletteButton::RepaintHost()
{
    if (m_pParentControl != nullptr && m_pParentControl->GetSafeHwnd() != nullptr)
        m_pParentControl->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CWnd* CZaraRibbonPaletteButton::GetAccParentWnd()
{
    return m_pParentControl != nullptr ? m_pParentControl : CZaraRibbonButton::GetAccParentWnd();
}

// A gallery hosted in a control fills that control, so its rectangle is the client area. It is in
// the coordinates of the window GetAccParentWnd returns, which lets OnShowPopupMenu convert it to
// the screen with that window.
CRect CZaraRibbonPaletteButton::GetRect() const
{
    if (m_pParentControl == nullptr || m_pParentControl->GetSafeHwnd() == nullptr)
        return m_rect;
    CRect rect;
    m_pParentControl->GetClientRect(rect);
    return rect;
}

CWnd* CZaraRibbonPaletteButton::GetNotifyWnd() const
{
    // A hosted gallery speaks to the control's parent, as the control would.
    if (m_pParentControl != nullptr && m_pParentControl->GetSafeHwnd() != nullptr && m_pTargetFrame == nullptr)
        return m_pParentControl->GetParent();
    return CZaraRibbonButton::GetNotifyWnd();
}

namespace {

// The ribbon bar of the main window when that is one of the library's
// frames; a ribbon status bar opens no galleries.
CZaraRibbonBar* FindMainRibbonBar()
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr || pMain->GetSafeHwnd() == nullptr ||
        (!pMain->IsKindOf(RUNTIME_CLASS(CZaraFrameWnd)) && !pMain->IsKindOf(RUNTIME_CLASS(CZaraMDIFrameWnd))))
        return nullptr;
    for (HWND hChild = ::GetWindow(pMain->GetSafeHwnd(), GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // The permanent handle map yields only windows that already have a C++ object attached, so
        // the downcast sees the real class and no temporary wrappers are made. Other children give
        // null and are passed over.
        auto* pBar = DYNAMIC_DOWNCAST(CZaraRibbonBar, CWnd::FromHandlePermanent(hChild));
        if (pBar != nullptr && !pBar->IsStatusBar())
            return pBar;
    }
    return nullptr;
}

}  // namespace

// Handles a click on any of the gallery's icons. The scroll buttons move by one row and return,
// and More changes nothing here. An item becomes the one checked item, is scrolled into view if
// needed, and is passed on to galleries with the same command ID when this one shows its
// selection.
void CZaraRibbonPaletteButton::OnClickIcon(CZaraRibbonPaletteIcon* pIcon)
{
    if (pIcon == nullptr)
        return;
    // Scrolling stays within the first row and the scroll limit, which is
    // negative when every row fits.
    const int nMaxOffset = std::max(0, m_nScrollTotal);
    switch (pIcon->GetIndex()) {
    case CZaraRibbonPaletteIcon::kRowDown:
        m_nScrollOffset = std::min(nMaxOffset, m_nScrollOffset + 1);
        RepositionIcons();
        Redraw();
        return;
    case CZaraRibbonPaletteIcon::kRowUp:
        m_nScrollOffset = std::max(0, m_nScrollOffset - 1);
        RepositionIcons();
        Redraw();
        return;
    case CZaraRibbonPaletteIcon::kMore:
        return;
    default:
        break;
    }

    int nPos = -1;
    for (int i = 0;; ++i) {
        CZaraRibbonPaletteIcon* pItem = GetItemIcon(i);
        if (pItem == nullptr)
            break;
        pItem->SetChecked(FALSE);
        if (pItem == pIcon)
            nPos = i;
    }
    if (nPos < 0)
        return;
    m_nSelected = nPos;
    pIcon->SetChecked(TRUE);
    if (m_bShowSelectedImage && m_hSelectedLargeIcon != nullptr) {
        ::DestroyIcon(m_hSelectedLargeIcon);
        // The handle is cleared with the icon, or the destructor would destroy it a second time.
        m_hSelectedLargeIcon = nullptr;
    }
    // An empty rectangle means the item is scrolled out of view. Its row becomes the first visible
    // one as far as the limit allows: item 13 with 6 in a row asks for offset 2, and a limit of 1
    // would keep it at 1.
    if (pIcon->GetRect().IsRectEmpty() && m_nIconsInRow > 0) {
        m_nScrollOffset = std::min(nMaxOffset, nPos / m_nIconsInRow);
        RepositionIcons();
    }
    if (m_bShowSelectedImage) {
        if (m_bShowSelectedText) {
            SetToolTipText(pIcon->GetToolTipText());
            SetDescription(pIcon->GetDescription());
        }
        CArray<CZaraRibbonPaletteButton*, CZaraRibbonPaletteButton*> arOthers;
        GetSameIDPalettes(arOthers);
        // SelectItem does not pass the selection on itself, so galleries sharing an ID can't call
        // each other without end.
        for (INT_PTR i = 0; i < arOthers.GetSize(); ++i)
            arOthers[i]->SelectItem(nPos);
    }
    Redraw();
    StoreSelection(pIcon->GetIndex());
    RepaintHost();
}

// Selects from code: checks the one item, unchecks the rest and remembers the index. Unlike a
// click it neither scrolls nor reaches other galleries. An index that matches no item, such as -1,
// leaves all of them unchecked.
void CZaraRibbonPaletteButton::SelectItem(int nItemIndex)
{
    if (m_bShowSelectedImage && m_hSelectedLargeIcon != nullptr) {
        ::DestroyIcon(m_hSelectedLargeIcon);
        m_hSelectedLargeIcon = nullptr;
    }
    m_nSelected = nItemIndex;
    for (int i = 0;; ++i) {
        CZaraRibbonPaletteIcon* pItem = GetItemIcon(i);
        if (pItem == nullptr)
            break;
        pItem->SetChecked(i == nItemIndex);
        if (i == nItemIndex && m_bShowSelectedText) {
            SetToolTipText(pItem->GetToolTipText());
            SetDescription(pItem->GetDescription());
        }
    }
    StoreSelection(nItemIndex);
    Redraw();
    RepaintHost();
}

// Sets the check box of one item, which is separate from the selection kept in m_nSelected.
void CZaraRibbonPaletteButton::SetItemChecked(int nItemIndex, BOOL bChecked)
{
    if (CZaraRibbonPaletteIcon* pIcon = GetItemIcon(nItemIndex))
        pIcon->SetCheckBoxState(bChecked, FALSE);
    Redraw();
    RepaintHost();
}

void CZaraRibbonPaletteButton::RedrawIcons()
{
    // An in-place gallery opens its popup from its More icon.
    CZaraPopupMenu* pPopup = m_pPopupMenu;
    if (pPopup == nullptr) {
        if (CZaraRibbonPaletteIcon* pMore = GetNavigationIcon(CZaraRibbonPaletteIcon::kMore))
            pPopup = pMore->GetPopupMenu();
    }
    // With a popup open, the popup and its children are repainted at once; the icons in the panel
    // are redrawn one by one only when there is none.
    if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr) {
        pPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return;
    }
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
        m_arIcons[i]->Redraw();
}

// ---- item strings

namespace {

CString ItemStringPart(const CStringArray& arStrings, int nItem, int nPart)
{
    CString str;
    // An item without a string gives an empty result, as does a part the string doesn't have.
    if (nItem >= 0 && nItem < arStrings.GetSize())
        AfxExtractSubString(str, arStrings[nItem], nPart, L'\n');
    return str;
}

}  // namespace

CString CZaraRibbonPaletteButton::GetItemToolTip(const CZaraRibbonPaletteIcon* pIcon) const
{
    CString str;
    if (pIcon == nullptr)
        return str;
    switch (pIcon->GetIndex()) {
    case CZaraRibbonPaletteIcon::kMore:
        str.LoadString(IDS_ZARA_RIBBON_MORE);
        return str;
    case CZaraRibbonPaletteIcon::kRowUp:
    case CZaraRibbonPaletteIcon::kRowDown: {
        CString strFormat;
        // The scroll limit plus the visible rows is the total number of rows: 2 + 2 = 4 in a
        // gallery that shows 2 of 4. Rows are counted from 1 for the user, so at offset 1 the tip
        // gets 2, 3 and 4.
        const int nTotal = m_nScrollTotal + m_nRows;
        if (m_nRows == 1) {
            strFormat.LoadString(IDS_ZARA_RIBBON_ROW);
            str.Format(strFormat, m_nScrollOffset + 1, nTotal);
        } else {
            strFormat.LoadString(IDS_ZARA_RIBBON_ROWS);
            str.Format(strFormat, m_nScrollOffset + 1, m_nScrollOffset + m_nRows, nTotal);
        }
        return str;
    }
    default:
        return ItemStringPart(m_arToolTips, pIcon->GetIndex(), 0);
    }
}

CString CZaraRibbonPaletteButton::GetItemDescription(const CZaraRibbonPaletteIcon* pIcon) const
{
    if (pIcon == nullptr)
        return CString();
    if (pIcon->IsNavigationButton())
        return m_strDescription;
    return ItemStringPart(m_arToolTips, pIcon->GetIndex(), 1);
}

CString CZaraRibbonPaletteButton::GetItemLabel(const CZaraRibbonPaletteIcon* pIcon) const
{
    if (pIcon == nullptr || pIcon->IsNavigationButton())
        return CString();
    CString str = ItemStringPart(m_arToolTips, pIcon->GetIndex(), 2);
    // An item with no third part is labelled with its tooltip text.
    return str.IsEmpty() ? ItemStringPart(m_arToolTips, pIcon->GetIndex(), 0) : str;
}

// ---- the popup gallery

void CZaraRibbonPaletteButton::OnShowPopupMenu()
{
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr && m_pParentControl != nullptr) {
        pBar = FindMainRibbonBar();
        if (pBar != nullptr)
            SetParentRibbonBar(pBar);
    }
    CWnd* pWndOwner = GetAccParentWnd();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || pWndOwner == nullptr || pWndOwner->GetSafeHwnd() == nullptr)
        return;
    // The application, told that a menu opens, may close the popup that
    // hosts this gallery, and this gallery with it.
    const HWND hwndHost = pWndOwner->GetSafeHwnd();
    CZaraBaseRibbonElement::OnShowPopupMenu();
    if (!::IsWindow(hwndHost))
        return;

    const BOOL bRTL = (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (m_arIcons.GetSize() == 0)
        CreateIcons();
    const int nStored = GetLastSelectedItem(GetSelectionKey());
    // The selection may have been changed by another gallery with the same key since the last
    // opening.
    if (nStored >= 0)
        SelectItem(nStored);

    const BOOL bButtonMode = IsButtonMode();
    CZaraBaseRibbonElement* pParentElement = this;
    if (!bButtonMode) {
        if (CZaraRibbonPaletteIcon* pMore = GetNavigationIcon(CZaraRibbonPaletteIcon::kMore))
            pParentElement = pMore;
    }

    auto* pPopup = new CZaraRibbonPanelMenu(this);
    pPopup->SetParentRibbonElement(pParentElement);
    CZaraRibbonPanelMenuBar& menuBar = pPopup->GetRibbonBar();
    menuBar.m_bButtonMenuMode = TRUE;

    CRect rect = GetRect();
    pWndOwner->ClientToScreen(&rect);
    // The popup hangs from the right edge when the layout runs right to left. For a gallery inside
    // a menu it opens beside the item, at its top, on the opposite edge.
    int x = bRTL ? rect.right : rect.left;
    int y = rect.bottom;
    if (GetMenuPanelFlag()) {
        x = bRTL ? rect.left : rect.right;
        y = rect.top;
    } else if (!bButtonMode) {
        // Over the gallery in the panel.
        y = rect.top + 3;
    }

    int cxPreferred = 0;
    const CSize sizeIcon = GetIconSize();
    if (m_bItemTextMode) {
        // The popup has no window yet, so the texts are measured in a DC of the bar, with the
        // bar's font or, for a gallery in a control, the global regular font.
        CClientDC dc(pBar);
        CFont* pFont = m_pParentControl != nullptr ? nullptr : pBar->GetFont();
        CFont* pOldFont = dc.SelectObject(pFont != nullptr ? pFont : &g_globalData.m_fontRegular);
        for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
            if (m_arIcons[i]->IsKindOf(RUNTIME_CLASS(CZaraRibbonPaletteIcon)))
                cxPreferred = std::max<int>(cxPreferred, m_arIcons[i]->GetRegularSize(&dc).cx);
        }
        // The old font goes back before the DC is destroyed at the end of the block.
        dc.SelectObject(pOldFont);
        // Leaves room for a vertical scroll bar, so that it doesn't cut into the widest text.
        cxPreferred += ::GetSystemMetrics(SM_CXVSCROLL);
        if (m_pParentControl != nullptr)
            cxPreferred = std::max<int>(cxPreferred, GetRect().Width());
    } else {
        const int m = m_bSmallIcons ? 0 : 4;
        int nColumns = m_nMenuColumns;
        if (nColumns < 1) {
            if (m_bSmallIcons)
                nColumns = m_nPreferredColumns >= 1 ? m_nPreferredColumns : 10;
            else
                nColumns = std::max(4, bButtonMode ? 4 : m_nPanelColumns);
        }
        // Without a set column count, small icons get the preferred number or 10, large ones at
        // least 4. Large 48 pixel icons in 4 columns give 4 * (48 + 8) = 224 pixels.
        cxPreferred = nColumns * (sizeIcon.cx + 2 * m);
    }
    menuBar.SetPreferredSize(cxPreferred, 0);

    if (!pPopup->Create(pWndOwner, x, y, nullptr, FALSE, TRUE))
        return;  // a popup that failed disposes of itself
    // Done only after Create succeeds, so that the element never holds a menu that has disposed of
    // itself.
    pParentElement->SetDroppedDown(pPopup);
    m_bMenuNoticeSent = FALSE;
    // A popup cut to fit the screen lays the gallery out again in the room
    // it got, so that the items below the gallery stay in view.
    if (pPopup->GetSafeHwnd() != nullptr && pPopup->IsTruncated())
        pPopup->RecalcLayoutKeepingSize();
}
