#pragma once
// The library's owner-drawn button: push buttons, two- and three-state
// check boxes and radio buttons in one class. It keeps the check, pressed
// and hot states, keyboard handling, radio groups, auto-repeat, a tooltip
// and accessibility answers itself; the current visual manager, the
// Windows theme or classic 3D borders draw it.

#include "afxwin.h"
#include "afxcmn.h"
#include "CZaraToolBarImages.h"
#include "ZaraControlMessages.h"

class CZaraButton : public CButton {
    DECLARE_DYNCREATE(CZaraButton)
public:
    CZaraButton();
    ~CZaraButton() override;

    // Where the content of a button goes: the caption rectangle and the
    // image rectangle (empty without an image) inside the content rectangle.
    struct ContentLayout {
        CRect rectText;
        CRect rectImage;
    };
    static ContentLayout CalcContentLayout(const CRect& rect, CSize sizeImage, BOOL bHasText,
                                           BOOL bImageAbove, BOOL bImageOnRight, int nHorzMargin,
                                           int nVertMargin);
    // The check/radio glyph size and gap for a font ratio to DEFAULT_GUI_FONT:
    // grown only when the ratio is above 1.5 (returns whether it grew).
    static BOOL ScaleCheckGlyph(double dblRatio, CSize& sizeGlyph, int& nGap);

    virtual BOOL IsDefaultButton(BOOL bCheckFocus = TRUE);
    virtual void CleanUp();
    virtual CSize SizeToContent(BOOL bCalcOnly = FALSE);
    virtual void OnDrawParentBackground(CDC* pDC, CRect rectClient);
    virtual void DoDrawItem(CDC* pDCPaint, CRect rectClient, UINT itemState);
    virtual void OnFillBackground(CDC* pDC, const CRect& rectClient);
    virtual void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);
    virtual void OnDraw(CDC* pDC, const CRect& rect);
    virtual void OnDrawText(CDC* pDC, const CRect& rect, UINT uiState);
    virtual void OnDrawCaptionText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags,
                                   UINT uiState);
    virtual void OnDrawImage(CDC* pDC, const CRect& rect, UINT uiState);
    virtual CFont* SelectFont(CDC* pDC);
    virtual void OnChangeFont() {}
    virtual int GetImageHorzMargin() const;
    virtual int GetVertMargin() const;

    void SetImage(HICON hIconNormal, BOOL bAutoDestroy = TRUE, HICON hIconHot = nullptr,
                  HICON hIconDisabled = nullptr, BOOL bAlphaBlend = FALSE, HICON hIconPressed = nullptr);
    void SetImage(HBITMAP hBitmapNormal, BOOL bAutoDestroy = TRUE, HBITMAP hBitmapHot = nullptr,
                  BOOL bMap3dColors = TRUE, HBITMAP hBitmapDisabled = nullptr, HBITMAP hBitmapPressed = nullptr);
    void SetCheckedImage(HICON hIconNormal, BOOL bAutoDestroy = TRUE, HICON hIconHot = nullptr,
                         HICON hIconDisabled = nullptr, BOOL bAlphaBlend = FALSE, HICON hIconPressed = nullptr);
    // Resource ids: an SVG, PNG or bitmap picture each (0: none).
    void SetImage(UINT uiBmpResId, UINT uiBmpHotResId = 0, UINT uiBmpDsblResID = 0, UINT uiBmpPressedResId = 0);
    void SetCheckedImage(UINT uiBmpResId, UINT uiBmpHotResId = 0, UINT uiBmpDsblResID = 0,
                         UINT uiBmpPressedResId = 0);
    // Scales the images to the display once per button.
    void ScaleImages();
    // An SVG picture rendered at its (DPI-scaled) size, a PNG or a bitmap; null when none.
    static HBITMAP LoadImageResource(UINT uiResId, BOOL bScale, BOOL& bScaled);
    void SetStdImage(int nGlyph, int nState = 0, int nGlyphDisabled = -1, int nStateDisabled = 0,
                     int nStateHot = -1, int nStatePressed = -1);
    void CleanUpImages(BOOL bChecked);

    void SetTooltip(LPCTSTR lpszToolTipText, LPCTSTR lpszDescr = nullptr);
    CToolTipCtrl* GetToolTipCtrl() { return m_pTooltip; }
    void SetAutoRepeatMode(int nTimeDelay = 500) { m_nRepeatDelay = nTimeDelay; }
    void SetDrawText(BOOL bSet = TRUE, BOOL bRedraw = TRUE);
    void SetMouseCursor(HCURSOR hcursor) { m_hHoverCursor = hcursor; }
    void SetMouseCursorHand();

    BOOL IsPressed() const { return m_bPressed; }
    BOOL IsHighlighted() const { return m_bHot; }
    BOOL IsChecked() const { return m_nCheckState != 0; }
    BOOL IsCheckBox() const { return m_bIsCheckBox; }
    BOOL IsRadioButton() const { return m_bIsRadio; }
    BOOL IsAutoCheck() const { return m_bAutoToggle; }
    BOOL IsThreeState() const { return m_bIsThreeState; }
    BOOL IsMixed() const { return m_bMixedState; }
    // A check box or radio button drawn with its glyph (not push-like).
    BOOL IsBoxTyped() const;
    CSize GetImageSize() const { return m_szImage; }

    // Library-wide switches.
    static BOOL s_bThemedBorders;        // set by the first InitStyle of the process
    static BOOL s_bIgnoreVisualManager;  // every button ignores m_bVisualManagerStyle
    static BOOL s_bNoCheckBoxScaling;    // check glyphs do not follow the font

    int m_nBorderStyle;  // 0 raised 3D, 1 flat, 2 semi-flat, 3 none
    int m_nTextAlign;    // 0 left, 1 right, 2 centre
    BOOL m_bImageOnRight;
    BOOL m_bImageAbove;
    BOOL m_bParentBackground;
    BOOL m_bFocusFrame;
    BOOL m_bTintChecked;
    BOOL m_bGreyWhenDisabled;
    BOOL m_bClickOnPress;
    BOOL m_bNoThemeBorder;
    BOOL m_bVisualManagerStyle;
    BOOL m_bOnGlass;
    BOOL m_bBackstageMode;
    BOOL m_bCommandLink;
    BOOL m_bDoubleClickClicks;
    BOOL m_bClickAfterDoubleClick;
    BOOL m_bPressed;
    BOOL m_bPressStartedInside;
    BOOL m_bHot;
    BOOL m_bMouseCaptured;
    BOOL m_bPointerOver;
    int m_nCheckState;
    BOOL m_bMixedState;
    BOOL m_bIsCheckBox;
    BOOL m_bIsThreeState;
    BOOL m_bIsRadio;
    BOOL m_bAutoToggle;
    BOOL m_bIsDefault;
    BOOL m_bBoxOnRight;
    BOOL m_bShowCaption;
    CString m_strNote;
    BOOL m_bImagesScaled;
    CSize m_szImage;
    CZaraToolBarImages m_ImageLists[8];
    BOOL m_bTooltipIfClipped;
    BOOL m_bRecheckClipping;
    BOOL m_bShowUnderline;
    int m_nStdGlyph, m_nStdGlyphDisabled;
    int m_nStdGlyphState, m_nStdGlyphDisabledState;
    int m_nStdGlyphHotState, m_nStdGlyphPressedState;
    CToolTipCtrl* m_pTooltip;
    CString m_strTooltipText, m_strTooltipDescription;
    HCURSOR m_hHoverCursor;
    CSize m_szPressShift;
    COLORREF m_clrCaption, m_clrCaptionHot;
    COLORREF m_clrFaceTint;
    BOOL m_bTintByAlpha;
    COLORREF m_clrCaptionDrawn;
    HFONT m_hFont;
    int m_nRepeatDelay;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;

protected:
    void InitStyle(DWORD dwStyle);
    void ToggleCheck();
    void UncheckRadioGroup();
    BOOL CheckNextRadio(BOOL bForward);
    BOOL IsOutsideActivePopupMenu();
    void RedrawDefaultButton();
    void RedrawNow();
    void ClickToParent(CWnd* pButton);
    void ReleaseMouse();
    void DrawCheckGlyph(CDC* pDC, CRect& rect);
    // The check or radio glyph's size: the look's own in its style, else the plain look's.
    CSize CheckGlyphSize() const;
    void DrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);
    // The images of one half: lists 4-7 when bChecked, else 0-3.
    void SetImageInternal(HICON hIconNormal, BOOL bAutoDestroy, HICON hIconHot, BOOL bChecked,
                          HICON hIconDisabled = nullptr, BOOL bAlphaBlend = FALSE, HICON hIconPressed = nullptr);
    void SetImageInternal(HBITMAP hBitmapNormal, BOOL bAutoDestroy, HBITMAP hBitmapHot, BOOL bMap3dColors,
                          BOOL bChecked, HBITMAP hBitmapDisabled = nullptr, HBITMAP hBitmapPressed = nullptr);
    void SetImageInternal(UINT uiBmpResId, UINT uiBmpHotResId, BOOL bChecked, UINT uiBmpDsblResID = 0,
                          UINT uiBmpPressedResId = 0);
    // The bitmap walk of SetImageInternal; a bitmap marked premultiplied
    // (a rendered SVG picture) is added without premultiplying it again.
    void SetBitmapsInternal(const HBITMAP (&bitmaps)[4], const BOOL (&premultiplied)[4], BOOL bAutoDestroy,
                            BOOL bMap3dColors, BOOL bChecked);
    // LoadImageResource, also telling whether the bitmap's colours are
    // premultiplied by its alpha already.
    static HBITMAP LoadResourceBitmap(UINT uiResId, BOOL bScale, BOOL& bScaled, BOOL& bPremultiplied);
    // Scales one list to the display once the button's images are scaled;
    // with bSetsImageSize the image size follows it.
    void ScaleImageList(CZaraToolBarImages& images, BOOL bSetsImageSize);
    UINT ItemStateNow();
    BOOL UseVisualManagerLook() const { return m_bVisualManagerStyle && !s_bIgnoreVisualManager; }

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnCancelMode();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetFont(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnGetFont(WPARAM, LPARAM);
    afx_msg LRESULT OnGetCheck(WPARAM, LPARAM);
    afx_msg LRESULT OnSetCheck(WPARAM wp, LPARAM);
    afx_msg LRESULT OnSetImage(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnGetImage(WPARAM wp, LPARAM);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wp, LPARAM);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wp, LPARAM);
    afx_msg LRESULT OnSetControlAero(WPARAM wp, LPARAM);
    afx_msg LRESULT OnSetControlBackstageMode(WPARAM, LPARAM);
    afx_msg LRESULT OnChangeUnderline(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()
};
