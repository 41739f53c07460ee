#pragma once
#include <functional>

namespace Engine {
class MainThreadDispatcher;
}

namespace Lumora::Utility {

// Hands callbacks from other threads to the main thread: on the main thread
// a callback runs at once, elsewhere it is queued for the next frame. Bound to
// the world's dispatcher by the start-up hook; unbound, callbacks run where
// they are raised (with an error, once).
class MainThreadHandOff {
public:
    static void Bind(Engine::MainThreadDispatcher* dispatcher);
    static void ExecuteOnMainThread(std::function<void()> callback);
};

}  // namespace Lumora::Utility
