#pragma once
// A cell that is a check box, two-state (a VT_BOOL value) or three-state
// (VT_I4 0 unchecked, 1 checked, 2 indeterminate), with an optional label
// beside the box. It has no in-place editor: a click in the box, a blank
// or the accessible default action toggles it and reports the change.

#include "CZaraGridItem.h"

class CZaraGridCheckItem : public CZaraGridItem {
    DECLARE_SERIAL(CZaraGridCheckItem)
public:
    BOOL ReadFromArchive(CArchive& ar, BOOL bSkip) override;
    void WriteToArchive(CArchive& ar) override;
    explicit CZaraGridCheckItem(BOOL bChecked = FALSE, BOOL bThreeState = FALSE, LPCTSTR lpszLabel = nullptr);

    void Init() override;
    void InitFlags() override;

    // 0 unchecked, 1 checked, 2 indeterminate (three-state only).
    int GetCheck() const;
    // A three-state cell takes 0..2 (anything else is 0); a two-state one
    // is checked by 1 and unchecked by anything else. Reports the change.
    void SetCheck(int nState, BOOL bRedraw = TRUE);
    // The next state; FALSE (nothing changes) for a disabled or read-only
    // cell.
    BOOL ToggleCheck();
    BOOL IsThreeState() const { return m_bThreeState; }
    const CString& GetLabel() const { return m_strLabel; }
    void SetLabel(LPCTSTR lpszLabel, BOOL bRedraw = TRUE);

    // The label: the value has no text of its own (exports and sorting by
    // text see none).
    CString GetDisplayText() override { return m_strLabel; }
    CString FormatItem() override { return CString(); }
    void OnDraw(CDC* pDC, CRect rect) override;
    // On paper: a check mark, or a checkered box for the third state.
    void OnPrintValue(CDC* pDC, CRect rect) override;
    BOOL OnEditorMouseMessage(UINT uiMsg, CPoint point) override;
    BOOL OnTypeChar(UINT nChar) override;
    CString GetValueTooltip() override;
    // The label part of the cell with a label, else the whole cell.
    CRect GetTooltipRect() const override;
    BOOL HasNoInplaceEdit() const override { return TRUE; }

    // Child 1 is the check box.
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

protected:
    // The width of the box part of a cell with a label.
    int GetBoxWidth() const;

    CString m_strLabel;
    BOOL m_bThreeState;
};
