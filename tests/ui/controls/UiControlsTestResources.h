#pragma once
// Resources of the controls' test program (UiControlsTests.rc).

#define IDR_TEST_SVG_HALVES 2301       // 16 x 8 "SVG": nested red and blue 8 x 8 pictures
#define IDR_TEST_SVGLIST_HALVES 2302   // "SVGLIST" naming 2301
