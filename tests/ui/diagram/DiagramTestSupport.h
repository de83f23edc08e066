/*
 * Answers size questions by plain arithmetic, so that tests can state layouts as exact numbers
 * whatever fonts are installed. A text request goes into one of two lists, measured or drawn, and
 * drawing calls also go to the base class, whose list of calls some overrides then complete with
 * extra values. The shown code only ever adds to these lists, so a test clears them between
 * drawings it wants to tell apart. The image size is set by the test and reported for every image.
 */
#pragma once
// A recording graphics manager that measures text as a fixed grid of
// characters (7 wide, 10 high, wrapping at the width limit) and keeps the
// formats it was asked to measure and draw with.

#include <algorithm>
#include <vector>

#include "CZaraTextFormat.h"
#include "RecordingGraphicsManager.h"

// Serves both lists: measuring fills the width limit and leaves the rectangle at its default,
// drawing does the reverse.
struct TextCall {
    CString strText;
    CZaraRect rect;
    double dblWidthLimit = 0.0;
    CZaraTextFormat format;
};

class TextGraphicsManager : public RecordingGraphicsManager {
public:
    static constexpr double kCharWidth = 7.0;
    static constexpr double kLineHeight = 10.0;

    explicit TextGraphicsManager(int nFeatures = 0) : RecordingGraphicsManager(TYPE_GDI, nFeatures) {}

    std::vector<TextCall> measured;
    CZaraSize sizeImage;
    std::vector<TextCall> drawn;

    CZaraSize GetTextSize(const CString& strText, const CZaraTextFormat& format, double dblWidth, BOOL) override
    {
        TextCall call;
        call.strText = strText;
        call.dblWidthLimit = dblWidth;
        call.format = format;
        measured.push_back(call);
        const double dblFull = strText.GetLength() * kCharWidth;
        // A limit of zero or less means no limit, and without word wrap the limit is ignored. An
        // empty text is 0 x 0.
        if (!format.IsWordWrap() || dblWidth <= 0.0 || dblFull <= dblWidth)
            return CZaraSize(dblFull, strText.IsEmpty() ? 0.0 : kLineHeight);
        // At least one character goes on a line, which also keeps the next division from dividing
        // by zero when the limit is under 7.
        const int nPerLine = std::max(1, static_cast<int>(dblWidth / kCharWidth));
        // Rounds up: ten characters at a limit of 50 fit 7 to a line, (10 + 6) / 7 = 2 lines, and
        // the result is 49 x 20, not 50 wide.
        const int nLines = (strText.GetLength() + nPerLine - 1) / nPerLine;
        return CZaraSize(nPerLine * kCharWidth, nLines * kLineHeight);
    }
    CZaraSize GetImageSize(const CZaraImage&) override { return sizeImage; }
    // Images keep their source rectangle in the call's rect.
    void DrawImage(const CZaraImage& image, const CZaraPoint& ptTopLeft, const CZaraSize& size, double dOpacity,
                   int nInterpolation, const CZaraRect& rectSrc) override
    {
        RecordingGraphicsManager::DrawImage(image, ptTopLeft, size, dOpacity, nInterpolation, rectSrc);
        // Relies on the base class having just added its entry at the end of the list.
        calls.back().rect = rectSrc;
    }
    // Rounded rectangles keep their radii in the call's size.
    void FillRoundedRectangle(const CZaraRoundedRect& rect, const CZaraBrush& brush) override
    {
        RecordingGraphicsManager::FillRoundedRectangle(rect, brush);
        calls.back().size = CZaraSize(rect.radiusX, rect.radiusY);
    }
    void DrawRoundedRectangle(const CZaraRoundedRect& rect, const CZaraBrush& brush, double dWidth,
                              const CZaraStrokeStyle* pStyle) override
    {
        RecordingGraphicsManager::DrawRoundedRectangle(rect, brush, dWidth, pStyle);
        calls.back().size = CZaraSize(rect.radiusX, rect.radiusY);
    }
    void DrawText(const CString& strText, const CZaraRect& rect, const CZaraTextFormat& format,
                  const CZaraBrush& brush) override
    {
        // The base call keeps the text in the general sequence of operations, where tests check
        // its order among the other calls.
        RecordingGraphicsManager::DrawText(strText, rect, format, brush);
        TextCall call;
        call.strText = strText;
        call.rect = rect;
        call.format = format;
        drawn.push_back(call);
    }
};
