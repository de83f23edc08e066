#pragma once
// One row of bars in a dock bar: a band as long as the dock bar and as
// thick as its thickest bar. Keeps its bars in order along the band, never
// lets two visible bars overlap, keeps them inside the band, shrinks bars
// from the end of the row (down to their minimum sizes) when the band is
// too short and gives length back in row order when it grows, and moves a
// dragged bar along the band, pushing its neighbours or letting it jump
// past one.
//
// Lengths run along the row (x for a horizontal row, y for a vertical one),
// thicknesses across it. Every bar has three rectangles in play: its
// window, its stored rectangle (the full size it wants) and its working
// rectangle (screen coordinates), on which RecalcLayout computes a new
// arrangement before any window moves.

#include <afxwin.h>

#include <vector>

class CZaraControlBar;
class CZaraDockBar;
class CZaraBaseControlBar;

class CZaraDockBarRow : public CObject {
    DECLARE_DYNAMIC(CZaraDockBarRow)
public:
    CZaraDockBarRow(CZaraDockBar* pDockBar, int nOffset, int nThickness);
    ~CZaraDockBarRow() override {}

    virtual BOOL Init() { return TRUE; }
    virtual void GetFreeRect(CRect& rect) const;
    virtual int GetVisibleCount() const;
    virtual void CalcFixedLayout(CSize& size, BOOL bStretch, BOOL bHorz);
    virtual void AddControlBar(CZaraControlBar* pBar, int nMethod, LPCRECT lpRect, BOOL bAfterLast);
    virtual void AddControlBarByPosition(CZaraControlBar* pBar, int nMethod);
    virtual void RemoveControlBar(CZaraControlBar* pBar);
    virtual void ArrangeAutoHideBars(int nStart, int nSpacing);
    virtual int Resize(int nDelta);
    virtual void Move(int nDelta);
    virtual void ArrangeBars(CZaraControlBar* pBar);
    virtual void ResizeRowToLength(CRect rect, int nKind, BOOL bGrew, int nAmount);
    virtual BOOL IsEmpty() const { return m_lstBars.empty(); }
    virtual void UpdateVisibleState(BOOL bDelay);
    virtual void ShowRow(BOOL bShow, BOOL bDelay);
    virtual BOOL ReplaceControlBar(CZaraControlBar* pOldBar, CZaraControlBar* pNewBar);
    virtual BOOL ShowControlBar(CZaraControlBar* pBar, BOOL bShow, BOOL bDelay);
    virtual void OnResizeControlBar(CZaraBaseControlBar* /*pBar*/) {}
    virtual BOOL IsVisible() const { return m_bVisible; }
    virtual int GetAvailableLength(BOOL bUseStored) const;
    virtual BOOL HasExclusiveBar() const;
    virtual void InsertControlBar(CZaraControlBar* pBar);

    // ---- the dock bar's calls
    void MoveControlBar(CZaraControlBar* pBar, int dx, int dy, BOOL bAllowExchange, HDWP& hdwp);
    void ExpandBars();
    void RecalcLayout();
    void GetBarGroup(CZaraControlBar* pBar, std::vector<CZaraControlBar*>& lst) const;
    void RedrawBarFrames();
    void UpdateBarRects(BOOL bRestore, CZaraControlBar* pExceptBar);

    // ---- building blocks (screen coordinates; windows move in the dock
    // bar's client coordinates)
    void PushBars(CZaraControlBar* pBar, BOOL bForward);
    void ShiftBars(CZaraControlBar* pBar, int nAmount, BOOL bForward);
    void OffsetBar(CZaraControlBar* pBar, int nAmount, BOOL bForward);
    void PlaceBar(CZaraControlBar* pBar, const CRect& rect);
    void PlaceBarAt(CZaraControlBar* pBar, int nOffset);
    void KeepBarInside(CZaraControlBar* pBar, const CRect& rect);
    CZaraControlBar* GetEdgeBar(BOOL bFirst) const;
    int GetOverhang(CZaraControlBar* pBar, BOOL bAtStart) const;
    BOOL CalcAvailableRoom(CZaraControlBar* pBar, BOOL bForward, int& nRoom) const;
    int GetMaxThickness(BOOL bVisibleOnly) const;
    int GetLastBarEnd() const;

    void GetRowRect(CRect& rect) const;
    void GetClientRowRect(CRect& rect) const;
    BOOL IsHorizontal() const;
    BOOL HasBar(const CZaraControlBar* pBar) const;
    const std::vector<CZaraControlBar*>& GetBars() const { return m_lstBars; }
    int GetThickness() const { return m_nThickness; }
    int GetRowOffset() const { return m_nRowOffset; }
    CZaraDockBar* GetDockBar() const { return m_pDockBar; }
    void SetExtraSpace(int nExtra, int nPlacement)
    {
        m_nExtraSpace = nExtra;
        m_nExtraSpacePlacement = nPlacement;
    }
    void SetIncludeHidden(BOOL bInclude) { m_bIncludeHidden = bInclude; }

protected:
    BOOL IsBarVisible(const CZaraControlBar* pBar) const;
    int IndexOf(const CZaraControlBar* pBar) const;
    // The rectangle the layout steps work on: the working rectangle while
    // RecalcLayout runs, else the window (screen coordinates).
    CRect BarRect(CZaraControlBar* pBar) const;
    void SetBarRect(CZaraControlBar* pBar, const CRect& rect);
    CRect StoredRect(CZaraControlBar* pBar) const;
    int Start(const CRect& rect) const { return IsHorizontal() ? rect.left : rect.top; }
    int End(const CRect& rect) const { return IsHorizontal() ? rect.right : rect.bottom; }
    int Length(const CRect& rect) const { return End(rect) - Start(rect); }
    int Across(const CRect& rect) const { return IsHorizontal() ? rect.Height() : rect.Width(); }
    void OffsetAlong(CRect& rect, int nOffset) const;
    // A stretch of the bar through its own StretchBar; on working
    // rectangles the working rectangle's end follows.
    int Stretch(CZaraControlBar* pBar, int nDelta);
    void ShrinkFromEnd(int nShortage);
    void ResolveOverlap(CZaraControlBar* pBar, const CRect& rectNew, int nMove, BOOL bAllowExchange);
    void PullBarsBack(CZaraControlBar* pBar, int nMove);
    // Moves the window, through the batch when there is one; the batch to
    // go on with (null once moves happen at once).
    HDWP MoveBarWindow(CZaraControlBar* pBar, const CRect& rectScreen, UINT nFlags, HDWP hdwp);
    // The working rectangles start from the windows; at the end every
    // window that differs moves to its working rectangle.
    void BeginWorking();
    HDWP EndWorking(HDWP hdwp);

    BOOL m_bIncludeHidden;
    BOOL m_bVisible;
    int m_nThickness;
    int m_nRowOffset;
    std::vector<CZaraControlBar*> m_lstBars;
    DWORD m_dwRowAlignment;
    CZaraDockBar* m_pDockBar;
    int m_nExtraSpace;
    int m_nExtraSpacePlacement;
    BOOL m_bWorking;
};
