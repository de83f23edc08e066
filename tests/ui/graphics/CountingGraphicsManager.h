/*
 * Stands in for a drawing back end in resource tests. The Create overrides pass through Make,
 * which stores a token in the resource, and the Destroy overrides pass through Free, which clears
 * it; each resource kind has its own NativeCounts. A test reads the public counters after letting
 * resources be created, copied or released. The drawing overrides have empty bodies or return
 * fixed values, so they change no counter.
 */
#pragma once
// A graphics manager that makes no drawing at all: it hands out token
// native objects and counts how often each kind is made and freed, so that
// tests can watch a resource's native objects come and go.

#include "CZaraGraphicsManager.h"
#include "CZaraGraphicsResource.h"
#include "CZaraGeometry.h"
#include "CZaraImage.h"
#include "CZaraStrokeStyle.h"
#include "CZaraTextFormat.h"

// Creating once and destroying twice gives nCreated 1, nDestroyCalls 2 and nFreed 1. The gap
// between the last two is the number of destroy calls that found no native object.
struct NativeCounts {
    int nCreated = 0;
    int nFreed = 0;        // native objects actually freed
    int nDestroyCalls = 0;  // Destroy calls, with or without a native object
};

class CountingGraphicsManager : public CZaraGraphicsManager {
public:
    NativeCounts brushes;
    NativeCounts strokes;
    NativeCounts formats;
    NativeCounts images;
    NativeCounts geometries;
    int nOpacityCalls = 0;
    int nCopyImageCalls = 0;
    // Set by the test; GetImageSize returns it for whichever image is asked about.
    CZaraSize sizeImage;

    // The release has to happen here: once the base destructor runs, the counters are gone and
    // virtual Destroy calls no longer reach this class.
    ~CountingGraphicsManager() override { ReleaseResources(); }

    // Making the native objects, as a back end's drawing would.
    template <class R>
    LPVOID Make(const R& resource, NativeCounts& counts)
    {
        // Counting up first makes the first token 1, so a token is not NULL and Free can recognise
        // it.
        ++counts.nCreated;
        // The cast through INT_PTR widens the number to pointer size. The token is a mere number
        // and must not be dereferenced. It is distinct within one kind, but a brush and an image
        // may both hold 1.
        LPVOID pToken = reinterpret_cast<LPVOID>(static_cast<INT_PTR>(counts.nCreated));
        // The Create overrides receive const references, yet the handle must be stored in the
        // resource itself, together with this manager as its owner.
        const_cast<R&>(resource).SetHandles(this, pToken);
        return pToken;
    }
    template <class R>
    void Free(const R& resource, NativeCounts& counts)
    {
        ++counts.nDestroyCalls;
        // The handle must be read before it is cleared below, or nFreed would stay at 0.
        if (resource.GetHandle() != NULL)
            ++counts.nFreed;
        // Clearing both pointers makes a repeated Free count as a call without a freed object.
        const_cast<R&>(resource).SetHandles(NULL, NULL);
    }

    LPVOID CreateGeometry(const CZaraGeometry& g) override { return Make(g, geometries); }
    void DestroyGeometry(const CZaraGeometry& g) override { Free(g, geometries); }
    LPVOID CreateTextFormat(const CZaraTextFormat& f) override { return Make(f, formats); }
    void DestroyTextFormat(const CZaraTextFormat& f) override { Free(f, formats); }
    LPVOID CreateBrush(const CZaraBrush& b) override { return Make(b, brushes); }
    void DestroyBrush(const CZaraBrush& b) override { Free(b, brushes); }
    BOOL SetBrushOpacity(const CZaraBrush&) override
    {
        // Reports success without touching the token, so an opacity change does not show up as a
        // brush made anew.
        ++nOpacityCalls;
        return TRUE;
    }
    LPVOID CreateImage(const CZaraImage& i) override { return Make(i, images); }
    void DestroyImage(const CZaraImage& i) override { Free(i, images); }
    CZaraSize GetImageSize(const CZaraImage&) override { return sizeImage; }
    BOOL CopyImage(const CZaraImage&, CZaraImage& dest, const CZaraRect&) override
    {
        ++nCopyImageCalls;
        // The copy receives a token of its own, so one call raises both nCopyImageCalls and
        // images.nCreated. The source and the rectangle play no part.
        Make(dest, images);
        return TRUE;
    }
    LPVOID CreateStrokeStyle(const CZaraStrokeStyle& s) override { return Make(s, strokes); }
    void DestroyStrokeStyle(const CZaraStrokeStyle& s) override { Free(s, strokes); }
    void GetGeometryBoundingRect(const CZaraGeometry&, CZaraRect& rect) override
    {
        // Four different numbers, the same for each geometry, let a test see that the bounds came
        // from here and that none were swapped.
        rect = CZaraRect(1, 2, 3, 4);
    }

    // ---- drawing: nothing
    CZaraGraphicsManager* CreateOffScreenManager(const CZaraRect&, CZaraImage*) override { return NULL; }
    BOOL IsValid() const override { return TRUE; }
    void BindDCWithRect(CDC*, const CRect&) override {}
    void BindDC(CDC*, BOOL) override {}
    // Drawing is refused even though IsValid reports TRUE: the manager can own resources but has
    // no surface to draw on.
    BOOL BeginDraw() override { return FALSE; }
    void EndDraw() override {}
    void Clear(const CZaraColor&) override {}
    void DrawLine(const CZaraPoint&, const CZaraPoint&, const CZaraBrush&, double,
                  const CZaraStrokeStyle*) override {}
    void DrawLines(const CZaraPointsArray&, const CZaraBrush&, double, const CZaraStrokeStyle*) override {}
    void DrawScatter(const CZaraPointsArray&, const CZaraBrush&, double, const CZaraStrokeStyle*) override {}
    void DrawRectangle(const CZaraRect&, const CZaraBrush&, double, const CZaraStrokeStyle*) override {}
    void FillRectangle(const CZaraRect&, const CZaraBrush&) override {}
    void DrawRoundedRectangle(const CZaraRoundedRect&, const CZaraBrush&, double,
                              const CZaraStrokeStyle*) override {}
    void FillRoundedRectangle(const CZaraRoundedRect&, const CZaraBrush&) override {}
    void DrawEllipse(const CZaraEllipse&, const CZaraBrush&, double, const CZaraStrokeStyle*) override {}
    void FillEllipse(const CZaraEllipse&, const CZaraBrush&) override {}
    void DrawArcBetweenPoints(const CZaraPoint&, const CZaraPoint&, const CZaraSize&, BOOL, BOOL,
                              const CZaraBrush&, double, const CZaraStrokeStyle*) override {}
    void DrawArc(const CZaraEllipse&, double, double, BOOL, const CZaraBrush&, double,
                 const CZaraStrokeStyle*) override {}
    void DrawGeometry(const CZaraGeometry&, const CZaraBrush&, double, const CZaraStrokeStyle*) override {}
    void FillGeometry(const CZaraGeometry&, const CZaraBrush&) override {}
    void DrawImage(const CZaraImage&, const CZaraPoint&, const CZaraSize&, double, int,
                   const CZaraRect&) override {}
    void DrawText(const CString&, const CZaraRect&, const CZaraTextFormat&, const CZaraBrush&) override {}
    CZaraSize GetTextSize(const CString&, const CZaraTextFormat&, double, BOOL) override
    {
        // Text measures as a default size whatever the string or format, so layout results from
        // this manager carry no meaning.
        return CZaraSize();
    }
    void SetClipArea(const CZaraGeometry&, int) override {}
    void ReleaseClipArea() override {}
    void PushLayer(const CZaraGeometry&, double, const CZaraTransformMatrices&) override {}
    void PushOpacityMaskLayer(const CZaraGeometry&, const CZaraBrush&, const CZaraTransformMatrices&) override {}
    void PopLayer() override {}
    // The result geometry is left untouched and gets no token, so combining does not raise
    // geometries.nCreated.
    void CombineGeometry(CZaraGeometry&, const CZaraGeometry&, const CZaraGeometry&, int) override {}
    HBITMAP ExportImageToBitmap(const CZaraImage&) override { return NULL; }
    void EnableAntialiasing(BOOL) override {}
    // Stays FALSE even after EnableAntialiasing(TRUE), as the setting is not stored.
    BOOL IsAntialiasingEnabled() const override { return FALSE; }
};
