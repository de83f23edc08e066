/*
 * Links the hexagon and the strip of greys to the dialog that owns the page. A click on either
 * picker ends in OnPicked, which hands the colour to the dialog, the custom page and the other
 * picker, so that they agree. A double click closes the dialog with IDOK. The dialog is reached
 * through m_pDialog, which has to be set before the page's window is created if the pickers are to
 * get its palette.
 */
#include "CZaraColorPage1.h"

#include "CZaraColorDialog.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "ZaraDialogsResource.h"

IMPLEMENT_DYNCREATE(CZaraColorPage1, CZaraPropertyPage)

BEGIN_MESSAGE_MAP(CZaraColorPage1, CZaraPropertyPage)
    ON_BN_CLICKED(IDC_ZARA_COLOR_GREYS, &CZaraColorPage1::OnGreyscale)
    ON_BN_CLICKED(IDC_ZARA_COLOR_HEXAGON, &CZaraColorPage1::OnHexColor)
    ON_BN_DOUBLECLICKED(IDC_ZARA_COLOR_GREYS, &CZaraColorPage1::OnDoubleClicked)
    ON_BN_DOUBLECLICKED(IDC_ZARA_COLOR_HEXAGON, &CZaraColorPage1::OnDoubleClicked)
END_MESSAGE_MAP()

CZaraColorPage1::CZaraColorPage1() : CZaraPropertyPage(IDD_ZARA_COLOR_PAGE_STANDARD), m_pDialog(nullptr)
{
    EnableVisualManagerStyle(g_globalData.m_bLookInLibraryDialogs);
}

void CZaraColorPage1::DoDataExchange(CDataExchange* pDX)
{
    CZaraPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZARA_COLOR_GREYS, m_hexpicker_greyscale);
    DDX_Control(pDX, IDC_ZARA_COLOR_HEXAGON, m_hexpicker);
}

BOOL CZaraColorPage1::OnInitDialog()
{
    CZaraPropertyPage::OnInitDialog();
    CPalette* pPalette = m_pDialog != nullptr ? m_pDialog->GetPalette() : nullptr;
    m_hexpicker.SetPalette(pPalette);
    m_hexpicker.SetType(CZaraColorPickerCtrl::HEX);
    m_hexpicker_greyscale.SetPalette(pPalette);
    m_hexpicker_greyscale.SetType(CZaraColorPickerCtrl::HEX_GREYSCALE);
    return TRUE;
}

// The clicked picker is the source of the colour, so only the other one is set and redrawn.
// Without a dialog nothing is passed on at all.
void CZaraColorPage1::OnPicked(CZaraColorPickerCtrl& /*picker*/, CZaraColorPickerCtrl& other, COLORREF color)
{
    if (m_pDialog == nullptr)
        return;
    m_pDialog->SetNewColor(color);
    m_pDialog->SetPageTwo(GetRValue(color), GetGValue(color), GetBValue(color));
    other.SetRGB(GetRValue(color), GetGValue(color), GetBValue(color));
    other.Invalidate();
}

void CZaraColorPage1::OnHexColor()
{
    OnPicked(m_hexpicker, m_hexpicker_greyscale, m_hexpicker.GetColor());
}

// The grey is put together from the strip's hue, lightness and saturation, while OnHexColor reads
// the finished colour with GetColor.
void CZaraColorPage1::OnGreyscale()
{
    double dHue = 0.0, dLum = 0.0, dSat = 0.0;
    m_hexpicker_greyscale.GetHLS(&dHue, &dLum, &dSat);
    OnPicked(m_hexpicker_greyscale, m_hexpicker, CZaraDrawManager::HlsToColorDegrees(dHue, dLum, dSat));
}

void CZaraColorPage1::OnDoubleClicked()
{
    if (m_pDialog != nullptr)
        m_pDialog->EndDialog(IDOK);
}
