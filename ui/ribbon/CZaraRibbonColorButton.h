#pragma once
// A split ribbon button that shows the current colour as a bar under its
// image and drops a gallery of colour boxes, with document colours the
// application supplies, an automatic button and an other-colours button.

#include "CZaraRibbonPaletteButton.h"

#include <afxtempl.h>

class CZaraRibbonColorMenuButton;

class CZaraRibbonColorButton : public CZaraRibbonPaletteButton {
    DECLARE_DYNCREATE(CZaraRibbonColorButton)
public:
    CZaraRibbonColorButton();
    CZaraRibbonColorButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, COLORREF color = (COLORREF)-1);
    ~CZaraRibbonColorButton() override;

    // ---- overrides
    void DrawImage(CDC* pDC, int nType, CRect rectImage) override;
    BOOL HasMenu() const override { return TRUE; }
    void OnShowPopupMenu() override;
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    LRESULT NotifyHighlightListItem(int nIndex) override;
    void EnableItemText(BOOL bShowText = TRUE, BOOL bMarkImageOnly = FALSE) override;
    void OnClickIcon(CZaraRibbonPaletteIcon* pIcon) override;
    BOOL OnClickSubItem(CZaraBaseRibbonElement* pSubItem) override;
    CString GetItemToolTip(const CZaraRibbonPaletteIcon* pIcon) const override;
    int GetGroupOffset() const override { return 2; }
    void OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CZaraRibbonPaletteIcon* pIcon,
                           COLORREF clrText) override;

    // ---- its own
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_Color; }
    COLORREF GetHighlightedColor() const { return m_clrHighlighted; }
    // The colour of an item: the main colours, then the document colours; -1 beyond.
    COLORREF GetColorByIndex(int nIndex) const;
    // The palette's entries become the colours (null: the system's default 20).
    void SetPalette(CPalette* pPalette);
    void SetColorBoxSize(int cx, int cy);
    CSize GetColorBoxSize() const { return m_sizeBox; }
    void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE,
                               LPCTSTR lpszToolTip = nullptr, BOOL bOnTop = TRUE, BOOL bDrawBorder = FALSE);
    void EnableOtherButton(LPCTSTR lpszLabel, LPCTSTR lpszToolTip = nullptr);
    void SetDocumentColors(LPCTSTR lpszLabel, BOOL bRequest = TRUE);
    COLORREF GetAutomaticColor() const { return m_ColorAutomatic; }
    int GetColorCount() const { return (int)m_Colors.GetSize(); }
    int GetDocumentColorCount() const { return (int)m_DocumentColors.GetSize(); }
    void SetPlainImage(BOOL bSet) { m_bPlainImage = bSet; }

    // Picks a colour for the other-colours button: FALSE when cancelled.
    // The library's colour dialog, modal over the owner; tests put their own.
    static BOOL (*s_pfnPickColor)(CWnd* pOwner, COLORREF clrStart, COLORREF& clrResult);

protected:
    void CommonInit();
    void UpdateItemImageSize();
    // The menu bar the button is in, else its ribbon bar, when it has a window.
    CWnd* GetParentWnd() const;
    // The shade range that holds the item, or -1.
    int FindShadeRange(int nIndex) const;

public:
    COLORREF m_Color;
    COLORREF m_clrHighlighted;
    COLORREF m_ColorAutomatic;
    CArray<COLORREF, COLORREF> m_Colors;
    CArray<COLORREF, COLORREF> m_DocumentColors;
    BOOL m_bRequestDocumentColors;
    BOOL m_bHasAutomaticButton;
    BOOL m_bAutomaticButtonOnTop;
    BOOL m_bAutomaticButtonBorder;
    BOOL m_bHasOtherButton;
    CString m_strAutomaticButtonLabel;
    CString m_strAutomaticButtonToolTip;
    CString m_strOtherButtonLabel;
    CString m_strOtherButtonToolTip;
    CString m_strDocumentColorsLabel;
    CZaraRibbonColorMenuButton* m_pOtherButton;
    CZaraRibbonColorMenuButton* m_pAutoButton;
    BOOL m_bFixedColors;
    BOOL m_bPlainImage;
    CSize m_sizeBox;
    CArray<DWORD, DWORD> m_arShadeRanges;
};

// One of the two extra commands of the colour popup.
class CZaraRibbonColorMenuButton : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CZaraRibbonColorMenuButton)
public:
    enum { kAutomatic = 1, kOther = 2 };
    CZaraRibbonColorMenuButton() = default;
    CZaraRibbonColorMenuButton(CZaraRibbonColorButton* pOwner, int nKind, LPCTSTR lpszLabel, BOOL bChecked = FALSE);

    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;

    CZaraRibbonColorButton* m_pOwner = nullptr;
    int m_nKind = 0;
};
