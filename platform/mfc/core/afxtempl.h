#pragma once
// The template collections and their element helpers.
#include "AfxTemplHelpers.h"
#include "CArray.h"
#include "CList.h"
#include "CMap.h"
