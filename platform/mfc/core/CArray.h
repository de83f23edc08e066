/*
 * Keeps elements in one raw block in which the first m_nSize slots are constructed objects and the
 * rest, up to m_nMaxSize, is bare memory. Growth goes through SetSize, which calls Reallocate when
 * the block is too small; SetAtGrow, Add, Append, Copy, both forms of InsertAt and a loading
 * Serialize build on it. Since growing can move the block, pointers and references into the array
 * hold only until the next call that changes its size.
 */
#pragma once
#include "AfxTemplHelpers.h"
#include "CInvalidArgException.h"
#include "CMemoryException.h"
#include "CObject.h"

#include <algorithm>

// Growable array. Indexes outside the array throw CInvalidArgException.
// SetSize's grow step: new room comes nGrowBy elements at a time, or, with
// 0, an eighth of the size (at least 4, at most 1024).
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() : m_pData(nullptr), m_nSize(0), m_nMaxSize(0), m_nGrowBy(0) {}
    ~CArray() override { RemoveAll(); }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);

    void FreeExtra();
    void RemoveAll() { SetSize(0, -1); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[CheckIndex(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }

    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement)
    {
        INT_PTR nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    // Index of the first appended element.
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);

    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray);

    void Serialize(CArchive& ar) override;

protected:
    INT_PTR CheckIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
        return nIndex;
    }
    // Moves the elements into new room for nNewMax elements.
    void Reallocate(INT_PTR nNewMax);

    // Null when m_nMaxSize is 0. The block comes from operator new as raw memory, so elements are
    // built and destroyed by hand.
    TYPE* m_pData;
    INT_PTR m_nSize;
    INT_PTR m_nMaxSize;
    INT_PTR m_nGrowBy;
};

// Elements are move-constructed into the new block before the old ones are destroyed. A request
// below m_nSize drops the tail, and 0 leaves no block at all.
template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nNewMax)
{
    // Half the address range divided by the element size bounds the count, so the byte size
    // computed below cannot overflow.
    if (nNewMax < 0 || static_cast<UINT_PTR>(nNewMax) > static_cast<UINT_PTR>(-1) / 2 / sizeof(TYPE))
        AfxThrowMemoryException();
    TYPE* pNew = nullptr;
    if (nNewMax > 0) {
        // The nothrow form returns null, which lets a failure surface as the layer's own memory
        // exception instead of std::bad_alloc.
        pNew = static_cast<TYPE*>(::operator new(static_cast<size_t>(nNewMax) * sizeof(TYPE), std::nothrow));
        if (pNew == nullptr)
            AfxThrowMemoryException();
    }
    INT_PTR nKeep = std::min(m_nSize, nNewMax);
    for (INT_PTR i = 0; i < nKeep; ++i)
        ::new (static_cast<void*>(pNew + i)) TYPE(std::move(m_pData[i]));
    DestructElements(m_pData, m_nSize);
    ::operator delete(m_pData);
    m_pData = pNew;
    m_nSize = nKeep;
    m_nMaxSize = nNewMax;
}

// A negative nGrowBy keeps the step set earlier. Shrinking to a size above 0 destroys the tail but
// keeps the room; size 0 releases the block.
template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;

    if (nNewSize == 0) {
        DestructElements(m_pData, m_nSize);
        ::operator delete(m_pData);
        m_pData = nullptr;
        m_nSize = m_nMaxSize = 0;
        return;
    }
    // The first block holds exactly the requested size, or m_nGrowBy elements if that is more.
    if (m_pData == nullptr) {
        Reallocate(std::max(nNewSize, m_nGrowBy));
    } else if (nNewSize > m_nMaxSize) {
        INT_PTR nGrowArrayBy = m_nGrowBy;
        if (nGrowArrayBy == 0)
            nGrowArrayBy = std::min<INT_PTR>(1024, std::max<INT_PTR>(4, m_nSize / 8));
        // With a full array of 100 and step 0, adding one element asks for 101; the step is 100 /
        // 8 = 12, so the room becomes 112. Asking for 200 goes straight to 200.
        INT_PTR nNewMax = nNewSize < m_nMaxSize + nGrowArrayBy ? m_nMaxSize + nGrowArrayBy : nNewSize;
        Reallocate(nNewMax);
    }
    if (nNewSize > m_nSize) {
        for (INT_PTR i = m_nSize; i < nNewSize; ++i) {
            ::new (static_cast<void*>(m_pData + i)) TYPE();
            m_nSize = i + 1;  // constructed so far, if a constructor throws
        }
    } else {
        DestructElements(m_pData + nNewSize, m_nSize - nNewSize);
        m_nSize = nNewSize;
    }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize != m_nMaxSize)
        Reallocate(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    // Copied first: the argument may live in this array's own storage.
    TYPE value(newElement);
    // Slots between the old end and nIndex are value-initialised by SetSize.
    if (nIndex >= m_nSize)
        SetSize(nIndex + 1, -1);
    m_pData[nIndex] = std::move(value);
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    INT_PTR nOldSize = m_nSize;
    INT_PTR nCount = src.m_nSize;  // read before growing: src may be *this
    SetSize(m_nSize + nCount);
    // Read after SetSize, because growing may have moved this array's storage.
    const TYPE* pSrc = (&src == this) ? m_pData : src.m_pData;
    for (INT_PTR i = 0; i < nCount; ++i)
        m_pData[nOldSize + i] = pSrc[i];
    return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (&src == this)
        return;
    SetSize(src.m_nSize);
    CopyElements<TYPE>(m_pData, src.m_pData, src.m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount < 0)
        AfxThrowInvalidArgException();
    if (nCount == 0)
        return;
    TYPE value(newElement);
    if (nIndex >= m_nSize) {
        SetSize(nIndex + nCount, -1);
    } else {
        INT_PTR nOldSize = m_nSize;
        SetSize(m_nSize + nCount, -1);
        // Runs from the back because the ranges can overlap. Inserting 2 at index 1 of [a, b, c]
        // grows to 5 and moves c to slot 4 and b to slot 3, leaving 1 and 2 to be filled.
        std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + nOldSize + nCount);
    }
    for (INT_PTR i = 0; i < nCount; ++i)
        m_pData[nIndex + i] = value;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    // Comparing with m_nSize - nCount avoids the sum nIndex + nCount, which could overflow.
    if (nIndex < 0 || nCount < 0 || nIndex > m_nSize - nCount)
        AfxThrowInvalidArgException();
    if (nCount == 0)
        return;
    // The tail slides down over the removed elements, then the nCount leftover objects at the end
    // are destroyed; the room stays.
    std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
    DestructElements(m_pData + m_nSize - nCount, nCount);
    m_nSize -= nCount;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
{
    if (pNewArray == nullptr || nStartIndex < 0)
        AfxThrowInvalidArgException();
    if (pNewArray->GetSize() == 0)
        return;
    // An array inserted into itself is copied first, since opening the gap would shift the
    // elements being read.
    if (pNewArray == this) {
        CArray copy;
        copy.Copy(*this);
        InsertAt(nStartIndex, &copy);
        return;
    }
    INT_PTR nCount = pNewArray->GetSize();
    // Opens the gap by filling it with nCount copies of element 0, so just elements 1 onwards
    // remain to be assigned.
    InsertAt(nStartIndex, pNewArray->GetAt(0), nCount);
    for (INT_PTR i = 1; i < nCount; ++i)
        m_pData[nStartIndex + i] = pNewArray->m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nSize));
        SerializeElements<TYPE>(ar, m_pData, m_nSize);
        return;
    }
    DWORD_PTR nCount = ar.ReadCount();
    // Grown piece by piece, so that a damaged count ends at the end of the
    // data rather than in one huge allocation.
    SetSize(0, -1);
    const DWORD_PTR nPiece = 0x10000;
    for (DWORD_PTR nDone = 0; nDone < nCount;) {
        // A count of 150000 is read as 65536, 65536 and 18928 elements.
        INT_PTR n = static_cast<INT_PTR>(std::min(nCount - nDone, nPiece));
        SetSize(m_nSize + n, -1);
        SerializeElements<TYPE>(ar, m_pData + m_nSize - n, n);
        nDone += static_cast<DWORD_PTR>(n);
    }
}
