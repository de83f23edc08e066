#pragma once
// What the menu bar tests build on: a frame with a dock manager and four
// dock bars whose menu (a separator, "&Go", "&File" and "&Help") a menu
// bar takes over when its window is made, as the library's frames do. The
// frame records the commands and menu resets it receives.

#include "CZaraMenuBar.h"
#include "DockBarFrameSupport.h"
#include "PopupMenuTestSupport.h"

#include <vector>

enum {
    ID_MB_GO = 500,
    ID_MB_NEW = 510,
    ID_MB_OPEN = 511,
    ID_MB_EXIT = 57665,
    ID_MB_ABOUT = 601,
};

// The highlighted button set as the arrow keys leave it, without
// depending on the keyboard focus (other windows may take it while the
// tests run).
class CTestMenuBar : public CZaraMenuBar {
public:
    void SetHighlighted(int iButton) { m_iHighlighted = iButton; }
};

class CMenuBarFrame : public CTestMainFrame {
public:
    CMenuBarFrame() : CTestMainFrame(false) {}

    CZaraMenuBar* m_pMenuBar = nullptr;
    std::vector<UINT> m_commands;
    std::vector<WPARAM> m_resets;
    std::vector<CZaraDockBar*> m_dockBars;
    // The frame's answer to WM_HELPHITTEST (its help context).
    LRESULT m_lHelpContext = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class MenuBarTest : public PopupMenuTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible 500 x 300 frame with its menu bar docked at the top.
    void MakeFrame();
    void DestroyFrame();
    CZaraMenuBar& Bar() { return *m_pMenuFrame->m_pMenuBar; }
    // The bar's key handling as the message loop would call it; TRUE: consumed.
    BOOL Key(UINT nKey);
    void Highlight(int iButton) { m_pOwnBar->SetHighlighted(iButton); }
    // The bar's focus handler, as when it gets the focus.
    void FocusBar() { Bar().SendMessage(WM_SETFOCUS, 0, 0); }

    // The frame implementation's attachment of a new menu bar.
    static BOOL AttachMenuBar(CZaraMenuBar* pBar);

    CMenuBarFrame* m_pMenuFrame = nullptr;
    CTestMenuBar* m_pOwnBar = nullptr;
    HMENU m_hMenu = nullptr;

private:
    zara::ToolbarFrameTable m_menuTable;
};
