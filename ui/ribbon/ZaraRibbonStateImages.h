#pragma once
// The light and shadow images a strip derives from its own are made in the
// button face colour of their time; the ribbon's strips remake them when it
// has changed.
#include "afxwin.h"

class CZaraToolBarImages;

namespace zara {
namespace ribbon {

// clrRecorded holds the face colour the strip's state images were made in
// (-1: none yet); TRUE when they were made anew.
BOOL RefreshStateImages(CZaraToolBarImages& images, COLORREF& clrRecorded);

}  // namespace ribbon
}  // namespace zara
