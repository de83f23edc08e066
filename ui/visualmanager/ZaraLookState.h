#pragma once
// The state of bars, buttons and menus as the default look reads it while
// it draws, through the neighbour tables. A missing table or entry answers
// as for a plain item: docked, enabled, starting its row, no bits or flags.

#include "afxwin.h"

class CZaraBaseControlBar;
class CZaraCaptionButton;
class CZaraMiniFrameWnd;
class CZaraSlider;
class CZaraToolbarButton;
class CZaraToolbarMenuButton;

namespace ZaraLookState {

// TBBS_* bits of a toolbar button's style word.
const UINT kButtonChecked = 0x00010000;
const UINT kButtonPressed = 0x00020000;
const UINT kButtonDisabled = 0x00040000;
const UINT kButtonIndeterminate = 0x00100000;

// Either high-contrast scheme of the global data.
BOOL IsHighContrast();

// ---- bars
CWnd* BarWindow(CZaraBaseControlBar* pBar);
BOOL IsBarFloating(CZaraBaseControlBar* pBar);
DWORD BarStyle(CZaraBaseControlBar* pBar);
// FALSE runs an etched line along the bar's top.
BOOL IsBarRowEdge(CZaraBaseControlBar* pBar);
// The window draws on the glass frame (the library window's switch).
BOOL IsOnGlass(CWnd* pWnd);
// The bar sits in a dialog and keeps the dialog's own 3D colours.
BOOL IsInDialogColors(CZaraBaseControlBar* pBar);
// A window of the system rebar class, or a child of one.
BOOL IsRebarOrInRebar(CWnd* pWnd);
// A caption bar's message-bar mode and its own background colour (-1: none).
BOOL IsCaptionBarMessageBar(CZaraBaseControlBar* pBar);
COLORREF CaptionBarBackColor(CZaraBaseControlBar* pBar);
BOOL IsPopupMenuBarWindowBack(CZaraBaseControlBar* pBar);

// ---- docking parts
struct CaptionButtonState {
    CRect rect;
    BOOL bPushed = FALSE;
    BOOL bHighlighted = FALSE;
    BOOL bDroppedDown = FALSE;
    COLORREF clrGlyph = (COLORREF)-1;  // the colour its caption gives the glyph
    BOOL bMiniFrame = FALSE;            // in a mini frame's caption
};
CaptionButtonState GetCaptionButtonState(CZaraCaptionButton* pButton);
// A caption-button list entry as a caption button; null for another object
// (and without the docking library).
CZaraCaptionButton* AsCaptionButton(CObject* pObject);
int CaptionButtonGlyph(CZaraCaptionButton* pButton, BOOL bHorz, BOOL bMaximized);
// The button's hit code (0 without the docking library) and enabled flag.
UINT CaptionButtonHit(CZaraCaptionButton* pButton, BOOL& bEnabled);
CZaraBaseControlBar* SliderBar(CZaraSlider* pSlider);
DWORD BarAlignment(CZaraBaseControlBar* pBar);
CWnd* MiniFrameBarWindow(CZaraMiniFrameWnd* pFrame);
int MiniFrameMarkMode(CZaraMiniFrameWnd* pFrame);

// ---- toolbar buttons and menus
UINT ButtonStyle(CZaraToolbarButton* pButton);
BOOL IsButtonKindOf(CZaraToolbarButton* pButton, LPCSTR lpszClassName);
BOOL IsButtonEditable(CZaraToolbarButton* pButton);
BOOL IsCustomizeMode();
BOOL IsUnfilledInCustomizeMode(CZaraToolbarButton* pButton);
// The toolbars' highlighted-text colour; -1 while they use the bar text colour.
COLORREF ToolbarHighlightedTextColor();
CZaraToolbarButton* MenuButtonBase(CZaraToolbarMenuButton* pButton);
// The button as a menu button; null for any other button and without the
// toolbars library.
CZaraToolbarMenuButton* AsMenuButton(CZaraToolbarButton* pButton);
BOOL IsMenuButtonDroppedDown(CZaraToolbarMenuButton* pButton);

}  // namespace ZaraLookState
