#pragma once
// A visual control whose hosted object is given by the derived control.

#include "CZaraBaseVisualCtrl.h"

class CZaraVisualCtrl : public CZaraBaseVisualCtrl {
    DECLARE_DYNAMIC(CZaraVisualCtrl)

public:
    CZaraVisualCtrl();
    ~CZaraVisualCtrl() override;
};
