/*
 * Lists the expected results for the image pairs that the PNG loader tests walk through. Each name
 * is a resource, and the tests add _ADAM7 to it to find the interlaced twin, so a new row needs
 * both resources.
 */
#pragma once
// Written by tools/gen_png_fixtures.py. The PNG pairs of PngFixtures.rc and
// what the loader must make of both: size, bit count and the CRC-32 of
// the pixels, rows top first, B, G, R(, A).

struct PngFixturePair {
    const wchar_t* pszName;
    // nBits is the depth after loading, not that of the file: PNG_PAL1 comes out as 24, and
    // PNG_PAL1_TRNS as 32 because it carries transparency.
    int nWidth, nHeight, nBits;
    unsigned long dwPixelsCrc;
};

// Widths such as 13 leave the last byte of 1-bit rows partly used. At 3x2 some Adam7 passes hold
// no pixels, since the second starts at column 4.
const PngFixturePair kPngFixturePairs[] = {
    {L"PNG_PAL1", 13, 11, 24, 0x431822A2ul},
    {L"PNG_PAL1_TRNS", 13, 11, 32, 0x149E8404ul},
    {L"PNG_PAL2", 13, 11, 24, 0xCFDC8843ul},
    {L"PNG_PAL2_TRNS", 13, 11, 32, 0xEEE353D1ul},
    {L"PNG_PAL4", 13, 11, 24, 0x52FC7D01ul},
    {L"PNG_PAL4_TRNS", 13, 11, 32, 0x6267C22Aul},
    {L"PNG_PAL8", 13, 11, 24, 0xF8C2236Ful},
    {L"PNG_PAL8_TRNS", 13, 11, 32, 0x19FBFDB5ul},
    {L"PNG_GREY1", 13, 11, 24, 0x2D82AE12ul},
    {L"PNG_GREY1_TRNS", 13, 11, 32, 0x9F7ECEC9ul},
    {L"PNG_GREY2", 13, 11, 24, 0xA738B6F6ul},
    {L"PNG_GREY2_TRNS", 13, 11, 32, 0x184B2C18ul},
    {L"PNG_GREY4", 13, 11, 24, 0x85BC3175ul},
    {L"PNG_GREY4_TRNS", 13, 11, 32, 0x89647E33ul},
    {L"PNG_GREY8", 13, 11, 24, 0xE7C77947ul},
    {L"PNG_GREY8_TRNS", 13, 11, 32, 0xC2063965ul},
    {L"PNG_GREY16", 13, 11, 24, 0x0714E096ul},
    {L"PNG_GREY16_TRNS", 13, 11, 32, 0x1948F986ul},
    {L"PNG_RGB8", 13, 11, 24, 0x380D3C14ul},
    {L"PNG_RGB8_TRNS", 13, 11, 32, 0x96243D7Aul},
    {L"PNG_GREYALPHA8", 13, 11, 32, 0x783A551Aul},
    {L"PNG_RGBA8", 13, 11, 32, 0x50820460ul},
    {L"PNG_RGB16", 13, 11, 24, 0x6A904C67ul},
    {L"PNG_RGB16_TRNS", 13, 11, 32, 0x9F84399Eul},
    {L"PNG_GREYALPHA16", 13, 11, 32, 0x45200494ul},
    {L"PNG_RGBA16", 13, 11, 32, 0x9464BBA0ul},
    {L"PNG_RGBA8_3X2", 3, 2, 32, 0xBCD80633ul},
    {L"PNG_PAL2_5X3", 5, 3, 24, 0xE5FDF123ul},
    {L"PNG_GREY1_70X41", 70, 41, 32, 0x028B29A5ul},
    {L"PNG_RGBA16_37X23", 37, 23, 32, 0x6540084Cul},
};
