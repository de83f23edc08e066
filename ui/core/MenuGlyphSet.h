#pragma once
// The library's small glyphs (menu arrows, check marks, close and pin marks,
// scroll arrows, chevrons): loaded once into six pre-coloured strips sized
// for the screen's DPI, and drawn by index in a colour state chosen for the
// background. UI thread only.

#include "afxwin.h"

class CZaraToolBarImages;

namespace MenuGlyphSet {

// Glyph indexes, the order of the glyph resources.
enum GlyphId {
    IdArrowDown = 0,
    IdArrowRight = 1,
    IdCheck = 2,
    IdMinimize = 3,
    IdRestore = 4,
    IdClose = 5,
    IdMaximize = 6,
    IdArrowUp = 7,
    IdArrowShowAll = 8,
    IdArrowLeft = 9,
    IdCloseSmall = 10,
    IdMoreButtons = 11,
    IdRadio = 12,
    IdArrowDownLarge = 13,
    IdArrowRightLarge = 14,
    IdPinHorz = 15,  // unpinned
    IdPinVert = 16,  // pinned
    IdArrowLeftLarge = 17,
    IdArrowFirst = 18,
    IdArrowLast = 19,
    IdArrowRightTab3d = 20,
    IdArrowLeftTab3d = 21,
    IdArrowRightDsbl = 22,
    IdArrowLeftDsbl = 23,
    IdArrowUpLarge = 24,
    IdOverflowLeft = 25,  // more commands, right-to-left
    IdMaximizeBold = 26,
    IdPageBack = 27,  // the tasks pane's caption buttons
    IdPageForward = 28,
    IdCustomizeArrowDown = 29,  // chevron of a horizontal bar
    IdCustomizeArrowLeft = 30,  // chevron of a vertical bar
    IdOverflowHorz = 31,  // more commands of a horizontal bar
    IdOverflowVert = 32,  // more commands of a vertical bar
    IdMinus = 33,
    IdCheckSmall = 34,
    IdLaunch = 35,  // the ribbon panel's dialog launcher
    IdChevronUp = 36,
    IdChevronDown = 37,
    IdBack = 38,  // the wizard's back arrow
    IdArrowLeftSmall = 39,
    IdMenu = 40,
    IdRefresh = 41,
    IdSearch = 42,
    IdDoubleArrowLeft = 43,
    IdHelp = 44,  // context help
    GlyphCount = 45
};

// Colour states: 0 the strip as loaded (black), 1 grey, 2 light grey,
// 3 white, 4 dark grey, any other value black.
enum GlyphState { StateBlack = 0, StateGray = 1, StateLtGray = 2, StateWhite = 3, StateDkGray = 4, StateBlack2 = 5 };

// Loads the six strips once; FALSE when no glyph resource loads.
BOOL Init();
// The resource for the screen's DPI: glyph size, resource id and the scale
// left to apply after loading it.
void ChooseResource(CSize& size, UINT* puiResID = nullptr, double* pdblRemainingScale = nullptr);
// One glyph on screen; (0, 0) while disabled.
CSize GetSize();
BOOL DrawAt(CDC* pDC, int nIndex, CPoint ptImage, int nState = StateBlack, CSize sizeImage = CSize(0, 0));
// Centred in the area (an odd leftover puts the extra pixel before the glyph).
BOOL Draw(CDC* pDC, int nIndex, const CRect& rectImage, int nState = StateBlack, CSize sizeImage = CSize(0, 0));
// Where Draw puts a glyph of that size.
CPoint GlyphOrigin(const CRect& rectImage, const CSize& sizeImage);
// Clears the strips so the next use reloads them in the current colours;
// bDisable stops all loading and drawing.
void Reset(BOOL bDisable = FALSE);
BOOL IsDisabled();
BOOL RecolorCopy(CZaraToolBarImages& images, COLORREF clr);
// Rebuilds the strip of a state in a colour (-1: as loaded).
void CreateColored(int nState, COLORREF clr);
int StateForColor(COLORREF clr, BOOL bIsBackground = TRUE);
// The strip of a state: 0 the base strip, 1 grey (0x808080), 2 light grey
// (0xC0C0C0), 3 white, 4 dark grey (0x484848), other values black. The six
// strips are made on first use, so that they never run before the global
// data exists.
CZaraToolBarImages& StripOf(int nState);

}  // namespace MenuGlyphSet

