#pragma once
// A window that owns grids in a test: it records every registered grid
// message and WM_NOTIFY it receives and answers them as told.

#include "GridTestHost.h"
#include "MessagePump.h"

#include "CZaraGlobalUtils.h"
#include "CZaraGridCtrl.h"
#include "CZaraReportCtrl.h"

#include <map>
#include <vector>

class RecordingOwner : public CWnd {
public:
    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        GridNotifyRecord record;  // a copy while the record was alive
        int nCode;                // WM_NOTIFY code
    };

    BOOL CreateOwner()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"grid owner", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                        nullptr);
    }

    // The messages received of one kind, in order.
    std::vector<Received> Of(UINT message) const
    {
        std::vector<Received> found;
        for (const Received& r : received)
            if (r.message == message)
                found.push_back(r);
        return found;
    }

    std::vector<Received> received;
    std::map<UINT, LRESULT> answers;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const bool bGrid = message >= 0xC000 || message == WM_NOTIFY;
        if (!bGrid)
            return CWnd::WindowProc(message, wParam, lParam);
        Received r = {message, wParam, lParam, {nullptr, 0, 0, 0}, 0};
        const bool bRecord = message == ZARA_GRID_ITEM_CHANGED || message == ZARA_GRID_ITEM_BEGININPLACEEDIT ||
                             message == ZARA_GRID_ITEM_ENDINPLACEEDIT || message == ZARA_GRID_FIND_RESULT;
        if (bRecord && lParam != 0)
            r.record = *(const GridNotifyRecord*)lParam;
        if (message == WM_NOTIFY && lParam != 0)
            r.nCode = (int)((const NMHDR*)lParam)->code;
        received.push_back(r);
        auto it = answers.find(message);
        return it != answers.end() ? it->second : 0;
    }
};

// An owner with one grid (of class Grid) of three columns and a few rows.
template <class Grid>
class GridOwnerFixtureOf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateOwner());
        for (int i = 0; i < 3; i++)
            grid.InsertColumn(i, L"column", 80);
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1021));
    }
    void TearDown() override
    {
        grid.DestroyWindow();
        owner.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    void AddRows(int nCount)
    {
        for (int i = 0; i < nCount; i++) {
            CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
            for (int c = 0; c < grid.GetColumnCount(); c++)
                pRow->GetItem(c)->SetValue(COleVariant((long)(i * 10 + c)), FALSE);
            grid.AddRow(pRow, FALSE);
        }
        grid.AdjustLayout();
        owner.received.clear();
    }
    static void Pump() { test_pump::Pump(); }

    RecordingOwner owner;
    Grid grid;
};

using GridOwnerFixture = GridOwnerFixtureOf<CZaraGridCtrl>;

// A library popup menu shown for the duration of a test, through ui_core's
// popup-menu hook; no menu at first (Open shows it).
class ScopedPopupMenu {
public:
    ScopedPopupMenu() : m_saved(zara::GetGlobalUtilsServices())
    {
        m_menu.CreateEx(0, AfxRegisterWndClass(0), L"menu", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr);
        zara::GlobalUtilsServices services;
        services.pfnActivePopupMenuWnd = [] { return s_hwndMenu; };
        zara::SetGlobalUtilsServices(services);
    }
    ~ScopedPopupMenu()
    {
        s_hwndMenu = nullptr;
        zara::ReplaceGlobalUtilsServices(m_saved);
        m_menu.DestroyWindow();
    }
    void Open() { s_hwndMenu = m_menu.GetSafeHwnd(); }
    void Close() { s_hwndMenu = nullptr; }

private:
    static inline HWND s_hwndMenu = nullptr;
    zara::GlobalUtilsServices m_saved;
    CWnd m_menu;
};

// An owner with a report control of the status grid's first two columns.
class ReportOwnerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateOwner());
        report.InsertColumn(0, L"NSF Name", 0);
        report.InsertColumn(1, L"Source Folder", 80);
        ASSERT_TRUE(report.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 5));
    }
    void TearDown() override
    {
        report.DestroyWindow();
        owner.DestroyWindow();
        CWnd::DeleteTempMap();
    }

    RecordingOwner owner;
    CZaraReportCtrl report;
};
