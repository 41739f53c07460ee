#pragma once
// RESTAURANT_UNDER_SANITIZERS is defined in a build with the address or
// undefined-behaviour sanitizer, where long simulated runs are skipped.
#if defined(__SANITIZE_ADDRESS__)
#define RESTAURANT_UNDER_SANITIZERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define RESTAURANT_UNDER_SANITIZERS 1
#endif
#endif
