#pragma once
// The window hosting one switch; the switch reads the control's focus flag
// for its focus rectangle and its accessible state.

#include "CZaraSwitchImpl.h"
#include "CZaraVisualCtrl.h"

class CZaraSwitchCtrl : public CZaraVisualCtrl {
    DECLARE_DYNCREATE(CZaraSwitchCtrl)

public:
    CZaraBaseVisualObject* GetVisualObject() override { return &m_switch; }
    CZaraSwitchImpl& GetSwitch() { return m_switch; }

protected:
    CZaraSwitchImpl m_switch;
};
