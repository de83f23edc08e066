#pragma once
// The library's MDI frame. For now its class record, by which the frame
// implementation recognises detached frames and the windows navigator's
// owner.

#include <afxext.h>

class CZaraMDIFrameWnd : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CZaraMDIFrameWnd)
};
