/*
 * Answers what the default look asks about bars, buttons and menus while it draws. Most questions
 * go through Ask, which calls a function pointer in the docking, frames or toolbars table, or
 * gives a fixed plain answer when the pointer or the object is null. A few are settled here from
 * the global high-contrast flags, the window class name or the CZaraWnd object. The table is
 * fetched on each call, so one registered later is used from then on.
 */
#include "ZaraLookState.h"

#include "CZaraGlobalData.h"
#include "CZaraWnd.h"
#include "ZaraLookDockingTable.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookToolbarsTable.h"

#include <commctrl.h>

namespace ZaraLookState {

namespace {

// The answer of a table entry about an object, or the plain answer while
// the entry or the object is missing.
template <typename R, typename Object, typename... Args>
R Ask(R (*pfn)(Object*, Args...), Object* pObject, R rPlain, Args... args)
{
    // R is deduced from both the entry and rPlain, so the two types must match exactly; that is
    // why callers cast their plain answers, as in (DWORD)0 for an entry returning DWORD.
    return pObject && pfn ? pfn(pObject, args...) : rPlain;
}

template <typename R>
R Ask(R (*pfn)(), R rPlain)
{
    return pfn ? pfn() : rPlain;
}

BOOL IsRebarWindow(HWND hWnd)
{
    WCHAR szClass[64] = {};
    // GetClassNameW returns 0 on failure, which ends in FALSE. It cuts longer names to fit the
    // buffer, and the comparison ignores case as window class names do.
    return hWnd && ::GetClassNameW(hWnd, szClass, 64) > 0 && ::lstrcmpiW(szClass, REBARCLASSNAMEW) == 0;
}

}  // namespace

BOOL IsHighContrast()
{
    return g_globalData.m_bIsBlackHighContrast || g_globalData.m_bIsWhiteHighContrast;
}

CWnd* BarWindow(CZaraBaseControlBar* pBar)
{
    return Ask(zara::LookDocking().pfnBarWnd, pBar, (CWnd*)nullptr);
}

BOOL IsBarFloating(CZaraBaseControlBar* pBar)
{
    return Ask(zara::LookDocking().pfnIsFloating, pBar, FALSE);
}

DWORD BarStyle(CZaraBaseControlBar* pBar)
{
    return Ask(zara::LookDocking().pfnBarStyle, pBar, (DWORD)0);
}

BOOL IsBarRowEdge(CZaraBaseControlBar* pBar)
{
    return Ask(zara::LookDocking().pfnIsRowEdge, pBar, TRUE);
}

BOOL IsOnGlass(CWnd* pWnd)
{
    const CZaraWnd* pZaraWnd = DYNAMIC_DOWNCAST(CZaraWnd, pWnd);
    return pZaraWnd && pZaraWnd->IsOnGlass();
}

BOOL IsInDialogColors(CZaraBaseControlBar* pBar)
{
    if (!Ask(zara::LookDocking().pfnIsInDialog, pBar, FALSE))
        return FALSE;
    const CZaraWnd* pZaraWnd = DYNAMIC_DOWNCAST(CZaraWnd, BarWindow(pBar));
    // A bar in a dialog gives up the dialog's colours only when its window is a CZaraWnd with the
    // visual manager style on; a null window or one of another class still answers TRUE.
    return !(pZaraWnd && pZaraWnd->IsVisualManagerStyle());
}

BOOL IsRebarOrInRebar(CWnd* pWnd)
{
    const HWND hWnd = pWnd->GetSafeHwnd();
    // Only the window and its direct parent are tested, so a grandchild of a rebar answers FALSE.
    // For a popup window GetParent gives the owner.
    return hWnd && (IsRebarWindow(hWnd) || IsRebarWindow(::GetParent(hWnd)));
}

namespace {

// A caption bar is the control bar it derives from (its first base), so
// the two pointers are one address.
CZaraCaptionBar* AsCaptionBar(CZaraBaseControlBar* pBar)
{
    // The cast does not adjust the address, so it holds only while the control bar stays the first
    // base. Null stays null, and Ask still gives the plain answer.
    return reinterpret_cast<CZaraCaptionBar*>(pBar);
}

}  // namespace

BOOL IsCaptionBarMessageBar(CZaraBaseControlBar* pBar)
{
    return Ask(zara::LookFrames().pfnIsCaptionBarMessageBar, AsCaptionBar(pBar), FALSE);
}

COLORREF CaptionBarBackColor(CZaraBaseControlBar* pBar)
{
    return Ask(zara::LookFrames().pfnCaptionBarBackColor, AsCaptionBar(pBar), (COLORREF)-1);
}

BOOL IsPopupMenuBarWindowBack(CZaraBaseControlBar* pBar)
{
    return Ask(zara::LookToolbars().pfnIsPopupMenuBarWindowBack, pBar, FALSE);
}

CaptionButtonState GetCaptionButtonState(CZaraCaptionButton* pButton)
{
    CaptionButtonState state;
    const zara::LookDockingTable& table = zara::LookDocking();
    // The entries are checked one by one, so a missing one leaves just its own fields at the
    // defaults of CaptionButtonState.
    if (pButton && table.pfnCaptionButtonState)
        table.pfnCaptionButtonState(pButton, state.rect, state.bPushed, state.bHighlighted,
                                    state.bDroppedDown);
    if (pButton && table.pfnCaptionButtonGlyphColor)
        state.clrGlyph = table.pfnCaptionButtonGlyphColor(pButton);
    if (pButton && table.pfnCaptionButtonInMiniFrame)
        state.bMiniFrame = table.pfnCaptionButtonInMiniFrame(pButton);
    return state;
}

CZaraCaptionButton* AsCaptionButton(CObject* pObject)
{
    return Ask(zara::LookDocking().pfnAsCaptionButton, pObject, (CZaraCaptionButton*)nullptr);
}

UINT CaptionButtonHit(CZaraCaptionButton* pButton, BOOL& bEnabled)
{
    UINT nHit = 0;
    // Set before the entry is checked, so the caller's flag has a value even when the button or
    // the entry is missing.
    bEnabled = TRUE;
    const zara::LookDockingTable& table = zara::LookDocking();
    if (pButton && table.pfnCaptionButtonKind)
        table.pfnCaptionButtonKind(pButton, nHit, bEnabled);
    return nHit;
}

int CaptionButtonGlyph(CZaraCaptionButton* pButton, BOOL bHorz, BOOL bMaximized)
{
    return Ask(zara::LookDocking().pfnCaptionButtonGlyph, pButton, -1, bHorz, bMaximized);
}

CZaraBaseControlBar* SliderBar(CZaraSlider* pSlider)
{
    return Ask(zara::LookDocking().pfnSliderBar, pSlider, (CZaraBaseControlBar*)nullptr);
}

DWORD BarAlignment(CZaraBaseControlBar* pBar)
{
    return Ask(zara::LookDocking().pfnCurrentAlignment, pBar, (DWORD)0);
}

CWnd* MiniFrameBarWindow(CZaraMiniFrameWnd* pFrame)
{
    return Ask(zara::LookDocking().pfnMiniFrameBarWnd, pFrame, (CWnd*)nullptr);
}

int MiniFrameMarkMode(CZaraMiniFrameWnd* pFrame)
{
    return Ask(zara::LookDocking().pfnMiniFrameMarkMode, pFrame, 0);
}

UINT ButtonStyle(CZaraToolbarButton* pButton)
{
    return Ask(zara::LookToolbars().pfnButtonStyle, pButton, (UINT)0);
}

BOOL IsButtonKindOf(CZaraToolbarButton* pButton, LPCSTR lpszClassName)
{
    return zara::IsKindOfClassName(Ask(zara::LookToolbars().pfnButtonObject, pButton, (CObject*)nullptr),
                                   lpszClassName);
}

CZaraToolbarMenuButton* AsMenuButton(CZaraToolbarButton* pButton)
{
    return Ask(zara::LookToolbars().pfnAsMenuButton, pButton, (CZaraToolbarMenuButton*)nullptr);
}

BOOL IsButtonEditable(CZaraToolbarButton* pButton)
{
    return Ask(zara::LookToolbars().pfnIsButtonEditable, pButton, TRUE);
}

BOOL IsCustomizeMode()
{
    return Ask(zara::LookToolbars().pfnIsCustomizeMode, FALSE);
}

BOOL IsUnfilledInCustomizeMode(CZaraToolbarButton* pButton)
{
    return Ask(zara::LookToolbars().pfnIsUnfilledInCustomizeMode, pButton, FALSE);
}

COLORREF ToolbarHighlightedTextColor()
{
    // As a COLORREF, -1 is 0xFFFFFFFF, which no RGB value equals because RGB leaves the top byte
    // zero.
    return Ask(zara::LookToolbars().pfnHighlightedTextColor, (COLORREF)-1);
}

CZaraToolbarButton* MenuButtonBase(CZaraToolbarMenuButton* pButton)
{
    return Ask(zara::LookToolbars().pfnMenuButtonBase, pButton, (CZaraToolbarButton*)nullptr);
}

BOOL IsMenuButtonDroppedDown(CZaraToolbarMenuButton* pButton)
{
    return Ask(zara::LookToolbars().pfnIsMenuButtonDroppedDown, pButton, FALSE);
}

}  // namespace ZaraLookState
