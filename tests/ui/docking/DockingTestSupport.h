#pragma once
// Windows and bars the docking tests build on: a top-level host window
// that counts its background erases, and a dockable bar whose answers the
// tests set.

#include "CZaraControlBar.h"
#include "CZaraControlBarImpl.h"
#include "MessagePump.h"

#include <afxwin.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Puts back the default docking mode and marker theme. A mode other than
// smart leaves the theme alone, so the theme goes back under the smart
// mode first.
class DockModeGuard {
public:
    DockModeGuard()
        : m_dwMode(CZaraBaseControlBar::GetDefaultControlBarStyle()),
          m_nTheme(CZaraBaseControlBar::GetSmartDockingTheme())
    {
    }
    ~DockModeGuard()
    {
        CZaraBaseControlBar::SetDefaultControlBarStyle(DARO_DT_SMART, m_nTheme);
        CZaraBaseControlBar::SetDefaultControlBarStyle(m_dwMode, m_nTheme);
    }
    DockModeGuard(const DockModeGuard&) = delete;
    DockModeGuard& operator=(const DockModeGuard&) = delete;

private:
    DWORD m_dwMode;
    int m_nTheme;
};

// A top-level window (hidden unless asked) to hold bars.
class TestHostWnd : public CWnd {
public:
    explicit TestHostWnd(bool bVisible = false, DWORD dwExStyle = 0)
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
        CreateEx(dwExStyle, lpszClass, L"host", WS_POPUP | WS_CLIPCHILDREN | (bVisible ? WS_VISIBLE : 0),
                 CRect(0, 0, 400, 300), nullptr, 0);
    }
    ~TestHostWnd() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    int m_nErases = 0;
    int m_nCommands = 0;
    static constexpr LRESULT kCommandAnswer = 42;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ERASEBKGND) {
            ++m_nErases;
            return TRUE;
        }
        if (message == WM_COMMAND) {
            ++m_nCommands;
            return kCommandAnswer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A dockable bar whose state answers the tests choose; with bNcImpl its
// non-client area is served by a CZaraControlBarImpl as toolbars do.
class CTestBar : public CZaraControlBar {
public:
    explicit CTestBar(bool bNcImpl = false) : m_bNcImpl(bNcImpl), m_impl(this) {}

    BOOL IsFloating() const override { return m_nFloating >= 0 ? m_nFloating : CZaraControlBar::IsFloating(); }
    BOOL IsAutoHideMode() const override { return m_bAutoHide; }
    BOOL CanBeTabbedDocument() const override { return m_bTabbedDocument; }
    BOOL OnBeforeShowControlBarMenu(CMenu& menu) override
    {
        m_nMenuShown++;
        m_strMenuItems.Empty();
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            const UINT uiState = menu.GetMenuState(i, MF_BYPOSITION);
            CString strText;
            menu.GetMenuString(i, strText, MF_BYPOSITION);
            CString strItem;
            strItem.Format(L"%s%s%s;", strText.GetString(), (uiState & MF_GRAYED) ? L" grey" : L"",
                           (uiState & MF_CHECKED) ? L" check" : L"");
            m_strMenuItems += strItem;
        }
        return m_bAllowMenu;
    }
    void ToggleAutoHide() override { ++m_nAutoHideToggles; }

    // Creates the bar as a child of pParent.
    BOOL CreateIn(CWnd* pParent, DWORD dwStyle, const CRect& rect, DWORD dwControlBarStyle = DARO_CBRS_FLOAT,
                  DWORD dwExStyle = 0)
    {
        return CZaraControlBar::CreateEx(dwExStyle, nullptr, WS_CHILD | dwStyle, rect, pParent, 101,
                                         dwControlBarStyle);
    }

    int m_nFloating = -1;
    BOOL m_bAutoHide = FALSE;
    BOOL m_bTabbedDocument = FALSE;
    BOOL m_bAllowMenu = FALSE;
    int m_nMenuShown = 0;
    int m_nAutoHideToggles = 0;
    CString m_strMenuItems;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (m_bNcImpl && message == WM_NCCALCSIZE) {
            m_impl.CalcNcSize(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
            return 0;
        }
        if (m_bNcImpl && message == WM_NCPAINT) {
            m_impl.DrawNcArea();
            return 0;
        }
        return CZaraControlBar::WindowProc(message, wParam, lParam);
    }

private:
    bool m_bNcImpl;
    CZaraControlBarImpl m_impl;
};

// Loads the first nBytes that file holds into object: true when the archive
// reports an early end.
inline bool ShortRecordThrowsEndOfFile(CMemFile& file, UINT nBytes, CObject& object)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    CMemFile shortFile;
    shortFile.Write(bytes.data(), nBytes);
    shortFile.SeekToBegin();
    bool bThrown = false;
    try {
        CArchive ar(&shortFile, CArchive::load);
        object.Serialize(ar);
    } catch (CArchiveException* e) {
        bThrown = e->m_cause == CArchiveException::endOfFile;
        e->Delete();
    }
    return bThrown;
}

// The windows of a list of bars, in order.
inline std::vector<CWnd*> WndListOf(const CObList& lst)
{
    std::vector<CWnd*> wnds;
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
        wnds.push_back(static_cast<CWnd*>(lst.GetNext(pos)));
    return wnds;
}

// Dispatches every message waiting in this thread's queue.
inline void PumpMessages() { test_pump::Pump(); }

inline CRect ScreenRectOf(const CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    return rect;
}

// A window that notes the lParam of a test message.
class CNotingWnd : public CWnd {
public:
    static UINT Message() { return WM_APP + 17; }
    std::vector<LPARAM> m_params;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == Message())
            m_params.push_back(lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
