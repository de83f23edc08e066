#pragma once
// How SVG attribute and style text becomes numbers, colours, paints, stroke
// settings, transforms and font settings. Locale-independent and
// forgiving: nothing fails, each reader stops at the first character it
// cannot use and falls back to a fixed value. Every number it answers is
// finite.

#include "afx.h"
#include "afxtempl.h"

#include "CZaraBrush.h"
#include "CZaraColor.h"
#include "CZaraStrokeStyle.h"
#include "CZaraTextFormat.h"

class CZaraSVGBrush;

namespace zara_svg {

BOOL IsBlank(TCHAR ch);
CString TrimBlanks(const CString& str);

// Number lists with command letters: splits at blanks and the delimiters;
// a letter other than e/E is a token of its own; "-" and a second "."
// start new tokens.
int SplitValueList(const CString& strText, CStringArray& arTokens, LPCTSTR lpszDelimiters);
// Splits at blanks and the delimiters only.
int Tokenize(const CString& strText, CStringArray& arTokens, LPCTSTR lpszDelimiters);

// The default only for empty text; units cm, mm, em, ex, in, pc, pt scale
// the value to user units (96 per inch).
double ParseNumber(const CString& strText, double dblDefault);
// An opacity: a plain number as ParseNumber reads it ("50%" is 50,
// "inherit" 0), held to [0, 1]; the default only for empty text. Held as
// read, an opacity written below 0 never passes for one left unset.
double ParseOpacity(const CString& strText, double dblDefault);
// Advances nIndex when a number was read; a token starting with a letter
// is no number (with bLettersOnlyAlone only a one-character token).
BOOL ReadNumberToken(const CStringArray& arTokens, int& nIndex, double& dblValue, BOOL bLettersOnlyAlone);

CZaraColor ParseColor(const CString& strText);
int ParseColorComponent(const CString& strText);
CString ExtractUrlId(const CString& strText);
// Always TRUE; an unusable paint leaves the brush unset.
BOOL ParsePaint(const CString& strText, CZaraSVGBrush& brush);

BOOL ParseLineCap(const CString& strText, CZaraStrokeStyle& style);
BOOL ParseLineJoin(const CString& strText, CZaraStrokeStyle& style);
BOOL ParseDashArray(const CString& strText, CZaraStrokeStyle& style);
// Some dash is longer than 0 and none is negative or endless: a pen can
// lay the pattern.
BOOL IsDrawableDashPattern(const CZaraDashArray& dashes);
BOOL ParseDashOffset(const CString& strText, CZaraStrokeStyle& style);

// Appends the transforms of a transform list in their order.
void ParseTransformList(const CString& strText, CZaraTransformMatrices& arTransforms);

void ParseTextAnchor(const CString& strText, CZaraTextFormat& format);
void ParseFontWeight(const CString& strText, CZaraTextFormat& format);
void ParseFontStyle(const CString& strText, CZaraTextFormat& format);
void ParseTextDecoration(const CString& strText, CZaraTextFormat& format);

// One property of a declaration list ("fill: red; stroke: blue"); empty
// when it is not given.
CString GetCssProperty(const CString& strDeclarations, LPCTSTR lpszName);

inline double Degrees(double dblRadians) { return dblRadians * 180.0 / 3.14159265358979323846; }

}  // namespace zara_svg
