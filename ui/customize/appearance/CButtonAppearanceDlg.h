#pragma once
// "Button Appearance": how one toolbar button or menu item looks (image
// only, text only, image and text), its standard image or one of the user
// images, its text; user images are made and edited here through the
// image editor. The toolbars open it in customise mode through their
// customisation table, which this file fills.

#include "CButtonsList.h"
#include "CZaraButton.h"
#include "CZaraDialog.h"
#include "CZaraEdit.h"
#include "CZaraStatic.h"

class CZaraToolBarImages;
class CZaraUserTool;
class CZaraToolbarButton;

class CButtonAppearanceDlg : public CZaraDialog {
public:
    CButtonAppearanceDlg(CZaraToolbarButton* pButton, CZaraToolBarImages* pImages, CZaraToolBarImages* pImagesScaled,
                         CWnd* pParent, int iStartImage = 0, BOOL bMenuMode = FALSE);
    ~CButtonAppearanceDlg() override;

    // Runs the image editor on a bitmap; IDOK when the user changed it.
    // Tests replace it; null runs the open sheet's editor or a dialog.
    typedef INT_PTR (*PFNEDITIMAGE)(CBitmap* pBitmap, int nBitsPerPixel, CWnd* pParent);
    static PFNEDITIMAGE s_pfnEditImage;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Where the default image (a tool's icon) is painted, in client coordinates.
    const CRect& GetDefaultImageRect() const { return m_rectDefImage; }

    afx_msg void OnNewImage();
    afx_msg void OnEditImage();

    CZaraEdit m_wndButtonText;
    CZaraButton m_wndDefaultImage;
    CZaraButton m_wndUserImage;
    CButtonsList m_wndButtonList;
    CZaraStatic m_wndDefaultImageArea;
    CZaraButton m_btnNewImage;
    CZaraButton m_btnEditImage;

    CString m_strButtonText;
    CString m_strButtonDescr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnImageOnly();
    afx_msg void OnImageAndText();
    afx_msg void OnTextOnly();
    afx_msg void OnUserImage();
    afx_msg void OnDefaultImage();
    afx_msg void OnImageList();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    void RebuildImageList();
    void EnableControls();
    void ClearListButtons();
    // The command's standard image, -1 for none.
    int GetStandardImage() const;
    // A locked button as its bar shows it, in the default image's place.
    void DrawLockedButton(CDC* pDC);
    // A new bitmap of the user images' size, or NULL; b32Bit tells its kind.
    HBITMAP CreateImageBitmap(BOOL& b32Bit);
    INT_PTR RunImageEditor(CBitmap* pBitmap, int nBitsPerPixel);
    // After editing: alpha made whole, then the background transparent.
    void FinishImageBitmap(HBITMAP hbmp, COLORREF clrBackground) const;
    void RefreshScaledImages();

    CZaraToolbarButton* m_pButton;
    CZaraToolBarImages* m_pImages;
    CZaraToolBarImages* m_pImagesScaled;
    int m_iStartImage;
    CObList m_ListButtons;
    int m_iSelImage;
    BOOL m_bShowImage;
    BOOL m_bShowText;
    BOOL m_bMenuMode;
    BOOL m_bUserImage;
    CRect m_rectDefImage;
    CString m_strAccel;
    CZaraUserTool* m_pUserTool;  // the button's tool, if it runs one
};
