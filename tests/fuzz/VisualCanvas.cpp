/*
 * Draws visual objects and containers into an off-screen 32-bit bitmap through a GDI graphics
 * manager. The draw functions share one canvas, made by the first of them to need it and kept
 * until DropCanvas. Each draw goes through Begin, which whitens the bitmap, then the object's own
 * OnDraw, then End. When no manager could be made or drawing does not begin, the draw is skipped
 * without an error.
 */
#include "VisualCanvas.h"

#include <afxwin.h>

#include <memory>

#include "CZaraBaseVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "CZaraVisualContainer.h"

namespace fuzz {

namespace {

const int kWidth = 640;
const int kHeight = 480;

class Canvas {
public:
    Canvas()
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = kWidth;
        // A negative height makes the bitmap top-down, so row 0 is the top line.
        bmi.bmiHeader.biHeight = -kHeight;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_dc.CreateCompatibleDC(nullptr);
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbmp);
        m_pGM.reset(CZaraGraphicsManager::CreateInstance(CZaraGraphicsManager::TYPE_GDI));
        if (m_pGM)
            m_pGM->BindDCWithRect(&m_dc, CRect(0, 0, kWidth, kHeight));
    }
    ~Canvas()
    {
        // The manager lets go of the DC and is destroyed first, while the DC and bitmap still
        // exist. The bitmap must then leave the DC before it can be deleted.
        if (m_pGM)
            m_pGM->BindDC(nullptr, TRUE);
        m_pGM.reset();
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteObject(m_hbmp);
    }
    CZaraGraphicsManager* Begin()
    {
        if (!m_pGM)
            return nullptr;
        ::PatBlt(m_dc.GetSafeHdc(), 0, 0, kWidth, kHeight, WHITENESS);
        // Null means that nothing was begun, so End may follow only a non-null result.
        return m_pGM->BeginDraw() ? m_pGM.get() : nullptr;
    }
    void End() { m_pGM->EndDraw(); }

private:
    HBITMAP m_hbmp = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
    std::unique_ptr<CZaraGraphicsManager> m_pGM;
};

std::unique_ptr<Canvas> g_pCanvas;

Canvas& TheCanvas()
{
    if (!g_pCanvas)
        g_pCanvas.reset(new Canvas);
    return *g_pCanvas;
}

const CZaraRect kWhole(0, 0, kWidth, kHeight);

}  // namespace

void DrawContainer(CZaraVisualContainer& container)
{
    if (container.GetRect().IsRectEmpty())
        container.SetRect(kWhole, FALSE, FALSE);
    // The layout runs for a container that had its own rectangle too, before its first draw.
    container.AdjustLayout();
    DrawContainerIn(container, kWhole);
}

void DrawVisualObject(CZaraBaseVisualObject& object)
{
    if (object.GetRect().IsRectEmpty())
        object.SetRect(kWhole, FALSE);
    DrawVisualObjectIn(object, kWhole);
}

void DrawContainerIn(CZaraVisualContainer& container, const CZaraRect& rect)
{
    CZaraGraphicsManager* pGM = TheCanvas().Begin();
    if (pGM == nullptr)
        return;
    container.OnDraw(pGM, rect);
    TheCanvas().End();
}

void DrawVisualObjectIn(CZaraBaseVisualObject& object, const CZaraRect& rect)
{
    CZaraGraphicsManager* pGM = TheCanvas().Begin();
    if (pGM == nullptr)
        return;
    object.OnDraw(pGM, rect, 1);
    object.OnDraw(pGM, rect, 2);
    TheCanvas().End();
}

void DropCanvas()
{
    // A later draw makes a new canvas, since TheCanvas tests this pointer on each call.
    g_pCanvas.reset();
}

}  // namespace fuzz
