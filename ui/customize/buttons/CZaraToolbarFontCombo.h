#pragma once
// A toolbar combo of the fonts installed for the screen and the default
// printer. All font combos share one list of font descriptions, built by
// the first one constructed with settings and freed with the last one;
// the items point into it.

#include "CZaraToolbarComboBoxButton.h"

class CZaraFontDesc;

class CZaraToolbarFontCombo : public CZaraToolbarComboBoxButton {
    DECLARE_SERIAL(CZaraToolbarFontCombo)
public:
    CZaraToolbarFontCombo();
    CZaraToolbarFontCombo(UINT uiID, int iImage, int nFontTypeMask = DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE,
                          BYTE nCharSet = DEFAULT_CHARSET, DWORD dwStyle = CBS_DROPDOWN, int nWidth = 0,
                          BYTE nPitchAndFamily = 0);
    ~CZaraToolbarFontCombo() override;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CZaraToolbarButton& src) override;
    CZaraComboBox* CreateComboWindow(CWnd* pWndParent, const CRect& rect) override;

    // FALSE when the font is left out (Mac character set, pitch filter,
    // a face already listed, a vertical face on double-byte systems).
    virtual BOOL AddFont(const LOGFONT* pLogFont, int nType, LPCTSTR lpszScript);

    // Enumerates the screen's and the default printer's font families.
    void RebuildFonts();
    // The items from the shared list, by the type mask.
    void FillFontItems();
    int GetFontTypeMask() const { return m_nFontTypeMask; }
    BYTE GetEnumCharSet() const { return m_nEnumCharSet; }
    BYTE GetPitchFilter() const { return m_nPitchFilter; }

    static void ClearSharedFonts();
    static int CountFontsNamed(LPCTSTR lpszFace);
    static const CObList& GetSharedFonts() { return s_lstSharedFonts; }
    static int GetFontComboCount() { return s_nFontComboCount; }

    static int CALLBACK EnumScreenFontProc(const LOGFONTW* pLogFont, const TEXTMETRICW* pMetrics, DWORD dwType,
                                           LPARAM lParam);
    static int CALLBACK EnumPrinterFontProc(const LOGFONTW* pLogFont, const TEXTMETRICW* pMetrics, DWORD dwType,
                                            LPARAM lParam);

    // Seams for the tests: the font enumeration, the default printer's DC
    // (null: none) and whether the system has double-byte support.
    static int(WINAPI* s_pfnEnumFontFamiliesEx)(HDC, LPLOGFONTW, FONTENUMPROCW, LPARAM, DWORD);
    static HDC (*s_pfnCreatePrinterDC)();
    static BOOL (*s_pfnIsDbcsEnabled)();

protected:
    int m_nFontTypeMask;
    BYTE m_nEnumCharSet;
    BYTE m_nPitchFilter;
    CPtrList* m_pOwnFontList;

    static CObList s_lstSharedFonts;
    static int s_nFontComboCount;
};

// The font-size combo: a plain combo button under a class name of its own.
class CZaraToolbarFontSizeCombo : public CZaraToolbarComboBoxButton {
    DECLARE_SERIAL(CZaraToolbarFontSizeCombo)
public:
    CZaraToolbarFontSizeCombo() {}
    CZaraToolbarFontSizeCombo(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWN, int nWidth = 0)
        : CZaraToolbarComboBoxButton(uiID, iImage, dwStyle, nWidth)
    {
    }
};
