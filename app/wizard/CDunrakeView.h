#pragma once
// The document template's view class. The frame builds its own client area,
// so no window of this class is ever made.

#include <afxwin.h>
#include "CView.h"

class CDunrakeView : public CView {
    DECLARE_DYNCREATE(CDunrakeView)
public:
    CDunrakeView() = default;

    void OnDraw(CDC* pDC) override;

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
};
