/*
 * Creates a scrolling view from a dialog template by patching a copy of the template into a
 * borderless child window and making a dialog from it. The creation context travels through a
 * member, since a dialog's creation parameter cannot carry it, and OnCreate uses it to join the
 * document. The template's size becomes the scroll range before the view is moved to its place in
 * the frame.
 */
#include "CFormView.h"
#include "CDocument.h"
#include "AfxMsgMap.h"
#include <vector>

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// Made by the window layer: a dialog window bound to pWnd from its first
// message on.
BOOL AFXAPI AfxCreateBoundDialog(CWnd* pWnd, HINSTANCE hInst, LPCDLGTEMPLATE lpTemplate,
                                 HWND hWndParent, HWND* phWnd);

CFormView::CFormView(UINT nIDTemplate)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_pCreateContext(nullptr)
{
}

CFormView::CFormView(LPCTSTR lpszTemplateName)
    : m_lpszTemplateName(lpszTemplateName), m_pCreateContext(nullptr)
{
}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, CCreateContext* pContext)
{
    HINSTANCE hInst = AfxFindResourceHandle(m_lpszTemplateName, (LPCWSTR)RT_DIALOG);
    HRSRC hRes = ::FindResourceW(hInst, m_lpszTemplateName, (LPCWSTR)RT_DIALOG);
    HGLOBAL hTemplate = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    const BYTE* pTemplate = hTemplate ? static_cast<const BYTE*>(::LockResource(hTemplate)) : nullptr;
    if (!pTemplate) {
        // No window exists that could send its last message, so the cleanup is called by hand. The
        // caller must treat the view as gone after FALSE.
        PostNcDestroy();
        return FALSE;
    }
    // A writable copy whose style makes it a child window.
    std::vector<BYTE> copy(pTemplate, pTemplate + ::SizeofResource(hInst, hRes));
    // An extended template starts with the words 1 and 0xFFFF, followed by a help id and an
    // extended style; its style is at byte 12, which is word 6. A plain template starts with the
    // style itself.
    WORD* pw = reinterpret_cast<WORD*>(copy.data());
    DWORD* pStyle = (pw[0] == 1 && pw[1] == 0xFFFF) ? reinterpret_cast<DWORD*>(pw + 6)
                                                    : reinterpret_cast<DWORD*>(pw);
    *pStyle = (*pStyle & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME |
                           WS_VISIBLE | WS_DISABLED)) |
              WS_CHILD | DS_CONTROL;
    // Valid only during the creation call: OnCreate reads it, and it is cleared right after
    // because the context belongs to the caller.
    m_pCreateContext = pContext;
    HWND hWnd = nullptr;
    BOOL bOK = AfxCreateBoundDialog(this, hInst, reinterpret_cast<LPCDLGTEMPLATE>(copy.data()),
                                    pParentWnd->GetSafeHwnd(), &hWnd);
    m_pCreateContext = nullptr;
    if (!bOK || !hWnd) {
        PostNcDestroy();
        return FALSE;
    }
    // The template has no say in the control id; the frame finds its main pane by this number.
    SetDlgCtrlID((int)nID);
    CRect rcTemplate;
    // Has to be measured before SetWindowPos below, while the window still has the size the
    // template gave it.
    GetWindowRect(&rcTemplate);
    SetScrollSizes(MM_TEXT, rcTemplate.Size());
    if (dwStyle & WS_BORDER)
        ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // WS_VISIBLE was stripped from the template, so the view first appears at its final position.
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

int CFormView::OnCreate(LPCREATESTRUCT lpcs)
{
    // The creation parameter of a dialog is not our context: use the saved one.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (m_pCreateContext && m_pCreateContext->m_pCurrentDoc)
        m_pCreateContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CFormView::OnInitialUpdate()
{
    // Moves the members' values into the controls before the base class triggers the first update.
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    if (CScrollView::PreTranslateMessage(pMsg))
        return TRUE;
    // The frame's accelerators first, then the dialog keys.
    CFrameWnd* pFrame = GetParentFrame();
    // Asked before the dialog keys, so an accelerator wins over dialog navigation for the same
    // key.
    if (pFrame && pFrame->PreTranslateMessage(pMsg))
        return TRUE;
    return PreTranslateInput(pMsg);
}

// The controls paint themselves.
void CFormView::OnDraw(CDC*) {}
