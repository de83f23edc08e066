#pragma once
// Decoded PNG resources kept for the process, so that loading the same
// resource again (a look loads its style's images on every switch) copies
// pixels instead of decoding them.
//
// An entry is found by module, resource name and type, and served only when
// the resource's bytes still equal the bytes it was decoded from: a module
// unloaded and another loaded at its address never gets the old pixels.
// Every caller gets a bitmap of its own. The entries held stay within a
// byte budget, the least recently used going first. Safe from any thread.

#include <windows.h>

#include <stddef.h>

namespace zara {
namespace png_resource_cache {

// A new DIB section with the pixels the resource decoded to before, or
// NULL when none are held for these bytes.
HBITMAP CopyOf(HMODULE hModule, LPCWSTR lpszName, LPCWSTR lpszType, const BYTE* pData, DWORD nSize);

// Keeps the pixels of hbmp, a DIB section just decoded from the resource's
// bytes. Bitmaps that are no DIB section, or larger than the budget, are
// not kept.
void Keep(HMODULE hModule, LPCWSTR lpszName, LPCWSTR lpszType, const BYTE* pData, DWORD nSize, HBITMAP hbmp);

// Drops every entry.
void Clear();

// Bytes held (pixels and resource bytes) and the budget for them.
size_t BytesHeld();
size_t Budget();
// Sets the budget, dropping entries beyond it; answers the previous one.
size_t SetBudget(size_t nBytes);

}  // namespace png_resource_cache
}  // namespace zara
