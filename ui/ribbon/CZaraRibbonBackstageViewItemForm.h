#pragma once
// A page of the backstage view: a dialog form made from a template and a
// dialog class the first time its command is selected, placed in the page
// area beside the command column, with an optional caption strip above it
// and a picture in its lower right corner.

#include "CZaraBaseRibbonElement.h"
#include "CZaraToolBarImages.h"

class CZaraDialog;

class CZaraRibbonBackstageViewItemForm : public CZaraBaseRibbonElement {
    DECLARE_DYNCREATE(CZaraRibbonBackstageViewItemForm)
public:
    CZaraRibbonBackstageViewItemForm();
    // The form made from the template by a CZaraDialog class (null: a plain
    // CZaraDialog).
    CZaraRibbonBackstageViewItemForm(UINT nDlgTemplateID, CRuntimeClass* pDlgClass,
                                     CSize sizeImage = CSize(0, 0));
    ~CZaraRibbonBackstageViewItemForm() override;

    // ---- overrides of the element
    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;
    CSize GetRegularSize(CDC* pDC) override { return m_sizeDlg; }
    void OnAfterChangeRect(CDC* pDC) override;
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }
    // The keyboard enters the page with Tab or Right from its command; the
    // arrows move among the commands only.
    BOOL IsTabStop() const override { return FALSE; }
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    void OnChangeVisualManager() override;

    // ---- its own
    virtual CWnd* CreateFormWnd();
    // Where the picture goes in the form's coordinates.
    virtual void SetImageRect(int nLeft, int nTop, int nRight, int nBottom);
    // Called with FALSE before the form is moved and with TRUE after.
    virtual void OnShowForm(BOOL /*bActive*/) {}
    // The height of the caption strip above the form.
    static int GetCaptionHeight();

    // The picture drawn in the form's corner, tinted from the colour to the
    // look's when the look gives one (-1: never tinted).
    CZaraToolBarImages& GetImage() { return m_Image; }
    void SetImageSize(CSize size) { m_sizeImage = size; }
    void SetTintBaseColor(COLORREF clr) { m_clrTintBase = clr; }
    // Handed to a recent page (which lists to show) and a print page (the
    // largest preview zoom).
    void SetRecentPageOptions(UINT nOptions) { m_nRecentPageOptions = nOptions; }
    UINT GetRecentPageOptions() const { return m_nRecentPageOptions; }
    void SetMaxPrintPreviewZoom(int nZoom) { m_nMaxZoom = nZoom; }
    int GetMaxPrintPreviewZoom() const { return m_nMaxZoom; }
    void SetCaptionText(LPCTSTR lpszText) { m_strCaption = lpszText != nullptr ? lpszText : L""; }

    CWnd* GetFormWnd() const { return m_pWndForm; }
    UINT GetTemplateID() const { return m_nDlgTemplateID; }
    CRuntimeClass* GetFormClass() const { return m_pDlgClass; }
    CSize GetFormSize() const { return m_sizeDlg; }
    const CRect& GetCaptionRect() const { return m_rectCaption; }
    const CString& GetCaptionText() const { return m_strCaption; }

protected:
    // The picture the form draws: the tinted copy when there is one.
    CZaraToolBarImages* GetFormImage();

    CWnd* m_pWndForm;
    UINT m_nDlgTemplateID;
    CRuntimeClass* m_pDlgClass;
    CSize m_sizeDlg;
    CSize m_sizeImage;
    CZaraToolBarImages m_Image;
    CZaraToolBarImages m_ImageTinted;
    COLORREF m_clrTintBase;
    BOOL m_bImageMirror;
    UINT m_nRecentPageOptions;
    int m_nMaxZoom;
    CRect m_rectCaption;
    CString m_strCaption;
};
