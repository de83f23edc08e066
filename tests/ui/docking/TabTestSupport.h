#pragma once
// A tab window in a hidden host that records the registered tab messages it
// receives, and the child windows that stand for the tabs' windows.

#include "CZaraTabWnd.h"
#include "ZaraDockingCursor.h"

#include <afxwin.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

struct TabMessage {
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
};

// The parent of the tab window: logs every tab message and answers the
// refusable ones as the test chooses.
class CTabHostWnd : public CWnd {
public:
    CTabHostWnd()
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
        CreateEx(0, lpszClass, L"host", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 400, 300), nullptr, 0);
    }
    ~CTabHostWnd() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    std::vector<TabMessage> m_log;
    LRESULT m_lRefuseChanging = 0;
    LRESULT m_lRefuseRename = 0;
    LRESULT m_lNewTabAnswer = 0;
    CString m_strTooltip;

    int Count(UINT nMessage) const
    {
        int n = 0;
        for (const TabMessage& m : m_log)
            if (m.nMessage == nMessage)
                ++n;
        return n;
    }
    const TabMessage* Last(UINT nMessage) const
    {
        for (auto it = m_log.rbegin(); it != m_log.rend(); ++it)
            if (it->nMessage == nMessage)
                return &*it;
        return nullptr;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        static const UINT* const s_messages[] = {&ZARA_ONCHANGE_ACTIVE_TAB, &ZARA_ON_CHANGING_ACTIVE_TAB,
                                                 &ZARA_ON_MOVE_TAB,         &ZARA_ON_RENAME_TAB,
                                                 &ZARA_NEW_TAB,             &ZARA_CHANGE_TAB_SELECTION,
                                                 &ZARA_ON_GET_TAB_TOOLTIP,  &ZARA_GETDRAGBOUNDS,
                                                 &ZARA_ON_DRAGCOMPLETE};
        for (const UINT* pMsg : s_messages) {
            if (message != *pMsg)
                continue;
            m_log.push_back({message, wParam, lParam});
            if (message == ZARA_ONCHANGE_ACTIVE_TAB && m_onActiveTabChanged)
                m_onActiveTabChanged();
            if (message == ZARA_ON_CHANGING_ACTIVE_TAB)
                return m_lRefuseChanging;
            if (message == ZARA_ON_RENAME_TAB)
                return m_lRefuseRename;
            if (message == ZARA_NEW_TAB)
                return m_lNewTabAnswer;
            if (message == ZARA_ON_GET_TAB_TOOLTIP) {
                reinterpret_cast<CZaraTabToolTipInfo*>(lParam)->m_strText = m_strTooltip;
                return 0;
            }
            if (message == ZARA_GETDRAGBOUNDS) {
                *reinterpret_cast<CRect*>(lParam) = m_rectDragBounds;
                return m_rectDragBounds.IsRectEmpty() ? 0 : 1;
            }
            if (message == ZARA_ON_DRAGCOMPLETE)
                m_rectDragComplete = *reinterpret_cast<CRect*>(lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

public:
    CRect m_rectDragBounds;
    CRect m_rectDragComplete;
    // Run when the host hears of a new active tab.
    std::function<void()> m_onActiveTabChanged;
};

// Tab windows and the child windows they show, freed with the fixture.
class TabWndTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        zara::SetDockingCursorSeam(zara::DockingCursorSeam());
        CZaraBaseTabWnd::s_pfnGetAsyncKeyState = ::GetAsyncKeyState;
        CZaraBaseTabWnd::s_pfnMessageBeep = ::MessageBeep;
    }

    CZaraTabWnd& MakeTabs(int nStyle, int nLocation = CZaraTabWnd::LOCATION_BOTTOM, CRect rect = CRect(0, 0, 300, 200),
                          BOOL bCloseButton = FALSE)
    {
        m_tabs.push_back(std::make_unique<CZaraTabWnd>());
        CZaraTabWnd& tabs = *m_tabs.back();
        EXPECT_TRUE(tabs.Create(nStyle, rect, &m_host, 1, nLocation, bCloseButton));
        return tabs;
    }

    // A child of the tab window that stands for a tab's window.
    CWnd* MakePage(CWnd& parent, UINT nID, LPCTSTR lpszText = L"page")
    {
        m_pages.push_back(std::make_unique<CWnd>());
        CWnd* pPage = m_pages.back().get();
        EXPECT_TRUE(pPage->Create(L"STATIC", lpszText, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, nID));
        return pPage;
    }

    // Adds tabs labelled by the strings, each with a page of its own (ids 100, 101, ...).
    void AddTabs(CZaraTabWnd& tabs, std::initializer_list<LPCTSTR> labels)
    {
        for (LPCTSTR lpsz : labels)
            tabs.AddTab(MakePage(tabs, 100 + (UINT)m_pages.size(), lpsz), lpsz, (UINT)-1, FALSE);
    }

    // The docking cursor reads (and moves) a fake cursor from here on.
    static CPoint& FakeCursor()
    {
        static CPoint s_pt;
        return s_pt;
    }
    static void UseFakeCursor()
    {
        zara::DockingCursorSeam seam;
        seam.pfnGetCursorPos = [](POINT* p) -> BOOL {
            *p = FakeCursor();
            return TRUE;
        };
        seam.pfnSetCursorPos = [](int x, int y) -> BOOL {
            FakeCursor() = CPoint(x, y);
            return TRUE;
        };
        zara::SetDockingCursorSeam(seam);
    }
    // Puts the fake cursor at a client point of the window.
    static void MoveFakeCursor(CWnd& wnd, CPoint pt)
    {
        wnd.ClientToScreen(&pt);
        FakeCursor() = pt;
    }

    static void Click(CWnd& wnd, UINT nMessage, CPoint pt, UINT nFlags = 0)
    {
        wnd.SendMessage(nMessage, nFlags, MAKELPARAM(pt.x, pt.y));
    }
    // Paints the tab window into the DC as WM_PRINTCLIENT does.
    static void PrintInto(CWnd& wnd, CDC& dc) { wnd.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT); }

    static CPoint TabCenter(const CZaraBaseTabWnd& tabs, int iTab)
    {
        CRect rect;
        tabs.GetTabRect(iTab, rect);
        return rect.CenterPoint();
    }
    static std::vector<CString> Labels(const CZaraBaseTabWnd& tabs)
    {
        std::vector<CString> labels;
        for (int i = 0; i < tabs.GetTabsNum(); ++i) {
            CString str;
            tabs.GetTabLabel(i, str);
            labels.push_back(str);
        }
        return labels;
    }

    // Children are destroyed with their parents: the tab windows go first.
    CTabHostWnd m_host;
    std::vector<std::unique_ptr<CWnd>> m_pages;
    std::vector<std::unique_ptr<CZaraTabWnd>> m_tabs;
};
