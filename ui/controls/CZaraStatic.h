#pragma once
// The library's static control: a label, icon, picture or etched line.
// It stays a system static until a mode, an own text colour or an image
// makes it draw itself; then it paints its parent's background behind
// itself and its content in the look's dialog text colour.

#include "afxwin.h"
#include "CZaraToolBarImages.h"
#include "ZaraControlMessages.h"

class CZaraStatic : public CStatic {
    DECLARE_DYNAMIC(CZaraStatic)
public:
    CZaraStatic();
    ~CZaraStatic() override;

    // mode 0: single line unless the static is at least two lines high;
    // 2: multi-line; anything else: single line.
    virtual void SizeToContent(int nMode = 0);
    virtual void OnDraw(CDC* pDC);
    virtual BOOL IsOwnerDraw();

    CSize GetImageSize() const;
    COLORREF GetForegroundColor();
    BOOL IsOwnerDrawEtched(BOOL* pbHorz);

    // Style pattern lists: a pattern P matches when (style & P) == P.
    static BOOL MatchesPaintList(DWORD dwStyle);
    static BOOL MatchesSizeList(DWORD dwStyle);
    static BOOL MatchesPrintList(DWORD dwStyle);
    // The DrawText format of a text static.
    static UINT TextFormat(DWORD dwStyle);

    BOOL m_bOnGlass;
    BOOL m_bVisualManagerStyle;
    BOOL m_bBackstageMode;
    COLORREF m_clrText;
    HFONT m_hFont;
    BOOL m_bShowUnderline;
    CZaraToolBarImages m_Images;

    void PreSubclassWindow() override;

protected:
    CString DrawnText(UINT& uiFormat);
    HFONT DrawFont();
    void RedrawParentArea();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnNcPaint();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSetText(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetFont(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnPrint(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetControlAero(WPARAM wp, LPARAM);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wp, LPARAM);
    afx_msg LRESULT OnSetControlBackstageMode(WPARAM, LPARAM);
    afx_msg LRESULT OnChangeUnderline(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()
};
