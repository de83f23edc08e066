#pragma once
// The print page of the backstage view: a live preview of the active view's
// first pages on the right and, on the left, Print, the copies, the printer
// with its status, the page range, collation, orientation and paper. The
// settings live in the preview's print dialog data, so the preview follows
// each change; Print stores the range in CZaraPrintInfo, closes the view and
// has the view printed once the page is gone.

#include "CZaraButton.h"
#include "CZaraDialog.h"
#include "CZaraEdit.h"
#include "CZaraRibbonComboGalleryCtrl.h"
#include "CZaraSliderCtrl.h"
#include "CZaraSpinButtonCtrl.h"
#include "CZaraStatic.h"
#include "CZaraURLLinkButton.h"

#include <afxext.h>
#include <winspool.h>

class CZaraPrintPreviewCtrl;
class CZaraRibbonBackstageView;

class CZaraRibbonBackstagePagePrint : public CZaraDialog {
    DECLARE_DYNCREATE(CZaraRibbonBackstagePagePrint)
public:
    struct XPrinterInfo {
        CString strServerName;
        CString strPrinterName;
        CString strPortName;
        CString strDriverName;
        DWORD dwAttributes = 0;
        DWORD dwStatus = 0;

        // "name" or "name on server", then "\n" and the status.
        CString GetDisplayText() const;
        CString GetStatusText() const;
    };
    struct XPaperInfo {
        WORD nPaper = 0;
        CString strName;
        int nWidth = 0;   // tenths of a millimetre
        int nHeight = 0;

        CString GetDisplayText() const;
    };

    // The spooler's services the page uses; tests put pretend printers in.
    struct PrinterServices {
        BOOL(WINAPI* pfnEnumPrinters)(DWORD, LPWSTR, DWORD, LPBYTE, DWORD, LPDWORD, LPDWORD);
        BOOL(WINAPI* pfnGetDefaultPrinter)(LPWSTR, LPDWORD);
        int(WINAPI* pfnDeviceCapabilities)(LPCWSTR, LPCWSTR, WORD, LPWSTR, const DEVMODEW*);
        BOOL(WINAPI* pfnOpenPrinter)(LPWSTR, LPHANDLE, LPPRINTER_DEFAULTSW);
        BOOL(WINAPI* pfnClosePrinter)(HANDLE);
        LONG(WINAPI* pfnDocumentProperties)(HWND, HANDLE, LPWSTR, PDEVMODEW, PDEVMODEW, DWORD);
    };
    static PrinterServices s_printer;

    explicit CZaraRibbonBackstagePagePrint(UINT nIDTemplate = 0, CWnd* pParent = nullptr);
    ~CZaraRibbonBackstagePagePrint() override;

    void SetMaxZoom(int nZoom) { m_nMaxZoom = nZoom; }
    int GetMaxZoom() const { return m_nMaxZoom; }
    // The print dialog data of the preview, or null.
    PRINTDLGW* GetPrintDlg() const;
    CZaraPrintPreviewCtrl* GetPreview() const { return m_pWndPreview; }
    const CArray<XPrinterInfo, const XPrinterInfo&>& GetPrinters() const { return m_arPrinters; }
    const CArray<XPaperInfo, const XPaperInfo&>& GetPapers() const { return m_arPapers; }
    WORD GetCopies() const { return m_nCopies; }

    CZaraStatic m_wndLabel1, m_wndLabel2, m_wndLabel3;
    CZaraButton m_btnPrint;
    CZaraEdit m_wndCopies;
    CZaraSpinButtonCtrl m_wndCopiesSpin;
    CZaraRibbonComboGalleryCtrl m_wndPrinter;
    CZaraURLLinkButton m_btnPrinterProperties;
    CZaraRibbonComboGalleryCtrl m_wndPageRange;
    CZaraEdit m_wndFrom, m_wndTo;
    CZaraRibbonComboGalleryCtrl m_wndCollate, m_wndOrientation, m_wndPaper;
    CZaraButton m_btnPrev;
    CZaraStatic m_wndPageNum;
    CZaraButton m_btnNext;
    CZaraStatic m_wndZoomNum;
    CZaraSliderCtrl m_wndZoomSlider;

    // ---- what the page does, reachable for its hosts and tests
    virtual BOOL PreparePrint();
    virtual void UpdateSettings(BOOL bSave, BOOL bRefresh);
    void SetCopies(WORD nCopies, BOOL bEnable = FALSE);
    afx_msg void OnPrinterChanged();
    afx_msg void OnPrint();
    afx_msg void UpdatePageNumber();
    afx_msg void UpdateZoom();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    virtual void InitControls();
    virtual void UpdateFonts();
    virtual CZaraPrintPreviewCtrl* CreatePrintPreviewCtrl();
    virtual void ResetPrintInfo();

    void LoadPrinterIcons();
    void FillPrinters();
    void FillPapers(WORD nPaper);
    CZaraRibbonBackstageView* GetBackstageView() const;
    // The galleries' item selection, and a repaint.
    static void SelectGalleryItem(CZaraRibbonComboGalleryCtrl& gallery, int nItem);

    afx_msg void OnPrintToFile();
    afx_msg void OnUpdatePrintToFile(CCmdUI* pCmdUI);
    afx_msg void OnPrinterProperties();
    afx_msg void OnCollateChanged();
    afx_msg void OnLayoutChanged();
    afx_msg void OnPrevPage();
    afx_msg void OnNextPage();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CZaraPrintPreviewCtrl* m_pWndPreview;
    WORD m_nCopies;
    int m_nFromPage;
    int m_nToPage;
    CZaraToolBarImages m_PrinterIcons;
    CArray<XPrinterInfo, const XPrinterInfo&> m_arPrinters;
    CArray<XPaperInfo, const XPaperInfo&> m_arPapers;
    CView* m_pViewToPrint;
    int m_nMaxZoom;
    // The items of the range gallery: current page and custom range (-1: none).
    int m_nItemCurrent;
    int m_nItemCustom;
    int m_nItemSelection;
};
