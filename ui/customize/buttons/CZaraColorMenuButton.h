#pragma once
// A toolbar or menu button that drops down a colour bar. The selected
// colour shows as a stripe under the image and is shared by command id:
// every colour button and every colour bar of one command show the same
// colour. Created by class record only.

#include "CZaraToolbarMenuButton.h"

#include <afxtempl.h>

class CZaraColorMenuButton : public CZaraToolbarMenuButton {
    DECLARE_SERIAL(CZaraColorMenuButton)
public:
    CZaraColorMenuButton();
    ~CZaraColorMenuButton() override;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CZaraToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    void AttachToParent(CWnd* pWndParent) override;
    int DrawAsListItem(CDC* pDC, CRect rect, BOOL bSelected) override;
    CZaraPopupMenu* CreatePopupMenu() override;
    // The popup holds a colour bar, not menu items.
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }

    // The colour of the button and of its command; with notify also of the
    // other buttons and the colour bars of the command.
    virtual void SetSelectedColor(COLORREF color, BOOL bNotify = TRUE);
    // The library's colour dialog, or the system's; TRUE with a colour.
    virtual BOOL RunColorDialog(COLORREF colorInitial, COLORREF& colorRes);

    COLORREF GetColor() const { return m_clrCurrent; }
    // The last colour set for a command; -1 when none.
    static COLORREF GetCommandColor(UINT uiCmd);
    // The system's colour dialog; tests replace it.
    static BOOL (*s_pfnSystemColorDialog)(COLORREF colorInitial, COLORREF& colorRes);
    // Lets the colour bars reach these buttons.
    static void RegisterWithColorBars();

    COLORREF m_clrCurrent;
    COLORREF m_clrAutomatic;
    CArray<COLORREF, COLORREF> m_arPaletteColors;
    CPalette m_palette;
    int m_nPaletteColumns;
    int m_nVertDockColumns;
    int m_nHorzDockRows;
    BOOL m_bShowAutomatic;
    BOOL m_bShowOther;
    BOOL m_bShowDocColors;
    CString m_strAutomaticLabel;
    CString m_strOtherLabel;
    CString m_strDocColorsLabel;
    BOOL m_bSystemColorDialog;

    static CMap<UINT, UINT, COLORREF, COLORREF> s_mapCommandColors;

protected:
    void DrawColorStripe(CDC* pDC, CZaraToolBarImages* pImages, BOOL bHighlight, BOOL bCustomizeMode);
};
