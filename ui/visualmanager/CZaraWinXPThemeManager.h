/*
 * Holds the theme state shared by all looks: the library, the functions bound from it, the open
 * handles and the strip renderer. The draw methods are virtual, so a derived look can replace one
 * and call the base version for the themed attempt. A NULL handle or function pointer is the sign
 * that a feature is unavailable, and the draw methods test for it rather than for a Windows
 * version.
 */
#pragma once
// The root of every look: binds the visual-styles library by name, keeps one
// theme handle per window class and draws a few control parts themed. Each
// themed operation answers whether it drew; FALSE sends the calling look to
// its classic drawing. The program must run where UxTheme is missing.

#include "afxwin.h"
#include <uxtheme.h>

// Declared by name because the header uses just pointers to them; the source file that deletes the
// renderer includes its full definition.
class CZaraButton;
class CZaraBaseControlBar;
class CZaraControlRenderer;

class CZaraWinXPThemeManager : public CObject {
public:
    // The values below 1 are no recognised look: -1 for no readable theme, 0 for a theme other
    // than the known ones.
    enum StandardWindowsTheme {
        ThemeNone = -1,
        ThemeNonStandard = 0,
        ThemeNormalColor = 1,
        ThemeHomestead = 2,
        ThemeMetallic = 3
    };

    // These must match the library's functions exactly, WINAPI included, since binding by name
    // casts without a check.
    typedef HTHEME(WINAPI* PFN_OpenThemeData)(HWND, LPCWSTR);
    typedef HRESULT(WINAPI* PFN_CloseThemeData)(HTHEME);
    typedef HRESULT(WINAPI* PFN_DrawThemeBackground)(HTHEME, HDC, int, int, const RECT*, const RECT*);
    typedef HRESULT(WINAPI* PFN_GetThemeColor)(HTHEME, int, int, int, COLORREF*);
    typedef COLORREF(WINAPI* PFN_GetThemeSysColor)(HTHEME, int);
    typedef HRESULT(WINAPI* PFN_GetCurrentThemeName)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
    typedef HTHEME(WINAPI* PFN_GetWindowTheme)(HWND);
    typedef HRESULT(WINAPI* PFN_GetThemePartSize)(HTHEME, HDC, int, int, LPCRECT, THEMESIZE, SIZE*);

    CZaraWinXPThemeManager();
    virtual ~CZaraWinXPThemeManager();

    // Also closes what is open and discards the strip renderer, so pointers to either must not be
    // kept across a call.
    void OpenThemeHandles();
    void CloseThemeHandle(HTHEME& hTheme);
    void CloseThemeHandles();

    virtual BOOL DrawThemedRendererImage(CDC* pDC, CRect rect, BOOL bPressed, BOOL bSecondState,
                                         BOOL bHighlighted, BOOL bEnabled);
    virtual BOOL DrawPushButton(CDC* pDC, CRect rect, CZaraButton* pButton, UINT uiState);
    // The three colours and the status bar pointer are ignored by this class; they are there for
    // overrides.
    virtual BOOL DrawStatusBarProgress(CDC* pDC, CWnd* pStatusBar, CRect rectProgress, int nProgressTotal,
                                       int nProgressCurr, COLORREF clrBar, COLORREF clrProgressBarDest,
                                       COLORREF clrProgressText, BOOL bProgressText);
    virtual BOOL DrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted);
    virtual BOOL DrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted);
    virtual BOOL FillRebarPane(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient);
    virtual BOOL DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled, BOOL bPressed);
    virtual BOOL DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled,
                                 BOOL bPressed);
    // rectChunk is the filled part, already computed by the caller in the same coordinates as
    // rectProgress.
    virtual BOOL DrawProgressBar(CDC* pDC, CRect rectProgress, CRect rectChunk, BOOL bInfiniteMode,
                                 BOOL bVertical, int nPos, int nMin, int nMax);
    virtual StandardWindowsTheme GetStandardWindowsTheme();

    // The handles are owned by this object and valid until the next OpenThemeHandles or
    // CloseThemeHandles; do not store copies.
    HTHEME m_hThemeWindow;
    HTHEME m_hThemeToolBar;
    HTHEME m_hThemeRebar;
    HTHEME m_hThemeButton;
    HTHEME m_hThemeStatusBar;
    HTHEME m_hThemeComboBox;
    HTHEME m_hThemeProgress;
    HTHEME m_hThemeHeader;
    HTHEME m_hThemeScrollBar;
    HTHEME m_hThemeExplorerBar;
    HTHEME m_hThemeTree;
    HTHEME m_hThemeStartPanel;
    HTHEME m_hThemeTaskBand;
    HTHEME m_hThemeTaskBar;
    HTHEME m_hThemeTaskDialog;
    HTHEME m_hThemeTextStyle;
    HTHEME m_hThemeSpin;
    HTHEME m_hThemeTab;
    HTHEME m_hThemeToolTip;
    HTHEME m_hThemeTrack;
    HTHEME m_hThemeMenu;
    HTHEME m_hThemeNavigation;

    // Has to stay loaded as long as a handle is open or a pointer below is in use.
    HMODULE m_hThemeLib;
    PFN_OpenThemeData m_pfOpenThemeData;
    PFN_CloseThemeData m_pfCloseThemeData;
    PFN_DrawThemeBackground m_pfDrawThemeBackground;
    PFN_GetThemeColor m_pfGetThemeColor;
    PFN_GetThemeSysColor m_pfGetThemeSysColor;
    PFN_GetCurrentThemeName m_pfGetCurrentThemeName;
    PFN_GetWindowTheme m_pfGetWindowTheme;
    PFN_GetThemePartSize m_pfGetThemePartSize;

    // Owned. NULL means not tried yet for this theme; set but not valid means the build failed.
    CZaraControlRenderer* m_pThemeRenderer;
    // When set, DrawCheckBox paints the check mark itself, at the scale below, instead of using
    // the theme's checked picture.
    BOOL m_bOwnCheckMark;
    double m_dblCheckMarkScale;

protected:
    // One DrawThemeBackground call; FALSE when the entry point is missing
    // or the call fails.
    BOOL DrawThemePart(HTHEME hTheme, CDC* pDC, int nPart, int nState, const CRect& rect,
                       const CRect* pClip = NULL);
};
