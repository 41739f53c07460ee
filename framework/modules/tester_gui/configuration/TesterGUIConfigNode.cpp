/*
 * Decides whether the overlay opens at start and finds the config node in force. The checks run by
 * rank: disableTesterGUI beats showOnStartup, and the remembered state counts only when neither
 * has decided.
 */
#include "framework/modules/tester_gui/configuration/TesterGUIConfigNode.h"

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::TesterGUI::Configuration {

bool TesterGUIConfigNode::ShouldShowOnStart() const {
    if (generalConfiguration.disableTesterGUI) return false;
    if (generalConfiguration.showOnStartup) return true;
    Engine::World* world = ::Core::World();
    if (world == nullptr || !generalConfiguration.rememberStateBetweenSessions) return false;
    const Engine::Prefs& prefs = world->prefs();
    // Anything but a stored 1 reads as closed.
    return prefs.HasKey(VisibilityPrefsKey) && prefs.GetInt(VisibilityPrefsKey) == 1;
}

std::shared_ptr<TesterGUIConfigNode> TesterGUIConfigNode::Current() {
    auto config = ::Core::Config();
    auto node = config ? config->GetConfigNode<TesterGUIConfigNode>(ConfigKey) : nullptr;
    // Without a configuration or a node in it, each call makes a new default node, so a change to
    // one is not seen through the next.
    return node ? node : std::make_shared<TesterGUIConfigNode>();
}

}  // namespace Lumora::TesterGUI::Configuration
