#pragma once
// Full-screen mode of an SDI or MDI frame: the bars' layout is saved, every
// bar that may hide is floated away and hidden, caption and sizing border
// go, the window covers its monitor and a small floating toolbar offers
// the way back. Leaving restores the window, its styles and the saved
// layout. The frame implementation holds one by value; a frame without a
// restore command (-1, the default) has no full-screen mode.

#include <afxwin.h>

class CFrameWnd;
class CZaraFrameImpl;
class CZaraFullScreenToolbar;
class CZaraTabbedControlBar;

class CZaraFullScreenImpl {
public:
    explicit CZaraFullScreenImpl(CZaraFrameImpl* pFrameImpl);
    virtual ~CZaraFullScreenImpl();
    CZaraFullScreenImpl(const CZaraFullScreenImpl&) = delete;
    CZaraFullScreenImpl& operator=(const CZaraFullScreenImpl&) = delete;

    // Leaves full screen when it is on, enters it otherwise.
    void Toggle();
    void EnterFullScreen(CFrameWnd* pFrame);
    void LeaveFullScreen(CFrameWnd* pFrame);
    // While on, the frame may grow to the full-screen rectangle.
    void LimitMinMaxInfo(MINMAXINFO* lpMMI);

    BOOL IsFullScreen() const { return m_bFullScreenOn; }
    // The command that toggles full screen; -1: none.
    UINT GetFullScreenCommand() const { return m_nRestoreCmd; }

    // Options the application sets.
    void SetRestoreCommand(UINT nCmd) { m_nRestoreCmd = nCmd; }
    void SetKeepMenuBar(BOOL bKeep) { m_bKeepMenuBar = bKeep; }
    void SetShowRestoreBar(BOOL bShow) { m_bShowRestoreBar = bShow; }
    void SetDockMenuBar(BOOL bDock) { m_bDockMenuBar = bDock; }
    void SetTaskbarGap(BOOL bGap) { m_bTaskbarGap = bGap; }

    CZaraFullScreenToolbar* GetRestoreBar() const { return m_pRestoreBar; }
    const CRect& GetFullScreenRect() const { return m_rectFullScreen; }
    const CRect& GetSavedWindowRect() const { return m_rectSavedWindow; }

    // Makes the object of the restore bar (a test's seam: its window may
    // fail to come); NULL puts back the library's own.
    using RestoreBarFactory = CZaraFullScreenToolbar* (*)();
    static RestoreBarFactory SetRestoreBarFactory(RestoreBarFactory pfn);

protected:
    void HideAllBars(CFrameWnd* pFrame);
    // Two pixels off each screen edge that holds an auto-hide task bar, so
    // that the task bar can still be shown by the mouse.
    void ApplyTaskbarGaps(CRect& rect);
    BOOL HasUnhideableTab(CZaraTabbedControlBar* pTabbedBar);
    void HideHideableTabs(CZaraTabbedControlBar* pTabbedBar);
    BOOL CreateRestoreBar(CFrameWnd* pFrame, const CRect& rectMonitor);
    static RestoreBarFactory s_pfnNewRestoreBar;

public:
    CRect m_rectFullScreen;
    CZaraFullScreenToolbar* m_pRestoreBar;
    BOOL m_bFullScreenOn;
    BOOL m_bKeepMenuBar;
    BOOL m_bShowRestoreBar;
    BOOL m_bMenuBarWasVisible;
    CRect m_rectSavedWindow;
    CZaraFrameImpl* m_pFrameImpl;
    UINT m_nRestoreCmd;
    BOOL m_bDockMenuBar;
    CString m_strStateSection;
    BOOL m_bTaskbarGap;
};
