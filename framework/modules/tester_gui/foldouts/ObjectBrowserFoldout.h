#pragma once
#include <memory>
#include <string>

#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Engine {
class Component;
class GameObject;
class Scene;
}  // namespace Engine

namespace Lumora::TesterGUI {

// "Basic Inspector": the loaded scenes' objects, each filled at its first
// opening with its active toggle, its components (fields and methods through
// the engine's inspection registry) and its children.
class ObjectBrowserFoldout : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Basic Inspector"; }
    void FillContent(const std::shared_ptr<IElementFactory>& factory) override;

    static void HandleScene(const Engine::Scene& scene, IElementFactory& factory);
    // The factory's content must be a sub-foldout: it fills itself once, when first opened.
    static void HandleSceneObject(Engine::GameObject& object, IElementFactory& factory);
    static void HandleComponents(const Engine::GameObject& object, IElementFactory& factory);
    static void HandleComponent(Engine::Component& component, IElementFactory& factory);

private:
    static void FillSceneObject(Engine::GameObject& object, IElementFactory& factory);
};

}  // namespace Lumora::TesterGUI
