#include "CZaraWinXPThemeManager.h"

#include "CZaraGlobalData.h"

// Interim body: behaves as on a system without visual styles until the
// theme binding lands.
CZaraWinXPThemeManager::CZaraWinXPThemeManager()
    : m_hThemeWindow(NULL), m_hThemeToolBar(NULL), m_hThemeRebar(NULL), m_hThemeButton(NULL),
      m_hThemeStatusBar(NULL), m_hThemeComboBox(NULL), m_hThemeProgress(NULL), m_hThemeHeader(NULL),
      m_hThemeScrollBar(NULL), m_hThemeExplorerBar(NULL), m_hThemeTree(NULL), m_hThemeStartPanel(NULL),
      m_hThemeTaskBand(NULL), m_hThemeTaskBar(NULL), m_hThemeTaskDialog(NULL), m_hThemeTextStyle(NULL),
      m_hThemeSpin(NULL), m_hThemeTab(NULL), m_hThemeToolTip(NULL), m_hThemeTrack(NULL), m_hThemeMenu(NULL),
      m_hThemeNavigation(NULL), m_hThemeLib(NULL), m_pfOpenThemeData(NULL), m_pfCloseThemeData(NULL),
      m_pfDrawThemeBackground(NULL), m_pfGetThemeColor(NULL), m_pfGetThemeSysColor(NULL),
      m_pfGetCurrentThemeName(NULL), m_pfGetWindowTheme(NULL), m_pfGetThemePartSize(NULL),
      m_pThemeRenderer(NULL), m_bOwnCheckMark(FALSE), m_dblCheckMarkScale(1.0) {}

CZaraWinXPThemeManager::~CZaraWinXPThemeManager() {}

void CZaraWinXPThemeManager::OpenThemeHandles() {}
void CZaraWinXPThemeManager::CloseThemeHandle(HTHEME& hTheme) { hTheme = NULL; }
void CZaraWinXPThemeManager::CloseThemeHandles() {}

BOOL CZaraWinXPThemeManager::DrawThemedRendererImage(CDC*, CRect, BOOL, BOOL, BOOL, BOOL) { return FALSE; }
BOOL CZaraWinXPThemeManager::DrawPushButton(CDC*, CRect, CZaraButton*, UINT) { return FALSE; }
BOOL CZaraWinXPThemeManager::DrawStatusBarProgress(CDC*, CWnd*, CRect, int, int, COLORREF, COLORREF, COLORREF,
                                                   BOOL) {
    return FALSE;
}
BOOL CZaraWinXPThemeManager::DrawComboDropButton(CDC*, CRect, BOOL, BOOL, BOOL) { return FALSE; }
BOOL CZaraWinXPThemeManager::DrawComboBorder(CDC*, CRect, BOOL, BOOL, BOOL) { return FALSE; }
BOOL CZaraWinXPThemeManager::FillRebarPane(CDC* pDC, CZaraBaseControlBar*, CRect rectClient) {
    if (pDC == NULL) return FALSE;
    return ::FillRect(pDC->GetSafeHdc(), &rectClient, (HBRUSH)g_globalData.m_brBarFace.GetSafeHandle()) != 0;
}
BOOL CZaraWinXPThemeManager::DrawCheckBox(CDC*, CRect, BOOL, int, BOOL, BOOL) { return FALSE; }
BOOL CZaraWinXPThemeManager::DrawRadioButton(CDC*, CRect, BOOL, BOOL, BOOL, BOOL) { return FALSE; }
BOOL CZaraWinXPThemeManager::DrawProgressBar(CDC*, CRect, CRect, BOOL, BOOL, int, int, int) { return FALSE; }
CZaraWinXPThemeManager::StandardWindowsTheme CZaraWinXPThemeManager::GetStandardWindowsTheme() {
    return ThemeNone;
}
