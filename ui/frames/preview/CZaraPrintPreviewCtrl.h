#pragma once
// A child control that shows the pages of a view's printout, independent of
// MFC's print-preview mode: it prints the view into a preview DC, caches
// one rendered page, lays the pages out in one of three fit modes or at a
// percentage zoom (several pages side by side at larger percentages),
// scrolls by page rows or by pixels, zooms with Ctrl and the wheel, and
// tells its parent about page and zoom changes by WM_COMMAND.

#include "CZaraControlRenderer.h"
#include "CZaraInternalScrollBarWrapper.h"
#include "CZaraWnd.h"

#include <afxext.h>

class CZaraPrintPreviewCtrl : public TZaraInternalScrollBarWrapperWnd<CZaraWnd> {
    DECLARE_DYNCREATE(CZaraPrintPreviewCtrl)
public:
    // Zoom modes; any other value is a percentage.
    enum { ZoomWholePage = 0, ZoomPageWidth = 1, ZoomPageHeight = 2 };

    CZaraPrintPreviewCtrl();
    ~CZaraPrintPreviewCtrl() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          LPVOID lpParam = nullptr);
    // A print-setup form of the print information.
    virtual CPrintInfo* CreatePrintInfo();
    // NULL pInfo: the control makes one and owns it.
    virtual BOOL SetPrintView(CView* pPrintView, CPrintInfo* pInfo = nullptr);
    virtual BOOL PreparePreview();
    virtual void EndPreview();
    virtual void OnDraw(CDC* pDC);
    virtual void OnFillBackground(CDC* pDC, const CRect& rect);
    // Prints one page into pDC; FALSE when the view printed no such page.
    virtual BOOL RenderPage(CDC* pDC, CRect* pRect, UINT nPage);
    virtual void DrawPage(CDC* pDC, CRect rectDest, CDC* pPageDC, CRect* pRectSrc);
    virtual void NotifyZoomChanged();
    virtual void NotifyPageChanged();
    // TRUE: printer pixels are shown as screen pixels.
    virtual BOOL IsOneToOneScale() { return FALSE; }

    void GoToPage(UINT nPage, BOOL bRedraw = TRUE);
    void SetZoom(int nZoom, BOOL bRedraw = TRUE);
    void SetMaxZoom(int nPercent) { m_nMaxZoom = nPercent; }
    BOOL RefreshPreview();
    void RecalcLayout(BOOL bUpdateScrollBars = TRUE);
    void UpdateScrollBars(BOOL bRedraw = TRUE);
    // The page under a client point; 0 for none.
    UINT HitTestPage(CPoint point) const;

    UINT GetCurrentPage() const { return m_nCurrentPage; }
    int GetZoom() const { return m_nZoom; }
    double GetScale() const { return m_dScale; }
    UINT GetColumns() const { return m_nColumns; }
    UINT GetRows() const { return m_nRows; }
    const CRect& GetPageRect() const { return m_rectPage; }
    CSize GetPageGap() const { return m_sizePageGap; }
    void SetPageGap(CSize size) { m_sizePageGap = size; }
    CSize GetMargin() const { return m_sizeMargin; }
    void SetMargin(CSize size) { m_sizeMargin = size; }
    const CRect& GetFrameMargins() const { return m_rectFrameMargins; }
    void SetFrameMargins(const CRect& rect) { m_rectFrameMargins = rect; }
    void SetVisualManagerStyle(BOOL bOn) { m_bVisualManagerStyle = bOn; }
    BOOL IsInternalScrollBarThemed() override { return (InternalScrollBarControlMask & 0x20) != 0; }

    // Seams for tests: the printer's escapes (its page size and printing
    // offset), the pixels per inch that the printer and the screen tell,
    // and the user's wheel settings.
    typedef int(WINAPI* PrinterEscapeFn)(HDC hDC, int nEscape, int cbInput, LPCSTR lpvIn, LPVOID lpvOut);
    static PrinterEscapeFn s_pfnPrinterEscape;
    typedef int(WINAPI* DeviceCapsFn)(HDC hDC, int nIndex);
    static DeviceCapsFn s_pfnDeviceCaps;
    typedef BOOL(WINAPI* SystemSettingFn)(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni);
    static SystemSettingFn s_pfnSystemSetting;

    CView* m_pPrintView;
    CPrintInfo* m_pPrintInfo;
    BOOL m_bOwnPrintInfo;
    UINT m_nCurrentPage;
    UINT m_nColumns;
    UINT m_nRows;
    UINT m_nMaxColumns;
    UINT m_nMaxRows;
    UINT m_nFirstRow;
    CPoint m_ptScroll;
    int m_nZoom;
    double m_dScale;
    int m_nMaxZoom;
    UINT m_nNotifyZoomCmd;
    BOOL m_bPostZoomNotify;
    UINT m_nNotifyPageCmd;
    BOOL m_bPostPageNotify;
    CRect m_rectPage;
    CSize m_sizePrinterPage;
    CSize m_sizePrinterPPI;
    double m_dRatioX;
    double m_dRatioY;
    CSize m_sizeMargin;
    CSize m_sizePageGap;
    CRect m_rectFrameMargins;
    CPreviewDC* m_pPreviewDC;
    CDC m_dcPrint;
    CDC m_dcPage;
    CBitmap m_bmpPage;
    CDC m_dcBack;
    CBitmap m_bmpBack;
    BOOL m_bDirty;
    BOOL m_bRenderAtDisplaySize;
    BOOL m_bHorzBar;
    BOOL m_bVertBar;
    BOOL m_bPixelScroll;
    BOOL m_bInLayout;
    BOOL m_bDrawFocusRect;
    BOOL m_bBackstageMode;
    CZaraControlRenderer m_FrameRenderer;

protected:
    BOOL IsPageCountKnown() const;
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    UINT GetFirstShownPage() const { return m_nFirstRow * m_nColumns + GetMinPage(); }
    // The page as it is shown at actual size (screen pixels).
    CSize GetActualPageSize() const;
    // What a cached page is rendered at.
    CSize GetPageCacheSize() const;
    CRect GetLayoutArea() const;
    void ScrollBy(int nBar, UINT nSBCode, UINT nPos);
    void AdjustBackBuffer(int cx, int cy);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg LRESULT OnSetControlBackstageMode(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
