#pragma once
// A large button of an outlook bar pane: its image centred above a
// word-wrapped label (or beside it, laid out horizontally).

#include "CZaraToolbarButton.h"

class CZaraOutlookBarPane;

class CZaraOutlookButton : public CZaraToolbarButton {
    DECLARE_SERIAL(CZaraOutlookButton)
public:
    CZaraOutlookButton();
    ~CZaraOutlookButton() override;

    BOOL CanBeDropped(CZaraToolBar* pToolbar) override;
    void OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void AttachToParent(CWnd* pWndParent) override;
    // Only the index: the pane owns the images.
    void SetImage(int iImage) override { m_iImage = iImage; }

    CZaraOutlookBarPane* GetParentPane() const { return m_pWndParentBar; }
    BOOL IsTextFits() const { return m_bIsWholeText; }

    CZaraOutlookBarPane* m_pWndParentBar;
    CSize m_sizeImage;

protected:
    BOOL m_bIsWholeText;
};
