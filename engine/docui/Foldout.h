#pragma once
#include <memory>
#include <string>

#include "engine/docui/Toggle.h"
#include "engine/docui/VisualElement.h"

namespace Engine::DocUi {

// A titled section that opens and closes: its first element is the header
// toggle (controls may sit in it), then the content, where Add puts children.
// Open by default.
class Foldout : public VisualElement {
public:
    static constexpr ElementKind Kind = ElementKind::Foldout;
    Foldout();
    explicit Foldout(const std::string& title) : Foldout() { SetText(title); }

    const std::string& text() const { return header_->label; }
    void SetText(std::string title) { header_->label = std::move(title); }
    bool value() const { return header_->value(); }
    void SetValue(bool open) { header_->SetValue(open); }
    void SetValueWithoutNotify(bool open) { header_->SetValueWithoutNotify(open); }
    Event<bool>& valueChanged() { return header_->valueChanged(); }

    Toggle& header() const { return *header_; }
    VisualElement& contentContainer() override { return *content_; }
    // Closed, only the header shows.
    bool ShowsChild(const VisualElement& child) const override { return value() || &child != content_.get(); }

    std::string_view TypeName() const override { return "Foldout"; }
    std::string Describe() const override { return "\"" + text() + "\" " + (value() ? "[open]" : "[closed]"); }

private:
    std::shared_ptr<Toggle> header_;
    std::shared_ptr<VisualElement> content_;
};

}  // namespace Engine::DocUi
