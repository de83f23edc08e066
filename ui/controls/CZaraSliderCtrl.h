#pragma once
// The library's slider: follows its dialog's look switch; the
// system paints it.

#include "afxcmn.h"
#include "ZaraControlMessages.h"

class CZaraSliderCtrl : public CSliderCtrl {
    DECLARE_DYNAMIC(CZaraSliderCtrl)
public:
    CZaraSliderCtrl();
    ~CZaraSliderCtrl() override;

    BOOL m_bVisualManagerStyle;
    BOOL m_bOnGlass;

protected:
    afx_msg LRESULT OnSetControlVMMode(WPARAM wp, LPARAM);
    afx_msg LRESULT OnSetControlAero(WPARAM wp, LPARAM);
    DECLARE_MESSAGE_MAP()
};
