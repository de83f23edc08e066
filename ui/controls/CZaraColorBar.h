#pragma once
// The colour picker: a popup menu bar whose buttons are colour cells laid
// out in a grid, optionally headed by an automatic-colour row and followed
// by the document colours and an other-colour row. It also keeps the
// process-wide table of colour names that the cells show.

#include "CZaraPopupMenuBar.h"

class CZaraToolBarColorButton;
class CZaraToolbarMenuButton;

// What a colour bar opened from a grid's colour cell needs of the grid,
// which the grid answers.
class CZaraColorBarGridLink {
public:
    virtual ~CZaraColorBarGridLink() {}
    // The chosen colour goes into the cell being edited.
    virtual void UpdateColor(COLORREF color) = 0;
    // The popup is closing: the grid forgets it.
    virtual void CloseColorPopup() = 0;
    // The grid's window, which gets the focus back.
    virtual HWND GetGridWindow() = 0;
    // The cell being edited, in grid client coordinates; FALSE when none.
    virtual BOOL GetCurrentCellRect(CRect& rect) = 0;
};

// What a colour bar asks of the colour menu buttons, which stand above the
// controls and fill this table; unset entries leave the buttons out.
struct ZaraColorMenuButtonTable {
    BOOL (*pfnIsColorMenuButton)(const CZaraToolbarButton* pButton) = nullptr;
    // The button's colour; with notify also its namesakes' and bars'.
    void (*pfnSetSelectedColor)(CZaraToolbarButton* pButton, COLORREF color, BOOL bNotify) = nullptr;
    // The button's colour dialog; TRUE with a colour.
    BOOL (*pfnRunColorDialog)(CZaraToolbarButton* pButton, COLORREF colorInitial, COLORREF& colorRes) = nullptr;
    // The colour the buttons of a command share.
    void (*pfnSetCommandColor)(UINT uiCmd, COLORREF color) = nullptr;
};

class CZaraColorBar : public CZaraPopupMenuBar {
    DECLARE_SERIAL(CZaraColorBar)
public:
    CZaraColorBar();
    // The popup form. Null labels are empty.
    CZaraColorBar(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                  LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors, const CList<COLORREF, COLORREF>& lstDocColors,
                  int nColumns, int nRowsDockHorz, int nColDockVert, COLORREF colorAutomatic, UINT nCommandID);
    // The torn-off copy of a bar.
    CZaraColorBar(CZaraColorBar& src, UINT uiCommandID);
    ~CZaraColorBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, CPalette* pPalette = nullptr, int nColumns = 0,
                        int nRowsDockHorz = 0, int nColDockVert = 0);
    using CZaraPopupMenuBar::Create;
    // A child control whose cells fill the rectangle; columns 0 or less
    // are found from the rectangle.
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns = -1,
                               CPalette* pPalette = nullptr);
    // Sizes the cells to the client area, square and centred on request.
    void FitCellsToWindow(BOOL bSquareButtons = TRUE, BOOL bCenterButtons = TRUE);
    // The columns of a control: the fewest whose rows still fit, plus one.
    static int SearchColumns(int nColors, const CRect& rect, int nHorzMargin, int nVertMargin);
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void Serialize(CArchive& ar) override;
    BOOL IsBarEnabled() const { return m_bIsEnabled; }
    // TRUE when a colour was chosen into colorRes.
    virtual BOOL OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes);
    // Recreates the cells from the fields (with a window only).
    virtual void Rebuild();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnSendButtonCommand(CZaraToolbarButton* pButton) override;
    BOOL OnKey(UINT nChar) override;
    void ShowCommandMessageString(UINT uiCmdId) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    void SetGridLink(CZaraColorBarGridLink* pGridLink) { m_pGridLink = pGridLink; }
    CZaraColorBarGridLink* GetGridLink() const { return m_pGridLink; }
    // The font the cells are sized for, given before the window exists.
    void SetInitialFont(HFONT hFont) { m_hFont = hFont; }
    UINT GetCommandID() const { return m_nCommandID; }
    // The colour dialog: the system's, or the library's when it is
    // registered; tests replace it.
    typedef BOOL (*PFNCOLORDIALOG)(COLORREF colorInitial, COLORREF& colorRes, BOOL bSystemDialog);
    static PFNCOLORDIALOG s_pfnColorDialog;
    static ZaraColorMenuButtonTable s_colorMenuButtons;
    // The other-colour row opens the system's dialog instead of the library's.
    void SetSystemColorDialog(BOOL bSystem) { m_bStdColorDlg = bSystem; }
    BOOL IsSystemColorDialog() const { return m_bStdColorDlg; }

    CSize CalcSize(BOOL bVertDock) override;
    // Colour cells fill the bar: no image column.
    BOOL HasImageColumn() const override { return FALSE; }
    void RecalcButtonLocations() override;
    void SetHot(int iHot) override;

    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_ColorSelected; }
    void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    void EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    void SetVertMargin(int nVertMargin);
    void SetHorzMargin(int nHorzMargin);
    const CArray<COLORREF, COLORREF>& GetColors() const { return m_colors; }
    CSize GetCellSize() const { return CSize(m_BoxSize); }

    // (columns, rows) of the colour grid; the docked-rows rule applies only
    // when asked for.
    CSize GetColumnsAndRows(BOOL bCalcByRows = TRUE) const;
    // Height of the text rows and of the document colours for the columns.
    int GetExtraHeight(int nNumColumns) const;

    // The bar's palette on an 8-bit display: selects and realises it and
    // answers the previous one; null on other displays.
    CPalette* SelectPalette(CDC* pDC);
    static BOOL CreatePalette(const CArray<COLORREF, COLORREF>& arColors, CPalette& palette);
    // Fills the colours from a palette (the system's default one when
    // null); answers their number.
    static int InitColors(CPalette* pPalette, CArray<COLORREF, COLORREF>& arColors);

    static void SetColorName(COLORREF color, const CString& strName);
    static BOOL GetColorName(COLORREF color, CString& strName);

    BOOL m_bIsTearOff;
    BOOL m_bShowDocColorsWhenDocked;
    // Set by the default and colour-popup constructors; the copy made for
    // tearing off clears it and is filled as a menu.
    BOOL m_bPopup;
    int m_nHorzOffset;
    int m_nVertOffset;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

    void DoPaint(CDC* pDC) override;
    // The colour menu button whose popup holds the bar; null for others.
    CZaraToolbarMenuButton* GetParentColorButton() const;
    // A standalone bar's choice reaches the colour buttons of its command.
    void UpdateCommandColorButtons(COLORREF color);

    int m_nNumColumns;
    int m_nNumRowsHorz;
    int m_nNumColumnsVert;
    CArray<COLORREF, COLORREF> m_colors;
    CPalette m_Palette;
    SIZE m_BoxSize;
    int m_nRowHeight;
    COLORREF m_ColorSelected;
    COLORREF m_ColorAutomatic;
    CString m_strAutoColor;
    CString m_strOtherColor;
    CString m_strDocColors;
    CList<COLORREF, COLORREF> m_lstDocColors;
    UINT m_nCommandID;
    BOOL m_bStdColorDlg;
    BOOL m_bIsEnabled;
    int m_nVertMargin;
    int m_nHorzMargin;
    CZaraColorBarGridLink* m_pGridLink;
};
