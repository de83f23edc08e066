/*
 * Lets the user choose a colour on two pages or pick one from the screen, with a preview of the
 * old and new colours. The new colour lives in m_NewColor: SetNewColor stores and previews it,
 * while SetPageOne and SetPageTwo bring the pages into line. Screen, key state and system dialog
 * are reached through static function pointers that can be replaced. With fewer than 8 bits per
 * pixel the system's dialog takes over and its result becomes this dialog's. Picking runs its own
 * message loop until m_bPickerMode is cleared by a handler or by the loop.
 */
#include "CZaraColorDialog.h"

#include "CZaraColorBar.h"
#include "CZaraColorPage1.h"
#include "CZaraColorPage2.h"
#include "CZaraGlobalData.h"
#include "CZaraLocalResource.h"
#include "CZaraPropertySheetCtrl.h"
#include "CZaraScreenWnd.h"
#include "ZaraDialogsResource.h"

#include <afxdlgs.h>

#include <cstring>
#include <cwchar>

IMPLEMENT_DYNAMIC(CZaraColorDialog, CZaraDialog)

namespace {

// Writes the dialog's colour whatever the user answered, so callers must go by the returned value.
INT_PTR RunSystemColorDialog(COLORREF colorInitial, COLORREF& colorRes)
{
    CColorDialog dlg(colorInitial, CC_FULLOPEN | CC_ANYCOLOR);
    const INT_PTR nResult = dlg.DoModal();
    colorRes = dlg.GetColor();
    return nResult;
}

// GetPixel yields CLR_INVALID for a point it cannot read; OnMouseMove tests for that value.
COLORREF ReadScreenPixel(CPoint ptScreen)
{
    HDC hdcScreen = ::GetDC(nullptr);
    const COLORREF color = ::GetPixel(hdcScreen, ptScreen.x, ptScreen.y);
    ::ReleaseDC(nullptr, hdcScreen);
    return color;
}

// The colour bars' dialog: the system's on request, else this one.
BOOL RunColorBarDialog(COLORREF colorInitial, COLORREF& colorRes, BOOL bSystemDialog)
{
    if (bSystemDialog) {
        // A local copy receives the answer, so the caller's colour stays untouched on cancel.
        COLORREF color = colorInitial;
        if (CZaraColorDialog::s_pfnSystemColorDialog == nullptr ||
            CZaraColorDialog::s_pfnSystemColorDialog(colorInitial, color) != IDOK)
            return FALSE;
        colorRes = color;
        return TRUE;
    }
    CZaraColorDialog dlg(colorInitial, 0, nullptr);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    colorRes = dlg.GetColor();
    return TRUE;
}

// A function and not a stored number, so that each call sees the current value in the global data.
int GlobalBitsPerPixel() { return g_globalData.m_nBitsPerPixel; }

// Its constructor runs at start-up, so colour bars find this dialog without the program calling
// anything.
struct ColorDialogRegistration {
    ColorDialogRegistration() { CZaraColorDialog::RegisterWithColorBars(); }
} s_colorDialogRegistration;

}  // namespace

// A null pointer here means cancel, for the pixel reader no colour, and for the key state no
// copying. s_pfnScreenBitsPerPixel is called without a null test, so it must always point to a
// function.
INT_PTR (*CZaraColorDialog::s_pfnSystemColorDialog)(COLORREF, COLORREF&) = &RunSystemColorDialog;
COLORREF (*CZaraColorDialog::s_pfnScreenPixel)(CPoint) = &ReadScreenPixel;
int (*CZaraColorDialog::s_pfnScreenBitsPerPixel)() = &GlobalBitsPerPixel;
SHORT(WINAPI* CZaraColorDialog::s_pfnAsyncKeyState)(int) = &::GetAsyncKeyState;

void CZaraColorDialog::RegisterWithColorBars()
{
    CZaraColorBar::s_pfnColorDialog = &RunColorBarDialog;
}

BEGIN_MESSAGE_MAP(CZaraColorDialog, CZaraDialog)
    ON_WM_DESTROY()
    ON_WM_SYSCOLORCHANGE()
    ON_BN_CLICKED(IDC_ZARA_COLOR_SELECT, &CZaraColorDialog::OnSelect)
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

CZaraColorDialog::CZaraColorDialog(COLORREF clrInit, DWORD /*dwFlags*/, CWnd* pParentWnd, HPALETTE hPal)
    : CZaraDialog(IDD_ZARA_COLOR_DIALOG, pParentWnd), m_pPropSheet(nullptr), m_pColourSheetOne(nullptr),
      m_pColourSheetTwo(nullptr), m_CurrentColor(clrInit), m_NewColor(clrInit), m_pPalette(nullptr),
      m_bIsMyPalette(TRUE), m_bPickerMode(FALSE), m_hcurPicker(nullptr)
{
    m_bUseLibraryResources = TRUE;
    // A palette handed in belongs to the caller: with the flag cleared, neither OnDestroy nor the
    // destructor deletes it, and a system colour change does not rebuild it.
    if (hPal != nullptr) {
        m_pPalette = CPalette::FromHandle(hPal);
        m_bIsMyPalette = FALSE;
    }
    EnableVisualManagerStyle(g_globalData.m_bLookInLibraryDialogs,
                             g_globalData.m_bLookInLibraryDialogs);
}

CZaraColorDialog::~CZaraColorDialog()
{
    // The dialog owns both pages, not the sheet. They are still null if OnInitDialog stopped
    // early, and deleting null does nothing.
    delete m_pColourSheetOne;
    delete m_pColourSheetTwo;
    if (m_bIsMyPalette)
        delete m_pPalette;
}

void CZaraColorDialog::DoDataExchange(CDataExchange* pDX)
{
    CZaraDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZARA_COLOR_SELECT, m_btnColorSelect);
    DDX_Control(pDX, IDC_ZARA_COLOR_SHEET_PLACEHOLDER, m_wndSheetPlaceholder);
    DDX_Control(pDX, IDC_ZARA_COLOR_PREVIEW, m_wndColors);
}

// Ends this dialog with the system dialog's result, so the caller of DoModal sees one answer.
// Without a system dialog that answer is IDCANCEL and the colour stays the current one.
void CZaraColorDialog::HandOverToSystemDialog()
{
    COLORREF color = m_CurrentColor;
    const INT_PTR nResult = s_pfnSystemColorDialog != nullptr ? s_pfnSystemColorDialog(m_CurrentColor, color) : IDCANCEL;
    m_NewColor = color;
    EndDialog((int)nResult);
}

BOOL CZaraColorDialog::OnInitDialog()
{
    CZaraDialog::OnInitDialog();
    CWnd* pMain = AfxGetMainWnd();
    // Done before the sheet is created, because child windows take over the mirrored layout from
    // their parent at creation.
    if (pMain != nullptr && pMain->GetSafeHwnd() != nullptr && (pMain->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    if (s_pfnScreenBitsPerPixel() < 8) {
        HandOverToSystemDialog();
        return TRUE;
    }
    if (m_pPalette == nullptr) {
        m_pPalette = new CPalette;
        m_bIsMyPalette = TRUE;
        RebuildPalette();
    }
    m_wndColors.SetType(CZaraColorPickerCtrl::PREVIEW);
    m_wndColors.SetPalette(m_pPalette);
    m_wndColors.SetOriginalColor(m_CurrentColor);
    m_wndColors.SetColor(m_NewColor);

    m_pPropSheet = new CZaraPropertySheetCtrl(L"", this);
    const BOOL bLook = g_globalData.m_bLookInLibraryDialogs;
    m_pPropSheet->EnableVisualManagerStyle(bLook);
    if (bLook)
        m_pPropSheet->SetLook(3, 100, TRUE, TRUE);
    m_pColourSheetOne = new CZaraColorPage1;
    m_pColourSheetTwo = new CZaraColorPage2;
    // The pages get their way back to the dialog before Create makes any window.
    m_pColourSheetOne->m_pDialog = this;
    m_pColourSheetTwo->m_pDialog = this;
    m_pPropSheet->AddPage(m_pColourSheetOne);
    m_pPropSheet->AddPage(m_pColourSheetTwo);
    if (!m_pPropSheet->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0)) {
        m_pPropSheet = nullptr;  // the sheet deletes itself
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_pPropSheet->SetActivePage(0);
    // The size the sheet chose for itself must be read before the sheet is fitted to the
    // placeholder, since it is compared further down.
    CRect rectSheetMade;
    m_pPropSheet->GetWindowRect(rectSheetMade);
    CRect rectPlaceholder;
    m_wndSheetPlaceholder.GetWindowRect(rectPlaceholder);
    // A child window is positioned in its parent's client coordinates, while GetWindowRect gives
    // screen ones.
    ScreenToClient(rectPlaceholder);
    m_pPropSheet->SetWindowPos(nullptr, rectPlaceholder.left, rectPlaceholder.top, rectPlaceholder.Width(),
                               rectPlaceholder.Height(), SWP_NOACTIVATE | SWP_NOZORDER);

    SetPageOne(GetRValue(m_CurrentColor), GetGValue(m_CurrentColor), GetBValue(m_CurrentColor));
    SetPageTwo(GetRValue(m_CurrentColor), GetGValue(m_CurrentColor), GetBValue(m_CurrentColor));

    CZaraLocalResource locaRes;
    m_btnColorSelect.SetImage(IDB_ZARA_COLOR_EYEDROPPER);
    // A sheet whose pages and tabs need more than the placeholder keeps its
    // height; the dialog grows with it.
    const int nExtra = rectSheetMade.Height() - rectPlaceholder.Height();
    // With a sheet made 300 high and a placeholder of 260, the sheet goes back to 300 and the
    // dialog grows by 40. A sheet that fits changes nothing.
    if (nExtra > 0) {
        m_pPropSheet->SetWindowPos(nullptr, 0, 0, rectPlaceholder.Width(), rectSheetMade.Height(),
                                   SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        CRect rectDialog;
        GetWindowRect(rectDialog);
        SetWindowPos(nullptr, 0, 0, rectDialog.Width(), rectDialog.Height() + nExtra,
                     SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_hcurPicker = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_ZARA_COLOR_EYEDROPPER));
    if (m_hcurPicker == nullptr)
        m_hcurPicker = ::LoadCursorW(nullptr, IDC_CROSS);
    return TRUE;
}

// Stores the colour and repaints the preview at once, but leaves the pages alone. It can be called
// before the preview has a window. OnColorChanged comes last, when m_NewColor already holds the
// new value.
void CZaraColorDialog::SetNewColor(COLORREF color)
{
    const COLORREF clrPrevious = m_NewColor;
    m_NewColor = color;
    if (m_wndColors.GetSafeHwnd() != nullptr) {
        COLORREF clrShown = color;
        // On a 256-colour screen the preview gets a palette index, for example 0x01000005 for
        // entry 5. m_NewColor keeps the exact RGB value.
        if (g_globalData.m_nBitsPerPixel == 8 && m_pPalette != nullptr && m_pPalette->GetSafeHandle() != nullptr)
            clrShown = PALETTEINDEX(m_pPalette->GetNearestPaletteIndex(color));
        m_wndColors.SetColor(clrShown);
        m_wndColors.Invalidate();
        m_wndColors.UpdateWindow();
    }
    OnColorChanged(clrPrevious, color);
}

void CZaraColorDialog::SetPageOne(BYTE R, BYTE G, BYTE B)
{
    if (m_pColourSheetOne == nullptr)
        return;
    m_pColourSheetOne->m_hexpicker.SetRGB(R, G, B);
    m_pColourSheetOne->m_hexpicker_greyscale.SetRGB(R, G, B);
}

void CZaraColorDialog::SetPageTwo(BYTE R, BYTE G, BYTE B)
{
    if (m_pColourSheetTwo != nullptr)
        m_pColourSheetTwo->SetRGBColor(R, G, B);
}

void CZaraColorDialog::RebuildPalette()
{
    if (m_pPalette == nullptr)
        return;
    // CreatePalette needs an empty object, so the old handle has to go first.
    if (m_pPalette->GetSafeHandle() != nullptr)
        m_pPalette->DeleteObject();
    const int nEntries = 256;
    // LOGPALETTE already contains one entry, so 255 more are added: 8 + 255 * 4 = 1028 bytes.
    const size_t cbPalette = sizeof(LOGPALETTE) + (nEntries - 1) * sizeof(PALETTEENTRY);
    auto* pLogPalette = static_cast<LOGPALETTE*>(::operator new(cbPalette));
    pLogPalette->palVersion = 0x300;
    pLogPalette->palNumEntries = (WORD)nEntries;
    CClientDC dc(this);
    ::GetSystemPaletteEntries(dc.GetSafeHdc(), 0, nEntries, pLogPalette->palPalEntry);
    m_pPalette->CreatePalette(pLogPalette);
    ::operator delete(pLogPalette);
}

void CZaraColorDialog::OnDestroy()
{
    // The pickers hidden with the dialog draw nothing more, though their
    // windows go after this one.
    if (m_bIsMyPalette && m_pPalette != nullptr) {
        m_pPalette->DeleteObject();
        delete m_pPalette;
        // Cleared so that the destructor does not delete the palette a second time.
        m_pPalette = nullptr;
    }
    CZaraDialog::OnDestroy();
}

void CZaraColorDialog::OnSysColorChange()
{
    CZaraDialog::OnSysColorChange();
    g_globalData.UpdateSysColors();
    if (!m_bIsMyPalette)
        return;
    // The colour depth may have changed too: below 8 bits this dialog hides and the system's takes
    // over, as in OnInitDialog.
    if (s_pfnScreenBitsPerPixel() >= 8) {
        RebuildPalette();
        Invalidate();
        UpdateWindow();
    } else {
        ShowWindow(SW_HIDE);
        HandOverToSystemDialog();
    }
}

// Ctrl+C and Ctrl+Insert put the new colour on the clipboard as text. The key message still goes
// on to the base class.
BOOL CZaraColorDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == 'C' || pMsg->wParam == VK_INSERT) &&
        s_pfnAsyncKeyState != nullptr &&
        (s_pfnAsyncKeyState(VK_CONTROL) & 0x8000) != 0 && ::OpenClipboard(GetSafeHwnd())) {
        wchar_t szText[64] = {};
        std::swprintf(szText, 64, L"RGB(%d, %d, %d)", GetRValue(m_NewColor), GetGValue(m_NewColor),
                      GetBValue(m_NewColor));
        // In bytes and with the closing zero: "RGB(255, 128, 0)" has 16 characters, which makes 34
        // bytes.
        const size_t cbText = (std::wcslen(szText) + 1) * sizeof(wchar_t);
        ::EmptyClipboard();
        if (HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, cbText)) {
            if (void* pMem = ::GlobalLock(hMem)) {
                std::memcpy(pMem, szText, cbText);
                ::GlobalUnlock(hMem);
                // Once this succeeds the system owns the memory, so it is freed here only on
                // failure.
                if (::SetClipboardData(CF_UNICODETEXT, hMem) == nullptr)
                    ::GlobalFree(hMem);
            } else {
                ::GlobalFree(hMem);
            }
        }
        ::CloseClipboard();
    }
    return CZaraDialog::PreTranslateMessage(pMsg);
}

BOOL CZaraColorDialog::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bPickerMode) {
        ::SetCursor(m_hcurPicker);
        return TRUE;
    }
    return CZaraDialog::OnSetCursor(pWnd, nHitTest, message);
}

void CZaraColorDialog::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bPickerMode) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        const COLORREF color = s_pfnScreenPixel != nullptr ? s_pfnScreenPixel(ptScreen) : CLR_INVALID;
        if (color != CLR_INVALID)  // off the screen
            SetNewColor(color);
    }
    CZaraDialog::OnMouseMove(nFlags, point);
}

// Ends picking with the colour under the last mouse position. The pages follow only now, while the
// preview followed every move.
void CZaraColorDialog::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bPickerMode = FALSE;
    SetPageOne(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
    SetPageTwo(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
    CZaraDialog::OnLButtonDown(nFlags, point);
}

// Switching to or from another application ends picking; the last colour stays.
void CZaraColorDialog::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CZaraDialog::OnActivateApp(bActive, dwThreadID);
    m_bPickerMode = FALSE;
}

void CZaraColorDialog::OnSelect()
{
    // Keeps a second picking loop from starting inside the first. The loop also needs the thread
    // object to pump messages.
    if (!m_bPickerMode && AfxGetThread() != nullptr)
        PickFromScreen();
}

void CZaraColorDialog::PickFromScreen()
{
    m_bPickerMode = TRUE;
    ::SetCursor(m_hcurPicker);
    auto* pScreenWnd = new CZaraScreenWnd;
    if (!pScreenWnd->Create(this)) {
        delete pScreenWnd;
        m_bPickerMode = FALSE;
        return;
    }
    SetForegroundWindow();
    BringWindowToTop();
    // With the capture, mouse messages from outside the dialog arrive in its own handlers.
    SetCapture();
    const COLORREF colorSaved = m_NewColor;

    while (m_bPickerMode) {
        MSG msg;
        // The message is only looked at, not removed, so the loop can decide whether to swallow it
        // or let PumpMessage dispatch it.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::WaitMessage();
            continue;
        }
        switch (msg.message) {
        case WM_KEYDOWN:
            if (msg.wParam == VK_RETURN) {
                m_bPickerMode = FALSE;
            } else if (msg.wParam == VK_ESCAPE) {
                // Escape brings back the colour from before picking; Return and the right and
                // middle buttons keep the last one.
                SetNewColor(colorSaved);
                m_bPickerMode = FALSE;
            }
            break;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: m_bPickerMode = FALSE; break;
        default: break;
        }
        // Taking the message off the queue here keeps Return or Escape from also closing the
        // dialog. A left click goes through the pump to OnLButtonDown instead, and the loop
        // condition then ends the loop.
        if (!m_bPickerMode) {
            ::GetMessageW(&msg, nullptr, msg.message, msg.message);  // the message that ended picking
            break;
        }
        if (!AfxGetThread()->PumpMessage()) {
            // PumpMessage has consumed WM_QUIT, so it is posted again for the outer loops. The
            // clean-up below still runs.
            AfxPostQuitMessage(0);
            break;
        }
    }
    EndPicking();
    pScreenWnd->DestroyWindow();
    delete pScreenWnd;
}

void CZaraColorDialog::EndPicking()
{
    ReleaseCapture();
    // Needed for the exit on WM_QUIT, which leaves the flag set.
    m_bPickerMode = FALSE;
    if (CWnd* pMain = AfxGetMainWnd())
        if (pMain->GetSafeHwnd() != nullptr)
            pMain->SetForegroundWindow();
}
