#pragma once
// Band layout of the rebars of a frame, kept in the registry: for each rebar
// the key "<path>DIZRebar-<control id>" with the band records "RBI", the
// control ids of the bands' child windows "IDs" and the locked flag
// "Locked".
//
// "RBI" holds one band-information record per band, kRebarRecordSize bytes
// apart, laid out as the 32-bit REBARBANDINFO: 25 little-endian 32-bit
// fields, the size field first. Handles and pointers are stored as 0, so
// x86 and x64 read each other's values. Ids of another number of bands
// than the rebar has, or an "RBI" too short to hold a record for every
// stored id, count as nothing stored; bytes past the records and whole ids
// used are ignored.

#include <afxwin.h>

namespace zara {

const UINT kRebarRecordFields = 25;
const UINT kRebarRecordSize = kRebarRecordFields * 4;  // 100
// Field positions within a record.
enum RebarRecordField : UINT {
    kRebarSize = 0,
    kRebarMask,
    kRebarStyle,
    kRebarForeColor,
    kRebarBackColor,
    kRebarText,
    kRebarTextLength,
    kRebarImage,
    kRebarChild,
    kRebarMinChildWidth,
    kRebarMinChildHeight,
    kRebarWidth,
    kRebarBackBitmap,
    kRebarId,
    kRebarChildHeight,
    kRebarMaxChildHeight,
    kRebarHeightStep,
    kRebarIdealWidth,
    kRebarParam,
    kRebarHeaderWidth,
    kRebarChevronLeft,
    kRebarChevronTop,
    kRebarChevronRight,
    kRebarChevronBottom,
    kRebarChevronState,
};
// The size field of a record: the 32-bit band-information size of common
// controls 6.1 and later, and of older ones.
const UINT kRebarInfoSize61 = 100;
const UINT kRebarInfoSizeOld = 80;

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
