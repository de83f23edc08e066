#pragma once
// A track bar of the ribbon: a channel with a thumb and optional zoom
// buttons that step by a page, driven by the mouse and the keys; every
// change of value is sent to the frame as the element's command, also
// while the thumb is dragged. Copies with the same command keep one value.

#include "CZaraBaseRibbonElement.h"

#include <commctrl.h>

class CZaraRibbonSlider : public CZaraBaseRibbonElement {
    DECLARE_DYNCREATE(CZaraRibbonSlider)
public:
    // The parts of the slider, as HitTestPart answers them.
    enum Part { kNone = -1, kThumb = 0, kChannel = 1, kZoomIn = 2, kZoomOut = 3 };

    CZaraRibbonSlider();
    // Style: TBS_VERT lays it out; the look also reads TBS_TOP and TBS_BOTH.
    CZaraRibbonSlider(UINT nID, int nWidth = 100, DWORD dwStyle = 0);
    ~CZaraRibbonSlider() override;

    void SetRange(int nMin, int nMax)
    {
        m_nMin = nMin;
        m_nMax = nMax;
    }
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }
    // Clamped to the range; copies with the same command follow.
    void SetPos(int nPos, BOOL bRedraw = TRUE);
    int GetPos() const { return m_nPos; }
    void SetPageSize(int nPageSize) { m_nPageSize = nPageSize; }
    int GetPageSize() const { return m_nPageSize; }
    void SetZoomButtons(BOOL bSet = TRUE) { m_bZoomButtons = bSet; }
    BOOL HasZoomButtons() const { return m_bZoomButtons; }
    BOOL IsVertical() const { return (m_dwStyle & TBS_VERT) != 0 && !m_bQuickAccessMode; }
    DWORD GetSliderStyle() const { return m_dwStyle; }
    int HitTestPart(CPoint point) const;
    int GetPosFromPoint(CPoint point) const;
    const CRect& GetThumbRect() const { return m_rectThumb; }
    const CRect& GetChannelRect() const { return m_rectChannel; }
    const CRect& GetZoomInRect() const { return m_rectZoomIn; }
    const CRect& GetZoomOutRect() const { return m_rectZoomOut; }
    const CRect& GetLabelRect() const { return m_rectLabel; }
    int GetHighlightedPart() const { return m_nHighlighted; }
    int GetPressedPart() const { return m_nPressed; }

    // WM_COMMAND to the frame of the ribbon bar.
    BOOL NotifyCommand(BOOL bWithDelay = FALSE) override;

    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;
    CSize GetRegularSize(CDC* pDC) override;
    void OnAfterChangeRect(CDC* pDC) override;
    BOOL IsWholeRowHeight() const override { return IsVertical(); }
    BOOL IsAutoRepeatMode(int& /*nDelay*/) const override { return m_nPressed == kZoomIn || m_nPressed == kZoomOut; }
    BOOL OnAutoRepeat() override;
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                      BOOL bHighlighted) override;
    void OnDraw(CDC* pDC) override;
    BOOL QueryElements(const CStringArray&, CZaraRibbonElementArray&, int, BOOL, BOOL) override { return FALSE; }
    BOOL FillsGroupRowHeight() const override { return IsVertical(); }
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    BOOL OnProcessKey(UINT nChar) override;
    BOOL ReservedHookF() override { return FALSE; }

protected:
    void Init();
    void RecalcThumbRect();
    // Moves to the value and tells the frame, when it changes anything.
    void ChangePos(int nPos);

    int m_nMin;
    int m_nMax;
    int m_nPos;
    int m_nPageSize;
    BOOL m_bZoomButtons;
    int m_nWidth;
    DWORD m_dwStyle;
    CRect m_rectZoomOut;
    CRect m_rectZoomIn;
    CRect m_rectChannel;
    CRect m_rectThumb;
    CRect m_rectLabel;
    int m_nHighlighted;
    int m_nPressed;
    // Set by a press on the slider, cleared by the release: a release that
    // ends a press made on another element does nothing here (the pressed
    // part itself stays until the next press).
    BOOL m_bPressHeld;
};
