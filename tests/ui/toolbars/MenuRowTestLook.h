#pragma once
// A look for the menu button drawing checks: button interiors in a colour
// the test picks, and a record of what the menu rows ask of it (the check
// mark's frame, the image border's style, the rarely used runs). Installed
// as the current look for the life of a MenuRowLookScope.

#include "CZaraVisualManager.h"

#include <vector>

class CMenuRowTestLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CMenuRowTestLook)
public:
    void OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state) override;
    void OnHighlightMenuItem(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect, COLORREF& clrText) override;
    void OnDrawMenuImageBorder(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect, ButtonState state) override;
    void OnDrawMenuArrow(CDC* pDC, CZaraToolbarMenuButton* pButton, CRect rect, BOOL bIsRadio) override;
    void OnDrawMenuImageRectBorder(CDC* pDC, CRect rect) override;
    BOOL IsButtonGlyphWhite(CZaraToolbarButton* pButton, ButtonState state) override;

    static COLORREF s_clrInterior;
    static BOOL s_bWhiteGlyphs;
    // -1 until an image border is drawn.
    static long long s_nBorderStyle;
    static CRect s_rectCheckFrame;
    static std::vector<CRect> s_rareRuns;
};

class MenuRowLookScope {
public:
    MenuRowLookScope();
    ~MenuRowLookScope();
    MenuRowLookScope(const MenuRowLookScope&) = delete;
    MenuRowLookScope& operator=(const MenuRowLookScope&) = delete;
};
