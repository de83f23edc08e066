#pragma once
// A docking pane whose only content is another window, so that a plain
// window held by a tab window can be detached, float, dock and be tabbed
// like any pane.

#include "CZaraDockingControlBar.h"

class CZaraDockingCBWrapper : public CZaraDockingControlBar {
    DECLARE_SERIAL(CZaraDockingCBWrapper)
public:
    CZaraDockingCBWrapper();
    ~CZaraDockingCBWrapper() override;

    // The name shown is kept with the pane's own values.
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;

    // The window becomes the wrapper's child; a bar lends the wrapper its
    // sides, visibility and stored place.
    virtual BOOL SetWrappedWnd(CWnd* pWnd);
    virtual CWnd* GetWrappedWnd() const { return m_pWnd; }

    const CRect& GetInitialRect() const { return m_rectInitial; }

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CRect m_rectInitial;

public:
    // The sides this wrapper docks at when it holds a plain window.
    DWORD m_dwDefaultAlignment;

protected:
    CWnd* m_pWnd;
};

// The wrapper of an outlook bar's tabs: panes dropped on it make outlook
// bars, and it goes with its window.
class CZaraOutlookBarDockingPane : public CZaraDockingCBWrapper {
    DECLARE_SERIAL(CZaraOutlookBarDockingPane)
public:
    CZaraOutlookBarDockingPane();
    ~CZaraOutlookBarDockingPane() override;

protected:
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()
};
