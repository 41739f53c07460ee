/*
 * Rebuilds the unit testers on each fill and adds their elements to the new factory's content. It
 * takes two passes: the first makes and constructs the testers from the type registry, the second
 * asks each for its element once the factory is stored. Without a registry or tester definition
 * the list stays empty and just the heading appears.
 */
#include "framework/modules/advertisements/tester_gui_foldouts/AdvertisementsFoldout.h"

#include "framework/modules/advertisements/AdvertisementsService.h"
#include "framework/modules/advertisements/tester_gui_foldouts/AdUnitTesterBase.h"
#include "framework/modules/advertisements_interface/AdTypeNames.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements::TesterGUI {

void AdvertisementsFoldout::FillContent(const std::shared_ptr<::Lumora::TesterGUI::IElementFactory>& newFactory) {
    subElements.clear();
    const Utility::ReflectionUtility* types = Core::Types();
    const Utility::TypeInfo* definition = types != nullptr ? types->GetType(TesterDefinition) : nullptr;
    if (definition != nullptr) {
        for (const Utility::TypeInfo* format : AdvertisementsService::GetAdResultTypes(*types)) {
            const std::string* named = format->Attribute(AdvertisementsService::AdUnitNameAttribute);
            const std::string unitName = named != nullptr ? *named : AdTypeNames::SimpleName(*format);
            const Utility::TypeInfo* closed = types->GetType(Utility::ReflectionUtility::ClosedGenericName(*definition, {format}));
            if (closed == nullptr) continue;
            auto tester = std::dynamic_pointer_cast<AdUnitTesterBase>(
                types->CreateInstance<::Lumora::TesterGUI::Advertisements::IVisualElement>(closed));
            if (!tester) continue;
            // Must come before GetVisualElement, as the tester was made without arguments. The
            // panel is passed weakly because it owns the testers.
            tester->Construct(weak_from_this(), unitName);
            subElements.push_back(tester);
        }
    }
    // Stored before the second pass, since testers reach it through Factory(). A null factory
    // still replaces the testers but shows nothing.
    factory = newFactory;
    if (!factory) return;
    factory->AddLabel("Available ad units:");
    for (const auto& element : subElements) {
        auto content = factory->Content();
        if (!content) continue;
        if (auto tree = element->GetVisualElement()) content->Add(tree);
    }
}

}  // namespace Lumora::Advertisements::TesterGUI
