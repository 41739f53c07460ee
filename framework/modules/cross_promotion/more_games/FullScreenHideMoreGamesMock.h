#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Lumora::CrossPromo {

// A scene overlay over the More Games page: the document on its object
// (a UiDocument with at least one button) lasts across scene loads, and the
// first button raises Clicked, then removes the overlay.
class FullScreenHideMoreGamesMock final : public Engine::Component {
public:
    Engine::Event<>& Clicked() { return clicked_; }

    void Start() override;

private:
    void OnButtonClicked();

    Engine::Event<> clicked_;
};

}  // namespace Lumora::CrossPromo
