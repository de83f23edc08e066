// Basic types, status codes and the process-wide error switches of lcppn.dll.
#ifndef LCPPN_LNGLOBAL_H
#define LCPPN_LNGLOBAL_H

#include <stdint.h>

#if defined(LCPPN_STATIC)
#define LNCPP_API
#elif defined(LCPPN_BUILDING)
#define LNCPP_API __declspec(dllexport)
#else
#define LNCPP_API __declspec(dllimport)
#endif

// Our own BOOL so that this header needs no windows.h; it is an int, like BOOL.
typedef int LNBOOL;
typedef int LNINT;
typedef uint32_t LNSTATUS;     // thrown as such when throwing is on: catch (LNSTATUS)
typedef uint32_t LNNOTEID;     // 0: a note that was never saved
typedef double LNNUMBER;
typedef int64_t LNTIMEDATE;    // 100-ns ticks since 1601-01-01 UTC (a FILETIME)
typedef LNINT LNCHARSET;
typedef LNINT LNITEMTYPE;
typedef LNINT LNVFNAVIGATION;

// Character sets of LNStringTranslate. Sizes and lengths are in code units of the set.
const LNCHARSET LNCHARSET_UTF16 = 0;   // wchar_t text, the form of every wide Windows string
const LNCHARSET LNCHARSET_UTF8 = 1;

// Item types.
const LNITEMTYPE LNITEMTYPE_RICHTEXT = 1;      // opaque bytes, kept as they are
const LNITEMTYPE LNITEMTYPE_NUMBERS = 769;     // list of doubles
const LNITEMTYPE LNITEMTYPE_DATETIMES = 1025;  // list of LNTIMEDATE
const LNITEMTYPE LNITEMTYPE_TEXT = 1281;       // list of strings

// Navigation codes of LNViewFolder::Goto.
const LNVFNAVIGATION LNVFNAVIGATE_CURRENT = 0;
const LNVFNAVIGATION LNVFNAVIGATE_FIRST = 1;
const LNVFNAVIGATION LNVFNAVIGATE_LAST = 2;
const LNVFNAVIGATION LNVFNAVIGATE_PREV = 5;
const LNVFNAVIGATION LNVFNAVIGATE_NEXT = 6;

// Note open and save flags; 0 is the plain behaviour and the only one defined.
const LNINT LNNOTEOPEN_DEFAULT = 0;
const LNINT LNNOTESAVE_DEFAULT = 0;

const LNINT LNERROR_MESSAGE_LENGTH = 512;

// Status codes. Warnings (LNWARN_*) are returned, never thrown.
const LNSTATUS LNNOERROR = 0;

const LNSTATUS LNERR_NOT_INITIALIZED = 4001;
const LNSTATUS LNERR_THREAD_NOT_INITIALIZED = 4002;
const LNSTATUS LNERR_API_VERSION = 4003;
const LNSTATUS LNERR_REMOTE_NOT_SUPPORTED = 4004;

const LNSTATUS LNERR_FILE_NOT_FOUND = 4010;
const LNSTATUS LNERR_PATH_NOT_FOUND = 4011;
const LNSTATUS LNERR_ACCESS_DENIED = 4012;
const LNSTATUS LNERR_FILE_EXISTS = 4013;
const LNSTATUS LNERR_CANNOT_CREATE = 4014;
const LNSTATUS LNERR_FILE_EMPTY = 4015;
const LNSTATUS LNERR_NOT_A_DATABASE = 4016;
const LNSTATUS LNERR_NEWER_VERSION = 4017;
const LNSTATUS LNERR_TRUNCATED = 4018;
const LNSTATUS LNERR_DAMAGED = 4019;
const LNSTATUS LNERR_READ_FAILED = 4020;
const LNSTATUS LNERR_WRITE_FAILED = 4021;
const LNSTATUS LNERR_DATABASE_IN_USE = 4022;
const LNSTATUS LNERR_DATABASE_CHANGED = 4023;
const LNSTATUS LNERR_IS_DIRECTORY = 4024;

const LNSTATUS LNERR_NULL_OBJECT = 4030;
const LNSTATUS LNERR_DATABASE_NOT_OPEN = 4031;
const LNSTATUS LNERR_NOTE_NOT_OPEN = 4032;
const LNSTATUS LNERR_VIEWFOLDER_NOT_FOUND = 4033;
const LNSTATUS LNERR_NOT_A_FOLDER = 4034;
const LNSTATUS LNERR_NOT_A_VIEWFOLDER = 4035;
const LNSTATUS LNERR_FOLDER_EXISTS = 4036;
const LNSTATUS LNERR_INVALID_NAME = 4037;
const LNSTATUS LNERR_NOTE_NOT_SAVED = 4038;
const LNSTATUS LNERR_WRONG_DATABASE = 4039;
const LNSTATUS LNERR_ITEM_NOT_FOUND = 4040;
const LNSTATUS LNERR_WRONG_ITEM_TYPE = 4041;
const LNSTATUS LNERR_INVALID_ARGUMENT = 4042;
const LNSTATUS LNERR_INVALID_CHARSET = 4043;
const LNSTATUS LNERR_BUFFER_TOO_SMALL = 4044;
const LNSTATUS LNERR_TOO_LARGE = 4045;
const LNSTATUS LNERR_OUT_OF_MEMORY = 4046;
const LNSTATUS LNERR_INDEX_OUT_OF_RANGE = 4047;
const LNSTATUS LNERR_TEXT_ERROR = 4048;

const LNSTATUS LNWARN_NOT_FOUND = 6001;        // no entry in that direction
const LNSTATUS LNWARN_RECOVERED = 6002;        // an unfinished last write was left out

// Process-wide: TRUE makes every failing call throw its LNSTATUS; the calls that
// return no status (operator[] out of range) throw a narrow text: catch (const char*).
LNCPP_API void LNSetThrowAllErrorsGlobal(LNBOOL flag);
LNCPP_API LNBOOL LNGetThrowAllErrorsGlobal();

// Writes the message of a status into buffer (at most bufferSize bytes with the
// terminating NUL, plain ASCII) and returns its length; an unknown status gives ""
// and 0. fullText FALSE gives the constant's name (e.g. "LNERR_DAMAGED") instead.
LNCPP_API LNINT LNGetErrorMessageText(LNSTATUS status, char* buffer, LNINT bufferSize, LNBOOL fullText = 1);

LNCPP_API LNBOOL LNIsWarning(LNSTATUS status);

#endif
