/*
 * Puts a ribbon gallery behind an ordinary button: the rows are held in the member m_gallery, a
 * click drops them as a popup, and the button's face shows the selected one. SetImages empties the
 * gallery, so it has to come before AddItem. AddItem and AddSubItem fill the gallery, and
 * RemoveAll empties it again. OnShowMenu ties the gallery to this control before opening it, and
 * OnDrawText borrows the gallery's own drawing so that the face looks like a row of the list.
 */
#include "CZaraRibbonComboGalleryCtrl.h"

#include "CZaraGlobalData.h"
#include "CZaraRibbonLabel.h"
#include "CZaraRibbonPaletteIcon.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"
#include "ZaraRibbonStateImages.h"

#include <afxext.h>

IMPLEMENT_DYNCREATE(CZaraRibbonComboGalleryCtrl, CZaraMenuButton)

BEGIN_MESSAGE_MAP(CZaraRibbonComboGalleryCtrl, CZaraMenuButton)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CZaraRibbonComboGalleryCtrl::CZaraRibbonComboGalleryCtrl() : m_bHasDescriptions(FALSE)
{
    // One column with text makes the gallery a plain list.
    m_gallery.m_nMenuColumns = 1;
    m_gallery.m_bItemTextMode = TRUE;
    m_bFocusFrame = FALSE;
}

CZaraRibbonComboGalleryCtrl::~CZaraRibbonComboGalleryCtrl() = default;

void CZaraRibbonComboGalleryCtrl::SetImages(UINT uiImagesResID, int cxImage)
{
    m_gallery.Clear();
    if (uiImagesResID == 0)
        return;
    CZaraToolBarImages& images = m_gallery.GetImages();
    if (!images.Load(uiImagesResID))
        return;
    // Vector images are square; a bitmap strip is one row of images as
    // high as the bitmap.
    int cyImage = cxImage;
    // A strip of 16-pixel-wide images whose bitmap is 24 high gets images of 16 by 24. If no
    // height can be read, the images stay square.
    const BOOL bBitmapStrip = !images.IsAllSvg();
    if (bBitmapStrip) {
        BITMAP bmp = {};
        if (HBITMAP hbmp = images.GetImageWell())
            ::GetObject(hbmp, sizeof(bmp), &bmp);
        if (bmp.bmHeight > 0)
            cyImage = bmp.bmHeight;
    }
    // Only a bitmap strip is counted again from its width: a vector strip's
    // hidden bitmap was made at the old size and would lose images.
    images.SetImageSize(CSize(cxImage, cyImage), bBitmapStrip);
    // The width is given unscaled, so scaling comes last; done earlier, it would make cxImage the
    // wrong step for cutting the strip.
    if (g_globalData.m_bScaling && g_globalData.m_dblScale != 1.0) {
        zara::ribbon::RefreshStateImages(images, m_gallery.m_clrImagesFace);
        images.ScaleImages(g_globalData.m_dblScale);
    }
}

int CZaraRibbonComboGalleryCtrl::AddItem(LPCTSTR lpszText, int nImageIndex)
{
    CString strText = lpszText != nullptr ? lpszText : L"";
    CString strDescription;
    // The first line feed parts the text from its description: "Red\nWarm" gives the text Red and
    // the description Warm. Further line feeds stay in the description.
    const int nLineFeed = strText.Find(L'\n');
    if (nLineFeed >= 0) {
        strDescription = strText.Mid(nLineFeed + 1);
        strText = strText.Left(nLineFeed);
    }
    const int nIndex = m_gallery.m_nIcons++;
    auto* pIcon = new CZaraRibbonPaletteIcon(&m_gallery, nIndex);
    pIcon->CZaraBaseRibbonElement::SetText(strText);
    pIcon->SetImageIndex(nImageIndex);
    if (!strDescription.IsEmpty() || m_bHasDescriptions) {
        // Once one row has a description, a row without one gets a single space, since an empty
        // string would not count as a description.
        pIcon->m_strDescription = strDescription.IsEmpty() ? CString(L" ") : strDescription;
        if (!m_bHasDescriptions) {
            // Every row takes the two-line layout.
            for (INT_PTR i = 0; i < m_gallery.m_arIcons.GetSize(); ++i)
                m_gallery.m_arIcons[i]->m_strDescription = L" ";
            m_bHasDescriptions = TRUE;
        }
    }
    // The selection may have been set before its row existed, so it is compared as each row is
    // added.
    pIcon->SetChecked(nIndex == m_gallery.GetSelectedItem());
    m_gallery.m_arIcons.Add(pIcon);
    return nIndex;
}

void CZaraRibbonComboGalleryCtrl::AddSubItem(UINT uiCmdID, LPCTSTR lpszText, BOOL bOnTop)
{
    auto* pButton = new CZaraRibbonButton(uiCmdID, lpszText);
    // The command is the dialog's, as the control's own notices are.
    pButton->SetTargetFrame(GetSafeHwnd() != nullptr ? GetParent() : nullptr);
    m_gallery.AddSubItem(pButton, -1, bOnTop);
}

void CZaraRibbonComboGalleryCtrl::RemoveAll()
{
    m_gallery.Clear();
    m_gallery.RemoveAllSubItems();
    // The selection is an index into the rows just removed and would otherwise pick one of the
    // next rows added.
    m_gallery.m_nSelected = -1;
    m_bHasDescriptions = FALSE;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraRibbonComboGalleryCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    // The base handler is not called, so the focus is taken here, and the list opens on the press
    // rather than on the release.
    SetFocus();
    OnShowMenu();
}

void CZaraRibbonComboGalleryCtrl::OnShowMenu()
{
    if (m_gallery.GetItemCount() == 0)
        return;
    // A second click closes the list: the gallery's own popup goes.
    if (m_gallery.GetPopupMenu() != nullptr || m_gallery.IsDroppedDown()) {
        m_gallery.ClosePopup();
        return;
    }
    // The host id and parent control are set at each opening, before the popup exists, so that
    // notices carry this control's id.
    m_gallery.SetHostID(GetDlgCtrlID());
    m_gallery.SetNotifyByHostID(TRUE);
    m_gallery.m_pParentControl = this;
    m_gallery.SetButtonMode(TRUE);
    m_gallery.OnShowPopupMenu();
}

void CZaraRibbonComboGalleryCtrl::OnDrawText(CDC* pDC, const CRect& rect, UINT /*uiState*/)
{
    const BOOL bEnabled = GetSafeHwnd() == nullptr || IsWindowEnabled();
    const int cxArrow = MenuGlyphSet::GetSize().cx;
    CRect rectItem = rect;
    rectItem.right -= cxArrow + 8;

    // Captions do not count as items.
    CZaraRibbonPaletteIcon* pIcon = nullptr;
    // Finds the cell of the selected item. With the cells caption, A, B and selection 1, the
    // caption is skipped, A counts as 0 and B matches. With no selection the loop does not run and
    // only the arrow is drawn.
    for (int nItem = 0, i = 0; m_gallery.GetSelectedItem() >= 0 && i < m_gallery.GetCellCount(); ++i) {
        CZaraBaseRibbonElement* pCell = m_gallery.GetCell(i);
        if (pCell->IsKindOf(RUNTIME_CLASS(CZaraRibbonLabel)))
            continue;
        if (nItem++ == m_gallery.GetSelectedItem()) {
            pIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pCell);
            break;
        }
    }
    if (pIcon != nullptr) {
        CFont* pOldFont = pDC->SelectObject(&g_globalData.m_fontRegular);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const int cy = pIcon->GetRegularSize(pDC).cy;
        // Centres the row: a 20-pixel row in a 30-pixel face starts 5 down.
        rectItem.top += (rectItem.Height() - cy) / 2;
        rectItem.bottom = rectItem.top + cy;

        CZaraToolBarImages& images = m_gallery.GetImages();
        CZaraDrawState ds;
        const BOOL bImages = images.GetCount() > 0;
        if (bImages) {
            zara::ribbon::RefreshStateImages(images, m_gallery.m_clrImagesFace);
            images.PrepareDraw(ds, images.GetImageSize().cx, images.GetImageSize().cy);
        }
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        COLORREF clrText = m_clrCaption;
        const BOOL bWasDisabled = m_gallery.m_bIsDisabled;
        if (!bEnabled) {
            clrText = pLook->GetRibbonGalleryTextColorDisabled(TRUE);
            // The gallery is marked disabled only for this draw, and its own state is put back
            // right after it.
            m_gallery.m_bIsDisabled = TRUE;
        }
        if (clrText == (COLORREF)-1)
            clrText = UseVisualManagerLook() ? pLook->GetRibbonGalleryTextColorDisabled(FALSE) : g_globalData.m_clrBtnText;
        m_gallery.OnDrawPaletteIcon(pDC, rectItem, pIcon->GetImageIndex(), pIcon, clrText);
        m_gallery.m_bIsDisabled = bWasDisabled;
        if (bImages)
            images.EndDraw(ds);
        pDC->SetBkMode(nOldMode);
        pDC->SelectObject(pOldFont);
    }

    CRect rectArrow = rect;
    // The arrow takes the same strip, its width plus 8, that was kept free of the item above.
    rectArrow.left = rectArrow.right - cxArrow - 8;
    MenuGlyphSet::Draw(pDC, m_bMenuToRight ? 14 : 13, rectArrow,
                       bEnabled ? MenuGlyphSet::StateBlack : MenuGlyphSet::StateGray);
}
