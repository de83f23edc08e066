/*
 * Fills and shows the modal About box. RunAboutBox builds the dialog on the stack, and
 * OnInitDialog puts the texts, links, bold font and background in place once. The two rules are no
 * controls: they are drawn again on each WM_PAINT.
 */
#include "CDlgAbout.h"

#include "ArdmoorResource.h"
#include "CZaraGlobalData.h"
#include "WizardNames.h"

IMPLEMENT_DYNAMIC(CDlgAbout, CZaraDialog)

BEGIN_MESSAGE_MAP(CDlgAbout, CZaraDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CDlgAbout::CDlgAbout(CWnd* pParent) : CZaraDialog(IDD_ABOUT, pParent) {}

void CDlgAbout::DoDataExchange(CDataExchange* pDX)
{
    CZaraDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_NAME, m_Name);
    DDX_Control(pDX, IDC_ABOUT_VERSION, m_Version);
    DDX_Control(pDX, IDC_ABOUT_LEGAL, m_Legal);
    DDX_Control(pDX, IDC_ABOUT_WEB, m_WebSite);
    DDX_Control(pDX, IDC_ABOUT_SUPPORT, m_Support);
    DDX_Control(pDX, IDC_ABOUT_SALES, m_Sales);
}

BOOL CDlgAbout::OnInitDialog()
{
    // Must run first: it calls DoDataExchange, and until that has bound the members they have no
    // window to take a text.
    CZaraDialog::OnInitDialog();
    SetWindowText(CString(L"About ") + wizard::kDisplayName);

    m_WebSite.SetWindowText(wizard::kAboutWebSite);
    m_WebSite.SetURL(wizard::kAboutWebSite);
    struct MailLink {
        CZaraURLLinkButton& link;
        const wchar_t* address;
    } mails[] = {{m_Support, wizard::kAboutSupport}, {m_Sales, wizard::kAboutSales}};
    // The label shows the bare address, while the mail scheme is set apart as a prefix.
    for (MailLink& mail : mails) {
        mail.link.SetWindowText(mail.address);
        mail.link.SetURL(mail.address);
        mail.link.SetURLPrefix(wizard::kMailPrefix);
    }

    struct Line {
        CZaraStatic& label;
        const wchar_t* text;
    } lines[] = {{m_Name, wizard::kDisplayName}, {m_Version, wizard::kAboutVersion}, {m_Legal, wizard::kAboutLegal}};
    for (Line& line : lines) {
        line.label.SetWindowText(line.text);
        line.label.SetFont(&g_globalData.m_fontBold, TRUE);
    }

    SetBackgroundImage(IDB_ABOUT_BACKGROUND, BACKGR_TILE, TRUE);
    return TRUE;
}

void CDlgAbout::OnPaint()
{
    // Constructing the paint context triggers any pending background erase, so the rules are drawn
    // after it.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    DrawLines(&dc, client);
}

void CDlgAbout::DrawLines(CDC* pDC, const CRect& client)
{
    // In a client area 300 high the rules lie at 300 / 2 + 10 = 160 and 300 - 50 = 250.
    for (int y : {client.Height() / 2 + 10, client.Height() - 50}) {
        pDC->MoveTo(170, y);
        pDC->LineTo(client.right, y);
    }
}

namespace wizard {

INT_PTR RunAboutBox(CWnd* pParent)
{
    CDlgAbout dialog(pParent);
    return dialog.DoModal();
}

}  // namespace wizard
