/*
 * Pins down which addresses the tracking policy lets through and how it encodes and masks texts.
 * Each address is put to a policy without a host list and to one with a list, so a row shows
 * whether a refusal comes from the address itself or from the list.
 */
#include "framework/modules/cross_promotion/networking/TrackingUrlPolicy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Lumora::CrossPromo::TrackingUrlPolicy;

TEST(TrackingUrlPolicyTest, OnlySafeAddressesMayBeCalled) {
    // With no list set, any host passes, but the scheme and the form of the address still count.
    TrackingUrlPolicy open;
    TrackingUrlPolicy listed;
    // Letter case does not matter here, and a listed name also covers the hosts below it, such as
    // eu.track.example.com.
    listed.SetAllowedHosts({"Track.Example.com", "127.0.0.1"});
    const struct {
        const char* url;
        bool openAllows;
        bool listedAllows;
    } cases[] = {
        {"https://track.example.com/i?x=1", true, true},
        {"HTTPS://eu.TRACK.example.com/i", true, true},       // below a listed host, any case
        {"https://nottrack.example.com/i", true, false},      // not below: a longer name
        {"https://track.example.com.evil.io/i", true, false},
        {"https://other.example/i", true, false},             // an unlisted host
        {"http://127.0.0.1:8080/t", true, true},              // loopback may be plain
        {"http://localhost/t", true, false},
        {"http://tracker.example/t", false, false},
        {"file:///etc/passwd", false, false},
        {"intent://x#Intent;end", false, false},
        {"javascript:alert(1)", false, false},
        {"data:text/html,hi", false, false},
        {"market://details?id=x", false, false},
        {"https://user@track.example.com/", false, false},
        {"https:///path", false, false},
        {"https://track.example.com/a b", false, false},
        {"/relative/path", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(open.IsAllowed(c.url), c.openAllows);
        EXPECT_EQ(listed.IsAllowed(c.url), c.listedAllows);
    }
    EXPECT_EQ(open.RefusalReason("https://track.example.com/"), std::nullopt);
    EXPECT_NE(open.RefusalReason("https://user@h/"), std::nullopt);
}

TEST(TrackingUrlPolicyTest, EncodesAndMasksTexts) {
    EXPECT_EQ(TrackingUrlPolicy::PercentEncode("Pixel 7 Pro&x=1#"), "Pixel%207%20Pro%26x%3D1%23");
    // Letters, digits and - . _ ~ stay as they are; é turns into its two UTF-8 bytes, C3 and A9.
    EXPECT_EQ(TrackingUrlPolicy::PercentEncode("a-b.c_d~e/é"), "a-b.c_d~e%2F%C3%A9");
    // The first group is kept in its own letter case and three dots replace the rest; the text
    // around it stays.
    EXPECT_EQ(TrackingUrlPolicy::MaskIdentifiers("gaid=A1B2C3D4-1111-2222-3333-444455556666&z=00000000-0000-0000-0000-"
                                                 "000000000000"),
              "gaid=A1B2C3D4...&z=00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(TrackingUrlPolicy::MaskIdentifiers("{\"idfa\":\"a1b2c3d4-1111-2222-3333-444455556666\"}"),
              "{\"idfa\":\"a1b2c3d4...\"}");
    // Not GUID-shaped: too short, or part of a longer run of digits.
    EXPECT_EQ(TrackingUrlPolicy::MaskIdentifiers("a1b2c3d4-1111-2222-3333-44445555666"), "a1b2c3d4-1111-2222-3333-44445555666");
    // The leading 9 makes nine hex digits, and a match must not begin at the second of them.
    EXPECT_EQ(TrackingUrlPolicy::MaskIdentifiers("9a1b2c3d4-1111-2222-3333-444455556666"),
              "9a1b2c3d4-1111-2222-3333-444455556666");
}

}  // namespace
