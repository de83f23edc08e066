#pragma once
// A split ribbon button that drops the list of actions to undo: moving down
// the list highlights every action from the first to the one under the
// mouse, a label under it counts them, and a click sends the command with
// that many actions chosen.

#include "CZaraRibbonPaletteButton.h"

class CZaraRibbonUndoButton : public CZaraRibbonPaletteButton {
    DECLARE_DYNCREATE(CZaraRibbonUndoButton)
public:
    CZaraRibbonUndoButton();
    CZaraRibbonUndoButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex = -1, int nLargeImageIndex = -1);
    ~CZaraRibbonUndoButton() override;

    // ---- overrides
    BOOL HasMenu() const override { return TRUE; }
    void OnShowPopupMenu() override;
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    LRESULT NotifyHighlightListItem(int nIndex) override;
    void OnClick(CPoint point) override;
    void EnableItemText(BOOL bShowText = TRUE, BOOL bMarkImageOnly = FALSE) override;
    CSize GetItemImageSize() const override { return m_sizeRow; }
    BOOL OnClickSubItem(CZaraBaseRibbonElement* pSubItem) override;
    void OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CZaraRibbonPaletteIcon* pIcon,
                           COLORREF clrText) override;

    // ---- the actions (the gallery's items follow them)
    void AddUndoAction(LPCTSTR lpszLabel);
    void CleanUpUndoList();
    int GetActionNumber() const { return m_nActionNumber; }
    const CStringArray& GetActions() const { return m_arLabels; }
    // The label's text for a number of actions.
    CString GetLabelText(int nCount) const;

protected:
    void CommonInit();

public:
    CString m_strCancel;
    CString m_strUndoOne;
    CString m_strUndoFmt;
    int m_nActionNumber;
    CStringArray m_arLabels;
    CSize m_sizeRow;
};

// The counting label under the undo list; clicking it closes the list.
class CZaraRibbonUndoLabel : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CZaraRibbonUndoLabel)
public:
    CZaraRibbonUndoLabel() = default;
    explicit CZaraRibbonUndoLabel(LPCTSTR lpszText);

    BOOL IsTabStop() const override { return FALSE; }
    void OnDraw(CDC* pDC) override;
};
