#pragma once
// A dialog control that looks like a drop-down list: its face shows the
// selected item of a ribbon gallery with a drop arrow, and a click opens the
// gallery under it as a one-column list. The gallery lends itself the
// control's window and id: a chosen item reaches the parent as WM_COMMAND
// with the control's id.

#include "CZaraMenuButton.h"
#include "CZaraRibbonPaletteButton.h"

class CZaraRibbonComboGalleryCtrl : public CZaraMenuButton {
    DECLARE_DYNCREATE(CZaraRibbonComboGalleryCtrl)

public:
    CZaraRibbonComboGalleryCtrl();
    ~CZaraRibbonComboGalleryCtrl() override;

    void OnDrawText(CDC* pDC, const CRect& rect, UINT uiState) override;
    void OnShowMenu() override;

    // Loads the item images (square of the width when the strip holds its
    // images one by one, else as high as the bitmap); 0 only clears.
    void SetImages(UINT uiImagesResID, int cxImage);
    // "text\ndescription"; the new item's index.
    int AddItem(LPCTSTR lpszText, int nImageIndex = -1);
    // An extra command above or below the list in the popup.
    void AddSubItem(UINT uiCmdID, LPCTSTR lpszText, BOOL bOnTop = FALSE);
    void RemoveAll();

    CZaraRibbonPaletteButton& GetGallery() { return m_gallery; }
    int GetSelectedItem() const { return m_gallery.GetSelectedItem(); }
    void SelectItem(int nItem) { m_gallery.SelectItem(nItem); }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

public:
    CZaraRibbonPaletteButton m_gallery;
    BOOL m_bHasDescriptions;
};
