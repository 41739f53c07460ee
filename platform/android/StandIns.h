#pragma once

namespace Platform::Java {
class JavaBridge;
}

namespace Platform::Android {

// Registers every simulated publisher Java class on the bridge.
void RegisterStandIns(Java::JavaBridge& bridge);

}  // namespace Platform::Android
