#pragma once
// The floating mini toolbar: a small ribbon popup of element copies near
// the cursor that fades as the cursor moves away and closes when it goes
// far enough. One floaty at a time is the current one.

#include "CZaraRibbonPanelMenu.h"

class CZaraRibbonFloaty : public CZaraRibbonPanelMenu {
    DECLARE_DYNCREATE(CZaraRibbonFloaty)
public:
    // Closes the current floaty first.
    CZaraRibbonFloaty();
    ~CZaraRibbonFloaty() override;

    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    BOOL WantsShadowWindow() const override { return TRUE; }
    // Shown at once: the floaty never animates its opening.
    BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE,
                BOOL bOwnMessage = FALSE) override;
    using CZaraRibbonPanelMenu::Create;
    // Children that close leave a fading floaty open.
    BOOL IsKeptOpenByClosingChild() const override { return !m_bContextMenuMode; }

    // The opacity the cursor's distance and the floaty's state call for;
    // TRUE when it changed. A floaty that must go closes itself (FALSE).
    BOOL UpdateTransparency();
    // Leaves the opaque mode that accompanies a context menu and starts
    // fading with the cursor's distance.
    void ActivateFading();
    void SetContextMenuMode(BOOL bSet = TRUE) { m_bContextMenuMode = bSet; }
    BOOL IsContextMenuMode() const { return m_bContextMenuMode; }
    BYTE GetOpacity() const { return m_nOpacity; }

    // The current floaty, or null.
    static CZaraRibbonFloaty* GetCurrent() { return s_pCurrent; }
    static void SetCurrent(CZaraRibbonFloaty* pFloaty) { s_pCurrent = pFloaty; }

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

    static constexpr UINT_PTR kTimerFade = 1;
    void ApplyOpacity();

    BOOL m_bContextMenuMode;
    BYTE m_nOpacity;
    BOOL m_bWasEntered;
    BOOL m_bSubMenuWasOpen;

    static CZaraRibbonFloaty* s_pCurrent;
};
