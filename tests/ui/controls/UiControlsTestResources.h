#pragma once
// Resources of the controls' test program (UiControlsTests.rc).

#define IDR_TEST_SVG_HALVES 2301       // 16 x 8 "SVG": nested red and blue 8 x 8 pictures
#define IDR_TEST_SVGLIST_HALVES 2302   // "SVGLIST" naming 2301
#define IDR_TEST_SVG_HALF_CLEAR 2303   // 8 x 4 "SVG": white, its right half at half opacity
