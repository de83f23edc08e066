#pragma once
// What a read of a stored visual-info text had to leave out, and what in it
// would hang or break the objects made from it. The records read whatever
// they can and skip what they do not know; a caller opens a check around the
// read to learn what was left out (a container tells its caller; the tiles'
// saved state, which must not lose anything silently, refuses a text that is
// not clean) and refuses the text whenever MustRefuse says so.

#include "afx.h"

class CZaraVisualInfo;
class CZaraTagManager;
class CZaraTextFormat;

namespace zara {
namespace visualinfo {

// Nested lists deeper than this are not read (a hostile text could nest
// until the reader's stack runs out).
constexpr int kMaxNesting = 32;

// Open on the reading thread for the duration of one read; checks do not
// nest (the inner one sees nothing).
class CReadCheck {
public:
    CReadCheck();
    ~CReadCheck();
    CReadCheck(const CReadCheck&) = delete;
    CReadCheck& operator=(const CReadCheck&) = delete;

    // FALSE after an unknown item, a list nested too deep or a value that
    // did not parse.
    BOOL IsClean() const;
    // TRUE when the text must not be used at all: lists nested too deep, or
    // values past what the objects can take (see CheckDocument).
    BOOL MustRefuse() const;
    // The first reason to refuse, else the first thing left out.
    CString GetReport() const;

    // Checks of the document as read for values that would hang or break
    // the objects made from it: tick marks or digit cells by the million,
    // value formats that read more than the one number given, tag-cloud
    // weights out of range.
    void CheckDocument(const CZaraVisualInfo& info);
    // Something left out; the rest can be used.
    void Note(const CString& strProblem);
    // Something that makes the whole text unusable.
    void Refuse(const CString& strProblem);

private:
    CReadCheck* m_pOuter;
    UINT m_nMalformedAtStart;
    CString m_strFirst;
    int m_nProblems;
    CString m_strFirstRefusal;
    int m_nRefusals;
};

// Called by the list reader around each nested item: FALSE (and a reason to
// refuse the text) when the item would go deeper than kMaxNesting.
BOOL EnterNested();
void LeaveNested();

// One nesting level for the scope, left again however the scope ends: a
// record that throws while it reads must not leave the depth raised.
class NestedScope {
public:
    NestedScope() : m_bEntered(EnterNested()) {}
    ~NestedScope()
    {
        if (m_bEntered)
            LeaveNested();
    }
    NestedScope(const NestedScope&) = delete;
    NestedScope& operator=(const NestedScope&) = delete;

    BOOL IsEntered() const { return m_bEntered; }

private:
    BOOL m_bEntered;
};
// An item the factories did not know (empty or unknown type name).
void NoteSkipped(LPCWSTR lpszItem);

// Lettering taller than this is damage, not a setting: drawing it makes
// glyphs of hundreds of megabytes.
constexpr double kMaxFontSize = 1000.0;

// A record's text format under lpszTag: one lettered beyond kMaxFontSize
// leaves textFormat as it was and refuses the text.
BOOL ReadTextFormat(CZaraTagManager& tm, LPCWSTR lpszTag, CZaraTextFormat& textFormat);

}  // namespace visualinfo
}  // namespace zara
