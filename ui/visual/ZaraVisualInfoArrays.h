#pragma once
// Arrays of child records in the visual-info text (one outer element
// holding one inner element per child, each with the child's own text),
// and clamped enumerations.

#include <afxtempl.h>

#include "CZaraBrush.h"
#include "CZaraTagManager.h"
#include "ZaraVisualInfoCheck.h"

namespace zara {
namespace visualinfo {

// Takes the outer element out of tm and appends a record for each inner
// element; pfnCreate makes and reads the record, or answers NULL to skip it.
// Items nested beyond the reader's limit are not read.
template <class TRecord>
void ReadArray(CZaraTagManager& tm, LPCWSTR lpszOuter, LPCWSTR lpszInner,
               TRecord* (*pfnCreate)(const CString& strTag), CArray<TRecord*, TRecord*>& ar)
{
    CString strOuter;
    if (!tm.ExcludeTag(lpszOuter, strOuter))
        return;
    CZaraTagManager tmItems(strOuter);
    CString strItem;
    while (tmItems.ExcludeTag(lpszInner, strItem)) {
        TRecord* pRecord = NULL;
        {
            const NestedScope nested;
            if (!nested.IsEntered())
                continue;
            pRecord = pfnCreate(strItem);
        }
        if (pRecord != NULL)
            ar.SetAtGrow(ar.GetSize(), pRecord);
        else
            NoteSkipped(lpszInner);
    }
}

// An empty array writes nothing. A child whose settings are all at their
// defaults still gets its (empty) inner element, so it keeps its place.
template <class TRecord>
void WriteArray(CString& strOut, LPCWSTR lpszOuter, LPCWSTR lpszInner,
                const CArray<TRecord*, TRecord*>& ar)
{
    CString strItems;
    for (INT_PTR i = 0; i < ar.GetSize(); i++) {
        CString strItem;
        ar[i]->WriteToTag(strItem);
        CZaraTagManager::WriteItem(strItems, lpszInner, strItem, TRUE);
    }
    CZaraTagManager::WriteItem(strOut, lpszOuter, strItems);
}

// An enumeration read as an integer: a missing or unreadable element gives
// nMissing, anything else is clamped to nMin..nMax.
inline int ReadClampedInt(CZaraTagManager& tm, LPCWSTR lpszTag, int nMissing, int nMin, int nMax)
{
    int n = nMissing;
    tm.ReadInt(lpszTag, n);
    return n < nMin ? nMin : (n > nMax ? nMax : n);
}

// Brushes the records always write, even when empty.
inline void WriteForcedBrush(CString& strOut, LPCWSTR lpszTag, const CZaraBrush& brush)
{
    CZaraTagManager::AppendTag(strOut, CZaraTagManager::WriteBrush(lpszTag, brush, TRUE));
}

// Values always written, whatever they are: formatted here, as no default
// can differ from every value.
inline void WriteForcedInt(CString& strOut, LPCWSTR lpszTag, int nValue)
{
    CString strValue;
    strValue.Format(L"%d", nValue);
    CZaraTagManager::AppendTag(strOut, CZaraTagManager::WriteTag(lpszTag, strValue));
}

inline void WriteForcedDouble(CString& strOut, LPCWSTR lpszTag, double dblValue)
{
    CString strValue;
    strValue.Format(L"%f", dblValue);
    CZaraTagManager::AppendTag(strOut, CZaraTagManager::WriteTag(lpszTag, strValue));
}

// A scale identifier is always written, whatever its value.
inline void WriteScaleID(CString& strOut, LPCWSTR lpszTag, int nID) { WriteForcedInt(strOut, lpszTag, nID); }

// A child record written as one element around its text; nothing for an
// empty text.
template <class TRecord>
void WriteChild(CString& strOut, LPCWSTR lpszTag, const TRecord& record)
{
    CString strChild;
    record.WriteToTag(strChild);
    CZaraTagManager::WriteItem(strOut, lpszTag, strChild);
}

// Takes the element out of tm and lets the child read it; FALSE when absent.
template <class TRecord>
BOOL ReadChild(CZaraTagManager& tm, LPCWSTR lpszTag, TRecord& record)
{
    CString strChild;
    if (!tm.ExcludeTag(lpszTag, strChild))
        return FALSE;
    record.ReadFromTag(strChild);
    return TRUE;
}

// A new record of the class, read from the text.
template <class TRecord>
TRecord* CreateRead(const CString& strTag)
{
    TRecord* pRecord = new TRecord;
    pRecord->ReadFromTag(strTag);
    return pRecord;
}

// System colours under their tags: read when present, written unless -1.
struct ColorTag {
    LPCWSTR lpszTag;
    COLORREF* pColor;
};

template <size_t N>
void ReadColorsFromTag(CZaraTagManager& tm, const ColorTag (&tags)[N])
{
    for (const ColorTag& tag : tags)
        tm.ReadColor(tag.lpszTag, *tag.pColor);
}

struct ColorValue {
    LPCWSTR lpszTag;
    COLORREF clr;
};

template <size_t N>
void WriteColorsToTag(CString& strOut, const ColorValue (&values)[N])
{
    for (const ColorValue& value : values)
        CZaraTagManager::AppendTag(strOut, CZaraTagManager::WriteColorIfNotDefault(value.lpszTag, value.clr, (COLORREF)-1));
}

// Reads scalars of tm while one nested item is held aside, so that a tag of
// the same name inside the item is not taken for the record's own; the item
// goes back into the text afterwards.
template <class Fn>
void ReadOutsideItem(CZaraTagManager& tm, LPCWSTR lpszItem, Fn read)
{
    CString strItem;
    const BOOL bHeld = tm.ExcludeTag(lpszItem, strItem);
    read();
    if (!bHeld)
        return;
    CString strRest = tm.GetBuffer();
    CZaraTagManager::WriteItem(strRest, lpszItem, strItem, TRUE);
    tm.SetBuffer(strRest);
}

// Brushes under their tags, in order: read when present, always written.
struct BrushTag {
    LPCWSTR lpszTag;
    CZaraBrush* pBrush;
};

template <class TTags>
void ReadBrushes(CZaraTagManager& tm, const TTags& tags)
{
    for (const BrushTag& tag : tags)
        tm.ReadBrush(tag.lpszTag, *tag.pBrush);
}

template <class TTags>
void WriteBrushes(CString& strOut, const TTags& tags)
{
    for (const BrushTag& tag : tags)
        WriteForcedBrush(strOut, tag.lpszTag, *tag.pBrush);
}

template <class TRecord>
void DeleteArray(CArray<TRecord*, TRecord*>& ar)
{
    for (INT_PTR i = 0; i < ar.GetSize(); i++)
        delete ar[i];
    ar.RemoveAll();
}

}  // namespace visualinfo
}  // namespace zara
