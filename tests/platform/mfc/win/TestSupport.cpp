/*
 * Initialises the window layer before the tests run, replaces message boxes with a recorder, and
 * offers a message pump and an in-memory dialog template. Each box that reaches the hook is
 * appended to the list behind MessageBoxes and answered with the current reply. A template grows
 * word by word: the constructor writes the header, AddItem appends a control, and Get fills in the
 * count.
 */
#include "TestSupport.h"
#include <gtest/gtest.h>

namespace mfcwin_test {

namespace {

int g_nReply = IDOK;

int CALLBACK RecordMessageBox(HWND, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    MessageBoxes().push_back({lpszText ? lpszText : L"", lpszCaption ? lpszCaption : L"", nType});
    return g_nReply;
}

// The application object of the test program.
class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp(L"Window Layer Tests") {}
};

CTestApp theApp;

class WindowLayerEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        AfxWinInit(::GetModuleHandleW(nullptr), nullptr, const_cast<LPWSTR>(L""), SW_HIDE);
        AfxSetMessageBoxHook(&RecordMessageBox);
    }
};

// Registered during static initialisation, so it is in place before the tests run; googletest owns
// and deletes the object.
const auto* g_env = ::testing::AddGlobalTestEnvironment(new WindowLayerEnvironment);

}  // namespace

std::vector<MessageBoxCall>& MessageBoxes()
{
    static std::vector<MessageBoxCall> calls;
    return calls;
}

void SetMessageBoxReply(int nReply) { g_nReply = nReply; }

bool PumpUntil(const std::function<bool()>& pred, DWORD dwTimeoutMs)
{
    DWORD dwStart = ::GetTickCount();
    while (!pred()) {
        // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 32 ms.
        if (::GetTickCount() - dwStart > dwTimeoutMs)
            return false;
        MSG msg;
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    return true;
}

DialogTemplateBuilder::DialogTemplateBuilder(DWORD dwStyle, short cx, short cy, LPCWSTR lpszCaption)
{
    // DLGTEMPLATE: style, extended style, item count (patched later), x, y, cx, cy.
    Word(LOWORD(dwStyle));
    Word(HIWORD(dwStyle));
    Word(0);
    Word(0);
    Word(0);
    Word(0);
    Word(0);
    Word((WORD)cx);
    Word((WORD)cy);
    Word(0);  // no menu
    Word(0);  // default class
    Sz(lpszCaption);
    if (dwStyle & DS_SETFONT) {
        Word(8);
        Sz(L"MS Shell Dlg");
    }
}

void DialogTemplateBuilder::AddItem(WORD wClassAtom, LPCWSTR lpszText, WORD nID, DWORD dwStyle,
                                    short x, short y, short cx, short cy)
{
    Align();
    dwStyle |= WS_CHILD | WS_VISIBLE;
    Word(LOWORD(dwStyle));
    Word(HIWORD(dwStyle));
    Word(0);
    Word(0);
    Word((WORD)x);
    Word((WORD)y);
    Word((WORD)cx);
    Word((WORD)cy);
    Word(nID);
    // 0xFFFF announces a class atom in the next word instead of a class name.
    Word(0xFFFF);
    Word(wClassAtom);
    Sz(lpszText);
    Word(0);  // no creation data
    ++m_cItems;
}

const DLGTEMPLATE* DialogTemplateBuilder::Get()
{
    // Style and extended style fill words 0 to 3, so the count is word 4. The returned pointer
    // leads into m_words and may dangle after another AddItem or once the builder is gone.
    m_words[4] = m_cItems;
    return reinterpret_cast<const DLGTEMPLATE*>(m_words.data());
}

void DialogTemplateBuilder::Align()
{
    // Two words make a DWORD, so an odd count needs one word of padding.
    if (m_words.size() % 2)
        m_words.push_back(0);
}

void DialogTemplateBuilder::Word(WORD w) { m_words.push_back(w); }

void DialogTemplateBuilder::Sz(LPCWSTR psz)
{
    // A null string writes just the terminator, like an empty one.
    for (; psz && *psz; ++psz)
        m_words.push_back((WORD)*psz);
    m_words.push_back(0);
}

}  // namespace mfcwin_test
