#pragma once
// The thin line between elements: vertical between the columns of a panel
// or the buttons of the quick access toolbar, horizontal between the items
// of a popup menu. It has no command and takes no focus.

#include "CZaraBaseRibbonElement.h"

class CZaraRibbonSeparator : public CZaraBaseRibbonElement {
    DECLARE_DYNCREATE(CZaraRibbonSeparator)
public:
    explicit CZaraRibbonSeparator(BOOL bIsHoriz = FALSE);
    ~CZaraRibbonSeparator() override;

    CSize GetRegularSize(CDC* pDC) override;
    BOOL IsSeparator() const override { return TRUE; }
    BOOL IsTabStop() const override { return FALSE; }
    BOOL CanBeAddedToQuickAccessToolBar() const override { return TRUE; }
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    int AddToListBox(CListBox* pWndListBox, BOOL bDeep) override;
    CZaraGridRow* AddToGrid(CZaraGridCtrl* pGrid, CZaraGridRow* pParentRow) override { return nullptr; }
    void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                      BOOL bHighlighted) override;
    void OnDraw(CDC* pDC) override;
    void OnAddToParentButton(CZaraBaseRibbonElement* pParent) override { m_bIsHoriz = TRUE; }

    BOOL IsHorizontal() const { return m_bIsHoriz; }

    // The label a customisation list shows for separators; the owner of a
    // list box may supply its own through this hook.
    static CString (*s_pfnSeparatorLabel)(CListBox* pWndListBox);

protected:
    BOOL m_bIsHoriz;
};
