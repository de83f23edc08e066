#pragma once
#include "CDC.h"

// DC of a whole window including its non-client area; a NULL window means
// the screen.
class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
