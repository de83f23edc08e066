/*
 * Keeps three views of one colour in step: the hue-saturation plane, the lightness bar and the six
 * edits. Whichever the user changes, its handler works out the other two and passes the result to
 * the dialog and to the standard page. Writing the edits raises their change notifications again,
 * so every handler holds m_bInUpdate while it works and CanTakeEdits turns the echoes away. The
 * pickers work with fractions, the edits with 0 to 255, and the two helpers at the top convert
 * between them.
 */
#include "CZaraColorPage2.h"

#include "CZaraColorDialog.h"
#include "CZaraGlobalData.h"
#include "ZaraColorMath.h"
#include "ZaraDialogsResource.h"

IMPLEMENT_DYNCREATE(CZaraColorPage2, CZaraPropertyPage)

namespace {

const int kLuminanceBarWidth = 14;

// Rounds a fraction to the nearest step and keeps it within 0 to 255: 0.5 gives 127.5 + 0.5 = 128,
// and 1.0 gives 255.5, cut to 255.
UINT ToComponent255(double x)
{
    const int n = (int)(x * 255 + 0.5);
    return n >= 256 ? 255 : (UINT)(n < 0 ? 0 : n);
}

// Takes the middle of a step, so 0 gives 0.5 / 255, about 0.002. For 255 the quotient is just
// above 1 and is capped at 1.0.
double FromComponent255(UINT v)
{
    const double x = (v + 0.5) / 255;
    return x > 1.0 ? 1.0 : x;
}

}  // namespace

BEGIN_MESSAGE_MAP(CZaraColorPage2, CZaraPropertyPage)
    ON_EN_CHANGE(IDC_ZARA_COLOR_RED, &CZaraColorPage2::OnRGBChanged)
    ON_EN_CHANGE(IDC_ZARA_COLOR_GREEN, &CZaraColorPage2::OnRGBChanged)
    ON_EN_CHANGE(IDC_ZARA_COLOR_BLUE, &CZaraColorPage2::OnRGBChanged)
    ON_EN_CHANGE(IDC_ZARA_COLOR_HUE, &CZaraColorPage2::OnHLSChanged)
    ON_EN_CHANGE(IDC_ZARA_COLOR_SAT, &CZaraColorPage2::OnHLSChanged)
    ON_EN_CHANGE(IDC_ZARA_COLOR_LUM, &CZaraColorPage2::OnHLSChanged)
    ON_BN_CLICKED(IDC_ZARA_COLOR_LUMINANCE, &CZaraColorPage2::OnLuminance)
    ON_BN_CLICKED(IDC_ZARA_COLOR_PREVIEW, &CZaraColorPage2::OnColorPicker)
    ON_BN_DOUBLECLICKED(IDC_ZARA_COLOR_PREVIEW, &CZaraColorPage2::OnDoubleClickedColor)
END_MESSAGE_MAP()

CZaraColorPage2::CZaraColorPage2()
    : CZaraPropertyPage(IDD_ZARA_COLOR_PAGE_CUSTOM), m_pDialog(nullptr), m_r(0), m_b(0), m_g(0), m_l(0), m_h(0),
      m_s(0), m_bIsReady(FALSE), m_bInUpdate(FALSE)
{
    EnableVisualManagerStyle(g_globalData.m_bLookInLibraryDialogs);
}

void CZaraColorPage2::DoDataExchange(CDataExchange* pDX)
{
    CZaraPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZARA_COLOR_LUMINANCE, m_wndLuminance);
    DDX_Control(pDX, IDC_ZARA_COLOR_PREVIEW, m_wndColorPicker);
    DDX_Text(pDX, IDC_ZARA_COLOR_RED, m_r);
    DDX_Text(pDX, IDC_ZARA_COLOR_GREEN, m_g);
    DDX_Text(pDX, IDC_ZARA_COLOR_BLUE, m_b);
    DDX_Text(pDX, IDC_ZARA_COLOR_LUM, m_l);
    DDX_Text(pDX, IDC_ZARA_COLOR_HUE, m_h);
    DDX_Text(pDX, IDC_ZARA_COLOR_SAT, m_s);
}

BOOL CZaraColorPage2::OnInitDialog()
{
    CZaraPropertyPage::OnInitDialog();
    CPalette* pPalette = m_pDialog != nullptr ? m_pDialog->GetPalette() : nullptr;
    m_wndColorPicker.SetPalette(pPalette);
    m_wndColorPicker.SetType(CZaraColorPickerCtrl::PICKER);
    // The bar starts from the plane's components, so both pickers show the same colour from the
    // outset.
    double dHue = 0.0, dLum = 0.0, dSat = 0.0;
    m_wndColorPicker.GetHLS(&dHue, &dLum, &dSat);
    m_wndLuminance.SetPalette(pPalette);
    m_wndLuminance.SetType(CZaraColorPickerCtrl::LUMINANCE);
    m_wndLuminance.SetHLS(dHue, dLum, dSat, TRUE);
    m_wndLuminance.SetLuminanceBarWidth(kLuminanceBarWidth);
    // The loop needs the spin buttons' IDs to be consecutive from hue to blue, and it stops at the
    // first one that is absent.
    for (UINT nSpin = IDC_ZARA_COLOR_SPIN_HUE; nSpin <= IDC_ZARA_COLOR_SPIN_BLUE; nSpin++) {
        CWnd* pSpin = GetDlgItem((int)nSpin);
        if (pSpin == nullptr)
            break;
        // UDM_SETRANGE takes the maximum in the low word and the minimum in the high word, so this
        // is 0 to 255.
        pSpin->SendMessage(UDM_SETRANGE, 0, MAKELPARAM(255, 0));
    }
    // Set last: change notifications that arrive while the controls are still being set up are
    // ignored by CanTakeEdits.
    m_bIsReady = TRUE;
    return TRUE;
}

// A picker without a window is skipped, so SetRGBColor can also be called before the page is
// created; then only the fields change.
void CZaraColorPage2::SetPickers(double dHue, double dLum, double dSat)
{
    if (m_wndColorPicker.GetSafeHwnd() != nullptr)
        m_wndColorPicker.SetHLS(dHue, dLum, dSat, TRUE);
    if (m_wndLuminance.GetSafeHwnd() != nullptr)
        m_wndLuminance.SetHLS(dHue, dLum, dSat, TRUE);
}

void CZaraColorPage2::SetRGBColor(BYTE R, BYTE G, BYTE B)
{
    double dHue = 0.0, dSat = 0.0, dLum = 0.0;
    // ColorToHls answers hue, saturation, lightness, whereas SetPickers and the pickers take hue,
    // lightness, saturation. All are doubles, so the compiler does not notice a swap.
    zara::ColorToHls(RGB(R, G, B), dHue, dSat, dLum);
    SetPickers(dHue, dLum, dSat);
    m_r = R;
    m_g = G;
    m_b = B;
    m_h = ToComponent255(dHue);
    m_l = ToComponent255(dLum);
    m_s = ToComponent255(dSat);
    if (GetSafeHwnd() != nullptr) {
        // The old value is put back instead of FALSE, so a call made during another update does
        // not lift that update's guard.
        const BOOL bInUpdate = m_bInUpdate;
        m_bInUpdate = TRUE;  // the edits' changes are the page's own
        UpdateData(FALSE);
        m_bInUpdate = bInUpdate;
    }
}

// Gate for both edit handlers: TRUE means that all six fields now hold what the edits show. An
// edit is empty for a moment while the user retypes a number, and an empty red, green or blue ends
// the attempt before UpdateData tries to parse it.
BOOL CZaraColorPage2::CanTakeEdits()
{
    if (!m_bIsReady || m_bInUpdate)
        return FALSE;
    for (int nID : {IDC_ZARA_COLOR_RED, IDC_ZARA_COLOR_GREEN, IDC_ZARA_COLOR_BLUE}) {
        CWnd* pEdit = GetDlgItem(nID);
        if (pEdit == nullptr || pEdit->GetWindowTextLength() == 0)
            return FALSE;
    }
    return UpdateData(TRUE);
}

void CZaraColorPage2::OnRGBChanged()
{
    if (!CanTakeEdits())
        return;
    m_bInUpdate = TRUE;
    // Larger numbers are cut to the top of the range, so a typed 300 becomes 255 and UpdateData
    // below writes that back into the edit.
    m_r = m_r > 255 ? 255 : m_r;
    m_g = m_g > 255 ? 255 : m_g;
    m_b = m_b > 255 ? 255 : m_b;
    const COLORREF color = RGB(m_r, m_g, m_b);
    if (m_pDialog != nullptr) {
        m_pDialog->SetNewColor(color);
        m_pDialog->SetPageOne((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
    }
    double dHue = 0.0, dSat = 0.0, dLum = 0.0;
    zara::ColorToHls(color, dHue, dSat, dLum);
    m_h = ToComponent255(dHue);
    m_l = ToComponent255(dLum);
    m_s = ToComponent255(dSat);
    UpdateData(FALSE);
    SetPickers(dHue, dLum, dSat);
    m_bInUpdate = FALSE;
}

void CZaraColorPage2::OnHLSChanged()
{
    if (!CanTakeEdits())
        return;
    m_bInUpdate = TRUE;
    m_h = m_h > 255 ? 255 : m_h;
    m_s = m_s > 255 ? 255 : m_s;
    m_l = m_l > 255 ? 255 : m_l;
    // The hue, saturation and lightness fields stay as typed, and only red, green and blue are
    // derived. Working them out again from the rounded colour could change a number under the
    // user's hands.
    const double dHue = FromComponent255(m_h), dLum = FromComponent255(m_l), dSat = FromComponent255(m_s);
    const COLORREF color = zara::HlsToColor(dHue, dLum, dSat);
    m_r = GetRValue(color);
    m_g = GetGValue(color);
    m_b = GetBValue(color);
    UpdateData(FALSE);
    if (m_pDialog != nullptr) {
        m_pDialog->SetNewColor(color);
        m_pDialog->SetPageOne((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
    }
    SetPickers(dHue, dLum, dSat);
    m_bInUpdate = FALSE;
}

// The caller still has to write the fields to the edits with UpdateData(FALSE).
COLORREF CZaraColorPage2::FieldsFromPlane()
{
    double dHue = 0.0, dLum = 0.0, dSat = 0.0;
    m_wndColorPicker.GetHLS(&dHue, &dLum, &dSat);
    m_h = ToComponent255(dHue);
    m_l = ToComponent255(dLum);
    m_s = ToComponent255(dSat);
    return zara::HlsToColor(dHue, dLum, dSat);
}

// The bar supplies the lightness, while hue and saturation stay the plane's. The mix goes into the
// plane first because FieldsFromPlane reads it back from there.
void CZaraColorPage2::OnLuminance()
{
    m_bInUpdate = TRUE;
    double dHue = 0.0, dLum = 0.0, dSat = 0.0;
    m_wndColorPicker.GetHLS(&dHue, &dLum, &dSat);
    double dBarHue = 0.0, dBarLum = 0.0, dBarSat = 0.0;
    m_wndLuminance.GetHLS(&dBarHue, &dBarLum, &dBarSat);
    m_wndColorPicker.SetHLS(dHue, dBarLum, dSat, TRUE);
    const COLORREF color = FieldsFromPlane();
    if (m_pDialog != nullptr)
        m_pDialog->SetNewColor(color);
    m_r = GetRValue(color);
    m_g = GetGValue(color);
    m_b = GetBValue(color);
    if (m_pDialog != nullptr)
        m_pDialog->SetPageOne((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
    UpdateData(FALSE);
    m_bInUpdate = FALSE;
}

// The counterpart of OnLuminance: the bar takes hue and saturation from the plane but keeps its
// own lightness, so its marker stays where the user left it.
void CZaraColorPage2::OnColorPicker()
{
    m_bInUpdate = TRUE;
    const COLORREF colorPlane = m_wndColorPicker.GetColor();
    m_r = GetRValue(colorPlane);
    m_g = GetGValue(colorPlane);
    m_b = GetBValue(colorPlane);
    double dHue = 0.0, dLum = 0.0, dSat = 0.0;
    m_wndColorPicker.GetHLS(&dHue, &dLum, &dSat);
    double dBarHue = 0.0, dBarLum = 0.0, dBarSat = 0.0;
    m_wndLuminance.GetHLS(&dBarHue, &dBarLum, &dBarSat);
    m_wndLuminance.SetHLS(dHue, dBarLum, dSat, TRUE);
    m_wndLuminance.Invalidate();
    const COLORREF color = FieldsFromPlane();
    if (m_pDialog != nullptr) {
        m_pDialog->SetNewColor(color);
        m_pDialog->SetPageOne((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
    }
    UpdateData(FALSE);
    m_bInUpdate = FALSE;
}

void CZaraColorPage2::OnDoubleClickedColor()
{
    if (m_pDialog != nullptr)
        m_pDialog->EndDialog(IDOK);
}
