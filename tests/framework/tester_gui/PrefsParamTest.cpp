/*
 * Checks how single preference values read from and write to the key-value store under keys
 * prefixed with TesterGuiPrefs_. Each test runs the packaged framework on a store kept in a file,
 * then works a param object and the raw store side by side, so that caching, text format and write
 * counts show up as differences between the two. A param keeps the value it has read, which is why
 * the tests build a new object whenever they want the store's present content. Store, log and
 * device come from the shared world fixture.
 */
#include "framework/modules/tester_gui/configuration/PrefsParam.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Prefs.h"
#include "framework/modules/tester_gui/configuration/PrefsToggle.h"
#include "tests/support/TesterPanelWorld.h"

namespace {

using Lumora::TesterGUI::Configuration::BoolParam;
using Lumora::TesterGUI::Configuration::FloatParam;
using Lumora::TesterGUI::Configuration::PrefsToggle;
using Lumora::TesterGUI::Configuration::StringParam;

constexpr const char* kParseError = "[TesterGUI:PrefsParam] Failed to parse stored value for key";

class PrefsParamTest : public TestSupport::TesterPanelWorld {
protected:
    // The store has to be in place before StartPackaged, so that the framework starts on it.
    void SetUp() override {
        // A store on disk: its saves are numbered, so a test can tell whether one happened.
        world.SetPrefs(Engine::Prefs::OpenFile(world.temporaryRoot() / "prefs.db"));
        StartPackaged();
    }
    Engine::Prefs& prefs() { return world.prefs(); }
};

TEST_F(PrefsParamTest, AFloatIsReadOnceAndOnlyAChangedValueIsStoredAndSaved) {
    FloatParam dpi("TESTERGUI_DPI", 160.0f);
    EXPECT_FLOAT_EQ(dpi.Value(), 160.0f);
    EXPECT_FALSE(dpi.HasValue());

    // Save returns a running number and counts itself. If SetValue saves once in between, the next
    // call returns before + 2; if nothing was saved, it returns just one more.
    const auto before = prefs().Save();
    dpi.SetValue(200.0f);
    EXPECT_EQ(prefs().GetString("TesterGuiPrefs_TESTERGUI_DPI"), "200");
    EXPECT_TRUE(dpi.HasValue());
    EXPECT_EQ(prefs().Save(), before + 2) << "one save of its own";

    const auto afterWrite = prefs().Save();
    dpi.SetValue(200.0f);
    EXPECT_EQ(prefs().Save(), afterWrite + 1) << "an equal value saves nothing";

    // Read once: a later write behind its back is not seen, and an equal write stays a no-op.
    prefs().SetString("TesterGuiPrefs_TESTERGUI_DPI", "120");
    EXPECT_FLOAT_EQ(dpi.Value(), 200.0f);
    dpi.SetValue(200.0f);
    EXPECT_EQ(prefs().GetString("TesterGuiPrefs_TESTERGUI_DPI"), "120");
    EXPECT_FLOAT_EQ(FloatParam("TESTERGUI_DPI", 160.0f).Value(), 120.0f) << "a new object reads the store";

    // The invariant text whatever the device's culture.
    world.device().SetLocale("de-DE");
    FloatParam split("TESTERGUI_LAYOUT", 34.0f);
    split.SetValue(0.25f);
    EXPECT_EQ(prefs().GetString("TesterGuiPrefs_TESTERGUI_LAYOUT"), "0.25");
    EXPECT_FLOAT_EQ(FloatParam("TESTERGUI_LAYOUT").Value(), 0.25f);
}

TEST_F(PrefsParamTest, StoredTextsReadOrFallBackToTheDefaultWithOneErrorAndStayStored) {
    struct TextCase {
        const char* what;
        const char* stored;
        bool isBool;
        // An unreadable text yields the default, which the loop sets to true for bools and 7 for
        // floats. So "yes" expects 1 and "nan" expects 7, while 1e39 fails because a float ends
        // near 3.4e38.
        float expected;  // for a bool: 1 true, 0 false
        bool readable;
    };
    const TextCase cases[] = {
        {"True", "True", true, 1, true},
        {"trimmed, any case", " true ", true, 1, true},
        {"False", "False", true, 0, true},
        {"no boolean word", "yes", true, 1, false},
        {"a float", "0.25", false, 0.25f, true},
        {"not a number", "nan", false, 7, false},
        {"beyond a float", "1e39", false, 7, false},
        {"no number at all", "wide", false, 7, false},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        prefs().SetString("TesterGuiPrefs_value", c.stored);
        // A new param for each case, since an existing one would keep the value of the case
        // before.
        const float read = c.isBool ? (BoolParam("value", true).Value() ? 1.0f : 0.0f) : FloatParam("value", 7.0f).Value();
        EXPECT_FLOAT_EQ(read, c.expected);
        EXPECT_EQ(log.CountContaining(Engine::LogType::Error, kParseError), c.readable ? 0u : 1u);
        if (!c.readable) {
            // The message has to carry the full key and the rejected text, for example
            // TesterGuiPrefs_value=yes.
            EXPECT_TRUE(log.Contains(std::string("TesterGuiPrefs_value=") + c.stored + " with exception '"));
            EXPECT_TRUE(log.Contains("will dissapear when new values are serialized"));
        }
        EXPECT_EQ(prefs().GetString("TesterGuiPrefs_value"), c.stored) << "the entry waits for the next write";
    }
}

TEST_F(PrefsParamTest, AStringWithoutValueAlwaysWritesAndAToggleSharesItsBoolEntry) {
    StringParam none("FoldoutPref");
    EXPECT_EQ(none.Value(), "");
    // Value() gives "" both for a missing value and for an empty default, so only the write tells
    // them apart: the first stores an entry, the second sees an equal value and does nothing.
    none.SetValue("");
    EXPECT_TRUE(prefs().HasKey("TesterGuiPrefs_FoldoutPref")) << "no value never equals, even the empty text";
    StringParam empty("Other", "");
    empty.SetValue("");
    EXPECT_FALSE(prefs().HasKey("TesterGuiPrefs_Other")) << "an empty default is a value";

    int changes = 0;
    BoolParam mute("Mute", false);
    mute.onChanged = [&] { ++changes; };
    PrefsToggle toggle("Mute", false);
    EXPECT_FALSE(toggle.value());
    toggle.SetValue(true);
    EXPECT_EQ(prefs().GetString("TesterGuiPrefs_Mute"), "True");
    EXPECT_TRUE(BoolParam("Mute", false).Value());
    EXPECT_TRUE(PrefsToggle("Mute", false).value()) << "a new toggle starts at the stored value";
    // The toggle wrote through an object of its own, so mute still holds false and its onChanged
    // has not run. Setting true is therefore a change for mute, although the store already says
    // True.
    mute.SetValue(true);
    EXPECT_EQ(changes, 1) << "its own stale false differs: it writes and tells";
}

}  // namespace
