#pragma once
// The floating toolbar of full-screen mode: one button that leaves full
// screen. Its floating frame offers no way to close it.

#include "CZaraToolBar.h"

class CZaraFullScreenToolbar : public CZaraToolBar {
public:
    ~CZaraFullScreenToolbar() override;

    BOOL CanBeClosed() const override { return FALSE; }
};
