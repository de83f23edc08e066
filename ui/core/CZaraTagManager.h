#pragma once
// Reader and writer of the UI library's tag text: named elements
// "<NAME>content</NAME>" nested to any depth, every value plain text with a
// fixed form per type. The looks' style resources and the visual-info
// documents are read and written through it, element by element.
//
// Reading consumes the buffer: each read takes the first element of the
// name out of it (wherever it lies, nested or not), so repeated elements are
// read one after another. Every reader leaves its output alone and answers
// FALSE when the element is missing or its value does not parse, so callers
// set defaults and read over them. Tag text may come from a file a user
// loads: malformed, truncated or out-of-range input is refused, never
// trusted.
//
// Each writer returns the text of one element, or nothing when the value
// equals its default.

#include "afx.h"

class CZaraColor;
class CZaraSize;
class CZaraImage;
class CZaraBrush;
class CZaraTextFormat;
class CZaraStrokeStyle;
class CZaraToolBarImages;
class CZaraToolTipParams;

class CZaraTagManager : public CObject {
public:
    explicit CZaraTagManager(LPCWSTR lpszBuffer = NULL);
    ~CZaraTagManager() override {}

    // FALSE, leaving the buffer empty, for a text longer than a string can
    // hold.
    BOOL SetBuffer(LPCWSTR lpszBuffer = NULL);
    // What is left after the elements taken out so far.
    const CString& GetBuffer() const { return m_strBuffer; }
    // The text of a resource of the current resource module (narrow text up
    // to its first NUL, in the ANSI code page). FALSE leaves the buffer.
    BOOL LoadFromResource(LPCWSTR lpszResourceName, LPCWSTR lpszResourceType);
    BOOL LoadFromResource(UINT nResID, LPCWSTR lpszResourceType);

    // Takes the first element of the name out of the buffer and gives its
    // content, trimmed. FALSE (buffer unchanged) when there is none or its
    // closing mark is missing; nested elements of the same name are counted.
    BOOL ExcludeTag(LPCWSTR lpszTag, CString& strContent);

    // ---- parsers of value texts (FALSE leaves the output unchanged)
    // Parts between separators, trimmed, empty ones dropped. A text without
    // any separator has no parts (FALSE).
    static BOOL ParseList(const CString& strValue, LPCWSTR lpszSeparator, CStringArray& arParts);
    // TRUE exactly for "TRUE" in any case; any other text reads as FALSE.
    static BOOL ParseBool(const CString& strValue, BOOL& bValue);
    // A decimal number at the start of the text (white space and a sign
    // before it), held to the type's range; no digits read as 0. Only an
    // empty text is refused.
    static BOOL ParseInt(const CString& strValue, int& nValue);
    // As ParseInt, the number cut to its low 32 bits (so -1 is 0xFFFFFFFF).
    static BOOL ParseDWord(const CString& strValue, DWORD& dwValue);
    static BOOL ParseUInt(const CString& strValue, UINT& nValue);
    // "." is the decimal point; no number reads as 0. An empty text,
    // infinities and NaN are refused.
    static BOOL ParseDouble(const CString& strValue, double& dValue);
    // "r, g, b" (shifted by the colour theme), "r, g, b, a" (alpha in the
    // top byte), one number (the COLORREF itself, -1 for none), or the
    // elements R, G, B and A. Components are 0 to 255.
    static BOOL ParseColor(const CString& strValue, COLORREF& clr);
    // As ParseColor but to 0..1 channels, never shifted; alpha 1 unless given.
    static BOOL ParseDAROColor(const CString& strValue, CZaraColor& color);
    // "x, y" or the elements X and Y.
    static BOOL ParsePoint(const CString& strValue, CPoint& pt);
    // "cx, cy" or the elements WIDTH and HEIGHT.
    static BOOL ParseSize(const CString& strValue, CSize& size);
    static BOOL ParseDAROSize(const CString& strValue, CZaraSize& size);
    // OFFSET and SIZE, or LEFTTOP and RIGHTBOTTOM, or LEFT, TOP, RIGHT and
    // BOTTOM, or "left, top, right, bottom".
    static BOOL ParseRect(const CString& strValue, CRect& rect);
    // Moves a colour whose hue is near the base colour's by the difference
    // between base and target; unchanged when any of the three is -1.
    static COLORREF TransformColor(COLORREF clr, COLORREF clrBase, COLORREF clrTarget);

    // ---- readers of plain values
    BOOL ReadString(LPCWSTR lpszTag, CString& strValue);
    // With entities decoded.
    BOOL ReadXmlString(LPCWSTR lpszTag, CString& strValue);
    BOOL ReadBool(LPCWSTR lpszTag, BOOL& bValue);
    BOOL ReadInt(LPCWSTR lpszTag, int& nValue);
    BOOL ReadDWord(LPCWSTR lpszTag, DWORD& dwValue);
    BOOL ReadUInt(LPCWSTR lpszTag, UINT& nValue);
    BOOL ReadDouble(LPCWSTR lpszTag, double& dValue);
    BOOL ReadPoint(LPCWSTR lpszTag, CPoint& pt);
    BOOL ReadSize(LPCWSTR lpszTag, CSize& size);
    BOOL ReadDAROSize(LPCWSTR lpszTag, CZaraSize& size);
    BOOL ReadRect(LPCWSTR lpszTag, CRect& rect);
    BOOL ReadColor(LPCWSTR lpszTag, COLORREF& clr);
    BOOL ReadDAROColor(LPCWSTR lpszTag, CZaraColor& color);

    // ---- composite values of the graphics layer
    BOOL ReadBrush(LPCWSTR lpszTag, CZaraBrush& brush);
    BOOL ReadTextFormat(LPCWSTR lpszTag, CZaraTextFormat& textFormat);
    BOOL ReadStrokeStyle(LPCWSTR lpszTag, CZaraStrokeStyle& strokeStyle);
    // Image reference: RESOURCE_ID (read from the text when nResID is -1) or
    // PATH, with MAPTO3D, LIGHT_RATIO, COLOR_THEME, SIZE_DEST, RESOURCE_TYPE.
    // FALSE without an id and a path.
    static BOOL ParseImage(const CString& strValue, CZaraImage& image, UINT nResID = (UINT)-1);
    // Solid colour or gradient, opacity and an optional texture; always TRUE.
    static BOOL ParseBrush(const CString& strValue, CZaraBrush& brush);
    // FALSE without a family or a size, or with a size beyond kMaxFontSize
    // either way: lettering taller than any screen is damage, not a setting.
    static BOOL ParseTextFormat(const CString& strValue, CZaraTextFormat& textFormat);
    static constexpr double kMaxFontSize = 1000.0;
    static BOOL ParseStrokeStyle(const CString& strValue, CZaraStrokeStyle& strokeStyle);
    static CString FormatImage(const CZaraImage& image, BOOL bForce = FALSE, BOOL bWithID = TRUE);
    static CString FormatBrush(const CZaraBrush& brush, BOOL bForce = FALSE);
    static CString FormatTextFormat(const CZaraTextFormat& textFormat);
    static CString FormatStrokeStyle(const CZaraStrokeStyle& strokeStyle);
    static CString WriteBrush(LPCWSTR lpszTag, const CZaraBrush& brush, BOOL bForce = FALSE);
    static CString WriteTextFormat(LPCWSTR lpszTag, const CZaraTextFormat& textFormat);
    static CString WriteStrokeStyle(LPCWSTR lpszTag, const CZaraStrokeStyle& strokeStyle);

    // ---- composite values of the looks
    // An image strip loaded from the bitmap resource lpszResID with the
    // text's SIZE, PREMLTCHECK, MAPTO3D and TRANSPARENT, recoloured by the
    // colour theme and mirrored for right-to-left layouts. Always TRUE.
    BOOL ReadToolBarImages(LPCWSTR lpszTag, CZaraToolBarImages& images, LPCWSTR lpszResID);
    static BOOL ParseToolBarImages(const CString& strValue, CZaraToolBarImages& images,
                                   LPCWSTR lpszResID);
    // Starts from the record's defaults; always TRUE.
    BOOL ReadToolTipParams(LPCWSTR lpszTag, CZaraToolTipParams& params);
    static BOOL ParseToolTipParams(const CString& strValue, CZaraToolTipParams& params);

    // ---- writers of plain values
    // Empty when the value equals the default, or when it is empty and not forced.
    static CString WriteTag(LPCWSTR lpszTag, const CString& strValue,
                            const CString& strDefault = CString(), BOOL bForce = FALSE);
    static CString WriteXmlString(LPCWSTR lpszTag, const CString& strValue,
                                  const CString& strDefault = CString(), BOOL bForce = FALSE);
    static CString WritePoint(LPCWSTR lpszTag, const CPoint& pt, const CPoint& ptDefault);
    static CString WriteDoublePair(LPCWSTR lpszTag, const CZaraSize& pair,
                                   const CZaraSize& pairDefault);
    static CString WriteRect(LPCWSTR lpszTag, const CRect& rect, const CRect& rectDefault);
    static CString WriteBool(LPCWSTR lpszTag, BOOL bValue, BOOL bDefault);
    static CString WriteInt(LPCWSTR lpszTag, int nValue, int nDefault);
    static CString WriteUInt(LPCWSTR lpszTag, UINT nValue, UINT nDefault);
    static CString WriteUIntValue(LPCWSTR lpszTag, UINT nValue, UINT nDefault)
    {
        return WriteUInt(lpszTag, nValue, nDefault);
    }
    static CString WriteDouble(LPCWSTR lpszTag, double dValue, double dDefault);
    // "r, g, b"; a colour with a top byte as "-1" (no colour) or
    // "r, g, b, top byte", so that it reads back as written.
    static CString WriteColor(LPCWSTR lpszTag, COLORREF clr);
    static CString WriteColorIfNotDefault(LPCWSTR lpszTag, COLORREF clr, COLORREF clrDefault);
    // "r, g, b", with alpha (0 to 255) as a fourth number unless opaque.
    static CString WriteDAROColor(LPCWSTR lpszTag, const CZaraColor& color);
    static CString WriteDAROColorIfNotDefault(LPCWSTR lpszTag, const CZaraColor& color,
                                              const CZaraColor& colorDefault);

    // ---- nesting
    // Appends the element, after a line break when formatting is on and the
    // output is not empty.
    static void AppendTag(CString& strOut, const CString& strTag);
    // Appends the element of that name around the content; with formatting
    // on, the content is indented by one tab and the closing mark is put on
    // a line of its own. Nothing for empty content unless forced.
    static void WriteItem(CString& strOut, LPCWSTR lpszTag, const CString& strContent,
                          BOOL bForce = FALSE);

    // ---- text helpers
    // The entity table as the tag text uses it: "&#10;" stands for a carriage
    // return and "&#13;" for a line feed (the other way round from XML; the
    // mapping is symmetric, so texts round-trip).
    static CString EncodeEntities(const CString& str);
    static CString DecodeEntities(const CString& str);
    static void EncodeEntitiesInPlace(CString& str) { str = EncodeEntities(str); }
    static void DecodeEntitiesInPlace(CString& str) { str = DecodeEntities(str); }
    // New buffers (array new, the caller's to delete[]) and their length
    // without the terminating NUL; nBytes / nChars -1 means NUL-terminated.
    // 0 and no buffer when there is nothing to convert.
    static int Utf8ToWide(LPCSTR lpszUtf8, LPWSTR& lpszWide, int nBytes = -1);
    static int WideToUtf8(LPCWSTR lpszWide, LPSTR& lpszUtf8, int nChars = -1);

    // ---- process-wide settings (UI thread; callers restore them)
    // Colour theme applied to three-number colours while a look loads.
    static void SetBaseColor(COLORREF clrBase, COLORREF clrTarget);
    static COLORREF GetBaseColor() { return s_clrBase; }
    static COLORREF GetTargetColor() { return s_clrTarget; }
    // Line breaks and tabs between elements (on by default).
    static void SetFormatting(BOOL bOn) { s_bFormatting = bOn; }
    static BOOL IsFormatting() { return s_bFormatting; }
    // Elements of this thread that were present but whose value did not
    // parse, counted by the plain-value readers. A reader of stored text
    // compares the count before and after to tell damage from absence.
    static UINT GetMalformedCount();

    static const LPCWSTR s_szXmlDeclaration;
    static const LPCWSTR s_szCRLF;
    static const LPCWSTR s_szTab;
    static const LPCWSTR s_szCRLFTab;
    static const LPCWSTR s_szLF;

private:
    CString m_strBuffer;

    static COLORREF s_clrBase;
    static COLORREF s_clrTarget;
    static BOOL s_bFormatting;
};
