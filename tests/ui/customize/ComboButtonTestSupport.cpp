/*
 * Supports toolbar button tests by capturing what the code under test does as plain data to
 * compare. A frame window stores the commands it receives, a host bar is sized by its client area,
 * and byte helpers build expected archive contents. CComboLook turns drawing callbacks into text
 * lines in one static list, which ScopedComboLook empties when it installs that look as the
 * default manager.
 */
#include "ComboButtonTestSupport.h"

#include "CZaraCommandManager.h"
#include "CZaraToolbarButton.h"
#include "MessagePump.h"

#include <sstream>

CCommandFrame::CCommandFrame()
{
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    CreateEx(0, lpszClass, L"frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 600, 300), nullptr, 0);
}

CCommandFrame::~CCommandFrame()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CCommandFrame::Pump()
{
    test_pump::Pump();
}

LRESULT CCommandFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        // Commands are recorded and stop here; returning 0 without calling the base class keeps
        // MFC from routing them to a handler.
        m_commands.emplace_back(wParam, lParam);
        return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

void CHostBar::LayOut(int cx, int cy)
{
    CRect rectWindow, rectClient;
    GetWindowRect(rectWindow);
    GetClientRect(rectClient);
    // Adds the non-client size so the client area, not the window, becomes cx by cy: a 110-wide
    // window with a 100-wide client asked for 200 is set to 210.
    SetWindowPos(nullptr, 0, 0, cx + rectWindow.Width() - rectClient.Width(),
                 cy + rectWindow.Height() - rectClient.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RecalcButtonLocations();
}

void ResetToolbarStatics()
{
    // These statics are shared by all toolbars, so values left by one test would carry into the
    // next.
    CZaraToolBar::m_sizeButton = CZaraToolBar::m_sizeLargeButton = CSize(23, 22);
    CZaraToolBar::m_sizeImage = CZaraToolBar::m_sizeLargeImage = CSize(16, 15);
    CZaraToolBar::m_bCustomizeMode = FALSE;
    CZaraToolBar::m_bShowTooltips = TRUE;
    CZaraCommandManager::GetInstance()->ResetAll();
}

namespace {

std::string RectText(const CRect& rect)
{
    std::ostringstream out;
    out << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    return out.str();
}

// Flags add words only when set, in fixed order: "arrow" with 80,0,100,22, dropped and highlighted
// gives "arrow 80,0,100,22 dropped hot".
std::string Call(const char* pszName, const CRect& rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted)
{
    std::ostringstream out;
    out << pszName << " " << RectText(rect) << (bDisabled ? " disabled" : "") << (bDropped ? " dropped" : "")
        << (bHighlighted ? " hot" : "");
    return out.str();
}

}  // namespace

std::vector<BYTE> BasePart(CZaraToolbarButton& button)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The qualified name bypasses virtual dispatch, so a derived button still writes only its
        // base class portion.
        button.CZaraToolbarButton::Serialize(ar);
        ar.Close();
    }
    return Bytes(file);
}

void AppendInt(std::vector<BYTE>& bytes, DWORD dw)
{
    // Low byte first: 0x01020304 is appended as 04 03 02 01.
    for (int i = 0; i < 4; i++)
        bytes.push_back(static_cast<BYTE>(dw >> (8 * i)));
}

void AppendString(std::vector<BYTE>& bytes, const wchar_t* psz)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << CString(psz);
        // Close flushes the archive's buffer into the file, so it must come before Bytes reads it.
        ar.Close();
    }
    const std::vector<BYTE> text = Bytes(file);
    bytes.insert(bytes.end(), text.begin(), text.end());
}

IMPLEMENT_DYNCREATE(CComboLook, CZaraVisualManager)

std::vector<std::string> CComboLook::s_calls;

void CComboLook::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                       CZaraToolbarComboBoxButton*)
{
    s_calls.push_back(Call("arrow", rect, bDisabled, bIsDropped, bIsHighlighted));
}

void CComboLook::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                   CZaraToolbarComboBoxButton*)
{
    s_calls.push_back(Call("border", rect, bDisabled, bIsDropped, bIsHighlighted));
}

void CComboLook::OnFillComboBoxEditArea(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                        CZaraToolbarComboBoxButton*)
{
    s_calls.push_back(Call("fill", rect, bDisabled, bIsDropped, bIsHighlighted));
    pDC->FillSolidRect(rect, kFillColor);
}

void CComboLook::OnDrawEditBorder(CDC*, CRect rect, BOOL bDisabled, BOOL bIsHighlighted, CZaraToolbarEditBoxButton*)
{
    // Edit borders have no dropped state, so FALSE is passed and "dropped" never appears in these
    // entries.
    s_calls.push_back(Call("edit", rect, bDisabled, FALSE, bIsHighlighted));
}

COLORREF CComboLook::GetComboboxTextColor(CZaraToolbarComboBoxButton*, BOOL, BOOL, BOOL)
{
    return kTextColor;
}

ScopedComboLook::ScopedComboLook()
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CComboLook));
    CComboLook::s_calls.clear();
}

ScopedComboLook::~ScopedComboLook()
{
    // Recorded calls stay in s_calls after the scope ends, until the next ScopedComboLook clears
    // them.
    CZaraVisualManager::SetDefaultManager(nullptr);
}
