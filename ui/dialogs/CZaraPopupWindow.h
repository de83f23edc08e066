#pragma once
// A small top-most tool window over the desktop that shows a content dialog
// and goes away by itself after a delay: a desktop alert, also the host of
// the windows navigator. It draws its caption with up to three buttons
// (Close, Pin, Options), can be dragged, half transparent, rounded, have a
// shadow and a tail pointing at a spot, and unfolds, slides or fades in
// and out. The object lives on the heap and deletes itself with its window.

#include "CZaraPopupWndButton.h"
#include "PopupColorRecord.h"
#include "PopupParamsRecord.h"

#include <afxwin.h>

#include <ctime>

class CZaraPopupDlg;
class CZaraShadowWnd;

class CZaraPopupWindow : public CWnd {
    DECLARE_DYNAMIC(CZaraPopupWindow)
public:
    enum AnimationKind { ANIM_NONE = 0, ANIM_UNFOLD = 1, ANIM_SLIDE = 2, ANIM_FADE = 3, ANIM_SYSTEM = 999 };
    enum TailPosition {
        TAIL_NONE = 0,
        TAIL_LEFT,
        TAIL_RIGHT,
        TAIL_TOP_LEFT,
        TAIL_TOP_CENTER,
        TAIL_TOP_RIGHT,
        TAIL_BOTTOM_LEFT,
        TAIL_BOTTOM_CENTER,
        TAIL_BOTTOM_RIGHT
    };
    enum TimerId { kTimerAutoClose = 1, kTimerAnimation = 2, kTimerHover = 3 };
    // Standard glyphs of the caption buttons.
    enum { kGlyphClose = 5, kGlyphOptions = 13, kGlyphPin = 15, kGlyphPinned = 16 };

    CZaraPopupWindow();
    ~CZaraPopupWindow() override;

    void SetTail(int nPosition, int nSize, int nGap);
    void SetCustomColors(const PopupColorRecord& colors);

    // (x, y) = (-1, -1): bottom-right of the primary work area; (-2, -2):
    // centred on the owner. The dialog context goes to the dialog unread.
    // FALSE leaves no window, and the object to the caller to delete; once
    // made, the popup deletes itself with its window.
    virtual BOOL Create(CWnd* pOwner, const PopupParamsRecord& params, HMENU hMenu = nullptr, int x = -1, int y = -1,
                        void* pDialogContext = nullptr);
    virtual BOOL Create(CWnd* pOwner, UINT nDialogID, HMENU hMenu = nullptr, int x = -1, int y = -1,
                        CRuntimeClass* pDialogClass = nullptr, void* pDialogContext = nullptr);
    virtual CSize GetDialogSize();
    virtual BOOL OnBeforeShow(CPoint& /*position*/) { return TRUE; }
    virtual void OnDraw(CDC* pDC);
    virtual BOOL OnDrawButtonBorder(CDC* pDC, CZaraPopupWndButton* pButton, CRect rect, UINT uiState);
    virtual BOOL OnFillButton(CDC* pDC, CZaraPopupWndButton* pButton, CRect rect);
    // TRUE: the window filled the dialog's background itself.
    virtual BOOL OnFillDialogBackground(CDC* pDC, CZaraPopupDlg* pDlg, CRect rect);
    // The dialog's text colour (bCaption: the caption's).
    virtual COLORREF GetTextColor(CZaraPopupDlg* pDlg, BOOL bCaption, BOOL bActive);
    virtual COLORREF GetLinkColor(CZaraPopupDlg* pDlg, BOOL bHot);
    virtual int GetCaptionHeight();
    // The dialog's link button was clicked; TRUE: handled.
    virtual BOOL OnClickLinkButton(UINT /*nID*/) { return FALSE; }
    // Close was clicked; TRUE: close.
    virtual BOOL OnCloseButton() { return TRUE; }

    // A new text for a record-built dialog, the window placed at the point.
    BOOL UpdateText(const CString& strText, CPoint point);
    // Where the window stands so that its tail points at the point (the
    // tail's gap away); the point itself without a tail.
    CPoint GetTailPosition(CPoint point) const { return AdjustPointToTail(point, m_nTailGap); }
    CRect GetCaptionRect();
    // A click of one of the window's own buttons; FALSE for any other window.
    BOOL ProcessButtonCommand(HWND hwndButton);
    // The mouse moves the window, inside the work area, until released.
    void StartDragging();
    BOOL IsDragging() const { return m_bDragging; }

    void StartAnimation(BOOL bShow);
    void DrawAnimationFrame(CDC* pDC);
    int GetAnimationKind() const;
    BOOL IsAnimationFinished() const { return m_bAnimationFinished; }
    CSize GetAnimationSize() const { return CSize(m_nAnimWidth, m_nAnimHeight); }
    CSize GetFullSize() const { return CSize(m_nFullWidth, m_nFullHeight); }
    int GetFadePercent() const { return m_nFadePercent; }
    BOOL IsClosing() const { return m_bClosing; }
    CZaraShadowWnd* GetShadow() const { return m_pWndShadow; }
    CZaraPopupWndButton& GetCloseButton() { return m_btnClose; }
    CZaraPopupWndButton& GetPinButton() { return m_btnPin; }
    CZaraPopupWndButton& GetOptionsButton() { return m_btnOptions; }

    static const UINT ZARA_ON_CLOSEPOPUPWINDOW;

    // Seams for what blocks or varies: the cursor, the clock, the work area
    // of a monitor (nullptr: the primary one), the window timers and the
    // options menu (its chosen command, 0 for none).
    using PFN_GETCURSORPOS = BOOL(WINAPI*)(LPPOINT);
    using PFN_CLOCK = clock_t (*)();
    using PFN_GETWORKAREA = CRect (*)(HMONITOR hMonitor);
    using PFN_SETTIMER = UINT_PTR(WINAPI*)(HWND, UINT_PTR, UINT, TIMERPROC);
    using PFN_KILLTIMER = BOOL(WINAPI*)(HWND, UINT_PTR);
    using PFN_TRACKMENU = UINT (*)(HMENU hMenu, int x, int y, CWnd* pWnd);
    static PFN_GETCURSORPOS s_pfnGetCursorPos;
    static PFN_CLOCK s_pfnClock;
    static PFN_GETWORKAREA s_pfnGetWorkArea;
    static PFN_SETTIMER s_pfnSetTimer;
    static PFN_KILLTIMER s_pfnKillTimer;
    static PFN_TRACKMENU s_pfnTrackMenu;
    // The clock value of the last animation step, shared by all alerts.
    static clock_t s_nLastAnimTime;

    BOOL m_bCustomColors = FALSE;
    int m_nTailPosition = TAIL_NONE;
    int m_nTailSize;
    int m_nTailGap = 0;
    COLORREF m_clrBackground = static_cast<COLORREF>(-1);
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrBorder = static_cast<COLORREF>(-1);
    COLORREF m_clrLink = static_cast<COLORREF>(-1);
    COLORREF m_clrLinkHot = static_cast<COLORREF>(-1);
    COLORREF m_clrPressed = static_cast<COLORREF>(-1);
    CWnd* m_pWndOwner = nullptr;
    BOOL m_bMouseOver = FALSE;
    UINT m_nDialogID = 0;
    CZaraPopupDlg* m_pDialog = nullptr;
    BOOL m_bShowCloseButton = TRUE;
    BOOL m_bShowPinButton = FALSE;
    HMENU m_hOptionsMenu = nullptr;
    int m_nAutoCloseDelay = 3000;
    BOOL m_bThinCaption = TRUE;
    BOOL m_bShowGripper = TRUE;
    BOOL m_bLargeCaption = FALSE;
    BYTE m_nOpacity = 255;
    int m_nCornerRadius = 0;
    BOOL m_bPinned = FALSE;
    int m_nAnimationKind = ANIM_NONE;
    int m_nStepInterval = 30;
    BOOL m_bShadow = FALSE;
    // Set while the window is being created: the frames ignore their
    // deactivation in favour of such a popup meanwhile.
    BOOL m_bIsCreating = FALSE;

protected:
    BOOL CommonCreate(const PopupParamsRecord* pParams, void* pDialogContext, int x, int y);
    void CreateButtons(int cx, int nButtonLeftExtra, int nBand, CSize sizeButton, BOOL bInCaption);
    // The tail's three points and the room it takes from each side; bOutline
    // 1 for drawing its edges, 0 for the region.
    void GetTailGeometry(POINT pts[3], CRect& rectMargins, int bOutline) const;
    // Returns the left margin of the tail.
    int UpdateWindowRegion();
    void UpdateDialogRegion(int cx, int cy);
    void UpdateShadowRegion();
    CPoint AdjustPointToTail(CPoint point, int nGap) const;
    BOOL OwnColorsApply() const;
    BOOL IsTopTail() const { return m_nTailPosition >= TAIL_TOP_LEFT && m_nTailPosition <= TAIL_TOP_RIGHT; }
    BOOL IsBottomTail() const { return m_nTailPosition >= TAIL_BOTTOM_LEFT; }
    int TopTailSize() const { return IsTopTail() ? m_nTailSize : 0; }
    void StopDragging();
    void StartTimer(UINT_PTR nID, UINT nPeriod);
    void StopTimer(UINT_PTR nID);
    // Drops the frames an animation captured; the next frame captures anew.
    void FreeAnimationBitmaps();
    BOOL LayeredConditions() const;
    // m_nStepInterval, at least 1 millisecond.
    int StepInterval() const;
    void ApplyAlpha(BYTE nAlpha, BOOL bToShadow);
    void ShowButtons(int nCmdShow);
    void ShowDialogFinished();
    void ShowShadow();
    void FinishAnimation();
    void OnAnimationStep();
    void OnAutoCloseTimer();
    void OnHoverTimer();

    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The object goes with its window.
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

    CZaraPopupWndButton m_btnClose;
    CZaraPopupWndButton m_btnPin;
    CZaraPopupWndButton m_btnOptions;
    int m_nButtonsTop;
    int m_nButtonsRight;
    BOOL m_bDragging = FALSE;
    CPoint m_ptLastDrag;
    int m_nGlyphState = 0;

    BOOL m_bAnimationFinished = FALSE;
    int m_nAnimWidth = 0;
    int m_nAnimHeight = 0;
    int m_nFullWidth = 0;
    int m_nFullHeight = 0;
    BOOL m_bAnchorLeft = FALSE;
    BOOL m_bAnchorTop = FALSE;
    int m_nFadePercent = 0;
    int m_nFadeStep = 0;
    int m_nWidthStep = 0;
    int m_nHeightStep = 0;
    BOOL m_bClosing = FALSE;
    CBitmap m_bmpBack;
    CBitmap m_bmpImage;
    CBitmap m_bmpBlend;
    COLORREF* m_pBitsBack = nullptr;
    COLORREF* m_pBitsImage = nullptr;
    COLORREF* m_pBitsBlend = nullptr;
    CZaraShadowWnd* m_pWndShadow = nullptr;
    BOOL m_bShadowShown = FALSE;
};
