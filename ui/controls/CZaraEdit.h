#pragma once
// The library's edit: a standard EDIT window with a browse button drawn in
// the non-client area at the right, a prompt drawn over the empty unfocused
// edit and a notice drawn over its content until the user changes it, a
// search-box mode, own colours, a look drawn through the visual manager or
// on glass, and tooltips for the button and for a prompt that does not fit.

#include "afxwin.h"
#include "afxcmn.h"
#include "CZaraInternalScrollBarWrapper.h"
#include "CZaraToolBarImages.h"

enum EditBrowseMode {
    EBM_NONE = 0,
    EBM_CUSTOM = 1,
    EBM_CALCULATOR = 2,
    EBM_FILE = 3,
    EBM_FOLDER = 4,
    EBM_POPUP = 5,
    EBM_PASSWORD = 6
};

// An edit's own colours; -1 leaves a colour unset.
struct CZaraEditColors {
    COLORREF clrBackground = (COLORREF)-1;
    COLORREF clrText = (COLORREF)-1;
    COLORREF clrPrompt = (COLORREF)-1;
    COLORREF clrBorder = (COLORREF)-1;
    COLORREF clrBorderFocused = (COLORREF)-1;
};

class CZaraCalculator;
class CZaraComboBox;
class CZaraPopupMenu;

// What the open-file picker of a file edit is asked, and what it answers.
struct ZaraEditFilePick {
    CString strDefaultExt;
    CString strFileName;
    CString strFilter;
    CString strInitialFolder;  // empty: the picker's own
    DWORD dwFlags = 0;
    CWnd* pParent = nullptr;
    CString strResult;  // the chosen path
};
class CZaraEditDropDownList;

// Sent to an edit's owner for its suggestions: wParam the edit's id, lParam
// a CStringList* to append them to, in display order.
extern const UINT ZARA_EDIT_ON_FILL_AUTOCOMPLETE_LIST;

class CZaraEdit : public TZaraInternalScrollBarWrapperWnd<CEdit> {
    DECLARE_DYNAMIC(CZaraEdit)
public:
    // Tooltip tools: the clipped prompt and the button.
    enum { ToolPrompt = 1, ToolButton = 2 };
    // Posted to itself to recompute the frame once the window is set up.
    enum { WM_ZARA_EDIT_RECALC_FRAME = WM_USER + 0x3E9 };

    CZaraEdit();
    ~CZaraEdit() override;

    void EnableBrowseButton(BOOL bEnable = TRUE, LPCTSTR lpszLabel = L"...");
    void LoadStockButtonImages();
    // The button's own image instead of the stock strip (a custom button
    // then shows it in place of its label); null drops it. The image is
    // scaled to the display.
    void SetBrowseButtonImage(HBITMAP hBitmap, BOOL bAutoDestroy = TRUE, COLORREF clrTransparent = (COLORREF)-1);
    // The button's kind with the stock image of that kind (a mode without
    // an action here only shows its button).
    void SetBrowseMode(EditBrowseMode mode);
    // The password button: reveals while held, by clearing the password
    // character or by painting the text.
    void EnablePasswordReveal(BOOL bByPasswordChar = FALSE);
    void SetSearchBox(BOOL bEnable = TRUE, LPCTSTR lpszPrompt = L"Search", COLORREF clrPrompt = (COLORREF)-1,
                      BOOL bRedraw = TRUE);
    void SetPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt = (COLORREF)-1, BOOL bRedraw = TRUE);
    void SetNotice(LPCTSTR lpszNotice, COLORREF clrNotice = (COLORREF)-1, BOOL bRedraw = TRUE);
    void SetColors(const CZaraEditColors& colors, BOOL bRedraw = TRUE);
    void SetButtonTip(LPCTSTR lpszTip, LPCTSTR lpszDescription = nullptr);
    // A read-only edit's button then ignores clicks and is drawn disabled.
    void SetNoBrowseReadOnly(BOOL bSet = TRUE);
    void SetWholeControlButton(BOOL bSet = TRUE);

    EditBrowseMode GetBrowseMode() const { return m_nBrowseMode; }
    const CString& GetPrompt() const { return m_strPrompt; }
    const CString& GetNotice() const { return m_strNotice; }
    BOOL IsSearchBox() const { return m_bSearchBox; }
    BOOL IsPromptClipped() const { return m_bPromptClipped; }
    BOOL IsButtonPressed() const { return m_bButtonPressed; }
    BOOL IsButtonHot() const { return m_bButtonHot; }
    BOOL IsButtonCaptured() const { return m_bButtonCaptured; }
    CRect GetButtonRect() const { return m_rectButton; }
    int GetButtonWidth() const { return m_nButtonWidth; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    CBrush& GetBackgroundBrush() { return m_brBackground; }

    virtual void PreparePopupDialog(CWnd* /*pDlg*/) {}
    virtual void ClosePopupDialog(BOOL bOK, LPARAM lParam);
    // The dialog popup went by itself: forget it and repaint the button.
    void OnPopupDialogDestroyed();
    CWnd* GetPopupDialog() const { return m_pPopupDlg; }
    // The button's action; the custom button gives the edit the focus.
    virtual void DoBrowse();
    virtual void DrawBrowseButton(CDC* pDC, CRect rect, BOOL bPressed, BOOL bHot);
    virtual void UpdateBrowseLayout();
    // Tells the owner the text changed through the button: posts EN_CHANGE,
    // then EN_UPDATE.
    virtual void NotifyBrowseUpdate();
    // Whether a typed character may enter the text of a calculator edit.
    virtual BOOL AcceptCalculatorChar(UINT ch);
    // An owner-defined key pressed on the edit's calculator.
    virtual void HandleCalculatorCommand(CZaraCalculator* /*pCalculator*/, UINT /*uiCmd*/) {}
    // A name with wildcard or reserved characters: tells the user and
    // answers whether to open the picker anyway (no).
    virtual BOOL ReportBadFileName(CString& strName);
    virtual BOOL ShouldDrawPrompt();
    virtual void DrawClientText(CDC* pDC, BOOL bDrawPrompt, BOOL bPrintClient = FALSE);
    virtual void DrawFrameButton(CDC* pDC, BOOL bNoClip);
    virtual void FillButtonFace(CDC* pDC, CRect rect);
    // The owner's suggestions for the text (which it reads from the edit);
    // FALSE without an owner or suggestions.
    virtual BOOL QueryAutoCompleteList(const CString& strText, CStringList& lstAutoComplete);
    virtual BOOL CanBrowse();

    // The calculator button: its popup gets these extra standard keys,
    // owner keys (ids from 100) and number format; null and empty leave
    // the calculator's own.
    void SetCalculatorMode(const CStringList* plstAdditionalCommands = nullptr,
                           const CList<UINT, UINT>* plstExtCommands = nullptr, LPCTSTR lpszFormat = nullptr);
    CZaraPopupMenu* GetCalculatorPopup() const { return m_pCalcPopup; }
    // The edit's calculator went: forget it, take the focus back.
    void OnCalculatorClosed();

    // ---- suggestions and in-place completion
    // Replaces an open list by one showing these strings.
    void ShowAutoCompleteList(const CStringList& lstAutoComplete);
    void CloseAutoCompleteList();
    CZaraEditDropDownList* GetAutoCompleteList() const { return m_pAutoCompleteList; }
    // Makes the suggestion list for an edit; null makes the plain one.
    static CZaraEditDropDownList* (*s_pfnMakeAutoCompleteList)(CZaraEdit* pEdit);
    // The list went by itself (a choice, Escape, a click elsewhere).
    void OnAutoCompleteListGone(const CZaraEditDropDownList* pList)
    {
        if (m_pAutoCompleteList == pList)
            m_pAutoCompleteList = nullptr;
    }
    // A string of the list becomes the text, without asking for suggestions;
    // the caret goes to the end.
    void SetTextFromList(const CString& strText);
    // The window that completes typed text in place (a combo box for its
    // edit part); null for none.
    void SetCompletionSource(CZaraComboBox* pSource) { m_pCompletionSource = pSource; }

    BOOL IsInternalScrollBarThemed() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL m_bVisualManagerStyle;
    BOOL m_bOnGlass;
    BOOL m_bSpinBuddy;
    // The dialog the popup button drops down.
    CRuntimeClass* m_pPopupDlgClass = nullptr;
    UINT m_nPopupDlgTemplate = 0;
    BOOL m_bPopupResizable = FALSE;
    BOOL m_bPopupRightAlign = FALSE;
    // The dialogs register how a dialog popup is made for an edit: the
    // popup not yet created, and its dialog object (null for none) with the
    // edit's adaptor attached.
    static CZaraPopupMenu* (*s_pfnMakePopupDialog)(CZaraEdit* pEdit, CRuntimeClass* pDlgClass, UINT nTemplate,
                                                   CWnd*& pDlg);
    CString m_strDefaultExt;
    CString m_strFilter;
    CString m_strInitialFolder;
    DWORD m_dwFileFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    CString m_strFolderTitle;
    UINT m_nFolderFlags = 1;  // only file-system folders
    // Seam for the tests: the window with the focus.
    static HWND(WINAPI* s_pfnGetFocus)();
    // Pickers block, so tests replace them: the open-file picker (TRUE with
    // a chosen path) and the folder browser (none by default: the folder
    // button only focuses the edit).
    static BOOL (*s_pfnPickFile)(ZaraEditFilePick& pick);
    static BOOL (*s_pfnPickFolder)(CWnd* pParent, const CString& strStart, const CString& strTitle, UINT nFlags,
                                   CString& strResult);
    // The plain message box a bad file name falls back to without a balloon.
    static int (*s_pfnMessageBox)(CWnd* pOwner, LPCTSTR lpszText, UINT nType);
    // The library's message box, which a themed edit uses instead; the
    // dialogs register it (null: the plain box).
    static int (*s_pfnLibraryMessageBox)(CWnd* pOwner, LPCTSTR lpszText, UINT nType);

protected:
    void PreSubclassWindow() override;
    BOOL HasButton() const { return m_nBrowseMode != EBM_NONE; }
    BOOL HasFocus() const;
    BOOL IsThemed() const { return m_bVisualManagerStyle; }
    BOOL IsRevealing() const;
    COLORREF BorderColor() const;
    // The border of a bordered edit that is themed, on glass or coloured.
    BOOL DrawBorder(CDC* pDC, BOOL bSpinStrip);
    void RedrawFrame(UINT nFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    void EndButtonPress();
    void LoadImage(CZaraToolBarImages& images, UINT uiHiColorID, UINT uiID, CSize sizeImage, COLORREF clrTransparent);
    void EnsureToolTip();
    void PlaceTool(UINT_PTR nTool, const CRect& rect);
    void RefreshOnGlass();
    BOOL ReadEmpty();
    // A change: completes in place, then opens, keeps or closes the list.
    // FALSE: the owner, asked for suggestions, closed the edit.
    BOOL OnChangeAutoComplete();
    // Leaving the edit: the highlighted suggestion becomes the text and the
    // list goes. FALSE: the parent, told of the text taken, closed the edit.
    BOOL TakeAutoCompleteSelection();
    void BrowseCalculator();
    // The calculator and the dialog dropped down from the button go with the
    // edit: both hold a pointer to it.
    void CloseBrowsePopups();
    void BrowseFile();
    void BrowsePopupDialog();
    void BrowseFolder();
    // A path chosen through a picker becomes the text when it differs.
    // FALSE when the change notice ended the edit.
    BOOL TakeBrowsedPath(const CString& strPath);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnRecalcFrame(WPARAM, LPARAM);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnChange();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnDestroy();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnToolTipText(UINT nId, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    COLORREF m_clrBackground;
    COLORREF m_clrText;
    COLORREF m_clrPromptDefault;
    COLORREF m_clrBorder;
    COLORREF m_clrBorderFocused;
    CBrush m_brBackground;
    CRect m_rectButton;
    BOOL m_bButtonPressed;
    BOOL m_bButtonHot;
    BOOL m_bButtonCaptured;
    EditBrowseMode m_nBrowseMode;
    CZaraToolBarImages m_imgButton;
    BOOL m_bStockImages;
    CSize m_sizeImage;
    CString m_strButtonLabel;
    int m_nButtonWidth;
    BOOL m_bSearchBox;
    BOOL m_bHasPrompt;
    CString m_strPrompt;
    COLORREF m_clrPrompt;
    CString m_strNotice;
    COLORREF m_clrNotice;
    CZaraToolBarImages m_imgSearch;
    CZaraToolBarImages m_imgClear;
    BOOL m_bEmpty;
    CToolTipCtrl* m_pToolTip;
    BOOL m_bPromptClipped;
    CString m_strButtonTip;
    CString m_strButtonTipDescription;
    BOOL m_bPrinting;
    BOOL m_bNoBrowseReadOnly;
    BOOL m_bLayoutPending;
    CWnd* m_pPopupDlg;
    CZaraPopupMenu* m_pCalcPopup;  // not owned: the popup deletes itself
    CStringList m_lstCalcCommands;
    CList<UINT, UINT> m_lstCalcExtCommands;
    CString m_strCalcFormat;
    BOOL m_bWholeControlButton;
    CRect m_rectButtonHot;
    BOOL m_bRevealByPasswordChar;
    WCHAR m_chPassword;
    CZaraEditDropDownList* m_pAutoCompleteList;
    BOOL m_bSettingFromList;
    BOOL m_bLastKeyPrintable;
    CZaraComboBox* m_pCompletionSource;
};
