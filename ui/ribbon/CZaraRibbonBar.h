#pragma once
// The docking bar that hosts the ribbon. This holds the services the
// elements, panels and categories ask of it: the display-mode mask and the
// search settings; the bar's layout, painting and key tips come with it
// later.

#include "CZaraControlBar.h"
#include "CZaraRibbonCustomizationState.h"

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

    // Bit 0: minimised (only the tabs shown); bit 1: the whole ribbon hidden.
    DWORD GetHideFlags() const { return m_dwHideFlags; }
    void SetHideFlags(DWORD dwFlags) { m_dwHideFlags = dwFlags; }

    // The bar acts as a status bar (or is one by its class).
    BOOL IsStatusBar() const;
    void SetStatusBarMode(BOOL bSet) { m_bStatusBarMode = bSet; }

    // Keyword searches skip disabled elements.
    BOOL IsSearchExcludingDisabled() const { return m_bExcludeDisabledFromSearch; }
    void SetSearchExcludingDisabled(BOOL bSet) { m_bExcludeDisabledFromSearch = bSet; }

    // How images are drawn: 0 asks the look, 2 as icons, other not: for
    // quick-access copies, for elements the bar shows outside its panels
    // and in the backstage view.
    int GetQuickAccessImageMode() const { return m_nQuickAccessImageMode; }
    void SetQuickAccessImageMode(int nMode) { m_nQuickAccessImageMode = nMode; }
    int GetBarElementImageMode() const { return m_nBarElementImageMode; }
    void SetBarElementImageMode(int nMode) { m_nBarElementImageMode = nMode; }
    int GetBackstageImageMode() const { return m_nBackstageImageMode; }
    void SetBackstageImageMode(int nMode) { m_nBackstageImageMode = nMode; }
    BOOL IsBackstageViewShown() const { return m_bBackstageShown; }

    // Categories draw disabled elements from grey copies of their images,
    // and all images brightened or darkened by the factor (1.0: as they are).
    BOOL IsGrayDisabledImages() const { return m_bGrayDisabledImages; }
    void SetGrayDisabledImages(BOOL bSet) { m_bGrayDisabledImages = bSet; }
    double GetImageBrightness() const { return m_dblImageBrightness; }
    void SetImageBrightness(double dblFactor) { m_dblImageBrightness = dblFactor; }

    // The ribbon may be minimised to its tabs.
    virtual BOOL CanMinimize() const { return m_bCanMinimize; }
    void SetCanMinimize(BOOL bSet) { m_bCanMinimize = bSet; }
    // The backstage view owns the ribbon: no tab is drawn active.
    BOOL IsBackstageActive() const { return m_bBackstageActive; }

    // Height of the category area; popups of panels take it (below 1:
    // the panel's own height).
    int GetCategoryHeight() const { return m_nCategoryHeight; }
    void SetCategoryHeight(int nHeight) { m_nCategoryHeight = nHeight; }

    // Milliseconds between repeats of a held element.
    int GetAutoRepeatDelay() const { return m_nAutoRepeatDelay; }
    void SetAutoRepeatDelay(int nDelay) { m_nAutoRepeatDelay = nDelay; }

    // How the user customised the ribbon.
    CZaraRibbonCustomizationState& GetCustomizationState() { return m_customization; }

protected:
    DWORD m_dwHideFlags;
    DWORD m_dwCurrentModeMask;
    BOOL m_bStatusBarMode;
    BOOL m_bExcludeDisabledFromSearch;
    int m_nQuickAccessImageMode;
    int m_nBarElementImageMode;
    int m_nBackstageImageMode;
    BOOL m_bBackstageShown;
    BOOL m_bCanMinimize;
    BOOL m_bBackstageActive;
    BOOL m_bGrayDisabledImages;
    double m_dblImageBrightness;
    int m_nCategoryHeight;
    int m_nAutoRepeatDelay;
    CZaraRibbonCustomizationState m_customization;
};
