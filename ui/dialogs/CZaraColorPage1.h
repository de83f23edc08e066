#pragma once
// The colour dialog's "Standard" page: the hexagon of colour cells and the
// strip of greys.

#include "CZaraColorPickerCtrl.h"
#include "CZaraPropertyPage.h"

class CZaraColorDialog;

class CZaraColorPage1 : public CZaraPropertyPage {
    DECLARE_DYNCREATE(CZaraColorPage1)
public:
    CZaraColorPage1();

    CZaraColorDialog* m_pDialog;
    CZaraColorPickerCtrl m_hexpicker;
    CZaraColorPickerCtrl m_hexpicker_greyscale;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // A click on one picker: the dialog takes the colour, the other shows it.
    void OnPicked(CZaraColorPickerCtrl& picker, CZaraColorPickerCtrl& other, COLORREF color);

    afx_msg void OnGreyscale();
    afx_msg void OnHexColor();
    afx_msg void OnDoubleClicked();
    DECLARE_MESSAGE_MAP()
};
