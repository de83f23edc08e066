/*
 * Builds and runs a message box as a dialog that sizes itself to its content. The constructor
 * copies the parameters and resolves icon and texts; OnInitDialog then calls Initialize, which
 * makes the fonts and buttons, computes the rectangles and sizes the window. Painting reads those
 * rectangles, and so does the accessibility code, which presents message and heading as extra
 * children once get_accChildCount has numbered them. OnButton stores the check box result and ends
 * the dialog with the button's ID, while PreTranslateMessage adds copying the content as text.
 */
#include "CZaraMessageBox.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraStatic.h"
#include "CZaraVisualManager.h"
#include "ZaraDialogsResource.h"
#include "ZaraLookHelpers.h"

#include <algorithm>

namespace {

// One above the range that the message map routes to OnButton, so a click on the check box does
// not end the dialog.
const UINT CheckBoxId = 65535;
// Null means the real ::GetAsyncKeyState; PreTranslateMessage chooses between the two.
CZaraMessageBox::PFNASYNCKEYSTATE s_pfnAsyncKeyState = nullptr;
const wchar_t* const ClipboardRule = L"---------------------------";

// Ties a button ID to the string in user32.dll that holds its localized caption, with an English
// text for when that string cannot be loaded.
struct ButtonCaption {
    UINT nId;
    UINT nUser32String;
    const wchar_t* lpszDefault;
};
const ButtonCaption s_captions[] = {
    {IDOK, 800, L"OK"},          {IDCANCEL, 801, L"Cancel"},        {IDABORT, 802, L"&Abort"},
    {IDRETRY, 803, L"&Retry"},   {IDIGNORE, 804, L"&Ignore"},       {IDYES, 805, L"&Yes"},
    {IDNO, 806, L"&No"},         {IDHELP, 808, L"&Help"},           {IDTRYAGAIN, 809, L"&Try Again"},
    {IDCONTINUE, 810, L"&Continue"},
};

// A string of a module's table in a language, else in the neutral one.
int LoadStringForLanguage(HINSTANCE hInst, UINT nId, wchar_t* pszBuffer, int nCapacity, WORD wLanguage)
{
    if (nCapacity <= 0)
        return 0;
    pszBuffer[0] = 0;
    // String resources are stored in blocks of 16, numbered from 1. String 805 lies in block 805 /
    // 16 + 1 = 51 as entry 805 % 16 = 5.
    const LPCWSTR lpszBlock = MAKEINTRESOURCEW(nId / 16 + 1);
    HRSRC hRes = ::FindResourceExW(hInst, (LPCWSTR)RT_STRING, lpszBlock, wLanguage);
    if (hRes == nullptr)
        hRes = ::FindResourceExW(hInst, (LPCWSTR)RT_STRING, lpszBlock, 0);
    if (hRes == nullptr)
        return 0;
    HGLOBAL hData = ::LoadResource(hInst, hRes);
    const WCHAR* p = hData != nullptr ? (const WCHAR*)::LockResource(hData) : nullptr;
    if (p == nullptr)
        return 0;
    // Each entry is a length followed by that many characters with no terminator, so the earlier
    // entries must be stepped over one by one.
    for (UINT i = 0; i < nId % 16; ++i)
        p += 1 + *p;
    // A string too long for the buffer is cut to leave room for the terminator. An unused entry
    // has length 0, so the result is an empty text and a count of 0.
    const int nCount = std::min((int)*p, nCapacity - 1);
    wmemcpy(pszBuffer, p + 1, nCount);
    pszBuffer[nCount] = 0;
    return nCount;
}

// a * b / c truncated toward zero; ::MulDiv would round.
int MulDivTruncate(int a, int b, int c)
{
    // For 7 * 6 / 4 this gives 10, where ::MulDiv gives 11. The 64-bit product keeps large factors
    // from overflowing.
    return (int)((LONGLONG)a * b / c);
}

// Moves the whole row by one common offset, so widths and gaps stay as they are. In nAlign, 0
// aligns to the left edge, 2 to the right, 6 to the center, and 4 leaves the horizontal position
// alone. The buttons must share one parent, whose client coordinates rect uses.
void ArrangeButtonRow(CWnd** ppWnds, int nCount, const CRect& rect, int nAlign, BOOL bMirrored)
{
    if (nCount <= 0)
        return;
    CRect rectFirst, rectLast;
    ppWnds[0]->GetWindowRect(rectFirst);
    ppWnds[nCount - 1]->GetWindowRect(rectLast);
    CWnd* pParent = ppWnds[0]->GetParent();
    pParent->ScreenToClient(rectFirst);
    pParent->ScreenToClient(rectLast);
    const int nLeft = bMirrored ? rectLast.left : rectFirst.left;
    const int nRight = bMirrored ? rectFirst.right : rectLast.right;
    int nOffset = 0;
    switch (nAlign & 6) {
    case 0: nOffset = rect.left - nLeft; break;
    case 2: nOffset = rect.right - nRight; break;
    case 6: nOffset = (rect.left + rect.right - nRight - nLeft) / 2; break;
    default: break;
    }
    for (int i = 0; i < nCount; ++i) {
        CRect r;
        ppWnds[i]->GetWindowRect(r);
        pParent->ScreenToClient(r);
        r.OffsetRect(nOffset, 0);
        // A rectangle without height stands for a line on which to place the tops of the buttons;
        // otherwise their vertical position is kept.
        if (rect.top == rect.bottom)
            r.OffsetRect(0, rect.top - r.top);
        ppWnds[i]->MoveWindow(r, TRUE);
    }
}

}  // namespace

// When set, a style without an icon flag stays without an icon instead of getting one that suits
// its buttons.
BOOL CZaraMessageBox::m_bNoDefaultIcon = FALSE;
BOOL CZaraMessageBox::m_bNativeLookDefault = FALSE;
BOOL CZaraMessageBox::m_bNativeFrameDefault = FALSE;
// Makes OnInitDialog show and paint the box at once rather than leave that to the dialog's normal
// start.
BOOL CZaraMessageBox::m_bShowOnInit = FALSE;
// Skips the library's own standard icons, so the constructor loads the system's.
BOOL CZaraMessageBox::m_bSystemIconsOnly = FALSE;

BEGIN_MESSAGE_MAP(CZaraMessageBox, CZaraDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_HELP, &CZaraMessageBox::OnHelp)
    ON_MESSAGE(DM_GETDEFID, &CZaraMessageBox::OnGetDefID)
    ON_MESSAGE(DM_SETDEFID, &CZaraMessageBox::OnSetDefID)
    ON_COMMAND_RANGE(1, 65534, &CZaraMessageBox::OnButton)
END_MESSAGE_MAP()

CSize CZaraMessageBox::GetFontBaseUnits(CWnd* pWnd, CFont* pFont)
{
    // With neither a font nor a window to measure, the system font's units are the answer.
    if (pFont == nullptr && pWnd == nullptr) {
        const LONG nUnits = ::GetDialogBaseUnits();
        return CSize(LOWORD(nUnits), HIWORD(nUnits));
    }
    // A null font means the one the window currently uses. If the window reports none either, the
    // text is measured in the device context's default font.
    const HFONT hFont = pFont != nullptr ? (HFONT)pFont->GetSafeHandle()
                                         : (HFONT)::SendMessageW(pWnd->GetSafeHwnd(), WM_GETFONT, 0, 0);
    CWindowDC dc(pWnd);
    const HGDIOBJ hOld = hFont != nullptr ? ::SelectObject(dc.GetSafeHdc(), hFont) : nullptr;
    TEXTMETRICW tm = {};
    dc.GetTextMetrics(&tm);
    const CSize size = dc.GetTextExtent(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52);
    if (hOld != nullptr)
        ::SelectObject(dc.GetSafeHdc(), hOld);
    // The width is the average over 52 letters, rounded to the nearest pixel: an extent of 390
    // gives 390 / 26 = 15, then (15 + 1) / 2 = 8 for an average of 7.5.
    return CSize((size.cx / 26 + 1) / 2, tm.tmHeight);
}

// Returns the previous function so that the caller can put it back; passing null selects
// ::GetAsyncKeyState again.
CZaraMessageBox::PFNASYNCKEYSTATE CZaraMessageBox::SetAsyncKeyStateFn(PFNASYNCKEYSTATE pfn)
{
    PFNASYNCKEYSTATE pfnOld = s_pfnAsyncKeyState;
    s_pfnAsyncKeyState = pfn;
    return pfnOld;
}

// Gives the built-in English caption, or an empty string for an ID that is not in the table.
CString CZaraMessageBox::DefaultButtonCaption(UINT nId)
{
    for (const ButtonCaption& c : s_captions)
        if (c.nId == nId)
            return c.lpszDefault;
    return CString();
}

// The margins, button sizes and spacings begin as unscaled layout units. Initialize overwrites the
// same fields with pixel values, so it must run just once for an object, or they would be scaled
// twice.
CZaraMessageBox::CZaraMessageBox(const CZaraMessageBoxParams* pParams)
    : CZaraDialog(IDD_ZARA_MESSAGEBOX), m_hwndOwner(nullptr), m_nDefaultButton(-1), m_bClosable(false),
      m_uiMessageFlags(0), m_nSeparatorY(-1), m_nButtonsX(0), m_bRightAlign(false), m_rectMargins(7, 7, 7, 7),
      m_rectBandMargins(7, 7, 4, 4), m_nIconSpacing(7), m_nButtonWidth(50), m_nButtonHeight(14),
      m_nCheckHeight(10), m_nVertSpacing(9), m_nButtonSpacing(DpiScaleValue(4)), m_nAccMessageId(-1),
      m_nAccHeadingId(-1)
{
    if (pParams != nullptr)
        m_Params = *pParams;
    m_hwndOwner = m_Params.hwndOwner;
    // Without an owner, the active window's last active popup is taken, so that a box opened over
    // another dialog belongs to that dialog. The owner is used for centering and for help
    // requests.
    if (m_hwndOwner == nullptr) {
        HWND hwndActive = ::GetActiveWindow();
        m_hwndOwner = hwndActive != nullptr ? ::GetLastActivePopup(hwndActive) : nullptr;
        if (m_hwndOwner == nullptr)
            m_hwndOwner = hwndActive;
    }
    m_uiStyle = m_Params.dwStyle;
    const UINT uiType = m_uiStyle & MB_TYPEMASK;
    // The added icon goes into m_uiStyle only. The beep in OnInitDialog reads the caller's
    // unchanged dwStyle, so a default icon does not alter the sound. The other button sets get no
    // default icon.
    if ((m_uiStyle & MB_ICONMASK) == 0 && !m_bNoDefaultIcon) {
        if (uiType == MB_OK || uiType == MB_OKCANCEL)
            m_uiStyle |= MB_ICONEXCLAMATION;
        else if (uiType == MB_YESNOCANCEL || uiType == MB_YESNO)
            m_uiStyle |= MB_ICONQUESTION;
    }

    // The icon.
    LPCWSTR lpszIcon = nullptr;
    HINSTANCE hIconModule = nullptr;
    if (m_uiStyle & MB_USERICON) {
        lpszIcon = m_Params.lpszIcon;
        hIconModule = m_Params.hInstance;
    } else {
        switch (m_uiStyle & MB_ICONMASK) {
        case MB_ICONHAND: lpszIcon = IDI_HAND; break;
        case MB_ICONQUESTION: lpszIcon = IDI_QUESTION; break;
        case MB_ICONEXCLAMATION: lpszIcon = IDI_EXCLAMATION; break;
        case MB_ICONASTERISK: lpszIcon = IDI_ASTERISK; break;
        default: break;
        }
    }
    if (lpszIcon != nullptr) {
        HICON hIcon = nullptr;
        BOOL bDestroy = FALSE;
        if (!m_bSystemIconsOnly && !(m_uiStyle & MB_USERICON))
            hIcon = g_globalData.GetStandardIcon(lpszIcon);
        if (hIcon == nullptr) {
            // System icons, loaded with no module, are requested as shared and must not be
            // destroyed. An icon loaded from a module belongs to this code, which bDestroy
            // records.
            hIcon = (HICON)::LoadImageW(hIconModule, lpszIcon, IMAGE_ICON, 0, 0,
                                        LR_DEFAULTSIZE | LR_CREATEDIBSECTION | (hIconModule == nullptr ? LR_SHARED : 0));
            bDestroy = hIcon != nullptr && hIconModule != nullptr;
        }
        if (hIcon != nullptr) {
            ICONINFO ii = {};
            BITMAP bmp = {};
            // GetIconInfo hands out new bitmaps for color and mask, and both must be deleted here
            // or they leak.
            if (::GetIconInfo(hIcon, &ii)) {
                ::GetObjectW(ii.hbmColor != nullptr ? ii.hbmColor : ii.hbmMask, sizeof(bmp), &bmp);
                if (ii.hbmColor != nullptr)
                    ::DeleteObject(ii.hbmColor);
                if (ii.hbmMask != nullptr)
                    ::DeleteObject(ii.hbmMask);
            }
            if (bmp.bmWidth > 0) {
                // An icon without a color bitmap keeps its two masks stacked in one bitmap, so a
                // 32 by 64 mask belongs to an icon 32 pixels high.
                m_Icon.SetImageSize(CSize(bmp.bmWidth, ii.hbmColor != nullptr ? bmp.bmHeight : bmp.bmHeight / 2));
                m_Icon.AddIcon(hIcon, bmp.bmBitsPixel == 32);
                // The image is scaled to the system's icon width: a 48 pixel icon on a system that
                // uses 32 is scaled by 32 / 48.
                const int cxIcon = ::GetSystemMetrics(SM_CXICON);
                if (cxIcon != bmp.bmWidth)
                    m_Icon.ScaleImages((double)cxIcon / bmp.bmWidth);
                // An empty m_rectIcon stands for "no icon" in the layout and in painting, so it is
                // set only once an image exists.
                m_rectIcon.SetRect(0, 0, cxIcon, ::GetSystemMetrics(SM_CYICON));
            }
            if (bDestroy)
                ::DestroyIcon(hIcon);
        }
    }

    // A null caption falls back to the application's name; the other texts simply stay empty.
    m_strCaption = m_Params.lpszCaption != nullptr ? ResolveText(m_Params.lpszCaption) : CString(AfxGetAppName());
    m_strHeading = ResolveText(m_Params.lpszHeading);
    m_strMessage = ResolveText(m_Params.lpszText);
    m_strCheck = ResolveText(m_Params.lpszCheckText);
    // Becomes a zero-based index into m_arButtons. MB_DEFBUTTON1 is zero, so a style that names no
    // default button selects the first one.
    switch (m_uiStyle & MB_DEFMASK) {
    case MB_DEFBUTTON1: m_nDefaultButton = 0; break;
    case MB_DEFBUTTON2: m_nDefaultButton = 1; break;
    case MB_DEFBUTTON3: m_nDefaultButton = 2; break;
    case MB_DEFBUTTON4: m_nDefaultButton = 3; break;
    default: m_nDefaultButton = -1; break;
    }
    m_bRightAlign = (m_uiStyle & MB_RIGHT) != 0;

    m_bUseLibraryResources = TRUE;
    m_bCancelCaptureOnInit = TRUE;
    EnableVisualManagerStyle(!m_Params.bNativeLook, !m_Params.bNativeFrame);
    EnableDragClientArea(TRUE);
    // Readers reach the message and heading through the box's own object.
    EnableActiveAccessibility();
}

// AddButton allocates the buttons and the box owns them.
CZaraMessageBox::~CZaraMessageBox()
{
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        delete m_arButtons[i];
}

// Accepts a string or a string resource ID. An ID is looked up in the caller's module, or in the
// executable if none was given; a missing resource gives an empty text, and a longer one is cut at
// 4094 characters.
CString CZaraMessageBox::ResolveText(LPCWSTR lpsz) const
{
    if (lpsz == nullptr)
        return CString();
    if (!IS_INTRESOURCE(lpsz))
        return CString(lpsz);
    wchar_t szBuffer[4095];
    HINSTANCE hInst = m_Params.hInstance != nullptr ? m_Params.hInstance : ::GetModuleHandleW(nullptr);
    LoadStringForLanguage(hInst, LOWORD((UINT_PTR)lpsz), szBuffer, 4095, LOWORD(m_Params.dwLanguageId));
    return CString(szBuffer);
}

// ---- set-up and layout

BOOL CZaraMessageBox::OnInitDialog()
{
    // Initialize sets the final window size, so it has to come before the centering below. It
    // returns FALSE when the box was closed meanwhile, and then nothing more may be done with the
    // window.
    if (!Initialize())
        return FALSE;
    if (!CZaraDialog::OnInitDialog())
        return FALSE;
    // Mode 2 centers on the owner, 0 leaves the position alone and any other value uses the
    // default centering.
    if (m_Params.nCenterMode == 2) {
        CenterWindow(CWnd::FromHandle(m_hwndOwner));
    } else if (m_Params.nCenterMode != 0) {
        CenterWindow();
    }
    ::MessageBeep(m_Params.dwStyle & MB_ICONMASK);
    BOOL bResult = TRUE;
    // Having set the focus itself, the dialog must return FALSE, or the system would move the
    // focus to the first control. An index beyond the last button leaves the choice to the system.
    if (m_nDefaultButton >= 0 && m_nDefaultButton < m_arButtons.GetSize()) {
        m_arButtons[m_nDefaultButton]->SetFocus();
        bResult = FALSE;
    }
    if (m_bShowOnInit) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
    }
    return bResult;
}

// Appends a button to the right of the previous one. The caption is the caller's text, else the
// module's localized string, else the English default; an ID that is not in the table and has no
// text gets an empty caption. A button whose window cannot be created is dropped.
void CZaraMessageBox::AddButton(UINT nID, HINSTANCE hInst, LPCWSTR lpszCaption)
{
    CString strCaption = lpszCaption != nullptr ? ResolveText(lpszCaption) : CString();
    if (strCaption.IsEmpty()) {
        for (const ButtonCaption& c : s_captions) {
            if (c.nId != nID)
                continue;
            if (hInst != nullptr) {
                wchar_t szBuffer[255];
                if (LoadStringForLanguage(hInst, c.nUser32String, szBuffer, 255, LOWORD(m_Params.dwLanguageId)) > 0)
                    strCaption = szBuffer;
            }
            if (strCaption.IsEmpty())
                strCaption = c.lpszDefault;
        }
    }
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    // The new button is not in the array yet, so the array's size is the index it will have.
    if (m_arButtons.GetSize() == m_nDefaultButton)
        dwStyle |= BS_DEFPUSHBUTTON;
    CZaraButtonMB* pButton = new CZaraButtonMB;
    const CRect rect(m_nButtonsX, 0, m_nButtonsX + m_nButtonWidth, m_nButtonHeight);
    if (!pButton->Create(strCaption, dwStyle, rect, this, nID)) {
        delete pButton;
        return;
    }
    pButton->SendMessage(WM_SETFONT, (WPARAM)m_fntButton.GetSafeHandle(), FALSE);
    CClientDC dc(pButton);
    CFont* pOld = dc.SelectObject(&m_fntButton);
    const int cxText = dc.GetTextExtent(strCaption).cx;
    dc.SelectObject(pOld);
    int cxButton = m_nButtonWidth;
    // The caption needs 10 pixels besides its text. With a standard width of 87, a text of 80
    // widens the button to 90; texts count for at most 512, which limits a button to 522.
    if (cxText > m_nButtonWidth - 10) {
        cxButton = std::min(cxText, 512) + 10;
        pButton->SetWindowPos(nullptr, 0, 0, cxButton, m_nButtonHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // m_nButtonsX ends up as the width of the row, including one trailing gap, and Initialize uses
    // it as a minimum content width.
    m_nButtonsX += cxButton + m_nButtonSpacing;
    m_arButtons.Add(pButton);
    // A Cancel button is what lets Escape and the close button dismiss the box.
    if (nID == IDCANCEL)
        m_bClosable = true;
}

// Looks for a pleasant shape by widening in steps of 10 pixels until the text is more than nFactor
// times as wide as it is high, or the maximum is reached. With factor 5 and a height of 40, a
// width of 200 is tried again and 201 is accepted. Without DT_WORDBREAK the measured width may
// exceed the trial width.
CRect CZaraMessageBox::FitText(CDC& dc, const CString& strText, int nTop, int nStart, int nMax, UINT uiFlags,
                               int nFactor) const
{
    // A start already at the maximum is measured there once: the layout
    // needs the text's rectangle.
    CRect rect;
    for (int w = std::min(nStart, nMax);;) {
        rect.SetRect(0, nTop, w, 32676);
        const int nHeight = dc.DrawText(strText, rect, uiFlags | DT_CALCRECT);
        rect.bottom = rect.top + nHeight;
        if (rect.Width() > nFactor * nHeight || rect.Width() >= nMax)
            break;
        w += 10;
        if (w >= nMax)
            break;  // none accepted: the last trial stays
    }
    return rect;
}

// The order of the steps matters: fonts come before the pixel conversion, which comes before the
// buttons; the button row then sets a minimum width for the text layout, and the window is sized
// last. FALSE means the box was closed on the way.
BOOL CZaraMessageBox::Initialize()
{
    const UINT uiStyle = m_Params.dwStyle;
    if (uiStyle & MB_SYSTEMMODAL)
        ModifyStyle(0, DS_SYSMODAL);
    if (uiStyle & MB_SETFOREGROUND)
        ModifyStyle(0, DS_SETFOREGROUND);
    if (uiStyle & MB_RTLREADING)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    if (uiStyle & MB_TOPMOST)
        ModifyStyleEx(0, WS_EX_TOPMOST);
    // Making the window topmost brings it to the front. If only the foreground was asked for,
    // topmost is taken back at once and the window keeps its place among the normal ones.
    if (uiStyle & (MB_SETFOREGROUND | MB_TOPMOST)) {
        SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
        if ((uiStyle & MB_SETFOREGROUND) && !(uiStyle & MB_TOPMOST)) {
            SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
            SetForegroundWindow();
        }
    }
    SetWindowText(m_strCaption);

    // Fonts.
    NONCLIENTMETRICSW ncm = {};
    ncm.cbSize = sizeof(ncm);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0);
    // Serves just to measure the system's base units; the visible fonts may come from the caller.
    CFont fntSystem;
    fntSystem.CreateFontIndirect(&ncm.lfMessageFont);
    LOGFONTW lf = ncm.lfMessageFont;
    if (m_Params.hMessageFont != nullptr)
        ::GetObjectW(m_Params.hMessageFont, sizeof(lf), &lf);
    m_fntMessage.DeleteObject();
    m_fntMessage.CreateFontIndirect(&lf);
    // The heading uses the message font at double height; scaling the value keeps its sign and so
    // its meaning.
    lf.lfHeight *= 2;
    m_fntHeading.DeleteObject();
    m_fntHeading.CreateFontIndirect(&lf);
    // Starts again from the system's font, so a message font supplied by the caller does not
    // spread to the buttons.
    LOGFONTW lfButton = ncm.lfMessageFont;
    if (m_Params.hButtonFont != nullptr)
        ::GetObjectW(m_Params.hButtonFont, sizeof(lfButton), &lfButton);
    m_fntButton.DeleteObject();
    m_fntButton.CreateFontIndirect(&lfButton);

    // Dialog units to pixels.
    const CSize S = GetFontBaseUnits(this, &fntSystem), M = GetFontBaseUnits(this, &m_fntMessage),
                B = GetFontBaseUnits(this, &m_fntButton);
    m_rectMargins.SetRect(MulDivTruncate(m_rectMargins.left, S.cx, 4), MulDivTruncate(m_rectMargins.top, S.cy, 4),
                          MulDivTruncate(m_rectMargins.right, S.cx, 4),
                          MulDivTruncate(m_rectMargins.bottom, S.cy, 4));
    // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
    // base height. With base units of 7 by 15, the margins 7, 7, 4, 4 become 12, 13, 7, 7.
    m_rectBandMargins.SetRect(MulDivTruncate(m_rectBandMargins.left, S.cx, 4),
                              MulDivTruncate(m_rectBandMargins.top, S.cy, 8),
                              MulDivTruncate(m_rectBandMargins.right, S.cx, 4),
                              MulDivTruncate(m_rectBandMargins.bottom, S.cy, 8));
    m_nIconSpacing = MulDivTruncate(m_nIconSpacing, M.cx, 4);
    m_nCheckHeight = MulDivTruncate(m_nCheckHeight, M.cy, 8);
    m_nVertSpacing = MulDivTruncate(m_nVertSpacing, S.cy, 8);
    m_nButtonSpacing = MulDivTruncate(m_nButtonSpacing, B.cx, 4);
    // Buttons follow their own font: with units of 7 by 15 the standard size of 50 by 14 becomes
    // 87 by 26.
    m_nButtonWidth = MulDivTruncate(m_nButtonWidth, B.cx, 4);
    m_nButtonHeight = MulDivTruncate(m_nButtonHeight, B.cy, 8);

    // Buttons.
    m_bClosable = false;
    m_nButtonsX = 0;
    // Needed only as the source of localized captions; if it fails, AddButton uses the English
    // ones. It is released once the last button has its text.
    HINSTANCE hUser32 = ::LoadLibraryW(L"user32.dll");
    if (!m_Params.bOnlyCustomButtons) {
        // The row is chosen by the value of the button type in the style, from MB_OK = 0 to
        // MB_CANCELTRYCONTINUE = 6. Zeros are padding, and a type beyond the table adds no
        // standard buttons.
        static const UINT s_ids[][3] = {{IDOK, 0, 0},       {IDOK, IDCANCEL, 0},       {IDABORT, IDRETRY, IDIGNORE},
                                        {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, 0},     {IDRETRY, IDCANCEL, 0},
                                        {IDCANCEL, IDTRYAGAIN, IDCONTINUE}};
        const UINT uiType = uiStyle & MB_TYPEMASK;
        if (uiType < std::size(s_ids))
            for (UINT nId : s_ids[uiType])
                if (nId != 0)
                    AddButton(nId, hUser32);
        if (uiStyle & MB_HELP)
            AddButton(IDHELP, hUser32);
    }
    // Custom buttons follow the standard ones. One without its own text is looked up in
    // user32.dll, so a standard ID still gets its localized caption.
    for (int i = 0; i < 4; ++i)
        if (m_Params.nCustomID[i] != 0)
            AddButton(m_Params.nCustomID[i], m_Params.lpszCustomText[i] != nullptr ? m_Params.hInstance : hUser32,
                      m_Params.lpszCustomText[i]);
    if (hUser32 != nullptr)
        ::FreeLibrary(hUser32);
    // A lone OK button makes the box closable as well, and OnButton then reports the closing as
    // IDOK.
    if (m_arButtons.GetSize() == 1 && (uiStyle & MB_TYPEMASK) == MB_OK)
        m_bClosable = true;

    // Work area and widths.
    CRect rectWork;
    MONITORINFO mi = {sizeof(MONITORINFO)};
    // The widths are limited by the work area of the monitor the box is on, with the primary work
    // area as fallback.
    if (::GetMonitorInfoW(::MonitorFromWindow(GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    const int W = rectWork.Width();
    // The content is at least as wide as the button row or a tenth of the work area less the
    // margins: 1920 pixels with margins of 12 give 192 - 24 = 168.
    int nMinWidth = std::max(m_nButtonsX, (int)(W / 10 - m_rectMargins.left - m_rectMargins.right));
    int nMaxText = W - m_rectMargins.left - m_rectMargins.right;
    if (!m_rectIcon.IsRectEmpty())
        nMaxText -= m_rectIcon.Width() + m_nIconSpacing;

    CClientDC dc(this);
    // Heading.
    int nOffset = 0;
    m_rectHeading.SetRectEmpty();
    CFont* pOldFont = dc.SelectObject(&m_fntHeading);
    if (!m_strHeading.IsEmpty()) {
        const CSize h = dc.GetTextExtent(m_strHeading);
        // The search begins at the caption's width. A heading that fits within it stays on one
        // line.
        const int nStart = std::min((int)dc.GetTextExtent(m_strCaption).cx, nMaxText);
        if (h.cx <= nStart)
            m_rectHeading.SetRect(0, 0, h.cx, h.cy);
        else
            m_rectHeading = FitText(dc, m_strHeading, 0, nStart, nMaxText,
                                    DT_NOPREFIX | (m_Params.bWrapHeading ? DT_WORDBREAK : 0), 5);
        // The message starts half a heading line below the heading. A one-line heading 30 pixels
        // high puts it at 30 + 15 = 45.
        nOffset = m_rectHeading.Height() + h.cy / 2;
    }
    // Message.
    dc.SelectObject(&m_fntMessage);
    m_uiMessageFlags = DT_NOPREFIX | DT_EXPANDTABS | (m_Params.bWrapText ? DT_WORDBREAK : 0);
    const CSize t = dc.GetTextExtent(m_strMessage.IsEmpty() ? CString(L" ") : m_strMessage);
    // A one-line message no wider than the heading needs no fitting. The space measured for an
    // empty message gives it the height of one line here.
    if (t.cx <= m_rectHeading.Width() && m_strMessage.Find(L'\n') < 0) {
        m_rectMessage.SetRect(0, nOffset, t.cx, nOffset + t.cy);
    } else {
        const int nStart = std::min((int)dc.GetTextExtent(m_strCaption).cx, nMaxText);
        // A box with a check box aims for a slightly wider shape.
        m_rectMessage = FitText(dc, m_strMessage, nOffset, nStart, nMaxText, m_uiMessageFlags,
                                m_Params.bShowCheck ? 6 : 5);
    }
    if (m_bRightAlign)
        m_uiMessageFlags |= DT_RIGHT;
    // Check box width.
    if (m_Params.bShowCheck) {
        // Three times the check height is added to the text's width to leave room for the box and
        // the gap.
        int cxCheck = dc.GetTextExtent(m_strCheck).cx + 3 * m_nCheckHeight;
        if (!m_rectIcon.IsRectEmpty())
            cxCheck += m_rectIcon.Width();
        nMinWidth = std::max(nMinWidth, cxCheck);
    }
    dc.SelectObject(pOldFont);

    // Content.
    int cxContent = std::max(m_rectHeading.Width(), m_rectMessage.Width());
    int cyContent = m_rectMessage.Height() + nOffset;
    if (!m_rectIcon.IsRectEmpty()) {
        // The icon goes beside the message, below the heading. If it is the taller one, the
        // message is centered against it: a 32 pixel icon moves a 16 pixel message down by 8.
        m_rectIcon.OffsetRect(0, nOffset);
        m_rectMessage.OffsetRect(m_rectIcon.Width() + m_nIconSpacing, 0);
        if (m_rectIcon.Height() > m_rectMessage.Height())
            m_rectMessage.OffsetRect(0, (m_rectIcon.Height() - m_rectMessage.Height()) / 2);
        // A heading that already spans icon, gap and message needs no extra width.
        if (m_rectHeading.Width() < m_rectIcon.Width() + m_nIconSpacing + m_rectMessage.Width())
            cxContent += m_rectIcon.Width() + m_nIconSpacing;
        cyContent = std::max(cyContent, (int)m_rectIcon.Height() + nOffset);
    }
    cxContent = std::max(cxContent, nMinWidth);
    if (m_bRightAlign) {
        // Right alignment shifts the rectangles to the content's right edge, which is known only
        // after the minimum width has been applied.
        m_rectMessage.OffsetRect(cxContent - m_rectMessage.right, 0);
        if (!m_strHeading.IsEmpty())
            m_rectHeading.OffsetRect(cxContent - m_rectHeading.right, 0);
    }

    // Button band.
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // Outside the visual manager style the band is always there. Within it, the caller must ask
    // for it, and the look must paint its own dialog background with high contrast off.
    const BOOL bBand = !IsVisualManagerStyle() || (m_Params.bButtonBand && !m_Params.bNativeLook &&
                                                   !zara::look::IsHighContrast() && pLook->IsDialogBackgroundOwnerDraw());

    // Vertical stacking.
    int y = m_rectMargins.top + cyContent;
    // A negative value means no separator, which is what OnPaint tests.
    m_nSeparatorY = -1;
    if (m_Params.bShowCheck) {
        const int nStart = y;
        y += m_Params.bCheckSeparator ? m_rectMargins.bottom : m_nVertSpacing;
        CRect rectCheck(m_rectMargins.left + (m_rectIcon.IsRectEmpty() ? 0 : m_rectIcon.Width() + m_nIconSpacing), y,
                        m_rectMargins.left + cxContent, y + m_nCheckHeight);
        y += m_nCheckHeight;
        if (m_Params.bCheckSeparator) {
            m_nSeparatorY = rectCheck.top;
            rectCheck.OffsetRect(0, m_nVertSpacing);
            // Takes the bottom margin back, so y has moved on by the check height plus two
            // vertical spacings. Without a band its top margin is added, as nothing further down
            // does so.
            y += 2 * m_nVertSpacing - m_rectMargins.bottom;
            if (!bBand)
                y += m_rectBandMargins.top;
        }
        m_wndCheck.Create(m_strCheck, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, rectCheck, this,
                          CheckBoxId);
        m_wndCheck.SendMessage(WM_SETFONT, (WPARAM)m_fntMessage.GetSafeHandle(), FALSE);
        if (m_Params.bCheckInitial)
            m_wndCheck.SendMessage(BM_SETCHECK, BST_CHECKED);
        // cyContent has to grow by the same amount as y, since the window's height comes from one
        // and the button row's position from the other.
        cyContent += y - nStart;
    }
    y += m_rectMargins.bottom;
    cyContent += m_rectMargins.bottom;
    if (bBand) {
        y += m_rectBandMargins.top;
        cyContent += m_rectBandMargins.top;
    }
    // Up to here these rectangles were relative to the content's corner; now they become client
    // coordinates, as painting and the accessibility code expect. The check box already had the
    // margins included.
    m_rectIcon.OffsetRect(m_rectMargins.left, m_rectMargins.top);
    m_rectMessage.OffsetRect(m_rectMargins.left, m_rectMargins.top);
    if (!m_strHeading.IsEmpty())
        m_rectHeading.OffsetRect(m_rectMargins.left, m_rectMargins.top);

    // Button row, right-aligned.
    if (m_arButtons.GetSize() > 0) {
        CArray<CWnd*, CWnd*> arWnds;
        for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
            arWnds.Add(m_arButtons[i]);
        // Top and bottom are both y, so ArrangeButtonRow also moves the buttons down to that line;
        // alignment 2 puts the row against the right end.
        const CRect rectRow(m_rectBandMargins.left, y,
                            m_rectMargins.left + m_rectMargins.right - m_rectBandMargins.right + cxContent, y);
        ArrangeButtonRow(arWnds.GetData(), (int)arWnds.GetSize(), rectRow, 2, (GetExStyle() & WS_EX_LAYOUTRTL) != 0);
    }
    cyContent += m_nButtonHeight;

    // Window size.
    CRect rectWindow(-m_rectMargins.left, -m_rectMargins.top, cxContent + m_rectMargins.right,
                     cyContent + m_rectBandMargins.bottom);
    ::AdjustWindowRectEx(rectWindow, GetStyle() | WS_CAPTION | WS_BORDER, FALSE, GetExStyle());
    // Only width and height matter here; OnInitDialog positions the window afterwards.
    SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER);

    // A box that must be answered by a button gets its Close command grayed, and OnButton ignores
    // IDCANCEL to match.
    if (!m_bClosable) {
        if (CMenu* pMenu = GetSystemMenu(FALSE))
            pMenu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        // The caption's notice may close the box.
        if (!m_DialogImpl.UpdateCaptionButtonsState())
            return FALSE;
    }
    CRect rectClient;
    GetClientRect(rectClient);
    // The band begins its top margin above the buttons and reaches the client's bottom edge. An
    // empty rectangle tells OnEraseBkgnd that there is no band.
    if (bBand)
        m_rectButtons.SetRect(0, y - m_rectBandMargins.top, rectClient.Width(), rectClient.Height());
    else
        m_rectButtons.SetRectEmpty();
    return TRUE;
}

// ---- painting

BOOL CZaraMessageBox::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    // Without the visual manager style, the box uses the system's window color with the band in
    // the button face color.
    if (!IsVisualManagerStyle()) {
        pDC->FillRect(rectClient, CBrush::FromHandle(::GetSysColorBrush(COLOR_WINDOW)));
        if (!m_rectButtons.IsRectEmpty())
            pDC->FillRect(m_rectButtons, CBrush::FromHandle(::GetSysColorBrush(COLOR_BTNFACE)));
        return TRUE;
    }
    if (!CZaraDialog::OnEraseBkgnd(pDC))
        return FALSE;
    // The look paints the band after the base class has filled the whole background, and does so
    // only above 256 colors and outside high contrast.
    if (g_globalData.m_nBitsPerPixel > 8 && !zara::look::IsHighContrast() && !m_rectButtons.IsRectEmpty())
        CZaraVisualManager::GetInstance()->OnFillPropertySheetBackground(pDC, nullptr, m_rectButtons);
    return TRUE;
}

void CZaraMessageBox::OnPaint()
{
    CPaintDC dc(this);
    if (IsVisualManagerStyle() && m_DialogImpl.IsOwnerDrawCaption()) {
        // Under the look's own caption the system skips the erase of these parts.
        CRgn rgn;
        // CombineRgn needs an existing region to write to, hence the empty one.
        rgn.CreateRectRgn(0, 0, 0, 0);
        for (const CRect& rect : {m_rectMessage, m_rectIcon, m_rectHeading}) {
            CRgn rgnPart;
            rgnPart.CreateRectRgnIndirect(rect);
            rgn.CombineRgn(&rgn, &rgnPart, RGN_OR);
        }
        // The clip must cover only the erase. Restoring the context lets the separator and the
        // rest be drawn outside the three rectangles.
        const int nSaved = dc.SaveDC();
        dc.SelectClipRgn(&rgn, RGN_AND);
        SendMessage(WM_ERASEBKGND, (WPARAM)dc.GetSafeHdc());
        dc.RestoreDC(nSaved);
    }
    if (m_Icon.GetCount() > 0 && !m_rectIcon.IsRectEmpty())
        m_Icon.DrawAligned(&dc, m_rectIcon, 0, 3, 3);
    DrawHeading(&dc);
    DrawMessageText(&dc);
    if (m_nSeparatorY >= 0) {
        CRect rectClient;
        GetClientRect(rectClient);
        CRect rectLine(rectClient.left + m_rectMargins.left, m_nSeparatorY - 1, rectClient.right - m_rectMargins.right,
                       m_nSeparatorY + 1);
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        // Never gets a window; it only serves as the control the look is asked about and draws
        // for.
        CZaraStatic line;
        if (IsVisualManagerStyle() && pLook->IsOwnerDrawListBoxStyle(&line))
            pLook->OnFillListBoxBackground(&dc, &line, rectLine, TRUE);
        else
            dc.Draw3dRect(rectLine, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarHilite);
    }
}

void CZaraMessageBox::DrawHeading(CDC* pDC)
{
    if (m_strHeading.IsEmpty() || m_rectHeading.IsRectEmpty())
        return;
    CFont* pOldFont = pDC->SelectObject(&m_fntHeading);
    // Outside the look's style the base answer, asked of the current look
    // rather than of a look built (and its themes opened) for each paint.
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pDC->SetTextColor(IsVisualManagerStyle() ? pLook->GetMessageBoxTextColor(this)
                                             : pLook->CZaraVisualManager::GetMessageBoxTextColor(this));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rect = m_rectHeading;
    // The word break flag matches the one used for measuring, so the lines break where the
    // rectangle expects them.
    pDC->DrawText(m_strHeading, rect,
                  DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP | (m_Params.bWrapHeading ? DT_WORDBREAK : 0) |
                      (m_bRightAlign ? DT_RIGHT : 0));
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

// Draws with the flags Initialize measured with, so the text wraps into the same lines; DT_RIGHT
// was added to them after measuring.
void CZaraMessageBox::DrawMessageText(CDC* pDC)
{
    CFont* pOldFont = pDC->SelectObject(&m_fntMessage);
    pDC->SetTextColor(IsVisualManagerStyle() ? CZaraVisualManager::GetInstance()->GetDialogTextColor(this)
                                             : ::GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkMode(TRANSPARENT);
    CRect rect = m_rectMessage;
    pDC->DrawText(m_strMessage, rect, m_uiMessageFlags | DT_NOCLIP);
    pDC->SelectObject(pOldFont);
}

// ---- buttons and keys

void CZaraMessageBox::OnButton(UINT nID)
{
    // Help is a request and not an answer, so the box stays open.
    if (nID == IDHELP) {
        HELPINFO hi = {};
        hi.cbSize = sizeof(HELPINFO);
        OnHelp(0, (LPARAM)&hi);
        return;
    }
    if (nID == CheckBoxId)
        return;
    // Escape and the Close command arrive as IDCANCEL, and are ignored when the box offers no way
    // to cancel.
    if (nID == IDCANCEL && !m_bClosable)
        return;
    // The caller receives the chosen button's ID if the box was checked, and 0 if it was not or
    // there is no check box. It is written before the dialog ends.
    if (m_Params.pnCheckResult != nullptr)
        *m_Params.pnCheckResult =
            (m_wndCheck.GetSafeHwnd() != nullptr && m_wndCheck.IsChecked()) ? (int)nID : 0;
    // With OK as the sole button there is one possible answer, so closing by Escape also returns
    // IDOK.
    if ((m_Params.dwStyle & MB_TYPEMASK) == MB_OK && m_arButtons.GetSize() == 1)
        nID = IDOK;
    EndDialog((int)nID);
}

LRESULT CZaraMessageBox::OnHelp(WPARAM, LPARAM lParam)
{
    const HELPINFO* pHelpInfo = (const HELPINFO*)lParam;
    // A context ID in the parameters goes through the dialog's own help command. Otherwise the
    // caller's callback is asked, and only without one does the owner get WM_HELP.
    if (m_Params.dwContextHelpId != 0) {
        SendMessage(0x0365, 0, (LPARAM)m_Params.dwContextHelpId);  // WM_COMMANDHELP
        return TRUE;
    }
    HELPINFO hi = {};
    if (pHelpInfo != nullptr)
        hi = *pHelpInfo;
    // Size and context ID are set after the copy, so they hold whatever the incoming structure
    // contained.
    hi.cbSize = sizeof(HELPINFO);
    hi.dwContextId = ::GetWindowContextHelpId(GetSafeHwnd());
    if (m_Params.lpfnMsgBoxCallback != nullptr)
        m_Params.lpfnMsgBoxCallback(&hi);
    else if (m_hwndOwner != nullptr)
        ::SendMessageW(m_hwndOwner, WM_HELP, 0, (LPARAM)&hi);
    return TRUE;
}

// Tells the dialog manager which button Enter presses, with the ID in the low word and the
// DC_HASDEFID mark in the high word. Zero means there is no visible default button.
LRESULT CZaraMessageBox::OnGetDefID(WPARAM, LPARAM)
{
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
        CZaraButtonMB* pButton = m_arButtons[i];
        if (pButton->GetSafeHwnd() != nullptr && pButton->IsWindowVisible() && pButton->m_bIsDefault)
            return MAKELONG(pButton->GetDlgCtrlID(), DC_HASDEFID);
    }
    return 0;
}

// Moves the default mark to the button with the given ID and repaints only the buttons whose state
// changes. A single button keeps its mark.
LRESULT CZaraMessageBox::OnSetDefID(WPARAM wp, LPARAM)
{
    if (m_arButtons.GetSize() <= 1)
        return TRUE;
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
        CZaraButtonMB* pButton = m_arButtons[i];
        if (pButton->GetSafeHwnd() == nullptr || !pButton->IsWindowVisible())
            continue;
        const BOOL bDefault = pButton->GetDlgCtrlID() == (int)wp;
        if (bDefault != pButton->m_bIsDefault) {
            pButton->m_bIsDefault = bDefault;
            pButton->Invalidate();
        }
    }
    return TRUE;
}

// Writes caption, optional heading, message, check box and buttons as lines divided by rules. An
// OK and Cancel pair ends as "[ OK ] [ Cancel ] ", and a ticked check box begins with "[X]".
CString CZaraMessageBox::GetClipboardText() const
{
    CString str;
    auto line = [&](const CString& s) { str += s + L"\r\n"; };
    line(ClipboardRule);
    line(m_strCaption);
    line(ClipboardRule);
    if (!m_strHeading.IsEmpty()) {
        line(m_strHeading);
        line(L"");
    }
    line(m_strMessage);
    line(ClipboardRule);
    if (m_wndCheck.GetSafeHwnd() != nullptr) {
        CString strCheck = m_strCheck;
        g_globalUtils.FixMenuAmpersands(strCheck, TRUE);
        line((m_wndCheck.IsChecked() ? CString(L"[X] ") : CString(L"[ ] ")) + strCheck);
        line(ClipboardRule);
    }
    CString strButtons;
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
        CString strCaption;
        m_arButtons[i]->GetWindowText(strCaption);
        g_globalUtils.FixMenuAmpersands(strCaption, TRUE);
        strButtons += L"[ " + strCaption + L" ] ";
    }
    line(strButtons);
    line(ClipboardRule);
    return str;
}

void CZaraMessageBox::CopyToClipboard()
{
    if (!::OpenClipboard(GetSafeHwnd()))
        return;
    ::EmptyClipboard();
    const CString strText = GetClipboardText();
    // Counts the terminator as well, which CF_UNICODETEXT requires: 10 characters take 22 bytes.
    const SIZE_T cb = (strText.GetLength() + 1) * sizeof(wchar_t);
    HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, cb);
    if (hMem != nullptr) {
        if (void* p = ::GlobalLock(hMem)) {
            memcpy(p, strText.GetString(), cb);
            ::GlobalUnlock(hMem);
            // After success the clipboard owns the memory, so it is freed here only if the call
            // fails.
            if (::SetClipboardData(CF_UNICODETEXT, hMem) == nullptr)
                ::GlobalFree(hMem);
        } else {
            ::GlobalFree(hMem);
        }
    }
    ::CloseClipboard();
}

// The key press is caught before dispatch because it is addressed to the focused button and not to
// the box. Ctrl+C and Ctrl+Insert both copy, the high bit of the key state meaning that Ctrl is
// down. The message then continues on its normal way.
BOOL CZaraMessageBox::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == 'C' || pMsg->wParam == VK_INSERT) &&
        ((s_pfnAsyncKeyState != nullptr ? s_pfnAsyncKeyState : &::GetAsyncKeyState)(VK_CONTROL) & 0x8000) != 0)
        CopyToClipboard();
    return CZaraDialog::PreTranslateMessage(pMsg);
}

// ---- accessibility

BOOL CZaraMessageBox::IsTextChild(const VARIANT& varChild) const
{
    // The text children are numbered after the base class's, so any ID from the message's upward
    // is one of them. Until get_accChildCount has assigned the IDs, they are -1 and nothing
    // matches.
    return varChild.vt == VT_I4 && m_nAccMessageId > 0 && varChild.lVal >= m_nAccMessageId;
}

// Null means the ID is not a text child, and accLocation then leaves the answer to the base class.
const CRect* CZaraMessageBox::TextChildRect(const VARIANT& varChild) const
{
    if (varChild.vt != VT_I4)
        return nullptr;
    if (m_nAccMessageId > 0 && varChild.lVal == m_nAccMessageId)
        return &m_rectMessage;
    if (m_nAccHeadingId > 0 && varChild.lVal == m_nAccHeadingId)
        return &m_rectHeading;
    return nullptr;
}

// Gives message and heading the IDs after the base class's children: with 3 of those, the message
// becomes 4, the heading 5, and the count 5. The other accessibility methods depend on these
// numbers, so this call has to come first.
HRESULT CZaraMessageBox::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    const HRESULT hr = CZaraDialog::get_accChildCount(pcountChildren);
    if (FAILED(hr) || (m_rectMessage.IsRectEmpty() && m_rectHeading.IsRectEmpty()))
        return hr;
    m_nAccMessageId = (int)*pcountChildren + 1;
    *pcountChildren = m_nAccMessageId;
    if (!m_rectHeading.IsRectEmpty()) {
        m_nAccHeadingId = m_nAccMessageId + 1;
        *pcountChildren = m_nAccHeadingId;
    }
    return S_OK;
}

// S_FALSE tells the client that a text child has no object of its own and must be queried through
// the box by its ID.
HRESULT CZaraMessageBox::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (!m_rectMessage.IsRectEmpty() && IsTextChild(varChild))
        return S_FALSE;
    return CZaraDialog::get_accChild(varChild, ppdispChild);
}

// The name of a text child is its full text, returned as a string that the client frees.
HRESULT CZaraMessageBox::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName != nullptr && varChild.vt == VT_I4) {
        const CString* pText = nullptr;
        if (m_nAccMessageId > 0 && varChild.lVal == m_nAccMessageId)
            pText = &m_strMessage;
        else if (m_nAccHeadingId > 0 && varChild.lVal == m_nAccHeadingId)
            pText = &m_strHeading;
        if (pText != nullptr) {
            *pszName = ::SysAllocString(pText->GetString());
            if (*pszName == nullptr)
                AfxThrowMemoryException();
            return S_OK;
        }
    }
    return CZaraDialog::get_accName(varChild, pszName);
}

// S_FALSE means a text child has no such property; description, help, shortcut and default action
// below answer the same way.
HRESULT CZaraMessageBox::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    return IsTextChild(varChild) ? S_FALSE : CZaraDialog::get_accValue(varChild, pszValue);
}

HRESULT CZaraMessageBox::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    return IsTextChild(varChild) ? S_FALSE : CZaraDialog::get_accDescription(varChild, pszDescription);
}

// Presents message and heading as static text, although neither has a window.
HRESULT CZaraMessageBox::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (!IsTextChild(varChild))
        return CZaraDialog::get_accRole(varChild, pvarRole);
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_STATICTEXT;
    return S_OK;
}

HRESULT CZaraMessageBox::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (!IsTextChild(varChild))
        return CZaraDialog::get_accState(varChild, pvarState);
    if (pvarState == nullptr)
        return E_INVALIDARG;
    pvarState->vt = VT_I4;
    pvarState->lVal = STATE_SYSTEM_READONLY;
    return S_OK;
}

HRESULT CZaraMessageBox::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    return IsTextChild(varChild) ? S_FALSE : CZaraDialog::get_accHelp(varChild, pszHelp);
}

HRESULT CZaraMessageBox::get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic)
{
    return IsTextChild(varChild) ? S_FALSE : CZaraDialog::get_accHelpTopic(pszHelpFile, varChild, pidTopic);
}

HRESULT CZaraMessageBox::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    return IsTextChild(varChild) ? S_FALSE : CZaraDialog::get_accKeyboardShortcut(varChild, pszKeyboardShortcut);
}

HRESULT CZaraMessageBox::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    return IsTextChild(varChild) ? S_FALSE : CZaraDialog::get_accDefaultAction(varChild, pszDefaultAction);
}

HRESULT CZaraMessageBox::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    const CRect* pRect = TextChildRect(varChild);
    if (pRect == nullptr)
        return CZaraDialog::accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild);
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    // A copy is converted to screen coordinates, since the stored rectangle is still needed for
    // painting.
    CRect rect = *pRect;
    ClientToScreen(rect);
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

// Takes screen coordinates and tests the message before the heading. A point on neither, or a call
// before the IDs exist, goes to the base class.
HRESULT CZaraMessageBox::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild != nullptr) {
        CPoint pt(xLeft, yTop);
        ScreenToClient(&pt);
        int nId = 0;
        if (m_nAccMessageId > 0 && m_rectMessage.PtInRect(pt))
            nId = m_nAccMessageId;
        else if (m_nAccHeadingId > 0 && m_rectHeading.PtInRect(pt))
            nId = m_nAccHeadingId;
        if (nId != 0) {
            pvarChild->vt = VT_I4;
            pvarChild->lVal = nId;
            return S_OK;
        }
    }
    return CZaraDialog::accHitTest(xLeft, yTop, pvarChild);
}
