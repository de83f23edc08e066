#pragma once
// Band layout of the rebars of a frame, kept in the registry: for each rebar
// the key "<path>DIZRebar-<control id>" with the band records "RBI", the
// control ids of the bands' child windows "IDs" and the locked flag
// "Locked".
//
// "RBI" has a fixed layout of its own, the same on x86 and x64: per band
// kRebarRecordFields little-endian 32-bit fields (mask, style, minimum
// child width and height, width, band id, child height, maximum child
// height, height step, ideal width, header width). A value whose size does
// not match the stored ids counts as nothing stored.

#include <afxwin.h>

namespace zara {

const UINT kRebarRecordFields = 11;
const UINT kRebarRecordSize = kRebarRecordFields * 4;

// How the rebar state reaches the bar classes of the docking layer, which
// sits above this one. Until they are set no window counts as a rebar.
struct RebarStateHooks {
    // The rebar class (CZaraReBar); windows whose permanent object is of
    // this kind are saved and restored.
    const CRuntimeClass* pRebarClass = nullptr;
    // The rebar's locked flag.
    BOOL* (*pfnLockedFlag)(CWnd* pRebar) = nullptr;
    // Called for the child of a band that was shown when saved: a docking
    // bar records itself as visible; other windows ignore it.
    void (*pfnMarkBarVisible)(CWnd* pChild) = nullptr;
};
void SetRebarStateHooks(const RebarStateHooks& hooks);
const RebarStateHooks& GetRebarStateHooks();

// Both walk every descendant window of the frame; a key that cannot be
// opened or created stops the walk (FALSE).
BOOL LoadRebarState(LPCTSTR lpszProfileName, CWnd* pFrame);
BOOL SaveRebarState(LPCTSTR lpszProfileName, CWnd* pFrame);

}  // namespace zara
using zara::LoadRebarState;
using zara::SaveRebarState;
