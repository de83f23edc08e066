/*
 * Stores key and value pairs in a table of singly linked chains, with the entries carved from
 * larger blocks. Lookups go through GetAssocAt, which also reports the hash and bucket that
 * operator[] needs to insert a missing key. Removal unlinks an entry before FreeAssoc recycles its
 * slot, and removing the last entry releases the table and blocks altogether. Entries never move
 * in memory, so pointers to them survive a change of table size but not their own removal.
 */
#pragma once
#include "AfxTemplHelpers.h"
#include "CInvalidArgException.h"
#include "CObject.h"
#include "CPlex.h"

// Hash map with chained buckets. The table (17 buckets unless
// InitHashTable says otherwise) is made on the first insertion and does not
// grow by itself: a map meant for many keys calls InitHashTable with a
// larger (prime) size. Iteration runs bucket by bucket, newest entry first
// within a bucket; GetNextAssoc steps on before returning, so the entry just
// returned may be removed with RemoveKey while iterating.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
public:
    class CPair {
    public:
        // Constant because the entry's bucket follows from the key's hash; a key altered in place
        // could no longer be found.
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
    };

protected:
    class CAssoc : public CPair {
        friend class CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>;
        CAssoc* pNext;
        // The full hash, not the bucket number. It lets InitHashTable redistribute entries and
        // NextAssoc find the current bucket without hashing the key again.
        UINT nHashValue;

    public:
        explicit CAssoc(ARG_KEY key) : CPair(key), pNext(nullptr), nHashValue(0) {}
    };
    // Raw slot of a node on the free list.
    struct CFreeSlot {
        // Overlays the start of a slot whose CAssoc has been destroyed or not yet built.
        CFreeSlot* pNext;
    };

public:
    explicit CMap(INT_PTR nBlockSize = 10)
        : m_pHashTable(nullptr), m_nHashTableSize(17), m_nCount(0), m_pFreeList(nullptr),
          m_pBlocks(nullptr), m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10)
    {
    }
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // A miss leaves rValue untouched and adds nothing, unlike operator[].
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        UINT nBucket, nHash;
        CAssoc* pAssoc = GetAssocAt(key, nBucket, nHash);
        if (pAssoc == nullptr)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }
    const CPair* PLookup(ARG_KEY key) const
    {
        UINT nBucket, nHash;
        return GetAssocAt(key, nBucket, nHash);
    }
    CPair* PLookup(ARG_KEY key)
    {
        UINT nBucket, nHash;
        return GetAssocAt(key, nBucket, nHash);
    }

    // The value for the key, made (value-initialised) when missing.
    VALUE& operator[](ARG_KEY key);
    // Replaces the value of an existing key; a missing key is first inserted with a
    // value-initialised value and then assigned.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // Gives a marker rather than an entry's address; GetNextAssoc resolves it to the first entry
    // when called.
    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;
    const CPair* PGetFirstAssoc() const { return FirstAssoc(); }
    CPair* PGetFirstAssoc() { return FirstAssoc(); }
    // Reads the links of pAssoc, so get the next entry before removing this one.
    const CPair* PGetNextAssoc(const CPair* pAssoc) const { return NextAssoc(pAssoc); }
    CPair* PGetNextAssoc(const CPair* pAssoc) { return NextAssoc(pAssoc); }

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the number of buckets. Entries already in the map are spread
    // over the new table.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

    void Serialize(CArchive& ar) override;

protected:
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const;
    CAssoc* NewAssoc(ARG_KEY key);
    void FreeAssoc(CAssoc* pAssoc);
    CAssoc* FirstAssoc() const;
    CAssoc* NextAssoc(const CPair* pPair) const;

    // Null until the first insertion or an allocating InitHashTable call, and again after
    // RemoveAll.
    CAssoc** m_pHashTable;
    // Valid even while there is no table: it is the size the next table will get, and it must not
    // be 0 because hashes are divided by it.
    UINT m_nHashTableSize;
    INT_PTR m_nCount;
    CFreeSlot* m_pFreeList;
    CPlex* m_pBlocks;
    INT_PTR m_nBlockSize;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT nHashSize, BOOL bAllocNow)
{
    if (nHashSize == 0)
        AfxThrowInvalidArgException();
    CAssoc** pOldTable = m_pHashTable;
    UINT nOldSize = m_nHashTableSize;
    CAssoc** pNewTable = nullptr;
    // Without a table and with bAllocNow FALSE, only the size is recorded and operator[] allocates
    // later. An existing table is rebuilt at once whatever the flag says.
    if (bAllocNow || pOldTable != nullptr) {
        // Allocated before the old table is touched, so a failure leaves the map as it was.
        pNewTable = new (std::nothrow) CAssoc*[nHashSize];
        if (pNewTable == nullptr)
            AfxThrowMemoryException();
        memset(pNewTable, 0, sizeof(CAssoc*) * nHashSize);
    }
    if (pOldTable != nullptr) {
        for (UINT nBucket = 0; nBucket < nOldSize; ++nBucket) {
            // Each chain is newest first: reverse it, then push oldest
            // first, so every new chain is newest first again.
            CAssoc* pReversed = nullptr;
            CAssoc* pAssoc = pOldTable[nBucket];
            // A chain C, B, A with C newest turns into A, B, C here; pushing those in turn to the
            // front restores C, B, A.
            while (pAssoc != nullptr) {
                CAssoc* pNext = pAssoc->pNext;
                pAssoc->pNext = pReversed;
                pReversed = pAssoc;
                pAssoc = pNext;
            }
            while (pReversed != nullptr) {
                CAssoc* pNext = pReversed->pNext;
                // A hash of 40 sits in bucket 6 of 17 and moves to bucket 9 of 31.
                UINT nNew = pReversed->nHashValue % nHashSize;
                pReversed->pNext = pNewTable[nNew];
                pNewTable[nNew] = pReversed;
                pReversed = pNext;
            }
        }
        delete[] pOldTable;
    }
    m_pHashTable = pNewTable;
    m_nHashTableSize = nHashSize;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    if (m_pHashTable != nullptr) {
        for (UINT nBucket = 0; nBucket < m_nHashTableSize; ++nBucket)
            for (CAssoc* pAssoc = m_pHashTable[nBucket]; pAssoc != nullptr;) {
                // Saved first, because pNext is part of the entry being destroyed.
                CAssoc* pNext = pAssoc->pNext;
                pAssoc->CAssoc::~CAssoc();
                pAssoc = pNext;
            }
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
    }
    // The bucket count is deliberately not reset, so a size set through InitHashTable still
    // applies when the map is filled again.
    m_nCount = 0;
    m_pFreeList = nullptr;
    if (m_pBlocks != nullptr)
        m_pBlocks->FreeDataChain();
    m_pBlocks = nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::NewAssoc(ARG_KEY key)
{
    if (m_pFreeList == nullptr) {
        CPlex* pNewBlock = CPlex::Create(m_pBlocks, m_nBlockSize, sizeof(CAssoc));
        // Chains the slots from last to first, so the block's first slot is handed out first.
        BYTE* pSlot = static_cast<BYTE*>(pNewBlock->data()) + (m_nBlockSize - 1) * sizeof(CAssoc);
        for (INT_PTR i = m_nBlockSize - 1; i >= 0; --i, pSlot -= sizeof(CAssoc)) {
            CFreeSlot* pFree = ::new (static_cast<void*>(pSlot)) CFreeSlot;
            pFree->pNext = m_pFreeList;
            m_pFreeList = pFree;
        }
    }
    CFreeSlot* pFree = m_pFreeList;
    // Must be read before the constructor, which builds the entry over this link.
    CFreeSlot* pNextFree = pFree->pNext;
    CAssoc* pAssoc = ::new (static_cast<void*>(pFree)) CAssoc(key);
    m_pFreeList = pNextFree;
    m_nCount++;
    return pAssoc;
}

// The entry must already be out of its chain: if it was the last one, RemoveAll walks the table
// and would destroy it again.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FreeAssoc(CAssoc* pAssoc)
{
    pAssoc->CAssoc::~CAssoc();
    CFreeSlot* pFree = ::new (static_cast<void*>(pAssoc)) CFreeSlot;
    pFree->pNext = m_pFreeList;
    m_pFreeList = pFree;
    m_nCount--;
    // The blocks go back once the map is empty.
    if (m_nCount == 0)
        RemoveAll();
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetAssocAt(ARG_KEY key, UINT& nHashBucket,
                                                 UINT& nHashValue) const
{
    // Both outputs are set before any early return, even without a table, because operator[] uses
    // them after a miss.
    nHashValue = HashKey<ARG_KEY>(key);
    nHashBucket = nHashValue % m_nHashTableSize;
    if (m_pHashTable == nullptr)
        return nullptr;
    for (CAssoc* pAssoc = m_pHashTable[nHashBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext)
        if (pAssoc->nHashValue == nHashValue && CompareElements(&pAssoc->key, &key))
            return pAssoc;
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    UINT nBucket, nHashValue;
    CAssoc* pAssoc = GetAssocAt(key, nBucket, nHashValue);
    if (pAssoc == nullptr) {
        // The table is made with the unchanged size, so the bucket computed by GetAssocAt remains
        // correct.
        if (m_pHashTable == nullptr)
            InitHashTable(m_nHashTableSize);
        // The count already includes the entry here, and the hash must be stored before it is
        // linked in, as later iteration and resizing depend on it.
        pAssoc = NewAssoc(key);
        pAssoc->nHashValue = nHashValue;
        pAssoc->pNext = m_pHashTable[nBucket];
        m_pHashTable[nBucket] = pAssoc;
    }
    return pAssoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (m_pHashTable == nullptr)
        return FALSE;
    UINT nHashValue = HashKey<ARG_KEY>(key);
    // Points at the link that leads to the current entry, either the bucket itself or the previous
    // entry's pNext, so the first entry of a chain needs no special case.
    CAssoc** ppAssocPrev = &m_pHashTable[nHashValue % m_nHashTableSize];
    for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
        if (pAssoc->nHashValue == nHashValue && CompareElements(&pAssoc->key, &key)) {
            *ppAssocPrev = pAssoc->pNext;
            FreeAssoc(pAssoc);
            return TRUE;
        }
        ppAssocPrev = &pAssoc->pNext;
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FirstAssoc() const
{
    if (m_pHashTable == nullptr)
        return nullptr;
    for (UINT nBucket = 0; nBucket < m_nHashTableSize; ++nBucket)
        if (m_pHashTable[nBucket] != nullptr)
            return m_pHashTable[nBucket];
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::NextAssoc(const CPair* pPair) const
{
    // Null is accepted and ends the walk, as does a map without a table.
    if (pPair == nullptr || m_pHashTable == nullptr)
        return nullptr;
    const CAssoc* pAssoc = static_cast<const CAssoc*>(pPair);
    if (pAssoc->pNext != nullptr)
        return pAssoc->pNext;
    // At the end of a chain the search resumes in the following bucket: with 17 buckets, an entry
    // with hash 40 is in bucket 6, so scanning starts at 7.
    for (UINT nBucket = pAssoc->nHashValue % m_nHashTableSize + 1; nBucket < m_nHashTableSize;
         ++nBucket)
        if (m_pHashTable[nBucket] != nullptr)
            return m_pHashTable[nBucket];
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey,
                                                        VALUE& rValue) const
{
    if (rNextPosition == nullptr)
        AfxThrowInvalidArgException();
    CAssoc* pAssocRet = rNextPosition == BEFORE_START_POSITION
                            ? FirstAssoc()
                            : reinterpret_cast<CAssoc*>(rNextPosition);
    // Reached when the start marker was taken earlier but the map has since been emptied.
    if (pAssocRet == nullptr)
        AfxThrowInvalidArgException();
    // Becomes null after the last entry, which ends the caller's loop; calling again with that
    // null throws.
    rNextPosition = reinterpret_cast<POSITION>(NextAssoc(pAssocRet));
    rKey = pAssocRet->key;
    rValue = pAssocRet->value;
}

// The format is the count, then each key followed by its value, in iteration order. Bucket numbers
// and hashes are not stored, so the loading map may have another table size.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        for (CAssoc* pAssoc = FirstAssoc(); pAssoc != nullptr; pAssoc = NextAssoc(pAssoc)) {
            SerializeElements<KEY>(ar, const_cast<KEY*>(&pAssoc->key), 1);
            SerializeElements<VALUE>(ar, &pAssoc->value, 1);
        }
        return;
    }
    DWORD_PTR nNewCount = ar.ReadCount();
    while (nNewCount--) {
        KEY newKey[1] = {};
        VALUE newValue[1] = {};
        SerializeElements<KEY>(ar, newKey, 1);
        SerializeElements<VALUE>(ar, newValue, 1);
        // Loading merges into the current contents: keys already present get the loaded value, and
        // a key repeated in the archive keeps its last one.
        SetAt(newKey[0], newValue[0]);
    }
}
