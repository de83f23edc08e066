#pragma once
// Root of every window that takes part in docking: toolbars, menu bar,
// status bar, docking panes, tabbed bars, sliders and dock bars. Keeps the
// two style words and where the bar is docked, answers the questions the
// docking code asks of every bar, shows and hides the bar in whatever holds
// it, paints its background through the current look and keeps its
// "IsVisible" value in the registry.
//
// Style words: the CBRS word (floating 0x1, borders 0xF00, alignment
// 0xF000, gripper 0x400000) and the control-bar word (1 may float, 2 may
// auto-hide, 4 may be resized, 8 may be closed). Docking modes: 1
// immediate, 2 standard, 0x80 smart (kept class-wide as 0x81).
//
// Classes built later (dock bars, mini frames, tab windows, tabbed bars)
// are recognised by their run-time class names.

#include "CZaraLifeline.h"
#include "CZaraWnd.h"
#include "afxres.h"

#include <afxmt.h>

class CZaraDockBarRow;
class CZaraMiniFrameWnd;
class CZaraBaseTabWnd;
class CZaraBaseTabbedBar;
class CZaraDockSite;
struct CCreateContext;

// Control-bar style bits.
#define DARO_CBRS_FLOAT 0x1
#define DARO_CBRS_AUTOHIDE 0x2
#define DARO_CBRS_RESIZE 0x4
#define DARO_CBRS_CLOSE 0x8
// The floating frame rolls up to its caption when the cursor leaves it.
#define DARO_CBRS_AUTO_ROLLUP 0x10

// Docking modes.
#define DARO_DT_IMMEDIATE 0x1
#define DARO_DT_STANDARD 0x2
#define DARO_DT_SMART 0x80

class CZaraBaseControlBar : public CZaraWnd {
    DECLARE_DYNAMIC(CZaraBaseControlBar)
public:
    CZaraBaseControlBar();
    ~CZaraBaseControlBar() override;

    using CWnd::MoveWindow;

    virtual BOOL IsHorizontal() const { return (m_dwBarStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
    virtual BOOL IsDocked() const;
    virtual BOOL IsTabbed() const;
    virtual BOOL IsFloating() const { return !IsDocked(); }
    virtual BOOL IsMDITabbed() const { return m_bMDITabbed; }
    virtual BOOL IsResizable() const { return TRUE; }
    virtual BOOL IsVisible() const;
    virtual BOOL AllowsInsertBefore() const { return CanFloat(); }
    virtual BOOL CanAcceptBar(const CZaraBaseControlBar* /*pBar*/) const { return FALSE; }
    virtual BOOL CanBeDocked(CZaraBaseControlBar* /*pDockBar*/) const { return FALSE; }
    virtual BOOL CanBeTabbed() const { return FALSE; }
    // The step a slider resizes the bar by; -1 for none.
    virtual int GetResizeStep() const { return -1; }
    virtual BOOL CanBeTabbedDocument() const { return FALSE; }
    virtual DWORD GetCurrentAlignment() const { return m_dwBarStyle & CBRS_ALIGN_ANY; }
    virtual DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
    virtual CFrameWnd* GetDockSite() const;
    // The dock bar (a CZaraDockBar) holding the bar, or null.
    virtual CZaraBaseControlBar* GetParentDockBar() const { return m_pParentDockBar; }
    virtual int GetCaptionHeight() const { return 0; }
    virtual BOOL IsInMultiMiniFrame() const { return FALSE; }
    virtual BOOL GetRecentVisibleState() const { return m_bRecentVisibleState; }
    virtual BOOL IsRestoredFromRegistry() const { return m_bRestoredFromRegistry; }
    virtual void SetRestoredFromRegistry(BOOL bFrom) { m_bRestoredFromRegistry = bFrom; }
    virtual DWORD GetControlBarStyle() const { return m_nDockMode != 0 ? m_nDockMode : s_dwDefaultDockMode; }
    virtual HICON GetBarIcon(BOOL bLarge);
    virtual DWORD GetBarStyle() const { return m_dwBarStyle; }
    virtual DWORD GetControlBarStyleBits() const { return m_dwControlBarStyle; }
    // The stored style word itself, whatever a derived bar answers above.
    DWORD GetStoredControlBarStyleBits() const { return m_dwControlBarStyle; }
    virtual BOOL CanBeClosed() const { return (m_dwControlBarStyle & DARO_CBRS_CLOSE) != 0; }
    // FALSE: full-screen mode leaves the bar shown.
    virtual BOOL CanHideInFullScreen() const { return TRUE; }
    virtual BOOL CanFloat() const;
    virtual BOOL CanBeResized() const { return (m_dwControlBarStyle & DARO_CBRS_RESIZE) != 0; }
    virtual BOOL CanAutoHide() const { return (m_dwControlBarStyle & DARO_CBRS_AUTOHIDE) != 0; }
    virtual BOOL TakesFocusOnFloat() const { return TRUE; }
    // The bar takes the focus in its frame's F6 pane cycle (docking panes
    // do, toolbars do not).
    virtual BOOL CanFocus() const { return FALSE; }
    virtual BOOL IsAutoHideMode() const { return FALSE; }
    virtual BOOL SupportsAutoHide() const { return FALSE; }
    virtual void SetBarAlignment(DWORD dwAlignment);
    virtual void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }
    virtual void SetControlBarStyle(DWORD dwNewStyle) { m_dwControlBarStyle = dwNewStyle; }
    virtual void EnableDocking(DWORD dwAlignment) { m_dwEnabledAlignment = dwAlignment; }
    virtual void EnableGripper(BOOL /*bEnable*/) {}
    virtual BOOL DockControlBar(CZaraBaseControlBar* /*pTarget*/, LPCRECT /*lpRect*/, int /*nMethod*/)
    {
        return FALSE;
    }
    virtual BOOL FloatControlBar(CRect /*rect*/, int /*nMethod*/ = 0, BOOL /*bShow*/ = TRUE) { return FALSE; }
    virtual BOOL DockToFrameWindow(DWORD /*dwAlignment*/, LPCRECT /*lpRect*/ = nullptr, DWORD /*dwFlags*/ = 0,
                                   CZaraBaseControlBar* /*pTarget*/ = nullptr, int /*nRecentRow*/ = -1,
                                   BOOL /*bOuterEdge*/ = FALSE)
    {
        return FALSE;
    }
    virtual CSize CalcLengthLayout(int /*nLength*/, BOOL /*bVert*/) { return CSize(0, 0); }
    virtual void AdjustLayout() {}
    virtual void AdjustParentLayout() {}
    virtual CZaraMiniFrameWnd* CreateDefaultMiniFrame(CRect /*rect*/) { return nullptr; }
    virtual void OnBeforeChangeParent(CWnd* /*pWndNewParent*/, BOOL /*bDelay*/ = FALSE) {}
    virtual void OnParentChanged(CWnd* /*pWndOldParent*/) {}
    virtual void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate);
    // The nearest ancestor that is a mini frame, as a window.
    virtual CWnd* GetParentMiniFrame(BOOL bNoAssert = FALSE) const;
    virtual BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1);
    // TRUE in any case: a key that cannot be made stops no caller saving
    // the bars after this one.
    virtual BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1);
    // Deletes what SaveState stored with the same arguments.
    virtual BOOL RemoveStateFromRegistry(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                                         UINT uiID = (UINT)-1);
    virtual HDWP MoveWindow(CRect& rect, BOOL bRepaint = TRUE, HDWP hdwp = nullptr);
    virtual HDWP SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags,
                              HDWP hdwp = nullptr);
    virtual void CopyState(CZaraBaseControlBar* pOrgBar);
    virtual void UndockControlBar(BOOL /*bDelay*/ = FALSE) {}
    virtual void OnUpdateCmdUI(CFrameWnd* /*pTarget*/, BOOL /*bDisableIfNoHndler*/) {}
    virtual LRESULT ShowBarsContextMenu(CWnd* pFrame, CPoint point);
    virtual BOOL HideInPrintPreviewMode() const { return TRUE; }
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwControlBarStyle,
                          CCreateContext* pContext = nullptr);
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual void DoPaint(CDC* pDC);
    virtual void DoNcPaint(CDC* /*pDC*/) {}
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    // Selects the bar's font into the DC; returns the font selected before.
    virtual HFONT GetBarFont(CDC* pDC);

    // ---- the frame's docking, through its dock-site interface
    void AddControlBar(CZaraBaseControlBar* pBar);
    void InsertControlBar(CZaraBaseControlBar* pBar, CZaraBaseControlBar* pTarget, BOOL bAfter = TRUE);
    void RemoveControlBarFromDockManager(CZaraBaseControlBar* pBar, BOOL bDestroy = TRUE,
                                         BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE,
                                         CZaraBaseControlBar* pBarReplacement = nullptr);
    BOOL IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const;
    CZaraBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, bool bExactBar,
                                             CRuntimeClass* pRTCBarType) const;
    void DockToDockSite(BOOL bUseDockSite = TRUE);

    // The tab window holding the bar (hTab: the bar's or its wrapper's
    // window), or null.
    CWnd* GetParentTabWnd(HWND& hTab) const;
    CWnd* GetParentTabbedBar() const;
    // A tab is shown or hidden through its tabbed bar (or its tab window).
    void ShowTabbed(BOOL bShow, BOOL bDelay, BOOL bActivate);

    CZaraDockBarRow* GetDockBarRow() const { return m_pDockBarRow; }
    void SetDockBarRow(CZaraDockBarRow* pRow) { m_pDockBarRow = pRow; }
    void SetParentDockBar(CZaraBaseControlBar* pBar) { m_pParentDockBar = pBar; }
    void SetMDITabbed(BOOL bMDITabbed) { m_bMDITabbed = bMDITabbed; }
    void SetDockMode(int nDockMode) { m_nDockMode = nDockMode; }
    // The frame whose dock manager lists the bar.
    void SetDockSiteFrame(CFrameWnd* pFrame) { m_pDockSite = pFrame; }
    void SetRecentVisibleState(BOOL bState) { m_bRecentVisibleState = bState; }
    BOOL IsInDialog() const { return m_bInDialog; }
    CRect& RowRect() { return m_rectRow; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void Serialize(CArchive& ar) override;

    // ---- class-wide
    static void SetDefaultControlBarStyle(DWORD dwDefaultStyle, int nThemeStyle = 0);
    static DWORD GetDefaultControlBarStyle() { return s_dwDefaultDockMode; }
    static int GetSmartDockingTheme() { return s_nSmartDockingTheme; }
    // Held on by the dock manager while it restores a saved layout.
    static BOOL s_bRestoringDockState;
    static BOOL s_bMultiThreadedPainting;
    static CCriticalSection s_paintLock;

    DWORD m_dwPaintStamp;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CString StateKey(LPCTSTR lpszSection, LPCTSTR lpszKeyFormat, LPCTSTR lpszProfileName, int nIndex,
                     UINT uiID) const;
    void DestroyGreyIcons();

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetIcon(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    DWORD m_dwEnabledAlignment;
    DWORD m_dwBarStyle;
    DWORD m_dwControlBarStyle;
    BOOL m_bRecentVisibleState;
    BOOL m_bRestoredFromRegistry;
    CZaraBaseControlBar* m_pParentDockBar;
    CZaraDockBarRow* m_pDockBarRow;
    mutable CFrameWnd* m_pDockSite;
    int m_nDockMode;
    CRect m_rectRow;
    BOOL m_bInDialog;
    BOOL m_bMDITabbed;
    HICON m_hIconGreySmall;
    HICON m_hIconGreyLarge;
    LPCTSTR m_lpszDialogTemplate;
    CSize m_sizeDialog;

private:
    // The dock site's interface, unless there is none or the application
    // is a dialog application.
    CZaraDockSite* ForwardingSite() const;

public:
    // Ends with the object, whatever became of its window.
    CZaraLifeline& Lifeline() { return m_lifeline; }

private:
    CZaraLifeline m_lifeline;

    static DWORD s_dwDefaultDockMode;
    static int s_nSmartDockingTheme;
};
