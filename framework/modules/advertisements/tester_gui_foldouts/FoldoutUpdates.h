#pragma once
#include "engine/core/Subscription.h"
#include "engine/docui/Foldout.h"
#include "framework/modules/tester_gui_interface/IElementFactory.h"

namespace Lumora::Advertisements::TesterGUI {

// The tester GUI's builder, as the ad panels name it beside their own namespace.
using ElementFactoryContract = ::Lumora::TesterGUI::IElementFactory;

// The `update` switch of a unit tester's sub-panel: once attached, it follows
// whether the parent foldout is open.
class FoldoutUpdates {
public:
    bool update = true;

    void AttachToFoldoutWIthUpdates(Engine::DocUi::Foldout& parent) {
        update = true;
        parentOpen = parent.valueChanged().Subscribe([this](bool open) { update = open; });
    }

private:
    Engine::Subscription parentOpen;
};

}  // namespace Lumora::Advertisements::TesterGUI
