/*
 * Runs a print page: a preview of the active view beside controls for printer, paper, copies and
 * page range. The preview holds the print data, so OnInitDialog creates it before InitControls,
 * and GetPrintDlg gives null without one. FillPrinters and FillPapers fill the galleries;
 * UpdateSettings moves values between the controls and the DEVMODE and PRINTDLG data, in the
 * direction its first argument sets. PreparePrint leaves the final choice in the shared
 * CZaraPrintInfo and notes the view, OnPrint closes the backstage view, and OnDestroy posts the
 * print command to the noted view.
 */
#include "CZaraRibbonBackstagePagePrint.h"

#include "CZaraControlsLayout.h"
#include "CZaraFrameImpl.h"
#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraPrintInfo.h"
#include "CZaraPrintPreviewCtrl.h"
#include "CZaraRibbonBackstageView.h"
#include "CZaraVisualManager.h"
#include "ZaraCaptionFonts.h"
#include "ZaraRibbonResource.h"

#include <afxpriv.h>
#include <shellapi.h>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CZaraRibbonBackstagePagePrint, CZaraDialog)

BEGIN_MESSAGE_MAP(CZaraRibbonBackstagePagePrint, CZaraDialog)
ON_COMMAND(IDC_ZARA_RIBBON_PRINT_PRINTER, &CZaraRibbonBackstagePagePrint::OnPrinterChanged)
ON_COMMAND(IDC_ZARA_RIBBON_PRINT_TO_FILE, &CZaraRibbonBackstagePagePrint::OnPrintToFile)
ON_UPDATE_COMMAND_UI(IDC_ZARA_RIBBON_PRINT_TO_FILE, &CZaraRibbonBackstagePagePrint::OnUpdatePrintToFile)
ON_COMMAND(IDC_ZARA_RIBBON_PRINT_PROPERTIES, &CZaraRibbonBackstagePagePrint::OnPrinterProperties)
ON_COMMAND(IDC_ZARA_RIBBON_PRINT_COLLATE, &CZaraRibbonBackstagePagePrint::OnCollateChanged)
ON_COMMAND(IDC_ZARA_RIBBON_PRINT_ORIENTATION, &CZaraRibbonBackstagePagePrint::OnLayoutChanged)
ON_COMMAND(IDC_ZARA_RIBBON_PRINT_PAPER, &CZaraRibbonBackstagePagePrint::OnLayoutChanged)
ON_COMMAND(IDC_ZARA_RIBBON_PRINT_PRINT, &CZaraRibbonBackstagePagePrint::OnPrint)
ON_COMMAND(IDC_ZARA_RIBBON_PRINT_PREV, &CZaraRibbonBackstagePagePrint::OnPrevPage)
ON_COMMAND(IDC_ZARA_RIBBON_PRINT_PAGE_NUM, &CZaraRibbonBackstagePagePrint::UpdatePageNumber)
ON_COMMAND(IDC_ZARA_RIBBON_PRINT_NEXT, &CZaraRibbonBackstagePagePrint::OnNextPage)
ON_COMMAND(IDC_ZARA_RIBBON_PRINT_ZOOM_NUM, &CZaraRibbonBackstagePagePrint::UpdateZoom)
ON_WM_HSCROLL()
ON_WM_SETTINGCHANGE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CZaraRibbonBackstagePagePrint::PrinterServices CZaraRibbonBackstagePagePrint::s_printer = {
    &::EnumPrintersW, &::GetDefaultPrinterW, &::DeviceCapabilitiesW,
    &::OpenPrinterW,  &::ClosePrinter,        &::DocumentPropertiesW};

namespace {

// The galleries' pictures are strips of square cells this wide.
const int kGalleryImageWidth = 32;

// One printer state: the bit looked for in dwStatus, the string resource that names it and the
// English text used when that resource cannot be loaded.
struct StatusText {
    DWORD dwBit;
    UINT nID;
    LPCWSTR lpszText;
};

// The printer states in the order they are told.
const StatusText kStatusTexts[] = {
    {0x200, 17187, L"Busy"},          {0x400000, 17188, L"Printer Door Open"},
    {0x2, 17189, L"Printer Error"},   {0x8000, 17190, L"Initializing"},
    {0x100, 17191, L"I/O Active"},    {0x20, 17192, L"Manual Feed"},
    {0x40000, 17193, L"No Toner"},    {0x1000, 17194, L"Not Available"},
    {0x80, 17195, L"Offline"},        {0x200000, 17196, L"Out Of Memory"},
    {0x800, 17197, L"Output Bin Full"}, {0x80000, 17198, L"Page Punt"},
    {0x8, 17199, L"Paper Jam"},       {0x10, 17200, L"Paper Out"},
    {0x40, 17201, L"Paper Problem"},  {0x1, 17202, L"Paused"},
    {0x4, 17203, L"Pending Deletion"}, {0x400, 17204, L"Printing"},
    {0x4000, 17205, L"Processing"},   {0x20000, 17206, L"Toner Low"},
    {0x100000, 17207, L"User Intervention"}, {0x2000, 17208, L"Waiting"},
    {0x10000, 17209, L"Warming Up"},  {0x800000, 17210, L"Server Unknown"},
    {0x1000000, 17211, L"Power Save"},
};

// Some of these texts are format strings, so a translated resource must keep the placeholders of
// the fallback in number, type and order.
CString LoadText(UINT nID, LPCWSTR lpszFallback)
{
    CString str;
    if (!str.LoadString(nID))
        str = lpszFallback;
    return str;
}

// A global block locked for one scope.
template <class T>
class LockedGlobal {
public:
    // A null handle is allowed: nothing is locked, and Get() gives null. Callers test Get() before
    // they use the arrow, which does not check.
    explicit LockedGlobal(HGLOBAL h) : m_h(h), m_p(h != nullptr ? static_cast<T*>(::GlobalLock(h)) : nullptr) {}
    ~LockedGlobal()
    {
        // Unlocks only what was locked. Copying is deleted below because two objects would unlock
        // the same block twice.
        if (m_p != nullptr)
            ::GlobalUnlock(m_h);
    }
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }

private:
    HGLOBAL m_h;
    T* m_p;
};

using DevModeLock = LockedGlobal<DEVMODEW>;

// The DEVNAMES of the print dialog data and its three names.
class DevNamesLock : public LockedGlobal<DEVNAMES> {
public:
    using LockedGlobal::LockedGlobal;
    // Without a locked block the three names come back as empty strings, so callers can compare or
    // copy them without a null test.
    LPCWSTR Driver() const { return Name(Get() != nullptr ? Get()->wDriverOffset : 0); }
    LPCWSTR Device() const { return Name(Get() != nullptr ? Get()->wDeviceOffset : 0); }
    LPCWSTR Output() const { return Name(Get() != nullptr ? Get()->wOutputOffset : 0); }
    BOOL IsLocked() const { return Get() != nullptr; }

private:
    // DEVNAMES offsets count characters from the start of the block, not bytes, hence the cast
    // before the addition.
    LPCWSTR Name(WORD nOffset) const { return Get() != nullptr ? reinterpret_cast<LPCWSTR>(Get()) + nOffset : L""; }
};

// Packs the three names into one moveable block laid out as DEVNAMES. The caller owns the result,
// which is null when the allocation fails.
HGLOBAL MakeDevNames(const CString& strDriver, const CString& strDevice, const CString& strOutput)
{
    // The 3 is for the closing nulls. Names of 8, 5 and 5 characters need 21.
    const size_t cch = (size_t)strDriver.GetLength() + strDevice.GetLength() + strOutput.GetLength() + 3;
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + cch * sizeof(WCHAR));
    auto* p = h != nullptr ? static_cast<DEVNAMES*>(::GlobalLock(h)) : nullptr;
    if (p == nullptr)
        return h;
    auto* psz = reinterpret_cast<LPWSTR>(p);
    // The strings start right behind the header, which is 4 characters long. Names of 8, 5 and 5
    // characters then get the offsets 4, 13 and 19, and the last one ends at 25, the full size of
    // the block.
    WORD wOffset = sizeof(DEVNAMES) / sizeof(WCHAR);
    WORD* offsets[] = {&p->wDriverOffset, &p->wDeviceOffset, &p->wOutputOffset};
    const CString* names[] = {&strDriver, &strDevice, &strOutput};
    for (int i = 0; i < 3; ++i) {
        *offsets[i] = wOffset;
        // The added 1 copies the closing null along with the name.
        memcpy(psz + wOffset, (LPCWSTR)*names[i], (names[i]->GetLength() + 1) * sizeof(WCHAR));
        wOffset = static_cast<WORD>(wOffset + names[i]->GetLength() + 1);
    }
    p->wDefault = 0;
    ::GlobalUnlock(h);
    return h;
}

// The printer's own DEVMODE, in a moveable block; null when it gives none.
HGLOBAL MakeDevMode(const CString& strDevice)
{
    // The spooler is reached through the page's own function table, so an entry replaced there
    // takes effect here too.
    auto& printer = CZaraRibbonBackstagePagePrint::s_printer;
    HANDLE hPrinter = nullptr;
    CString strName = strDevice;
    if (!printer.pfnOpenPrinter(strName.GetBuffer(), &hPrinter, nullptr))
        return nullptr;
    strName.ReleaseBuffer();
    HGLOBAL h = nullptr;
    // With no output buffer and mode 0 the call returns the size of the DEVMODE, including the
    // driver's private part. That part varies by driver, so sizeof(DEVMODEW) would be too small.
    const LONG cb = printer.pfnDocumentProperties(nullptr, hPrinter, strName.GetBuffer(), nullptr, nullptr, 0);
    strName.ReleaseBuffer();
    if (cb > 0 && (h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (SIZE_T)cb)) != nullptr) {
        LONG nAnswer = -1;
        {
            DevModeLock dm(h);
            // The second call fills the block with the printer's current defaults; a negative
            // answer means failure.
            nAnswer = printer.pfnDocumentProperties(nullptr, hPrinter, strName.GetBuffer(), dm.Get(), nullptr,
                                                    DM_OUT_BUFFER);
            strName.ReleaseBuffer();
        }
        // Freed only once the lock is gone: it would unlock the freed block.
        if (nAnswer < 0) {
            ::GlobalFree(h);
            h = nullptr;
        }
    }
    // Reached on success and on failure alike once the printer is open. The block returned belongs
    // to the caller.
    printer.pfnClosePrinter(hPrinter);
    return h;
}

}  // namespace

// ---- the records

CString CZaraRibbonBackstagePagePrint::XPrinterInfo::GetStatusText() const
{
    // A status of 0 says only that no state is reported, so a printer set to work offline has to
    // be told apart by its attribute.
    if (dwStatus == 0)
        return (dwAttributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) != 0 ? LoadText(17195, L"Offline")
                                                                     : LoadText(17186, L"Ready");
    CString strText;
    // Several bits can be set at once; their texts are joined in table order. A status of 0x12
    // gives "Printer Error; Paper Out".
    for (const StatusText& s : kStatusTexts) {
        if ((dwStatus & s.dwBit) == 0)
            continue;
        if (!strText.IsEmpty())
            strText += L"; ";
        strText += LoadText(s.nID, s.lpszText);
    }
    // Nonzero, but with no bit the table knows.
    return strText.IsEmpty() ? LoadText(17212, L"Status Unknown") : strText;
}

CString CZaraRibbonBackstagePagePrint::XPrinterInfo::GetDisplayText() const
{
    CString strText = strPrinterName;
    if (!strServerName.IsEmpty()) {
        CString strServer = strServerName;
        // The leading backslashes go for display only; the prefix below is built from the full
        // server name. Server \\srv with printer \\srv\Laser is shown as "Laser on srv".
        if (strServer.Left(2) == L"\\\\")
            strServer = strServer.Mid(2);
        CString strName = strPrinterName;
        const CString strPrefix = strServerName + L"\\";
        if (strName.Left(strPrefix.GetLength()).CompareNoCase(strPrefix) == 0)
            strName = strName.Mid(strPrefix.GetLength());
        strText.Format(LoadText(17175, L"%s on %s"), (LPCWSTR)strName, (LPCWSTR)strServer);
    }
    // The gallery text has two lines, the name and under it the state.
    return strText + L"\n" + GetStatusText();
}

CString CZaraRibbonBackstagePagePrint::XPaperInfo::GetDisplayText() const
{
    CString strText = strName;
    // A size of 0 by 0 means that none was reported, and the name stands alone. Sizes are in
    // tenths of a millimetre, so 2100 by 2970 reads "21 cm x 29.7 cm".
    if (nWidth != 0 || nHeight != 0) {
        CString strSize;
        strSize.Format(LoadText(17176, L"%g cm x %g cm"), nWidth / 100.0, nHeight / 100.0);
        strText += L"\n" + strSize;
    }
    return strText;
}

// ---- construction

CZaraRibbonBackstagePagePrint::CZaraRibbonBackstagePagePrint(UINT nIDTemplate, CWnd* pParent)
    : CZaraDialog(nIDTemplate != 0 ? nIDTemplate : IDD_ZARA_RIBBON_BACKSTAGE_PRINT, pParent), m_pWndPreview(nullptr),
      m_nCopies(1), m_nFromPage(1), m_nToPage(0xFFFF), m_pViewToPrint(nullptr), m_nMaxZoom(100), m_nItemCurrent(-1),
      m_nItemCustom(-1), m_nItemSelection(-1)
{
    m_bUseLibraryResources = TRUE;
    EnableLayout(TRUE, nullptr, FALSE);
    m_wndZoomSlider.EnableZoomButtons(TRUE, 200, 10);
    m_wndZoomSlider.m_bDrawFocus = FALSE;
}

CZaraRibbonBackstagePagePrint::~CZaraRibbonBackstagePagePrint()
{
    // The page owns the preview object, which is null if none could be made.
    delete m_pWndPreview;
}

// The pointer leads into the preview's own print data, so it must not be kept beyond the preview's
// life. Null is the sign, checked throughout the page, that there is nothing to print.
PRINTDLGW* CZaraRibbonBackstagePagePrint::GetPrintDlg() const
{
    if (m_pWndPreview == nullptr || m_pWndPreview->m_pPrintInfo == nullptr)
        return nullptr;
    return m_pWndPreview->m_pPrintInfo->m_pPD;
}

CZaraRibbonBackstageView* CZaraRibbonBackstagePagePrint::GetBackstageView() const
{
    return CZaraRibbonBackstageView::FromChild(const_cast<CZaraRibbonBackstagePagePrint*>(this));
}

void CZaraRibbonBackstagePagePrint::SelectGalleryItem(CZaraRibbonComboGalleryCtrl& gallery, int nItem)
{
    CZaraRibbonPaletteButton& palette = gallery.GetGallery();
    // A palette that has no ID yet takes the ID of its combo control before an item is selected.
    if (palette.GetID() == 0 && gallery.GetSafeHwnd() != nullptr)
        palette.SetID(gallery.GetDlgCtrlID());
    palette.SelectItem(nItem);
    // Redrawn at once, so the new choice shows even while a slow printer call follows.
    if (gallery.GetSafeHwnd() != nullptr)
        gallery.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- data exchange and initialisation

void CZaraRibbonBackstagePagePrint::DoDataExchange(CDataExchange* pDX)
{
    CZaraDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_LABEL_SETTINGS, m_wndLabel1);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_LABEL_PRINTER, m_wndLabel2);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_LABEL_PRINT, m_wndLabel3);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_PRINT, m_btnPrint);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_COPIES, m_wndCopies);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_COPIES_SPIN, m_wndCopiesSpin);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_PRINTER, m_wndPrinter);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_PROPERTIES, m_btnPrinterProperties);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_PAGES, m_wndPageRange);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_FROM, m_wndFrom);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_TO, m_wndTo);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_COLLATE, m_wndCollate);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_ORIENTATION, m_wndOrientation);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_PAPER, m_wndPaper);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_PREV, m_btnPrev);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_PAGE_NUM, m_wndPageNum);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_NEXT, m_btnNext);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_ZOOM_NUM, m_wndZoomNum);
    DDX_Control(pDX, IDC_ZARA_RIBBON_PRINT_ZOOM, m_wndZoomSlider);

    // The copy count is held as a WORD, so it is exchanged through an int and narrowed only after
    // the range check.
    int nCopies = m_nCopies;
    DDX_Text(pDX, IDC_ZARA_RIBBON_PRINT_COPIES, nCopies);
    DDV_MinMaxInt(pDX, nCopies, 1, 9999);
    m_nCopies = (WORD)nCopies;

    PRINTDLGW* pPD = GetPrintDlg();
    // Without print data there are no page limits to check against. This is also the case in the
    // first exchange, which runs before OnInitDialog has made the preview.
    if (pPD == nullptr)
        return;
    // An open-ended document can report 0xFFFF as its last page; the limit for typed numbers is
    // then 32767.
    const int nMax = std::min<int>(pPD->nMaxPage, 0x7FFF);
    DDX_Text(pDX, IDC_ZARA_RIBBON_PRINT_FROM, m_nFromPage);
    DDV_MinMaxInt(pDX, m_nFromPage, pPD->nMinPage, nMax);
    if (!pDX->m_bSaveAndValidate) {
        // 0xFFFF stands for "no last page given" and is shown as an empty field, not as 65535.
        if (m_nToPage == 0xFFFF) {
            CString strEmpty;
            DDX_Text(pDX, IDC_ZARA_RIBBON_PRINT_TO, strEmpty);
        } else {
            DDX_Text(pDX, IDC_ZARA_RIBBON_PRINT_TO, m_nToPage);
        }
        return;
    }
    CString strTo;
    // The text is read by hand first, because DDX_Text would reject an empty field as not being a
    // number. Empty or blank becomes 0xFFFF again, the reverse of what is done above.
    m_wndTo.GetWindowText(strTo);
    strTo.Trim();
    if (strTo.IsEmpty()) {
        m_nToPage = 0xFFFF;
    } else {
        DDX_Text(pDX, IDC_ZARA_RIBBON_PRINT_TO, m_nToPage);
        DDV_MinMaxInt(pDX, m_nToPage, pPD->nMinPage, nMax);
    }
}

// The page takes ownership of the result. OnInitDialog also copes with null here and then goes on
// without a preview.
CZaraPrintPreviewCtrl* CZaraRibbonBackstagePagePrint::CreatePrintPreviewCtrl()
{
    return new CZaraPrintPreviewCtrl;
}

// Marks the shared choices as not valid until PreparePrint fills them in again.
void CZaraRibbonBackstagePagePrint::ResetPrintInfo()
{
    CZaraPrintInfo::Get().m_bValid = FALSE;
}

BOOL CZaraRibbonBackstagePagePrint::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches the control members to their
    // windows. The fonts and control settings below depend on that.
    CZaraDialog::OnInitDialog();
    UpdateFonts();
    // Over a composed caption the zoom label paints itself.
    if (CZaraVisualManager::GetInstance()->IsDwmCaptionSupported())
        m_wndZoomNum.m_bVisualManagerStyle = TRUE;

    // The view to preview: the active view of the active child of the
    // detached MDI frame the user works in, else of the main frame's (an
    // MDI frame's), else of the main frame.
    CView* pView = nullptr;
    if (auto* pMain = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd())) {
        CFrameWnd* pFrame = pMain;
        CMDIFrameWnd* pMDI = CZaraFrameImpl::GetTearOffMDIFrame();
        if (pMDI == nullptr)
            pMDI = DYNAMIC_DOWNCAST(CMDIFrameWnd, pMain);
        if (pMDI != nullptr) {
            // With no active child the frame itself is asked for its view.
            if (CMDIChildWnd* pChild = pMDI->MDIGetActive())
                pFrame = pChild;
        }
        pView = pFrame->GetActiveView();
    }

    CRect rectPreview(0, 0, 0, 0);
    // The placeholder from the template gives the preview its place. It is destroyed before the
    // preview is created, since both carry the same control ID.
    if (CWnd* pPlace = GetDlgItem(IDC_ZARA_RIBBON_PRINT_PREVIEW)) {
        pPlace->GetWindowRect(rectPreview);
        ScreenToClient(rectPreview);
        pPlace->ShowWindow(SW_HIDE);
        pPlace->DestroyWindow();
    }
    if (pView != nullptr && pView->GetSafeHwnd() != nullptr) {
        m_pWndPreview = CreatePrintPreviewCtrl();
        if (m_pWndPreview != nullptr &&
            !m_pWndPreview->Create(WS_CHILD | WS_TABSTOP, CRect(0, 0, 0, 0), this, IDC_ZARA_RIBBON_PRINT_PREVIEW)) {
            // The window was not made, so the object has to be deleted here. A null pointer
            // afterwards makes the rest of the page treat the preview as absent.
            delete m_pWndPreview;
            m_pWndPreview = nullptr;
        }
        if (m_pWndPreview != nullptr) {
            m_pWndPreview->SetVisualManagerStyle(m_DialogImpl.IsVisualManagerStyle());
            m_pWndPreview->m_bBackstageMode = m_DialogImpl.IsBackstageMode();
            m_pWndPreview->SetMaxZoom(m_nMaxZoom);
            // The preview reports page and zoom changes with these command IDs, which the message
            // map leads to UpdatePageNumber and UpdateZoom.
            m_pWndPreview->m_nNotifyPageCmd = IDC_ZARA_RIBBON_PRINT_PAGE_NUM;
            m_pWndPreview->m_nNotifyZoomCmd = IDC_ZARA_RIBBON_PRINT_ZOOM_NUM;
            // Must come before SetPrintView, so that choices left from an earlier page do not
            // count as valid while the view is attached.
            ResetPrintInfo();
            if (!m_pWndPreview->SetPrintView(pView)) {
                m_pWndPreview->DestroyWindow();
                delete m_pWndPreview;
                m_pWndPreview = nullptr;
            } else {
                // Created hidden and without size, the preview is shown and placed only once it
                // has accepted the view. SW_SHOWNA and SWP_NOACTIVATE leave the activation as it
                // is.
                m_pWndPreview->ShowWindow(SW_SHOWNA);
                m_pWndPreview->SetWindowPos(nullptr, rectPreview.left, rectPreview.top, rectPreview.Width(),
                                            rectPreview.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
    }
    // Runs after the preview has been set up, because the controls take their limits and flags
    // from its print data.
    InitControls();

    if (CZaraControlsLayout* pLayout = GetLayout()) {
        using L = CZaraControlsLayout;
        pLayout->AddAnchor(IDC_ZARA_RIBBON_PRINT_DIVIDER, L::MoveNone, L::SizeVert);
        if (m_pWndPreview != nullptr)
            pLayout->AddAnchor(IDC_ZARA_RIBBON_PRINT_PREVIEW, L::MoveNone, L::SizeBoth);
        for (UINT nID : {IDC_ZARA_RIBBON_PRINT_PREV, IDC_ZARA_RIBBON_PRINT_PAGE_NUM, IDC_ZARA_RIBBON_PRINT_NEXT})
            pLayout->AddAnchor(nID, L::MoveVert, L::SizeNone);
        for (UINT nID : {IDC_ZARA_RIBBON_PRINT_ZOOM_NUM, IDC_ZARA_RIBBON_PRINT_ZOOM})
            pLayout->AddAnchor(nID, L::MoveBoth, L::SizeNone);
    }
    PRINTDLGW* pPD = GetPrintDlg();
    // Printing needs a preview, a DEVMODE and a DEVNAMES; if one is missing, the button is
    // disabled.
    if (m_pWndPreview == nullptr || pPD == nullptr || pPD->hDevMode == nullptr || pPD->hDevNames == nullptr) {
        m_btnPrint.EnableWindow(FALSE);
        SetCopies(m_nCopies, FALSE);
    }
    UpdatePageNumber();
    UpdateZoom();
    return TRUE;
}

void CZaraRibbonBackstagePagePrint::InitControls()
{
    m_btnPrint.ScaleImages();
    m_btnPrint.SetImage(IDB_ZARA_RIBBON_PRINT_BUTTON);
    m_btnPrint.m_bImageAbove = TRUE;
    m_btnPrint.m_bFocusFrame = FALSE;
    // The same limits as in DoDataExchange; change both together, or the spin button could offer a
    // count that the check refuses.
    m_wndCopiesSpin.SendMessage(UDM_SETRANGE32, 1, 9999);
    m_btnPrinterProperties.m_bAlwaysUnderline = FALSE;
    m_btnPrinterProperties.m_bFocusFrame = FALSE;
    const int nStyle = g_globalData.m_bIsWhiteHighContrast ? 1 : 2;
    m_btnPrev.SetWindowText(L"");
    m_btnNext.SetWindowText(L"");
    m_btnPrev.SetStdImage(21, nStyle);
    m_btnNext.SetStdImage(20, nStyle);
    // The slider counts in percent, from 10 up to the zoom limit also given to the preview.
    m_wndZoomSlider.SetRange(10, m_nMaxZoom);
    m_wndZoomSlider.SetPos(10);

    PRINTDLGW* pPD = GetPrintDlg();
    if (pPD == nullptr || pPD->hDevMode == nullptr || pPD->hDevNames == nullptr) {
        // Without a printer these controls have no values to show, so they are disabled and stay
        // unfilled.
        for (CWnd* pWnd : std::initializer_list<CWnd*>{&m_wndPrinter, &m_btnPrinterProperties, &m_wndPageRange,
                                                       &m_wndFrom, &m_wndTo, &m_wndCollate, &m_wndOrientation,
                                                       &m_wndPaper})
            pWnd->EnableWindow(FALSE);
        return;
    }

    m_wndPageRange.RemoveAll();
    m_wndPageRange.SetImages(IDB_ZARA_RIBBON_PRINT_PAGE_RANGE, kGalleryImageWidth);
    m_wndPageRange.AddItem(LoadText(17182, L"Print All Pages\nPrint the entire document"), 0);
    int nSelected = 0;
    // The entries after the first depend on the flags, so their indices are stored; -1 means
    // absent. With a selection the order is all 0, selection 1, current 2, custom 3; without one,
    // current is 1 and custom 2. The last argument of AddItem is the picture and not the index.
    m_nItemSelection = m_nItemCurrent = m_nItemCustom = -1;
    if ((pPD->Flags & PD_NOSELECTION) == 0) {
        m_nItemSelection = m_wndPageRange.AddItem(LoadText(17185, L"Print Selection\nOnly print the selected content"), 3);
        if ((pPD->Flags & PD_SELECTION) != 0)
            nSelected = m_nItemSelection;
    }
    // A document of one page needs neither entry: the current page and a range would both be the
    // whole document.
    if ((pPD->Flags & PD_NOPAGENUMS) == 0 && pPD->nMinPage != pPD->nMaxPage) {
        m_nItemCurrent = m_wndPageRange.AddItem(LoadText(17183, L"Print Current Page\nOnly print the current page"), 1);
        m_nItemCustom =
            m_wndPageRange.AddItem(LoadText(17184, L"Print Custom Range\nEnter specific pages to print"), 2);
        if ((pPD->Flags & PD_PAGENUMS) != 0)
            nSelected = m_nItemCustom;
    } else {
        m_wndFrom.EnableWindow(FALSE);
        m_wndTo.EnableWindow(FALSE);
    }
    SelectGalleryItem(m_wndPageRange, nSelected);

    m_wndCollate.RemoveAll();
    m_wndCollate.SetImages(IDB_ZARA_RIBBON_PRINT_COLLATION, kGalleryImageWidth);
    // The order of entries is a contract with UpdateSettings: index 0 is collated and 1
    // uncollated, and below 0 is portrait and 1 landscape.
    m_wndCollate.AddItem(LoadText(17177, L"Collated\n1,2,3  1,2,3  1,2,3"), 0);
    m_wndCollate.AddItem(LoadText(17178, L"Uncollated\n1,1,1  2,2,2  3,3,3"), 1);
    m_wndOrientation.RemoveAll();
    m_wndOrientation.SetImages(IDB_ZARA_RIBBON_PRINT_ORIENTATION, kGalleryImageWidth);
    m_wndOrientation.AddItem(LoadText(17181, L"Portrait Orientation"), 0);
    m_wndOrientation.AddItem(LoadText(17180, L"Landscape Orientation"), 1);

    // The members must be set before UpdateData writes them to the fields. The icons are loaded
    // before FillPrinters, which copies them into the gallery.
    m_nFromPage = pPD->nFromPage;
    m_nToPage = pPD->nToPage;
    UpdateData(FALSE);
    LoadPrinterIcons();
    FillPrinters();
}

void CZaraRibbonBackstagePagePrint::LoadPrinterIcons()
{
    m_PrinterIcons.Clear();
    wchar_t szSystem[MAX_PATH] = {};
    ::GetSystemDirectoryW(szSystem, MAX_PATH);
    CString strDir = szSystem;
    if (!strDir.IsEmpty() && strDir.Right(1) != L"\\")
        strDir += L"\\";
    const BOOL bImageRes = ::GetFileAttributesW(strDir + L"imageres.dll") != INVALID_FILE_ATTRIBUTES;
    const int cx = ::GetSystemMetrics(SM_CXICON), cy = ::GetSystemMetrics(SM_CYICON);
    m_PrinterIcons.SetImageSize(CSize(cx, cy));
    // Position is meaning here: FillPrinters computes the picture index as 4 for a fax, plus 2 for
    // a network printer, plus 1 for the default one. Both tables follow that order.
    static const int kShell[] = {17, 168, 140, 169, 196, 197, 199, 198};
    static const int kImageRes[] = {51, 49, 53, 50, 76};
    for (int i = 0; i < 8; ++i) {
        // Where imageres.dll exists, the first five pictures come from it and the last three from
        // shell32.dll; elsewhere all eight come from shell32.dll.
        const BOOL bFromImageRes = bImageRes && i < 5;
        const CString strLibrary = strDir + (bFromImageRes ? L"imageres.dll" : L"shell32.dll");
        HICON hIcon = nullptr;
        // A negative index asks for the icon with that resource ID rather than for the one at that
        // position.
        if (::ExtractIconExW(strLibrary, -(bFromImageRes ? kImageRes[i] : kShell[i]), &hIcon, nullptr, 1) == 0 ||
            hIcon == nullptr)
            continue;  // the later icons move up one place
        m_PrinterIcons.AddIcon(hIcon, TRUE);
        ::DestroyIcon(hIcon);
    }
}

void CZaraRibbonBackstagePagePrint::FillPrinters()
{
    m_wndPrinter.RemoveAll();
    m_arPrinters.RemoveAll();
    PRINTDLGW* pPD = GetPrintDlg();
    // The lists have been cleared by now, so a page without printer data shows no stale entries.
    if (pPD == nullptr || pPD->hDevNames == nullptr)
        return;
    const DWORD dwFlags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS | PRINTER_ENUM_NETWORK;
    DWORD cbNeeded = 0, nReturned = 0;
    // This call only asks for the size and is expected to fail. The buffer has to hold the records
    // and also the strings they point to.
    s_printer.pfnEnumPrinters(dwFlags, nullptr, 2, nullptr, 0, &cbNeeded, &nReturned);
    std::vector<BYTE> buffer(cbNeeded);
    // The second call can fail too, for instance when a printer was added in between. An empty
    // buffer then stands for "no printers".
    if (cbNeeded == 0 ||
        !s_printer.pfnEnumPrinters(dwFlags, nullptr, 2, buffer.data(), cbNeeded, &cbNeeded, &nReturned))
        buffer.clear();
    CString strDefault;
    DWORD cchDefault = 0;
    // The length comes first here as well and includes the closing null; 0 means there is no
    // default printer.
    s_printer.pfnGetDefaultPrinter(nullptr, &cchDefault);
    if (cchDefault > 0) {
        s_printer.pfnGetDefaultPrinter(strDefault.GetBuffer((int)cchDefault), &cchDefault);
        strDefault.ReleaseBuffer();
    }
    if (buffer.empty())
        return;
    m_PrinterIcons.CopyTo(m_wndPrinter.GetGallery().GetImages());

    int nCurrent = -1;
    {
        DevNamesLock names(pPD->hDevNames);
        auto* pInfo = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
        for (DWORD i = 0; i < nReturned; ++i) {
            XPrinterInfo info;
            // A local printer has a null server name, which the string takes as empty;
            // GetDisplayText then leaves out the server.
            info.strServerName = pInfo[i].pServerName;
            info.strPrinterName = pInfo[i].pPrinterName;
            info.strPortName = pInfo[i].pPortName;
            info.strDriverName = pInfo[i].pDriverName;
            info.dwAttributes = pInfo[i].Attributes;
            info.dwStatus = pInfo[i].Status;
            // Either sign is enough: the attribute from the list or a name equal to the default
            // printer's.
            const BOOL bDefault = (info.dwAttributes & PRINTER_ATTRIBUTE_DEFAULT) != 0 ||
                                  (!strDefault.IsEmpty() && info.strPrinterName.CompareNoCase(strDefault) == 0);
            // A default network printer gives 2 + 1 = 3, a fax that is neither gives 4, and one
            // that is both gives 7.
            const int nIcon = ((info.dwAttributes & PRINTER_ATTRIBUTE_FAX) != 0 ? 4 : 0) +
                              ((info.dwAttributes & PRINTER_ATTRIBUTE_NETWORK) != 0 ? 2 : 0) + (bDefault ? 1 : 0);
            // Records and gallery entries are added in step, because OnPrinterChanged uses the
            // gallery index to look up the record.
            m_arPrinters.Add(info);
            m_wndPrinter.AddItem(info.GetDisplayText(), nIcon);
            // The port has to match as well as the name; of several matches the first is taken.
            if (nCurrent < 0 && info.strPrinterName.CompareNoCase(names.Device()) == 0 &&
                info.strPortName.CompareNoCase(names.Output()) == 0)
                nCurrent = (int)i;
        }
    }
    m_wndPrinter.AddSubItem(IDC_ZARA_RIBBON_PRINT_TO_FILE, LoadText(17179, L"Print to File"));
    SelectGalleryItem(m_wndPrinter, std::max(nCurrent, 0));
    // The printer in the print data is not in the list, so the first one is selected and made
    // current by the same path as a user's choice. Otherwise only the papers and the controls need
    // to be loaded.
    if (nCurrent < 0) {
        OnPrinterChanged();
    } else if (pPD->hDevMode != nullptr) {
        FillPapers(0);
        UpdateSettings(FALSE, FALSE);
    }
}

// Lists the papers of the current printer and selects the one in its DEVMODE. nPaper is the second
// choice, used when the DEVMODE names a paper that is not in the list.
void CZaraRibbonBackstagePagePrint::FillPapers(WORD nPaper)
{
    PRINTDLGW* pPD = GetPrintDlg();
    if (pPD == nullptr || pPD->hDevNames == nullptr || pPD->hDevMode == nullptr)
        return;
    m_wndPaper.RemoveAll();
    m_wndPaper.SetImages(IDB_ZARA_RIBBON_PRINT_PAPER, kGalleryImageWidth);
    m_arPapers.RemoveAll();
    DevNamesLock names(pPD->hDevNames);
    int nCurrent = -1;
    {
        DevModeLock dm(pPD->hDevMode);
        // Without an output buffer the calls return the number of entries, or -1 on failure. The
        // three lists are asked for separately and may differ in length.
        const int nPapers = s_printer.pfnDeviceCapabilities(names.Device(), names.Output(), DC_PAPERS, nullptr, dm.Get());
        const int nSizes =
            s_printer.pfnDeviceCapabilities(names.Device(), names.Output(), DC_PAPERSIZE, nullptr, dm.Get());
        const int nNames =
            s_printer.pfnDeviceCapabilities(names.Device(), names.Output(), DC_PAPERNAMES, nullptr, dm.Get());
        // The added element keeps the vectors from being empty when a count is 0 or -1.
        std::vector<WORD> ids(std::max(nPapers, 0) + 1);
        std::vector<POINT> sizes(std::max(nSizes, 0) + 1);
        // Paper names come in fixed cells of 64 characters, so name i starts at i * 64.
        std::vector<wchar_t> strNames((size_t)std::max(nNames, 0) * 64 + 64);
        if (nPapers > 0)
            s_printer.pfnDeviceCapabilities(names.Device(), names.Output(), DC_PAPERS,
                                            reinterpret_cast<LPWSTR>(ids.data()), dm.Get());
        if (nSizes > 0)
            s_printer.pfnDeviceCapabilities(names.Device(), names.Output(), DC_PAPERSIZE,
                                            reinterpret_cast<LPWSTR>(sizes.data()), dm.Get());
        if (nNames > 0)
            s_printer.pfnDeviceCapabilities(names.Device(), names.Output(), DC_PAPERNAMES, strNames.data(), dm.Get());
        static const WORD kIconPapers[] = {1, 3, 5, 7, 8, 9, 11};
        // An entry needs both a name and an ID, so the shorter list sets the end. The size is
        // optional: without one it stays out of the shown text.
        for (int i = 0; i < nNames && i < nPapers; ++i) {
            CString strName(strNames.data() + (size_t)i * 64, 64);
            // A name that fills all 64 characters of its cell has no closing null, so the cell is
            // first taken at full length. Converting it once more cuts it at the first null.
            strName = CString((LPCWSTR)strName);
            if (strName.IsEmpty())
                continue;
            XPaperInfo paper;
            paper.nPaper = ids[i];
            paper.strName = strName;
            if (i < nSizes) {
                paper.nWidth = sizes[i].x;
                paper.nHeight = sizes[i].y;
            }
            // Picture 0 serves papers outside the table; the others use their table position plus
            // 1. ID 9 stands at position 5 and gets picture 6.
            int nIcon = 0;
            for (int k = 0; k < 7; ++k) {
                if (kIconPapers[k] == paper.nPaper)
                    nIcon = k + 1;
            }
            // Skipped names enter neither list, so m_arPapers and the gallery keep the same
            // indices, on which UpdateSettings relies.
            const int nIndex = (int)m_arPapers.Add(paper);
            m_wndPaper.AddItem(paper.GetDisplayText(), nIcon);
            if (nCurrent < 0 && dm.Get() != nullptr && paper.nPaper == dm->dmPaperSize)
                nCurrent = nIndex;
        }
        if (nCurrent < 0 && dm.Get() != nullptr) {
            // The printer has none of its papers chosen: the asked one goes in.
            dm->dmPaperSize = (short)nPaper;
            for (INT_PTR i = 0; i < m_arPapers.GetSize() && nCurrent < 0; ++i) {
                if (m_arPapers[i].nPaper == nPaper)
                    nCurrent = (int)i;
            }
        }
    }
    // If neither choice is in the list, the first paper is shown as selected.
    SelectGalleryItem(m_wndPaper, std::max(nCurrent, 0));
}

// ---- settings

void CZaraRibbonBackstagePagePrint::SetCopies(WORD nCopies, BOOL bEnable)
{
    // At least one copy, even if the printer data says 0.
    m_nCopies = std::max<WORD>(1, nCopies);
    PRINTDLGW* pPD = GetPrintDlg();
    // Copies held in PRINTDLG can be edited whatever the driver supports; copies held in the
    // DEVMODE only if the caller says that the driver handles them.
    const BOOL bOn = pPD != nullptr && (bEnable || (pPD->Flags & PD_USEDEVMODECOPIESANDCOLLATE) == 0);
    m_wndCopies.EnableWindow(bOn);
    m_wndCopiesSpin.EnableWindow(bOn);
    // The exchange rewrites the From and To fields from their members too. Typed numbers must have
    // been saved before, as UpdateSettings(TRUE, ...) does.
    UpdateData(FALSE);
}

void CZaraRibbonBackstagePagePrint::UpdateSettings(BOOL bSave, BOOL bRefresh)
{
    PRINTDLGW* pPD = GetPrintDlg();
    if (pPD == nullptr || pPD->hDevMode == nullptr)
        return;
    {
        DevModeLock dm(pPD->hDevMode);
        if (dm.Get() == nullptr)
            return;
        // The flag decides which block holds the copy count and collation: the DEVMODE when it is
        // set, PRINTDLG when it is clear. Loading and saving both follow it.
        const BOOL bDevModeCopies = (pPD->Flags & PD_USEDEVMODECOPIESANDCOLLATE) != 0;
        if (!bSave) {
            if (!bDevModeCopies) {
                SetCopies(pPD->nCopies, TRUE);
                SelectGalleryItem(m_wndCollate, (pPD->Flags & PD_COLLATE) != 0 ? 0 : 1);
                m_wndCollate.EnableWindow(TRUE);
            } else {
                // dmFields tells which members the driver supports; controls for the others are
                // disabled.
                SetCopies(dm->dmCopies, (dm->dmFields & DM_COPIES) != 0);
                SelectGalleryItem(m_wndCollate, dm->dmCollate == 1 ? 0 : 1);
                m_wndCollate.EnableWindow((dm->dmFields & DM_COLLATE) != 0);
            }
            // In the DEVMODE 1 is portrait and 2 landscape, while the gallery counts from 0.
            SelectGalleryItem(m_wndOrientation, dm->dmOrientation == 1 ? 0 : 1);
            m_wndOrientation.EnableWindow((dm->dmFields & DM_ORIENTATION) != 0);
            // If the paper is not in the list, the selection stays as it is.
            for (INT_PTR i = 0; i < m_arPapers.GetSize(); ++i) {
                if (m_arPapers[i].nPaper == (WORD)dm->dmPaperSize) {
                    SelectGalleryItem(m_wndPaper, (int)i);
                    break;
                }
            }
        } else {
            // Brings the typed copy count into m_nCopies before it is stored below.
            UpdateData(TRUE);
            const BOOL bCollated = m_wndCollate.GetSelectedItem() == 0;
            if (!bDevModeCopies) {
                pPD->nCopies = m_nCopies;
                // The driver must not multiply the copies again: for 3 copies nCopies is 3 and
                // dmCopies 1.
                if ((dm->dmFields & DM_COPIES) != 0)
                    dm->dmCopies = 1;
                pPD->Flags = bCollated ? (pPD->Flags | PD_COLLATE) : (pPD->Flags & ~PD_COLLATE);
            } else {
                if ((dm->dmFields & DM_COPIES) != 0)
                    dm->dmCopies = (short)m_nCopies;
                if ((dm->dmFields & DM_COLLATE) != 0)
                    dm->dmCollate = bCollated ? 1 : 0;
            }
            if ((dm->dmFields & DM_ORIENTATION) != 0)
                dm->dmOrientation = m_wndOrientation.GetSelectedItem() == 1 ? 2 : 1;
            // During a change of printer m_arPapers still lists the papers of the former one, so
            // the user's choice of paper is carried over. FillPapers settles it afterwards.
            const int nPaper = m_wndPaper.GetSelectedItem();
            if (m_arPapers.GetSize() > 0 && nPaper >= 0 && nPaper < m_arPapers.GetSize())
                dm->dmPaperSize = (short)m_arPapers[nPaper].nPaper;
            // The full name: the DEVMODE keeps only its first 31 characters,
            // too few for many network printers.
            HANDLE hPrinter = nullptr;
            CString strDevice;
            {
                DevNamesLock names(pPD->hDevNames);
                strDevice = names.IsLocked() ? CString(names.Device()) : CString(dm->dmDeviceName);
            }
            if (s_printer.pfnOpenPrinter(strDevice.GetBuffer(), &hPrinter, nullptr)) {
                // Input and output are the same block: the driver takes the changed members,
                // corrects what it cannot do and brings its private part into line.
                s_printer.pfnDocumentProperties(nullptr, hPrinter, strDevice.GetBuffer(), dm.Get(), dm.Get(),
                                                DM_IN_BUFFER | DM_OUT_BUFFER);
                s_printer.pfnClosePrinter(hPrinter);
            }
            strDevice.ReleaseBuffer();
            if (bDevModeCopies) {
                // The DEVMODE now carries copies and collation, so PRINTDLG is set to one
                // uncollated copy and the two do not add up.
                pPD->nCopies = 1;
                pPD->Flags &= ~PD_COLLATE;
            }
        }
    }
    // Reached after the lock on the DEVMODE has gone. Callers that only store or load values pass
    // FALSE and spare the preview a rebuild.
    if (bRefresh && m_pWndPreview != nullptr && m_pWndPreview->GetSafeHwnd() != nullptr)
        m_pWndPreview->RefreshPreview();
}

void CZaraRibbonBackstagePagePrint::OnPrinterChanged()
{
    CWinApp* pApp = AfxGetApp();
    PRINTDLGW* pPD = GetPrintDlg();
    const int nPrinter = m_wndPrinter.GetSelectedItem();
    if (pApp == nullptr || pPD == nullptr || nPrinter < 0 || nPrinter >= m_arPrinters.GetSize())
        return;
    const XPrinterInfo& info = m_arPrinters[nPrinter];
    {
        DevNamesLock names(pPD->hDevNames);
        // Choosing the printer that is already current leaves its settings untouched.
        if (names.IsLocked() && info.strDriverName == names.Driver() && info.strPrinterName == names.Device() &&
            info.strPortName == names.Output())
            return;
    }
    HGLOBAL hDevNames = MakeDevNames(info.strDriverName, info.strPrinterName, info.strPortName);
    if (hDevNames == nullptr)
        return;
    pApp->SelectPrinter(hDevNames, MakeDevMode(info.strPrinterName), TRUE);
    if (pPD->hDevNames != nullptr)
        ::GlobalFree(pPD->hDevNames);
    if (pPD->hDevMode != nullptr)
        ::GlobalFree(pPD->hDevMode);
    pPD->hDevNames = pPD->hDevMode = nullptr;
    pApp->GetPrinterDeviceDefaults(pPD);
    // The new printer's own paper is noted before the next step writes the old choice over it, so
    // that FillPapers can fall back on it.
    WORD nPaper = 0;
    if (pPD->hDevMode != nullptr) {
        DevModeLock dm(pPD->hDevMode);
        if (dm.Get() != nullptr)
            nPaper = (WORD)dm->dmPaperSize;
    }
    // An empty paper list means the page is still being set up by FillPrinters; the preview is
    // then not refreshed.
    const BOOL bHadPapers = m_arPapers.GetSize() > 0;
    // The order matters. First the user's settings go from the controls into the new DEVMODE, then
    // the paper list is rebuilt for the new printer, and last the controls are loaded with what
    // that printer accepted.
    UpdateSettings(TRUE, FALSE);
    FillPapers(nPaper);
    UpdateSettings(FALSE, bHadPapers);
}

void CZaraRibbonBackstagePagePrint::OnPrinterProperties()
{
    CWaitCursor wait;
    PRINTDLGW* pPD = GetPrintDlg();
    const int nPrinter = m_wndPrinter.GetSelectedItem();
    if (AfxGetApp() == nullptr || pPD == nullptr || pPD->hDevMode == nullptr || nPrinter < 0)
        return;
    CString strDevice;
    {
        DevNamesLock names(pPD->hDevNames);
        strDevice = names.Device();
    }
    HANDLE hPrinter = nullptr;
    if (!s_printer.pfnOpenPrinter(strDevice.GetBuffer(), &hPrinter, nullptr))
        return;
    strDevice.ReleaseBuffer();
    // Stored first, so that the driver's dialog opens with what the controls show.
    UpdateSettings(TRUE, FALSE);
    LONG nResult = IDCANCEL;
    {
        DevModeLock dm(pPD->hDevMode);
        CWnd* pParent = GetParent();
        // DM_IN_PROMPT shows the driver's dialog, which edits the DEVMODE in place. Its owner is
        // the page's parent, if there is one.
        nResult = s_printer.pfnDocumentProperties(pParent != nullptr ? pParent->GetSafeHwnd() : nullptr, hPrinter,
                                                  strDevice.GetBuffer(), dm.Get(), dm.Get(),
                                                  DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER);
        strDevice.ReleaseBuffer();
    }
    s_printer.pfnClosePrinter(hPrinter);
    // Only after OK are the controls and the preview updated. After a cancel the values stored
    // before the dialog remain.
    if (nResult == IDOK)
        UpdateSettings(FALSE, TRUE);
}

void CZaraRibbonBackstagePagePrint::OnPrintToFile()
{
    if (PRINTDLGW* pPD = GetPrintDlg())
        pPD->Flags ^= PD_PRINTTOFILE;
}

void CZaraRibbonBackstagePagePrint::OnUpdatePrintToFile(CCmdUI* pCmdUI)
{
    PRINTDLGW* pPD = GetPrintDlg();
    pCmdUI->Enable(pPD != nullptr);
    pCmdUI->SetCheck(pPD != nullptr && (pPD->Flags & PD_PRINTTOFILE) != 0);
}

void CZaraRibbonBackstagePagePrint::OnCollateChanged()
{
    // Collation changes the order of the sheets but not the look of a page, so the preview stays.
    // Orientation and paper do change it, hence the refresh in OnLayoutChanged.
    UpdateSettings(TRUE, FALSE);
}

void CZaraRibbonBackstagePagePrint::OnLayoutChanged()
{
    UpdateSettings(TRUE, TRUE);
}

// ---- the preview's pages and zoom

void CZaraRibbonBackstagePagePrint::UpdatePageNumber()
{
    // Runs at the start and again whenever the preview sends its page command.
    if (m_pWndPreview == nullptr || m_pWndPreview->GetSafeHwnd() == nullptr) {
        m_btnPrev.EnableWindow(FALSE);
        m_btnNext.EnableWindow(FALSE);
        m_wndPageNum.SetWindowText(L"");
        m_wndPageNum.EnableWindow(FALSE);
        return;
    }
    CString strFormat;
    if (CPrintInfo* pInfo = m_pWndPreview->m_pPrintInfo)
        AfxExtractSubString(strFormat, pInfo->m_strPageDesc, 0, L'\n');
    if (strFormat.IsEmpty())
        strFormat = L"%d";
    const UINT nPage = m_pWndPreview->GetCurrentPage();
    CString strText;
    strText.Format(strFormat, nPage);
    m_wndPageNum.SetWindowText(strText);
    PRINTDLGW* pPD = GetPrintDlg();
    // With pages 1 to 5, page 1 disables the left button and page 5 the right one. OnPrevPage and
    // OnNextPage rely on this and do no range check of their own.
    m_btnPrev.EnableWindow(pPD != nullptr && pPD->nMinPage < nPage);
    m_btnNext.EnableWindow(pPD != nullptr && nPage < pPD->nMaxPage);
}

void CZaraRibbonBackstagePagePrint::OnPrevPage()
{
    if (m_pWndPreview != nullptr && m_pWndPreview->GetSafeHwnd() != nullptr)
        m_pWndPreview->GoToPage(m_pWndPreview->GetCurrentPage() - 1, TRUE);
}

void CZaraRibbonBackstagePagePrint::OnNextPage()
{
    if (m_pWndPreview != nullptr && m_pWndPreview->GetSafeHwnd() != nullptr)
        m_pWndPreview->GoToPage(m_pWndPreview->GetCurrentPage() + 1, TRUE);
}

void CZaraRibbonBackstagePagePrint::UpdateZoom()
{
    if (m_pWndPreview == nullptr || m_pWndPreview->GetSafeHwnd() == nullptr) {
        m_wndZoomNum.SetWindowText(L"");
        m_wndZoomNum.EnableWindow(FALSE);
        m_wndZoomSlider.EnableWindow(FALSE);
        return;
    }
    // The scale is a factor, so 0.5 becomes 50 percent; fractions of a percent are cut off.
    const int nZoom = (int)(m_pWndPreview->GetScale() * 100);
    m_wndZoomSlider.SetPos(nZoom);
    CString strText;
    strText.Format(L"%d %%", nZoom);
    m_wndZoomNum.SetWindowText(strText);
}

void CZaraRibbonBackstagePagePrint::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Messages from any other scroll bar, or while there is no preview, go on to the base class.
    if (pScrollBar != nullptr && pScrollBar->GetSafeHwnd() == m_wndZoomSlider.GetSafeHwnd() &&
        m_pWndPreview != nullptr && m_pWndPreview->GetSafeHwnd() != nullptr) {
        const int nZoom = m_wndZoomSlider.GetPos();
        m_pWndPreview->SetZoom(nZoom, TRUE);
        // The label shows the slider's position directly and does not read the scale back from the
        // preview.
        CString strText;
        strText.Format(L"%d %%", nZoom);
        m_wndZoomNum.SetWindowText(strText);
        return;
    }
    CZaraDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CZaraRibbonBackstagePagePrint::UpdateFonts()
{
    const COLORREF clr = CZaraVisualManager::GetInstance()->GetBackstagePageTextColor();
    for (CZaraStatic* pLabel : {&m_wndLabel1, &m_wndLabel2, &m_wndLabel3}) {
        // Labels that have no window yet are skipped. The method runs when the page opens and
        // again on a change of system settings.
        if (pLabel->GetSafeHwnd() == nullptr)
            continue;
        pLabel->SetFont(&zara::MediumCaptionFont(), TRUE);
        pLabel->m_clrText = clr;
    }
}

void CZaraRibbonBackstagePagePrint::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    UpdateFonts();
    CZaraDialog::OnSettingChange(uFlags, lpszSection);
}

// ---- printing

BOOL CZaraRibbonBackstagePagePrint::PreparePrint()
{
    PRINTDLGW* pPD = GetPrintDlg();
    // UpdateData fails when a copy count or page number is out of range; the page then stays open
    // and nothing has been stored.
    if (m_pWndPreview == nullptr || m_pWndPreview->GetSafeHwnd() == nullptr || pPD == nullptr || !UpdateData(TRUE))
        return FALSE;
    UpdateSettings(TRUE, FALSE);
    const int nItem = m_wndPageRange.GetSelectedItem();
    // This test must come first: an absent entry has index -1, and so could a gallery without a
    // selection, which here counts as "all pages".
    if (nItem <= 0) {
        pPD->Flags &= ~(PD_SELECTION | PD_PAGENUMS);
    } else if (nItem == m_nItemCurrent) {
        // The current page is printed as a range of one: on page 4 both ends become 4.
        pPD->nFromPage = pPD->nToPage = (WORD)m_pWndPreview->GetCurrentPage();
        pPD->Flags = (pPD->Flags | PD_PAGENUMS) & ~PD_SELECTION;
    } else if (nItem == m_nItemCustom) {
        pPD->nFromPage = (WORD)m_nFromPage;
        // An empty To field means the From page alone: From 3 with nothing in To prints 3 to 3.
        pPD->nToPage = (WORD)(m_nToPage == 0xFFFF ? m_nFromPage : m_nToPage);
        pPD->Flags = (pPD->Flags | PD_PAGENUMS) & ~PD_SELECTION;
    } else if (nItem == m_nItemSelection) {
        pPD->Flags = (pPD->Flags | PD_SELECTION) & ~PD_PAGENUMS;
    }
    // Noted for OnDestroy, which posts the print command only if this was set. Closing the page in
    // another way prints nothing.
    m_pViewToPrint = m_pWndPreview->m_pPrintView;
    CZaraPrintInfo& info = CZaraPrintInfo::Get();
    // The choices are copied by value, because the preview and its print data go away with the
    // page before the posted print command is handled.
    info.m_dwFlags = pPD->Flags & (PD_SELECTION | PD_PAGENUMS | PD_COLLATE | PD_PRINTTOFILE);
    info.m_nFromPage = pPD->nFromPage;
    info.m_nToPage = pPD->nToPage;
    info.m_nCopies = pPD->nCopies;
    // Set last, once all the values are in place.
    info.m_bValid = TRUE;
    return TRUE;
}

void CZaraRibbonBackstagePagePrint::OnPrint()
{
    if (!PreparePrint())
        return;
    if (CZaraRibbonBackstageView* pView = GetBackstageView())
        pView->PostMessage(WM_CLOSE);
}

void CZaraRibbonBackstagePagePrint::OnDestroy()
{
    // The view prints once the backstage view and this page are gone.
    if (m_pViewToPrint != nullptr && m_pViewToPrint->GetSafeHwnd() != nullptr)
        m_pViewToPrint->PostMessage(WM_COMMAND, ID_FILE_PRINT);
    // Cleared so that the command cannot be posted a second time.
    m_pViewToPrint = nullptr;
    CZaraDialog::OnDestroy();
}
