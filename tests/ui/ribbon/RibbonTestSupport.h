#pragma once
// What the ribbon tests build on: elements whose sizes and modes are set
// by the test, and a hidden frame holding a ribbon bar window that records
// the commands and ribbon messages it receives.

#include "CZaraBaseRibbonElement.h"
#include "CZaraContextMenuManager.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonEdit.h"
#include "CZaraVisualManager2010.h"

#include <afxext.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

// An element with a size per mode and the modes a test gives it.
class TestElement : public CZaraBaseRibbonElement {
    DECLARE_DYNCREATE(TestElement)
public:
    TestElement() = default;
    explicit TestElement(UINT nID, LPCTSTR lpszText = nullptr)
    {
        SetID(nID);
        SetText(lpszText);
    }

    CSize GetRegularSize(CDC*) override { return CSize(40, 66); }
    CSize GetIntermediateSize(CDC*) override { return CSize(30, 22); }
    CSize GetCompactSize(CDC*) override { return CSize(16, 22); }
    BOOL HasLargeMode() const override { return m_bLarge; }
    BOOL HasIntermediateMode() const override { return m_bIntermediate; }
    BOOL HasCompactMode() const override { return m_bCompact; }
    BOOL HasMenu() const override { return m_bMenu; }
    BOOL IsSeparator() const override { return m_bSeparator; }
    void OnDraw(CDC*) override {}

    BOOL m_bLarge = TRUE;
    BOOL m_bIntermediate = TRUE;
    BOOL m_bCompact = TRUE;
    BOOL m_bMenu = FALSE;
    BOOL m_bSeparator = FALSE;
};

// An icon of one colour, cx pixels square (the caller destroys it).
HICON MakeSolidIcon(int cx, COLORREF clr);

// One message a host window received.
struct HostMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A ribbon bar that records the context menus asked of it.
// An application's search box of the commands (the library has none).
class CommandsSearchEdit : public CZaraRibbonEdit {
    DECLARE_DYNCREATE(CommandsSearchEdit)
public:
    using CZaraRibbonEdit::CZaraRibbonEdit;
    CommandsSearchEdit() = default;
    BOOL IsCommandsSearch() const override { return TRUE; }
};

class RecordingRibbonBar : public CZaraRibbonBar {
public:
    struct ContextMenu {
        HWND hwnd;
        CPoint point;
        CZaraBaseRibbonElement* pHit;
        BOOL bRibbonPopupOpen;  // as the context-menu manager was told
    };
    BOOL OnShowRibbonContextMenu(CWnd* pWnd, int x, int y, CZaraBaseRibbonElement* pHit) override
    {
        const BOOL bRibbonPopupOpen = g_pContextMenuManager != nullptr && g_pContextMenuManager->IsRibbonPopupOpen();
        m_contextMenus.push_back({pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr, CPoint(x, y), pHit,
                                  bRibbonPopupOpen});
        if (m_onContextMenu)
            m_onContextMenu(x, y);
        return TRUE;
    }
    std::vector<ContextMenu> m_contextMenus;
    // What the application's menu does while it shows (none: nothing).
    std::function<void(int x, int y)> m_onContextMenu;

    // The tooltip text the bar supplies for every element (empty: none).
    BOOL GetElementToolTipText(CZaraBaseRibbonElement*, CString& strText) override
    {
        if (m_strSuppliedTip.IsEmpty())
            return FALSE;
        strText = m_strSuppliedTip;
        return TRUE;
    }
    CString m_strSuppliedTip;

    // The application's menu is refused while this is set.
    BOOL m_bRefuseMainPanel = FALSE;
    BOOL CanShowMainPanel() const override { return !m_bRefuseMainPanel; }

    // What the application's search filter does as it is asked (none:
    // nothing); it lets every element through.
    std::function<void(CZaraBaseRibbonElement*)> m_onSearchFilter;
    BOOL IsSearchResultAllowed(CZaraBaseRibbonElement* pElement) override
    {
        if (m_onSearchFilter)
            m_onSearchFilter(pElement);
        return TRUE;
    }
};

// A hidden frame with a ribbon bar window and an accelerator table
// (Ctrl+O for ID_RT_OPEN); it records WM_COMMAND and every registered
// message.
class RibbonHostFrame : public CFrameWnd {
public:
    RibbonHostFrame();
    ~RibbonHostFrame() override;
    void PostNcDestroy() override {}

    RecordingRibbonBar m_wndBar;
    std::vector<HostMessage> m_messages;

    // The recorded messages of one number.
    std::vector<HostMessage> Of(UINT message) const;
    // The commands received, the controls' notifications left out.
    std::vector<WPARAM> Commands() const;
    // Runs the posted messages of this thread.
    static void Pump();
    // Closes the popups a test opened that are still up, then pumps.
    static void CloseAll(const std::vector<HWND>& windows);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The 2010 look with the silver test style from the 2010 look's test styles
// module (beside the test program); everything put back after.
class RibbonStyled2010Look {
public:
    RibbonStyled2010Look();
    ~RibbonStyled2010Look();
    RibbonStyled2010Look(const RibbonStyled2010Look&) = delete;
    RibbonStyled2010Look& operator=(const RibbonStyled2010Look&) = delete;

    HMODULE m_hModule = nullptr;
    CZaraVisualManager2010 m_look{TRUE};
};
