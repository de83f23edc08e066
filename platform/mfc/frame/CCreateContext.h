#pragma once
// What a frame needs to make its view: passed through LoadFrame and the
// window's creation parameters down to OnCreateClient and CreateView.

#include "afx.h"

class CView;
class CDocument;
class CDocTemplate;
class CFrameWnd;

struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;  // view to make
    CDocument* m_pCurrentDoc = nullptr;        // document the view shows
    CDocTemplate* m_pNewDocTemplate = nullptr; // template of a new frame
    CView* m_pLastView = nullptr;              // view of the frame copied (new window)
    CFrameWnd* m_pCurrentFrame = nullptr;      // frame copied (new window)
};
