/*
 * Supplies small tool panels that each show one behaviour: plain content, a throwing constructor,
 * hidden by attribute, start and stop hooks, no content, and a fill that fails halfway. Most build
 * on one labelled panel and differ only in name or in the step that goes wrong. Two functions
 * register them with the reflection utility, one set for discovery and one for binding, so a test
 * passes the function it needs to the framework's start. The hook panels report into one shared
 * call list, which tests can read back.
 */
#pragma once
// Tool panels of the tests' own, registered after the framework's types, as
// another module's panels would be.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/foundation/TypeRegistration.h"
#include "framework/modules/tester_gui_interface/DefaultVisibilityAttribute.h"
#include "framework/modules/tester_gui_interface/IStartOnTesterGUIServiceInitialize.h"
#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace TesterGUIProbes {

using Lumora::TesterGUI::IElementFactory;
using Lumora::TesterGUI::ITesterGUIFoldout;

// What the probes were asked, in order (one test at a time).
inline std::vector<std::string>& ProbeCalls() {
    // One list for the whole test program, as the function is inline and its static is shared by
    // all files that include it. Nothing here empties it, so entries of an earlier test in the
    // same process stay until a test clears them.
    static std::vector<std::string> calls;
    return calls;
}

class LabelProbe : public ITesterGUIFoldout {
public:
    explicit LabelProbe(std::string name = "Probe") : name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    void FillContent(const std::shared_ptr<IElementFactory>& factory) override { factory->AddLabel(name_ + " content"); }

private:
    std::string name_;
};

struct ThrowingProbePanel : LabelProbe {
    // The throw comes after the LabelProbe part is built, so no finished object ever exists and
    // Name() can't be asked of it.
    ThrowingProbePanel() : LabelProbe("Throwing") { throw std::runtime_error("boom"); }
};
// Hidden by its own attribute, and by its base's.
struct HiddenProbeA : LabelProbe {
    HiddenProbeA() : LabelProbe("Hidden A") {}
};
struct HiddenProbeBase : LabelProbe {
    using LabelProbe::LabelProbe;
};
// Carries no visibility attribute in its registration; the "false" stands on HiddenProbeBase
// alone.
struct HiddenProbeB : HiddenProbeBase {
    HiddenProbeB() : HiddenProbeBase("Hidden B") {}
};
// The number makes each instance a type of its own, with its own registration and its own log
// entries: HookProbe<2> is named "Hook 2" and reports "init 2" and "deinit 2".
template <int N>
struct HookProbe : LabelProbe, Lumora::TesterGUI::IStartOnTesterGUIServiceInitialize {
    HookProbe() : LabelProbe("Hook " + std::to_string(N)) {}
    void OnInitialize() override { ProbeCalls().push_back("init " + std::to_string(N)); }
    void OnDeinitialize() override { ProbeCalls().push_back("deinit " + std::to_string(N)); }
};
struct EmptyProbePanel : ITesterGUIFoldout {
    std::string Name() const override { return "Empty"; }
    void FillContent(const std::shared_ptr<IElementFactory>&) override {}
};
struct ThrowingFillPanel : ITesterGUIFoldout {
    std::string Name() const override { return "Throwing Fill"; }
    void FillContent(const std::shared_ptr<IElementFactory>& factory) override {
        // The label goes in before the throw, so the caller is left with partly filled content and
        // not with an empty panel.
        factory->AddLabel("half");
        throw std::runtime_error("fill failed");
    }
};

// Declares the foldout interface as a base and hands the builder back, so that callers can chain
// attributes or further bases.
template <class T>
Lumora::Utility::TypeBuilder<T> RegisterProbe(Lumora::Utility::ReflectionUtility& types, const std::string& name) {
    auto builder = Lumora::Utility::RegisterType<T>(types, "Probe." + name, "Probe.Panels");
    builder.template Base<ITesterGUIFoldout>();
    return builder;
}

// The panels of the discovery tests.
inline void RegisterDiscoveryProbes(Lumora::Utility::ReflectionUtility& types) {
    using Lumora::TesterGUI::DefaultVisibilityAttribute;
    RegisterProbe<ThrowingProbePanel>(types, "ThrowingProbePanel");
    RegisterProbe<HiddenProbeA>(types, "HiddenProbeA").Attribute(DefaultVisibilityAttribute::Name, "false");
    RegisterProbe<HiddenProbeBase>(types, "HiddenProbeBase").Abstract().Attribute(DefaultVisibilityAttribute::Name, "false");
    // Registered without RegisterProbe, which would name ITesterGUIFoldout as a direct base. Here
    // the interface is reached only through HiddenProbeBase.
    Lumora::Utility::RegisterType<HiddenProbeB>(types, "Probe.HiddenProbeB", "Probe.Panels").Base<HiddenProbeBase>();
    RegisterProbe<HookProbe<1>>(types, "HookProbeOne").Base<Lumora::TesterGUI::IStartOnTesterGUIServiceInitialize>();
    RegisterProbe<HookProbe<2>>(types, "HookProbeTwo").Base<Lumora::TesterGUI::IStartOnTesterGUIServiceInitialize>();
}

// The panels of the binding tests.
inline void RegisterBindingProbes(Lumora::Utility::ReflectionUtility& types) {
    RegisterProbe<EmptyProbePanel>(types, "EmptyProbePanel");
    RegisterProbe<ThrowingFillPanel>(types, "ThrowingFillPanel");
}

}  // namespace TesterGUIProbes
