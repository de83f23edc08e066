#pragma once
// The dropped list of a themed combo box: library-drawn scroll bars, items
// drawn by the combo, the empty list and the border by the look, and never
// taller than the monitor's work area when the combo spaces its items.

#include "afxwin.h"
#include "CZaraInternalScrollBarWrapper.h"

class CZaraComboBox;

class CZaraDropDownListBox : public TZaraInternalScrollBarWrapperWnd<CListBox> {
    DECLARE_DYNAMIC(CZaraDropDownListBox)
public:
    CZaraDropDownListBox();
    ~CZaraDropDownListBox() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    CZaraComboBox* m_pOwnerCombo;
    // Set by the scroll-bar engine at the first press on the list's bar,
    // cleared when the list closes.
    BOOL m_bFirstPress;

protected:
    BOOL IsComboThemed() const;
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcPaint();
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()
};
