#pragma once
// A row of a toolbar's button list (the third level of its options
// popup): it stands for one button of the bar, checked while the button
// shows; choosing it hides or shows that button, or puts back a default
// button that was removed. The list also holds the reset row and, for bars
// with a sibling, the one-row/two-rows row.

#include "CZaraToolbarMenuButton.h"

class CZaraToolBar;

class CZaraCustomizeMenuButton : public CZaraToolbarMenuButton {
    DECLARE_DYNCREATE(CZaraCustomizeMenuButton)
public:
    // The command of rows without one of their own.
    static constexpr UINT kNoCommandId = static_cast<UINT>(-20);
    // The index of the reset row.
    static constexpr int kResetItemIndex = 17016;

    CZaraCustomizeMenuButton();
    CZaraCustomizeMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = nullptr,
                             BOOL bUserButton = FALSE);
    ~CZaraCustomizeMenuButton() override;

    // ---- overrides, in the base's order
    void CopyFrom(const CZaraToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL OnClickMenuItem() override;

    virtual void DrawCheckFrame(CDC* pDC, CRect rect, BOOL bHighlight);

    // Binds the row to the bar's button at iIndex (bExist) or to the
    // default button at iIndex that the bar no longer has.
    void SetItem(int iIndex, BOOL bExist, BOOL bAddSpr);
    // Redraws the bar whose lists are open, with its customise button.
    static void UpdateCustomizedBar();

    BOOL IsResetItem() const { return m_nIndex == kResetItemIndex; }

    int m_nIndex;
    BOOL m_bShow;
    BOOL m_bExist;
    BOOL m_bEnabled;
    BOOL m_bSiblingItem;
    // Kept as given; no row adds a separator of its own.
    BOOL m_bAddSpr;

    // The bar whose button lists are open.
    static CZaraToolBar* m_pCustomizedBar;

protected:
    void InitValues();
    // The bar's button at m_nIndex while the row stands for one on it.
    CZaraToolbarButton* BarButton() const;
    // The item bar after a change: the row repainted.
    void Invalidate();
};
