/*
 * Checks the process-wide switch that decides whether Exceptions::Throw really throws or only logs
 * an error and tells the WouldThrow subscribers. Initialize takes the switch from the
 * throwExceptions leaf of a PropertyTree and follows that leaf until Deinitialize. The fixture
 * collects the messages of suppressed exceptions, so a test can tell the two outcomes apart.
 */
#include "framework/modules/foundation/Exceptions.h"

#include <gtest/gtest.h>

#include "tests/support/ThrowingExceptions.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/modules/foundation/PropertyTree.h"

namespace {

using Lumora::Exceptions;
using Lumora::PropertyTree;

class ExceptionsTest : public ::testing::Test {
protected:
    ExceptionsTest() {
        subscription = Exceptions::WouldThrow().Subscribe([this](const std::exception& e) { suppressed.push_back(e.what()); });
    }
    // The switch outlives Deinitialize: leave it off for the next test.
    ~ExceptionsTest() override { Testing::ThrowingExceptions off(false); }

    Engine::Testing::LogCapture log;
    std::vector<std::string> suppressed;
    // Declared after suppressed, so it is destroyed first, while the list its callback writes to
    // still exists.
    Engine::Subscription subscription;
};

TEST_F(ExceptionsTest, BeforeStartUpNothingIsThrown) {
    EXPECT_NO_THROW(Exceptions::Throw(std::runtime_error("early")));
    EXPECT_EQ(suppressed, (std::vector<std::string>{"early"}));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "Exception has not been thrown! early"), 1u);
}

TEST_F(ExceptionsTest, TheDiagnosticsLeafIsFollowedLive) {
    PropertyTree diagnostics;
    auto leaf = diagnostics.AddProperty("throwExceptions", "False");
    Exceptions::Initialize(&diagnostics);
    EXPECT_NO_THROW(Exceptions::Throw(std::logic_error("quiet")));
    EXPECT_EQ(suppressed.size(), 1u);
    // Letter case does not matter: "TRUE" switches throwing on.
    leaf->SetValue("TRUE");
    EXPECT_THROW(Exceptions::Throw(std::logic_error("loud")), std::logic_error);
    // A text other than true counts as off and is not an error.
    leaf->SetValue("yes");
    EXPECT_NO_THROW(Exceptions::Throw(std::logic_error("quiet again")));
    EXPECT_EQ(suppressed.size(), 2u);
    Exceptions::Deinitialize();
    // The switch keeps the off state it had from "yes", so this change has no effect.
    leaf->SetValue("true");  // no longer watched
    EXPECT_NO_THROW(Exceptions::Throw(std::logic_error("after shutdown")));
}

TEST_F(ExceptionsTest, AMissingTreeOrLeafMeansThrow) {
    PropertyTree empty;
    // A null tree and a tree without the leaf both switch throwing on.
    for (const PropertyTree* tree : std::vector<const PropertyTree*>{nullptr, &empty}) {
        Exceptions::Initialize(tree);
        EXPECT_THROW(Exceptions::Throw(std::invalid_argument("x")), std::invalid_argument);
    }
    // Stopping the watch leaves the switch as it was.
    Exceptions::Deinitialize();
    EXPECT_THROW(Exceptions::Throw(std::invalid_argument("still")), std::invalid_argument);
    // An exception that is really thrown is not announced to the WouldThrow subscribers.
    EXPECT_TRUE(suppressed.empty());
}

}  // namespace
