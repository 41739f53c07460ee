/*
 * Finds and owns the regular and bold faces, loading each when it is first asked for. Regular and
 * Bold call Open once per slot, and the slot's tried flag remembers a failure as well as a
 * success. SetFiles resets both slots so that the next request loads again.
 */
#include "engine/render/FontLibrary.h"

#include <string>

#include "engine/log/Log.h"

namespace Engine::Render {

namespace {
// The order matters: Open stops at the first path that loads.
std::vector<std::filesystem::path> InFontFolders(const char* file) {
    return {std::filesystem::path("/usr/share/fonts/truetype/dejavu") / file,
            std::filesystem::path("/usr/share/fonts/TTF") / file,
            std::filesystem::path("/usr/share/fonts/dejavu") / file,
            std::filesystem::path("/usr/local/share/fonts") / file};
}
}  // namespace

std::vector<std::filesystem::path> FontLibrary::RegularCandidates() { return InFontFolders("DejaVuSans.ttf"); }
std::vector<std::filesystem::path> FontLibrary::BoldCandidates() { return InFontFolders("DejaVuSans-Bold.ttf"); }

void FontLibrary::SetFiles(std::filesystem::path regular, std::filesystem::path bold) {
    // Setting the same files again keeps the loaded faces and the pointers callers hold.
    if (regular == regularFile_ && bold == boldFile_) return;
    regularFile_ = std::move(regular);
    boldFile_ = std::move(bold);
    // This destroys the old faces, so pointers from Regular or Bold, and layouts that refer to
    // them, must not be used afterwards.
    regular_ = Slot{};
    bold_ = Slot{};
}

void FontLibrary::Open(Slot& slot, const std::filesystem::path& chosen,
                       std::vector<std::filesystem::path> (*candidates)(), const char* what) {
    slot.tried = true;
    // A chosen file replaces the candidates entirely; if it fails to load, the font folders are
    // not searched.
    const std::vector<std::filesystem::path> tried = chosen.empty() ? candidates() : std::vector{chosen};
    for (const auto& path : tried) {
        slot.face = FontFace::Load(path);
        if (slot.face) return;
    }
    std::string list;
    for (const auto& path : tried) list += (list.empty() ? "" : ", ") + path.string();
    Log::Warning(std::string("Render: no ") + what + " font (tried " + list + ")");
}

FontFace* FontLibrary::Regular() {
    if (!regular_.tried) Open(regular_, regularFile_, &RegularCandidates, "regular");
    return regular_.face.get();
}

FontFace* FontLibrary::Bold() {
    if (!bold_.tried) Open(bold_, boldFile_, &BoldCandidates, "bold");
    return bold_.face ? bold_.face.get() : Regular();
}

}  // namespace Engine::Render
