// Renders pictures of the game's resources into one PNG for review: every
// picture the manifest lists (or those under the given prefixes), rasterised
// through the same SVG loader the game uses, in a grid on a mid-grey ground.
//
//   grusk_contact_sheet <resources dir> <out.png> [cell px] [prefix ...]
//
// A prefix ending in '$' names one picture exactly.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

SDL_Surface* LoadSized(const std::string& file, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (rw == nullptr) {
        return nullptr;
    }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

bool Wanted(const std::string& name, const std::vector<std::string>& prefixes) {
    if (prefixes.empty()) {
        return true;
    }
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) {
        // A trailing '$' asks for that one picture rather than a prefix.
        if (!p.empty() && p.back() == '$') {
            return name == p.substr(0, p.size() - 1);
        }
        return name.rfind(p, 0) == 0;
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <resources dir> <out.png> [cell px] [prefix ...]\n",
                     argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    const std::string out = argv[2];
    const int cell = argc > 3 ? std::max(16, std::atoi(argv[3])) : 96;
    std::vector<std::string> prefixes(argv + std::min(argc, 4), argv + argc);

    std::ifstream in(root + "/manifest.json");
    if (!in) {
        std::fprintf(stderr, "no manifest in %s\n", root.c_str());
        return 1;
    }
    const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
    if (manifest.is_discarded() || !manifest.contains("images")) {
        std::fprintf(stderr, "manifest has no image list\n");
        return 1;
    }
    const std::string ext = manifest.value("imageExtension", ".svg");
    // Pictures in the order the prefixes were given, so a sheet can follow an enum.
    std::vector<std::string> names;
    const std::vector<std::string> order =
        prefixes.empty() ? std::vector<std::string>{""} : prefixes;
    for (const std::string& p : order) {
        for (const auto& n : manifest["images"]) {
            const std::string name = n.get<std::string>();
            if (Wanted(name, {p}) && std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
    }
    if (names.empty()) {
        std::fprintf(stderr, "nothing to draw\n");
        return 1;
    }
    const int pad = cell / 8;
    const int step = cell + pad;
    const int cols = std::min<int>(static_cast<int>(names.size()), std::max(1, 2400 / step));
    const int rows = (static_cast<int>(names.size()) + cols - 1) / cols;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * step + pad, rows * step + pad, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 92, 88, 100, 255));
    int failed = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const int col = static_cast<int>(i) % cols;
        const int row = static_cast<int>(i) / cols;
        SDL_Rect cellRect{pad + col * step, pad + row * step, cell, cell};
        SDL_FillRect(sheet, &cellRect, SDL_MapRGBA(sheet->format, 112, 108, 120, 255));
        SDL_Surface* pic = LoadSized(root + "/" + names[i] + ext, cell, cell);
        if (pic == nullptr) {
            std::fprintf(stderr, "cannot load %s\n", names[i].c_str());
            ++failed;
            continue;
        }
        SDL_Rect dst{cellRect.x + (cell - pic->w) / 2, cellRect.y + (cell - pic->h) / 2, pic->w,
                     pic->h};
        SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(pic, nullptr, sheet, &dst);
        SDL_FreeSurface(pic);
    }
    const int rc = IMG_SavePNG(sheet, out.c_str());
    SDL_FreeSurface(sheet);
    std::printf("%zu pictures, %d failed -> %s\n", names.size(), failed, out.c_str());
    return rc == 0 && failed == 0 ? 0 : 1;
}
