/*
 * Gives a test class, by inheritance, its own world and one call that turns layout text into a
 * document already laid out. Tests that then change styles or contents call LayOut before they
 * read boxes.
 */
#pragma once
// Shows documents from layout text in a test world (1080 x 1920 at 420 DPI).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/docui/DocumentLayout.h"
#include "engine/docui/DocumentLayoutPass.h"
#include "engine/docui/PanelSettings.h"
#include "engine/docui/UiDocument.h"
#include "engine/testing/TestWorld.h"

namespace Engine::DocUiTesting {

class DocumentFixture {
public:
    // A parse failure is reported but does not stop the call, so the lines after it still run.
    // Each call makes its own settings, so sortingOrder belongs to this document alone.
    DocUi::UiDocument& Show(const std::string& name, const std::string& layoutText, float sortingOrder = 0.0f) {
        std::string error;
        auto layout = DocUi::DocumentLayout::Parse(layoutText, error);
        EXPECT_TRUE(layout) << error;
        GameObject& object = world.CreateGameObject(name);
        auto settings = std::make_shared<DocUi::PanelSettings>();
        settings->sortingOrder = sortingOrder;
        auto& document = object.AddComponent<DocUi::UiDocument>();
        document.SetPanelSettings(settings);
        document.SetVisualTreeAsset(layout);
        LayOut();
        return document;
    }
    void LayOut() { world.GetSystem<DocUi::DocumentLayoutPass>().Run(); }

    Testing::TestWorld world;
};

}  // namespace Engine::DocUiTesting
