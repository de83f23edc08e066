#pragma once
// The About box: the program's name, version and legal line in bold, three
// links (web site, support and sales mail) over a tiled picture.

#include "CZaraDialog.h"
#include "CZaraStatic.h"
#include "CZaraURLLinkButton.h"

namespace wizard {

constexpr const wchar_t kAboutVersion[] = L"Version: 20.1";
constexpr const wchar_t kAboutLegal[] = L"Copyright (C) 2026 Kavrel Tolvane. All rights reserved.";
// A reserved example domain: no link here reaches anyone real.
constexpr const wchar_t kAboutWebSite[] = L"https://www.example.com/ardmoor";
constexpr const wchar_t kAboutSupport[] = L"support@example.com";
constexpr const wchar_t kAboutSales[] = L"sales@example.com";
constexpr const wchar_t kMailPrefix[] = L"mailto:";

}  // namespace wizard

class CDlgAbout : public CZaraDialog {
    DECLARE_DYNAMIC(CDlgAbout)
public:
    explicit CDlgAbout(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // The two rules across the picture, with the device context's pen.
    static void DrawLines(CDC* pDC, const CRect& client);

    CZaraStatic m_Name;
    CZaraStatic m_Version;
    CZaraStatic m_Legal;
    CZaraURLLinkButton m_WebSite;
    CZaraURLLinkButton m_Support;
    CZaraURLLinkButton m_Sales;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

namespace wizard {

// Runs the About box over the given window; what the About command does.
INT_PTR RunAboutBox(CWnd* pParent);

}  // namespace wizard
