#pragma once
// The library's MDI child frame. For now its class record.

#include <afxext.h>

class CZaraMDIChildWnd : public CMDIChildWnd {
    DECLARE_DYNCREATE(CZaraMDIChildWnd)
};
