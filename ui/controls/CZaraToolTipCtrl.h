#pragma once
// The library's owner-drawn tooltip control. So far it carries its fields,
// its defaults and its look record; its measuring and painting come with
// the tooltip control's own work. The in-place tooltip lends a default one
// to the look's tooltip fill.

#include "afxwin.h"
#include "afxcmn.h"
#include "CZaraToolTipParams.h"

class CZaraToolBar;
class CZaraToolBarImages;
class CZaraToolbarButton;
class CZaraRibbonButton;

class CZaraToolTipCtrl : public CToolTipCtrl {
    DECLARE_DYNCREATE(CZaraToolTipCtrl)
public:
    explicit CZaraToolTipCtrl(const CZaraToolTipParams* pParams = nullptr);
    ~CZaraToolTipCtrl() override;

    // The look record; null gives the defaults.
    void SetParams(const CZaraToolTipParams* pParams);
    const CZaraToolTipParams& GetParams() const { return m_Params; }
    virtual void SetDescription(const CString& strDescription) { m_strDescription = strDescription; }
    const CString& GetDescription() const { return m_strDescription; }

    int m_nFixedWidth;
    int m_nFixedWidthLarge;

protected:
    CZaraToolBar* m_pToolBar;
    CZaraToolBarImages* m_pHotButtonImages;
    CZaraToolbarButton* m_pHotButton;
    CZaraRibbonButton* m_pHotRibbonElement;
    CString m_strFooter;
    int m_nRibbonImageKind;
    CString m_strDescription;
    CSize m_sizeIcon;
    CSize m_sizeThemeMargins;
    CSize m_sizeMargin;
    CPoint m_ptLocation;
    BOOL m_bResetDelayTimes;
    BOOL m_bOwnerDrawImage;
    CZaraToolTipParams m_Params;
};
