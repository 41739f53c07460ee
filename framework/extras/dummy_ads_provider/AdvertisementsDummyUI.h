#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "framework/extras/dummy_ads_provider/IAdDisplayHandler.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace Lumora::Advertisements::DummyProvider {

// The full-screen simulated ad: a canvas with a progress bar, texts and a
// close button that runs in scaled game time. A tap anywhere is a click.
class AdvertisementsDummyUI : public Engine::Component, public IAdDisplayHandler, public Engine::IPointerClickHandler {
public:
    static constexpr float HalfScale = 0.5f;

    Engine::Ref<Engine::Slider> progressSlider;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Text> headerText;
    Engine::Ref<Engine::Text> contentText;
    Engine::Ref<Engine::Text> placementText;
    Engine::Ref<Engine::Image> background;

    // Finds the parts of its canvas template by their names.
    void BindParts();

    void Start() override;
    void OnPointerClick(const Engine::PointerEventData& eventData) override;

    Engine::Event<>& Shown() override { return shown; }
    Engine::Event<>& Clicked() override { return clicked; }
    Engine::Event<>& Hidden() override { return hidden; }
    void SetConfig(std::shared_ptr<DummyAdConfiguration> configuration) override;
    void ShowAd(const std::string& placement) override;
    void HideAd() override { Close(); }
    void Deinitialize() override;

    int DisplayCount() const { return displayConunt; }

private:
    Engine::Routine ShowRoutine(std::string placement);
    void Close();
    void SetContent(const std::string& text);
    void SetCloseButtonShown(bool shown);

    std::shared_ptr<DummyAdConfiguration> lastConfiguration;
    int displayConunt = 0;
    float duration = 0.0f;
    float closeButtonAfterSeconds = 0.0f;
    Engine::Event<> shown;
    Engine::Event<> clicked;
    Engine::Event<> hidden;
};

}  // namespace Lumora::Advertisements::DummyProvider
