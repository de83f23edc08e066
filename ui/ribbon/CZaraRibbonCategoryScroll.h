#pragma once
// One of a category's two scroll buttons (left/up, right/down): drawn by the
// look, it scrolls the category's panels when clicked and keeps scrolling
// while held.

#include "CZaraRibbonButton.h"

class CZaraRibbonCategoryScroll : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CZaraRibbonCategoryScroll)
public:
    CZaraRibbonCategoryScroll();
    ~CZaraRibbonCategoryScroll() override;

    BOOL IsAutoRepeatMode(int& nDelay) const override { return TRUE; }
    BOOL OnAutoRepeat() override;
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    void OnMouseMove(CPoint point) override;
    void OnClick(CPoint point) override { OnAutoRepeat(); }

    BOOL IsLeftScroll() const { return m_bIsLeft; }
    BOOL IsVertical() const { return m_bIsVert; }

    BOOL m_bIsLeft;
    BOOL m_bIsVert;
};
