/*
 * Reads key states through two replaceable functions, one for the synchronous and one for the
 * asynchronous state. Each pointer starts as null, which means the system call, and replacing one
 * leaves the other as it was.
 */
#include "ZaraToolbarKeyState.h"

namespace {

zara::ToolbarKeyStateFn s_pfnKeyState = nullptr;
zara::ToolbarKeyStateFn s_pfnAsyncKeyState = nullptr;

}  // namespace

namespace zara {

ToolbarKeyStateFn SetToolbarKeyStateFn(ToolbarKeyStateFn pfn)
{
    ToolbarKeyStateFn pfnOld = s_pfnKeyState;
    s_pfnKeyState = pfn;
    return pfnOld;
}

ToolbarKeyStateFn SetToolbarAsyncKeyStateFn(ToolbarKeyStateFn pfn)
{
    ToolbarKeyStateFn pfnOld = s_pfnAsyncKeyState;
    s_pfnAsyncKeyState = pfn;
    return pfnOld;
}

SHORT ToolbarKeyState(int vKey)
{
    return s_pfnKeyState != nullptr ? s_pfnKeyState(vKey) : ::GetKeyState(vKey);
}

SHORT ToolbarAsyncKeyState(int vKey)
{
    return s_pfnAsyncKeyState != nullptr ? s_pfnAsyncKeyState(vKey) : ::GetAsyncKeyState(vKey);
}

}  // namespace zara
