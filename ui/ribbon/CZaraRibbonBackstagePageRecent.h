#pragma once
// The recent page of the backstage view: the recent documents and, beside
// them, the folders they live in, under headings the page paints itself.

#include "CZaraDialog.h"
#include "CZaraRecentFilesListBox.h"

class CZaraRibbonBackstagePageRecent : public CZaraDialog {
    DECLARE_DYNCREATE(CZaraRibbonBackstagePageRecent)
public:
    static constexpr UINT kShowPlaces = 0x1;
    static constexpr UINT kShowPins = 0x2;

    explicit CZaraRibbonBackstagePageRecent(UINT nIDTemplate = 0, CWnd* pParent = nullptr);
    ~CZaraRibbonBackstagePageRecent() override;

    // Bit 0 shows the recent places, bit 1 the pins of both lists.
    void SetOptions(UINT nOptions) { m_nOptions = nOptions; }
    UINT GetOptions() const { return m_nOptions; }

    CZaraRecentFilesListBox m_wndRecentDocs;
    CZaraRecentFilesListBox m_wndRecentPlaces;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()

    void DrawHeadings(CDC* pDC);
    void HideControl(UINT nID);

    UINT m_nOptions;
};
