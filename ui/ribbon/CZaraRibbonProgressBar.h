#pragma once
// A progress bar of the ribbon: a value shown as a filled chunk, or in
// infinite mode as a block placed by the position (the owner moves it).

#include "CZaraBaseRibbonElement.h"

class CZaraRibbonProgressBar : public CZaraBaseRibbonElement {
    DECLARE_DYNCREATE(CZaraRibbonProgressBar)
public:
    CZaraRibbonProgressBar();
    CZaraRibbonProgressBar(UINT nID, int nWidth = 100, int nHeight = 22, BOOL bIsVertical = FALSE);
    ~CZaraRibbonProgressBar() override;

    // Stored as given: the position is not clamped again.
    void SetRange(int nMin, int nMax)
    {
        m_nMin = nMin;
        m_nMax = nMax;
    }
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }
    // Clamped to the range.
    void SetPos(int nPos, BOOL bRedraw = TRUE);
    int GetPos() const { return m_nPos; }
    void SetInfiniteMode(BOOL bSet = TRUE) { m_bInfiniteMode = bSet; }
    BOOL IsInfiniteMode() const { return m_bInfiniteMode; }
    BOOL IsVertical() const { return m_bIsVertical && !m_bQuickAccessMode; }
    // The filled part of the rectangle; empty for an empty range.
    void CalculateChunkRect(const CRect& rectProgress, CRect& rectChunk) const;

    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;
    CSize GetRegularSize(CDC* pDC) override;
    BOOL IsTabStop() const override { return FALSE; }
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                      BOOL bHighlighted) override;
    void OnDraw(CDC* pDC) override;
    BOOL CanBeStretched() override { return FALSE; }
    BOOL QueryElements(const CStringArray&, CZaraRibbonElementArray&, int, BOOL, BOOL) override { return FALSE; }
    BOOL FillsGroupRowHeight() const override { return FALSE; }
    BOOL ReservedHookF() override { return FALSE; }

protected:
    void Init();

    int m_nMin;
    int m_nMax;
    int m_nPos;
    int m_nWidth;
    int m_nHeight;
    BOOL m_bInfiniteMode;
    BOOL m_bIsVertical;
};
