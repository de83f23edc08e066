#include "UseLoaded.h"

#include "VisualCanvas.h"

#include "CZaraBaseVisualObject.h"
#include "CZaraVisualContainer.h"
#include "ScopedRestore.h"
#include "ZaraDockingCursor.h"

#include <memory>
#include <stdexcept>

namespace fuzz {

namespace {

// Smaller than any pane's least size, and the canvas's whole size.
const CSize kSizes[] = {CSize(96, 72), CSize(640, 480)};
// Moving around as a user does: into the content, every direction, both
// ends, a page each way.
const UINT kKeys[] = {VK_TAB, VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP, VK_HOME, VK_END,
                      VK_NEXT, VK_PRIOR, VK_TAB, VK_RIGHT, VK_DOWN};
// Messages a key or click may post (a deferred layout, a posted close);
// one that posts itself again ends there.
const int kPostedMessages = 200;

void TakePosted()
{
    MSG msg;
    for (int i = 0; i < kPostedMessages && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE); ++i)
        ::DispatchMessageW(&msg);
}

// ---- windows

// The print target, made once at the large size.
class PrintDib {
public:
    PrintDib()
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = kSizes[1].cx;
        bmi.bmiHeader.biHeight = -kSizes[1].cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_hdc = ::CreateCompatibleDC(nullptr);
        m_hOld = ::SelectObject(m_hdc, m_hbmp);
    }
    ~PrintDib()
    {
        ::SelectObject(m_hdc, m_hOld);
        ::DeleteDC(m_hdc);
        ::DeleteObject(m_hbmp);
    }
    PrintDib(const PrintDib&) = delete;
    PrintDib& operator=(const PrintDib&) = delete;
    HDC Dc() const { return m_hdc; }

private:
    HBITMAP m_hbmp = nullptr;
    HDC m_hdc = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

std::unique_ptr<PrintDib> g_pPrint;

// Where the mouse is while a message is delivered, for the docking code's
// reads of the cursor.
CPoint g_ptScreen;

BOOL ReadCursor(POINT* pPoint)
{
    *pPoint = g_ptScreen;
    return TRUE;
}

BOOL MoveCursor(int x, int y)
{
    g_ptScreen = CPoint(x, y);
    return TRUE;
}

// As the program's loop: the windows' own translation first.
void Deliver(HWND hTop, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg = {hWnd, message, wParam, lParam, ::GetTickCount(), {g_ptScreen.x, g_ptScreen.y}};
    if (!CWnd::WalkPreTranslateTree(hTop, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    TakePosted();
    CWnd::DeleteTempMap();
}

// The deepest visible, enabled window of hTop under the screen point.
HWND WindowAt(HWND hTop, const CPoint& ptScreen)
{
    HWND hWnd = hTop;
    for (;;) {
        POINT pt = ptScreen;
        ::ScreenToClient(hWnd, &pt);
        HWND hChild = ::ChildWindowFromPointEx(hWnd, pt, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED | CWP_SKIPTRANSPARENT);
        if (hChild == nullptr || hChild == hWnd)
            return hWnd;
        hWnd = hChild;
    }
}

bool IsOwn(HWND hTop, HWND hWnd)
{
    return hWnd != nullptr && (hWnd == hTop || ::IsChild(hTop, hWnd));
}

}  // namespace

void UseLoaded(const Loaded& loaded)
{
    for (const CSize& size : kSizes) {
        if (loaded.layout)
            loaded.layout(size);
        if (loaded.paint)
            loaded.paint();
    }
    const CSize size = kSizes[1];
    if (loaded.mouse) {
        const CPoint ptMid(size.cx / 2, size.cy / 2);
        loaded.mouse(WM_LBUTTONDOWN, ptMid);
        loaded.mouse(WM_LBUTTONUP, ptMid);
        // A drag across a quarter of the area, in steps.
        const CPoint ptFrom(size.cx / 4, size.cy / 3);
        loaded.mouse(WM_LBUTTONDOWN, ptFrom);
        for (int i = 1; i <= 4; ++i)
            loaded.mouse(WM_MOUSEMOVE, ptFrom + CSize(i * size.cx / 16, i * size.cy / 24));
        loaded.mouse(WM_LBUTTONUP, ptFrom + CSize(size.cx / 4, size.cy / 6));
    }
    if (loaded.key)
        for (UINT nKey : kKeys)
            loaded.key(nKey);
    if (loaded.paint)
        loaded.paint();
    if (loaded.save && loaded.load) {
        if (!loaded.save())
            throw std::runtime_error("a loaded state saved nothing");
        if (!loaded.load())
            throw std::runtime_error("the state a loaded one saved was refused when loaded again");
        if (loaded.layout)
            loaded.layout(size);
        if (loaded.paint)
            loaded.paint();
    }
}

Loaded WindowUse(CWnd& wnd)
{
    const HWND hTop = wnd.GetSafeHwnd();
    Loaded loaded;
    loaded.layout = [hTop](const CSize& size) {
        // The client area of that size.
        CRect rectWindow, rectClient;
        ::GetWindowRect(hTop, rectWindow);
        ::GetClientRect(hTop, rectClient);
        const CSize frame = rectWindow.Size() - rectClient.Size();
        ::SetWindowPos(hTop, nullptr, 0, 0, size.cx + frame.cx, size.cy + frame.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        TakePosted();
        CWnd::DeleteTempMap();
    };
    loaded.paint = [hTop] {
        // Its own paint, as on the screen (a hidden window, or one in a
        // hidden parent, paints nothing).
        const HWND hRoot = ::GetAncestor(hTop, GA_ROOT);
        if (hRoot != nullptr && !::IsWindowVisible(hRoot))
            ::ShowWindow(hRoot, SW_SHOWNA);
        if (!::IsWindowVisible(hTop))
            ::ShowWindow(hTop, SW_SHOWNA);
        ::RedrawWindow(hTop, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // And printed into a DIB, as a preview or a drag image takes it.
        ::SendMessageW(hTop, WM_PRINT, reinterpret_cast<WPARAM>(PrintDc()),
                       PRF_CHECKVISIBLE | PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
        TakePosted();
        CWnd::DeleteTempMap();
    };
    loaded.key = [hTop](UINT nKey) {
        HWND hFocus = ::GetFocus();
        if (!IsOwn(hTop, hFocus))
            hFocus = hTop;
        const LPARAM lParam = 1 | (static_cast<LPARAM>(::MapVirtualKeyW(nKey, MAPVK_VK_TO_VSC)) << 16);
        Deliver(hTop, hFocus, WM_KEYDOWN, nKey, lParam);
        hFocus = ::GetFocus();
        if (!IsOwn(hTop, hFocus))
            hFocus = hTop;
        if (::IsWindow(hTop))
            Deliver(hTop, hFocus, WM_KEYUP, nKey, lParam | (static_cast<LPARAM>(3) << 30));
    };
    loaded.mouse = [hTop](UINT message, const CPoint& pt) {
        if (!::IsWindow(hTop))
            return;
        POINT ptScreen = pt;
        ::ClientToScreen(hTop, &ptScreen);
        g_ptScreen = ptScreen;
        zara::DockingCursorSeam seam;
        seam.pfnGetCursorPos = ReadCursor;
        seam.pfnSetCursorPos = MoveCursor;
        const ScopedRestore restore([] { zara::SetDockingCursorSeam(zara::DockingCursorSeam()); });
        zara::SetDockingCursorSeam(seam);
        // The window of this thread holding the capture (a pane's, a
        // floating frame's) takes the mouse wherever it is.
        HWND hWnd = ::GetCapture();
        if (hWnd == nullptr || ::GetWindowThreadProcessId(hWnd, nullptr) != ::GetCurrentThreadId())
            hWnd = WindowAt(hTop, g_ptScreen);
        POINT ptClient = g_ptScreen;
        ::ScreenToClient(hWnd, &ptClient);
        const WPARAM keys = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
        if (message == WM_LBUTTONDOWN) {
            // As before a click: the cursor's shape asked; the clicked window
            // focused, so that the keys after it reach what was clicked.
            ::SendMessageW(hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
            if (::IsWindow(hWnd) && ::GetFocus() != hWnd)
                ::SetFocus(hWnd);
        }
        if (::IsWindow(hWnd))
            Deliver(hTop, hWnd, message, keys, MAKELPARAM(ptClient.x, ptClient.y));
        // A drag's end lets the capture go, as the system does when no button is held.
        if (message == WM_LBUTTONUP && ::GetCapture() != nullptr)
            ::ReleaseCapture();
    };
    return loaded;
}

namespace {

// An object and a container take the keys and the mouse through calls of
// the same names.
template <class T>
Loaded VisualUse(T& object, std::function<void(const CSize&)> layout, std::function<void()> paint)
{
    Loaded loaded;
    loaded.layout = std::move(layout);
    loaded.paint = std::move(paint);
    loaded.key = [&object](UINT nKey) {
        object.OnKeyboardDown(nKey, 1, 0);
        object.OnKeyboardUp(nKey, 1, 0);
    };
    loaded.mouse = [&object](UINT message, const CPoint& pt) {
        const CZaraPoint point(pt.x, pt.y);
        switch (message) {
        case WM_LBUTTONDOWN:
            object.OnMouseDown(0, point);
            break;
        case WM_LBUTTONUP:
            object.OnMouseUp(0, point);
            break;
        default:
            object.OnMouseMove(point);
            break;
        }
    };
    return loaded;
}

}  // namespace

Loaded VisualObjectUse(CZaraBaseVisualObject& object)
{
    return VisualUse(
        object, [&object](const CSize& size) { object.SetRect(CZaraRect(0, 0, size.cx, size.cy), FALSE); },
        [&object] { DrawVisualObjectIn(object, object.GetRect()); });
}

Loaded VisualContainerUse(CZaraVisualContainer& container)
{
    return VisualUse(
        container,
        [&container](const CSize& size) {
            container.SetRect(CZaraRect(0, 0, size.cx, size.cy), FALSE, FALSE);
            container.AdjustLayout();
        },
        [&container] { DrawContainerIn(container, container.GetRect()); });
}

HDC PrintDc()
{
    if (!g_pPrint)
        g_pPrint.reset(new PrintDib);
    return g_pPrint->Dc();
}

void DropWindowPrint()
{
    g_pPrint.reset();
}

}  // namespace fuzz
