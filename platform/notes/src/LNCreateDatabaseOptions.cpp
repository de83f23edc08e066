#include "LNCreateDatabaseOptions.h"

// The defaults make a full copy: design and documents.
LNCreateDatabaseOptions::LNCreateDatabaseOptions()
    : copyAcl_(1), createFtIndex_(0), copyDesignOnly_(0), inheritDesign_(0) {}
