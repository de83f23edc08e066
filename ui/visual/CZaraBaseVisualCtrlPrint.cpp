// Printing of a visual control: the hosted object or container scaled to
// fit the page, drawn through the graphics manager or as one bitmap;
// window-host objects as pictures of their windows.

#include "CZaraBaseVisualCtrl.h"

#include <algorithm>

#include "CPrintDialog.h"
#include "CPrintInfo.h"
#include "CZaraAliveCheck.h"
#include "CZaraBaseVisualObject.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGraphicsManager.h"
#include "CZaraVisualContainer.h"

namespace {

const UINT kAppTitleString = 0xE000;

// Sets and clears the printing state of what is printed.
class PrintingScope {
public:
    PrintingScope(CZaraBaseVisualObject* pObject, CZaraVisualContainer* pContainer)
        : m_pObject(pObject), m_pContainer(pContainer)
    {
        if (m_pObject != NULL)
            m_pObject->SetPrinting(TRUE);
        else
            m_pContainer->SetLayoutSuspended(TRUE);
    }
    ~PrintingScope()
    {
        if (m_pObject != NULL)
            m_pObject->SetPrinting(FALSE);
        else if (m_pContainer != NULL)
            m_pContainer->SetLayoutSuspended(FALSE);
    }
    // What was printed went during the print: nothing is put back.
    void Abandon()
    {
        m_pObject = NULL;
        m_pContainer = NULL;
    }

private:
    CZaraBaseVisualObject* m_pObject;
    CZaraVisualContainer* m_pContainer;
};

}  // namespace

BOOL CZaraBaseVisualCtrl::DoPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CObject* pHosted = GetHostedObject();
    CZaraBaseVisualObject* pObject = DYNAMIC_DOWNCAST(CZaraBaseVisualObject, pHosted);
    CZaraVisualContainer* pContainer = pObject == NULL ? DYNAMIC_DOWNCAST(CZaraVisualContainer, pHosted) : NULL;
    if (pObject == NULL && pContainer == NULL)
        return FALSE;
    if (GraphicsManager() == NULL)
        return FALSE;
    // A caller's page DC comes with the print information that places the page.
    if (pDC != NULL && pInfo == NULL)
        return FALSE;

    // Without a DC: our own job through the print dialog.
    CPrintDialog* pDlg = NULL;
    CPrintInfo* pOwnInfo = NULL;
    CDC dcPrinter;
    if (pDC == NULL) {
        pDlg = new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                           PD_NOSELECTION);
        // The dialog's loop runs the application's messages: one that closes
        // the view takes the control, its object and its manager with it.
        CZaraAliveCheck alive(this);
        const INT_PTR nAnswer = pDlg->DoModal();
        if (alive.IsGone() || nAnswer != IDOK || pDlg->GetPrinterDC() == NULL) {
            delete pDlg;
            return FALSE;
        }
        dcPrinter.Attach(pDlg->GetPrinterDC());
        dcPrinter.m_bPrinting = TRUE;
        CString strTitle;
        if (!strTitle.LoadString(kAppTitleString))
            strTitle.Empty();
        DOCINFOW di = {sizeof(di), strTitle, NULL, NULL, 0};
        // A printer draws only inside a page: the job is one page.
        if (AfxPrintJobCall(dcPrinter.GetSafeHdc(), afxPrintStartDoc, &di) <= 0 ||
            AfxPrintJobCall(dcPrinter.GetSafeHdc(), afxPrintStartPage) <= 0) {
            AfxPrintJobCall(dcPrinter.GetSafeHdc(), afxPrintAbortDoc);
            dcPrinter.Detach();
            delete pDlg;
            return FALSE;
        }
        pDC = &dcPrinter;
        pOwnInfo = new CPrintInfo;
        pOwnInfo->m_rectDraw.SetRect(0, 0, dcPrinter.GetDeviceCaps(HORZRES), dcPrinter.GetDeviceCaps(VERTRES));
        pInfo = pOwnInfo;
    }

    CRuntimeClass* pFormerClass = NULL;
    if (m_bPrintThroughGDI && m_pGM->GetType() != CZaraGraphicsManager::TYPE_GDI) {
        pFormerClass = m_pGM->GetRuntimeClass();
        // Without a GDI back end there is nothing to print through: the
        // control keeps its own manager and nothing is printed.
        if (SetGraphicsManager(CZaraGraphicsManager::TYPE_GDI, NULL) == NULL) {
            SetGraphicsManager(pFormerClass);
            if (pDlg != NULL) {
                AfxPrintJobCall(dcPrinter.GetSafeHdc(), afxPrintAbortDoc);
                dcPrinter.Detach();
                delete pDlg;
                delete pOwnInfo;
            }
            return FALSE;
        }
    }
    CZaraGraphicsManager* pGM = m_pGM;
    // A job the control opened is dropped when an owner closed the view.
    auto abortJob = [&]() {
        if (pDlg != NULL) {
            AfxPrintJobCall(dcPrinter.GetSafeHdc(), afxPrintAbortDoc);
            dcPrinter.Detach();
            delete pDlg;
            delete pOwnInfo;
        }
    };

    BOOL bPrinted = FALSE;
    {
        PrintingScope printing(pObject, pContainer);
        int W = pInfo->m_rectDraw.Width();
        int H = pInfo->m_rectDraw.Height();
        CZaraRect rectSource;
        if (pContainer != NULL) {
            const CZaraRect rectContainer = pContainer->GetRect();
            const CZaraSize sizeContent = pContainer->GetContentExtent();
            rectSource = CZaraRect(0, 0, std::max(rectContainer.Width(), sizeContent.cx + 10.0),
                                   std::max(rectContainer.Height(), sizeContent.cy + 10.0));
        } else {
            rectSource = pObject->GetRect();
        }
        const double dblScale = rectSource.Width() > 0 && rectSource.Height() > 0
                                    ? std::min(W / rectSource.Width(), H / rectSource.Height())
                                    : 0.0;
        W = std::max(0, std::min(W, (int)(rectSource.Width() * dblScale)));
        H = std::max(0, std::min(H, (int)(rectSource.Height() * dblScale)));
        const CPoint ptPage = pInfo->m_rectDraw.TopLeft();

        // A page without room (no width or height, or turned over) prints
        // nothing: at a scale of 0 the objects would be squashed, and a
        // container could not scale them back.
        const BOOL bRoom = dblScale > 0.0;
        if (bRoom && m_bPrintAsBitmap) {
            // The objects draw into the bitmap and may tell the owner so; an
            // owner that closes the view takes the control and the manager.
            CZaraAliveCheck alive(this, pObject != NULL ? pObject->GetLifeline() : pContainer->GetLifeline());
            HBITMAP hbmp = pObject != NULL ? pObject->RenderToBitmap(pGM) : pContainer->RenderToBitmap(pGM, TRUE);
            if (alive.IsGone()) {
                printing.Abandon();
                if (hbmp != NULL)
                    ::DeleteObject(hbmp);
                abortJob();
                return FALSE;
            }
            BITMAP bm = {};
            if (hbmp != NULL && ::GetObject(hbmp, sizeof(bm), &bm) != 0 && bm.bmWidth > 0 && bm.bmHeight != 0) {
                const int bh = std::abs(bm.bmHeight);
                const double s2 = std::min((double)W / bm.bmWidth, (double)H / bh);
                if (s2 > 0.0) {
                    CDC dcMem;
                    dcMem.CreateCompatibleDC(pDC);
                    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hbmp);
                    const int nOldMode = pDC->SetStretchBltMode(HALFTONE);
                    pDC->StretchBlt(ptPage.x, ptPage.y, std::min(W, (int)(bm.bmWidth * s2)), std::min(H, (int)(bh * s2)),
                                    &dcMem, 0, 0, bm.bmWidth, bh, SRCCOPY);
                    pDC->SetStretchBltMode(nOldMode);
                    ::SelectObject(dcMem.GetSafeHdc(), hOld);
                    bPrinted = TRUE;
                }
            }
            if (hbmp != NULL)
                ::DeleteObject(hbmp);
        } else if (bRoom) {
            const CZaraRect rectPage(0, 0, W, H);
            const BOOL bMemory = pGM->GetType() == CZaraGraphicsManager::TYPE_GDI ||
                                 pGM->GetType() == CZaraGraphicsManager::TYPE_GDIPLUS;
            CDC dcMem;
            HBITMAP hbmp = NULL;
            HGDIOBJ hOld = NULL;
            CDC* pTarget = pDC;
            BOOL bNoPage = FALSE;
            if (bMemory) {
                dcMem.CreateCompatibleDC(pDC);
                hbmp = CZaraDrawManager::CreateBitmap32(CSize(std::max(W, 1), std::max(H, 1)));
                hOld = hbmp != NULL ? ::SelectObject(dcMem.GetSafeHdc(), hbmp) : NULL;
                pTarget = &dcMem;
                // A full page at printer resolution may be more than the
                // process can get; drawn into the memory DC's default 1 x 1
                // bitmap it would print an empty page.
                bNoPage = hOld == NULL;
            } else {
                pGM->SetPrintInfo(pInfo);
            }
            if (bNoPage) {
                pDC->FillSolidRect(ptPage.x, ptPage.y, W, H, RGB(255, 255, 255));
                pDC->TextOut(ptPage.x, ptPage.y, L"Out of memory");
            } else {
                pTarget->FillSolidRect(0, 0, W, H, RGB(255, 255, 255));
                pGM->BindDC(pTarget, TRUE);
                if (pGM->IsBindFailed()) {
                    pTarget->FillSolidRect(0, 0, W, H, RGB(255, 255, 255));
                    pTarget->TextOut(0, 0, L"Out of memory");
                } else {
                    pGM->BeginDraw();
                    const CZaraSize sizeScaleSaved =
                        pObject != NULL ? pObject->GetScaleRatio() : pContainer->GetScaleRatio();
                    // An object may tell the owner it was moved or drawn; an
                    // owner that closes the view takes the control, the
                    // manager and what was printed with it.
                    CZaraAliveCheck alive(this, pObject != NULL ? pObject->GetLifeline() : pContainer->GetLifeline());
                    if (pObject != NULL) {
                        pObject->SetScaleRatio(CZaraSize(dblScale, dblScale));
                        pObject->SetRect(rectPage, FALSE);
                    } else {
                        pContainer->SetScaleRatio(CZaraSize(dblScale, dblScale));
                        pContainer->SetRect(rectPage, TRUE, FALSE);
                    }
                    if (alive.IsAlive()) {
                        pGM->Clear(CZaraColor());
                        if (pObject != NULL) {
                            pObject->OnDraw(pGM, rectPage, 3);
                        } else {
                            pContainer->OnDraw(pGM, rectPage);
                            if (alive.IsAlive())
                                pContainer->DrawHostedWindows(pGM, TRUE);
                        }
                    }
                    if (alive.IsGone()) {
                        printing.Abandon();
                        if (hbmp != NULL) {
                            ::SelectObject(dcMem.GetSafeHdc(), hOld);
                            ::DeleteObject(hbmp);
                        }
                        abortJob();
                        return FALSE;
                    }
                    pGM->EndDraw();
                    pGM->BindDC(NULL, TRUE);
                    if (pObject != NULL)
                        pObject->SetScaleRatio(sizeScaleSaved);
                    else
                        pContainer->SetScaleRatio(sizeScaleSaved);
                    if (hbmp != NULL)
                        CZaraDrawManager::SetBitmapAlpha(CRect(0, 0, W, H), hbmp, 255);
                }
            }

            // Out of the page's scale: the object gets its rectangle back,
            // the container the one of its whole content.
            if (pObject != NULL) {
                CZaraAliveCheck alive(this, pObject->GetLifeline());
                pObject->SetRect(rectSource, FALSE);
                if (alive.IsGone()) {
                    printing.Abandon();
                    if (hbmp != NULL) {
                        ::SelectObject(dcMem.GetSafeHdc(), hOld);
                        ::DeleteObject(hbmp);
                    }
                    abortJob();
                    return FALSE;
                }
                pObject->SetDirty(TRUE, FALSE);
            } else {
                pContainer->SetRect(rectSource, TRUE, FALSE);
                pContainer->SetDirty(TRUE);
            }
            if (bNoPage) {
                if (hbmp != NULL)
                    ::DeleteObject(hbmp);
            } else if (bMemory) {
                const int nOldMode = pDC->SetStretchBltMode(HALFTONE);
                pDC->BitBlt(ptPage.x, ptPage.y, W, H, pTarget, 0, 0, SRCCOPY);
                pDC->SetStretchBltMode(nOldMode);
                ::SelectObject(dcMem.GetSafeHdc(), hOld);
                ::DeleteObject(hbmp);
            } else {
                pGM->SetPrintInfo(NULL);
            }
            bPrinted = TRUE;
        }
    }

    if (pDlg != NULL) {
        AfxPrintJobCall(dcPrinter.GetSafeHdc(), afxPrintEndPage);
        AfxPrintJobCall(dcPrinter.GetSafeHdc(), afxPrintEndDoc);
        dcPrinter.Detach();
        delete pDlg;
        delete pOwnInfo;
    }
    if (pFormerClass != NULL)
        SetGraphicsManager(pFormerClass);
    if (!m_bPrintAsBitmap && GetSafeHwnd() != NULL)
        SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return bPrinted;
}
