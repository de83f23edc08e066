#pragma once
// What the popup menu tests build on: a known work area, recording frame
// hooks that keep the active popup as the frames do, no animation, shadow
// or sound unless a test asks, and a frame whose toolbar holds the menu
// buttons "&File", "&Edit" and "&View".

#include "CZaraPopupMenu.h"
#include "CZaraToolbarMenuButton.h"
#include "ToolbarTestSupport.h"
#include "ZaraToolbarFrameTable.h"

#include <string>
#include <vector>

// Commands of the menus.
enum {
    ID_PM_NEW = 100,
    ID_PM_OPEN = 101,
    ID_PM_UNDO = 200,
    ID_PM_PASTE_TEXT = 210,
    ID_PM_PASTE_LINK = 211,
    ID_PM_ZOOM = 300,
};

// A visible frame that records the areas it paints (screen coordinates).
// It shows without taking the activation from programs running beside
// the tests.
class PopupTestFrame : public TestFrame {
public:
    PopupTestFrame() : TestFrame(false) { ShowWindow(SW_SHOWNOACTIVATE); }
    // Some painted area holds the screen point.
    bool Painted(CPoint pt) const;
    std::vector<CRect> m_painted;
    // While set, each paint records whether this bar's layout is suspended.
    CZaraToolBar* m_pWatchedBar = nullptr;
    // A window the frame closes when a menu is about to show its rows.
    HWND m_hwndCloseOnInitMenu = nullptr;
    std::vector<BOOL> m_suspendedAtPaint;
    // The frame handles "&Text" of "&Paste Special" only.
    int m_nPasteText = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPasteText() { ++m_nPasteText; }
    DECLARE_MESSAGE_MAP()
};

class PopupMenuTest : public ToolbarTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The frame's bar with File, Edit (Undo, a "&Paste Special" sub-menu
    // of two) and View; laid out in a visible frame.
    void MakeMenuButtons();
    CZaraToolbarMenuButton* Button(int i) const;
    CZaraPopupMenu* Popup(int i) const { return Button(i)->GetPopupMenu(); }
    // Opens Edit and highlights its "&Paste Special" row; NULL if it is not there.
    CZaraToolbarMenuButton* SelectPasteSpecial();
    // Then opens its sub-menu with Right; NULL when it did not open.
    CZaraPopupMenu* OpenPasteSubMenu(CZaraToolbarMenuButton** ppPaste = nullptr);
    // Sends a key to a popup as the keyboard would.
    static void Key(CZaraPopupMenu* pPopup, UINT nChar);
    // Dispatches what is waiting in the queue.
    static void Pump();
    // Makes the frame hooks those of the fixture plus a side-strip painter
    // that records the strip it was given.
    void HookSideStrip();

    static CRect s_rectSideStrip;
    // The cursor the popups see once a test puts TestCursorPos in place.
    static CPoint s_ptCursor;
    static BOOL TestCursorPos(LPPOINT pPoint);

    static std::vector<std::string> s_calls;  // "show", "show none", "close", "close esc"
    static BOOL s_bRefuse;
    static CRect s_rectWork;

    PopupTestFrame* m_pFrame = nullptr;
    CZaraToolBar* m_pBar = nullptr;
    // The frame's hooks the popups call (a fixture may wrap them).
    zara::ToolbarFrameTable m_table;

private:
    int m_nSavedAnimation = 0;
    BOOL m_bSavedShadows = FALSE;
    BOOL m_bSavedSound = FALSE;
    BOOL m_bSavedVista = FALSE;
    BOOL (*m_pfnSavedCursorPos)(LPPOINT) = nullptr;
};

// "&Label" menu of commands (id 0 makes a separator, -1 the sub-menu).
HMENU MakeMenu(std::initializer_list<std::pair<UINT, LPCWSTR>> items, HMENU hSub = nullptr);
// A plain menu of n commands "Command 0"... from 1000.
HMENU CommandMenu(int n);
// Destroys a popup still open at the end of a test (it deletes itself).
void Close(CZaraPopupMenu* pPopup);
