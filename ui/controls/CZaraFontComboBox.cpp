/*
 * Fills a combo box with font names and paints each beside a glyph, keeping a heap-allocated
 * CZaraFontDesc as the item data. Creation and subclassing both lead to Init, which notes whether
 * the box is on a toolbar and, if not, calls Setup. Setup empties the box, asks the registered
 * font list for descriptions and attaches them to the items; OnDestroy frees them through
 * ClearItems while the window can still hand them out. On a toolbar both filling and freeing are
 * skipped. The glyph strip is loaded on the first draw.
 */
#include <afxwin.h>
#include <afxext.h>

#include "CZaraFontComboBox.h"

#include "CZaraFontDesc.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"
#include "ZaraControlsResource.h"
#include "ZaraFontListSource.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNAMIC(CZaraFontComboBox, CZaraComboBox)

BEGIN_MESSAGE_MAP(CZaraFontComboBox, CZaraComboBox)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace font_combo {

// The font-type strip: five 16 x 15 glyphs (device, TrueType, PostScript
// OpenType, TrueType OpenType, Type 1).
const UINT kFontTypeBitmap = IDB_ZARA_FONT_TYPES;
const UINT kFontTypePng = IDB_ZARA_FONT_TYPES_PNG;
const CSize kGlyphSize(16, 15);
// Unscaled, like the glyph size; the drawing code passes both through DpiScaleValue.
const int kGlyphGap = 4;

}  // namespace font_combo

CZaraFontComboBox::CZaraFontComboBox() : m_bCreating(FALSE) {}

BOOL CZaraFontComboBox::PreCreateWindow(CREATESTRUCT& cs)
{
    // MFC calls PreSubclassWindow during creation too, before WM_CREATE. The flag makes that call
    // skip Init, while a window subclassed from a dialog never passes here and is set up at once.
    m_bCreating = TRUE;
    return CZaraComboBox::PreCreateWindow(cs);
}

CZaraFontComboBox::~CZaraFontComboBox() {}

int CZaraFontComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_bCreating = FALSE;
    Init();
    return 0;
}

void CZaraFontComboBox::PreSubclassWindow()
{
    CZaraComboBox::PreSubclassWindow();
    // Created windows are set up by WM_CREATE.
    if (!m_bCreating)
        Init();
}

void CZaraFontComboBox::OnDestroy()
{
    ClearItems();
    CComboBox::OnDestroy();
}

void CZaraFontComboBox::Init()
{
    // Toolbar mode set before creation stays; otherwise a toolbar parent
    // puts the box in it.
    m_bToolBarMode = IsOnToolBar();
    if (!m_bToolBarMode)
        Setup();
}

void CZaraFontComboBox::ClearItems()
{
    if (m_bToolBarMode || GetSafeHwnd() == nullptr)
        return;
    // The descriptions are deleted before ResetContent, which drops the only pointers to them.
    for (int i = 0; i < GetCount(); i++)
        delete GetFontDesc(i);
    ResetContent();
}

// Null for an index out of range (CB_ERR) and for an item without data. The item keeps ownership
// of the result.
CZaraFontDesc* CZaraFontComboBox::GetFontDesc(int nIndex) const
{
    const DWORD_PTR dwData = GetItemData(nIndex);
    if (dwData == 0 || dwData == static_cast<DWORD_PTR>(CB_ERR))
        return nullptr;
    return reinterpret_cast<CZaraFontDesc*>(dwData);
}

// Returns FALSE on a toolbar, with the items untouched, or when no font list is registered, by
// which time the box has been emptied.
BOOL CZaraFontComboBox::Setup(int nFontType, BYTE nCharSet, BYTE nPitchAndFamily)
{
    if (m_bToolBarMode)
        return FALSE;
    ClearItems();
    // The fonts come from the toolbar font combo's enumeration, which a
    // program has only when it links the customisation library whole.
    zara::FontListFn pfnFonts = zara::GetFontListSource();
    if (pfnFonts == nullptr) {
        TRACE(L"CZaraFontComboBox: no font list is registered; link the customisation library whole\n");
        return FALSE;
    }
    CPtrList lstFonts;
    pfnFonts(nFontType, nCharSet, nPitchAndFamily, lstFonts);
    for (POSITION pos = lstFonts.GetHeadPosition(); pos != nullptr;) {
        auto* pDesc = static_cast<CZaraFontDesc*>(lstFonts.GetNext(pos));
        // Each description taken from the list is either attached to an item or deleted here. The
        // first one of a name wins, and the search ignores case.
        if (FindStringExact(-1, pDesc->m_strName) != CB_ERR) {
            delete pDesc;
            continue;
        }
        // In a sorted box the new item can land anywhere, so the data goes to the index that
        // AddString returns.
        const int nIndex = AddString(pDesc->m_strName);
        SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pDesc));
    }
    return TRUE;
}

BOOL CZaraFontComboBox::PreTranslateMessage(MSG* pMsg)
{
    return CZaraComboBox::PreTranslateMessage(pMsg);
}

void CZaraFontComboBox::LoadFontTypeImages()
{
    CZaraLocalResource locaRes;  // the strip is the library's resource
    m_Images.SetImageSize(font_combo::kGlyphSize);
    // Above 15 bits per pixel the PNG strip is used and scaled; otherwise the plain bitmap is
    // loaded, with white as its transparent colour.
    if (g_globalData.m_bHiColorGlyphs && g_globalData.m_nBitsPerPixel > 15) {
        m_Images.Load(font_combo::kFontTypePng);
        g_globalUtils.ScaleToolBarImages(m_Images);
        return;
    }
    if (m_Images.GetTransparentColor() != RGB(255, 255, 255)) {
        m_Images.SetTransparentColor(RGB(255, 255, 255));
        m_Images.CreateStateImage(0);
        m_Images.CreateStateImage(1);
    }
    m_Images.Load(font_combo::kFontTypeBitmap);
}

void CZaraFontComboBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (m_Images.GetCount() == 0)
        LoadFontTypeImages();
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const int nSaved = pDC->SaveDC();
    const BOOL bSelected =
        (lpDIS->itemState & ODS_SELECTED) != 0 || (m_bPrintingThrough && GetDroppedState());
    // The item ID is -1 when there is no item to draw; then only the background is filled.
    const int nIndex = static_cast<int>(lpDIS->itemID);
    CRect rect = lpDIS->rcItem;
    const COLORREF clrText = OnFillItem(pDC, nIndex, rect, FALSE, bSelected);
    if (clrText != (COLORREF)-1)
        pDC->SetTextColor(clrText);
    pDC->SetBkMode(TRANSPARENT);

    if (nIndex >= 0) {
        if (const CZaraFontDesc* pDesc = GetFontDesc(nIndex)) {
            // Raster fonts have no glyph: GetImageIndex gives -1 for them, and this test keeps
            // that from being drawn.
            if ((pDesc->m_nType & (DEVICE_FONTTYPE | TRUETYPE_FONTTYPE)) && m_Images.GetCount() > 0) {
                m_Images.DrawAligned(pDC, rect, pDesc->GetImageIndex(), ImageAlignHorzLeft, ImageAlignVertCenter,
                                     CRect(0, 0, 0, 0), (lpDIS->itemState & ODS_DISABLED) ? 127 : 255);
            }
            // Names line up whether or not they have a glyph.
            rect.left += DpiScaleValue(font_combo::kGlyphSize.cx) + DpiScaleValue(font_combo::kGlyphGap);
        }
        CString strText;
        GetLBText(nIndex, strText);
        pDC->DrawText(strText, rect, DT_SINGLELINE | DT_VCENTER);
        // rect may have moved past the glyph by now, so the separator uses the item's own
        // rectangle.
        const CRect& rcItem = lpDIS->rcItem;
        DrawItemSeparator(pDC, rcItem.left, rcItem.top, rcItem.right, rcItem.bottom, nIndex);
    }
    pDC->RestoreDC(nSaved);
}

void CZaraFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    CRect rect;
    GetWindowRect(rect);
    lpMIS->itemWidth = rect.Width();
    // Tall enough for both text and glyph: at scale 1 a text height of 13 gives 15, and one of 20
    // stays 20.
    lpMIS->itemHeight = std::max(g_globalData.m_nTextHeight, DpiScaleValue(font_combo::kGlyphSize.cy));
}

int CZaraFontComboBox::CompareItem(LPCOMPAREITEMSTRUCT lpCIS)
{
    CString str1, str2;
    // An ID of -1 stands for no item and compares as an empty string.
    if (lpCIS->itemID1 != static_cast<UINT>(-1))
        GetLBText(static_cast<int>(lpCIS->itemID1), str1);
    if (lpCIS->itemID2 != static_cast<UINT>(-1))
        GetLBText(static_cast<int>(lpCIS->itemID2), str2);
    return wcscoll(str1, str2);
}

CSize CZaraFontComboBox::GetItemExtent(CDC* pDC, int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CSize(0, 0);
    CString strText;
    GetLBText(nIndex, strText);
    TEXTMETRICW tm = {};
    pDC->GetTextMetrics(&tm);
    const CSize sizeText = pDC->GetTextExtent(strText);
    CSize sizeImage(0, 0);
    if (m_Images.GetCount() > 0)
        sizeImage = CSize(m_Images.GetImageSize().cx + DpiScaleValue(font_combo::kGlyphGap), m_Images.GetImageSize().cy);
    // With a 16 wide glyph, a gap of 4, text of 80, an average character of 6, margins of 2 and no
    // indent, this gives 20 + 80 + 6 + 4 = 110. The glyph part counts only once the strip is
    // loaded.
    const int cx = sizeImage.cx + sizeText.cx + tm.tmAveCharWidth + 2 * m_nTextMargin + GetItemIndent(nIndex);
    return CSize(cx, std::max(sizeImage.cy, sizeText.cy));
}
