#pragma once
// What the looks ask of the frames library (frame windows, caption bars,
// status bars, tasks panes, popup alerts, splitters). The library registers
// one table from a static initialiser; until then, and for every entry it
// leaves null, there are no frames and a part reads as a plain one.

#include "afxwin.h"

namespace zara {

struct LookFramesTable {
    // Every frame of the global frame list.
    void (*pfnGetFrames)(CArray<CWnd*, CWnd*>& frames) = nullptr;
    // The library's recorded top-level frame (the active frame of the
    // library, moved on when one is destroyed), or null.
    CWnd* (*pfnRecordedTopLevelFrame)() = nullptr;
    // A caption bar's message-bar flag and its own background colour (-1:
    // the look's).
    void (*pfnCaptionBarLook)(CWnd* pCaptionBar, BOOL& bMessageBar, COLORREF& clrBackground) = nullptr;
};

void SetLookFramesTable(const LookFramesTable* pTable);  // null: none
const LookFramesTable& LookFrames();

}  // namespace zara
