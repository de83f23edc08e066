#pragma once
// Pictures from text for the SVG reader's tests, and a recording back end
// that also logs transforms.

#include <gtest/gtest.h>

#include <string>

#include "CZaraSVGImage.h"
#include "RecordingGraphicsManager.h"

inline BOOL LoadSvg(CZaraSVGImage& image, const std::string& text)
{
    return image.LoadFromBuffer(reinterpret_cast<const BYTE*>(text.data()), (UINT)text.size());
}

// A 16 x 16 picture around the given content.
inline std::string Svg16(const std::string& content)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">" + content + "</svg>";
}

class SvgRecorder : public RecordingGraphicsManager {
public:
    std::vector<std::string> transforms;  // "push", "pop", "T x y", "S x y", "M a b c d e f"

    void PushTransform() override { transforms.push_back("push"); }
    BOOL PopTransform() override
    {
        transforms.push_back("pop");
        return TRUE;
    }
    void SetTranslateTransform(const CZaraSize& offset) override
    {
        transforms.push_back("T " + Num(offset.cx) + " " + Num(offset.cy));
    }
    void SetScaleTransform(const CZaraSize& scale, const CZaraPoint&) override
    {
        transforms.push_back("S " + Num(scale.cx) + " " + Num(scale.cy));
    }
    void SetMatrixTransform(const CZaraTransformMatrices& ar) override
    {
        for (INT_PTR i = 0; i < ar.GetSize(); ++i) {
            double k[6];
            ar[i].GetCoefficients(k);
            std::string s = "M";
            for (double d : k)
                s += " " + Num(d);
            transforms.push_back(s);
        }
    }

    // The calls of one operation, in order.
    std::vector<RecordedCall> Calls(const std::string& op) const
    {
        std::vector<RecordedCall> v;
        for (const RecordedCall& c : calls)
            if (c.op == op)
                v.push_back(c);
        return v;
    }

    static std::string Num(double d)
    {
        char sz[32];
        snprintf(sz, sizeof(sz), "%g", d);
        return sz;
    }
};

inline bool HasError(const CZaraSVGImage& image, const wchar_t* pszText)
{
    for (INT_PTR i = 0; i < image.GetErrors().GetSize(); ++i)
        if (image.GetErrors()[i] == pszText)
            return true;
    return false;
}
