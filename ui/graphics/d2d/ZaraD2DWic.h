#pragma once
// The Windows Imaging Component steps of the Direct2D back end: conversion
// of a decoded source to the pixels a Direct2D bitmap is made from. They
// need no render target, so they can be checked where Direct2D cannot draw.

#include <windows.h>

#include <wincodec.h>

#include "CZaraSize.h"

namespace zara {
namespace d2d {

// The source converted to premultiplied 32-bit pixels, or NULL.
IWICFormatConverter* ConvertToPBGRA(IWICImagingFactory* pWIC, IWICBitmapSource* pSource);
// The source scaled to the destination size (no scaling when a side is 0;
// a side that truncates to 0 follows the source's aspect) and converted as
// above; NULL when any step fails.
IWICFormatConverter* ConvertScaled(IWICImagingFactory* pWIC, IWICBitmapSource* pSource, const CZaraSize& sizeDest);

}  // namespace d2d
}  // namespace zara
