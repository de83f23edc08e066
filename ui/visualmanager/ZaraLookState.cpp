#include "ZaraLookState.h"

#include "CZaraGlobalData.h"
#include "CZaraWnd.h"
#include "ZaraLookDockingTable.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookToolbarsTable.h"

#include <commctrl.h>

namespace ZaraLookState {

BOOL IsHighContrast()
{
    return g_globalData.m_bIsBlackHighContrast || g_globalData.m_bIsWhiteHighContrast;
}

CWnd* BarWindow(CZaraBaseControlBar* pBar)
{
    const zara::LookDockingTable& table = zara::LookDocking();
    return pBar && table.pfnBarWnd ? table.pfnBarWnd(pBar) : nullptr;
}

BOOL IsBarFloating(CZaraBaseControlBar* pBar)
{
    const zara::LookDockingTable& table = zara::LookDocking();
    return pBar && table.pfnIsFloating ? table.pfnIsFloating(pBar) : FALSE;
}

DWORD BarStyle(CZaraBaseControlBar* pBar)
{
    const zara::LookDockingTable& table = zara::LookDocking();
    return pBar && table.pfnBarStyle ? table.pfnBarStyle(pBar) : 0;
}

BOOL IsBarRowEdge(CZaraBaseControlBar* pBar)
{
    const zara::LookDockingTable& table = zara::LookDocking();
    return pBar && table.pfnIsRowEdge ? table.pfnIsRowEdge(pBar) : TRUE;
}

BOOL IsOnGlass(CWnd* pWnd)
{
    const CZaraWnd* pZaraWnd = DYNAMIC_DOWNCAST(CZaraWnd, pWnd);
    return pZaraWnd && pZaraWnd->IsOnGlass();
}

BOOL IsInDialogColors(CZaraBaseControlBar* pBar)
{
    const zara::LookDockingTable& table = zara::LookDocking();
    if (!pBar || !table.pfnIsInDialog || !table.pfnIsInDialog(pBar))
        return FALSE;
    const CZaraWnd* pZaraWnd = DYNAMIC_DOWNCAST(CZaraWnd, BarWindow(pBar));
    return !(pZaraWnd && pZaraWnd->IsVisualManagerStyle());
}

namespace {

BOOL IsRebarWindow(HWND hWnd)
{
    WCHAR szClass[64] = {};
    return hWnd && ::GetClassNameW(hWnd, szClass, 64) > 0 && ::lstrcmpiW(szClass, REBARCLASSNAMEW) == 0;
}

}  // namespace

BOOL IsRebarOrInRebar(CWnd* pWnd)
{
    const HWND hWnd = pWnd->GetSafeHwnd();
    return hWnd && (IsRebarWindow(hWnd) || IsRebarWindow(::GetParent(hWnd)));
}

void CaptionBarLook(CWnd* pCaptionBar, BOOL& bMessageBar, COLORREF& clrBackground)
{
    bMessageBar = FALSE;
    clrBackground = (COLORREF)-1;
    const zara::LookFramesTable& table = zara::LookFrames();
    if (pCaptionBar && table.pfnCaptionBarLook)
        table.pfnCaptionBarLook(pCaptionBar, bMessageBar, clrBackground);
}

BOOL IsPopupMenuBarWindowBack(CZaraBaseControlBar* pBar)
{
    const zara::LookToolbarsTable& table = zara::LookToolbars();
    return pBar && table.pfnIsPopupMenuBarWindowBack ? table.pfnIsPopupMenuBarWindowBack(pBar) : FALSE;
}

CaptionButtonState GetCaptionButtonState(CZaraCaptionButton* pButton)
{
    CaptionButtonState state;
    const zara::LookDockingTable& table = zara::LookDocking();
    if (pButton && table.pfnCaptionButtonState)
        table.pfnCaptionButtonState(pButton, state.rect, state.bPushed, state.bHighlighted,
                                    state.bDroppedDown);
    return state;
}

int CaptionButtonGlyph(CZaraCaptionButton* pButton, BOOL bHorz, BOOL bMaximized)
{
    const zara::LookDockingTable& table = zara::LookDocking();
    return pButton && table.pfnCaptionButtonGlyph ? table.pfnCaptionButtonGlyph(pButton, bHorz, bMaximized)
                                                  : -1;
}

CZaraBaseControlBar* SliderBar(CZaraSlider* pSlider)
{
    const zara::LookDockingTable& table = zara::LookDocking();
    return pSlider && table.pfnSliderBar ? table.pfnSliderBar(pSlider) : nullptr;
}

DWORD BarAlignment(CZaraBaseControlBar* pBar)
{
    const zara::LookDockingTable& table = zara::LookDocking();
    return pBar && table.pfnCurrentAlignment ? table.pfnCurrentAlignment(pBar) : 0;
}

CWnd* MiniFrameBarWindow(CZaraMiniFrameWnd* pFrame)
{
    const zara::LookDockingTable& table = zara::LookDocking();
    return pFrame && table.pfnMiniFrameBarWnd ? table.pfnMiniFrameBarWnd(pFrame) : nullptr;
}

int MiniFrameMarkMode(CZaraMiniFrameWnd* pFrame)
{
    const zara::LookDockingTable& table = zara::LookDocking();
    return pFrame && table.pfnMiniFrameMarkMode ? table.pfnMiniFrameMarkMode(pFrame) : 0;
}

UINT ButtonStyle(CZaraToolbarButton* pButton)
{
    const zara::LookToolbarsTable& table = zara::LookToolbars();
    return pButton && table.pfnButtonStyle ? table.pfnButtonStyle(pButton) : 0;
}

BOOL IsButtonKindOf(CZaraToolbarButton* pButton, LPCSTR lpszClassName)
{
    const zara::LookToolbarsTable& table = zara::LookToolbars();
    return pButton && table.pfnButtonObject &&
           zara::IsKindOfClassName(table.pfnButtonObject(pButton), lpszClassName);
}

BOOL IsButtonEditable(CZaraToolbarButton* pButton)
{
    const zara::LookToolbarsTable& table = zara::LookToolbars();
    return pButton && table.pfnIsButtonEditable ? table.pfnIsButtonEditable(pButton) : TRUE;
}

BOOL IsCustomizeMode()
{
    const zara::LookToolbarsTable& table = zara::LookToolbars();
    return table.pfnIsCustomizeMode ? table.pfnIsCustomizeMode() : FALSE;
}

COLORREF ToolbarHighlightedTextColor()
{
    const zara::LookToolbarsTable& table = zara::LookToolbars();
    return table.pfnHighlightedTextColor ? table.pfnHighlightedTextColor() : (COLORREF)-1;
}

CZaraToolbarButton* MenuButtonBase(CZaraToolbarMenuButton* pButton)
{
    const zara::LookToolbarsTable& table = zara::LookToolbars();
    return pButton && table.pfnMenuButtonBase ? table.pfnMenuButtonBase(pButton) : nullptr;
}

BOOL IsMenuButtonDroppedDown(CZaraToolbarMenuButton* pButton)
{
    const zara::LookToolbarsTable& table = zara::LookToolbars();
    return pButton && table.pfnIsMenuButtonDroppedDown ? table.pfnIsMenuButtonDroppedDown(pButton) : FALSE;
}

}  // namespace ZaraLookState
