#pragma once
// The wizard: a child dialog holding three pages, a step picture above them,
// Back, Next and Cancel/Stop below them on a coloured band, and the Notes
// session of the whole wizard.

#include <afxwin.h>

#include "CZaraButton.h"
#include "CZaraDialog.h"
#include "SessionContext.h"

class CDlgCustum;
class CDlgImage;
class CDlgOptionsPage;
class CDlgSourcePage;
class IWizardMergeState;

class CVSMainSheet : public CZaraDialog {
    DECLARE_DYNAMIC(CVSMainSheet)
public:
    enum { PAGE_SOURCE = 0, PAGE_OPTIONS = 1, PAGE_STATUS = 2, PAGE_COUNT = 3 };

    explicit CVSMainSheet(CWnd* pParent = nullptr);
    // Ends a started Notes session, then frees the pages.
    ~CVSMainSheet() override;

    // Takes the page for a slot (before the sheet's window is created); the
    // sheet creates it as its child and frees it.
    void SetPage(int nIndex, CDlgCustum* pPage);
    CDlgCustum* GetPage(int nIndex) const;
    CDlgSourcePage* GetSourcePage() const;
    CDlgOptionsPage* GetOptionsPage() const;
    CDlgImage* GetPicture(int nIndex) const;
    // The status page registers itself here; none: no merge runs.
    void SetMergeState(IWizardMergeState* pState) { m_pMergeState = pState; }
    IWizardMergeState* GetMergeState() const { return m_pMergeState; }
    bool IsMergeRunning() const;

    SessionContext& GetSessionContext() { return m_Session; }
    int GetCurrentPage() const { return m_nCurrentPage; }
    BOOL IsLastPage() const { return m_bLastPage; }
    const CString& GetPageTitle() const { return m_strTitle; }
    CButton& GetBackButton() { return m_btnBack; }
    CButton& GetNextButton() { return m_btnNext; }
    CButton& GetCancelButton() { return m_btnCancel; }

    // Shows the page of the current index.
    void PageSwitch();
    int QueryPageBack();
    int QueryPageNext();
    BOOL CanGoNext() const;
    afx_msg void OnPageBack();
    afx_msg void OnPageNext();
    afx_msg void OnStopOrCancel();
    // Both 0: the client size. The third button reads "Stop" on the status
    // page and "Cancel" on the others.
    void LayoutButtons(int nWidth, int nHeight);
    void ShowStepPicture();
    void DeletePages();

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg LRESULT OnShowPage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void InvalidateLeftPane();
    // The band behind the buttons, outlined with the default pen.
    void DrawBand(CDC& dc);

    SessionContext m_Session;
    CZaraButton m_btnBack;
    CZaraButton m_btnNext;
    CZaraButton m_btnCancel;
    BOOL m_bInitialized;
    int m_nCurrentPage;
    int m_nPreviousPage;
    int m_nPageCount;
    BOOL m_bLastPage;
    int m_nButtonHeight;
    int m_nButtonWidth;
    int m_nGap;
    CDlgCustum* m_pPages[PAGE_COUNT];
    CDlgImage* m_pPictures[PAGE_COUNT];
    CString m_strTitle;
    IWizardMergeState* m_pMergeState;
};
