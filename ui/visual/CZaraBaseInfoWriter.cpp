/*
 * Saves strings, bytes or a whole info document by filling a scratch file and moving it over the
 * target. SaveText and SaveBinary each build a short-lived sink and call its Save, which opens the
 * scratch file with the sink's GetOpenFlags and hands it to the sink's Write. WriteInfo converts
 * the document to UTF-8 and goes through SaveBinary, so it ends in the same replace step. The
 * sinks hold only a reference or pointer to the caller's data, which must outlive the save.
 */
#include "CZaraBaseInfoWriter.h"

#include <algorithm>

#include "CFile.h"
#include "CStdioFile.h"
#include "CZaraTagManager.h"

// The base sink has nothing to write; its FALSE makes Save delete the scratch file and leave the
// target alone.
BOOL CZaraBaseInfoWriter::CFileWriter::Write(CFile& /*file*/)
{
    return FALSE;
}

UINT CZaraBaseInfoWriter::CFileWriter::GetOpenFlags() const
{
    return CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive;
}

BOOL CZaraBaseInfoWriter::CFileWriter::Save(const CString& strFileName)
{
    if (strFileName.IsEmpty() || IsReadOnlyFile(strFileName))
        return FALSE;

    // Written beside the target and moved over it only when complete, so
    // that a failed save keeps the file that was there.
    CString strFolder = strFileName;
    // ReverseFind gives -1 for a separator that is absent, so the larger index is the last one of
    // either kind: C:\a/b.txt gives 2 and 4, and the folder becomes C:\a/. A bare file name gives
    // -1 and uses the current directory.
    const int nSlash = std::max(strFolder.ReverseFind(L'\\'), strFolder.ReverseFind(L'/'));
    strFolder = nSlash >= 0 ? strFolder.Left(nSlash + 1) : CString(L".");
    wchar_t szTemp[MAX_PATH] = {};
    // With 0 as the number the call also creates the file, so every later way out must move or
    // delete it.
    if (::GetTempFileNameW(strFolder, L"zvi", 0, szTemp) == 0)
        return FALSE;

    BOOL bResult = FALSE;
    {
        CStdioFile file;
        if (file.Open(szTemp, GetOpenFlags())) {
            CWaitCursor wait;
            // A failed close may have lost data as surely as a failed write.
            try {
                bResult = Write(file);
                file.Close();
            } catch (CException* e) {
                e->Delete();
                // Abort closes the handle without throwing, so that DeleteFileW below can remove
                // the file.
                file.Abort();
                bResult = FALSE;
            }
        }
    }
    if (bResult)
        bResult = ::MoveFileExW(szTemp, strFileName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
    if (!bResult)
        ::DeleteFileW(szTemp);
    return bResult;
}

BOOL CZaraBaseInfoWriter::CFileWriterText::Write(CFile& file)
{
    // Save passes a CStdioFile; this cast relies on it.
    CStdioFile& stdioFile = static_cast<CStdioFile&>(file);
    for (INT_PTR i = 0; i < m_arStrings.GetSize(); ++i) {
        if (i > 0)
            stdioFile.WriteString(L"\n");
        stdioFile.WriteString(m_arStrings[i]);
    }
    return TRUE;
}

UINT CZaraBaseInfoWriter::CFileWriterText::GetOpenFlags() const
{
    return CFileWriter::GetOpenFlags() | CFile::typeText;
}

BOOL CZaraBaseInfoWriter::CFileWriterBinary::Write(CFile& file)
{
    if (m_pBytes != NULL && m_nCount != 0)
        file.Write(m_pBytes, m_nCount);
    return TRUE;
}

UINT CZaraBaseInfoWriter::CFileWriterBinary::GetOpenFlags() const
{
    return CFileWriter::GetOpenFlags() | CFile::typeBinary;
}

BOOL CZaraBaseInfoWriter::IsReadOnlyFile(const CString& strFileName)
{
    const DWORD dwAttributes = ::GetFileAttributesW(strFileName);
    // A missing path yields INVALID_FILE_ATTRIBUTES, which has every bit set; without the first
    // test a new file would count as read-only.
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0;
}

BOOL CZaraBaseInfoWriter::CheckFiles(const CStringArray& arFiles)
{
    for (INT_PTR i = 0; i < arFiles.GetSize(); ++i) {
        if (IsReadOnlyFile(arFiles[i])) {
            OnReadOnlyFile(arFiles[i]);
            return FALSE;
        }
    }
    return TRUE;
}

void CZaraBaseInfoWriter::OnReadOnlyFile(const CString& /*strFileName*/)
{
}

BOOL CZaraBaseInfoWriter::SaveText(const CString& strFileName, const CStringArray& arStrings)
{
    CFileWriterText writer(arStrings);
    return writer.Save(strFileName);
}

BOOL CZaraBaseInfoWriter::SaveBinary(const CString& strFileName, const BYTE* pBytes, UINT nCount)
{
    CFileWriterBinary writer(pBytes, nCount);
    return writer.Save(strFileName);
}

BOOL CZaraBaseInfoWriter::WriteInfo(const CString& strFileName)
{
    if (strFileName.IsEmpty())
        return FALSE;
    CString strText = CZaraTagManager::s_szXmlDeclaration;
    CString strDocument;
    m_Info.WriteToTag(strDocument);
    strText += CZaraTagManager::s_szCRLF;
    strText += strDocument;

    LPSTR lpszUtf8 = NULL;
    const int nBytes = CZaraTagManager::WideToUtf8(strText, lpszUtf8, strText.GetLength());
    if (lpszUtf8 == NULL)
        return FALSE;
    const BOOL bSaved = SaveBinary(strFileName, reinterpret_cast<const BYTE*>(lpszUtf8), (UINT)nBytes);
    delete[] lpszUtf8;
    return bSaved;
}
