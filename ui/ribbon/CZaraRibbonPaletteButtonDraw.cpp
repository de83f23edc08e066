// The gallery's drawing, copies, key tips, accessibility and the state
// queries it answers from its cells.

#include "CZaraRibbonPaletteButton.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonPaletteIcon.h"
#include "CZaraVisualManager.h"
#include "ZaraRibbonStateImages.h"

#include <algorithm>

BOOL CZaraRibbonPaletteButton::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    // The base fills the record first; the role is set after it, so that the drop-down grid
    // replaces whatever role the base gave.
    if (!CZaraRibbonButton::FillAccessibleData(pParent, data))
        return FALSE;
    data.m_nRole = ROLE_SYSTEM_BUTTONDROPDOWNGRID;
    return TRUE;
}

void CZaraRibbonPaletteButton::SetParentCategory(CZaraRibbonCategory* pParent)
{
    CZaraRibbonButton::SetParentCategory(pParent);
    // A cell takes its category from the gallery only while it is being constructed, so cells that
    // already exist must be told of a later change here.
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
        m_arIcons[i]->SetParentCategory(pParent);
}

// Makes this gallery a working duplicate of another: settings and item strings are copied, while
// the cells are built afresh. A setting added to the class needs a line here too, or copies fall
// back to their own value.
void CZaraRibbonPaletteButton::CopyFrom(const CZaraBaseRibbonElement& s)
{
    CZaraRibbonButton::CopyFrom(s);
    // A source that is not a gallery gives its base part only, and the cells and images here stay
    // as they were.
    CZaraRibbonPaletteButton* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonPaletteButton, const_cast<CZaraBaseRibbonElement*>(&s));
    if (pSrc == nullptr)
        return;
    // The old cells go before the settings they were built from change. CreateIcons runs only when
    // the item count, groups and strings are all in place.
    RemoveIcons();
    m_imagesPalette.Clear();
    pSrc->m_imagesPalette.CopyTo(m_imagesPalette);
    m_bSmallIcons = pSrc->m_bSmallIcons;
    m_nSelected = pSrc->m_nSelected;
    m_bMenuResize = pSrc->m_bMenuResize;
    m_bMenuResizeVert = pSrc->m_bMenuResizeVert;
    m_nMenuColumns = pSrc->m_nMenuColumns;
    m_nHostID = pSrc->m_nHostID;
    m_bIsButtonMode = pSrc->m_bIsButtonMode;
    m_bShowSelectedImage = pSrc->m_bShowSelectedImage;
    m_bShowSelectedText = pSrc->m_bShowSelectedText;
    m_nPanelColumns = pSrc->m_nPanelColumns;
    m_nPreferredColumns = pSrc->m_nPreferredColumns;
    m_bIsOwnerDraw = pSrc->m_bIsOwnerDraw;
    m_bFillOwnerDrawBackground = pSrc->m_bFillOwnerDrawBackground;
    m_nIcons = pSrc->m_nIcons;
    m_bMenuImageColumn = pSrc->m_bMenuImageColumn;
    m_bItemTextMode = pSrc->m_bItemTextMode;
    m_bMarkImageOnly = pSrc->m_bMarkImageOnly;
    m_bDrawDisabledItems = pSrc->m_bDrawDisabledItems;
    m_bItemCheckBoxes = pSrc->m_bItemCheckBoxes;
    m_bCheckBoxOverImage = pSrc->m_bCheckBoxOverImage;
    m_nCheckBoxCorner = pSrc->m_nCheckBoxCorner;
    m_bItemCaptions = pSrc->m_bItemCaptions;
    m_nCaptionAlignment = pSrc->m_nCaptionAlignment;
    m_clrCaption = pSrc->m_clrCaption;
    m_arGroupNames.Copy(pSrc->m_arGroupNames);
    m_arGroupLen.Copy(pSrc->m_arGroupLen);
    m_arToolTips.Copy(pSrc->m_arToolTips);
    m_arItemData.Copy(pSrc->m_arItemData);
    m_arKeys.Copy(pSrc->m_arKeys);
    CreateIcons();
    // Check box states live in the cells and not in the copied arrays, so they are carried over
    // cell by cell. Positions correspond only when both galleries have the same number of cells;
    // otherwise no state is copied.
    if (m_bItemCheckBoxes && m_arIcons.GetSize() == pSrc->m_arIcons.GetSize()) {
        for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
            CZaraRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, m_arIcons[i]);
            CZaraRibbonPaletteIcon* pFrom = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pSrc->m_arIcons[i]);
            if (pIcon != nullptr && pFrom != nullptr)
                pIcon->m_bCheckBoxState = pFrom->m_bCheckBoxState;
        }
    }
}

// ---- drawing

void CZaraRibbonPaletteButton::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    if (IsButtonMode()) {
        // The base draws the button from m_strText, so the selected item's text is lent to it for
        // this one call and the button's own text is put back afterwards. An item with neither
        // text nor label lends a single blank.
        const CString strSaved = m_strText;
        if (m_bShowSelectedText && m_nSelected >= 0) {
            if (CZaraRibbonPaletteIcon* pIcon = GetItemIcon(m_nSelected)) {
                CString strText = pIcon->GetText();
                if (strText.IsEmpty())
                    strText = GetItemLabel(pIcon);
                m_strText = strText.IsEmpty() ? CString(L" ") : strText;
            }
        }
        CZaraRibbonButton::OnDraw(pDC);
        m_strText = strSaved;
        return;
    }

    // The frame stands inside the gallery's rectangle: one from (0, 0) to (100, 60) gets a border
    // from (1, 3) to (97, 57).
    CRect rectBorder = m_rect;
    rectBorder.DeflateRect(1, 3);
    rectBorder.right -= 2;
    CZaraVisualManager::GetInstance()->OnDrawRibbonPaletteBorder(pDC, this, rectBorder);

    const BOOL bImages = m_imagesPalette.GetCount() > 0;
    CZaraDrawState ds;
    // The images are prepared once for the whole run of cells, because each item ends in
    // OnDrawPaletteIcon, which draws from m_imagesPalette without preparing it. EndDraw sits under
    // the same condition, so the two calls stay paired.
    if (bImages) {
        zara::ribbon::RefreshStateImages(m_imagesPalette, m_clrImagesFace);
        const CSize sizeImage = GetItemImageSize();
        m_imagesPalette.PrepareDraw(ds, sizeImage.cx, sizeImage.cy);
    }
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
        m_arIcons[i]->OnDraw(pDC);
    if (bImages)
        m_imagesPalette.EndDraw(ds);
}

void CZaraRibbonPaletteButton::DrawImage(CDC* pDC, int nType, CRect rectImage)
{
    if (!m_bShowSelectedImage) {
        CZaraRibbonButton::DrawImage(pDC, nType, rectImage);
        return;
    }
    // The selected item's number serves directly as its image number, so a selection beyond the
    // image list draws nothing, as does no selection.
    if (m_bIsOwnerDraw || m_nSelected < 0 || m_nSelected >= m_imagesPalette.GetCount())
        return;
    if (nType == kLargeImage) {
        // A large button shows the selected image as an icon, made once per
        // selection: the selection change destroys it.
        if (m_hSelectedLargeIcon == nullptr) {
            // The extracted icon is only a step towards the kept one and is destroyed here;
            // m_hSelectedLargeIcon stays with the gallery for later draws. If either extraction
            // fails, the scaled drawing below is used instead.
            HICON hItem = m_imagesPalette.ExtractIcon(m_nSelected);
            if (hItem != nullptr) {
                CZaraToolBarImages imagesLarge;
                imagesLarge.SetImageSize(m_imagesPalette.GetImageSize());
                imagesLarge.AddIcon(hItem, TRUE);
                m_hSelectedLargeIcon = imagesLarge.ExtractIcon(0);
                ::DestroyIcon(hItem);
            }
        }
        if (m_hSelectedLargeIcon != nullptr) {
            DrawIcon(pDC, m_hSelectedLargeIcon, rectImage, TRUE, FALSE);
            return;
        }
    }
    // The selected item's image, scaled to fit the button's image place.
    const CSize sizeImage = m_imagesPalette.GetImageSize();
    // The image size is a divisor below, so a zero size must leave here.
    if (sizeImage.cx <= 0 || sizeImage.cy <= 0 || rectImage.IsRectEmpty())
        return;
    // The smaller ratio keeps the whole image visible in its proportions. A 64 by 48 image in a 32
    // by 32 place gets min(0.5, 0.67) = 0.5, becomes 32 by 24 and starts 4 below the top. Small
    // images are enlarged by the same rule.
    const double dScale = std::min((double)rectImage.Width() / sizeImage.cx, (double)rectImage.Height() / sizeImage.cy);
    const int cx = std::min(rectImage.Width(), (int)(sizeImage.cx * dScale));
    const int cy = std::min(rectImage.Height(), (int)(sizeImage.cy * dScale));
    CRect rectDraw(CPoint(rectImage.left + (rectImage.Width() - cx) / 2, rectImage.top + (rectImage.Height() - cy) / 2),
                   CSize(cx, cy));
    m_imagesPalette.DrawAligned(pDC, rectDraw, m_nSelected, ImageAlignHorzCenter, ImageAlignVertCenter,
                                CRect(0, 0, 0, 0), IsDisabled() ? 127 : 255);
}

// Draws the content of one item cell: its image and, in item text mode, its text to the right. An
// image index out of range leaves out the image but not the text.
void CZaraRibbonPaletteButton::OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex,
                                                 CZaraRibbonPaletteIcon* pIcon, COLORREF clrText)
{
    // No gallery window of ours draws owner-drawn items: a derived class does.
    if (m_bIsOwnerDraw && !m_bItemTextMode)
        return;
    // Takes off the 4 on each side that the icon's GetRegularSize added as 8 to the width and
    // height of a large cell; the two must change together.
    if (!m_bSmallIcons)
        rectIcon.DeflateRect(4, 4);
    const CSize sizeImage = m_imagesPalette.GetImageSize();
    if (nIconIndex >= 0 && nIconIndex < m_imagesPalette.GetCount()) {
        CPoint pt = rectIcon.TopLeft();
        if (m_bItemTextMode) {
            pt.x += DpiScaleValue(m_szMargin.cx / 2);
            // Only an image lower than the cell is centred; a taller one starts at the top, since
            // centring would push it above the cell.
            if (sizeImage.cy < rectIcon.Height())
                pt.y += (rectIcon.Height() - sizeImage.cy) / 2;
        }
        m_imagesPalette.Draw(pDC, pt.x, pt.y, nIconIndex, FALSE, IsDisabled());
    }
    if (!m_bItemTextMode || pIcon == nullptr)
        return;
    // Texts without images start at the margin.
    rectIcon.left += GetItemImageSize().cx + DpiScaleValue(3 * m_szMargin.cx);
    // A colour of -1 means that the device context keeps the one it has. clrOld then stays -1 as
    // well, and that tells the end of the method that there is nothing to restore.
    const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : (COLORREF)-1;
    DrawItemText(pDC, pIcon, rectIcon);
    if (clrOld != (COLORREF)-1)
        pDC->SetTextColor(clrOld);
}

// Measures what DrawItemText draws, so the two must agree on texts, fonts and margins or items
// will be cut off. With a description the size is the wider line by both heights and two margins:
// 16 and 14 high with a margin of 2 gives 34.
CSize CZaraRibbonPaletteButton::GetItemTextSize(CDC* pDC, CZaraRibbonPaletteIcon* pIcon)
{
    if (pIcon == nullptr)
        return CSize(0, 0);
    CString strText = pIcon->GetText();
    if (strText.IsEmpty())
        strText = pIcon->GetLabel();
    const CString strDescr = pIcon->GetDescription();
    if (strDescr.IsEmpty()) {
        const CSize size = pDC->GetTextExtent(strText);
        return CSize(size.cx, size.cy + 2 * pIcon->GetMargin().cy);
    }
    CFont* pOldFont = pDC->SelectObject(GetItemTitleFont());
    const CSize sizeText = pDC->GetTextExtent(strText);
    // A gallery shown by a control uses the shared regular font for the description; one in the
    // ribbon uses the font the caller had selected.
    if (m_pParentControl != nullptr)
        pDC->SelectObject(&g_globalData.m_fontRegular);
    else
        pDC->SelectObject(pOldFont);
    const CSize sizeDescr = pDC->GetTextExtent(strDescr);
    pDC->SelectObject(pOldFont);
    return CSize(std::max(sizeText.cx, sizeDescr.cx), sizeText.cy + sizeDescr.cy + 2 * m_szMargin.cy);
}

void CZaraRibbonPaletteButton::DrawItemText(CDC* pDC, CZaraRibbonPaletteIcon* pIcon, CRect rect)
{
    if (pIcon == nullptr)
        return;
    CString strText = pIcon->GetText();
    if (strText.IsEmpty())
        strText = pIcon->GetLabel();
    const CString strDescr = pIcon->GetDescription();
    if (strDescr.IsEmpty()) {
        pIcon->DoDrawText(pDC, strText, rect, DT_SINGLELINE | DT_VCENTER);
        return;
    }
    CFont* pOldFont = pDC->SelectObject(GetItemTitleFont());
    // The height returned for the title places the description one margin below it, so the title
    // is drawn at the top and not centred.
    const int nTextHeight = pIcon->DoDrawText(pDC, strText, rect, DT_SINGLELINE);
    if (m_pParentControl != nullptr)
        pDC->SelectObject(&g_globalData.m_fontRegular);
    else
        pDC->SelectObject(pOldFont);
    rect.top += nTextHeight + m_szMargin.cy;
    pIcon->DoDrawText(pDC, strDescr, rect, DT_SINGLELINE);
    pDC->SelectObject(pOldFont);
}

// The font returned belongs to the bar or to the global data, so callers select it but must not
// delete it. A bar without a window or without a created bold font falls back to the shared one.
CFont* CZaraRibbonPaletteButton::GetItemTitleFont() const
{
    // A gallery in the ribbon titles its items in the bar's bold font; one
    // shown by a control, in the shared one.
    CZaraRibbonBar* pBar = m_pParentControl == nullptr ? GetParentRibbonBar() : nullptr;
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->GetBoldFont().GetSafeHandle() != nullptr)
        return &pBar->GetBoldFont();
    return &g_globalData.m_fontBold;
}

// ---- state queries answered by the cells

CZaraBaseRibbonElement* CZaraRibbonPaletteButton::GetPressed()
{
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
        if (CZaraBaseRibbonElement* pElem = m_arIcons[i]->GetPressed())
            return pElem;
    }
    return nullptr;
}

CZaraBaseRibbonElement* CZaraRibbonPaletteButton::GetDroppedDown()
{
    // The popup may hang on the "more" button and not on the gallery, so that button is asked
    // first.
    CZaraRibbonPaletteIcon* pMore = GetNavigationIcon(CZaraRibbonPaletteIcon::kMore);
    if (pMore != nullptr && pMore->GetPopupMenu() != nullptr)
        return pMore;
    return CZaraRibbonButton::GetDroppedDown();
}

CZaraBaseRibbonElement* CZaraRibbonPaletteButton::GetHighlighted()
{
    if (IsButtonMode())
        return CZaraRibbonButton::GetHighlighted();
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
        if (CZaraBaseRibbonElement* pElem = m_arIcons[i]->GetHighlighted())
            return pElem;
    }
    return nullptr;
}

void CZaraRibbonPaletteButton::GetVisibleElements(CZaraRibbonElementArray& arElements)
{
    // The key tips and the keyboard walk of a category take an in-place
    // gallery as one element: its key tip opens the whole gallery.
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (IsButtonMode() || (pBar != nullptr && pBar->IsCollectingForKeyboard())) {
        arElements.Add(this);
        return;
    }
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
        // Cells with an empty rectangle have no place on the screen at the moment and are left
        // out.
        if (!m_arIcons[i]->GetRect().IsRectEmpty())
            arElements.Add(m_arIcons[i]);
    }
}

CRect CZaraRibbonPaletteButton::GetKeyTipRect(CDC* pDC, BOOL bIsMenu)
{
    if (IsButtonMode())
        return CZaraRibbonButton::GetKeyTipRect(pDC, bIsMenu);
    const CSize size = GetKeyTipSize(pDC);
    CZaraRibbonPaletteIcon* pMore = GetNavigationIcon(CZaraRibbonPaletteIcon::kMore);
    if (pMore != nullptr && !pMore->GetRect().IsRectEmpty()) {
        const CRect rectMore = pMore->GetRect();
        // The tip starts at the button's middle and 3 above its bottom edge: for a button from
        // (100, 40) to (115, 60) that is (107, 57).
        return CRect(CPoint(rectMore.CenterPoint().x, rectMore.bottom - 3), size);
    }
    // With no visible "more" button the tip is centred on the gallery's lower right corner.
    return CRect(CPoint(m_rect.right - size.cx / 2, m_rect.bottom - size.cy / 2), size);
}

BOOL CZaraRibbonPaletteButton::OnKey(BOOL /*bIsMenuKey*/)
{
    // A key tip always opens the whole gallery.
    return CZaraRibbonButton::OnKey(TRUE);
}

void CZaraRibbonPaletteButton::OnRTLChanged(BOOL bIsRTL)
{
    CZaraRibbonButton::OnRTLChanged(bIsRTL);
    m_imagesPalette.MirrorAll();
}

// The "more" button shows the keyboard focus for the whole gallery. The gallery's own m_bIsFocused
// is not touched here, so a caller that needs it changed does so itself.
void CZaraRibbonPaletteButton::OnSetFocus(BOOL bSet)
{
    if (CZaraRibbonPaletteIcon* pMore = GetNavigationIcon(CZaraRibbonPaletteIcon::kMore)) {
        pMore->SetFocused(bSet);
        pMore->Redraw();
    }
}

void CZaraRibbonPaletteButton::OnEnable(BOOL bEnable)
{
    // The flag is written straight into each cell, because a cell's drawing and auto-repeat test
    // their own flag and not the gallery's.
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
        m_arIcons[i]->m_bIsDisabled = !bEnable;
}
