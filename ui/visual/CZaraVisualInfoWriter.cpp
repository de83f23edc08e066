/*
 * Refuses an empty path, then checks the file before WriteInfo writes to it.
 */
#include "CZaraVisualInfoWriter.h"

BOOL CZaraVisualInfoWriter::Save(const CString& strFileName)
{
    if (strFileName.IsEmpty())
        return FALSE;
    CStringArray arFiles;
    arFiles.Add(strFileName);
    if (!CheckFiles(arFiles))
        return FALSE;
    return WriteInfo(strFileName);
}
