/*
 * Drawing hooks that paint only a flat interior; the border, arrow and rect hooks store what they
 * were passed in statics, so a test can draw a row and then read them. The scope's constructor
 * resets these statics before installing the class, so a test sets its own values after creating
 * the scope.
 */
#include "MenuRowTestLook.h"

#include "CZaraToolbarMenuButton.h"

IMPLEMENT_DYNCREATE(CMenuRowTestLook, CZaraVisualManager)

COLORREF CMenuRowTestLook::s_clrInterior = RGB(255, 255, 255);
BOOL CMenuRowTestLook::s_bWhiteGlyphs = FALSE;
// Wider than a 32-bit style, so -1 cannot be mistaken for one, even 0xFFFFFFFF.
long long CMenuRowTestLook::s_nBorderStyle = -1;
CRect CMenuRowTestLook::s_rectCheckFrame;
std::vector<CRect> CMenuRowTestLook::s_rareRuns;

void CMenuRowTestLook::OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* /*pButton*/, CRect rect,
                                            ButtonState /*state*/)
{
    pDC->FillSolidRect(rect, s_clrInterior);
}

// Paints nothing and leaves clrText as the caller set it.
void CMenuRowTestLook::OnHighlightMenuItem(CDC* /*pDC*/, CZaraToolbarMenuButton* /*pButton*/, CRect /*rect*/,
                                           COLORREF& /*clrText*/)
{
}

void CMenuRowTestLook::OnDrawMenuImageBorder(CDC* /*pDC*/, CZaraToolbarMenuButton* pButton, CRect /*rect*/,
                                             ButtonState /*state*/)
{
    s_nBorderStyle = pButton->m_nStyle;
}

void CMenuRowTestLook::OnDrawMenuArrow(CDC* /*pDC*/, CZaraToolbarMenuButton* /*pButton*/, CRect rect,
                                       BOOL /*bIsRadio*/)
{
    s_rectCheckFrame = rect;
}

void CMenuRowTestLook::OnDrawMenuImageRectBorder(CDC* /*pDC*/, CRect rect)
{
    // Appends in call order, while the style and frame keep just the last call's value.
    s_rareRuns.push_back(rect);
}

BOOL CMenuRowTestLook::IsButtonGlyphWhite(CZaraToolbarButton* /*pButton*/, ButtonState /*state*/)
{
    return s_bWhiteGlyphs;
}

MenuRowLookScope::MenuRowLookScope()
{
    CMenuRowTestLook::s_clrInterior = RGB(255, 255, 255);
    CMenuRowTestLook::s_bWhiteGlyphs = FALSE;
    CMenuRowTestLook::s_nBorderStyle = -1;
    CMenuRowTestLook::s_rectCheckFrame.SetRectEmpty();
    CMenuRowTestLook::s_rareRuns.clear();
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CMenuRowTestLook));
}

MenuRowLookScope::~MenuRowLookScope()
{
    // The recorded values stay until the next scope is constructed.
    CZaraVisualManager::SetDefaultManager(nullptr);
}
