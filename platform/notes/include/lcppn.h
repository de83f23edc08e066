// The whole public interface of lcppn.dll.
#ifndef LCPPN_LCPPN_H
#define LCPPN_LCPPN_H

#include "LNGlobal.h"
#include "LNString.h"
#include "LNItem.h"
#include "LNText.h"
#include "LNNumbers.h"
#include "LNNumber.h"
#include "LNDateTimes.h"
#include "LNNote.h"
#include "LNDocument.h"
#include "LNVFEntry.h"
#include "LNViewFolder.h"
#include "LNNoteArray.h"
#include "LNViewFolderArray.h"
#include "LNDatabase.h"
#include "LNCreateDatabaseOptions.h"
#include "LNNotesSession.h"

#endif
