#pragma once
// A cell that holds a colour (a VT_I4 COLORREF, -1 for automatic): it shows
// a box of the colour before the colour's hexadecimal text, edits the text
// in a masked edit and opens a colour popup from its button.

#include "CZaraGridItem.h"

class CColorPopup;

class CZaraGridColorItem : public CZaraGridItem {
    DECLARE_SERIAL(CZaraGridColorItem)
public:
    BOOL ReadFromArchive(CArchive& ar, BOOL bSkip) override;
    void WriteToArchive(CArchive& ar) override;
    explicit CZaraGridColorItem(COLORREF color = (COLORREF)-1, DWORD_PTR dwData = 0);
    // An open popup goes with the cell, without calling back into the grid.
    ~CZaraGridColorItem() override;

    // Stores the colour and the value together and repaints the cell; an
    // open editor shows the new text.
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_Color; }
    // The colours the popup offers and its columns.
    void SetColorPalette(const CArray<COLORREF, COLORREF>& colors) { m_Colors.Copy(colors); }
    const CArray<COLORREF, COLORREF>& GetColorPalette() const { return m_Colors; }
    void SetColumnsNumber(int nColumns) { m_nColumnsNumber = nColumns; }
    int GetColumnsNumber() const { return m_nColumnsNumber; }
    // The popup's automatic row and the colour an automatic cell shows; an
    // empty or disabled label means no row.
    void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    COLORREF GetAutomaticColor() const { return m_ColorAutomatic; }
    // The popup's row that opens a colour dialog: the library's, or the
    // standard one when bAltColorDlg is FALSE.
    void EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    CColorPopup* GetColorPopup() const { return m_pPopup; }
    // The popup closed: the button comes up and the editor takes the focus.
    void ForgetColorPopup();

    // "rrggbb" in lower case; an automatic colour has no text except the
    // automatic label while it is painted.
    CString FormatItem() override;
    void OnDraw(CDC* pDC, CRect rect) override;
    BOOL OnEdit(LPPOINT lptClick) override;
    // Three hexadecimal pairs make the colour; anything else automatic.
    BOOL UpdateValueFromEdit() override;
    void OnClickButton(CPoint point) override;
    // Not while the focus goes to the popup.
    BOOL AllowsFocusLossTo(CWnd* pWnd) const override;
    // Not while the popup is open.
    BOOL CanEndEdit() override { return m_pPopup == nullptr; }
    // The text part of the cell.
    CRect GetTooltipRect() const override;
    // The text right of a box filled with the colour, on paper.
    void OnPrintValue(CDC* pDC, CRect rect) override;

protected:
    // Around painting and printing: the automatic label while it paints.
    void SetPaintingAutomatic(BOOL bPainting);
    void AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin) override;

    COLORREF m_Color;
    COLORREF m_ColorAutomatic;
    CString m_strAutoColor;
    BOOL m_bStdColorDlg;
    CString m_strOtherColor;
    CColorPopup* m_pPopup;
    CArray<COLORREF, COLORREF> m_Colors;
    int m_nColumnsNumber;
    // Set only while an automatic colour is painted.
    BOOL m_bIsAutomaticColor;
};
