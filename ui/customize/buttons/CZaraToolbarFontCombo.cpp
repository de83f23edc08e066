/*
 * Fills toolbar combo boxes with the installed fonts from one sorted list that the font combos
 * share. The first combo built with a command id enumerates screen and printer fonts, AddFont
 * filters and sorts them in, and FillFontItems gives each combo the entries its type mask allows.
 * The items hold plain pointers into the shared list, so it must live as long as they do; a count
 * of combos decides when it is freed. Loading a saved combo fills its items again from the local
 * fonts.
 */
#include <afxwin.h>
#include <afxext.h>

#include "CZaraToolbarFontCombo.h"

#include "CZaraFontComboBox.h"
#include "CZaraFontDesc.h"
#include "ZaraFontListSource.h"

IMPLEMENT_SERIAL(CZaraToolbarFontCombo, CZaraToolbarComboBoxButton, 1)
IMPLEMENT_SERIAL(CZaraToolbarFontSizeCombo, CZaraToolbarComboBoxButton, 1)

CObList CZaraToolbarFontCombo::s_lstSharedFonts(10);
int CZaraToolbarFontCombo::s_nFontComboCount = 0;

namespace toolbar_font_combo {

// Returns null without an application object or a printer. Detach keeps the local CDC from
// deleting the context, so the caller has to delete it, as RebuildFonts does.
HDC DefaultPrinterDC()
{
    CWinApp* pApp = AfxGetApp();
    CDC dc;
    if (pApp == nullptr || !pApp->CreatePrinterDC(dc))
        return nullptr;
    return dc.Detach();
}

BOOL IsDbcsEnabled()
{
    return ::GetSystemMetrics(SM_DBCSENABLED) != 0;
}

const int kOutlineBits = CZaraFontDesc::PsOpenType | CZaraFontDesc::TtOpenType | CZaraFontDesc::Type1;

// The widest box and longest list a bar lays out (a window's range).
const int kMaxExtent = 0x7FFF;

// Copies of the fonts of a temporary font combo, for the font combo
// boxes of the controls library.
void ListFonts(int nTypeMask, BYTE nCharSet, BYTE nPitchAndFamily, CPtrList& lstFonts)
{
    // The list needs copies: if this is the only combo counted, its destructor frees the shared
    // descriptions on return. The caller owns the copies.
    CZaraToolbarFontCombo combo(0, -1, nTypeMask, nCharSet, CBS_DROPDOWN, 0, nPitchAndFamily);
    for (int i = 0; i < combo.GetItemCount(); i++)
        lstFonts.AddTail(new CZaraFontDesc(*reinterpret_cast<const CZaraFontDesc*>(combo.GetItemData(i))));
}

// The constructor of this static object registers ListFonts during static initialization, before
// any window exists.
struct FontListRegistration {
    FontListRegistration() { zara::SetFontListSource(ListFonts); }
} s_fontListRegistration;

}  // namespace toolbar_font_combo

int(WINAPI* CZaraToolbarFontCombo::s_pfnEnumFontFamiliesEx)(HDC, LPLOGFONTW, FONTENUMPROCW, LPARAM,
                                                            DWORD) = ::EnumFontFamiliesExW;
HDC (*CZaraToolbarFontCombo::s_pfnCreatePrinterDC)() = toolbar_font_combo::DefaultPrinterDC;
BOOL (*CZaraToolbarFontCombo::s_pfnIsDbcsEnabled)() = toolbar_font_combo::IsDbcsEnabled;

CZaraToolbarFontCombo::CZaraToolbarFontCombo()
    : m_nFontTypeMask(DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE),
      m_nEnumCharSet(DEFAULT_CHARSET),
      m_nPitchFilter(0),
      m_pOwnFontList(nullptr)
{
    s_nFontComboCount++;
}

CZaraToolbarFontCombo::CZaraToolbarFontCombo(UINT uiID, int iImage, int nFontTypeMask, BYTE nCharSet, DWORD dwStyle,
                                             int nWidth, BYTE nPitchAndFamily)
    : CZaraToolbarComboBoxButton(uiID, iImage, dwStyle, nWidth),
      m_nFontTypeMask(nFontTypeMask),
      m_nEnumCharSet(nCharSet),
      m_nPitchFilter(nPitchAndFamily),
      m_pOwnFontList(nullptr)
{
    // Only the first combo enumerates: the count goes from 0 to 1 and the list is built, while a
    // second combo, going from 1 to 2, just takes its items from it.
    if (s_nFontComboCount++ == 0)
        RebuildFonts();
    FillFontItems();
}

CZaraToolbarFontCombo::~CZaraToolbarFontCombo()
{
    // The last counted combo frees the fonts; earlier ones must not, since the items of the others
    // still point at them.
    if (m_pOwnFontList == nullptr && --s_nFontComboCount == 0)
        ClearSharedFonts();
}

void CZaraToolbarFontCombo::CopyFrom(const CZaraToolbarButton& s)
{
    CZaraToolbarComboBoxButton::CopyFrom(s);
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CZaraToolbarFontCombo, const_cast<CZaraToolbarButton*>(&s))) {
        m_nEnumCharSet = pSrc->m_nEnumCharSet;
        m_nFontTypeMask = pSrc->m_nFontTypeMask;
        m_nPitchFilter = pSrc->m_nPitchFilter;
    }
}

void CZaraToolbarFontCombo::Serialize(CArchive& ar)
{
    // Calls the plain button's Serialize, not the combo box's, so the item list is not stored. Its
    // values are pointers and mean nothing in another run.
    CZaraToolbarButton::Serialize(ar);
    if (ar.IsLoading()) {
        // The fields go through locals so that a refused record leaves the combo's members
        // unchanged.
        int nWidth = 0;
        ar >> nWidth;
        DWORD dwComboStyle = 0;
        int nCurSel = -1;
        CString strEditText;
        int nListHeight = 0;
        ar >> dwComboStyle >> nCurSel >> strEditText >> nListHeight;
        // The bar lays the box out at that width and list height: a record
        // it cannot use is refused whole, as the plain combo box's is.
        if (nWidth < 0 || nWidth > toolbar_font_combo::kMaxExtent || nListHeight < 0 ||
            nListHeight > toolbar_font_combo::kMaxExtent)
            AfxThrowArchiveException(CArchiveException::genericException);
        m_nWidth = nWidth;
        m_rect.right = m_rect.left + m_nWidth;
        m_dwComboStyle = dwComboStyle;
        m_nCurSel = nCurSel;
        m_strEditText = strEditText;
        m_nListHeight = nListHeight;
        // Needed before the fonts are built and filled in: RebuildFonts enumerates with the
        // character set and FillFontItems filters with the mask.
        ar >> m_nFontTypeMask >> m_nEnumCharSet;
        // The fonts are those of the machine that loads the state.
        if (s_lstSharedFonts.IsEmpty())
            RebuildFonts();
        // FillFontItems only appends, so items from before the load would otherwise stay and
        // appear twice.
        m_lstItemText.RemoveAll();
        m_lstItemValue.RemoveAll();
        FillFontItems();
        SelectItem(m_nCurSel, TRUE);
    } else {
        ar << m_nWidth << m_dwComboStyle << m_nCurSel << m_strEditText << m_nListHeight << m_nFontTypeMask
           << m_nEnumCharSet;
    }
}

CZaraComboBox* CZaraToolbarFontCombo::CreateComboWindow(CWnd* pWndParent, const CRect& rect)
{
    auto* pCombo = new CZaraFontComboBox;
    pCombo->m_bToolBarMode = TRUE;
    if (!pCombo->Create(m_dwComboStyle | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, rect, pWndParent, m_nID)) {
        delete pCombo;
        return nullptr;
    }
    return pCombo;
}

// Adds to the shared list without emptying it. The screen comes first, and since AddFont refuses a
// name already listed, a font known to both keeps its screen description.
void CZaraToolbarFontCombo::RebuildFonts()
{
    LOGFONTW lf = {};
    lf.lfCharSet = m_nEnumCharSet;
    HDC hdcScreen = ::GetDC(nullptr);
    s_pfnEnumFontFamiliesEx(hdcScreen, &lf, reinterpret_cast<FONTENUMPROCW>(EnumScreenFontProc),
                            reinterpret_cast<LPARAM>(this), 0);
    ::ReleaseDC(nullptr, hdcScreen);
    if (HDC hdcPrinter = s_pfnCreatePrinterDC()) {
        s_pfnEnumFontFamiliesEx(hdcPrinter, &lf, reinterpret_cast<FONTENUMPROCW>(EnumPrinterFontProc),
                                reinterpret_cast<LPARAM>(this), 0);
        ::DeleteDC(hdcPrinter);
    }
}

int CALLBACK CZaraToolbarFontCombo::EnumScreenFontProc(const LOGFONTW* pLogFont, const TEXTMETRICW* pMetrics,
                                                       DWORD dwType, LPARAM lParam)
{
    int nType = static_cast<int>(dwType);
    const DWORD dwFlags = reinterpret_cast<const NEWTEXTMETRICW*>(pMetrics)->ntmFlags;
    if ((dwType & TRUETYPE_FONTTYPE) || (dwFlags & (NTM_PS_OPENTYPE | NTM_TT_OPENTYPE | NTM_TYPE1))) {
        // Outline fonts count as TrueType whatever type was reported, so a mask with only
        // TRUETYPE_FONTTYPE lets them through; the added bits keep the exact kind.
        nType = TRUETYPE_FONTTYPE;
        if (dwFlags & NTM_PS_OPENTYPE)
            nType |= CZaraFontDesc::PsOpenType;
        if (dwFlags & NTM_TT_OPENTYPE)
            nType |= CZaraFontDesc::TtOpenType;
        if (dwFlags & NTM_TYPE1)
            nType |= CZaraFontDesc::Type1;
    }
    const auto* pEnum = reinterpret_cast<const ENUMLOGFONTEXW*>(pLogFont);
    reinterpret_cast<CZaraToolbarFontCombo*>(lParam)->AddFont(pLogFont, nType, pEnum->elfScript);
    // A nonzero result goes on with the enumeration, even when AddFont refused the font.
    return 1;
}

int CALLBACK CZaraToolbarFontCombo::EnumPrinterFontProc(const LOGFONTW* pLogFont, const TEXTMETRICW* /*pMetrics*/,
                                                        DWORD dwType, LPARAM lParam)
{
    const auto* pEnum = reinterpret_cast<const ENUMLOGFONTEXW*>(pLogFont);
    reinterpret_cast<CZaraToolbarFontCombo*>(lParam)->AddFont(pLogFont, static_cast<int>(dwType), pEnum->elfScript);
    return 1;
}

BOOL CZaraToolbarFontCombo::AddFont(const LOGFONT* pLogFont, int nType, LPCTSTR lpszScript)
{
    if (pLogFont->lfCharSet == MAC_CHARSET)
        return FALSE;
    if (m_nPitchFilter != 0 && (m_nPitchFilter & pLogFont->lfPitchAndFamily) == 0)
        return FALSE;
    const CString strFace = pLogFont->lfFaceName;
    // With DEFAULT_CHARSET a face is reported once for each character set it supports; only the
    // first report is kept.
    if (CountFontsNamed(strFace) > 0)
        return FALSE;
    // On double-byte systems a leading @ marks the variant of a face for vertical text.
    if (s_pfnIsDbcsEnabled() && strFace.Left(1) == L"@")
        return FALSE;
    // The low three bits are the raster, device and TrueType flags (1, 2 and 4); the outline bits
    // are passed separately.
    auto* pDesc = new CZaraFontDesc(strFace, lpszScript, pLogFont->lfCharSet, pLogFont->lfPitchAndFamily,
                                    nType & 7, nType & toolbar_font_combo::kOutlineBits);
    // From the end: after the first description that sorts below.
    for (POSITION pos = s_lstSharedFonts.GetTailPosition(); pos != nullptr;) {
        // GetPrev moves pos on, so the current place is kept for InsertAfter. With Arial, Courier
        // and Tahoma listed, Courier New passes Tahoma and goes in after Courier. A font that
        // sorts before them all reaches the AddHead below.
        const POSITION posAt = pos;
        const auto* pOther = static_cast<const CZaraFontDesc*>(s_lstSharedFonts.GetPrev(pos));
        const int nCompare = CompareItemText(pOther->m_strName, pDesc->m_strName);
        if (nCompare < 0 || (nCompare == 0 && CompareItemText(pOther->m_strScript, pDesc->m_strScript) < 0)) {
            s_lstSharedFonts.InsertAfter(posAt, pDesc);
            return TRUE;
        }
    }
    s_lstSharedFonts.AddHead(pDesc);
    return TRUE;
}

// Keeps the order of the shared list. A mask of raster and device fonts (1 | 2 = 3) leaves out a
// TrueType font, as 4 & 3 is 0.
void CZaraToolbarFontCombo::FillFontItems()
{
    for (POSITION pos = s_lstSharedFonts.GetHeadPosition(); pos != nullptr;) {
        auto* pDesc = static_cast<CZaraFontDesc*>(s_lstSharedFonts.GetNext(pos));
        if (pDesc->m_nType & m_nFontTypeMask)
            AppendItem(pDesc->m_strName, reinterpret_cast<DWORD_PTR>(pDesc));
    }
}

// No combo may use its items after this, because their data points at the descriptions deleted
// here.
void CZaraToolbarFontCombo::ClearSharedFonts()
{
    while (!s_lstSharedFonts.IsEmpty())
        delete static_cast<CZaraFontDesc*>(s_lstSharedFonts.RemoveHead());
}

// Compares names exactly, case included.
int CZaraToolbarFontCombo::CountFontsNamed(LPCTSTR lpszFace)
{
    int nCount = 0;
    for (POSITION pos = s_lstSharedFonts.GetHeadPosition(); pos != nullptr;) {
        if (static_cast<const CZaraFontDesc*>(s_lstSharedFonts.GetNext(pos))->m_strName == lpszFace)
            nCount++;
    }
    return nCount;
}
