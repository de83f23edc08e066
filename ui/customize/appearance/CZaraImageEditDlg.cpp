/*
 * Runs a dialog that edits the caller's bitmap in place. Set-up lays out a tool bar, a colour bar
 * and a preview from three static place holders and hands the bitmap to the paint area. Tool and
 * colour commands only change the paint area's mode and colour, while clear and paste write to the
 * bitmap themselves and then redraw both views. Idle messages keep the tool buttons' state
 * current. A bitmap can be selected into only one device context at a time, so the code here
 * selects it out again as soon as it has used it.
 */
#include "CZaraImageEditDlg.h"

#include "CZaraGlobalData.h"
#include "CZaraLocalResource.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"
#include "ZaraCustomizeResource.h"
#include "ZaraToolbarsResource.h"
#include "ZaraMessageBox.h"

#include <afxpriv.h>

#include <algorithm>

namespace {

// Transparent in the preview, as in every button image.
const COLORREF kImageBackground = RGB(192, 192, 192);

struct ToolMode {
    UINT nID;
    int nMode;
};
const ToolMode kToolModes[] = {
    {ID_ZARA_EDIT_PENCIL, CImagePaintArea::PaintModePencil},
    {ID_ZARA_EDIT_FILL, CImagePaintArea::PaintModeFill},
    {ID_ZARA_EDIT_LINE, CImagePaintArea::PaintModeLine},
    {ID_ZARA_EDIT_RECTANGLE, CImagePaintArea::PaintModeRectangle},
    {ID_ZARA_EDIT_ELLIPSE, CImagePaintArea::PaintModeEllipse},
    {ID_ZARA_EDIT_PICK_COLOR, CImagePaintArea::PaintModePickColor},
};

// Returns -1 for a command that is not in the table. No PaintMode has that value, so OnTool
// ignores such a command and OnUpdateTool does not take it for one of the tools.
int ModeOfTool(UINT nID)
{
    for (const ToolMode& tool : kToolModes) {
        if (tool.nID == nID)
            return tool.nMode;
    }
    return -1;
}

// A place holder's client rectangle in dialog coordinates.
CRect PlaceRect(CWnd& place, CWnd* pDialog)
{
    CRect rect;
    place.GetClientRect(rect);
    place.MapWindowPoints(pDialog, rect);
    return rect;
}

void ShowMessage(CWnd* pOwner, UINT nID)
{
    CZaraLocalResource localResource;
    CString strText;
    strText.LoadString(nID);
    DAROMessageBox(pOwner->GetSafeHwnd(), strText, nullptr, MB_OK);
}

}  // namespace

BEGIN_MESSAGE_MAP(CZaraImageEditDlg, CZaraDialog)
ON_WM_PAINT()
ON_COMMAND(ID_ZARA_EDIT_CLEAR, OnClear)
ON_COMMAND(ID_ZARA_EDIT_COPY, OnCopy)
ON_COMMAND(ID_ZARA_EDIT_PASTE, OnPaste)
ON_UPDATE_COMMAND_UI(ID_ZARA_EDIT_PASTE, OnUpdatePaste)
ON_COMMAND_RANGE(ID_ZARA_EDIT_FILL, ID_ZARA_EDIT_ELLIPSE, OnTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_ZARA_EDIT_FILL, ID_ZARA_EDIT_ELLIPSE, OnUpdateTool)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_COMMAND(IDC_ZARA_COLOR_BAR_PLACE, OnColor)
END_MESSAGE_MAP()

CZaraImageEditDlg::CZaraImageEditDlg(CBitmap* pBitmap, CWnd* pParent, int nBitsPerPixel)
    : CZaraDialog(IDD_ZARA_IMAGE_EDIT, pParent),
      m_wndPaintArea(this),
      m_pBitmap(pBitmap),
      m_sizeImage(0, 0),
      m_nBitsPerPixel(nBitsPerPixel),
      m_rectPreviewFrame(0, 0, 0, 0),
      m_rectPreviewImage(0, 0, 0, 0)
{
    m_bUseLibraryResources = TRUE;
    // A missing or unreadable bitmap leaves the size at 0 by 0 and a requested depth of -1 as it
    // is, which CreateColorBar then treats like 8 bits or fewer.
    BITMAP bm = {};
    if (pBitmap != nullptr && pBitmap->GetSafeHandle() != nullptr && pBitmap->GetObject(sizeof(bm), &bm) != 0) {
        m_sizeImage = CSize(bm.bmWidth, bm.bmHeight);
        if (m_nBitsPerPixel == -1)
            m_nBitsPerPixel = bm.bmBitsPixel;
    }
}

void CZaraImageEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CZaraDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZARA_COLOR_BAR_PLACE, m_wndColorBarPlace);
    DDX_Control(pDX, IDC_ZARA_TOOLS_PLACE, m_wndPalettePlace);
    DDX_Control(pDX, IDC_ZARA_PREVIEW_PLACE, m_wndPreviewPlace);
    DDX_Control(pDX, IDC_ZARA_PAINT_AREA, m_wndPaintArea);
}

BOOL CZaraImageEditDlg::OnInitDialog()
{
    // The base call comes first because it runs the data exchange that attaches the place holders
    // and the paint area to their windows; the two bars are then laid out from those windows.
    CZaraDialog::OnInitDialog();
    CWnd* pMain = AfxGetMainWnd();
    // Mirrors the dialog to match a right-to-left main window. This precedes the bars, so that
    // their places are measured in the mirrored coordinates.
    if (pMain != nullptr && ::IsWindow(pMain->GetSafeHwnd()) && (pMain->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    CreatePaletteBar();
    CreateColorBar();

    m_wndPaintArea.SetBitmap(m_pBitmap);
    CRect rectPreview = PlaceRect(m_wndPreviewPlace, this);
    const CPoint ptCentre = rectPreview.CenterPoint();
    // Centres the image at its real size. A place running from 0 to 60 has its centre at 30, so an
    // image 16 pixels wide runs from 22 to 38; one larger than the place sticks out on both sides.
    m_rectPreviewImage = CRect(CPoint(ptCentre.x - m_sizeImage.cx / 2, ptCentre.y - m_sizeImage.cy / 2), m_sizeImage);
    // The frame keeps the place's size whatever the image's.
    m_rectPreviewFrame = rectPreview;
    m_rectPreviewFrame.InflateRect(4, 4);
    // A stroke redraws the whole preview, also where a large image passes
    // its place.
    CRect rectRedraw;
    rectRedraw.UnionRect(rectPreview, m_rectPreviewImage);
    m_wndPaintArea.SetPreviewRect(rectRedraw);
    m_wndPaintArea.ModifyStyle(WS_TABSTOP, 0);
    return TRUE;
}

// Builds the tool bar over the hidden place holder, wrapped at the width of three buttons, and
// then fits the heights to the rows. If the bar cannot be created the dialog carries on without
// it: OnPaint and OnKickIdle test its window first.
void CZaraImageEditDlg::CreatePaletteBar()
{
    CZaraLocalResource localResource;
    m_wndPalettePlace.ShowWindow(SW_HIDE);
    CRect rectPlace = PlaceRect(m_wndPalettePlace, this);
    rectPlace.DeflateRect(1, 1);
    m_wndPaletteBar.SetLargeIconsFlag(FALSE);
    if (!m_wndPaletteBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM |
                                          CBRS_HIDE_INPLACE,
                                0xE800))
        return;
    m_wndPaletteBar.GetBackgroundColorFromParent(this);
    m_wndPaletteBar.ModifyStyle(0, 0x8000);
    // Hot images of their own only where high-colour images show.
    const BOOL bHotImages = g_globalData.m_bHiColorGlyphs && g_globalData.m_nBitsPerPixel >= 16;
    m_wndPaletteBar.LoadToolBar(IDR_ZARA_IMAGE_EDIT_TOOLS, 0, 0, TRUE, 0, 0,
                                bHotImages ? IDB_ZARA_IMAGE_EDIT_TOOLS_HOT : 0);
    m_wndPaletteBar.SetBarStyle((m_wndPaletteBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY) &
                                ~(CBRS_BORDER_ANY | CBRS_GRIPPER));
    m_wndPaletteBar.SetBorders(10, 5, 10, 5);
    m_wndPaletteBar.WrapToolBar(m_wndPaletteBar.GetButtonSize().cx * 3);
    const CSize size = m_wndPaletteBar.CalcSize(FALSE);
    // The extra 10 matches the top and bottom borders of 5 each set above: rows 66 pixels high
    // make a window of 76.
    m_wndPaletteBar.SetWindowPos(&wndTop, rectPlace.left, rectPlace.top, rectPlace.Width(), size.cy + 10,
                                 SWP_NOACTIVATE);
    CRect rectFrame;
    m_wndPalettePlace.GetWindowRect(rectFrame);
    ScreenToClient(rectFrame);
    if (size.cy + 10 > rectFrame.Height())
        m_wndPalettePlace.SetWindowPos(nullptr, 0, 0, rectFrame.Width(), size.cy + 10 + 7,
                                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndPalettePlace.SetWindowPos(nullptr, 0, 0, rectFrame.Width(), size.cy + 20,
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndPaletteBar.SetOwner(this);
}

// The depth picks the bar: images of up to 8 bits get the fixed 16-colour palette, deeper ones a
// bar with a button for other colours. In both cases the bar takes the place holder's own ID, so
// that a choice arrives as the command mapped to OnColor.
void CZaraImageEditDlg::CreateColorBar()
{
    m_wndColorBarPlace.ShowWindow(SW_HIDE);
    CRect rectPlace = PlaceRect(m_wndColorBarPlace, this);
    rectPlace.DeflateRect(1, 1);
    if (m_nBitsPerPixel <= 8) {
        CreateStandardPalette(m_palette);
        m_wndColorBar.CreateControl(this, rectPlace, IDC_ZARA_COLOR_BAR_PLACE, 4, &m_palette);
    } else {
        m_wndColorBar.EnableOtherButton(L"Other");
        m_wndColorBar.SetVertMargin(1);
        m_wndColorBar.SetHorzMargin(1);
        m_wndColorBar.CreateControl(this, rectPlace, IDC_ZARA_COLOR_BAR_PLACE, 5);
    }
    m_wndColorBar.GetBackgroundColorFromParent(this);
    m_wndColorBar.SetColor(RGB(0, 0, 0));
}

BOOL CZaraImageEditDlg::CreateStandardPalette(CPalette& palette)
{
    // The object must be empty before CreatePalette attaches a new handle to it, so calling this
    // again replaces the earlier palette.
    if (palette.GetSafeHandle() != nullptr)
        palette.DeleteObject();
    PALETTEENTRY system[20] = {};
    ::GetPaletteEntries(static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), 0, 20, system);
    // LOGPALETTE ends in an array of one entry; the 15 that follow it in this structure make room
    // for the 16 needed.
    struct {
        LOGPALETTE header;
        PALETTEENTRY more[15];
    } logPalette = {};
    logPalette.header.palVersion = 0x300;
    logPalette.header.palNumEntries = 16;
    PALETTEENTRY* pEntries = logPalette.header.palPalEntry;
    int n = 0;
    // Entries 0 to 7 keep their index and 12 to 19 move down by four, so entry 12 lands at 8 and n
    // ends at 16, the count given in the header.
    for (int i = 0; i < 20; i++) {
        // The four entries in the middle are the changeable system colours.
        if (i >= 8 && i < 12)
            continue;
        pEntries[n++] = system[i];
    }
    return palette.CreatePalette(&logPalette.header);
}

void CZaraImageEditDlg::OnPaint()
{
    CPaintDC dc(this);
    const BOOL bLook = CZaraVisualManager::GetInstance() != nullptr && IsVisualManagerStyle();
    CBrush* pBrush = bLook ? CZaraVisualManager::GetInstance()->GetDialogBackgroundBrush(this) : nullptr;
    dc.FillRect(m_rectPreviewFrame, pBrush != nullptr ? pBrush : &g_globalData.m_brBtnFace);
    if (m_pBitmap != nullptr && m_pBitmap->GetSafeHandle() != nullptr) {
        CDC dcMem;
        dcMem.CreateCompatibleDC(&dc);
        CBitmap* pOld = dcMem.SelectObject(m_pBitmap);
        CZaraToolBarImages::TransparentBlt(dc.GetSafeHdc(), m_rectPreviewImage.left, m_rectPreviewImage.top,
                                           m_sizeImage.cx, m_sizeImage.cy, &dcMem, 0, 0, kImageBackground);
        dcMem.SelectObject(pOld);
    }
    dc.Draw3dRect(m_rectPreviewFrame, g_globalData.m_clrBtnHilite, g_globalData.m_clrBtnShadow);
    const COLORREF clrFrame = bLook ? CZaraVisualManager::GetInstance()->GetSeparatorColor()
                                    : g_globalData.m_clrBtnShadow;
    for (CWnd* pBar : {static_cast<CWnd*>(&m_wndPaletteBar), static_cast<CWnd*>(&m_wndColorBar)}) {
        if (pBar->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        pBar->GetWindowRect(rect);
        ScreenToClient(rect);
        // Both bars were placed one pixel inside their places, which leaves room for this frame
        // just outside their windows.
        rect.InflateRect(1, 1);
        dc.Draw3dRect(rect, clrFrame, clrFrame);
    }
}

// MFC's modal loop sends this message when its queue is empty. Passing it on to the tool bar lets
// OnUpdateTool and OnUpdatePaste refresh its buttons. Zero tells the loop that no more idle work
// is wanted until another message arrives.
LRESULT CZaraImageEditDlg::OnKickIdle(WPARAM, LPARAM)
{
    if (m_wndPaletteBar.GetSafeHwnd() != nullptr)
        m_wndPaletteBar.OnUpdateCmdUI(reinterpret_cast<CFrameWnd*>(this), TRUE);
    return 0;
}

void CZaraImageEditDlg::OnTool(UINT nID)
{
    const int nMode = ModeOfTool(nID);
    if (nMode >= 0)
        m_wndPaintArea.SetMode(nMode);
}

void CZaraImageEditDlg::OnUpdateTool(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(ModeOfTool(pCmdUI->m_nID) == m_wndPaintArea.GetMode());
}

void CZaraImageEditDlg::OnUpdatePaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(::IsClipboardFormatAvailable(CF_BITMAP));
}

void CZaraImageEditDlg::OnColor()
{
    m_wndPaintArea.SetColor(m_wndColorBar.GetColor());
}

void CZaraImageEditDlg::OnColorPicked(COLORREF color)
{
    if (m_wndColorBar.GetSafeHwnd() != nullptr)
        m_wndColorBar.SetColor(color);
    m_wndPaintArea.SetColor(color);
    m_wndPaintArea.SetMode(CImagePaintArea::PaintModePencil);
}

void CZaraImageEditDlg::ImageChanged()
{
    InvalidateRect(m_rectPreviewImage);
    if (m_wndPaintArea.GetSafeHwnd() != nullptr) {
        m_wndPaintArea.Invalidate();
        m_wndPaintArea.UpdateWindow();
    }
}

void CZaraImageEditDlg::OnClear()
{
    if (m_pBitmap == nullptr || m_pBitmap->GetSafeHandle() == nullptr)
        return;
    CDC dcMem;
    dcMem.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dcMem.SelectObject(m_pBitmap);
    dcMem.FillSolidRect(CRect(CPoint(0, 0), m_sizeImage), g_globalData.m_clrBtnFace);
    dcMem.SelectObject(pOld);
    ImageChanged();
}

// Copies through a second bitmap, because the clipboard takes ownership of what it is given and
// the edited bitmap must stay with its owner. Until SetClipboardData succeeds the copy belongs to
// bmpCopy, whose destructor frees it on failure.
void CZaraImageEditDlg::OnCopy()
{
    CZaraLocalResource localResource;
    if (m_pBitmap == nullptr || m_pBitmap->GetSafeHandle() == nullptr)
        return;
    try {
        CClientDC dc(this);
        CBitmap bmpCopy;
        BOOL bDone = FALSE;
        if (bmpCopy.CreateCompatibleBitmap(&dc, m_sizeImage.cx, m_sizeImage.cy)) {
            CDC dcSrc, dcDst;
            dcSrc.CreateCompatibleDC(&dc);
            dcDst.CreateCompatibleDC(&dc);
            CBitmap* pOldSrc = dcSrc.SelectObject(m_pBitmap);
            CBitmap* pOldDst = dcDst.SelectObject(&bmpCopy);
            dcDst.BitBlt(0, 0, m_sizeImage.cx, m_sizeImage.cy, &dcSrc, 0, 0, SRCCOPY);
            dcDst.SelectObject(pOldDst);
            dcSrc.SelectObject(pOldSrc);
            if (::OpenClipboard(GetSafeHwnd())) {
                if (::EmptyClipboard() && ::SetClipboardData(CF_BITMAP, bmpCopy.GetSafeHandle()) != nullptr) {
                    bmpCopy.Detach();  // the clipboard owns it now
                    bDone = TRUE;
                }
                ::CloseClipboard();
            }
        }
        if (!bDone) {
            CZaraLocalResource localResource;
            CString strText;
            strText.LoadString(IDS_ZARA_CANNOT_COPY_IMAGE);
            AfxMessageBox(strText, MB_OK);
        }
    } catch (CException* pException) {
        pException->Delete();  // the framework throws by pointer: ours to free
        ShowMessage(this, IDS_ZARA_INTERNAL_ERROR);
    } catch (...) {
        ShowMessage(this, IDS_ZARA_INTERNAL_ERROR);
    }
}

// Each FALSE comes before the first write, so a failed paste leaves the image as it was. The
// clipboard keeps ownership of its bitmap: it is only selected in and out here, not deleted.
BOOL CZaraImageEditDlg::PasteBitmap(HBITMAP hbmpClipboard)
{
    BITMAP bm = {};
    if (hbmpClipboard == nullptr || ::GetObjectW(hbmpClipboard, sizeof(bm), &bm) == 0)
        return FALSE;
    CDC dcSrc, dcDst;
    if (!dcSrc.CreateCompatibleDC(nullptr) || !dcDst.CreateCompatibleDC(nullptr))
        return FALSE;
    HGDIOBJ hOldSrc = ::SelectObject(dcSrc.GetSafeHdc(), hbmpClipboard);
    if (hOldSrc == nullptr)
        return FALSE;
    CBitmap* pOldDst = dcDst.SelectObject(m_pBitmap);
    if (pOldDst == nullptr) {
        ::SelectObject(dcSrc.GetSafeHdc(), hOldSrc);
        return FALSE;
    }
    const CRect rectImage(CPoint(0, 0), m_sizeImage);
    // Clears the old picture first, since a smaller bitmap does not cover the whole image and
    // pixels of the background colour are skipped.
    dcDst.FillRect(rectImage, &g_globalData.m_brBtnFace);
    // A smaller bitmap is centred, a larger one cropped to its top left part. In an image 16 wide,
    // a bitmap of 10 goes to x = 3 at full width; one of 32 gives -8, raised to 0, and the smaller
    // of 32 and 16 copies 16 columns.
    const int x = std::max(0, static_cast<int>((m_sizeImage.cx - bm.bmWidth) / 2));
    const int y = std::max(0, static_cast<int>((m_sizeImage.cy - bm.bmHeight) / 2));
    dcDst.IntersectClipRect(rectImage);
    CZaraToolBarImages::TransparentBlt(dcDst.GetSafeHdc(), x, y, std::min<int>(bm.bmWidth, m_sizeImage.cx - x),
                                       std::min<int>(bm.bmHeight, m_sizeImage.cy - y), &dcSrc, 0, 0,
                                       kImageBackground);
    dcDst.SelectObject(pOldDst);
    ::SelectObject(dcSrc.GetSafeHdc(), hOldSrc);
    return TRUE;
}

void CZaraImageEditDlg::OnPaste()
{
    CZaraLocalResource localResource;
    BOOL bDone = FALSE;
    if (m_pBitmap != nullptr && m_pBitmap->GetSafeHandle() != nullptr && ::OpenClipboard(GetSafeHwnd())) {
        // The handle is valid only while the clipboard is open, so the pixels are copied before it
        // is closed. With no bitmap there it is null, which PasteBitmap answers with FALSE.
        bDone = PasteBitmap(static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP)));
        ::CloseClipboard();
    }
    if (!bDone) {
        ShowMessage(this, IDS_ZARA_CANNOT_PASTE_IMAGE);
        return;
    }
    ImageChanged();
}
