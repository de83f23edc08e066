#pragma once
// The UI library's debug output: what a debug build tells the debugger,
// and nothing in a release build.
//
// The UI core hands work to the layers above it through hooks they
// register (see CZaraGlobalDataHooks.h). A hook nobody registered does
// nothing; the debug output also hears of it, once per hook, so that a
// layer that forgot its registration shows up in a run.

#include <windows.h>

namespace zara {

typedef void(WINAPI* DebugOutputProc)(LPCWSTR lpszText);

// Where the library's debug text goes: OutputDebugString in a debug build,
// nowhere in a release build. NULL puts that default back. Returns the
// previous output; the new one hears every hook afresh.
DebugOutputProc SetDebugOutput(DebugOutputProc pfn);
// Writes the text to the debug output, if there is one.
void DebugOutput(LPCWSTR lpszText);

// Says, once per name, that the hook of that name was used unregistered.
void NoteUnregisteredHook(LPCWSTR lpszHook);

// The hook itself; a null one is noted under the name first.
template <typename T>
T* RegisteredHook(T* pHook, LPCWSTR lpszHook)
{
    if (pHook == nullptr)
        NoteUnregisteredHook(lpszHook);
    return pHook;
}

}  // namespace zara
