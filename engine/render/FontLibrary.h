#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/FontFace.h"

namespace Engine::Render {

// The regular and bold faces texts are drawn with, found on the machine at
// first use. A face that cannot be found is logged once; bold then falls
// back to regular, and without a regular face texts draw as plain rectangles.
class FontLibrary {
public:
    static std::vector<std::filesystem::path> RegularCandidates();
    static std::vector<std::filesystem::path> BoldCandidates();

    // Replaces the search with these files (empty: search); forgets loaded faces.
    void SetFiles(std::filesystem::path regular, std::filesystem::path bold);

    FontFace* Regular();
    // The bold face, or the regular one when there is none.
    FontFace* Bold();

private:
    struct Slot {
        bool tried = false;
        std::unique_ptr<FontFace> face;
    };
    static void Open(Slot& slot, const std::filesystem::path& chosen,
                     std::vector<std::filesystem::path> (*candidates)(), const char* what);

    std::filesystem::path regularFile_;
    std::filesystem::path boldFile_;
    Slot regular_;
    Slot bold_;
};

}  // namespace Engine::Render
