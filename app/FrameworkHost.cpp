/*
 * Ties the framework's start and quit to this object's lifetime by forwarding to FrameworkBoot.
 */
#include "app/FrameworkHost.h"

#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/FrameworkBoot.h"

namespace App {

FrameworkHost::FrameworkHost(Engine::World& world) : world_(world) { Lumora::FrameworkBoot::AfterFirstSceneLoaded(world); }

// Uses the reference kept by the constructor, so the world must outlive this host.
FrameworkHost::~FrameworkHost() { Lumora::FrameworkBoot::Quit(world_); }

bool FrameworkHost::IsStarting() const { return Core::IsInitializing(); }

void FrameworkHost::LetStartAnswersArrive() { Lumora::FrameworkBoot::LetStartAnswersArrive(world_); }

}  // namespace App
