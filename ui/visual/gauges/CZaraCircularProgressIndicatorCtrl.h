#pragma once
// The window hosting one circular progress indicator; the indicator reads
// the control's focus flag for its focus ring and accessible state.

#include "CZaraCircularProgressIndicatorImpl.h"
#include "CZaraVisualCtrl.h"

class CZaraCircularProgressIndicatorCtrl : public CZaraVisualCtrl {
    DECLARE_DYNCREATE(CZaraCircularProgressIndicatorCtrl)

public:
    CZaraBaseVisualObject* GetVisualObject() override { return &m_indicator; }
    CZaraCircularProgressIndicatorImpl& GetIndicator() { return m_indicator; }

protected:
    CZaraCircularProgressIndicatorImpl m_indicator;
};
