#pragma once
// The library's progress bar: follows its dialog's look switch; the
// system paints it.

#include "afxcmn.h"
#include "ZaraControlMessages.h"

class CZaraProgressCtrl : public CProgressCtrl {
    DECLARE_DYNAMIC(CZaraProgressCtrl)
public:
    CZaraProgressCtrl();
    ~CZaraProgressCtrl() override;

    BOOL m_bVisualManagerStyle;
    BOOL m_bOnGlass;

protected:
    afx_msg LRESULT OnSetControlVMMode(WPARAM wp, LPARAM);
    afx_msg LRESULT OnSetControlAero(WPARAM wp, LPARAM);
    DECLARE_MESSAGE_MAP()
};
