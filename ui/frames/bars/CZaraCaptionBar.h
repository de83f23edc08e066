#pragma once
// A one-line bar docked along a frame edge: an optional image, an optional
// button (a label, a command button or a drop-down button) and a text whose
// parts may be hyperlinks or bold. In message-bar mode it takes the look of
// an information bar, with a push button and a close button at the right.
// It lays itself out, paints through the look, tells its owner of button
// commands and hyperlink clicks, and shows tooltips for truncated text, the
// image, the button and the close button.
//
// Text markers: a character 7 opens or closes a hyperlink part, a
// character 8 a bold part; the rest is plain text.

#include <afxtempl.h>

#include "CZaraControlBar.h"
#include "CZaraToolBarImages.h"

extern const UINT ZARA_ON_CLICK_CAPTIONBAR_HYPERLINK;

class CZaraCaptionBar : public CZaraControlBar {
    DECLARE_DYNCREATE(CZaraCaptionBar)
public:
    enum BarElementAlignment { ALIGN_INVALID = 0, ALIGN_LEFT = 1, ALIGN_RIGHT = 2, ALIGN_CENTER = 3 };

    CZaraCaptionBar();
    ~CZaraCaptionBar() override;

    // Made as a child of the frame along its top edge unless told otherwise.
    BOOL Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight = -1, BOOL bIsMessageBarMode = FALSE);
    using CZaraControlBar::Create;

    // ---- content; each lays the bar out again and repaints it
    void SetText(const CString& strText, int nAlign = ALIGN_LEFT);
    void SetButton(LPCTSTR lpszLabel, UINT uiCmdID, int nAlign = ALIGN_LEFT, BOOL bHasDropDownArrow = TRUE);
    void SetButtonToolTip(LPCTSTR lpszToolTip, LPCTSTR lpszDescription = nullptr);
    void EnableButton(BOOL bEnable = TRUE);
    void SetButtonPressed(BOOL bPressed = TRUE);
    void RemoveButton();
    void SetIcon(HICON hIcon, int nAlign = ALIGN_LEFT);
    void SetBitmap(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bStretch = FALSE, int nAlign = ALIGN_LEFT);
    void SetImageToolTip(LPCTSTR lpszToolTip, LPCTSTR lpszDescription = nullptr);
    void RemoveIcon();
    void RemoveBitmap();
    void SetMessageBarMode(BOOL bSet);
    void SetFlatBorder(BOOL bFlat = TRUE);
    BOOL IsMessageBarMode() const { return m_bMessageBarMode; }

    // ---- layout and geometry
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void AdjustLayout() override;
    virtual void RecalcLayout();
    CSize GetImageSize() const;
    int HitTestLink(POINT pt) const;
    CString GetLinkText(int nLink) const;
    HFONT SelectBarFont(CDC* pDC) const;
    const CRect& GetTextRect() const { return m_rectDrawText; }
    const CRect& GetButtonRect() const { return m_rectButton; }
    const CRect& GetCloseRect() const { return m_rectClose; }
    const CRect& GetImageRect() const { return m_rectImage; }
    int GetCurrentHeight() const { return m_nCurrentHeight; }
    BOOL IsTextTruncated() const { return m_bTextTruncated; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }

    // ---- painting
    void DoPaint(CDC* pDC) override;
    void DoNcPaint(CDC* pDC) override;
    virtual void OnDrawBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBorder(CDC* pDC, CRect rect);
    virtual void OnDrawText(CDC* pDC, CRect rect, const CString& strText);
    virtual void OnDrawImage(CDC* pDC, CRect rect);
    virtual void OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bEnabled);
    virtual CSize GetTextSize(CDC* pDC, const CString& strText);
    virtual BOOL OnClickCloseButton() { return TRUE; }

    // ---- tooltips, accessibility
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void UpdateTooltips();
    BOOL SetAccessibleData(long lVal) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    int AccChildToElement(long lChild) const;
    long AccElementToChild(int nElement) const;

    COLORREF m_clrBarText;
    COLORREF m_clrBarBackground;
    COLORREF m_clrBarBorder;
    int m_nBorderSize;
    int m_nMargin;
    int m_nHorzElementOffset;
    int m_nDefaultHeight;
    BOOL m_bSmallFont;
    BOOL m_bCloseForceHot;

protected:
    void FitIntoRect(CRect& rect, const CRect& rectBounds, int nMargin, BOOL bMove) const;
    void AvoidOverlap(CRect& rect, const CRect& rectOther, BOOL bStayLeft) const;
    void SplitText();
    void RepaintButton();
    void RepaintClose();
    void StartTracking();
    // FALSE: the owner's answer closed the bar (read nothing of it).
    BOOL ShowOwnerCommand(UINT nID);
    BOOL NotifyLinkClick(int nLink);
    void CreateToolTip();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSysColorChange();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    CMap<int, int, int, int> m_mapAccChildren;
    BOOL m_bMessageBarMode;
    CToolTipCtrl* m_pToolTip;
    HICON m_hIcon;
    CZaraToolBarImages m_Image;
    BOOL m_bStretchImage;
    int m_nImageAlign;
    CRect m_rectImage;
    CString m_strImageToolTip;
    CString m_strImageDescription;
    HFONT m_hFont;
    CString m_strText;
    CStringArray m_arTextParts;
    CArray<int, int> m_arTextPartTypes;
    CArray<CRect, CRect> m_arLinkRects;
    int m_nTextAlign;
    CRect m_rectText;
    CRect m_rectDrawText;
    BOOL m_bTextTruncated;
    int m_nHotLink;
    int m_nPressedLink;
    CString m_strBtnText;
    CString m_strBtnToolTip;
    CString m_strBtnDescription;
    UINT m_nBtnID;
    int m_nBtnAlign;
    CRect m_rectButton;
    BOOL m_bBtnPressed;
    BOOL m_bBtnHighlighted;
    BOOL m_bBtnForcePressed;
    BOOL m_bTracking;
    BOOL m_bBtnEnabled;
    BOOL m_bBtnDropDown;
    int m_nCurrentHeight;
    BOOL m_bFlatBorder;
    BOOL m_bClosePressed;
    BOOL m_bCloseHighlighted;
    CRect m_rectClose;
};
