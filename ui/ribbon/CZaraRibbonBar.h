#pragma once
// The docking bar that hosts the ribbon. This holds the services the
// elements, panels and categories ask of it: the display-mode mask and the
// search settings; the bar's layout, painting and key tips come with it
// later.

#include "CZaraControlBar.h"

class CZaraBaseRibbonElement;

class CZaraRibbonBar : public CZaraControlBar {
    DECLARE_DYNCREATE(CZaraRibbonBar)
public:
    CZaraRibbonBar();
    ~CZaraRibbonBar() override;

    // Categories, panels and elements whose mode masks share no bit with
    // the current mask are hidden.
    DWORD GetCurrentModeMask() const { return m_dwCurrentModeMask; }
    void SetCurrentModeMask(DWORD dwMask) { m_dwCurrentModeMask = dwMask; }

    // The bar acts as a status bar (or is one by its class).
    BOOL IsStatusBar() const;
    void SetStatusBarMode(BOOL bSet) { m_bStatusBarMode = bSet; }

    // Keyword searches skip disabled elements.
    BOOL IsSearchExcludingDisabled() const { return m_bExcludeDisabledFromSearch; }
    void SetSearchExcludingDisabled(BOOL bSet) { m_bExcludeDisabledFromSearch = bSet; }

protected:
    DWORD m_dwCurrentModeMask;
    BOOL m_bStatusBarMode;
    BOOL m_bExcludeDisabledFromSearch;
};
