/*
 * Gives one gallery cell its behaviour by overriding the ribbon button's hooks for size, drawing,
 * mouse, keyboard, key tips and accessibility. The sign of m_nIndex picks the role, and the small
 * predicates test it. The cell holds a pointer to its gallery, which can be null, and flags for
 * its place within the row and among the rows.
 */
#pragma once
// One cell of a gallery: an item (index 0 and up) or one of its three
// navigation buttons (-1 row up, -2 row down, -3 more). An item shows the
// gallery's selection through its checked state.

#include "CZaraRibbonButton.h"

class CZaraRibbonPaletteButton;

class CZaraRibbonPaletteIcon : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CZaraRibbonPaletteIcon)

public:
    enum { kRowUp = -1, kRowDown = -2, kMore = -3 };

    // The default arguments supply the constructor without arguments that DECLARE_DYNCREATE needs.
    // An icon created that way is passed a null gallery and index 0.
    explicit CZaraRibbonPaletteIcon(CZaraRibbonPaletteButton* pOwner = nullptr, int nIndex = 0);
    ~CZaraRibbonPaletteIcon() override;

    CWnd* GetAccParentWnd() override;
    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;
    CString GetToolTipText() const override;
    CString GetDescription() const override;
    CSize GetRegularSize(CDC* pDC) override;
    // The compact and intermediate sizes equal the regular one, so a cell does not get smaller
    // when a smaller form is asked for.
    CSize GetCompactSize(CDC* pDC) override { return GetRegularSize(pDC); }
    CSize GetIntermediateSize(CDC* pDC) override { return GetRegularSize(pDC); }
    void OnAfterChangeRect(CDC* pDC) override;
    BOOL CanBeAddedToQuickAccessToolBar() const override { return TRUE; }
    BOOL IsAutoRepeatMode(int& nDelay) const override;
    BOOL OnAutoRepeat() override;
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnAddToQAToolbar(CZaraRibbonQuickAccessToolbar& qat) override;
    UINT GetID() const override;
    CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
    BOOL IsKeyTipFromText() const override;
    void OnLButtonDown(CPoint point) override;
    void OnHighlight(BOOL bHighlight) override;
    BOOL OnProcessKey(UINT nChar) override;
    void OnClick(CPoint point) override;

    virtual CString GetLabel() const;

    void UpdateCheckRect();
    void SetCheckBoxState(BOOL bChecked, BOOL bRedraw = TRUE);
    // The check box has its own field, apart from m_nCheck, which SetChecked writes.
    BOOL GetCheckBoxState() const { return m_bCheckBoxState; }
    const CRect& GetCheckBoxRect() const { return m_rectCheckBox; }
    BOOL IsRowUpButton() const { return m_nIndex == kRowUp; }
    BOOL IsMoreButton() const { return m_nIndex == kMore; }
    BOOL IsNavigationButton() const { return m_nIndex < 0; }
    // The menu glyph a navigation button shows; -1 for a gallery item.
    int GetNavigationGlyph() const;
    int GetIndex() const { return m_nIndex; }
    int GetImageIndex() const { return m_nImageIndex; }
    void SetImageIndex(int nIndex) { m_nImageIndex = nIndex; }
    CZaraRibbonPaletteButton* GetPalette() const { return m_pOwner; }
    // Any nonzero value is stored as 1. Nothing is redrawn here, so the caller has to see to that.
    void SetChecked(BOOL bSet) { m_nCheck = bSet ? 1 : 0; }
    void SetDisabled(BOOL bSet) { m_bIsDisabled = bSet; }
    void SetFocused(BOOL bSet) { m_bIsFocused = bSet; }

protected:
    CZaraRibbonPaletteIcon* GetOriginIcon();

public:
    // ---- fields, in their declared order
    int m_nIndex;
    int m_nImageIndex;
    CZaraRibbonPaletteButton* m_pOwner;
    BOOL m_bIsFirstInRow;
    BOOL m_bIsLastInRow;
    BOOL m_bIsFirstRow;
    BOOL m_bIsLastRow;
    BOOL m_bCheckBoxState;
    CRect m_rectCheckBox;
};
