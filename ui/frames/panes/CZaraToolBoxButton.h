#pragma once
// One tool of a toolbox page: an image of the page's strip and a label. The
// page lays it out and keeps its hot and selected states; the button draws
// itself from them.

#include <afxwin.h>

class CZaraToolBoxPage;

class CZaraToolBoxButton : public CObject {
public:
    CZaraToolBoxButton();
    ~CZaraToolBoxButton() override;

    // Image, label in list mode, hot and selected looks, into the page's DC.
    virtual void OnDraw(CDC* pDC);

    // Visible without a filter, else when the upper-cased label holds the
    // (already upper-cased) filter; the new visible flag.
    BOOL SetFilter(const CString& strFilter);

    CString m_strLabel;
    BOOL m_bIsHighlighted;  // the mouse is over it
    BOOL m_bIsChecked;      // the page's selected tool
    CRect m_Rect;           // empty while not shown
    UINT m_uiToolId;        // its tooltip tool
    BOOL m_bVisible;        // FALSE while the filter hides it
    int m_iImageIndex;      // into the page's image strip; negative: none
    CZaraToolBoxPage* m_pPage;
};
