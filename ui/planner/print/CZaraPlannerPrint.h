#pragma once
#include "afxwin.h"
#include "afxdisp.h"
#include "afxtempl.h"
#include "afxext.h"

class CZaraAppointment;
class CZaraPlannerManagerCtrl;
class CZaraAppointmentDrawStruct;

// The base of the planner's printed pages and the engine of one print job:
// the job's fonts and scale units, the page bands and the page layout. The
// kinds add the printed range, the grid and the appointments.
class CZaraPlannerPrint : public CObject {
    DECLARE_DYNCREATE(CZaraPlannerPrint)
public:
    CZaraPlannerPrint();
    ~CZaraPlannerPrint() override;
    CZaraPlannerPrint(const CZaraPlannerPrint&) = delete;
    CZaraPlannerPrint& operator=(const CZaraPlannerPrint&) = delete;

    virtual void SetCompressWeekend(BOOL /*bCompress*/) {}
    virtual BOOL IsCompressWeekend() const { return FALSE; }
    virtual void SetDrawOption(BOOL /*bDraw*/) {}
    virtual BOOL GetDrawOption() const { return TRUE; }
    virtual void PreparePrinting(CPrintInfo* pInfo);
    // Starts a job of the planner's current view: its range, hours,
    // appointments and font.
    virtual void BeginPrinting(CDC* pDC, CPrintInfo* pInfo, CZaraPlannerManagerCtrl* pPlanner);
    // Starts a job from a font of the screen: scales it to the printer and
    // sets the scale units; the printed range and appointments stay as set.
    void BeginJob(CDC* pDC, const LOGFONT& lfScreen);
    virtual void PrintPage(CDC* pDC, CPrintInfo* pInfo);

    virtual void SetDrawPageHeader(BOOL bDraw) { m_bDrawHeader = bDraw; }
    virtual void SetDrawPageFooter(BOOL bDraw) { m_bDrawFooter = bDraw; }

    virtual void CalculateDates(const COleDateTime& /*date*/) {}
    virtual void GetCaptionFormatStrings(CStringArray& /*formats*/) {}
    virtual CString GetPageHeaderText() { return CString(); }
    virtual void AdjustLayout(CDC* pDC, CPrintInfo* pInfo);
    virtual void AdjustPageRect(CDC* /*pDC*/, CRect& /*rect*/) {}
    virtual void CalculateDayRects() {}
    virtual void AdjustAppointments() {}
    virtual void CalculatePageHeaderRect(CDC* pDC);
    virtual void CalculatePageFooterRect(CDC* pDC);
    virtual void ChooseCaptionFormat(CDC* pDC);
    // Marks each appointment's part of a date (every appointment for the
    // zero date) visible when it shows inside rect.
    virtual void CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL bFullVisible);
    virtual void OnDrawPageHeader(CDC* pDC);
    virtual void OnDrawPageFooter(CDC* pDC);
    virtual void OnDrawClient(CDC* /*pDC*/) {}
    // Prints the visible parts; the result has bit 2 when a hidden part lies
    // below rect's top, bit 1 for the other hidden parts.
    virtual BYTE OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date);

    virtual void OnFillCaptionBar(CDC* pDC, const CRect& rect, int nCellWidth);
    virtual void OnDrawDayCaption(CDC* pDC, const CRect& rect, const COleDateTime& date, BOOL bCenter,
                                  BOOL bBottomLine, CBrush* pBrush);
    virtual void OnDrawCaptionText(CDC* pDC, const CRect& rect, const CString& text, BOOL bCenter,
                                   BOOL bBottomLine, CBrush* pBrush);

    // Prints one piece of an appointment into the piece's rectangle.
    virtual void DrawAppointment(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS);

    int GetDaysCount() const;

    // Job state, read by the kinds and by tests.
    CArray<CZaraAppointment*, CZaraAppointment*>& GetAppointments() { return m_arApps; }
    const CRect& GetPageRect() const { return m_rectPage; }
    const CRect& GetHeaderRect() const { return m_rectHeader; }
    const CRect& GetFooterRect() const { return m_rectFooter; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetUnitX() const { return m_nUnitX; }
    int GetUnitY() const { return m_nUnitY; }
    const COleDateTime& GetFirstDate() const { return m_dtFirst; }
    const COleDateTime& GetLastDate() const { return m_dtLast; }
    void SetRange(const COleDateTime& first, const COleDateTime& last) { m_dtFirst = first; m_dtLast = last; }
    void SetCurrentDate(const COleDateTime& date) { m_dtCurrent = date; }
    const CArray<CRect, CRect&>& GetDayRects() const { return m_arDayRects; }
    const CString& GetCaptionFormat() const { return m_strCaptionFormat; }
    void SetDrawFlags(DWORD dwFlags) { m_dwDrawFlags = dwFlags; }
    DWORD GetDrawFlags() const { return m_dwDrawFlags; }
    void SetPrintHours(double dFirst, double dLast);
    double GetFirstHour() const { return m_dblFirstHour; }
    double GetLastHour() const { return m_dblLastHour; }
    void SetPrintedAt(const COleDateTime& date) { m_dtPrintedAt = date; }
    CString GetFooterText() const;

protected:
    static CString FormatDate(const COleDateTime& date, LPCWSTR picture);
    static void RecreateFont(CFont& font, const LOGFONT& lf);
    static int TextHeight(CDC* pDC, CFont& font);
    static BOOL TouchesDate(const CZaraAppointment* pApp, const COleDateTime& date);
    // The header band's caption-grey box.
    void DrawHeaderBand(CDC* pDC);
    // The frame around a page's printed area, one unit outside it.
    void DrawPageFrame(CDC* pDC, const CRect& rect);
    // A part's frame: whole with both borders, else its open edges.
    void DrawPartFrame(CDC* pDC, const CRect& r, int nBorder);
    static BOOL IsLong(const CZaraAppointment* pApp);
    // Frees the job's occurrences, clears the print layout of the others
    // and empties the list.
    void ReleaseAppointments();
    // The start of a layout of the appointments a row each in the day
    // cells: FALSE when there is nothing to lay out or the cells are not
    // there; else every print layout is cleared.
    BOOL BeginRowLayout();
    // A day's cell below its caption row, a unit in from each side, where
    // its appointment rows go.
    CRect GetRowBox(int nDay) const;
    int GetRowStep() const { return m_nRowHeight + 2 * m_nUnitY; }
    static void MarkVisible(CZaraAppointment* pApp, const COleDateTime& date, const CRect& area, BOOL bFullVisible);

    CArray<CZaraAppointment*, CZaraAppointment*> m_arApps;
    // The occurrences among them that the job's query made for it.
    CArray<CZaraAppointment*, CZaraAppointment*> m_arOccurrences;
    CRect m_rectPage;
    int m_nRowHeight = 0;
    COleDateTime m_dtCurrent;
    COleDateTime m_dtFirst;
    COleDateTime m_dtLast;
    CArray<CRect, CRect&> m_arDayRects;
    CBrush m_brWhite;
    CBrush m_brCaption;
    CBrush m_brCaptionDimmed;
    CPen m_penLine;
    COLORREF m_clrLine = 0;
    COLORREF m_clrText = 0;
    int m_nUnitX = 1;
    int m_nUnitY = 1;
    CRect m_rectHeader;
    CRect m_rectFooter;
    BOOL m_bDrawHeader = TRUE;
    BOOL m_bDrawFooter = TRUE;
    CFont m_fontRegular;
    CFont m_fontBold;
    CFont m_fontVertical;
    CFont m_fontHeader;
    CFont m_fontFooter;
    COleDateTime m_dtPrintedAt;
    int m_nPage = 0;
    CString m_strCaptionFormat;
    BOOL m_bNeedsLayout = TRUE;
    DWORD m_dwDrawFlags = 0;
    double m_dblFirstHour = 0.0;
    double m_dblLastHour = 23.0;
};
