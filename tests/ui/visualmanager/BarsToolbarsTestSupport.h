#pragma once
// Neighbours of the look for its drawing tests: bars, caption buttons and
// toolbar buttons as plain records behind test tables, stand-ins that carry
// a neighbour's class name, and a fixture that gives each test a temporary
// look and puts the tables and global switches back as it found them.

#include "afxwin.h"

#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"
#include "CZaraWnd.h"
#include "DibCanvas.h"
#include "ZaraLookDockingTable.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookToolbarsTable.h"

#include <gtest/gtest.h>

class CZaraPopupMenu;

namespace looks_test {

// A class record under a neighbour's name (the one already registered
// under that name when there is one), so that class tests by name pass.
CRuntimeClass* StandInClass(LPCSTR lpszName, CRuntimeClass* pBase);

// A library window object that answers to a neighbour's class name; no
// window is created unless a test creates one.
class StandInWnd : public CZaraWnd {
public:
    explicit StandInWnd(LPCSTR lpszClassName = "CZaraBaseControlBar");
    CRuntimeClass* GetRuntimeClass() const override { return m_pClass; }
    void SetOnGlass(BOOL bOnGlass) { m_bOnGlass = bOnGlass; }
    void SetVisualManagerStyle(BOOL bOn) { m_bVisualManagerStyle = bOn; }

private:
    CRuntimeClass* m_pClass;
};

// A bar, slider or mini frame as the docking table reads it.
struct TestBar {
    CWnd* pWnd = nullptr;
    BOOL bFloating = FALSE;
    DWORD dwStyle = 0;
    DWORD dwAlignment = 0;
    BOOL bRowEdge = TRUE;
    BOOL bInDialog = FALSE;
    BOOL bWindowBack = FALSE;  // of a popup menu bar
    int nGutter = 0;           // image gutter width of a popup menu bar
    BOOL bColumnDoubled = FALSE;  // its popup shows a second image column
    BOOL bDropDownList = FALSE;   // it serves a drop-down list
    const zara::LookToolbarShape* pShape = nullptr;  // of a toolbar
    const zara::LookCustomizeCap* pCap = nullptr;    // of a toolbar's customize button
    int nMarkMode = 0;         // of a mini frame
    CWnd* pMiniFrameBar = nullptr;
    CZaraBaseControlBar* Bar() { return reinterpret_cast<CZaraBaseControlBar*>(this); }
    CZaraSlider* Slider() { return reinterpret_cast<CZaraSlider*>(this); }
    CZaraMiniFrameWnd* MiniFrame() { return reinterpret_cast<CZaraMiniFrameWnd*>(this); }
};

struct TestCaptionButton {
    CRect rect;
    BOOL bPushed = FALSE;
    BOOL bHighlighted = FALSE;
    BOOL bDroppedDown = FALSE;
    int nGlyph = -1;
    COLORREF clrGlyph = (COLORREF)-1;  // the colour its caption gives the glyph
    UINT nHit = 0;  // a frame button's hit code (HTCLOSE, HTMAXBUTTON, ...)
    BOOL bEnabled = TRUE;
    CZaraCaptionButton* Button() { return reinterpret_cast<CZaraCaptionButton*>(this); }
};

// A toolbar or menu button as the toolbars table reads it.
class TestButton : public CObject {
public:
    explicit TestButton(LPCSTR lpszClassName = "CZaraToolbarButton", UINT nStyle = 0);
    CRuntimeClass* GetRuntimeClass() const override { return m_pClass; }
    CZaraToolbarButton* Button() { return reinterpret_cast<CZaraToolbarButton*>(this); }
    CZaraToolbarMenuButton* MenuButton() { return reinterpret_cast<CZaraToolbarMenuButton*>(this); }

    UINT m_nStyle;
    BOOL m_bEditable = TRUE;
    BOOL m_bLocked = FALSE;  // a locked bar's button
    BOOL m_bDroppedDown = FALSE;
    BOOL m_bInteriorSkipped = FALSE;  // it paints its own interior
    CWnd* m_pParentWnd = nullptr;
    BOOL m_bHorizontal = TRUE;
    // A customize button: its cap, and what the look wrote back.
    const zara::LookCustomizeCap* m_pCap = nullptr;
    CSize m_sizeCapOffset{-1, -1};
    BOOL m_bDefaultDraw = TRUE;
    // A menu button's open popup menu, as the toolbars table gives it.
    CZaraPopupMenu* m_pPopup = nullptr;
    int m_nImage = -1;  // the image it shows; -1 none

private:
    CRuntimeClass* m_pClass;
};

// The caption bar state the frames table hands over.
struct TestCaptionBarLook {
    BOOL bMessageBar = FALSE;
    COLORREF clrBackground = (COLORREF)-1;
    COLORREF clrText = (COLORREF)-1;
};

// What the neighbours' class-wide switches answer; the fixture resets them.
struct TestSwitches {
    static BOOL bCustomizeMode;
    static COLORREF clrHighlightedText;
    static TestCaptionBarLook captionBar;
};

class LookTest : public ::testing::Test {
protected:
    static const COLORREF kSentinel;

    void SetUp() override;
    void TearDown() override;

    // Bar colours a look may retint, set apart from the button colours so
    // that a test sees which of the two a part takes.
    void RetintBarColors();

    CZaraVisualManager m_look{TRUE};

private:
    const zara::LookDockingTable* m_pSavedDocking = nullptr;
    const zara::LookToolbarsTable* m_pSavedToolbars = nullptr;
    const zara::LookFramesTable* m_pSavedFrames = nullptr;
    BOOL m_bSavedOnGlass = FALSE;
    BOOL m_bSavedBlackHighContrast = FALSE;
    BOOL m_bSavedWhiteHighContrast = FALSE;
    int m_nSavedBitsPerPixel = 0;
    COLORREF m_clrSavedBarHilite = 0;
    COLORREF m_clrSavedBarShadow = 0;
};

// Loads the menu glyphs for good. Drawing a glyph asks the current look for
// its image switches; the first look made rebuilds the system colours,
// which empties the glyph strips in the middle of that first draw. So the
// look is made first.
void PrepareGlyphs();

// Canvas coordinates of the pixels that differ from the background colour
// within an area; empty when none does.
CRect ChangedArea(const DibCanvas& canvas, COLORREF clrBackground, const CRect& rectArea);

}  // namespace looks_test
