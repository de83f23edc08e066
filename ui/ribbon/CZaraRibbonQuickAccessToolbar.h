#pragma once
// The quick access toolbar: copies of ribbon commands in one row followed
// by the customise button, which stays at the right end. Commands that do
// not fit are hidden by the row's layout; the customise button then opens
// a popup with them. Screen readers see one toolbar with its shown
// commands as children; key tips go by position.

#include "CZaraRibbonButton.h"
#include "CZaraRibbonButtonsGroup.h"

class CZaraRibbonQuickAccessToolbar;

// The button at the right end of the quick access toolbar: it opens the
// overflow popup, or asks the ribbon bar for its customise menu.
class CZaraRibbonQuickAccessCustomizeButton : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CZaraRibbonQuickAccessCustomizeButton)
    friend class CZaraRibbonQuickAccessToolbar;

public:
    CZaraRibbonQuickAccessCustomizeButton();
    ~CZaraRibbonQuickAccessCustomizeButton() override;

    CString GetToolTipText() const override;
    CSize GetCompactSize(CDC* pDC) override;
    CSize GetRegularSize(CDC* pDC) override { return GetCompactSize(pDC); }
    CSize GetIntermediateSize(CDC* pDC) override { return GetCompactSize(pDC); }
    CSize GetImageSize(int nType) const override;
    BOOL HasMenu() const override { return TRUE; }
    void OnShowPopupMenu() override;
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
    BOOL OnKey(BOOL bIsMenuKey) override;
    void OnLButtonDown(CPoint point) override;

    // The commands the last layout hid (and then the button itself when
    // the toolbar stands in no menu).
    const CZaraRibbonElementArray& GetHiddenElements() const { return m_arHidden; }

protected:
    CZaraRibbonElementArray m_arHidden;
    CString m_strMoreButtons;
};

class CZaraRibbonQuickAccessToolbar : public CZaraRibbonButtonsGroup {
    DECLARE_DYNCREATE(CZaraRibbonQuickAccessToolbar)
public:
    CZaraRibbonQuickAccessToolbar();
    ~CZaraRibbonQuickAccessToolbar() override;

    // Puts a copy of the element before the customise button.
    void Add(CZaraBaseRibbonElement* pElement);
    // Keys by position: "1".."9", "09".."01", "0a".."0z", then none.
    void AssignKeys();
    // The commands the layout hid go to the customise button's list.
    void UpdateOverflowList();
    // The ribbon bar places the toolbar in the frame caption.
    BOOL IsInFrameCaption() const;
    CZaraRibbonQuickAccessCustomizeButton* GetCustomizeButton() const;
    // The toolbar's rectangle up to the customise button.
    const CRect& GetCommandsRect() const { return m_rectCommands; }

    BOOL IsQuickAccessToolbar() const override { return TRUE; }
    CSize GetRegularSize(CDC* pDC) override;
    void OnAfterChangeRect(CDC* pDC) override;

    // ---- accessibility: one toolbar with its shown commands as children
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    // Fills the record for visible member n; the base getters of a child
    // reach it through SetAccessibleData.
    virtual BOOL SetChildAccData(long nChild);
    CZaraBaseAccessibleObject* SetAccessibleData(long lVal) override;
    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;

    // The commands by default, as the ribbon bar records them.
    CArray<UINT, UINT> m_arDefaultIDs;
    CArray<int, int> m_arDefaultValues;

protected:
    CRect m_rectCommands;
};
