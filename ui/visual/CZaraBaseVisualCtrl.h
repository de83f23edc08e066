#pragma once
// Base of the windows that host one visual object and hand it their
// drawing and input.

#include <afxwin.h>

class CZaraBaseVisualObject;

class CZaraBaseVisualCtrl : public CWnd {
    DECLARE_DYNAMIC(CZaraBaseVisualCtrl)

public:
    CZaraBaseVisualCtrl();
    ~CZaraBaseVisualCtrl() override;

    // The hosted object; NULL when there is none (the control then does
    // nothing with it).
    virtual CZaraBaseVisualObject* GetVisualObject() = 0;
};
