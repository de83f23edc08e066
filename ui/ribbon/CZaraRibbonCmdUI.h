#pragma once
// The command-UI object through which the frame's update handlers switch a
// ribbon element on or off, check it, make it a radio item or change its
// text.
//
// An update handler is the application's and may close the popup that shows
// the elements: the popup's window (the one redrawn in) and its elements go
// with it. The object watches both, so that neither a late state change nor
// the pass over the popup's elements reads them once they are gone.

#include "afxwin.h"

#include <memory>

class CZaraAliveCheck;
class CZaraBaseRibbonElement;

class CZaraRibbonCmdUI : public CCmdUI {
public:
    // pHost: the window the updated elements are redrawn in (m_pOther).
    explicit CZaraRibbonCmdUI(CWnd* pHost = nullptr);
    ~CZaraRibbonCmdUI();

    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCTSTR lpszText) override;

    // TRUE once the window given at the start is gone (an update handler
    // closed it): the pass stops.
    BOOL IsHostGone() const;

    // The element being updated; null outside an update.
    CZaraBaseRibbonElement* m_pUpdated;
    // Watches the element being updated; set together with m_pUpdated.
    const CZaraAliveCheck* m_pUpdatedAlive;

private:
    // The element being updated, or null once it is gone.
    CZaraBaseRibbonElement* UpdatedElement() const;
    // Where the element redraws: the host, or its own window once the host
    // is gone.
    CWnd* RedrawTarget() const;

    std::unique_ptr<CZaraAliveCheck> m_hostAlive;
};
