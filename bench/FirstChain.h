// The first chain of three on the board, scanned row by row: what the scene benchmarks
// release each turn (empty when the board holds none), and a data folder of their own.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Utilities.h"
#include "scene/ShapesManager.h"
#include "tile/BoardGeometry.h"
#include "tile/Shape.h"

namespace grusk::bench {

/// An empty data folder of this process's own, so two benchmark runs at once never share
/// one; it goes when the benchmark is done (declare it before the app that writes into it).
struct FreshDataFolder {
    explicit FreshDataFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               (name + "-" + std::to_string(static_cast<long>(::getpid())))) {
        std::filesystem::remove_all(path);
    }
    ~FreshDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    FreshDataFolder(const FreshDataFolder&) = delete;
    FreshDataFolder& operator=(const FreshDataFolder&) = delete;
    std::string string() const { return path.string(); }
    std::filesystem::path path;
};

inline std::vector<Shape*> FirstChainOfThree(const ShapesArray& b) {
    auto chains = [](const Shape* a, const Shape* z) {
        return a && z && a != z && !a->MarkedForDeletion && !z->MarkedForDeletion &&
               Utilities::AreNeighbors(a, z) && a->CanBeMatchedWith(z);
    };
    for (int r = 0; r < ShapesArray::Rows; ++r)
        for (int c = 0; c < ShapesArray::Columns; ++c) {
            Shape* a = b.At(r, c);
            if (!a) continue;
            for (int d1 = 0; d1 < 9; ++d1) {
                Shape* m = b.At(r + d1 / 3 - 1, c + d1 % 3 - 1);
                if (!chains(a, m)) continue;
                for (int d2 = 0; d2 < 9; ++d2) {
                    Shape* z = b.At(m->Row + d2 / 3 - 1, m->Column + d2 % 3 - 1);
                    if (z != a && chains(m, z)) return {a, m, z};
                }
            }
        }
    return {};
}

inline std::vector<Shape*> FirstChainOfThree(const ShapesManager& sm) {
    return FirstChainOfThree(sm.shapes);
}

}  // namespace grusk::bench
