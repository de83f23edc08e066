#pragma once
// The caption over the tabs of one group of contextual categories: its
// context id and colour and where its separator stands. The ribbon bar
// places it over its tabs in the caption row; it draws itself in its
// context colour with its text through the look.

#include "CZaraRibbonButton.h"

class CZaraRibbonContextCaption : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CZaraRibbonContextCaption)
public:
    CZaraRibbonContextCaption();
    // Colour: the context colour index, 1-7 (0 none).
    CZaraRibbonContextCaption(LPCTSTR lpszName, UINT uiID, int nColor);
    ~CZaraRibbonContextCaption() override;

    UINT GetContextID() const { return m_uiID; }
    int GetColor() const { return m_nColor; }
    int GetRightTabX() const { return m_nRightTabX; }
    void SetRightTabX(int x) { m_nRightTabX = x; }

    void OnDraw(CDC* pDC) override;

protected:
    UINT m_uiID;
    int m_nColor;
    int m_nRightTabX;
};
