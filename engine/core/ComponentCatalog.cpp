/*
 * Builds and hands out the per-class listings that tools read. The constructor registers three
 * engine components through the builder, whose accessors become callable fields and methods.
 * Describe looks a listing up by the component's run-time class and makes a minimal one on the
 * first request for an unknown class. Both ways go through Fresh, so a listing holds the two base
 * methods before anything else is added.
 */
#include "engine/core/ComponentCatalog.h"

#include <cstdio>

#include "engine/fx/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavAgent.h"
#include "engine/spline/SplineFollower.h"
#include "engine/text/NumberFormat.h"

namespace Engine {

namespace {

// Two decimals per axis, as in "(1.00, 2.50, 0.00)"; snprintf cuts off text that would overrun the
// buffer.
std::string InspectedVectorText(Vector3 v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buffer;
}

}  // namespace

ComponentCatalog::ComponentCatalog(World& world) : WorldSystem(world) {
    Register<NavAgent>()
        .Value("speed", &NavAgent::speed, &NavAgent::SetSpeed)
        .Value("acceleration", &NavAgent::acceleration, &NavAgent::SetAcceleration)
        .Value("stoppingDistance", &NavAgent::stoppingDistance, &NavAgent::SetStoppingDistance)
        .Value("isStopped", &NavAgent::isStopped, &NavAgent::SetIsStopped)
        .Value("updateRotation", &NavAgent::updateRotation, &NavAgent::SetUpdateRotation)
        .Other("destination", [](const NavAgent& a) { return InspectedVectorText(a.destination()); })
        .Other("velocity", [](const NavAgent& a) { return InspectedVectorText(a.velocity()); })
        .Method("SetDestination", &NavAgent::SetDestination)
        .Method("Warp", &NavAgent::Warp)
        .Method("ResetPath", &NavAgent::ResetPath)
        .Method("remainingDistance", &NavAgent::remainingDistance);
    Register<AudioSource>()
        .Other("clip", [](const AudioSource& s) { return s.clip(); })
        .Value("volume", &AudioSource::volume, &AudioSource::SetVolume, Range{0.0f, 1.0f})
        .Value("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Value("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Value("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("PlayOneShot", &AudioSource::PlayOneShot)
        .Method("isPlaying", &AudioSource::isPlaying)
        .Method("ClearRecord", &AudioSource::ClearRecord);
    Register<SplineFollower>()
        .Value("speed", &SplineFollower::speed, &SplineFollower::SetSpeed)
        .Value("follow", &SplineFollower::follow, &SplineFollower::SetFollow)
        .Other("lookAt", [](const SplineFollower& f) {
            // Any value other than Forward reads as "None".
            return std::string(f.lookAt() == SplineFollower::LookAt::Forward ? "Forward" : "None");
        })
        .Method("GetPercent", &SplineFollower::GetPercent)
        .Method("SetPercent", &SplineFollower::SetPercent)
        .Method("Restart", &SplineFollower::Restart);
}

const ComponentCatalog::Listing& ComponentCatalog::Describe(const Component& component) {
    // typeid of a polymorphic reference gives the dynamic class, so a class derived from a
    // registered one gets its own listing, not its base's.
    const std::type_index type(typeid(component));
    if (auto found = listings_.find(type); found != listings_.end()) return found->second;
    return Fresh(type, SimpleName(component.typeName()));
}

ComponentCatalog::Listing& ComponentCatalog::Fresh(std::type_index type, std::string simpleName) {
    // Map nodes stay put when others are added, so references held by builders and by callers of
    // Describe remain valid.
    Listing& listing = listings_[type];
    // Registering a class again empties the same entry, so old fields and methods are not doubled.
    listing = Listing{};
    listing.simpleName = std::move(simpleName);
    AppendBaseMethods(listing);
    return listing;
}

void ComponentCatalog::AppendBaseMethods(Listing& listing) const {
    Method stop;
    stop.name = StopRoutinesMethod;
    // Builder methods are inserted before the first entry with this flag, which keeps these two
    // last, and Base skips flagged entries so they are not copied twice.
    stop.engineProvided = true;
    stop.invoke = [](Component& c) { c.StopAllRoutines(); };
    Method cancel;
    cancel.name = CancelDelayedCallsMethod;
    cancel.engineProvided = true;
    cancel.invoke = [](Component& c) { c.CancelInvoke(); };
    listing.methods.push_back(std::move(stop));
    listing.methods.push_back(std::move(cancel));
}

std::string ComponentCatalog::SimpleName(std::string_view qualifiedName) {
    // Template arguments may hold "::" too: cut them off first.
    const std::string_view plain = qualifiedName.substr(0, qualifiedName.find('<'));
    // "Game::Box<Game::Item>" was cut to "Game::Box", giving "Box"; searching the whole name would
    // have found the colons inside the brackets. A name without colons is returned as it is.
    const std::size_t colons = plain.rfind("::");
    return std::string(colons == std::string_view::npos ? plain : plain.substr(colons + 2));
}

// As a non-template, this overload wins over the integral template for bool, which would otherwise
// print 1 or 0.
std::string ComponentCatalog::NumberText(bool value) { return value ? "True" : "False"; }
std::string ComponentCatalog::NumberText(float value) { return TextFormat::RoundTrip(value); }
std::string ComponentCatalog::NumberText(double value) { return TextFormat::RoundTrip(value); }

}  // namespace Engine
