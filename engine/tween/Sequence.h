#pragma once
#include <functional>

#include "engine/core/InlineFunction.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Handle to a sequence. Tweens added to it leave the world's list: the
// sequence plays them from its own timeline (they cannot be killed alone).
class Sequence : public Tween {
public:
    Sequence() = default;
    using Tween::Tween;

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the last thing added.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback fn);
    Sequence& InsertCallback(float atSeconds, Callback fn);
};

}  // namespace Engine
