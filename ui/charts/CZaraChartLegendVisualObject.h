#pragma once
// A legend of its own beside one or more charts: a table of rows (a key, a
// name and optionally the chart's title per series or data point) with an
// optional title, laid out in its rectangle, paged with two arrow buttons
// when the rows do not fit, and telling the owner of its host window about
// clicks, drawing and new content through registered messages.

#include <afxtempl.h>

#include "CZaraBaseVisualObject.h"
#include "CZaraLegendScrollButton.h"
#include "DAROChartFormatLegendTable.h"
#include "DAROChartLegendHitInfo.h"

class CZaraChartLegendCell;
class CZaraChartLegendEntry;
class CZaraChartSeries;
class CZaraChartVisualObject;

class CZaraChartLegendVisualObject : public CZaraBaseVisualObject {
    DECLARE_DYNCREATE(CZaraChartLegendVisualObject)

public:
    // Alignments of content smaller than the legend.
    enum { ALIGN_NEAR = 0, ALIGN_CENTER = 1, ALIGN_FAR = 2 };
    // The click-and-hold event of a held scroll button.
    enum { SCROLL_EVENT_ID = 1001 };

    explicit CZaraChartLegendVisualObject(CZaraVisualContainer* pContainer = NULL);
    ~CZaraChartLegendVisualObject() override;

    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    void SetRect(const CZaraRect& rect, BOOL bRedraw = FALSE) override;
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    BOOL OnMouseDown(int nButton, const CZaraPoint& pt) override;
    void OnMouseUp(int nButton, const CZaraPoint& pt) override;
    void OnCancelMode() override;
    void OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld) override;
    void OnClickAndHoldEvent(UINT nID, const CZaraPoint& pt) override;

    // The rows and title, with the scaled content margins around them when asked;
    // 0 x 0 without a related chart. Cached while content and layout hold.
    virtual CZaraSize GetLegendSize(BOOL bWithMargins, CZaraGraphicsManager* pGM);
    // Places the content rectangle and every row.
    virtual void RecalcLayout(CZaraGraphicsManager* pGM);
    virtual BOOL HitTestLegend(const CZaraPoint& pt, DAROChartLegendHitInfo* pHit);
    // Hit-tests into the legend's hit record (unless told not to) and sends
    // the message; TRUE when the owner answered nonzero.
    virtual BOOL FireMouseMessage(UINT nMessage, int nButton, const CZaraPoint& pt, BOOL bNoHitTest);
    // A point on a shown scroll button moves the rows by one step.
    virtual BOOL OnScrollButton(const CZaraPoint& pt);
    virtual CZaraChartLegendCell* CreateLegendCell(CZaraChartVisualObject* pChart, CZaraChartSeries* pSeries,
                                                   int nDataPointIndex, int nKind);
    virtual CZaraChartLegendEntry* CreateLegendEntry();
    // The set step, else half the content rectangle along the layout.
    virtual double GetScrollStep();
    // Rebuilds the rows from the related charts' series.
    virtual void CreateContent();
    virtual CZaraSize CalcLegendSize(CZaraGraphicsManager* pGM);
    virtual CZaraSize CalcTitleSize(CZaraGraphicsManager* pGM);
    virtual void FireContentCreatedEvent();
    virtual void OnFillBackground(CZaraGraphicsManager* pGM, const CZaraRect& rect);
    virtual void OnFillContentBackground(CZaraGraphicsManager* pGM, const CZaraRect& rect);
    virtual void OnDrawTitle(CZaraGraphicsManager* pGM, const CZaraRect& rectTitle);
    virtual void OnDrawBorder(CZaraGraphicsManager* pGM, const CZaraRect& rectContent);
    virtual void OnDrawEntries(CZaraGraphicsManager* pGM);
    virtual void OnDrawTitleSeparator(CZaraGraphicsManager* pGM, const CZaraRect& rectTitle);
    virtual void OnDrawGridLines(CZaraGraphicsManager* pGM);
    virtual void FireAfterDrawEvent(CZaraGraphicsManager* pGM, DWORD dwFlags);
    // A hook that may place the content rectangle itself; TRUE keeps it.
    virtual BOOL OnAdjustContentRect(const CZaraSize& /*size*/, const CZaraRect& /*rect*/, CZaraRect& /*rectContent*/)
    {
        return FALSE;
    }

    // Related charts. Adding puts the legend in the chart's list too; FALSE
    // when the chart is NULL or already related.
    BOOL AddRelatedChart(CZaraChartVisualObject* pChart, BOOL bRedraw = FALSE);
    BOOL RemoveRelatedChart(CZaraChartVisualObject* pChart, BOOL bRedraw);
    CZaraChartVisualObject* GetRelatedChart(int nIndex) const;
    int GetRelatedChartCount() const { return static_cast<int>(m_relatedCharts.GetCount()); }

    void InvalidateContent(BOOL bRedraw);
    void InvalidateLayout(BOOL bRedraw);
    // Empty brushes (every brush when forced) from the chart, else the first related chart.
    void ApplyColorTheme(BOOL bForce, CZaraChartVisualObject* pChart);

    // Rows.
    CZaraChartLegendEntry* AddEntry(CZaraChartVisualObject* pChart, CZaraChartSeries* pSeries, int nDataPointIndex);
    void RemoveAllEntries();
    int GetEntryCount() const { return static_cast<int>(m_entries.GetCount()); }
    CZaraChartLegendEntry* GetEntry(int nIndex) const;
    CZaraChartLegendCell* HitTestCell(const CZaraPoint& pt) const;

    // Layout.
    // FALSE when the owner deleted the legend while its rows were built.
    BOOL AdjustContentRect(CZaraGraphicsManager* pGM);
    void LayoutScrollButtons(CZaraGraphicsManager* pGM);
    void ClampScrollOffset(CZaraGraphicsManager* pGM);
    double GetColumnWidth(int nIndex) const;
    int GetColumnCount() const { return static_cast<int>(m_columnWidths.GetSize()); }
    double GetRowHeight() const { return m_dblRowHeight; }
    const CZaraRect& GetContentRect() const { return m_rectContent; }
    const CZaraSize& GetTitleSize() const { return m_sizeTitle; }
    BOOL IsContentCreated() const { return m_bContentCreated; }
    BOOL IsLayoutValid() const { return m_bLayoutValid; }

    BOOL IsVerticalLayout() const { return m_bVerticalLayout; }
    void SetVerticalLayout(BOOL bVertical)
    {
        m_bVerticalLayout = bVertical;
        InvalidateLayout(FALSE);
    }
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& strTitle)
    {
        m_strTitle = strTitle;
        InvalidateLayout(FALSE);
    }
    DAROChartFormatLegendTable& GetTableFormat() { return m_tableFormat; }
    const DAROChartFormatLegendTable& GetTableFormat() const { return m_tableFormat; }
    const DAROChartLegendHitInfo& GetHitInfo() const { return m_hitInfo; }
    const CZaraLegendScrollButton& GetBackButton() const { return m_btnBack; }
    const CZaraLegendScrollButton& GetForwardButton() const { return m_btnForward; }
    double GetScrollOffset() const { return m_dblScrollOffset; }

    int m_nHorzAlign;
    int m_nVertAlign;
    // Cells are made of this class (derived from the cell) when set.
    CRuntimeClass* m_pCustomCellClass;
    double m_dblScrollStep;  // 0: half the content rectangle

protected:
    // SendMessage to the owner of the host window; 0 without both windows.
    LRESULT SendOwnerMessage(UINT nMessage, WPARAM wParam, LPARAM lParam);
    BOOL HasOwnerWindows() const;
    // Both buttons released; a redraw when one was pressed.
    void ReleaseScrollButtons();
    // Where a row is drawn: its place and size shifted by the scroll offset.
    CZaraRect GetEntryDrawRect(const CZaraChartLegendEntry* pEntry) const;
    // Sizes every row and column (and the title) and lays them out.
    CZaraSize MeasureContent(CZaraGraphicsManager* pGM);

    DAROChartFormatLegendTable m_tableFormat;
    CObList m_entries;
    CZaraSize m_sizeContent;
    CZaraSize m_sizeTitle;
    CZaraRect m_rectContent;
    BOOL m_bVerticalLayout;
    CString m_strTitle;
    BOOL m_bContentCreated;
    BOOL m_bLayoutValid;
    DAROChartLegendHitInfo m_hitInfo;
    CObList m_relatedCharts;
    CArray<double, double> m_columnWidths;
    double m_dblRowHeight;
    CZaraLegendScrollButton m_btnBack;
    CZaraLegendScrollButton m_btnForward;
    double m_dblScrollOffset;  // 0 or negative
    BOOL m_bDrawing;
};
