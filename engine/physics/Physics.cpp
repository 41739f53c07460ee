#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>

#include "engine/core/ComponentSnapshot.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/ITriggerHandler.h"

namespace Engine {

void Physics::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::AfterTime) EvaluateTriggers();
}

void Physics::Register(Collider& collider) {
    if (collider.slot_ != Collider::kNoSlot) return;
    collider.slot_ = live_.size();
    live_.push_back(&collider);
}

void Physics::Unregister(Collider& collider) {
    const std::size_t slot = collider.slot_;
    if (slot == Collider::kNoSlot || slot >= live_.size() || live_[slot] != &collider) return;
    live_[slot] = live_.back();
    live_[slot]->slot_ = slot;
    live_.pop_back();
    collider.slot_ = Collider::kNoSlot;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                           QueryTriggers triggers) const {
    return Nearest(live_, ray, maxDistance, [&](Collider* collider) -> Entry {
        if ((layerMask & (1u << static_cast<unsigned>(collider->layer()))) == 0) return {collider, std::nullopt};
        if (triggers == QueryTriggers::Ignore && collider->isTrigger()) return {collider, std::nullopt};
        return {collider, collider->RayEntry(ray)};
    });
}

void Physics::EvaluateTriggers() {
    ++check_;
    pending_.clear();
    // World boxes once per check: they reject most pairs before the exact shape test.
    boxes_.clear();
    for (Collider* collider : live_) boxes_.push_back(collider->bounds());
    for (std::size_t i = 0; i < live_.size(); ++i) {
        Collider* a = live_[i];
        if (!a->isTrigger()) continue;
        // A copy the loop keeps in registers: the calls below make the compiler read the list's again.
        const Bounds box = boxes_[i];
        const Bounds* boxes = boxes_.data();
        for (std::size_t j = 0, n = live_.size(); j < n; ++j) {
            // The boxes first: they sit side by side, the colliders all over memory.
            if (j == i || !box.Intersects(boxes[j])) continue;
            Collider* b = live_[j];
            if (b->isTrigger() && j < i) continue;  // each trigger pair once
            if (&a->gameObject() == &b->gameObject()) continue;
            const bool exact = a->shape() == Collider::Shape::Box && b->shape() == Collider::Shape::Box;
            if (!exact && !a->Overlaps(*b)) continue;
            PairKey key = a < b ? PairKey{a, b} : PairKey{b, a};
            auto [it, inserted] = contacts_.try_emplace(key);
            // A pair left by a freed collider whose address was reused is a new contact.
            const bool stale = !inserted && !((it->second.a.Get() == a && it->second.b.Get() == b) ||
                                              (it->second.a.Get() == b && it->second.b.Get() == a));
            if (inserted || stale) {
                // Sides are kept in the order found (registration order), never by address,
                // so who hears first does not depend on memory layout.
                it->second.a = Ref<Collider>(a);
                it->second.b = Ref<Collider>(b);
                pending_.push_back({Notice::Enter, it->second.a, it->second.b});
            }
            it->second.seenAt = check_;
        }
    }
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        Collider* a = it->second.a.Get();
        Collider* b = it->second.b.Get();
        const bool alive = a != nullptr && b != nullptr && a->IsLive() && b->IsLive();
        if (alive && it->second.seenAt == check_) {
            ++it;
            continue;
        }
        pending_.push_back({Notice::Exit, it->second.a, it->second.b});
        it = contacts_.erase(it);
    }
    // Handlers run after the bookkeeping, so they may move, enable or destroy colliders freely.
    std::vector<Pending> batch;
    batch.swap(pending_);
    // Exits first: a collider that left one volume and entered another hears it in that order.
    for (const Notice pass : {Notice::Exit, Notice::Enter}) {
        for (const Pending& p : batch) {
            if (p.notice != pass) continue;
            Collider* a = p.a.Get();
            Collider* b = p.b.Get();
            if (a == nullptr || b == nullptr) continue;  // a destroyed side has nothing left to tell or show
            Notify(p.notice, *a, *b);
            if (p.b.Get() != nullptr && p.a.Get() != nullptr) Notify(p.notice, *b, *a);
        }
    }
    batch.clear();
    pending_.swap(batch);
}

void Physics::Notify(Notice notice, Collider& self, Collider& other) {
    GameObject& object = self.gameObject();
    if (!object.activeInHierarchy() || object.isDestroying()) return;
    // The handlers of this moment, as GetComponents lists them.
    const Detail::ComponentSnapshot<ITriggerHandler> handlers(object);
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        ITriggerHandler* handler = handlers[i];
        auto* component = dynamic_cast<Component*>(handler);
        if (component == nullptr || !component->isActiveAndEnabled()) continue;
        try {
            if (notice == Notice::Enter) {
                handler->OnTriggerEnter(other);
            } else {
                handler->OnTriggerExit(other);
            }
        } catch (const std::exception& error) {
            Log::Exception(error, object.name());
        }
    }
}

}  // namespace Engine
