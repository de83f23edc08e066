#pragma once
// The caption over the tabs of one group of contextual categories. This
// holds what the ribbon bar and the looks ask of it: its context id and
// colour and where its separator stands; its drawing and clicks come with
// the bar's caption.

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

protected:
    UINT m_uiID;
    int m_nColor;
    int m_nRightTabX;
};
