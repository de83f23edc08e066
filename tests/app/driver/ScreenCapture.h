#pragma once
// A rectangle of the screen read back into memory: its pixels checked
// against named spots and saved as a picture file.

#include <afxwin.h>

#include "DibCanvas.h"
#include "GuiPixelCheck.h"

#include <string>

namespace driver {

class ScreenCapture {
public:
    // The rectangle in screen coordinates; spots are relative to its corner.
    explicit ScreenCapture(const RECT& rcScreen);
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    int Width() const { return m_canvas.Width(); }
    int Height() const { return m_canvas.Height(); }
    // CLR_INVALID outside the capture.
    COLORREF Pixel(int x, int y) const;
    // Pixels of one colour in the whole capture; with a tolerance, pixels
    // within that much of it in every channel (an antialiased edge).
    int Count(COLORREF clr, int nTolerance = 0) const;

    // Each differing spot is named on stderr.
    template <std::size_t N>
    bool CheckSpots(const ExpectedPixel (&expected)[N])
    {
        return CheckPixels(m_canvas.DC(), expected);
    }
    // The same comparison without a word: for waiting until painting is done.
    template <std::size_t N>
    bool Matches(const ExpectedPixel (&expected)[N]) const
    {
        for (const ExpectedPixel& e : expected)
            if (Pixel(e.pt.x, e.pt.y) != e.clr)
                return false;
        return true;
    }

    // Saves a 32-bit bitmap file under the screenshot folder (ARD_DRIVER_SHOTS,
    // else "screenshots" beside the driver); answers the path.
    std::wstring Save(const std::wstring& name) const;

private:
    DibCanvas m_canvas;
};

}  // namespace driver
