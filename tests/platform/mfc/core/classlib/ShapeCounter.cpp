/*
 * Keeps an atomic total that one function raises and the other reads back.
 */
#include <atomic>

namespace m1_test_classes {

std::atomic<int> g_constructions{0};

void CountLibraryShapeConstruction()
{
    ++g_constructions;
}

int LibraryShapeConstructions()
{
    return g_constructions.load();
}

}  // namespace m1_test_classes
