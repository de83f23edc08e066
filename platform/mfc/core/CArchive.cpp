/*
 * Moves values, strings and object graphs between memory and a CFile through one buffer, in a
 * direction fixed at construction. Loading takes bytes between m_lpBufCur and m_lpBufMax and
 * refills from the file; storing advances the same cursor and writes out when room runs short.
 * Classes and objects draw their indexes from one counter as they are first met, and later
 * mentions are just an index, so reader and writer must number in the same order. Close ends the
 * work and reports errors; after Close or Abort the file pointer is null and Read and Write throw.
 */
#include "CArchive.h"

#include "CArchiveException.h"
#include "CFile.h"
#include "CMemoryException.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace ard_arfmt {

// These tags are part of the stored format, so changing one makes existing archives unreadable. A
// short class reference is at most 0x8000 | 0x7FFE = 0xFFFE and so cannot be mistaken for
// kNewClassTag.
const WORD kNullTag = 0;
const WORD kNewClassTag = 0xFFFF;
const WORD kClassTag = 0x8000;
const DWORD kBigClassTag = 0x80000000;
const WORD kBigObjectTag = 0x7FFF;
// Keeps indexes well below the top bit, which kBigClassTag uses.
const UINT kMaxMapCount = 0x3FFFFFFE;
// Class names are short identifiers; a longer one marks a foreign archive.
const WORD kMaxClassNameLength = 255;
// Strings and collections of unknown length are read in pieces of this many
// elements, so a damaged length ends in endOfFile and not in a huge
// allocation.
const UINT kReadChunk = 0x10000;

}  // namespace ard_arfmt

// Reads nLength elements in pieces of kReadChunk.
template <class T>
static std::vector<T> ArdReadChunked(CArchive& ar, UINT nLength)
{
    std::vector<T> data;
    for (UINT nDone = 0; nDone < nLength;) {
        UINT n = std::min(nLength - nDone, ard_arfmt::kReadChunk);
        size_t nOld = data.size();
        data.resize(nOld + n);
        if (ar.Read(data.data() + nOld, n * sizeof(T)) != n * sizeof(T))
            AfxThrowArchiveException(CArchiveException::endOfFile);
        nDone += n;
    }
    return data;
}

// Index tables of the objects and classes already written or read. Loading
// keeps what kind each index holds, so a damaged tag that names a class
// where an object is expected (or the reverse) is refused, not used.
struct CArchiveMaps {
    // p is a CRuntimeClass when bClass is set and a CObject otherwise; nSchema matters only for
    // classes. p is null for index 0 and for an object whose loading failed.
    struct LoadEntry {
        void* p;
        bool bClass;
        UINT nSchema;
    };
    // Keyed by address: a stored object has to stay alive until storing is done, or a new one at
    // the same address would be written as a reference to the old.
    std::unordered_map<const void*, UINT> store;
    std::vector<LoadEntry> loaded;
    UINT nHashSize = 2053;
    UINT nGrowBy = 1024;
};

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pDocument(nullptr), m_nObjectSchema((UINT)-1),
      m_nMode(nMode), m_bUserBuf(lpBuf != nullptr), m_nBufSize(nBufSize),
      m_pFile(pFile), m_nMapCount(0), m_pMaps(nullptr)
{
    // A caller's buffer must have at least 16 bytes, whereas the archive's own is silently raised
    // to 128. Neither the file nor a caller's buffer is freed here.
    if (pFile == nullptr || (m_bUserBuf && nBufSize < 16))
        AfxThrowInvalidArgException();
    if (!m_bUserBuf && m_nBufSize < 128)
        m_nBufSize = 128;
    m_lpBufStart = m_bUserBuf ? static_cast<BYTE*>(lpBuf) : new BYTE[m_nBufSize];
    if (IsLoading()) {
        // An empty range, so the first read goes to the file. When storing, m_lpBufMax is instead
        // the end of the free room.
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
    } else {
        m_lpBufCur = m_lpBufStart;
        m_lpBufMax = m_lpBufStart + m_nBufSize;
    }
    m_strFileName = pFile->GetFilePath();
}

CArchive::~CArchive()
{
    // No exception may leave the destructor, so errors from the last flush are dropped. A caller
    // that has to know about them must call Close itself.
    if (m_pFile != nullptr && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
    }
    // Also runs after a Close that succeeded. The second pass finds null pointers and m_bUserBuf
    // set, so nothing is freed twice.
    Abort();
}

void CArchive::ReleaseMaps()
{
    delete m_pMaps;
    m_pMaps = nullptr;
}

void CArchive::Abort()
{
    ReleaseMaps();
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
    m_lpBufStart = m_lpBufCur = m_lpBufMax = nullptr;
    m_bUserBuf = TRUE;  // nothing left to free
    m_pFile = nullptr;
}

void CArchive::Close()
{
    if (m_pFile == nullptr)
        return;
    // If Flush throws, Abort is not reached and the buffer stays until the destructor or a later
    // call frees it.
    Flush();
    Abort();
}

// Can be read once: the call resets the value, so a second call in the same Serialize gets
// (UINT)-1.
UINT CArchive::GetObjectSchema()
{
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = (UINT)-1;
    return nResult;
}

void CArchive::ThrowArchive(int nCause) const
{
    AfxThrowArchiveException(nCause, m_strFileName.IsEmpty() ? nullptr : m_strFileName.GetString());
}

void CArchive::ThrowReadOnly() const { ThrowArchive(CArchiveException::readOnly); }
void CArchive::ThrowWriteOnly() const { ThrowArchive(CArchiveException::writeOnly); }
// Used after Close or Abort.
void CArchive::ThrowClosed() const { ThrowArchive(CArchiveException::genericException); }

void CArchive::Flush()
{
    if (m_pFile == nullptr)
        return;
    if (IsLoading()) {
        // Give back what was read ahead, so the file stands just after the
        // archive's data.
        LONGLONG nUnread = m_lpBufMax - m_lpBufCur;
        if (nUnread != 0) {
            try {
                // With 4096 bytes read ahead and 100 used, the file moves back 3996. A failing
                // seek is ignored and the read-ahead bytes are dropped all the same.
                m_pFile->Seek(-nUnread, CFile::current);
            } catch (CException* e) {
                e->Delete();
            }
        }
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
    } else {
        if (m_lpBufCur != m_lpBufStart) {
            UINT nBytes = static_cast<UINT>(m_lpBufCur - m_lpBufStart);
            // Reset before writing: if Write throws, a later Flush, such as the destructor's, does
            // not send the same bytes again.
            m_lpBufCur = m_lpBufStart;
            m_pFile->Write(m_lpBufStart, nBytes);
        }
        m_pFile->Flush();
    }
}

// nBytesNeeded counts bytes beyond those still unread, not the total wanted. The unread rest and
// the request together must fit in the buffer.
void CArchive::FillBuffer(UINT nBytesNeeded)
{
    if (!IsLoading())
        ThrowWriteOnly();
    if (m_pFile == nullptr)
        ThrowArchive(CArchiveException::genericException);
    // Keep what is still unread at the start of the buffer.
    size_t nUnread = m_lpBufMax - m_lpBufCur;
    if (nUnread + nBytesNeeded > static_cast<size_t>(m_nBufSize))
        ThrowArchive(CArchiveException::bufferFull);
    if (nUnread != 0 && m_lpBufCur != m_lpBufStart)
        memmove(m_lpBufStart, m_lpBufCur, nUnread);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + nUnread;
    // The file may deliver less than asked, so reading goes on until the minimum is there. Each
    // pass asks for all the free room, which is the read-ahead; the size check above keeps that
    // room above zero. Bytes that arrived before an end of file stay buffered.
    while (nBytesNeeded > 0) {
        UINT nRoom = static_cast<UINT>(m_nBufSize - (m_lpBufMax - m_lpBufStart));
        UINT nRead = m_pFile->Read(m_lpBufMax, nRoom);
        if (nRead == 0)
            ThrowArchive(CArchiveException::endOfFile);
        m_lpBufMax += nRead;
        nBytesNeeded = nRead >= nBytesNeeded ? 0 : nBytesNeeded - nRead;
    }
}

// Returns fewer bytes than asked only when the file gives no more, and does not throw for that;
// callers compare the result with what they wanted.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (!IsLoading())
        ThrowWriteOnly();
    if (m_pFile == nullptr)
        ThrowArchive(CArchiveException::genericException);
    if (nMax == 0)
        return 0;
    BYTE* pOut = static_cast<BYTE*>(lpBuf);
    UINT nDone = 0;
    // First what is buffered, then large pieces straight from the file.
    UINT nBuffered = static_cast<UINT>(std::min<size_t>(nMax, m_lpBufMax - m_lpBufCur));
    memcpy(pOut, m_lpBufCur, nBuffered);
    m_lpBufCur += nBuffered;
    nDone = nBuffered;
    while (nDone < nMax) {
        UINT nLeft = nMax - nDone;
        // A rest of at least one buffer goes straight to the caller's memory; a smaller one
        // refills the buffer, so that the following small reads need no file access.
        if (nLeft >= static_cast<UINT>(m_nBufSize)) {
            UINT nRead = m_pFile->Read(pOut + nDone, nLeft);
            if (nRead == 0)
                break;
            nDone += nRead;
        } else {
            // The loop is reached only with the buffer used up, so overwriting it loses nothing.
            m_lpBufCur = m_lpBufMax = m_lpBufStart;
            UINT nRead = m_pFile->Read(m_lpBufStart, m_nBufSize);
            if (nRead == 0)
                break;
            m_lpBufMax = m_lpBufStart + nRead;
            UINT nTake = std::min(nLeft, nRead);
            memcpy(pOut + nDone, m_lpBufCur, nTake);
            m_lpBufCur += nTake;
            nDone += nTake;
        }
    }
    return nDone;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (IsLoading())
        ThrowReadOnly();
    if (m_pFile == nullptr)
        ThrowArchive(CArchiveException::genericException);
    if (nMax == 0)
        return;
    const BYTE* pIn = static_cast<const BYTE*>(lpBuf);
    size_t nRoom = m_lpBufMax - m_lpBufCur;
    if (nMax <= nRoom) {
        memcpy(m_lpBufCur, pIn, nMax);
        m_lpBufCur += nMax;
        return;
    }
    // Write out what is buffered, then the large piece directly.
    if (m_lpBufCur != m_lpBufStart) {
        UINT nBytes = static_cast<UINT>(m_lpBufCur - m_lpBufStart);
        m_lpBufCur = m_lpBufStart;
        m_pFile->Write(m_lpBufStart, nBytes);
    }
    // The buffer is empty by now, so writing directly keeps the byte order. With a 4096-byte
    // buffer holding 4000, a write of 200 sends out the 4000 and leaves the 200 buffered.
    if (nMax >= static_cast<UINT>(m_nBufSize)) {
        m_pFile->Write(pIn, nMax);
    } else {
        memcpy(m_lpBufCur, pIn, nMax);
        m_lpBufCur += nMax;
    }
}

// Counts: below 0xFFFF as a WORD; else 0xFFFF and a DWORD; from 0xFFFFFFFF
// on also a 64-bit value.
void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // 0xFFFF itself needs the long form because it is the escape value: 65534 takes 2 bytes, 65535
    // takes 6.
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (static_cast<ULONGLONG>(dwCount) < 0xFFFFFFFFull) {
        *this << static_cast<DWORD>(dwCount);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF);
    *this << static_cast<ULONGLONG>(dwCount);
}

DWORD_PTR CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
    if (dwCount != 0xFFFFFFFF)
        return dwCount;
    ULONGLONG qwCount;
    *this >> qwCount;
    // Refuses what would not fit a signed integer of pointer size.
    if (qwCount > static_cast<ULONGLONG>(static_cast<DWORD_PTR>(-1) >> 1))
        ThrowArchive(CArchiveException::genericException);
    return static_cast<DWORD_PTR>(qwCount);
}

// Returns the length in characters and sets nCharSize to the bytes in each, 1 or 2. A wide string
// of 300 characters starts with the byte FF, the WORD FFFE, the byte FF and the WORD 300.
UINT PASCAL CArchive::ReadStringLength(CArchive& ar, int& nCharSize)
{
    nCharSize = 1;
    BYTE bLen;
    ar >> bLen;
    if (bLen < 0xFF)
        return bLen;
    WORD wLen;
    ar >> wLen;
    if (wLen == 0xFFFE) {
        // Unicode marker; the real length follows in the same scheme.
        nCharSize = 2;
        ar >> bLen;
        if (bLen < 0xFF)
            return bLen;
        ar >> wLen;
    }
    if (wLen < 0xFFFF)
        return wLen;
    DWORD dwLen;
    ar >> dwLen;
    if (dwLen < 0xFFFFFFFF) {
        // With this limit, twice the length still fits an int, so byte counts of wide strings do
        // not overflow.
        if (dwLen > static_cast<DWORD>(INT_MAX / 2))
            ar.ThrowArchive(CArchiveException::genericException);
        return dwLen;
    }
    // A 64-bit length cannot describe a string this layer can hold.
    ar.ThrowArchive(CArchiveException::genericException);
}

void PASCAL CArchive::WriteStringLength(CArchive& ar, UINT_PTR nLength, bool bUnicode)
{
    if (bUnicode) {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(0xFFFE);
    }
    if (nLength < 0xFF) {
        ar << static_cast<BYTE>(nLength);
        return;
    }
    ar << static_cast<BYTE>(0xFF);
    // 0xFFFE is the Unicode marker, so a length of 65534 already goes out as a DWORD.
    if (nLength < 0xFFFE) {
        ar << static_cast<WORD>(nLength);
        return;
    }
    ar << static_cast<WORD>(0xFFFF);
    if (static_cast<ULONGLONG>(nLength) < 0xFFFFFFFFull) {
        ar << static_cast<DWORD>(nLength);
        return;
    }
    ar << static_cast<DWORD>(0xFFFFFFFF);
    ar << static_cast<ULONGLONG>(nLength);
}

void CArchive::WriteString(LPCTSTR lpsz)
{
    // Neither a terminator nor a line end is written. For ReadString to find separate lines, the
    // caller has to write the "\n".
    if (lpsz != nullptr)
        Write(lpsz, static_cast<UINT>(wcslen(lpsz) * sizeof(TCHAR)));
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (lpsz == nullptr || nMax == 0)
        AfxThrowInvalidArgException();
    // Like fgetws: up to nMax - 1 characters, keeping the "\n" but turning
    // "\r\n" into "\n".
    UINT nLen = 0;
    wchar_t ch = 0;
    while (nLen + 1 < nMax) {
        // Half a character at the end of the data counts as the end.
        if (Read(&ch, sizeof(ch)) != sizeof(ch))
            break;
        wchar_t next = 0;
        // A "\r" without a "\n" after it is kept. PeekChar leaves the next character in the
        // buffer, so only a matching "\n" is skipped.
        if (ch == L'\r' && PeekChar(next) && next == L'\n') {
            m_lpBufCur += sizeof(next);
            ch = L'\n';
        }
        lpsz[nLen++] = ch;
        if (ch == L'\n')
            break;
    }
    lpsz[nLen] = 0;
    // Null means that no character was stored: at the end of the data, or with an nMax of 1, which
    // has room for the terminator only.
    return nLen == 0 ? nullptr : lpsz;
}

BOOL CArchive::PeekChar(wchar_t& ch)
{
    size_t nHave = m_lpBufMax - m_lpBufCur;
    if (nHave < sizeof(ch)) {
        try {
            // Asks only for the missing bytes. At the end of the file the archive exception
            // becomes FALSE, and a single leftover byte stays buffered; exceptions of other types
            // pass through.
            FillBuffer(static_cast<UINT>(sizeof(ch) - nHave));
        } catch (CArchiveException* e) {
            e->Delete();
            return FALSE;
        }
    }
    memcpy(&ch, m_lpBufCur, sizeof(ch));
    return TRUE;
}

BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    wchar_t ch = 0;
    // Tells an empty line, which returns TRUE, from the end of the data, which returns FALSE; both
    // leave rString empty.
    bool bAny = false;
    while (Read(&ch, sizeof(ch)) == sizeof(ch)) {
        bAny = true;
        if (ch == L'\n')
            break;
        rString.AppendChar(ch);
    }
    // The "\n" was not added, so only the "\r" of a line end is left to remove. A "\r" that ends
    // the data is removed too.
    if (!rString.IsEmpty() && rString[rString.GetLength() - 1] == L'\r')
        rString.Truncate(rString.GetLength() - 1);
    return bAny ? TRUE : FALSE;
}

void CArchive::SetStoreParams(UINT nHashSize, UINT nBlockSize)
{
    if (m_pMaps == nullptr)
        m_pMaps = new CArchiveMaps;
    // Only a size hint for the table, used when the first index is set up; a later change has no
    // effect.
    m_pMaps->nHashSize = nHashSize;
}

void CArchive::SetLoadParams(UINT nGrowBy)
{
    if (m_pMaps == nullptr)
        m_pMaps = new CArchiveMaps;
    m_pMaps->nGrowBy = nGrowBy == 0 ? 1 : nGrowBy;
}

void CArchive::CheckCount()
{
    if (m_nMapCount >= ard_arfmt::kMaxMapCount)
        ThrowArchive(CArchiveException::badIndex);
}

// Index 0 stands for the null object in both directions.
static void ArdArchiveInitMaps(CArchiveMaps*& pMaps, UINT& nMapCount, bool bLoading)
{
    if (pMaps == nullptr)
        pMaps = new CArchiveMaps;
    // The counter, not the pointer, tells whether index 0 is in place, since SetStoreParams and
    // SetLoadParams may have created the maps earlier.
    if (nMapCount != 0)
        return;
    if (bLoading) {
        pMaps->loaded.reserve(pMaps->nGrowBy);
        pMaps->loaded.push_back({nullptr, false, 0});
    } else {
        pMaps->store.reserve(pMaps->nHashSize);
        pMaps->store[nullptr] = 0;
    }
    nMapCount = 1;
}

// A reference to what is stored already: the index as a WORD below
// kBigObjectTag, else kBigObjectTag and a DWORD; the tags mark a class.
static void ArdWriteStoredIndex(CArchive& ar, UINT nIndex, WORD wTag, DWORD dwBigTag)
{
    // Class 5 is written as 0x8005 and object 5 as 0x0005. Class 40000 is too large for that and
    // becomes the WORD 0x7FFF and the DWORD 0x80009C40.
    if (nIndex < ard_arfmt::kBigObjectTag) {
        ar << static_cast<WORD>(wTag | nIndex);
    } else {
        ar << ard_arfmt::kBigObjectTag;
        ar << static_cast<DWORD>(dwBigTag | nIndex);
    }
}

// Gives an index to an object that does not pass through WriteObject or ReadObject, so that others
// can refer to it. Storing and loading must call it at the same point and once for each object:
// storing skips a known pointer, while loading appends every time.
void CArchive::MapObject(const CObject* pOb)
{
    ArdArchiveInitMaps(m_pMaps, m_nMapCount, IsLoading() != FALSE);
    CheckCount();
    if (IsStoring()) {
        if (m_pMaps->store.find(pOb) == m_pMaps->store.end())
            m_pMaps->store[pOb] = m_nMapCount++;
    } else {
        m_pMaps->loaded.push_back({const_cast<CObject*>(pOb), false, 0});
        m_nMapCount++;
    }
}

void CArchive::WriteClassName(const CRuntimeClass* pClassRef)
{
    // Only the schema number is stored; the versionable flag is a property of the running class.
    WORD wSchema = static_cast<WORD>(pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA);
    size_t nLen = strlen(pClassRef->m_lpszClassName);
    *this << wSchema;
    *this << static_cast<WORD>(nLen);
    Write(pClassRef->m_lpszClassName, static_cast<UINT>(nLen));
}

CRuntimeClass* CArchive::ReadClassName(UINT* pSchema)
{
    WORD wSchema, nLen;
    *this >> wSchema;
    *this >> nLen;
    if (nLen == 0 || nLen > ard_arfmt::kMaxClassNameLength)
        ThrowArchive(CArchiveException::badClass);
    char szName[ard_arfmt::kMaxClassNameLength + 1];
    if (Read(szName, nLen) != nLen)
        ThrowArchive(CArchiveException::endOfFile);
    szName[nLen] = 0;
    // A null inside the name would make the lookup see a shorter name than the one stored.
    if (strlen(szName) != nLen)
        ThrowArchive(CArchiveException::badClass);
    *pSchema = wSchema;
    // Null for a name that is not registered, which ReadClass turns into badClass.
    return CRuntimeClass::FromName(szName);
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    if (pClassRef == nullptr)
        AfxThrowInvalidArgException();
    if (!IsStoring())
        ThrowWriteOnly();
    ArdArchiveInitMaps(m_pMaps, m_nMapCount, false);
    auto it = m_pMaps->store.find(pClassRef);
    if (it != m_pMaps->store.end()) {
        ArdWriteStoredIndex(*this, it->second, ard_arfmt::kClassTag, ard_arfmt::kBigClassTag);
        return;
    }
    *this << ard_arfmt::kNewClassTag;
    WriteClassName(pClassRef);
    CheckCount();
    // The class takes its index after its name is written, just as ReadClass adds its entry after
    // reading the name.
    m_pMaps->store[pClassRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb)
{
    if (!IsStoring())
        ThrowWriteOnly();
    ArdArchiveInitMaps(m_pMaps, m_nMapCount, false);
    if (pOb == nullptr) {
        *this << ard_arfmt::kNullTag;
        return;
    }
    auto it = m_pMaps->store.find(pOb);
    if (it != m_pMaps->store.end()) {
        ArdWriteStoredIndex(*this, it->second, 0, 0);
        return;
    }
    // The class comes first and may take an index of its own. In a new archive the first object
    // makes its class 1 and itself 2; a second object of that class writes 0x8001 and becomes 3.
    WriteClass(pOb->GetRuntimeClass());
    CheckCount();
    // Entered before Serialize runs, so an object that leads back to itself is written as an index
    // and does not recurse without end.
    m_pMaps->store[pOb] = m_nMapCount++;
    // Serialize is not const, but storing does not change the object.
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Reads one tag and has two outcomes: a class, with its schema, or null with *pObTag set to the
// index of an object already loaded. A caller that passes no pObTag accepts only classes.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema,
                                   DWORD* pObTag)
{
    if (!IsLoading())
        ThrowWriteOnly();
    ArdArchiveInitMaps(m_pMaps, m_nMapCount, true);

    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    if (wTag == ard_arfmt::kBigObjectTag) {
        *this >> obTag;
    } else {
        // Moves the class bit of the short form to the top of a DWORD, so that one test serves
        // both forms: 0x8005 becomes 0x80000005.
        obTag = (static_cast<DWORD>(wTag & ard_arfmt::kClassTag) << 16) | (wTag & ~ard_arfmt::kClassTag);
    }

    if (wTag != ard_arfmt::kNewClassTag && !(obTag & ard_arfmt::kBigClassTag)) {
        // An object reference, not a class.
        if (pObTag == nullptr)
            ThrowArchive(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == ard_arfmt::kNewClassTag) {
        pClassRef = ReadClassName(&nSchema);
        if (pClassRef == nullptr)
            ThrowArchive(CArchiveException::badClass);
        // A different schema number is accepted only for a versionable class, whose Serialize can
        // ask for the number and read the older layout.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema &&
            !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
            ThrowArchive(CArchiveException::badSchema);
        CheckCount();
        m_pMaps->loaded.push_back({pClassRef, true, nSchema});
        m_nMapCount++;
    } else {
        DWORD nClassIndex = obTag & ~ard_arfmt::kBigClassTag;
        // Index 0 is the null object, and an entry without bClass holds an object, which must not
        // be used as a class.
        if (nClassIndex == 0 || nClassIndex >= m_pMaps->loaded.size() ||
            !m_pMaps->loaded[nClassIndex].bClass)
            ThrowArchive(CArchiveException::badIndex);
        pClassRef = static_cast<CRuntimeClass*>(m_pMaps->loaded[nClassIndex].p);
        nSchema = m_pMaps->loaded[nClassIndex].nSchema;
    }

    if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested))
        ThrowArchive(CArchiveException::badClass);
    if (pSchema != nullptr)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

// Returns a new object that the caller owns, or, for a reference, the very object loaded before.
// Shared pointers are thus shared again after loading, and the same object must not be deleted
// twice.
CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    if (!IsLoading())
        ThrowWriteOnly();
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (pClassRef == nullptr) {
        if (obTag >= m_pMaps->loaded.size() || m_pMaps->loaded[obTag].bClass)
            ThrowArchive(CArchiveException::badIndex);
        CObject* pOb = static_cast<CObject*>(m_pMaps->loaded[obTag].p);
        if (pOb != nullptr && pClassRefRequested != nullptr &&
            !pOb->IsKindOf(pClassRefRequested))
            ThrowArchive(CArchiveException::badClass);
        return pOb;
    }

    // Without a create function the class cannot be instantiated from an archive.
    if (pClassRef->m_pfnCreateObject == nullptr)
        ThrowArchive(CArchiveException::badClass);
    CheckCount();
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == nullptr)
        AfxThrowMemoryException();
    // Mapped before loading, so that the object's parts can refer back to it.
    size_t nIndex = m_pMaps->loaded.size();
    m_pMaps->loaded.push_back({pOb, false, 0});
    m_nMapCount++;
    // Objects nested in this one set their own schema while loading; saving the outer value lets
    // the enclosing Serialize still read its own afterwards.
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    // Serialize can throw midway. The handler clears the map entry before the delete so that no
    // dangling pointer stays there, and tests m_pMaps because Serialize may have closed the
    // archive.
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // The caller never sees a half-loaded object; it would only leak.
        if (m_pMaps != nullptr && nIndex < m_pMaps->loaded.size())
            m_pMaps->loaded[nIndex].p = nullptr;
        m_nObjectSchema = nSchemaSave;
        delete pOb;
        throw;
    }
    m_nObjectSchema = nSchemaSave;
    return pOb;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb)
{
    // No class is requested, so an object of any class is accepted; ReadObject with a class checks
    // the type.
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CString& str)
{
    // Wide strings carry the Unicode marker and CStringA does not; both readers accept either
    // form. The length is stored first, so nulls inside the text survive.
    CArchive::WriteStringLength(ar, static_cast<UINT_PTR>(str.GetLength()), true);
    ar.Write(str.GetString(), static_cast<UINT>(str.GetLength() * sizeof(wchar_t)));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, LPCWSTR lpsz)
{
    return ar << CString(lpsz != nullptr ? lpsz : L"");
}

CArchive& AFXAPI operator<<(CArchive& ar, LPCSTR lpsz)
{
    return ar << CString(lpsz != nullptr ? lpsz : "");
}

CArchive& AFXAPI operator>>(CArchive& ar, CString& str)
{
    int nCharSize = 1;
    UINT nLength = CArchive::ReadStringLength(ar, nCharSize);
    // Filled apart from str, which keeps its old value if reading throws.
    CString result;
    if (nCharSize == 2) {
        std::vector<wchar_t> wide = ArdReadChunked<wchar_t>(ar, nLength);
        result.SetString(wide.data(), static_cast<int>(wide.size()));
    } else {
        // ANSI form: bytes in the ANSI code page, converted as a whole so
        // that double-byte characters are not split.
        std::vector<char> bytes = ArdReadChunked<char>(ar, nLength);
        if (!bytes.empty()) {
            // The first call only measures the length in wide characters; the second converts. If
            // the measuring fails, the result is an empty string.
            int nWide = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                                            nullptr, 0);
            std::vector<wchar_t> wide(nWide > 0 ? nWide : 0);
            if (nWide > 0)
                MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                                    wide.data(), nWide);
            result.SetString(wide.data(), nWide);
        }
    }
    str = std::move(result);
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CStringA& str)
{
    CArchive::WriteStringLength(ar, static_cast<UINT_PTR>(str.GetLength()), false);
    ar.Write(str.GetString(), static_cast<UINT>(str.GetLength()));
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CStringA& str)
{
    int nCharSize = 1;
    UINT nLength = CArchive::ReadStringLength(ar, nCharSize);
    if (nCharSize == 2) {
        std::vector<wchar_t> wide = ArdReadChunked<wchar_t>(ar, nLength);
        // Wide text is narrowed by way of a CString.
        str = CStringA(CString(wide.data(), static_cast<int>(wide.size())));
        return ar;
    }
    std::vector<char> bytes = ArdReadChunked<char>(ar, nLength);
    str = CStringA(bytes.data(), static_cast<int>(bytes.size()));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const SIZE& size)
{
    // The fields go out as LONG in a fixed order that the readers below repeat; both sides have to
    // change together.
    return ar << static_cast<LONG>(size.cx) << static_cast<LONG>(size.cy);
}

CArchive& AFXAPI operator<<(CArchive& ar, const POINT& point)
{
    return ar << static_cast<LONG>(point.x) << static_cast<LONG>(point.y);
}

CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect)
{
    return ar << static_cast<LONG>(rect.left) << static_cast<LONG>(rect.top)
              << static_cast<LONG>(rect.right) << static_cast<LONG>(rect.bottom);
}

CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size)
{
    return ar >> size.cx >> size.cy;
}

CArchive& AFXAPI operator>>(CArchive& ar, POINT& point)
{
    return ar >> point.x >> point.y;
}

CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect)
{
    return ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
}
