#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/docui/VisualElement.h"
#include "engine/math/Rect.h"
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::TesterGUI {

// The tester GUI service as other modules reach it; callers look it up with
// Core::GetService and skip the call when it is absent.
class ITesterGUIService : public virtual ICoreService {
public:
    static constexpr const char* TypeName = "Lumora.TesterGUI.ITesterGUIService";

    // Binds a document the document handler has just shown (its root element).
    virtual void AttachToDocument(const std::shared_ptr<Engine::DocUi::VisualElement>& document) = 0;
    virtual void Show() = 0;
    // Closes the overlay and remembers that it is closed.
    virtual void Hide() = 0;
    // Raised after each show (true) and hide (false).
    virtual std::function<void(bool)> OnVisibilityChanged() const = 0;
    virtual void SetOnVisibilityChanged(std::function<void(bool)> handler) = 0;
    virtual bool IsVisible() const = 0;
    virtual void ShowFPSCounter() = 0;
    virtual void HideFPSCounter() = 0;
    virtual void PlaceFPSMarker(const std::string& description) = 0;
    virtual void SetFPSPosition(const Engine::Rect& normalizedRect) = 0;
};

}  // namespace Lumora::TesterGUI
