#include "GdiPlusTransformGuard.h"

namespace gpf = Gdiplus::DllExports;

GdiPlusTransformGuard::GdiPlusTransformGuard(Gdiplus::GpBrush* pBrush)
    : m_pBrush(pBrush), m_pGraphics(NULL), m_type(Gdiplus::BrushTypeSolidColor), m_pSaved(NULL)
{
    if (pBrush == NULL || gpf::GdipGetBrushType(pBrush, &m_type) != Gdiplus::Ok)
        return;
    if (gpf::GdipCreateMatrix(&m_pSaved) != Gdiplus::Ok) {
        m_pSaved = NULL;
        return;
    }
    Gdiplus::GpStatus status = Gdiplus::InvalidParameter;
    switch (m_type) {
    case Gdiplus::BrushTypeLinearGradient:
        status = gpf::GdipGetLineTransform(static_cast<Gdiplus::GpLineGradient*>(pBrush), m_pSaved);
        break;
    case Gdiplus::BrushTypePathGradient:
        status = gpf::GdipGetPathGradientTransform(static_cast<Gdiplus::GpPathGradient*>(pBrush), m_pSaved);
        break;
    case Gdiplus::BrushTypeTextureFill:
        status = gpf::GdipGetTextureTransform(static_cast<Gdiplus::GpTexture*>(pBrush), m_pSaved);
        break;
    default:
        break;
    }
    if (status != Gdiplus::Ok) {
        gpf::GdipDeleteMatrix(m_pSaved);
        m_pSaved = NULL;
    }
}

GdiPlusTransformGuard::GdiPlusTransformGuard(Gdiplus::GpGraphics* pGraphics)
    : m_pBrush(NULL), m_pGraphics(pGraphics), m_type(Gdiplus::BrushTypeSolidColor), m_pSaved(NULL)
{
    if (pGraphics == NULL || gpf::GdipCreateMatrix(&m_pSaved) != Gdiplus::Ok) {
        m_pSaved = NULL;
        return;
    }
    if (gpf::GdipGetWorldTransform(pGraphics, m_pSaved) != Gdiplus::Ok) {
        gpf::GdipDeleteMatrix(m_pSaved);
        m_pSaved = NULL;
    }
}

GdiPlusTransformGuard::~GdiPlusTransformGuard()
{
    if (m_pSaved == NULL)
        return;
    if (m_pGraphics != NULL) {
        gpf::GdipSetWorldTransform(m_pGraphics, m_pSaved);
    } else {
        switch (m_type) {
        case Gdiplus::BrushTypeLinearGradient:
            gpf::GdipSetLineTransform(static_cast<Gdiplus::GpLineGradient*>(m_pBrush), m_pSaved);
            break;
        case Gdiplus::BrushTypePathGradient:
            gpf::GdipSetPathGradientTransform(static_cast<Gdiplus::GpPathGradient*>(m_pBrush), m_pSaved);
            break;
        case Gdiplus::BrushTypeTextureFill:
            gpf::GdipSetTextureTransform(static_cast<Gdiplus::GpTexture*>(m_pBrush), m_pSaved);
            break;
        default:
            break;
        }
    }
    gpf::GdipDeleteMatrix(m_pSaved);
}
