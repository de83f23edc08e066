// The image editor's tool bar takes its 32-bit hot images (transparent
// round the figures) only where high-colour images show.

#include <gtest/gtest.h>

#include "CZaraGlobalData.h"
#include "CZaraImageEditDlg.h"
#include "MessagePump.h"
#include "ZaraCustomizeResource.h"

#include <memory>

namespace image_editor_hot_images_test_unit {

namespace {

// The alpha of a pixel of a 32-bit image well.
int AlphaAt(HBITMAP hbmp, int x, int y)
{
    DIBSECTION dib = {};
    if (::GetObject(hbmp, sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBits == nullptr ||
        dib.dsBm.bmBitsPixel != 32)
        return -1;
    const int nRow = dib.dsBmih.biHeight > 0 ? dib.dsBm.bmHeight - 1 - y : y;
    const auto* pRow = static_cast<const BYTE*>(dib.dsBm.bmBits) + nRow * dib.dsBm.bmWidthBytes;
    return pRow[x * 4 + 3];
}

}  // namespace

TEST(ImageEditorHotImages, HighColourScreensGetTheAlphaImages)
{
    const BOOL bOldHiColor = g_globalData.m_bHiColorGlyphs;
    const int nOldBits = g_globalData.m_nBitsPerPixel;
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
    for (BOOL bHiColor : {FALSE, TRUE}) {
        g_globalData.m_bHiColorGlyphs = bHiColor;
        g_globalData.m_nBitsPerPixel = 32;
        CBitmap bitmap;
        bitmap.CreateBitmap(16, 15, 1, 32, nullptr);
        auto pDialog = std::make_unique<CZaraImageEditDlg>(&bitmap, &host);
        ASSERT_TRUE(pDialog->Create(IDD_ZARA_IMAGE_EDIT, &host));
        test_pump::Pump();
        const CZaraToolBarImages& images = pDialog->GetPaletteBar().GetToolImages();
        EXPECT_EQ(9, images.GetCount()) << bHiColor;
        if (bHiColor) {
            EXPECT_EQ(32, images.GetBitsPerPixel());
            // The corner of the pencil is clear, its tip is not.
            EXPECT_EQ(0, AlphaAt(images.GetImageWell(), 0, 0));
            EXPECT_EQ(255, AlphaAt(images.GetImageWell(), 3, 13));
        } else {
            EXPECT_NE(32, images.GetBitsPerPixel());
        }
        pDialog->DestroyWindow();
        test_pump::Pump();
    }
    host.DestroyWindow();
    g_globalData.m_bHiColorGlyphs = bOldHiColor;
    g_globalData.m_nBitsPerPixel = nOldBits;
}

}  // namespace image_editor_hot_images_test_unit
