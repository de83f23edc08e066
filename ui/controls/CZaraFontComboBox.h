#pragma once
// An owner-drawn combo box of font names, each with a glyph of its font
// technology. Off a toolbar it fills itself from the registered font list
// and owns the descriptions of its items; on a toolbar the toolbar font
// combo button fills it and owns them.

#include "CZaraComboBox.h"
#include "CZaraToolBarImages.h"

class CZaraFontDesc;

class CZaraFontComboBox : public CZaraComboBox {
    DECLARE_DYNAMIC(CZaraFontComboBox)
public:
    CZaraFontComboBox();
    ~CZaraFontComboBox() override;

    // Fills the list with the fonts that pass the filters; FALSE on a toolbar.
    BOOL Setup(int nFontType = DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE,
               BYTE nCharSet = DEFAULT_CHARSET, BYTE nPitchAndFamily = 0);
    CZaraFontDesc* GetFontDesc(int nIndex) const;
    CZaraToolBarImages& GetFontTypeImages() { return m_Images; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCIS) override;
    CSize GetItemExtent(CDC* pDC, int nIndex) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    void Init();
    void ClearItems();
    void LoadFontTypeImages();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CZaraToolBarImages m_Images;
    BOOL m_bCreating;
};
