#pragma once
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

namespace Engine {
class World;
namespace DocUi {
class UiDocument;
class VisualElement;
}  // namespace DocUi
}  // namespace Engine

namespace Engine::Render {

class FontLibrary;
class FrameImage;

// Draws the shown documents above the canvases, lowest sorting order first:
// backgrounds, borders, texts in their colour and opacity, toggle boxes and
// checks, slider tracks and thumbs, foldout arrows, an open drop-down's
// choices, each clipped to what its views and hidden overflows show. Control
// characters in texts draw as boxes. Texts use the layout's fonts, so they
// sit where the listing says.
class DocumentPass {
public:
    void Draw(World& world, FrameImage& image);

private:
    void DrawElement(const DocUi::VisualElement& element, FrameImage& image);
    void DrawText(const std::string& text, const Rect& panelBox, float fontSize, Color color, TextAnchor anchor,
                  bool wrap, const Rect& panelClip, FrameImage& image);
    void Fill(const Rect& panel, Color color, const Rect& panelClip, FrameImage& image) const;
    Rect ToScreen(const Rect& panel) const;

    FontLibrary* fonts_ = nullptr;
    float scale_ = 1.0f;
    float screenHeight_ = 0.0f;
    std::string shown_;
    std::vector<RichChar> chars_;
    TextLayout layout_;
};

}  // namespace Engine::Render
