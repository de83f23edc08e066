#pragma once
// The library's "Colors" dialog: a preview of the new and the current
// colour, an eyedropper over the screen and a sheet of two pages, the
// hexagon of standard colours and the custom colour plane with HLS and RGB
// edits. Below 8 bits per pixel it hands over to the system's dialog.

#include "CZaraButton.h"
#include "CZaraColorPickerCtrl.h"
#include "CZaraDialog.h"

class CZaraColorPage1;
class CZaraColorPage2;
class CZaraPropertySheetCtrl;

class CZaraColorDialog : public CZaraDialog {
    DECLARE_DYNAMIC(CZaraColorDialog)
public:
    CZaraColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr, HPALETTE hPal = nullptr);
    ~CZaraColorDialog() override;

    void SetNewColor(COLORREF color);
    COLORREF GetColor() const { return m_NewColor; }
    COLORREF GetCurrentColor() const { return m_CurrentColor; }
    void SetPageOne(BYTE R, BYTE G, BYTE B);
    void SetPageTwo(BYTE R, BYTE G, BYTE B);
    void RebuildPalette();
    CPalette* GetPalette() const { return m_pPalette; }
    CZaraColorPage1* GetStandardPage() const { return m_pColourSheetOne; }
    CZaraColorPage2* GetCustomPage() const { return m_pColourSheetTwo; }
    BOOL IsPicking() const { return m_bPickerMode; }

    // The system's dialog for displays below 8 bits per pixel; tests
    // replace it. Answers the dialog's result, the colour in colorRes.
    static INT_PTR (*s_pfnSystemColorDialog)(COLORREF colorInitial, COLORREF& colorRes);
    // The colour of a screen pixel under the eyedropper; tests replace it.
    static COLORREF (*s_pfnScreenPixel)(CPoint ptScreen);
    // The display's bits per pixel as the dialog sees it (the global
    // data's, re-read on a system colour change); tests replace it.
    static int (*s_pfnScreenBitsPerPixel)();
    // The key state that Ctrl+C reads; tests replace it.
    static SHORT(WINAPI* s_pfnAsyncKeyState)(int nVirtKey);
    HCURSOR GetPickerCursor() const { return m_hcurPicker; }
    // Registers the dialog as the colour bars' library dialog.
    static void RegisterWithColorBars();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    virtual void OnColorChanged(COLORREF /*clrPrevious*/, COLORREF /*clrNew*/) {}

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Runs the eyedropper until a click, Enter or Escape.
    void PickFromScreen();
    void EndPicking();
    // The system's dialog in place of this one (few colours).
    void HandOverToSystemDialog();

    afx_msg void OnDestroy();
    afx_msg void OnSysColorChange();
    afx_msg void OnSelect();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    DECLARE_MESSAGE_MAP()

    CZaraButton m_btnColorSelect;
    CStatic m_wndSheetPlaceholder;
    CZaraColorPickerCtrl m_wndColors;
    CZaraPropertySheetCtrl* m_pPropSheet;
    CZaraColorPage1* m_pColourSheetOne;
    CZaraColorPage2* m_pColourSheetTwo;
    COLORREF m_CurrentColor;
    COLORREF m_NewColor;
    CPalette* m_pPalette;
    BOOL m_bIsMyPalette;
    BOOL m_bPickerMode;
    HCURSOR m_hcurPicker;

    friend class CZaraScreenWnd;
};
