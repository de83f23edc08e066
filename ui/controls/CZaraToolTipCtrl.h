#pragma once
// The library's owner-drawn tooltip: a system tooltip control that the
// library measures, places and paints itself, with an icon, a label, a
// description under it and a footer line. Its look comes from a
// CZaraToolTipParams record, or from the current look at every show when
// the record asks for it; a balloon record leaves everything to the system.
// A description, a footer and a fixed location hold for one show only.

#include "afxwin.h"
#include "afxcmn.h"
#include "CZaraToolTipParams.h"

class CZaraToolBar;
class CZaraToolBarImages;
class CZaraToolbarButton;
class CZaraRibbonButton;

// Sent to the tooltip's owner: lParam a CSize* holding (0, 0). An owner that
// draws an icon stores its size and answers non-zero.
extern const UINT ZARA_GET_TOOLTIP_IMAGE_SIZE;
// Sent to the owner that answered the size: wParam the HDC, lParam the
// icon's CRect* in the tooltip's client coordinates.
extern const UINT ZARA_ON_DRAW_TOOLTIP_IMAGE;

// What the tooltip needs of a ribbon button; the ribbon registers it.
struct ZaraToolTipRibbonHooks {
    UINT (*pfnGetCommandID)(const CZaraRibbonButton* pButton);
    // The size of the button's tooltip image and the kind of image it is;
    // the kind is handed back to the drawing.
    CSize (*pfnGetToolTipImageSize)(CZaraRibbonButton* pButton, int& nImageKind);
    void (*pfnDrawToolTipImage)(CZaraRibbonButton* pButton, CDC* pDC, int nImageKind, const CRect& rect);
    // The window of the button's ribbon bar; null for none.
    HWND (*pfnGetRibbonBarWindow)(CZaraRibbonButton* pButton);
    // The tip went: the button's ribbon bar forgets the element it shows help for.
    void (*pfnForgetHelpElement)(CZaraRibbonButton* pButton);
};

class CZaraToolTipCtrl : public CToolTipCtrl {
    DECLARE_DYNCREATE(CZaraToolTipCtrl)
public:
    explicit CZaraToolTipCtrl(const CZaraToolTipParams* pParams = nullptr);
    ~CZaraToolTipCtrl() override;

    // The look record; null gives the defaults.
    void SetParams(const CZaraToolTipParams* pParams);
    const CZaraToolTipParams& GetParams() const { return m_Params; }
    // Screen position of the next show; (-1, -1) lets the system place it.
    void SetLocation(int x, int y) { m_ptLocation = CPoint(x, y); }
    CPoint GetLocation() const { return m_ptLocation; }
    const CString& GetDescription() const { return m_strDescription; }
    const CString& GetFooter() const { return m_strFooter; }
    CSize GetIconSizeOfShow() const { return m_sizeIcon; }
    CSize GetTextMargins() const { return m_sizeMargin; }
    // The minimum width that applies to the current icon.
    int GetFixedWidth() const;
    // Minimum widths for small and for large (over 32 pixels) images.
    void SetFixedWidth(int nWidth, int nWidthLarge)
    {
        m_nFixedWidth = nWidth;
        m_nFixedWidthLarge = nWidthLarge;
    }
    // The description's width limit for the current image; below 1 the
    // record's maximum description width applies.
    int GetMaxDescriptionWidth() const;
    // The ribbon button the next show is for (NULL for none). The footer is
    // kept only for a button with a real command id.
    void SetRibbonButton(CZaraRibbonButton* pButton, LPCWSTR lpszFooter = nullptr);
    CZaraRibbonButton* GetRibbonButton() const { return m_pHotRibbonElement; }
    static void SetRibbonHooks(const ZaraToolTipRibbonHooks* pHooks);
    static const ZaraToolTipRibbonHooks* GetRibbonHooks();
    // Sends the record's delay times to the window.
    void ApplyDelayTimes();

    virtual void SetDescription(const CString& strDescription);
    virtual CSize GetIconSize();
    virtual void OnFillBackground(CDC* pDC, CRect rect, COLORREF& clrText, COLORREF& clrLine);
    virtual CString GetLabel();
    virtual void OnDrawBorder(CDC* pDC, CRect rect, COLORREF clrLine);
    virtual BOOL OnDrawIcon(CDC* pDC, CRect rectImage);
    virtual CSize OnDrawLabel(CDC* pDC, CRect rect, BOOL bCalcOnly);
    virtual CSize OnDrawDescription(CDC* pDC, CRect rect, BOOL bCalcOnly);
    virtual void OnDrawSeparator(CDC* pDC, int x1, int x2, int y);
    virtual CSize OnDrawFooter(CDC* pDC, CRect rect, BOOL bCalcOnly);

    // Paints the whole tooltip into a DC of the client area's size.
    void DrawTip(CDC* pDC);

    // The window the tooltip is placed behind (an MDI tear-off frame), null
    // when there is none; answered by the frames.
    typedef HWND (*TearOffFrameQuery)();
    static TearOffFrameQuery SetTearOffFrameQuery(TearOffFrameQuery pfn);  // answers the previous one
    // Seams: the cursor position and the work area around a point.
    static BOOL(WINAPI* s_pfnGetCursorPos)(LPPOINT);
    static void (*s_pfnGetWorkArea)(CPoint pt, CRect& rectWork);

    int m_nFixedWidth;
    int m_nFixedWidthLarge;
    // Description widths for small and for large images (set by the ribbon).
    int m_nMaxDescrWidth;
    int m_nMaxDescrWidthLarge;

protected:
    void FindHotButton();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnShow(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPop(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    CZaraToolBar* m_pToolBar;
    CZaraToolBarImages* m_pHotButtonImages;
    CZaraToolbarButton* m_pHotButton;
    CZaraRibbonButton* m_pHotRibbonElement;
    CString m_strFooter;
    int m_nRibbonImageKind;
    CString m_strDescription;
    CSize m_sizeIcon;
    CSize m_sizeThemeMargins;
    CSize m_sizeMargin;
    CPoint m_ptLocation;
    BOOL m_bResetDelayTimes;
    BOOL m_bOwnerDrawImage;
    CZaraToolTipParams m_Params;
};
