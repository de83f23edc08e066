#pragma once
// A pocket calculator as a popup menu bar: the first button is the display,
// the others are keys. Four operations with a pending operator, memory,
// percent, square root, reciprocal, sign change, backspace, optional
// scientific keys and owner-defined keys; each key press runs one step of
// the state machine in OnSendButtonCommand, keystrokes are matched to keys
// in ProcessKey.

#include "afxwin.h"
#include "CZaraLifeline.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolBarImages.h"
#include "CZaraToolbarButton.h"

class CZaraCalculator;
class CZaraEdit;

// One key: a digit, a standard command (1-16, scientific 50-59) or an
// owner-defined key (100 and up).
class CCalculatorButton : public CZaraToolbarButton {
    DECLARE_SERIAL(CCalculatorButton)
public:
    CCalculatorButton();
    explicit CCalculatorButton(int nDigit);
    CCalculatorButton(LPCTSTR lpszCaption, int nCommandId, UINT uiKey, UINT uiAltKey = 0, BOOL bVirtualKey = FALSE,
                      BOOL bCtrl = FALSE, BOOL bUserKey = FALSE);
    ~CCalculatorButton() override;

    void AttachToParent(CWnd* pWndParent) override;
    void OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;

    short m_nDigit;
    int m_nCommandId;
    UINT m_uiKey;
    UINT m_uiAltKey;
    CZaraCalculator* m_pCalculator;
    BOOL m_bVirtualKey;
    BOOL m_bCtrl;
    BOOL m_bUserKey;
    int m_nImage;
};

// The display: the number shown and the memory mark.
class CCalculatorDisplay : public CZaraToolbarButton {
    DECLARE_SERIAL(CCalculatorDisplay)
public:
    explicit CCalculatorDisplay(LPCTSTR lpszText = L"0");
    ~CCalculatorDisplay() override;

    void AttachToParent(CWnd* pWndParent) override;
    void OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;

    BOOL m_bMemory;
    CZaraCalculator* m_pCalculator;
};

class CZaraCalculator : public CZaraPopupMenuBar {
    DECLARE_SERIAL(CZaraCalculator)
    friend class CZaraCalculatorPopup;  // its tear-off copies the state
public:
    enum {
        CmdClearEntry = 1, CmdClear, CmdMemClear, CmdMemRecall, CmdMemAdd, CmdAdd, CmdSub, CmdMul, CmdDiv,
        CmdSign, CmdPoint, CmdSqrt, CmdPercent, CmdResult, CmdReciprocal, CmdBack,
        CmdSin = 50, CmdCos, CmdTan, CmdSqr, CmdCube, CmdExp, CmdPow10, CmdLn, CmdLog, CmdPi,
        CmdUserFirst = 100
    };

    CZaraCalculator();
    CZaraCalculator(double dblValue, UINT uiStatusCmdId, CZaraEdit* pEdit);
    ~CZaraCalculator() override;

    // The edit it reports to goes before the calculator: it is no longer told.
    void DetachEdit() { m_pEdit = nullptr; }
    CZaraEdit* GetEdit() const { return m_pEdit; }

    void SetValue(double dblValue);
    double GetValue() const { return m_dblValue; }
    double GetSecondValue() const { return m_dblSecondValue; }
    double GetMemory() const { return m_dblMemory; }
    // What the display shows.
    CString GetDisplayText() const { return m_bIsError ? CString(L"Error") : m_strDisplay; }
    BOOL IsError() const { return m_bIsError; }
    int GetPendingOperator() const { return m_nPendingOperator; }
    void SetUserCommands(const CStringList& lstCommands);
    void SetExtraCommands(const CList<UINT, UINT>& lstCommands);
    void SetNumberFormat(LPCTSTR lpszFormat);

    // The caption of a standard command, empty for others.
    static CString GetCommandName(UINT uiCmd);
    static void InitCommandNames();

    // A child control in any window; FALSE when the window cannot be made.
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID);
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR) override;
    CRect GetDisplayRect() const { return m_rectDisplay; }
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    CSize GetMargins() const { return CSize(m_nHorzMargin, m_nVertMargin); }

    // Owner-defined key pressed on a calculator without an owner edit.
    virtual void OnUserCommand(UINT /*uiCmd*/) {}
    // A dialog's calculator without the look's style draws as the base
    // look does, whatever the current look is.
    BOOL UsesBaseLook() const { return IsInDialog() && !IsVisualManagerStyle(); }
    COLORREF GetButtonTextColor(BOOL bUserKey, UINT nCmd);
    COLORREF GetDisplayTextColor();
    virtual BOOL OnDrawButton(CDC* pDC, CRect rect, CCalculatorButton* pButton, int nState, int nCommandId);
    virtual BOOL OnDrawDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem);
    // The display first, then the standard keys row by row, the extra
    // keys and the owner-defined keys; only while the bar has a window.
    virtual void RebuildButtons();
    virtual void PushDigit(short nDigit);
    virtual BOOL ProcessKey(UINT uiKey, BOOL bIsVirtualKey);

    // The state machine: one step per key.
    BOOL OnSendButtonCommand(CZaraToolbarButton* pButton) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RecalcButtonLocations() override;
    CSize CalcSize(BOOL bVertDock) override;
    // The keys fill the bar: no image column.
    BOOL HasImageColumn() const override { return FALSE; }
    void DoPaint(CDC* pDC) override;
    void ShowCommandMessageString(UINT uiCmdId) override;
    // Loading replaces the stored buttons by the calculator's own.
    void Serialize(CArchive& ar) override;

    // The key strip as loaded, and its copies in the look's key text
    // colours: digits and the point, the other standard keys, owner keys.
    CZaraToolBarImages& GetKeyImages() { return m_KeyImages; }
    CZaraToolBarImages& GetDigitImages() { return m_DigitImages; }
    CZaraToolBarImages& GetOperatorImages() { return m_OperatorImages; }
    CZaraToolBarImages& GetUserImages() { return m_UserImages; }

    BOOL m_bBorder;

protected:
    void ResetState();
    void ApplyPendingOperator();
    void FormatValue();
    void UpdateDisplay();
    void CloseParent();
    // Applies the result of a one-operand function, or sets the error.
    void ApplyFunction(BOOL bValid, double dblResult);
    // Sets a button's rectangle when it changed.
    static void PlaceButton(CZaraToolbarButton* pButton, const CRect& rect);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnNcPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
    // Loads the key strip from the library's resources.
    void LoadKeyImages();

    double m_dblValue;
    double m_dblSecondValue;
    double m_dblMemory;
    CString m_strDisplay;
    int m_nPendingOperator;
    UINT m_uiStatusCmdId;
    CZaraEdit* m_pEdit;
    int m_nVertMargin;
    int m_nHorzMargin;
    CRect m_rectDisplay;
    BOOL m_bIsNewNumber;
    BOOL m_bIsError;
    BOOL m_bSeqResult;
    int m_nRows;
    int m_nColumns;
    CStringList m_lstUserCommands;
    CList<UINT, UINT> m_lstExtraCommands;
    CString m_strNumberFormat;
    CZaraToolBarImages m_KeyImages;
    CZaraToolBarImages m_DigitImages;
    CZaraToolBarImages m_OperatorImages;
    CZaraToolBarImages m_UserImages;
    // Tells an owner key's handler whether the application's hook left the
    // calculator standing (a hook that closes the popup takes it along).
    CZaraLifeline m_lifeline;
};
