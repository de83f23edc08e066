/*
 * Defines the destructor of full-screen mode's restore toolbar out of line.
 */
#include "CZaraFullScreenToolbar.h"

CZaraFullScreenToolbar::~CZaraFullScreenToolbar() {}
