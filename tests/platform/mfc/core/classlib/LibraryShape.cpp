// A serial class that no code of the test program names: it can only be
// reached through the class registry.
#include "afx.h"

namespace m1_test_classes {
void CountLibraryShapeConstruction();
}

class CLibraryOnlyShape : public CObject {
    DECLARE_SERIAL(CLibraryOnlyShape)
public:
    CLibraryOnlyShape() { m1_test_classes::CountLibraryShapeConstruction(); }
};

IMPLEMENT_SERIAL(CLibraryOnlyShape, CObject, 5)
