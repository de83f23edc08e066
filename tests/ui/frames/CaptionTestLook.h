#pragma once
// A look that draws frame captions, as the tests need it: it records the
// non-client paints and regions it is asked for, gives frames a rounded
// region and lets a test choose its caption-button size, offset and layout.

#include "CZaraVisualManager.h"

#include <vector>

class CCaptionTestLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CCaptionTestLook)
public:
    struct Paint {
        int nButtons;
        CRect rectRedraw;
    };

    BOOL IsOwnerDrawFrameCaption() override { return TRUE; }
    BOOL IsOwnerDrawCaption() override { return s_bOwnerDrawCaption; }
    BOOL IsDwmCaptionSupported() override { return FALSE; }
    BOOL OnSetWindowRegion(CWnd* pWnd, CSize size) override
    {
        s_regions.push_back(size);
        pWnd->SetWindowRgn(::CreateRoundRectRgn(0, 0, size.cx, size.cy, 8, 8), FALSE);
        return TRUE;
    }
    BOOL OnNcPaint(CWnd* /*pWnd*/, const CObList& lstCaptionButtons, CRect rectRedraw) override
    {
        s_paints.push_back({static_cast<int>(lstCaptionButtons.GetCount()), rectRedraw});
        return s_bPaints;
    }
    CSize GetCaptionButtonSize() override { return s_sizeButton; }
    CSize GetNcFrameOffset(CWnd* /*pWnd*/) override { return s_offset; }
    BOOL OnLayoutCaptionButtons(CWnd* /*pWnd*/, CObList& /*lstCaptionButtons*/, const CRect& /*rectCaption*/) override
    {
        ++s_nLayouts;
        return s_bLaysOut;
    }

    static void Reset()
    {
        s_bOwnerDrawCaption = FALSE;
        s_bPaints = TRUE;
        s_bLaysOut = FALSE;
        s_nLayouts = 0;
        s_sizeButton = CSize(0, 0);
        s_offset = CSize(0, 0);
        s_paints.clear();
        s_regions.clear();
    }

    static inline BOOL s_bOwnerDrawCaption = FALSE;
    static inline BOOL s_bPaints = TRUE;
    static inline BOOL s_bLaysOut = FALSE;
    static inline int s_nLayouts = 0;
    static inline CSize s_sizeButton{0, 0};
    static inline CSize s_offset{0, 0};
    static inline std::vector<Paint> s_paints;
    static inline std::vector<CSize> s_regions;
};
