/*
 * Gives the ribbon tests their fixtures: a solid-colour icon, a hidden frame that owns a ribbon
 * bar, and a scoped 2010 look. The frame's window procedure stores commands and registered
 * messages in one list, in order of arrival, and the query methods filter copies out of it. Posted
 * messages reach that list only once the queue is pumped, so tests pump before they count.
 */
#include "RibbonTestSupport.h"

#include "MessagePump.h"
#include "UiRibbonTestIds.h"

#include "CZaraGlobalData.h"

#include <string>

IMPLEMENT_DYNCREATE(TestElement, CZaraBaseRibbonElement)
IMPLEMENT_DYNCREATE(CommandsSearchEdit, CZaraRibbonEdit)

HICON MakeSolidIcon(int cx, COLORREF clr)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = cx;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbmColor = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    // COLORREF holds red in its low byte, while a 32-bit DIB pixel holds blue there, so the
    // channels are swapped: RGB(255, 0, 0), 0x000000FF, becomes 0xFFFF0000 with opaque alpha.
    const DWORD px = 0xFF000000 | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
    for (int i = 0; i < cx * cx; ++i)
        static_cast<DWORD*>(pBits)[i] = px;
    HBITMAP hbmMask = ::CreateBitmap(cx, cx, 1, 1, nullptr);
    ICONINFO info = {TRUE, 0, 0, hbmMask, hbmColor};
    // CreateIconIndirect copies both bitmaps, so the originals are still ours to delete.
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hbmColor);
    ::DeleteObject(hbmMask);
    return hIcon;
}

RibbonHostFrame::RibbonHostFrame()
{
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    CreateEx(0, lpszClass, L"ribbon host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 600, 300), nullptr,
             0);
    ACCEL accel = {FVIRTKEY | FCONTROL, 'O', ID_RT_OPEN};
    m_hAccelTable = ::CreateAcceleratorTableW(&accel, 1);
    m_wndBar.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 120), this, 0xE800, 0);
}

RibbonHostFrame::~RibbonHostFrame()
{
    if (m_wndBar.GetSafeHwnd() != nullptr)
        m_wndBar.DestroyWindow();
    if (m_hAccelTable != nullptr)
        ::DestroyAcceleratorTable(m_hAccelTable);
    m_hAccelTable = nullptr;
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

std::vector<HostMessage> RibbonHostFrame::Of(UINT message) const
{
    std::vector<HostMessage> result;
    for (const HostMessage& m : m_messages) {
        if (m.message == message)
            result.push_back(m);
    }
    return result;
}

std::vector<WPARAM> RibbonHostFrame::Commands() const
{
    std::vector<WPARAM> commands;
    // A control's notification code sits in the high word, so EN_CHANGE (0x0300) is dropped;
    // accelerator commands, which carry 1 there, are dropped too.
    for (const HostMessage& msg : Of(WM_COMMAND))
        if (HIWORD(msg.wParam) == 0)
            commands.push_back(msg.wParam);
    return commands;
}

void RibbonHostFrame::Pump()
{
    test_pump::Pump();
}

void RibbonHostFrame::CloseAll(const std::vector<HWND>& windows)
{
    // Closing one popup may destroy another later in the list, so each handle is checked just
    // before use.
    for (HWND hwnd : windows)
        if (::IsWindow(hwnd))
            ::SendMessage(hwnd, WM_CLOSE, 0, 0);
    Pump();
}

LRESULT RibbonHostFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // RegisterWindowMessage returns numbers from 0xC000 up. Recorded messages stop here, so
    // CFrameWnd never routes the commands.
    if (message == WM_COMMAND || message >= 0xC000) {
        m_messages.push_back({message, wParam, lParam});
        return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

RibbonStyled2010Look::RibbonStyled2010Look()
{
    wchar_t szPath[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring strPath(szPath);
    // With no separator, npos + 1 wraps to 0 and the bare file name is left.
    strPath = strPath.substr(0, strPath.find_last_of(L"\\/") + 1) + L"ui_visualmanager_test_styles2010.dll";
    m_hModule = ::LoadLibraryExW(strPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    g_globalData.m_nBitsPerPixel = 32;
    CZaraVisualManager::SetDefaultManager(nullptr);
    CZaraVisualManager2010::CleanStyleResources();
    CZaraVisualManager2010::SetStyle(CZaraVisualManager2010::Style2010Silver);
    CZaraVisualManager2010::SetResourceHandle(m_hModule);
    // m_look was constructed before this body ran, so it is refreshed once the style and module
    // are set.
    m_look.OnUpdateSystemColors();
}

RibbonStyled2010Look::~RibbonStyled2010Look()
{
    CZaraVisualManager2010::CleanStyleResources();
    g_globalData.UpdateSysColors();
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
}
