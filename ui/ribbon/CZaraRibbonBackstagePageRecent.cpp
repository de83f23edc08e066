/*
 * Runs a backstage page that lists recent documents and, if the options ask for it, recent places
 * beside them. The base dialog's start-up attaches the two list members to their controls;
 * OnInitDialog then fills the lists and sets how they follow a resize. The page draws the list
 * headings itself, using the label controls only for position and text, through one routine shared
 * by normal painting and WM_PRINTCLIENT. The option bits steer both set-up and drawing, but the
 * layout reads them only once, so they must be set before the dialog is created.
 */
#include "CZaraRibbonBackstagePageRecent.h"

#include "CZaraControlsLayout.h"
#include "CZaraVisualManager.h"
#include "ZaraCaptionFonts.h"
#include "ZaraRibbonResource.h"

IMPLEMENT_DYNCREATE(CZaraRibbonBackstagePageRecent, CZaraDialog)

BEGIN_MESSAGE_MAP(CZaraRibbonBackstagePageRecent, CZaraDialog)
ON_WM_PAINT()
ON_MESSAGE(WM_PRINTCLIENT, &CZaraRibbonBackstagePageRecent::OnPrintClient)
END_MESSAGE_MAP()

CZaraRibbonBackstagePageRecent::CZaraRibbonBackstagePageRecent(UINT nIDTemplate, CWnd* pParent)
    : CZaraDialog(nIDTemplate != 0 ? nIDTemplate : IDD_ZARA_RIBBON_BACKSTAGE_RECENT, pParent),
      m_nOptions(kShowPlaces | kShowPins)
{
    m_bUseLibraryResources = TRUE;
    m_wndRecentPlaces.SetFoldersMode(TRUE);
    EnableLayout(TRUE, nullptr, FALSE);
}

CZaraRibbonBackstagePageRecent::~CZaraRibbonBackstagePageRecent() = default;

void CZaraRibbonBackstagePageRecent::DoDataExchange(CDataExchange* pDX)
{
    CZaraDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZARA_RIBBON_RECENT_DOCS, m_wndRecentDocs);
    DDX_Control(pDX, IDC_ZARA_RIBBON_RECENT_PLACES, m_wndRecentPlaces);
}

void CZaraRibbonBackstagePageRecent::HideControl(UINT nID)
{
    if (CWnd* pWnd = GetDlgItem(nID)) {
        // Hiding alone would leave the control enabled; a disabled one can't take keyboard focus
        // either.
        pWnd->EnableWindow(FALSE);
        pWnd->ShowWindow(SW_HIDE);
    }
}

BOOL CZaraRibbonBackstagePageRecent::OnInitDialog()
{
    // Must come first: the base call runs DoDataExchange, and until then the list members have no
    // window to fill.
    CZaraDialog::OnInitDialog();
    const BOOL bPins = (m_nOptions & kShowPins) != 0;
    m_wndRecentDocs.EnablePins(bPins);
    m_wndRecentDocs.Fill(nullptr);

    CZaraControlsLayout* pLayout = GetLayout();
    using L = CZaraControlsLayout;
    if ((m_nOptions & kShowPlaces) != 0) {
        if (pLayout != nullptr) {
            // The two columns share extra width equally: if the page grows by 100 pixels, the
            // documents list widens by 50, while the places list moves right by 50 and widens by
            // 50.
            pLayout->AddAnchor(IDC_ZARA_RIBBON_RECENT_DOCS, L::MoveNone, L::SizeBoth, CPoint(100, 100), CPoint(50, 100));
            pLayout->AddAnchor(IDC_ZARA_RIBBON_RECENT_DOCS_LINE, L::MoveNone, L::SizeHorz, CPoint(100, 100),
                               CPoint(50, 100));
            pLayout->AddAnchor(IDC_ZARA_RIBBON_RECENT_PLACES_LABEL, L::MoveHorz, L::SizeNone, CPoint(50, 100));
            pLayout->AddAnchor(IDC_ZARA_RIBBON_RECENT_PLACES_LINE, L::MoveHorz, L::SizeHorz, CPoint(50, 100),
                               CPoint(50, 100));
            pLayout->AddAnchor(IDC_ZARA_RIBBON_RECENT_PLACES, L::MoveHorz, L::SizeBoth, CPoint(50, 100),
                               CPoint(50, 100));
            pLayout->AddAnchor(IDC_ZARA_RIBBON_RECENT_DIVIDER, L::MoveHorz, L::SizeVert, CPoint(50, 100));
        }
        m_wndRecentPlaces.EnablePins(bPins);
        m_wndRecentPlaces.Fill(nullptr);
    } else {
        CRect rectPlaces;
        m_wndRecentPlaces.GetWindowRect(rectPlaces);
        ScreenToClient(rectPlaces);
        for (UINT nID : {IDC_ZARA_RIBBON_RECENT_DOCS, IDC_ZARA_RIBBON_RECENT_DOCS_LINE}) {
            CWnd* pWnd = GetDlgItem(nID);
            if (pWnd == nullptr)
                continue;
            CRect rect;
            pWnd->GetWindowRect(rect);
            ScreenToClient(rect);
            // Stretches the documents list and its line to the right edge of the unused places
            // list. With a left edge at 10 and a places right edge at 400, the width becomes 390;
            // SWP_NOMOVE makes the zero position ignored.
            pWnd->SetWindowPos(nullptr, 0, 0, rectPlaces.right - rect.left, rect.Height(),
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (pLayout != nullptr) {
            pLayout->AddAnchor(IDC_ZARA_RIBBON_RECENT_DOCS, L::MoveNone, L::SizeBoth);
            pLayout->AddAnchor(IDC_ZARA_RIBBON_RECENT_DOCS_LINE, L::MoveNone, L::SizeHorz);
        }
        for (UINT nID : {IDC_ZARA_RIBBON_RECENT_PLACES_LABEL, IDC_ZARA_RIBBON_RECENT_PLACES_LINE,
                         IDC_ZARA_RIBBON_RECENT_PLACES, IDC_ZARA_RIBBON_RECENT_DIVIDER})
            HideControl(nID);
    }
    return TRUE;
}

void CZaraRibbonBackstagePageRecent::DrawHeadings(CDC* pDC)
{
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&zara::MediumCaptionFont());
    const COLORREF clrOld = pDC->SetTextColor(CZaraVisualManager::GetInstance()->GetBackstagePageTextColor());
    for (UINT nID : {IDC_ZARA_RIBBON_RECENT_DOCS_LABEL, IDC_ZARA_RIBBON_RECENT_PLACES_LABEL}) {
        // The hidden places label still exists and GetDlgItem would find it, so the option has to
        // be tested here.
        if (nID == IDC_ZARA_RIBBON_RECENT_PLACES_LABEL && (m_nOptions & kShowPlaces) == 0)
            continue;
        CWnd* pLabel = GetDlgItem(nID);
        if (pLabel == nullptr)
            continue;
        CRect rect;
        pLabel->GetWindowRect(rect);
        ScreenToClient(rect);
        CString strText;
        pLabel->GetWindowText(strText);
        pDC->DrawText(strText, rect, DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
    }
    // The device context may belong to the WM_PRINTCLIENT sender, so colour, font and background
    // mode go back as they were.
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
}

void CZaraRibbonBackstagePageRecent::OnPaint()
{
    CPaintDC dc(this);
    DrawHeadings(&dc);
}

LRESULT CZaraRibbonBackstagePageRecent::OnPrintClient(WPARAM wp, LPARAM lp)
{
    // The sender's device context arrives in wp and is only borrowed; without PRF_CLIENT nothing
    // is drawn.
    if ((lp & PRF_CLIENT) != 0) {
        if (CDC* pDC = CDC::FromHandle((HDC)wp))
            DrawHeadings(pDC);
    }
    return 0;
}
