#pragma once
// The colour dialog's "Custom" page: the hue-saturation plane, the
// lightness bar and the six edits (hue, saturation, lightness, red, green,
// blue, 0 to 255 each) kept in step with one another.

#include "CZaraColorPickerCtrl.h"
#include "CZaraPropertyPage.h"

class CZaraColorDialog;

class CZaraColorPage2 : public CZaraPropertyPage {
    DECLARE_DYNCREATE(CZaraColorPage2)
public:
    CZaraColorPage2();

    void SetRGBColor(BYTE R, BYTE G, BYTE B);

    CZaraColorDialog* m_pDialog;
    CZaraColorPickerCtrl m_wndLuminance;
    CZaraColorPickerCtrl m_wndColorPicker;
    int m_r;
    int m_b;
    int m_g;
    UINT m_l;
    UINT m_h;
    UINT m_s;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL CanTakeEdits();
    // The plane's components into the fields; answers their colour.
    COLORREF FieldsFromPlane();
    void SetPickers(double dHue, double dLum, double dSat);

    afx_msg void OnRGBChanged();
    afx_msg void OnHLSChanged();
    afx_msg void OnLuminance();
    afx_msg void OnColorPicker();
    afx_msg void OnDoubleClickedColor();
    DECLARE_MESSAGE_MAP()

    BOOL m_bIsReady;
    BOOL m_bInUpdate;
};
