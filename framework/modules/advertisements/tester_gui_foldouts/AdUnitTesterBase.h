#pragma once
#include <memory>
#include <string>

#include "framework/modules/advertisements/tester_gui_foldouts/IVisualElement.h"

namespace Lumora::Advertisements::TesterGUI {

class AdvertisementsFoldout;

// What the "Advertisements Tester" panel knows of the unit tester it makes
// for each format through the registry: made without arguments, then given
// its source panel and unit name (the tester's construction).
class AdUnitTesterBase : public virtual ::Lumora::TesterGUI::Advertisements::IVisualElement {
public:
    virtual void Construct(std::weak_ptr<const AdvertisementsFoldout> source, std::string unitName) = 0;
};

}  // namespace Lumora::Advertisements::TesterGUI
