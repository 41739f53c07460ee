#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

namespace Engine::DocUi {

class DocumentLayout;
class UiDocument;
class VisualElement;
class ListView;
struct Style;

// Lays the shown documents out on the screen, in panel units: columns (rows
// when asked), sizes in units or percent of the parent's content box,
// absolute offsets, flex-grow sharing the rest, foldouts as their header
// plus (open) their content, scroll and list views clipping what lies
// outside them. Texts are measured with the renderer's fonts, so what the
// listing reports is where the picture draws. Runs at the end of every
// frame, and whenever input, the listing or the picture need it current.
class DocumentLayoutPass final : public WorldSystem {
public:
    static constexpr float DefaultFontSize = 12.0f;

    explicit DocumentLayoutPass(World& world) : WorldSystem(world) {}

    FramePhaseMask Phases() const override { return PhaseBit(FramePhase::EndOfFrame); }
    void OnFramePhase(FramePhase phase) override;

    // Lays out every shown document now.
    void Run();
    void LayOut(UiDocument& document);

    Render::FontLibrary& fonts() { return fonts_; }
    // A text's size in panel units at a font size, wrapped at `wrapWidth` (none when not positive).
    std::pair<float, float> MeasureText(const std::string& text, float fontSize, float wrapWidth);
    float LineHeight(float fontSize);
    // What an element inherits from above: its font size and text colour.
    static float InheritedFontSize(const VisualElement& element);
    static Color InheritedColor(const VisualElement& element);
    static Rect Intersect(const Rect& a, const Rect& b);

private:
    float Place(VisualElement& element, float x, float y, float width, std::optional<float> height);
    void PlaceFlow(VisualElement& element, float contentX, float contentY, float contentW, std::optional<float> contentH,
                   float& usedW, float& usedH);
    void PlaceAbsolute(VisualElement& parent, float x, float y, float width, float height);
    float IntrinsicWidth(VisualElement& element);
    float ControlHeight(VisualElement& element, float contentW);
    void Resolve(VisualElement& element);
    void Finish(VisualElement& element, const Rect& clip, float opacity, bool visible);
    float KeepListEndInView(ListView& list, float overflow);
    void Shift(VisualElement& element, float dx, float dy);
    void ScaleAbout(VisualElement& element, float cx, float cy, float factor);
    void ForgetLayout(VisualElement& element);

    Render::FontLibrary fonts_;
    Render::TextLayout text_;
    std::vector<Render::RichChar> chars_;
    std::vector<float> heights_;
    std::vector<std::shared_ptr<VisualElement>> moved_;
    std::vector<UiDocument*> documents_;
    const DocumentLayout* classes_ = nullptr;
};

}  // namespace Engine::DocUi
