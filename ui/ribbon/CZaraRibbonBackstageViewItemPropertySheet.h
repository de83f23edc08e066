#pragma once
// A backstage page that is a property sheet: its pages listed at the left,
// group captions between them, page changes animated as the ribbon bar
// says (or as the item says).

#include "CZaraRibbonBackstageViewItemForm.h"

class CZaraPropertyPage;

class CZaraRibbonBackstageViewItemPropertySheet : public CZaraRibbonBackstageViewItemForm {
    DECLARE_DYNCREATE(CZaraRibbonBackstageViewItemPropertySheet)
public:
    CZaraRibbonBackstageViewItemPropertySheet();
    ~CZaraRibbonBackstageViewItemPropertySheet() override;

    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    CWnd* CreateFormWnd() override;
    void SetImageRect(int nLeft, int nTop, int nRight, int nBottom) override;
    void OnShowForm(BOOL bActive) override;
    // The pages draw the picture the new look asks for.
    void OnChangeVisualManager() override;

    // ---- filling (the pages stay the caller's)
    void AddPage(CZaraPropertyPage* pPage);
    // A caption in the page list before the pages added after it.
    void AddGroup(LPCTSTR lpszCaption);
    void SetIcons(UINT nIconsResID, int nIconWidth, COLORREF clrTransparent = RGB(255, 0, 255))
    {
        m_nIconsResID = nIconsResID;
        m_nIconWidth = nIconWidth;
        m_clrIconsTransparent = clrTransparent;
    }
    // Page changes as set here, not as the ribbon bar says.
    void SetPageTransition(int nEffect, int nDuration = 300)
    {
        m_nTransitionEffect = nEffect;
        m_nTransitionTime = nDuration;
        m_bUseBarTransition = FALSE;
    }
    void EnableHeader(BOOL bEnable = TRUE) { m_bHeader = bEnable; }
    BOOL IsHeader() const { return m_bHeader; }
    INT_PTR GetPageCount() const;

protected:
    UINT m_nIconsResID;
    COLORREF m_clrIconsTransparent;
    int m_nIconWidth;
    CStringArray m_arCaptions;
    // Null entries stand for the next group caption.
    CArray<CZaraPropertyPage*, CZaraPropertyPage*> m_arPages;
    int m_nTransitionEffect;
    int m_nTransitionTime;
    BOOL m_bUseBarTransition;
    BOOL m_bHeader;
};
