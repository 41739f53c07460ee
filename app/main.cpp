#include "engine/log/Log.h"

int main() {
    Engine::Log::Info("restaurant: starting");
    return 0;
}
