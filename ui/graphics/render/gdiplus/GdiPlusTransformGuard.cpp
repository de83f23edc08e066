/*
 * Remembers the transform of a brush or graphics in a matrix of its own when built and writes it
 * back when destroyed, so the transform may be changed freely in between. Each constructor fills
 * one of the two target pointers; the destructor goes by them and by the brush type read at the
 * start. A NULL m_pSaved is the one sign that nothing was saved, and the destructor then leaves
 * the target alone. The target's record must outlive the guard, because the destructor reads its
 * native pointer again.
 */
#include "GdiPlusTransformGuard.h"

namespace gpf = Gdiplus::DllExports;

namespace {

// A matrix to save into, or NULL.
zara::GdiplusMatrix* NewSaved()
{
    zara::GdiplusMatrix* pMatrix = zara::NewGdiplusMatrix();
    // The creator returns a record even when GDI+ refused the matrix; freeing it here lets the
    // constructors test a single pointer.
    if (pMatrix != NULL && pMatrix->pNative == NULL) {
        zara::DeleteGdiplusMatrix(pMatrix);
        pMatrix = NULL;
    }
    return pMatrix;
}

}  // namespace

GdiPlusTransformGuard::GdiPlusTransformGuard(zara::GdiplusBrush* pBrush)
    : m_pBrush(pBrush), m_pGraphics(NULL), m_type(Gdiplus::BrushTypeSolidColor), m_pSaved(NULL)
{
    if (pBrush == NULL || pBrush->pNative == NULL ||
        zara::KeepStatus(pBrush, gpf::GdipGetBrushType(pBrush->pNative, &m_type)) != Gdiplus::Ok)
        return;
    // Solid and hatch brushes have no transform, so the guard saves nothing for them.
    if (m_type != Gdiplus::BrushTypeLinearGradient && m_type != Gdiplus::BrushTypePathGradient &&
        m_type != Gdiplus::BrushTypeTextureFill)
        return;
    m_pSaved = NewSaved();
    if (m_pSaved == NULL)
        return;
    Gdiplus::GpStatus status = Gdiplus::InvalidParameter;
    switch (m_type) {
    case Gdiplus::BrushTypeLinearGradient:
        status = gpf::GdipGetLineTransform(static_cast<Gdiplus::GpLineGradient*>(pBrush->pNative), m_pSaved->pNative);
        break;
    case Gdiplus::BrushTypePathGradient:
        status = gpf::GdipGetPathGradientTransform(static_cast<Gdiplus::GpPathGradient*>(pBrush->pNative),
                                                   m_pSaved->pNative);
        break;
    // Only a texture can get here: the test above let three types through.
    default:
        status = gpf::GdipGetTextureTransform(static_cast<Gdiplus::GpTexture*>(pBrush->pNative), m_pSaved->pNative);
        break;
    }
    // If the matrix were kept after a failed read, the destructor would write its initial identity
    // over a transform nobody saved.
    if (zara::KeepStatus(pBrush, status) != Gdiplus::Ok) {
        zara::DeleteGdiplusMatrix(m_pSaved);
        m_pSaved = NULL;
    }
}

GdiPlusTransformGuard::GdiPlusTransformGuard(zara::GdiplusGraphics* pGraphics)
    : m_pBrush(NULL), m_pGraphics(pGraphics), m_type(Gdiplus::BrushTypeSolidColor), m_pSaved(NULL)
{
    if (pGraphics == NULL || pGraphics->pNative == NULL)
        return;
    m_pSaved = NewSaved();
    if (m_pSaved != NULL &&
        zara::KeepStatus(pGraphics, gpf::GdipGetWorldTransform(pGraphics->pNative, m_pSaved->pNative)) != Gdiplus::Ok) {
        zara::DeleteGdiplusMatrix(m_pSaved);
        m_pSaved = NULL;
    }
}

GdiPlusTransformGuard::~GdiPlusTransformGuard()
{
    if (m_pSaved == NULL)
        return;
    // m_pSaved is set only after the native pointer was found, so exactly one target is set here.
    if (m_pGraphics != NULL) {
        zara::KeepStatus(m_pGraphics, gpf::GdipSetWorldTransform(m_pGraphics->pNative, m_pSaved->pNative));
    } else {
        Gdiplus::GpStatus status = Gdiplus::Ok;
        switch (m_type) {
        case Gdiplus::BrushTypeLinearGradient:
            status =
                gpf::GdipSetLineTransform(static_cast<Gdiplus::GpLineGradient*>(m_pBrush->pNative), m_pSaved->pNative);
            break;
        case Gdiplus::BrushTypePathGradient:
            status = gpf::GdipSetPathGradientTransform(static_cast<Gdiplus::GpPathGradient*>(m_pBrush->pNative),
                                                       m_pSaved->pNative);
            break;
        default:
            status =
                gpf::GdipSetTextureTransform(static_cast<Gdiplus::GpTexture*>(m_pBrush->pNative), m_pSaved->pNative);
            break;
        }
        zara::KeepStatus(m_pBrush, status);
    }
    // Setting the transform copied the values, so the matrix can go.
    zara::DeleteGdiplusMatrix(m_pSaved);
}
