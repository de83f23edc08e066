/*
 * Wraps the standard button window: state, style, image and layout calls become BM_* or BCM_*
 * messages to m_hWnd, so the window must exist first. Drawing runs the other way: a WM_DRAWITEM
 * handed to OnChildNotify ends in the virtual DrawItem.
 */
#include "CButton.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

CButton::CButton() = default;
CButton::~CButton() = default;

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID)
{
    return CWnd::Create(L"BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

UINT CButton::GetState() const
{
    return static_cast<UINT>(::SendMessageW(m_hWnd, BM_GETSTATE, 0, 0));
}

// Changes only the pressed look; unlike Click it does not notify the parent.
void CButton::SetState(BOOL bHighlight)
{
    ::SendMessageW(m_hWnd, BM_SETSTATE, bHighlight, 0);
}

// Answers BST_UNCHECKED (0), BST_CHECKED (1) or, for three-state buttons, BST_INDETERMINATE (2).
int CButton::GetCheck() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, BM_GETCHECK, 0, 0));
}

void CButton::SetCheck(int nCheck)
{
    ::SendMessageW(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
}

UINT CButton::GetButtonStyle() const
{
    // Button styles live in the low word and WS_* window styles in the high word: 0x50010003, a
    // visible child tab stop with BS_AUTOCHECKBOX, gives 3.
    return static_cast<UINT>(::GetWindowLongW(m_hWnd, GWL_STYLE)) & 0xFFFF;
}

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw)
{
    ::SendMessageW(m_hWnd, BM_SETSTYLE, nStyle, bRedraw);
}

HICON CButton::SetIcon(HICON hIcon)
{
    // Returns the image that was set before. The button does not destroy icons or bitmaps given to
    // it, so the caller must keep the new one alive and dispose of the old one.
    return reinterpret_cast<HICON>(
        ::SendMessageW(m_hWnd, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CButton::GetIcon() const
{
    return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, BM_GETIMAGE, IMAGE_ICON, 0));
}

HBITMAP CButton::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(
        ::SendMessageW(m_hWnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}

HBITMAP CButton::GetBitmap() const
{
    return reinterpret_cast<HBITMAP>(::SendMessageW(m_hWnd, BM_GETIMAGE, IMAGE_BITMAP, 0));
}

HCURSOR CButton::SetCursor(HCURSOR hCursor)
{
    return reinterpret_cast<HCURSOR>(
        ::SendMessageW(m_hWnd, BM_SETIMAGE, IMAGE_CURSOR, reinterpret_cast<LPARAM>(hCursor)));
}

HCURSOR CButton::GetCursor()
{
    return reinterpret_cast<HCURSOR>(::SendMessageW(m_hWnd, BM_GETIMAGE, IMAGE_CURSOR, 0));
}

BOOL CButton::GetIdealSize(LPSIZE psize) const
{
    // BCM_* messages are understood by the common controls button class; a button that does not
    // know them answers 0, which reads as FALSE here.
    return static_cast<BOOL>(
        ::SendMessageW(m_hWnd, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(psize)));
}

BOOL CButton::SetImageList(PBUTTON_IMAGELIST pbuttonImagelist)
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, BCM_SETIMAGELIST, 0,
                                            reinterpret_cast<LPARAM>(pbuttonImagelist)));
}

BOOL CButton::GetImageList(PBUTTON_IMAGELIST pbuttonImagelist) const
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, BCM_GETIMAGELIST, 0,
                                            reinterpret_cast<LPARAM>(pbuttonImagelist)));
}

BOOL CButton::SetTextMargin(LPRECT pmargin)
{
    return static_cast<BOOL>(
        ::SendMessageW(m_hWnd, BCM_SETTEXTMARGIN, 0, reinterpret_cast<LPARAM>(pmargin)));
}

BOOL CButton::GetTextMargin(LPRECT pmargin) const
{
    return static_cast<BOOL>(
        ::SendMessageW(m_hWnd, BCM_GETTEXTMARGIN, 0, reinterpret_cast<LPARAM>(pmargin)));
}

void CButton::Click()
{
    ::SendMessageW(m_hWnd, BM_CLICK, 0, 0);
}

// Does nothing by default, so an owner-drawn button needs an override to show any content.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only drawing requests are taken over; other messages keep the base handling.
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    // The structure belongs to the sender and is valid only during this call.
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // pResult may be null when the caller does not want the message's answer.
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}
