/*
 * Runs the wizard as a small state machine over a page index. The buttons or a posted
 * WM_WIZ_SHOWPAGE change m_nCurrentPage, and PageSwitch then brings pages, title, captions, layout
 * and step picture into line with it. Before a step forward the current page is asked by a sent
 * message and may refuse. The Next button's caption and the page title are also state: other
 * methods read them back to decide what to do. Pages and pictures are heap objects made in the
 * constructor, given windows in OnInitDialog and freed by DeletePages.
 */
#include "CVSMainSheet.h"

#include "CZaraAliveCheck.h"

#include "ArdmoorResource.h"
#include "afxres.h"
#include "CDlgCustum.h"
#include "CDlgImage.h"
#include "CDlgOptionsPage.h"
#include "CDlgSourcePage.h"
#include "CDlgStatusPage.h"
#include "IWizardMergeState.h"
#include "WizardMessages.h"

namespace {

const wchar_t kTitleSource[] = L"Select NSF File";
const wchar_t kTitleOptions[] = L"Select Operations";
const wchar_t kTitleStatus[] = L"Merge Status";
const COLORREF kBandColor = RGB(0, 128, 192);
const int kBandHeight = 50;
const UINT kMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE;

}  // namespace

IMPLEMENT_DYNAMIC(CVSMainSheet, CZaraDialog)

BEGIN_MESSAGE_MAP(CVSMainSheet, CZaraDialog)
    ON_MESSAGE(WM_WIZ_SHOWPAGE, &CVSMainSheet::OnShowPage)
    ON_BN_CLICKED(IDC_WIZ_BACK, &CVSMainSheet::OnPageBack)
    ON_BN_CLICKED(IDC_WIZ_NEXT, &CVSMainSheet::OnPageNext)
    ON_BN_CLICKED(IDC_WIZ_CANCEL, &CVSMainSheet::OnStopOrCancel)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CVSMainSheet::OnPrintClient)
END_MESSAGE_MAP()

CVSMainSheet::CVSMainSheet(CWnd* pParent)
    : CZaraDialog(IDD_WIZARD_SHEET, pParent), m_bInitialized(FALSE), m_nCurrentPage(0), m_nPreviousPage(-1),
      m_nPageCount(PAGE_COUNT), m_bLastPage(FALSE), m_nButtonHeight(25), m_nButtonWidth(100), m_nGap(10),
      m_pPages{}, m_pPictures{}, m_pMergeState(nullptr)
{
    m_pPages[PAGE_SOURCE] = new CDlgSourcePage(this);
    m_pPages[PAGE_OPTIONS] = new CDlgOptionsPage(this);
    m_pPages[PAGE_STATUS] = new CDlgStatusPage(this);
    for (CDlgImage*& pPicture : m_pPictures)
        pPicture = new CDlgImage(this);
}

CVSMainSheet::~CVSMainSheet()
{
    if (m_Session.started)
        engine::EndNotesSession(m_Session);
    DeletePages();
}

void CVSMainSheet::SetPage(int nIndex, CDlgCustum* pPage)
{
    // With a bad index the sheet does not take the page, so it stays the caller's to free.
    if (nIndex < 0 || nIndex >= PAGE_COUNT)
        return;
    if (m_pPages[nIndex]) {
        m_pPages[nIndex]->DestroyWindow();
        delete m_pPages[nIndex];
    }
    m_pPages[nIndex] = pPage;
    // Before the sheet has a window the page is only stored, and OnInitDialog creates it. Null
    // leaves the slot empty, which the other methods allow for.
    if (pPage && GetSafeHwnd())
        pPage->Create(pPage->GetTemplateName(), this);
}

CDlgCustum* CVSMainSheet::GetPage(int nIndex) const
{
    return nIndex >= 0 && nIndex < PAGE_COUNT ? m_pPages[nIndex] : nullptr;
}

CDlgSourcePage* CVSMainSheet::GetSourcePage() const
{
    // Null when SetPage has put a page of another class in this slot.
    return dynamic_cast<CDlgSourcePage*>(m_pPages[PAGE_SOURCE]);
}

CDlgOptionsPage* CVSMainSheet::GetOptionsPage() const
{
    return dynamic_cast<CDlgOptionsPage*>(m_pPages[PAGE_OPTIONS]);
}

CDlgImage* CVSMainSheet::GetPicture(int nIndex) const
{
    return nIndex >= 0 && nIndex < PAGE_COUNT ? m_pPictures[nIndex] : nullptr;
}

bool CVSMainSheet::IsMergeRunning() const { return m_pMergeState && m_pMergeState->IsMergeRunning(); }

void CVSMainSheet::DoDataExchange(CDataExchange* pDX)
{
    CZaraDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIZ_BACK, m_btnBack);
    DDX_Control(pDX, IDC_WIZ_NEXT, m_btnNext);
    DDX_Control(pDX, IDC_WIZ_CANCEL, m_btnCancel);
}

BOOL CVSMainSheet::OnInitDialog()
{
    CZaraDialog::OnInitDialog();
    SetBackgroundColor(RGB(255, 255, 255), TRUE);
    for (CDlgCustum* pPage : m_pPages) {
        if (pPage)
            pPage->Create(pPage->GetTemplateName(), this);
    }
    // Listed in page order, since the same index picks the bitmap, the page and the title.
    const UINT bitmaps[PAGE_COUNT] = {IDB_STEP_SOURCE, IDB_STEP_OPTIONS, IDB_STEP_STATUS};
    for (int i = 0; i < PAGE_COUNT; ++i) {
        m_pPictures[i]->SetBitmapId(bitmaps[i]);
        m_pPictures[i]->Create(IDD_STEP_IMAGE, this);
    }
    // Set only after the children are created: OnSize ignores earlier sizes, when there is nothing
    // to lay out yet.
    m_bInitialized = TRUE;
    m_btnCancel.SetWindowText(L"Cancel");
    m_btnBack.SetWindowText(L"<Back");
    m_btnNext.SetWindowText(L"Next>");
    // Posted rather than called, so the first page is shown from the message loop, after this
    // handler has returned.
    PostMessage(WM_WIZ_SHOWPAGE, 0, 0);
    return TRUE;
}

LRESULT CVSMainSheet::OnShowPage(WPARAM wParam, LPARAM)
{
    // -1 asks for no page: the current one stays and the reply is 1 instead of 0.
    if ((int)wParam == -1)
        return 1;
    ::Sleep(100);
    m_nCurrentPage = (int)wParam;
    PageSwitch();
    return 0;
}

void CVSMainSheet::PageSwitch()
{
    // m_nPreviousPage starts at -1, so the first request for page 0 gets past this test, while a
    // repeated request for the shown page does nothing.
    if (m_nCurrentPage == m_nPreviousPage)
        return;
    m_bLastPage = FALSE;
    for (CDlgCustum* pPage : m_pPages) {
        if (pPage && pPage->GetSafeHwnd())
            pPage->ShowWindow(SW_HIDE);
    }
    m_btnNext.SetWindowText(L"Next>");
    const wchar_t* titles[PAGE_COUNT] = {kTitleSource, kTitleOptions, kTitleStatus};
    if (m_nCurrentPage >= 0 && m_nCurrentPage < PAGE_COUNT) {
        m_strTitle = titles[m_nCurrentPage];
        CDlgCustum* pPage = m_pPages[m_nCurrentPage];
        if (pPage && pPage->GetSafeHwnd()) {
            pPage->ShowWindow(SW_SHOW);
            // Posted, so the page handles its activation after the rest of this switch, including
            // the layout and the picture, is done.
            pPage->PostMessage(WM_WIZ_PAGEACTIVATED, 0, 0);
        }
        if (m_nCurrentPage == PAGE_STATUS) {
            m_bLastPage = TRUE;
            m_btnNext.SetWindowText(L"Finish");
        }
    }
    // The zeros make it measure the client area. It must follow the setting of m_bLastPage, which
    // decides whether the third button is named "Stop" or "Cancel".
    LayoutButtons(0, 0);
    m_nPreviousPage = m_nCurrentPage;
    InvalidateLeftPane();
    m_btnBack.EnableWindow(m_nCurrentPage != 0);
    ShowStepPicture();
}

// The sheet sits in the splitter's right pane; the banner's pane is the first.
void CVSMainSheet::InvalidateLeftPane()
{
    CWnd* pView = GetParent();
    CWnd* pSplitter = pView ? pView->GetParent() : nullptr;
    CWnd* pLeft = pSplitter ? pSplitter->GetDlgItem(AFX_IDW_PANE_FIRST) : nullptr;
    if (pLeft && pLeft != pView)
        pLeft->Invalidate(TRUE);
}

// Finds the picture by comparing m_strTitle with the page titles, so the title must be set first.
// "Select Operations" matches index 1 and shows m_pPictures[1].
void CVSMainSheet::ShowStepPicture()
{
    const wchar_t* titles[PAGE_COUNT] = {kTitleSource, kTitleOptions, kTitleStatus};
    for (CDlgImage* pPicture : m_pPictures) {
        if (pPicture && pPicture->GetSafeHwnd())
            pPicture->ShowWindow(SW_HIDE);
    }
    for (int i = 0; i < PAGE_COUNT; ++i) {
        if (m_strTitle == titles[i] && m_pPictures[i] && m_pPictures[i]->GetSafeHwnd())
            m_pPictures[i]->ShowWindow(SW_SHOW);
    }
}

int CVSMainSheet::QueryPageBack()
{
    CDlgCustum* pPage = GetPage(m_nCurrentPage);
    // The page is told of the step back, but its reply is not used: the result is 0 in every case,
    // so a page cannot refuse.
    if (pPage && pPage->GetSafeHwnd())
        pPage->SendMessage(WM_WIZ_QUERYBACK, 0, 0);
    return 0;
}

int CVSMainSheet::QueryPageNext()
{
    if (m_nCurrentPage < 0 || m_nCurrentPage >= PAGE_COUNT)
        return 1;
    CDlgCustum* pPage = m_pPages[m_nCurrentPage];
    // An empty slot has nothing to object.
    if (!pPage || !pPage->GetSafeHwnd())
        return 0;
    // Sent, not posted, because the caller needs the answer before it moves. 0 lets the wizard go
    // on and any other value keeps the page.
    return (int)pPage->SendMessage(WM_WIZ_QUERYNEXT, 0, 0);
}

BOOL CVSMainSheet::CanGoNext() const
{
    if (m_nCurrentPage == PAGE_STATUS && IsMergeRunning())
        return FALSE;
    CString text;
    // The caption tells the state: PageSwitch writes "Finish" on the status page. A changed or
    // translated caption must be changed here and in OnPageNext as well.
    m_btnNext.GetWindowText(text);
    text.MakeLower();
    if (text == L"finish")
        return FALSE;
    return m_nCurrentPage + 1 != m_nPageCount;
}

void CVSMainSheet::OnPageBack()
{
    // A confirmed stop leaves this button disabled, so a click on Back enables it again, even when
    // the page does not change.
    m_btnCancel.EnableWindow(TRUE);
    if (m_nCurrentPage != 0 && QueryPageBack() == 0) {
        --m_nCurrentPage;
        PageSwitch();
    }
}

void CVSMainSheet::OnPageNext()
{
    CString text;
    m_btnNext.GetWindowText(text);
    text.MakeLower();
    // "Finish" starts the wizard over at the first page without asking the status page.
    if (text == L"finish") {
        m_nCurrentPage = 0;
        PageSwitch();
        return;
    }
    if (m_nCurrentPage + 1 != m_nPageCount && QueryPageNext() == 0) {
        ++m_nCurrentPage;
        PageSwitch();
    }
}

void CVSMainSheet::OnStopOrCancel()
{
    if (m_nCurrentPage == PAGE_STATUS && IsMergeRunning()) {
        m_btnCancel.EnableWindow(FALSE);
        // The merge is paused while the question is open; the answer then either stops it or sets
        // it running again.
        m_pMergeState->SetMergeRunState(MRS_PAUSE);
        // The question's loop may run the merge's end and then a close of
        // the wizard, which frees this sheet; a merge that ended meanwhile
        // has restored the buttons and the run state itself.
        const CZaraAliveCheck alive(this);
        const int nAnswer = MessageBox(L"Are you sure you want to stop the current process?", L"Confirmation", MB_YESNO);
        // The alive check has to come first, since IsMergeRunning reads members of a sheet that
        // may be gone.
        if (alive.IsGone() || !IsMergeRunning())
            return;
        if (nAnswer == IDYES) {
            m_pMergeState->SetMergeRunState(MRS_STOP);
        } else {
            m_btnCancel.EnableWindow(TRUE);
            m_pMergeState->SetMergeRunState(MRS_RUN);
        }
        return;
    }
    // With no merge to stop, the button asks the main window to close. The message is posted so
    // that this handler has returned before a close can free the sheet.
    CWnd* pMain = AfxGetMainWnd();
    if (pMain && pMain->GetSafeHwnd() && pMain != this)
        pMain->PostMessage(WM_CLOSE);
}

void CVSMainSheet::LayoutButtons(int nWidth, int nHeight)
{
    if (nWidth == 0 && nHeight == 0) {
        CRect rect;
        GetClientRect(rect);
        nWidth = rect.Width();
        nHeight = rect.Height();
    }
    // The buttons are placed from the right edge inwards. A client of 600 x 400 gives top 400 - 25
    // - 10 = 365, with Cancel at x 490, Next at 380 and Back at 270.
    const int top = nHeight - m_nButtonHeight - m_nGap;
    m_btnCancel.SetWindowPos(nullptr, nWidth - m_nButtonWidth - m_nGap, top, m_nButtonWidth, m_nButtonHeight,
                             kMoveFlags);
    m_btnNext.SetWindowPos(nullptr, nWidth - 2 * m_nButtonWidth - 2 * m_nGap, top, m_nButtonWidth, m_nButtonHeight,
                           kMoveFlags);
    m_btnBack.SetWindowPos(nullptr, nWidth - 3 * m_nButtonWidth - 3 * m_nGap, top, m_nButtonWidth, m_nButtonHeight,
                           kMoveFlags);
    // Named after the page alone: the status page renames it while its
    // merge runs and when it ends, and a later layout names it again.
    m_btnCancel.SetWindowText(m_bLastPage ? L"Stop" : L"Cancel");
}

void CVSMainSheet::OnSize(UINT nType, int cx, int cy)
{
    CZaraDialog::OnSize(nType, cx, cy);
    if (!m_bInitialized)
        return;
    LayoutButtons(cx, cy);
    CRect client;
    GetClientRect(client);
    int pictureHeight = 0;
    // The first picture's present height serves for all of them: pictures are stretched in width
    // only, and the pages start 10 below. Without a picture window the height counts as 0.
    if (m_pPictures[0] && m_pPictures[0]->GetSafeHwnd()) {
        CRect rect;
        m_pPictures[0]->GetWindowRect(rect);
        pictureHeight = rect.Height();
    }
    for (CDlgImage* pPicture : m_pPictures) {
        if (pPicture && pPicture->GetSafeHwnd())
            pPicture->SetWindowPos(nullptr, client.left, client.top, client.Width(), pictureHeight, kMoveFlags);
    }
    for (CDlgCustum* pPage : m_pPages) {
        if (pPage && pPage->GetSafeHwnd())
            pPage->SetWindowPos(nullptr, client.left, pictureHeight + 10, client.Width(), client.Height() - 100 + 10,
                                kMoveFlags);
    }
}

void CVSMainSheet::OnPaint()
{
    CPaintDC dc(this);
    DrawBand(dc);
}

// Printing the client (a parent's snapshot, a test's DIB) shows the band too.
LRESULT CVSMainSheet::OnPrintClient(WPARAM wParam, LPARAM)
{
    CDC* pDC = CDC::FromHandle((HDC)wParam);
    if (pDC)
        DrawBand(*pDC);
    return 0;
}

void CVSMainSheet::DrawBand(CDC& dc)
{
    CRect client;
    GetClientRect(client);
    CBrush band(kBandColor);
    CBrush* pOld = dc.SelectObject(&band);
    // The band is the bottom 50 units at full width: in a client 400 high it runs from 350 to 400,
    // behind buttons that span 365 to 390.
    dc.Rectangle(0, client.Height() - kBandHeight, client.Width(), client.Height());
    // The old brush goes back before the band brush is destroyed, as GDI must not delete an object
    // still selected into a DC.
    dc.SelectObject(pOld);
}

void CVSMainSheet::DeletePages()
{
    for (CDlgCustum*& pPage : m_pPages) {
        if (!pPage)
            continue;
        // The window goes first, while the page object is still whole to handle its last messages.
        // Clearing the pointer lets this method run twice without harm.
        pPage->DestroyWindow();
        delete pPage;
        pPage = nullptr;
    }
    for (CDlgImage*& pPicture : m_pPictures) {
        if (!pPicture)
            continue;
        pPicture->DestroyWindow();
        delete pPicture;
        pPicture = nullptr;
    }
}
