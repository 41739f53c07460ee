/*
 * Hands each frame's update to ThreadUtility, which runs the callbacks awaiting the main thread.
 */
#include "framework/modules/services_facade/RemoteConfigWaitPump.h"

#include "framework/modules/foundation/ThreadUtility.h"

namespace Lumora {

void RemoteConfigWaitPump::Update() { Utility::ThreadUtility::InvokeAwaitingCallbacks(); }

}  // namespace Lumora
