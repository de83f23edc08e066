#pragma once
// A ribbon button drawn as a check-box glyph followed by its text, and the
// same with a radio glyph. Commands, checked state, key tips and menus are
// the button's; size, drawing and the accessible role are their own.

#include "CZaraRibbonButton.h"

class CZaraRibbonCheckBox : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CZaraRibbonCheckBox)
public:
    CZaraRibbonCheckBox();
    ~CZaraRibbonCheckBox() override;

    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;
    CSize GetRegularSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
    CSize GetCompactSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
    CSize GetIntermediateSize(CDC* pDC) override;
    BOOL OnDrawMenuImage(CDC* /*pDC*/, CRect /*rect*/) override { return FALSE; }
    void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                      BOOL bHighlighted) override;
    void OnDraw(CDC* pDC) override;
    BOOL FillsGroupRowHeight() const override { return FALSE; }
    BOOL ReservedHookF() override { return FALSE; }
    BOOL CanShowImage() const override { return FALSE; }

    // ---- its own
    virtual void DrawCheckGlyph(CDC* pDC, CRect rect);
    virtual void DrawCheckGlyphOnList(CDC* pDC, CRect rect, BOOL bIsSelected, BOOL bHighlighted);

protected:
    // Hovered or focused, and enabled.
    BOOL IsGlyphActive() const;
};

class CZaraRibbonRadioButton : public CZaraRibbonCheckBox {
    DECLARE_DYNCREATE(CZaraRibbonRadioButton)
public:
    CZaraRibbonRadioButton();
    ~CZaraRibbonRadioButton() override;

    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;
    void DrawCheckGlyph(CDC* pDC, CRect rect) override;
    void DrawCheckGlyphOnList(CDC* pDC, CRect rect, BOOL bIsSelected, BOOL bHighlighted) override;
};
