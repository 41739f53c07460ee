/*
 * Shows the scenes as a tree of foldouts, from objects down to their components, fields and
 * methods. FillContent builds the scenes and their root objects at once. Below that an object's
 * foldout is filled when it is first opened, which only prepares the foldouts of its children, so
 * the tree grows one level per opening. Titles and values are those of the moment of filling.
 * Scene objects may be destroyed while the panel stays, so the handlers hold a Ref and check it
 * before each use.
 */
#include "framework/modules/tester_gui/foldouts/ObjectBrowserFoldout.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/ComponentCatalog.h"
#include "engine/core/World.h"
#include "engine/docui/Foldout.h"
#include "engine/text/CompositeFormat.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/tester_gui/ElementFactory.h"

namespace Lumora::TesterGUI {

namespace {

// The format takes the name as {0} and the count as {1}: "{0} ({1})" with "Player" and 3 gives
// "Player (3)".
std::string InspectorTitle(const char* format, const std::string& name, std::size_t count) {
    return Engine::TextFormat::FormatComposite(format, name, count);
}

}  // namespace

void ObjectBrowserFoldout::FillContent(const std::shared_ptr<IElementFactory>& factory) {
    Engine::World* world = ::Core::World();
    if (world == nullptr) throw std::runtime_error("no world to inspect");
    // The active scene and the persistent one are always loaded: one sub-foldout each.
    for (const Engine::Scene* scene : {&world->activeScene(), &world->persistentScene()})
        HandleScene(*scene, *factory->GetSubFactory(scene->name()));
}

void ObjectBrowserFoldout::HandleScene(const Engine::Scene& scene, IElementFactory& factory) {
    for (Engine::GameObject* root : scene.GetRootGameObjects())
        HandleSceneObject(*root, *factory.GetSubFactory(
                                     InspectorTitle("{0} ({1})", root->name(), root->transform().children().size())));
}

// Only prepares the foldout: the object's components and children are not read until it opens.
// Filling them here would walk the whole hierarchy at once, as FillSceneObject calls this method
// for each child.
void ObjectBrowserFoldout::HandleSceneObject(Engine::GameObject& object, IElementFactory& factory) {
    auto foldout = std::dynamic_pointer_cast<Engine::DocUi::Foldout>(factory.Content());
    if (!foldout) return;
    // Weak both ways: the handler lives in the foldout it fills.
    std::weak_ptr<Engine::DocUi::Foldout> self = foldout;
    Engine::Ref<Engine::GameObject> target(object);
    foldout->valueChanged().Add([self, target](bool open) {
        auto shown = self.lock();
        Engine::GameObject* inspected = target.Get();
        // An empty foldout is the mark for "not filled yet". Filling adds elements, so closing and
        // opening again finds them and adds nothing twice.
        if (!open || !shown || inspected == nullptr || shown->childCount() > 0) return;
        // This factory lasts for one filling only. The handlers added through it capture their
        // target and never the factory.
        ElementFactory filling(shown);
        FillSceneObject(*inspected, filling);
    });
}

// Runs inside the opening handler, once the object is known to exist. The toggle, the components
// and the children are added in that order, and an object without children gets no "Children:"
// label.
void ObjectBrowserFoldout::FillSceneObject(Engine::GameObject& object, IElementFactory& factory) {
    Engine::Ref<Engine::GameObject> target(object);
    factory.AddToggle("Active:", [target](bool active) {
        if (Engine::GameObject* inspected = target.Get()) inspected->SetActive(active);
    }, object.activeSelf());
    HandleComponents(object, *factory.GetSubFactory(
                                 InspectorTitle("[Components on {0} ({1})]", object.name(), object.componentCount())));
    const auto& children = object.transform().children();
    if (children.empty()) return;
    factory.AddLabel("Children:");
    // Copied first: filling never changes the hierarchy, but a child's handler may later.
    std::vector<Engine::GameObject*> childObjects;
    for (const auto* child : children) childObjects.push_back(&child->gameObject());
    for (Engine::GameObject* child : childObjects)
        HandleSceneObject(*child, *factory.GetSubFactory(
                                      InspectorTitle("- {0} ({1})", child->name(), child->transform().children().size())));
}

// Unlike child objects, components are filled at once, so opening an object reads the fields of
// all its components.
void ObjectBrowserFoldout::HandleComponents(const Engine::GameObject& object, IElementFactory& factory) {
    Engine::ComponentCatalog& catalog = object.world().GetSystem<Engine::ComponentCatalog>();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Engine::Component& component = object.GetComponentAt(i);
        HandleComponent(component, *factory.GetSubFactory("[" + catalog.Describe(component).simpleName + "] (Component)"));
    }
}

// Adds the fields first, then the callable methods. A bool becomes a toggle, a float or int a
// slider, and any other kind a label that cannot be edited. Values are read here once; later edits
// go through the setter the catalog gives for the field.
void ObjectBrowserFoldout::HandleComponent(Engine::Component& component, IElementFactory& factory) {
    using Kind = Engine::ComponentCatalog::FieldKind;
    const Engine::ComponentCatalog::Listing& listing = component.world().GetSystem<Engine::ComponentCatalog>().Describe(component);
    Engine::Ref<Engine::Component> target(component);
    for (const auto& field : listing.fields) {
        if (field.kind == Kind::Bool) {
            // The setter is copied into the handler, which then needs nothing from the listing. It
            // takes a number, so true is written as 1.0 and false as 0.0, and any value but zero
            // shows as on. Without a setter the toggle is still shown but writes nothing.
            factory.AddToggle(field.name, [target, set = field.set](bool value) {
                if (Engine::Component* inspected = target.Get(); inspected != nullptr && set) set(*inspected, value ? 1.0 : 0.0);
            }, field.number(component) != 0.0);
        } else if (field.kind == Kind::Float || field.kind == Kind::Int) {
            // A field that names no range takes the bounds of a default Range.
            const Engine::ComponentCatalog::Range range = field.range.value_or(Engine::ComponentCatalog::Range{});
            // At the field's value (clamped) before the writing handler: opening never writes the component.
            auto slider = factory.GetSlider(field.name, range.min, range.max, static_cast<float>(field.number(component)));
            // Int fields share this handler, so the slider's float is passed on unrounded and the
            // conversion is left to the setter.
            slider->valueChanged().Add([target, set = field.set](float value) {
                if (Engine::Component* inspected = target.Get(); inspected != nullptr && set) set(*inspected, value);
            });
            factory.Add(slider);
        } else {
            factory.AddLabel(Engine::TextFormat::FormatComposite("{0}: {1}", field.name, field.text(component)));
        }
    }
    for (const auto& method : listing.methods) {
        // Keeps only what a bare button can call. A method with one parameter is skipped, as there
        // is nowhere to enter it, and so is one that returns a value, as there is nowhere to show
        // it.
        if (method.engineProvided || method.parameterCount > 0 || method.returnsValue || !method.invoke) continue;
        // The callable is copied like the setters above, and a press after the component is
        // destroyed does nothing.
        factory.AddButton(method.name, [target, invoke = method.invoke] {
            if (Engine::Component* inspected = target.Get()) invoke(*inspected);
        });
    }
}

}  // namespace Lumora::TesterGUI
