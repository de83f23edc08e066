#pragma once
// Shared pieces of the window-layer tests: the application object, the
// message box recorder, a message pump with a deadline and an in-memory
// dialog template builder.

#include "afxwin.h"
#include <functional>
#include <string>
#include <vector>

namespace mfcwin_test {

struct MessageBoxCall {
    std::wstring text;
    std::wstring caption;
    UINT type;
};

// Message boxes shown since the last Clear (answered with the reply).
std::vector<MessageBoxCall>& MessageBoxes();
void SetMessageBoxReply(int nReply);

// The same handle with the other upper half: a handle is 32 bits wide and
// its upper half a sign extension that some functions leave out (a handle
// with bit 31 set comes back zero-extended from Wine's GetWindow). A 32-bit
// build has no upper half: the handle itself.
template <class H>
H OtherExtension(H h)
{
#ifdef _WIN64
    return reinterpret_cast<H>(reinterpret_cast<ULONG_PTR>(h) ^ 0xFFFFFFFF00000000ull);
#else
    return h;
#endif
}

// Dispatches messages until pred holds or the time is up; returns pred().
bool PumpUntil(const std::function<bool()>& pred, DWORD dwTimeoutMs = 5000);

// Builds a DLGTEMPLATE in memory, items DWORD-aligned.
class DialogTemplateBuilder {
public:
    DialogTemplateBuilder(DWORD dwStyle, short cx, short cy, LPCWSTR lpszCaption);
    void AddItem(WORD wClassAtom, LPCWSTR lpszText, WORD nID, DWORD dwStyle,
                 short x, short y, short cx, short cy);
    const DLGTEMPLATE* Get();

private:
    void Align();
    void Word(WORD w);
    void Sz(LPCWSTR psz);
    std::vector<WORD> m_words;
    WORD m_cItems = 0;
};

}  // namespace mfcwin_test
