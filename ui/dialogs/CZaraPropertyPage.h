#pragma once
// The page of the library's property sheets: a property page with its own
// dialog engine (look, subclassed controls, tooltips, info tips, layout).
// In a CZaraPropertySheet it keeps a header strip at its top that the sheet
// paints, moves its controls below that strip, tells the sheet when it
// becomes active and lets a click on empty space drag the sheet. In any
// other sheet it behaves like a library dialog.

#include <afxext.h>

#include "CZaraDlgImpl.h"

class CZaraPropertySheet;
class CZaraPropSheetCategory;
class CZaraToolBarImages;

class CZaraPropertyPage : public CPropertyPage {
    DECLARE_DYNCREATE(CZaraPropertyPage)
    friend class CZaraPropertySheet;

public:
    // Posted to itself to repaint the header strip.
    enum { WM_REPAINT_HEADER = WM_USER + 1003 };

    CZaraPropertyPage();
    CZaraPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~CZaraPropertyPage() override;

    void EnableVisualManagerStyle(BOOL bEnable = TRUE, const CList<UINT, UINT>* plstNonSubclassedItems = nullptr);
    void SetActiveMenu(CZaraPopupMenu* pMenu) { m_Impl.SetActiveMenu(pMenu); }
    // Only before the page's window exists.
    void EnableGroupBoxDrawing(BOOL bEnable = TRUE);
    // The page takes the icon and destroys it.
    void SetIcon(HICON hIcon);
    void SetTreeImages(int nImage, int nSelectedImage)
    {
        m_nTreeImage = nImage;
        m_nTreeSelectedImage = nSelectedImage;
    }

    virtual BOOL IsVisualManagerStyle() const { return m_Impl.IsVisualManagerStyle(); }
    virtual void AdjustControlsLayout() { m_Impl.AdjustControlsLayout(); }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    // The sheet holding the page, when it is a library sheet.
    CZaraPropertySheet* GetZaraSheet() const;
    const CRect& GetHeaderRect() const { return m_rectHeader; }
    BOOL IsCaptionStripPage() const { return m_bCaptionStripPage; }

    CZaraDlgImpl m_Impl;
    CZaraPropSheetCategory* m_pCategory;  // not owned
    int m_nTreeImage;
    HICON m_hIcon;
    int m_nTreeSelectedImage;
    HTREEITEM m_hTreeItem;
    CRect m_rectBackstageImage;
    CZaraToolBarImages* m_pBackstageImage;  // not owned

protected:
    void CommonInit();
    // The sheet's layout object reaches the page before it is laid out.
    int OnSheetCreate();
    void RecalcHeaderRect();
    // FALSE when the drawing closed the page.
    BOOL DrawPageExtras(CDC* pDC, const CRect& rectClient);

    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDestroy();
    afx_msg void OnNcPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnRepaintHeader(WPARAM, LPARAM);
    afx_msg LRESULT OnChangeVisualManager(WPARAM, LPARAM);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wp, LPARAM);
    afx_msg BOOL OnNeedToolTipText(UINT nId, NMHDR* pNMH, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    BOOL m_bCaptionStripPage;
    CRect m_rectHeader;
    BOOL m_bCreated;  // the creation step has run
};
