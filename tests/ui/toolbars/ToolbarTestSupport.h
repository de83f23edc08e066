#pragma once
// What the toolbar tests build on: a frame to hold bars (with an
// accelerator table), fixture loading with a clean slate of the shared
// images and statics, and buttons read back as a compact text.

#include "CZaraToolBar.h"
#include "CZaraToolbarButton.h"
#include "UiToolbarsTestIds.h"

#include <afxext.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// A hidden frame window with an accelerator table: Ctrl+B for "back".
class TestFrame : public CFrameWnd {
public:
    explicit TestFrame(bool bVisible = false)
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
        CreateEx(0, lpszClass, L"frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | (bVisible ? WS_VISIBLE : 0),
                 CRect(0, 0, 500, 300), nullptr, 0);
        ACCEL accel = {FVIRTKEY | FCONTROL, 'B', ID_TB_BACK};
        m_hAccelTable = ::CreateAcceleratorTableW(&accel, 1);
    }
    ~TestFrame() override
    {
        if (m_hAccelTable != nullptr)
            ::DestroyAcceleratorTable(m_hAccelTable);
        m_hAccelTable = nullptr;
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    void PostNcDestroy() override {}

    int m_nResets = 0;
    WPARAM m_wLastReset = 0;
    int m_nButtonsAtReset = -1;
    CZaraToolBar* m_pResetBar = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The shared state of all toolbars back to its start values.
void ResetToolbarStatics();

// Fixture in the shared lists: a bar made and loaded (no window).
class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override { ResetToolbarStatics(); }
    void TearDown() override { ResetToolbarStatics(); }
};

#include "ArchiveBytes.h"

// "1 | 2 3": ids in order, "|" for a separator.
std::string Describe(const CZaraToolBar& bar);
// The bar's buttons' rectangles as "l,t,r,b" joined by spaces.
std::string Rects(const CZaraToolBar& bar);

// A look that records what toolbars ask it to draw ("interior 10 2":
// the button's command and the state). Installed as the current look for
// the life of the object.
#include "CZaraVisualManager.h"

#include <vector>

class CRecordingLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CRecordingLook)
public:
    void OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                             BOOL bNCArea) override;
    void OnDrawSeparator(CDC* pDC, CZaraBaseControlBar* pBar, CRect rect, BOOL bIsHoriz) override;
    void OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state) override;
    void OnDrawButtonBorder(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state) override;
    COLORREF GetToolbarButtonTextColor(CZaraToolbarButton* pButton, ButtonState state) override;
    BOOL IsMonochromeImages() override { return s_bMonochrome; }

    static std::vector<std::string> s_calls;
    // The look's answer to whether images are drawn monochrome.
    static BOOL s_bMonochrome;
};

class RecordingLookScope {
public:
    RecordingLookScope();
    ~RecordingLookScope();
};

// A toolbar whose floating state the tests choose and that records which
// image list each button was drawn from.
class CTestToolBar : public CZaraToolBar {
public:
    BOOL IsFloating() const override { return m_nFloating >= 0 ? m_nFloating : CZaraToolBar::IsFloating(); }
    void OnBeforeDrawButton(CZaraToolbarButton* pButton, CZaraToolBarImages*& pImages) override
    {
        m_drawnFrom.push_back(std::make_pair(pButton->m_nID, pImages));
    }
    // The bar's own list of buttons, for entries no public call makes.
    CObList& ButtonListForTest() { return m_Buttons; }
    // The bar it is paired with, if any.
    CZaraToolBar* GetSibling() const { return m_bHasSibling ? m_pSiblingToolBar : nullptr; }
    // A horizontal bar in the frame (hidden unless the frame is shown).
    BOOL CreateIn(CWnd* pParent, DWORD dwAlign = CBRS_ALIGN_TOP)
    {
        return CreateEx(pParent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | dwAlign, CRect(1, 1, 1, 1), 0xE800);
    }
    // Buttons with images (b, ids from 10), separators (|), by text.
    void Fill(const char* pszLayout);
    // Sizes the window's client area and lays the buttons out.
    void LayOut(int cx, int cy);
    // The mouse moves to the middle of a button: it becomes hot.
    void HoverButton(int iButton)
    {
        const CPoint pt = GetButton(iButton)->m_rect.CenterPoint();
        SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    }

    int m_nFloating = -1;
    std::vector<std::pair<UINT, CZaraToolBarImages*>> m_drawnFrom;
};
