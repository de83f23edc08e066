#pragma once
// A row of ribbon elements laid out side by side as one unit: a panel
// places the group like one element and the group sizes, places, draws and
// searches its members. It may carry image lists of its own from which its
// buttons take their small images. The quick access toolbar builds on it.

#include "CZaraBaseRibbonElement.h"
#include "CZaraToolBarImages.h"

class CZaraRibbonButtonsGroup : public CZaraBaseRibbonElement {
    DECLARE_DYNCREATE(CZaraRibbonButtonsGroup)
public:
    CZaraRibbonButtonsGroup();
    ~CZaraRibbonButtonsGroup() override;

    // ---- the group's own
    // Draws a member's small image from the group's lists.
    virtual void DrawButtonImage(CDC* pDC, const CRect& rectImage, CZaraBaseRibbonElement* pButton, int nImageIndex);
    virtual BOOL IsQuickAccessToolbar() const { return FALSE; }

    // Takes the element over (the group deletes it).
    void AddButton(CZaraBaseRibbonElement* pButton);
    void RemoveAll();
    int GetCount() const { return (int)m_arButtons.GetSize(); }
    CZaraBaseRibbonElement* GetButton(int i) const { return m_arButtons[i]; }
    int IndexOf(const CZaraBaseRibbonElement* pButton) const;
    // A group, not a quick access toolbar, whose first member asks for the
    // group's frame.
    BOOL IsFramed() const;
    // The size of the group's normal images; (0, 0) without images.
    CSize GetImageSize() const;
    using CZaraBaseRibbonElement::GetImageSize;
    CZaraToolBarImages& GetImages() { return m_Images; }
    CZaraToolBarImages& GetHotImages() { return m_HotImages; }
    CZaraToolBarImages& GetDisabledImages() { return m_DisabledImages; }

    // ---- overrides of the element
    void SetExtraSize(CSize size) override;
    CSize GetRegularSize(CDC* pDC) override;
    void OnAfterChangeRect(CDC* pDC) override;
    void OnShow(BOOL bShow) override;
    CZaraBaseRibbonElement* HitTest(CPoint point) override;
    void SetParentRibbonBar(CZaraRibbonBar* pRibbonBar) override;
    void SetModeMask(DWORD dwMask, BOOL bWithSubItems = TRUE) override;
    void SetParentCategory(CZaraRibbonCategory* pParent) override;
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    void SetParentMenu(CZaraRibbonPanelMenuBar* pMenuBar) override;
    void SetOrigin(CZaraBaseRibbonElement* pOrigin) override;
    int AddToListBox(CListBox* pWndListBox, BOOL bDeep) override;
    CZaraGridRow* AddToGrid(CZaraGridCtrl* pGrid, CZaraGridRow* pParentRow) override;
    void OnDraw(CDC* pDC) override;
    void CleanUpSizes() override;
    void OnChangeFont() override;
    BOOL CanBeStretched() override { return FALSE; }
    BOOL AllowsColumnLayout() const override { return FALSE; }
    CZaraBaseRibbonElement* Find(const CZaraBaseRibbonElement* pElement) override;
    CZaraBaseRibbonElement* FindByID(UINT uiCmdID) override;
    CZaraBaseRibbonElement* FindByIDNonCustom(UINT uiCmdID) override;
    CZaraBaseRibbonElement* FindByData(DWORD_PTR dwData) override;
    CZaraBaseRibbonElement* FindByOrigin(CZaraBaseRibbonElement* pOrigin) override;
    CZaraBaseRibbonElement* GetPressed() override;
    CZaraBaseRibbonElement* GetDroppedDown() override;
    CZaraBaseRibbonElement* GetHighlighted() override;
    CZaraBaseRibbonElement* GetFocused() override;
    void AddToKeyList(CZaraRibbonKeyTipArray& arElem) override;
    void GetElementsByID(UINT uiCmdID, CZaraRibbonElementArray& arElements) override;
    void GetVisibleElements(CZaraRibbonElementArray& arElements) override;
    void GetElementsByName(LPCTSTR lpszName, CZaraRibbonElementArray& arElements, DWORD dwFlags = 0) override;
    BOOL QueryElements(const CStringArray& arWords, CZaraRibbonElementArray& arElements, int nMaxResults,
                       BOOL bDescription, BOOL bAll) override;
    void AddToolTips() override;
    void OnRTLChanged(BOOL bIsRTL) override;
    CZaraBaseRibbonElement* GetFirstTabStop() override;
    CZaraBaseRibbonElement* GetLastTabStop() override;
    void GetItemIDsList(CList<UINT, UINT>& lstItems) const override;
    void SetBackstageViewMode(BOOL bSet = TRUE) override;
    BOOL CanBeNonCollapsible() const override;
    void OnUpdateCmdUI(CZaraRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL ReplaceByID(UINT uiCmdID, CZaraBaseRibbonElement* pElem) override;
    BOOL HasDividerAfter() const override;
    void OnChangeVisualManager() override;
    void SetCustom(BOOL bSet = TRUE) override;

    CArray<CZaraBaseRibbonElement*, CZaraBaseRibbonElement*> m_arButtons;
    CZaraToolBarImages m_Images;
    CZaraToolBarImages m_HotImages;
    CZaraToolBarImages m_DisabledImages;
    // The face colour each list's state images were made in.
    COLORREF m_clrImagesFace[3] = {(COLORREF)-1, (COLORREF)-1, (COLORREF)-1};
    BOOL m_bAutoGrayImages;
    // Members are drawn disabled while the backstage view owns the ribbon,
    // as on the quick access toolbar.
    BOOL m_bDrawLikeQAT;

protected:
    // Grey copies of the images for disabled members, when the owner asks.
    void MakeGrayImages(BOOL bOwnerWantsGray);

private:
    // The panel and the bar let go of a member about to be deleted.
    void ForgetInHosts(CZaraBaseRibbonElement* pButton) const;
};
