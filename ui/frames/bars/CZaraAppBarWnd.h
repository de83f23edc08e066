#pragma once
// A top-level window that the shell knows as a desktop application bar:
// docked at a screen edge it reserves a strip of the screen as the task bar
// does; it can also float, hide itself at its edge and stay on top. The
// user drags it by its caption and sizes it at its inner edge; its border
// and caption are drawn by the current look and its placement is kept in
// the registry. A program creates the window and places it with SetSide,
// Float or LoadState.

#include <afxwin.h>
#include <shellapi.h>

extern const UINT ZARA_APPBAR_CALLBACK;

class CZaraAppBarWnd : public CWnd {
    DECLARE_SERIAL(CZaraAppBarWnd)
public:
    // What the bar may do (m_dwAllowedOptions).
    enum {
        AllowDockLeftRight = 0x01,
        AllowDockTopBottom = 0x02,
        AllowFloat = 0x04,
        AllowAutoHide = 0x10,
        AllowAlwaysOnTop = 0x20
    };
    static constexpr int SideFloating = -2;

    CZaraAppBarWnd();
    ~CZaraAppBarWnd() override;

    virtual BOOL LoadState(LPCTSTR lpszProfileName, int nIndex);
    virtual BOOL SaveState(LPCTSTR lpszProfileName, int nIndex);
    virtual void GetBorderSize(CRect& rect) const;
    virtual void GetCaptionRect(CRect& rect) const;
    virtual CString GetCaptionText() const;
    virtual void OnDrawBorder(CDC* pDC);
    virtual void OnDrawCaption(CDC* pDC);
    virtual UINT HitTest(CPoint ptScreen, BOOL bCaptionCounts);
    virtual BOOL IsFloating() const { return !m_bAppRegistered; }
    virtual void GetScreenRect(CRect& rect) const;
    virtual void OnAppBarPosChanged();
    virtual void OnAppBarFullScreenApp(BOOL bOpening);
    virtual void OnAppBarWindowArrange(BOOL /*bBeginning*/) {}
    virtual void OnAppBarStateChange(BOOL bAutoHide, BOOL bAlwaysOnTop);

    BOOL SetSide(int nSide);
    // An edge or SideFloating that the allowed options let the bar take.
    BOOL IsSideAllowed(int nSide) const;
    BOOL Float();
    BOOL SetAutoHide(BOOL bAutoHide);
    void SetAlwaysOnTop(BOOL bOnTop);

    int GetSide() const { return m_nSide; }
    BOOL IsRegistered() const { return m_bAppRegistered; }
    BOOL IsAutoHideRegistered() const { return m_bAppAutoHide; }
    BOOL IsCollapsed() const { return m_bCollapsed; }
    BOOL IsDocked() const { return m_bDocked; }
    const CRect& GetDockedRect() const { return m_rectDocked; }

    // Seams: where the mouse is, whether Ctrl is down and the clock the slide runs on.
    typedef BOOL (*CursorPosFn)(POINT* pt);
    typedef BOOL (*KeyDownFn)(int nVirtKey);
    typedef DWORD (*TickCountFn)();
    static CursorPosFn s_pfnGetCursorPos;
    static KeyDownFn s_pfnIsKeyDown;
    static TickCountFn s_pfnGetTickCount;

    BOOL m_bAutoHide;
    BOOL m_bAlwaysOnTop;
    int m_nSide;
    int m_anDockThickness[4];
    CRect m_rectFloat;
    BOOL m_bNoSlideAnimation;
    int m_nCaptionHeight;
    HWND m_hwndCaptionSource;
    DWORD m_dwAllowedOptions;

protected:
    BOOL RegisterAppBar();
    BOOL UnregisterAppBar();
    // The shell's message with a fresh record of this bar.
    UINT_PTR AppBarMessage(DWORD dwMessage, int nSide = 0, CRect* pRect = nullptr, LPARAM lParam = 0);
    void QueryPos(CRect& rect);
    void SetPos(int nSide, CRect& rect, BOOL bMove, BOOL bNoSetPos);
    BOOL ApplySide(int nSide, BOOL bMove, BOOL bNoSetPos);
    BOOL ApplyAutoHide(BOOL bHide, BOOL bMove, BOOL bNoSetPos);
    void RecalcPos();
    void SlideHide();
    void SlideShow();
    void SlideWindow(const CRect& rectTarget);
    // rect cut to nThickness at the side's edge; FALSE for another side.
    static BOOL CutToSide(CRect& rect, int nSide, int nThickness);
    // A stored floating rectangle the bar can stand at.
    static BOOL IsSoundFloatRect(const CRect& rect, const CRect& rectScreen);
    void PlaceWindow(const CRect& rect);
    // Gives a bar that never floated a floating rectangle of some size.
    void EnsureFloatRect();
    void EndDrag();

    afx_msg void OnDestroy();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnCancelMode();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnAppBarCallback(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEnterSizeMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnExitSizeMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bAppRegistered;
    BOOL m_bAppAutoHide;
    BOOL m_bCollapsed;
    BOOL m_bDocked;
    BOOL m_bDragging;
    CRect m_rectDrag;
    CPoint m_ptGrab;
    int m_nSideAtDragStart;
    BOOL m_bInSizeLoop;
    CRect m_rectDocked;
    BOOL m_bForceStore;
    BOOL m_bSendingSetPos;

    // The window above a bar when a full-screen program opened.
    static HWND s_hwndAboveBeforeFullScreen;
};
