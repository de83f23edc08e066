/*
 * Tiles one bitmap over a dialog; SetBitmapId has to be called before OnInitDialog reads the
 * number.
 */
#include "CDlgImage.h"

#include "ArdmoorResource.h"

IMPLEMENT_DYNAMIC(CDlgImage, CZaraDialog)

CDlgImage::CDlgImage(CWnd* pParent) : CZaraDialog(IDD_STEP_IMAGE, pParent), m_nBitmapId(IDB_ABOUT_BACKGROUND) {}

BOOL CDlgImage::OnInitDialog()
{
    CZaraDialog::OnInitDialog();
    SetBackgroundImage(m_nBitmapId, BACKGR_TILE, TRUE);
    return TRUE;
}
