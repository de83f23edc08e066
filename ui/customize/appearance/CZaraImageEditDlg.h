#pragma once
// "Edit Button Image": a bitmap enlarged on a pixel grid with drawing
// tools, a colour bar, a preview at real size and clipboard copy and
// paste. It edits the caller's bitmap in place (Cancel does not undo):
// a caller that may discard changes passes a copy.

#include "CImagePaintArea.h"
#include "CZaraColorBar.h"
#include "CZaraDialog.h"
#include "CZaraImageEditorPaletteBar.h"

class CZaraImageEditDlg : public CZaraDialog {
public:
    // bitsPerPixel -1: the bitmap's own depth.
    CZaraImageEditDlg(CBitmap* pBitmap, CWnd* pParent = nullptr, int nBitsPerPixel = -1);

    // The colour picker's answer: the colour bar and the paint area take
    // it and the pencil becomes the tool again.
    void OnColorPicked(COLORREF color);
    // The 16 colours offered for images of 8 bits or fewer.
    static BOOL CreateStandardPalette(CPalette& palette);

    CImagePaintArea& GetPaintArea() { return m_wndPaintArea; }
    CZaraColorBar& GetColorBar() { return m_wndColorBar; }
    CZaraImageEditorPaletteBar& GetPaletteBar() { return m_wndPaletteBar; }
    const CRect& GetPreviewImageRect() const { return m_rectPreviewImage; }
    const CRect& GetPreviewFrameRect() const { return m_rectPreviewFrame; }

    afx_msg void OnClear();
    afx_msg void OnCopy();
    afx_msg void OnPaste();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnPaint();
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdatePaste(CCmdUI* pCmdUI);
    afx_msg void OnTool(UINT nID);
    afx_msg void OnUpdateTool(CCmdUI* pCmdUI);
    afx_msg void OnColor();
    DECLARE_MESSAGE_MAP()

    void CreatePaletteBar();
    void CreateColorBar();
    // Redraws the preview and the paint area after the whole image changed.
    void ImageChanged();
    BOOL PasteBitmap(HBITMAP hbmpClipboard);

    CStatic m_wndColorBarPlace;
    CStatic m_wndPalettePlace;
    CStatic m_wndPreviewPlace;
    CImagePaintArea m_wndPaintArea;
    CBitmap* m_pBitmap;
    CSize m_sizeImage;
    int m_nBitsPerPixel;
    CRect m_rectPreviewFrame;
    CRect m_rectPreviewImage;
    CZaraImageEditorPaletteBar m_wndPaletteBar;
    CZaraColorBar m_wndColorBar;
    CPalette m_palette;
};
