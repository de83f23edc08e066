/*
 * Lets the user choose how one toolbar button or menu item looks: image, text or both, with its
 * standard image or one from the user images. The constructor copies the button's state into
 * members, the radio handlers change those members and call EnableControls, and OnOK checks them
 * and writes them back, so cancelling leaves the button as it was. User images behave differently:
 * OnNewImage and OnEditImage change the image list at once, and Cancel does not undo that. A
 * static object registers the function that opens the dialog.
 */
#include "CButtonAppearanceDlg.h"
#include "ZaraCustomizeMessageBox.h"

#include "CZaraCommandManager.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraImageEditDlg.h"
#include "CZaraLocalResource.h"
#include "CZaraToolBar.h"
#include "CZaraToolBarImages.h"
#include "CZaraToolbarButton.h"
#include "CZaraToolbarCustomize.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "ZaraCustomizeResource.h"
#include "ZaraToolbarsResource.h"
#include "ZaraMessageBox.h"
#include "ZaraToolbarCustomizeTable.h"

#include <algorithm>

namespace {

// The editor's background, transparent in every button image.
const COLORREF kEditBackground = RGB(192, 192, 192);

// The first list is the one that gets edited; the second is its scaled copy, which
// RefreshScaledImages renews from the first.
INT_PTR ShowButtonAppearance(CZaraToolbarButton* pButton, CZaraToolBar* pBar, BOOL bPureMenu)
{
    CButtonAppearanceDlg dlg(pButton, CZaraToolBar::m_pUserImages, &CZaraToolBar::m_UserImages, pBar, 0,
                             bPureMenu);
    return dlg.DoModal();
}

// The constructor of the one static object does the registering, during static initialisation, so
// no explicit call is needed.
struct Registration {
    Registration()
    {
        zara::ToolbarCustomizeTable table;
        table.pfnButtonAppearance = ShowButtonAppearance;
        zara::SetToolbarCustomizeTable(table);
    }
} s_registration;

int Message(CWnd* pOwner, UINT nID)
{
    CZaraLocalResource localResource;
    CString strText;
    strText.LoadString(nID);
    return zara::CustomizeMessageBox(pOwner, strText, MB_OK);
}

BOOL HoldsImages(const CZaraToolBarImages* pImages)
{
    return pImages != nullptr && pImages->GetCount() > 0;
}

}  // namespace

// When set, this takes precedence over both the customisation sheet's editor and the built-in one;
// see RunImageEditor.
CButtonAppearanceDlg::PFNEDITIMAGE CButtonAppearanceDlg::s_pfnEditImage = nullptr;

BEGIN_MESSAGE_MAP(CButtonAppearanceDlg, CZaraDialog)
ON_BN_CLICKED(IDC_ZARA_IMAGE_ONLY, OnImageOnly)
ON_BN_CLICKED(IDC_ZARA_IMAGE_AND_TEXT, OnImageAndText)
ON_BN_CLICKED(IDC_ZARA_TEXT_ONLY, OnTextOnly)
ON_BN_CLICKED(IDC_ZARA_USER_IMAGE, OnUserImage)
ON_BN_CLICKED(IDC_ZARA_DEFAULT_IMAGE, OnDefaultImage)
ON_BN_CLICKED(IDC_ZARA_USER_IMAGES, OnImageList)
ON_BN_CLICKED(IDC_ZARA_NEW_IMAGE, OnNewImage)
ON_BN_CLICKED(IDC_ZARA_EDIT_IMAGE, OnEditImage)
ON_WM_PAINT()
END_MESSAGE_MAP()

CButtonAppearanceDlg::CButtonAppearanceDlg(CZaraToolbarButton* pButton, CZaraToolBarImages* pImages,
                                           CZaraToolBarImages* pImagesScaled, CWnd* pParent, int iStartImage,
                                           BOOL bMenuMode)
    : CZaraDialog(IDD_ZARA_BUTTON_APPEARANCE, pParent),
      m_pButton(pButton),
      m_pImages(pImages),
      m_pImagesScaled(pImagesScaled),
      m_iStartImage(iStartImage),
      m_iSelImage(-1),
      m_bShowImage(FALSE),
      m_bShowText(FALSE),
      m_bMenuMode(bMenuMode),
      m_bUserImage(FALSE),
      m_rectDefImage(0, 0, 0, 0),
      m_pUserTool(nullptr)
{
    m_bUseLibraryResources = TRUE;
    EnableVisualManagerStyle(g_globalData.m_bLookInLibraryDialogs);
    ASSERT(pButton != nullptr);
    CZaraCommandManager* pCommands = CZaraCommandManager::GetInstance();
    // Looked up first because the choice of image below depends on it. A button already marked as
    // a user button wins, then a user tool, and last a command without a standard image counts as
    // having a user image.
    if (g_pUserToolsManager != nullptr)
        m_pUserTool = g_pUserToolsManager->FindTool(pButton->m_nID);
    // A tool's own picture is its icon, its "default image".
    if (pButton->m_bUserButton)
        m_bUserImage = TRUE;
    else if (m_pUserTool != nullptr)
        m_bUserImage = FALSE;
    else
        m_bUserImage = pCommands->GetCmdImage(pButton->m_nID, FALSE) < 0;
    m_iSelImage = pButton->m_bUserButton ? pButton->m_iUserImage : pButton->GetImage();
    m_bShowImage = pButton->m_bImage;
    // For menu items the command manager keeps, per command, whether the image shows. OnOK writes
    // that record instead of the button's m_bImage, so it can overrule the button's flag here.
    if (bMenuMode && pCommands->IsMenuItemWithoutImage(pButton->m_nID))
        m_bShowImage = FALSE;
    // Menu items and buttons with text below cannot go without text; OnInitDialog disables the
    // image-only choice for the same two cases.
    m_bShowText = (bMenuMode || pButton->m_bTextBelow) ? TRUE : pButton->m_bText;
}

CButtonAppearanceDlg::~CButtonAppearanceDlg()
{
    ClearListButtons();
}

// m_ListButtons owns the buttons and the list control only shows them, so the control must let go
// of its pointers before they are deleted. Without a window, as when the dialog was never shown,
// only the deletion remains to be done.
void CButtonAppearanceDlg::ClearListButtons()
{
    if (m_wndButtonList.GetSafeHwnd() != nullptr)
        m_wndButtonList.RemoveAllButtons();
    while (!m_ListButtons.IsEmpty())
        delete static_cast<CZaraToolbarButton*>(m_ListButtons.RemoveHead());
}

void CButtonAppearanceDlg::DoDataExchange(CDataExchange* pDX)
{
    CZaraDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZARA_DEFAULT_IMAGE_AREA, m_wndDefaultImageArea);
    DDX_Control(pDX, IDC_ZARA_USER_IMAGES, m_wndButtonList);
    DDX_Control(pDX, IDC_ZARA_BUTTON_TEXT, m_wndButtonText);
    DDX_Control(pDX, IDC_ZARA_USER_IMAGE, m_wndUserImage);
    DDX_Control(pDX, IDC_ZARA_DEFAULT_IMAGE, m_wndDefaultImage);
    DDX_Control(pDX, IDC_ZARA_NEW_IMAGE, m_btnNewImage);
    DDX_Control(pDX, IDC_ZARA_EDIT_IMAGE, m_btnEditImage);
    DDX_Text(pDX, IDC_ZARA_BUTTON_TEXT, m_strButtonText);
    DDX_Text(pDX, IDC_ZARA_DESCRIPTION, m_strButtonDescr);
}

// A negative result means that the command has no standard image; OnPaint, EnableControls and OnOK
// all test for it.
int CButtonAppearanceDlg::GetStandardImage() const
{
    return CZaraCommandManager::GetInstance()->GetCmdImage(m_pButton->m_nID, FALSE);
}

BOOL CButtonAppearanceDlg::OnInitDialog()
{
    CZaraDialog::OnInitDialog();
    CWnd* pMain = AfxGetMainWnd();
    // Follows the main window's right-to-left layout. This comes before m_rectDefImage is worked
    // out, since mirroring changes the dialog's client coordinates.
    if (pMain != nullptr && ::IsWindow(pMain->GetSafeHwnd()) && (pMain->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    if (m_pImages != nullptr) {
        // The scaled list is a copy of the other, so an image has the same index in both and the
        // selection works with either.
        m_wndButtonList.SetImageList(HoldsImages(m_pImagesScaled) ? m_pImagesScaled : m_pImages);
        RebuildImageList();
        // Without a user image the index does not refer to this list, so nothing is selected.
        m_wndButtonList.SelectImage(m_bUserImage ? m_iSelImage : -1);
    } else {
        m_wndButtonList.EnableWindow(FALSE);
        m_wndUserImage.EnableWindow(FALSE);
        // With neither user images nor an image of its own, the button can only show text.
        if (m_iSelImage < 0) {
            GetDlgItem(IDC_ZARA_IMAGE_ONLY)->EnableWindow(FALSE);
            GetDlgItem(IDC_ZARA_IMAGE_AND_TEXT)->EnableWindow(FALSE);
        }
    }
    // A locked button keeps its own image: the default one is shown chosen.
    const BOOL bUserChecked = m_bUserImage && !m_pButton->IsLocked();
    m_wndUserImage.SetCheck(bUserChecked ? BST_CHECKED : BST_UNCHECKED);
    m_wndDefaultImage.SetCheck(bUserChecked ? BST_UNCHECKED : BST_CHECKED);
    // Text only: the button must then show its text.
    if (!m_bShowImage)
        m_bShowText = TRUE;
    const UINT nChoice = !m_bShowImage ? IDC_ZARA_TEXT_ONLY : m_bShowText ? IDC_ZARA_IMAGE_AND_TEXT
                                                                           : IDC_ZARA_IMAGE_ONLY;
    // The id range must take in IDC_ZARA_TEXT_ONLY as well, or choosing it would not clear the
    // other two.
    CheckRadioButton(IDC_ZARA_IMAGE_ONLY, IDC_ZARA_IMAGE_AND_TEXT, nChoice);

    // The text may carry an accelerator after a tab: "Open\tCtrl+O" has the tab at 4, giving
    // "Open" for the edit box and "Ctrl+O" for m_strAccel. The user edits only the label, and OnOK
    // joins the two again.
    const int iTab = m_pButton->m_strText.Find(L'\t');
    if (iTab >= 0) {
        m_strButtonText = m_pButton->m_strText.Left(iTab);
        m_strAccel = m_pButton->m_strText.Mid(iTab + 1);
    } else
        m_strButtonText = m_pButton->m_strText;

    // The prompt comes from the frame of the window the dialog was opened
    // for: a modal dialog's parent is its owner, the main frame, which has
    // no parent frame of its own.
    CWnd* pOpener = m_pParentWnd != nullptr && m_pParentWnd->GetSafeHwnd() != nullptr ? m_pParentWnd : GetParent();
    CFrameWnd* pFrame = pOpener != nullptr ? pOpener->GetTopLevelFrame() : nullptr;
    if (pFrame != nullptr)
        pFrame->GetMessageString(m_pButton->m_nID, m_strButtonDescr);
    else if (auto* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, pOpener))
        pBar->GetMessageString(m_pButton->m_nID, m_strButtonDescr);

    if (m_bMenuMode || m_pButton->m_bTextBelow)
        GetDlgItem(IDC_ZARA_IMAGE_ONLY)->EnableWindow(FALSE);

    CRect rectArea;
    // The placeholder's rectangle is mapped to the dialog's coordinates because OnPaint draws on
    // the dialog itself. Only its top-left corner is used afterwards.
    m_wndDefaultImageArea.GetClientRect(rectArea);
    m_wndDefaultImageArea.MapWindowPoints(this, rectArea);
    // The toolbars' own image size: toolbar painting may have scaled the
    // shared list in place already.
    const CSize sizeShared = CZaraToolBar::m_sizeImage;
    const int n16 = DpiScaleValue(16);
    // Each side is at least 16 before scaling: images of 16 x 15 get a 16 x 16 area, images of 32
    // x 32 keep their size.
    m_rectDefImage = CRect(rectArea.TopLeft(), CSize(std::max(n16, DpiScaleValue(sizeShared.cx)),
                                                     std::max(n16, DpiScaleValue(sizeShared.cy))));
    // Needs m_rectDefImage, which it invalidates, so it follows the computation above.
    EnableControls();
    UpdateData(FALSE);
    return TRUE;
}

void CButtonAppearanceDlg::RebuildImageList()
{
    ClearListButtons();
    if (m_pImages == nullptr)
        return;
    // Counting starts at m_iStartImage, so a button's place in the list can differ from its image
    // index: with a start of 2, the first button shows image 2.
    for (int i = m_iStartImage; i < m_pImages->GetCount(); i++) {
        auto* pButton = new CZaraToolbarButton;
        // OnImageList reads the index back from m_iUserImage, so the button is marked as a user
        // one before SetImage.
        pButton->m_bUserButton = TRUE;
        pButton->SetImage(i);
        m_wndButtonList.AddButton(pButton);
        m_ListButtons.AddTail(pButton);
    }
    m_wndButtonList.Invalidate();
}

// Works out the state of the controls from the members, so a handler must change those before
// calling it.
void CButtonAppearanceDlg::EnableControls()
{
    const BOOL bLocked = m_pButton->IsLocked();
    const BOOL bReadOnly = m_pImages != nullptr && m_pImages->IsReadOnly();
    const BOOL bUserImages = m_pImages != nullptr;
    // A tool's menu item is named after the tool.
    m_wndButtonText.EnableWindow(m_bShowText && !(m_bMenuMode && m_pUserTool != nullptr));
    // The list and both editing buttons share this condition. New and Edit also need a writable
    // list, and Edit a selected image.
    const BOOL bList = m_bShowImage && bUserImages && m_bUserImage && !bLocked;
    m_wndButtonList.EnableWindow(bList);
    m_btnNewImage.EnableWindow(bList && !bReadOnly);
    m_btnEditImage.EnableWindow(bList && !bReadOnly && m_iSelImage >= 0);
    m_wndUserImage.EnableWindow(m_bShowImage && bUserImages && !bLocked);
    // For a user tool this stays enabled even when text only is chosen or the button is locked.
    m_wndDefaultImage.EnableWindow(m_pUserTool != nullptr || (m_bShowImage && GetStandardImage() >= 0 && !bLocked));
    // What OnPaint draws here depends on m_bShowImage, so a switch to or from text only has to
    // repaint the area.
    InvalidateRect(m_rectDefImage);
    UpdateWindow();
}

void CButtonAppearanceDlg::OnImageOnly()
{
    m_bShowImage = TRUE;
    m_bShowText = FALSE;
    EnableControls();
}

void CButtonAppearanceDlg::OnImageAndText()
{
    m_bShowImage = TRUE;
    m_bShowText = TRUE;
    EnableControls();
}

void CButtonAppearanceDlg::OnTextOnly()
{
    m_bShowImage = FALSE;
    m_bShowText = TRUE;
    EnableControls();
}

void CButtonAppearanceDlg::OnUserImage()
{
    // The old index may belong to the standard image. With -1 the Edit button goes grey, and OnOK
    // refuses to close with an image shown until the user picks one from the list.
    m_iSelImage = -1;
    m_bUserImage = TRUE;
    m_wndDefaultImage.SetCheck(BST_UNCHECKED);
    m_wndUserImage.SetCheck(BST_CHECKED);
    EnableControls();
    m_wndButtonList.SelectButton(nullptr);
}

void CButtonAppearanceDlg::OnDefaultImage()
{
    // While m_bUserImage is FALSE, OnOK ignores this index and works out the image itself.
    m_iSelImage = m_pButton->m_bUserButton ? m_pButton->m_iUserImage : m_pButton->GetImage();
    m_bUserImage = FALSE;
    m_wndUserImage.SetCheck(BST_UNCHECKED);
    m_wndDefaultImage.SetCheck(BST_CHECKED);
    EnableControls();
}

void CButtonAppearanceDlg::OnImageList()
{
    CZaraToolbarButton* pSelected = m_wndButtonList.GetSelectedButton();
    m_iSelImage = pSelected != nullptr ? pSelected->m_iUserImage : -1;
    // Of the controls only Edit depends on which image is selected, so a full EnableControls is
    // not needed.
    m_btnEditImage.EnableWindow(m_iSelImage >= 0 && m_pImages != nullptr && !m_pImages->IsReadOnly());
}

void CButtonAppearanceDlg::OnPaint()
{
    // Constructed even if nothing gets drawn: it validates the update region, without which
    // WM_PAINT would keep coming. The image then comes from the first source that applies: the
    // tool's icon, the locked button's own drawing, or the command's standard image.
    CPaintDC dc(this);
    if (m_pUserTool != nullptr) {
        m_pUserTool->DrawIcon(&dc, m_rectDefImage);
        return;
    }
    if (m_pButton->IsLocked()) {
        DrawLockedButton(&dc);
        return;
    }
    const int iImage = GetStandardImage();
    if (iImage < 0 || !m_bShowImage)
        return;
    CZaraToolBarImages& images = CZaraToolBar::m_Images;
    CZaraDrawState ds;
    const SIZE size = images.GetImageSize();
    // Without scaling, an image 32 pixels high is over the limit and is prepared at the size of
    // m_rectDefImage; one 16 high passes zeros instead.
    const BOOL bShrink = size.cy > DpiScaleValue(16);
    if (images.PrepareDraw(ds, bShrink ? m_rectDefImage.Width() : 0, bShrink ? m_rectDefImage.Height() : 0)) {
        images.Draw(&dc, m_rectDefImage.left, m_rectDefImage.top, iImage);
        images.EndDraw(ds);
    }
}

void CButtonAppearanceDlg::DrawLockedButton(CDC* pDC)
{
    // The button's image index belongs to the list its bar draws it from:
    // a locked bar's own images, else the shared ones.
    auto* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, m_pButton->GetParentWnd());
    CZaraToolBarImages* pImages =
        pBar != nullptr ? pBar->SelectImageList(&CZaraToolBar::m_Images, &pBar->m_ImagesLocked,
                                                &CZaraToolBar::m_LargeImages, &pBar->m_LargeImagesLocked)
                        : &CZaraToolBar::m_Images;
    CZaraDrawState ds;
    const SIZE size = pImages->GetImageSize();
    const BOOL bShrink = size.cy > DpiScaleValue(16);
    if (!pImages->PrepareDraw(ds, bShrink ? m_rectDefImage.Width() : 0, bShrink ? m_rectDefImage.Height() : 0))
        return;
    // The button draws according to its own flags, so they are set to image without text for this
    // one call and then put back. The early return above comes before the change, so it cannot
    // leave the button altered.
    const BOOL bText = m_pButton->m_bText, bImage = m_pButton->m_bImage;
    m_pButton->m_bText = FALSE;
    m_pButton->m_bImage = TRUE;
    m_pButton->OnDraw(pDC, m_rectDefImage, pImages, TRUE, FALSE, FALSE, FALSE);
    m_pButton->m_bText = bText;
    m_pButton->m_bImage = bImage;
    pImages->EndDraw(ds);
}

// The caller owns the returned bitmap and must have checked m_pImages. b32Bit is set before the
// bitmap is created, so it is valid even when creation fails.
HBITMAP CButtonAppearanceDlg::CreateImageBitmap(BOOL& b32Bit)
{
    const SIZE size = m_pImages->GetImageSize();
    b32Bit = m_pImages->GetBitsPerPixel() == 32;
    if (b32Bit)
        return CZaraDrawManager::CreateBitmap32(CSize(size));
    CClientDC dc(this);
    return ::CreateCompatibleBitmap(dc.GetSafeHdc(), size.cx, size.cy);
}

// Tries the installed function, then the open sheet, then the built-in dialog. The callers keep
// the edited bitmap only on IDOK, so the sheet's BOOL is turned into the same codes.
INT_PTR CButtonAppearanceDlg::RunImageEditor(CBitmap* pBitmap, int nBitsPerPixel)
{
    if (s_pfnEditImage != nullptr)
        return s_pfnEditImage(pBitmap, nBitsPerPixel, this);
    // An open customisation sheet may bring an editor of its own.
    if (g_pCustomizeSheet != nullptr)
        return g_pCustomizeSheet->EditImage(pBitmap, this, nBitsPerPixel) ? IDOK : IDCANCEL;
    CZaraImageEditDlg dlg(pBitmap, this, nBitsPerPixel);
    return dlg.DoModal();
}

void CButtonAppearanceDlg::FinishImageBitmap(HBITMAP hbmp, COLORREF clrBackground) const
{
    const SIZE size = m_pImages->GetImageSize();
    const CRect rect(CPoint(0, 0), CSize(size));
    // The order matters: first all pixels become opaque, then those in the background colour
    // transparent. The other way round, the 255 would wipe out the transparency. Anything the user
    // paints in exactly the background colour turns transparent too.
    CZaraDrawManager::SetBitmapAlpha(rect, hbmp, 255);
    CZaraDrawManager::MakeColorTransparent(rect, hbmp, clrBackground);
}

void CButtonAppearanceDlg::RefreshScaledImages()
{
    // Copies the unscaled images afresh before scaling, because scaling the old copy again would
    // add up: at 1.5, 16 pixels would become 24 and then 36.
    if (HoldsImages(m_pImagesScaled) && g_globalData.m_dblScale != 1.0 && m_pImages->CopyTo(*m_pImagesScaled))
        m_pImagesScaled->ScaleImages(g_globalData.m_dblScale);
}

void CButtonAppearanceDlg::OnNewImage()
{
    CZaraLocalResource localResource;
    if (m_pImages == nullptr)
        return;
    try {
        BOOL b32Bit = FALSE;
        CBitmap bitmap;
        // The CBitmap now owns the handle and frees it on each way out, including a cancelled edit
        // or an exception.
        bitmap.Attach(CreateImageBitmap(b32Bit));
        if (bitmap.GetSafeHandle() == nullptr) {
            if (!b32Bit)
                Message(this, IDS_ZARA_CANNOT_CREATE_IMAGE);
            return;
        }
        const SIZE size = m_pImages->GetImageSize();
        const CRect rect(CPoint(0, 0), CSize(size));
        {
            // The block ends the memory DC's use of the bitmap before the editor opens, since GDI
            // lets a bitmap be selected into only one DC at a time.
            CDC dcMem;
            dcMem.CreateCompatibleDC(nullptr);
            CBitmap* pOld = dcMem.SelectObject(&bitmap);
            dcMem.FillRect(rect, &g_globalData.m_brBtnFace);
            dcMem.SelectObject(pOld);
        }
        // GDI fills do not set alpha, so the pixels are made opaque before the editor sees them.
        if (b32Bit)
            CZaraDrawManager::SetBitmapAlpha(rect, static_cast<HBITMAP>(bitmap.GetSafeHandle()), 255);
        if (RunImageEditor(&bitmap, m_pImages->GetBitsPerPixel()) != IDOK)
            return;
        // The bitmap was filled with the button face colour, so what the user left unpainted
        // becomes transparent.
        if (b32Bit)
            FinishImageBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()), g_globalData.m_clrBtnFace);
        const int iImage = m_pImages->AddImage(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
        if (iImage < 0) {
            Message(this, IDS_ZARA_CANNOT_CREATE_IMAGE);
            return;
        }
        // The scaled list is renewed first because the control may be showing it. The rebuild
        // replaces the list's buttons, so the new image can be selected only after it.
        RefreshScaledImages();
        RebuildImageList();
        m_wndButtonList.SelectImage(iImage);
    } catch (...) {
        Message(this, IDS_ZARA_INTERNAL_ERROR);
    }
}

void CButtonAppearanceDlg::OnEditImage()
{
    CZaraLocalResource localResource;
    if (m_pImages == nullptr || m_iSelImage < 0 || m_iSelImage >= m_pImages->GetCount())
        return;
    try {
        BOOL b32Bit = FALSE;
        CBitmap bitmap;
        bitmap.Attach(CreateImageBitmap(b32Bit));
        if (bitmap.GetSafeHandle() == nullptr)
            return;
        const SIZE size = m_pImages->GetImageSize();
        const CRect rect(CPoint(0, 0), CSize(size));
        // While the image is drawn, the list treats the editor's background as its transparent
        // colour. The old colour is put back before the editor opens, so cancelling leaves the
        // list's setting unchanged.
        const COLORREF clrOldTransparent = m_pImages->SetTransparentColor(kEditBackground);
        {
            CDC dcMem;
            dcMem.CreateCompatibleDC(nullptr);
            CBitmap* pOld = dcMem.SelectObject(&bitmap);
            // Pixels that the drawing below leaves out keep this colour, which FinishImageBitmap
            // later makes transparent in 32-bit images.
            dcMem.FillSolidRect(rect, kEditBackground);
            CZaraDrawState ds;
            if (m_pImages->PrepareDraw(ds)) {
                m_pImages->Draw(&dcMem, 0, 0, m_iSelImage);
                m_pImages->EndDraw(ds);
            }
            dcMem.SelectObject(pOld);
        }
        m_pImages->SetTransparentColor(clrOldTransparent);
        if (RunImageEditor(&bitmap, m_pImages->GetBitsPerPixel()) != IDOK)
            return;
        if (b32Bit)
            FinishImageBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()), kEditBackground);
        // The image keeps its index, so the list buttons need no rebuilding as they do in
        // OnNewImage.
        m_pImages->UpdateImage(m_iSelImage, static_cast<HBITMAP>(bitmap.GetSafeHandle()));
        RefreshScaledImages();
        Invalidate();
    } catch (...) {
        Message(this, IDS_ZARA_INTERNAL_ERROR);
    }
}

void CButtonAppearanceDlg::OnOK()
{
    UpdateData(TRUE);
    int iImage = m_iSelImage;
    // A user tool gets index 0, which passes the check below although no image was selected; other
    // commands get the standard image, or a negative index if they have none.
    if (!m_bUserImage)
        iImage = m_pUserTool != nullptr ? 0 : GetStandardImage();
    // Both checks come before the first write to the button, so a refused OK changes nothing and
    // keeps the dialog open.
    if (m_bShowImage && iImage < 0) {
        Message(this, IDS_ZARA_SELECT_IMAGE);
        m_wndButtonList.SetFocus();
        return;
    }
    if (m_bShowText && m_strButtonText.IsEmpty()) {
        Message(this, IDS_ZARA_ENTER_TEXT);
        m_wndButtonText.SetFocus();
        return;
    }
    // With text below, m_bShowText was forced on by the constructor and does not reflect the
    // button's own flag, which is therefore left alone.
    if (!m_pButton->m_bTextBelow)
        m_pButton->m_bText = m_bShowText;
    if (m_bMenuMode)
        CZaraCommandManager::GetInstance()->EnableMenuItemImage(m_pButton->m_nID, m_bShowImage,
                                                                m_bUserImage ? iImage : -1);
    else
        m_pButton->m_bImage = m_bShowImage;
    // The flag goes before the index, as in RebuildImageList, since it tells which kind of image
    // the index means.
    m_pButton->m_bUserButton = m_bUserImage;
    m_pButton->SetImage(iImage);
    m_pButton->m_strText = m_strButtonText;
    // Puts the accelerator split off in OnInitDialog back behind its tab, so "Open" edited to
    // "Load" gives "Load\tCtrl+O".
    if (!m_strAccel.IsEmpty())
        m_pButton->m_strText += L"\t" + m_strAccel;
    CZaraDialog::OnOK();
}

BOOL CButtonAppearanceDlg::PreTranslateMessage(MSG* pMsg)
{
    // Returning TRUE swallows the key, so combinations with Alt, such as mnemonics and Alt+F4,
    // have no effect while the dialog has the focus.
    if (pMsg->message == WM_SYSKEYDOWN || pMsg->message == WM_SYSKEYUP)
        return TRUE;
    return CZaraDialog::PreTranslateMessage(pMsg);
}
