#pragma once
// The ribbon element the user types a value into: an optional label and
// small image on the left, an edit box of a set width on the right. Edits
// sharing a command id on one ribbon bar show the same text.

#include "CZaraRibbonButton.h"
#include "CZaraToolBarImages.h"

#include <commctrl.h>

class CZaraClearButton;
class CZaraRibbonEditCtrl;
class CZaraRibbonSpinButtonCtrl;

class CZaraRibbonEdit : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CZaraRibbonEdit)

public:
    CZaraRibbonEdit();
    CZaraRibbonEdit(UINT nID, int nWidth, LPCTSTR lpszLabel = nullptr, int nImage = -1);
    ~CZaraRibbonEdit() override;

    // ---- overrides of the element base and the button
    // The edit text as the value; a push button while the command area is
    // lit, else editable text.
    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;
    BOOL IsHighlighted() const override { return m_bIsHighlighted || m_bEdit; }
    CSize GetCompactSize(CDC* pDC) override;
    CSize GetIntermediateSize(CDC* pDC) override;
    BOOL HasLargeMode() const override { return FALSE; }
    BOOL HasCompactMode() const override { return TRUE; }
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    BOOL CanBeStretched() override { return FALSE; }
    // An edit keeps its own height in a group and never stands alone.
    BOOL FillsGroupRowHeight() const override { return FALSE; }
    BOOL CanBeNonCollapsible() const override { return FALSE; }
    BOOL HasDividerAfter() const override { return FALSE; }
    BOOL ReservedHookF() override { return FALSE; }
    // Edits are never listed by the command search.
    BOOL QueryElements(const CStringArray&, CZaraRibbonElementArray&, int, BOOL, BOOL) override { return FALSE; }
    void OnLButtonDown(CPoint point) override { CZaraBaseRibbonElement::OnLButtonDown(point); }
    void OnLButtonUp(CPoint) override {}
    void OnAfterChangeRect(CDC* pDC) override;
    void OnDraw(CDC* pDC) override;
    void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                      BOOL bHighlighted) override;
    void OnRTLChanged(BOOL bIsRTL) override;
    void AddToolTips() override;
    void OnShow(BOOL bShow) override;
    void OnChangeFont() override;
    CWnd* GetEditCtrl() const override;
    void Redraw() override;
    void DestroyCtrl() override;
    void OnSetFocus(BOOL bSet) override;
    void OnEnable(BOOL bEnable) override;
    void OnHighlight(BOOL bHighlight) override;
    BOOL OnKey(BOOL bIsMenuKey) override;
    void GetTextValue(CString& str) const override { str = m_strEdit; }
    void SetTextValue(LPCTSTR lpszValue) override { SetEditText(lpszValue); }

    // ---- the edit's own operations
    // A click away from an edit being typed in ends the editing (TRUE).
    virtual BOOL ProcessClickOutside(CPoint point);
    BOOL IsEditMode() const override { return m_bEdit; }
    virtual BOOL HasSpinButtons() const { return m_bHasSpinButtons; }
    // The image and the label left of the box.
    virtual void OnDrawLabelAndImage(CDC* pDC);
    virtual CZaraRibbonEditCtrl* CreateEdit(CWnd* pWndParent, DWORD dwEditStyle);
    // Kinds with a list below the box open it here.
    virtual void DropDownList() {}
    // Called after every change of the typed text; a search box looks it up.
    virtual BOOL OnSearch() { return FALSE; }
    // A search box of the commands: a light bulb at the left of the box, the
    // text cleared on leaving, the list below it takes the moving keys. A
    // kind of edit that is one answers TRUE; no box of the library is.
    virtual BOOL IsCommandsSearch() const { return FALSE; }
    // The box takes the ribbon's edit face instead of the window's (a box
    // that stands on the ribbon's own colour).
    void SetAlternateFace(BOOL bSet = TRUE) { m_bAlternateFace = bSet; }
    BOOL IsAlternateFace() const { return m_bAlternateFace; }
    BOOL IsSearchMode() const { return m_bSearchMode; }
    CZaraToolBarImages& GetLightBulbImage() { return m_ImageLightBulb; }
    // With completion on: the index of a text that completes the prefix
    // (strResult), or -1.
    virtual int FindAutoCompleteMatch(LPCTSTR /*lpszPrefix*/, CString& /*strResult*/) { return -1; }
    // Before the spin buttons apply a step.
    virtual void OnSpinDelta(NMUPDOWN* /*pNMUpDown*/) {}
    // The spin buttons right of the box, the control as their buddy.
    virtual void CreateSpinButton(CZaraRibbonEditCtrl* pWndEdit, CWnd* pWndParent);

    // Spin buttons stepping a number between the limits.
    void EnableSpinButtons(int nMin, int nMax);
    // A search box: the prompt while empty, the search image, and a button
    // that clears the text while there is one.
    void EnableSearchMode(BOOL bEnable, LPCTSTR lpszPrompt);
    CZaraRibbonSpinButtonCtrl* GetSpinCtrl() const { return m_pWndSpin; }
    CZaraClearButton* GetClearButton() const { return m_pBtnClear; }
    CZaraToolBarImages& GetSearchImage() { return m_ImageSearch; }
    // Shows the clear button while there is text to clear.
    void UpdateClearButton();

    CString GetEditText() const { return m_strEdit; }
    // Stores the text and hands it on to the other edits of the command id.
    void SetEditText(const CString& strText);
    void SetWidth(int nWidth, BOOL bInToolbarMode = FALSE);
    int GetWidth(BOOL bInToolbarMode = FALSE) const { return bInToolbarMode ? m_nWidthFloaty : m_nWidth; }
    // The edit box's width in pixels as it is laid out now.
    int GetEditBoxWidth() const;
    int GetLabelImageWidth() const { return m_nLabelImageWidth; }
    // Creates the control on the first placement and lays it over the box.
    void RepositionControls();
    // The control as a tool of its host's tooltip (text by callback), or no more.
    void AddToolTipTool(CWnd* pCtrl);
    void RemoveToolTipTool();

protected:
    void CommonInit();
    CSize MeasureSize(CDC* pDC, BOOL bWithLabelText);

public:
    // ---- fields, in their declared order
    BOOL m_bEdit;
    CString m_strEdit;
    CZaraRibbonEditCtrl* m_pWndEdit;
    CZaraRibbonSpinButtonCtrl* m_pWndSpin = nullptr;
    CZaraClearButton* m_pBtnClear = nullptr;
    int m_nWidth;
    int m_nWidthFloaty;
    BOOL m_bHasDropDownList;
    BOOL m_bHasSpinButtons;
    int m_nMin;
    int m_nMax;
    int m_nAlign;
    int m_nLabelImageWidth;
    BOOL m_bNotifyCommand;
    BOOL m_bSearchMode;
    CString m_strSearchPrompt;
    CZaraToolBarImages m_ImageSearch;
    BOOL m_bWidthInPixels;
    BOOL m_bAutoComplete;
    int m_nMaxWidth;
    int m_nTextLimit;
    BOOL m_bReadOnly;
    // Why the last command went: 1 Enter, 2 focus lost, 3 spin buttons.
    int m_nChangeReason;
    BOOL m_bAlternateFace = FALSE;
    CZaraToolBarImages m_ImageLightBulb;
    COLORREF m_clrLightBulb = (COLORREF)-1;  // the colour the bulb was last given
    COLORREF m_clrText = (COLORREF)-1;  // the text colour last given to the control (-1: automatic)

    // Loads the light bulb again when the prompt colour has changed.
    void UpdateLightBulbImage();
    // A copy on the quick access toolbar in a caption drawn on glass, its
    // controls' parent given: its clear button draws for glass.
    BOOL IsOnCaptionGlass(CWnd* pParent) const;
};
