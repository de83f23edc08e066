#pragma once
// The toolbar of the print preview view. While preview is on it is the
// only toolbar of the frame that answers menu mnemonics; it is never listed
// in the frame's menu of bars.

#include "CZaraToolBar.h"

class CZaraPrintPreviewToolBar : public CZaraToolBar {
    DECLARE_DYNAMIC(CZaraPrintPreviewToolBar)
public:
    BOOL IsShownInBarsMenu() const override { return FALSE; }
};
