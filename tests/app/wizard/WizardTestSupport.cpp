/*
 * Backs the wizard's tests with canned message box answers, a page whose handlers reply from
 * public fields, and a sheet in a host window that is not shown. MFC's hook carries no context
 * pointer, so it finds its recorder through one file-wide pointer, and recorders must not overlap
 * in time. SetUp makes the host window and the sheet object; a test that needs the sheet's window
 * calls CreateSheet itself.
 */
#include "WizardTestSupport.h"

#include "ArdmoorResource.h"
#include "MessagePump.h"

namespace wizardtest {

namespace {
MessageBoxRecorder* g_pRecorder = nullptr;
}

std::wstring W(const CString& s) { return std::wstring((LPCWSTR)s, s.GetLength()); }

std::wstring WindowText(CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return W(text);
}

void Pump()
{
    test_pump::Pump();
}

MessageBoxRecorder::MessageBoxRecorder()
{
    g_pRecorder = this;
    m_previous = AfxSetMessageBoxHook(&MessageBoxRecorder::Hook);
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    AfxSetMessageBoxHook(m_previous);
    g_pRecorder = nullptr;
}

int CALLBACK MessageBoxRecorder::Hook(HWND, LPCTSTR text, LPCTSTR caption, UINT type)
{
    MessageBoxRecorder* self = g_pRecorder;
    if (!self)
        return IDOK;
    // A null text or caption is stored as an empty string, since a std::wstring can't be built
    // from null.
    self->m_boxes.push_back({text ? text : L"", caption ? caption : L"", type});
    if (!self->m_answers.empty()) {
        const int id = self->m_answers.front();
        self->m_answers.erase(self->m_answers.begin());
        return id;
    }
    // The mask strips icon and default-button bits: MB_YESNO | MB_ICONQUESTION is 0x24, masked to
    // 4, so the answer is IDNO.
    return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
}

BEGIN_MESSAGE_MAP(TestPage, CDlgCustum)
    ON_MESSAGE(WM_WIZ_PAGEACTIVATED, &TestPage::OnActivated)
    ON_MESSAGE(WM_WIZ_QUERYNEXT, &TestPage::OnNext)
    ON_MESSAGE(WM_WIZ_QUERYBACK, &TestPage::OnBack)
END_MESSAGE_MAP()

LRESULT TestPage::OnActivated(WPARAM, LPARAM)
{
    ++activations;
    return 0;
}

LRESULT TestPage::OnNext(WPARAM, LPARAM) { return nextAnswer; }

LRESULT TestPage::OnBack(WPARAM, LPARAM)
{
    ++queriesBack;
    return 0;
}

void SheetFixture::SetUp()
{
    ASSERT_TRUE(host.CreateEx(0, L"Static", L"wizard test host", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 600, 450),
                              nullptr, 0));
    sheet = std::make_unique<CVSMainSheet>(&host);
}

void SheetFixture::TearDown()
{
    // The sheet goes first because destroying the host would take its child window along while the
    // sheet object still exists.
    if (sheet && sheet->GetSafeHwnd())
        sheet->DestroyWindow();
    sheet.reset();
    if (host.GetSafeHwnd())
        host.DestroyWindow();
    Pump();
    CWnd::DeleteTempMap();
}

void SheetFixture::CreateSheet()
{
    ASSERT_TRUE(sheet->Create(IDD_WIZARD_SHEET, &host));
    sheet->SetWindowPos(nullptr, 0, 0, 600, 450, SWP_NOZORDER | SWP_NOACTIVATE);
    sheet->ShowWindow(SW_SHOWNA);
    Pump();
}

}  // namespace wizardtest
