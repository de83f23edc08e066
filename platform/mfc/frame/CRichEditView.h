#pragma once
// A view that is a rich edit control ("RichEdit20W"): the text of its
// document is edited in place. Send the control's EM_ messages to the view.

#include "CCtrlView.h"

class CRichEditView : public CCtrlView {
    DECLARE_DYNCREATE(CRichEditView)
public:
    CRichEditView();
    ~CRichEditView() override;

    // Loads the rich edit library before the window of its class is made.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};
