#pragma once
// What a read of a stored visual-info text had to leave out. The records
// read whatever they can and skip what they do not know; a caller that
// must not lose anything silently (loading a container from a file) opens
// a check around the read and refuses the text when it is not clean.

#include "afx.h"

class CZaraVisualInfo;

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
    // did not parse; GetReport names the first problem.
    BOOL IsClean() const;
    CString GetReport() const;

    // Checks of the document as read: references and counts that point
    // beyond the data it holds.
    void CheckDocument(const CZaraVisualInfo& info);
    void Note(const CString& strProblem);

private:
    CReadCheck* m_pOuter;
    UINT m_nMalformedAtStart;
    CString m_strFirst;
    int m_nProblems;
};

// Called by the list reader around each nested item: FALSE (and noted)
// when the item would go deeper than kMaxNesting.
BOOL EnterNested();
void LeaveNested();
// An item the factories did not know (empty or unknown type name).
void NoteSkipped(LPCWSTR lpszItem);

}  // namespace visualinfo
}  // namespace zara
