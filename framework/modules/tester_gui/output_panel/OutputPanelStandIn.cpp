/*
 * Moves the injected factory into the panel and flips the flag that isSetUp reports; no element is
 * built here.
 */
#include "framework/modules/tester_gui/output_panel/OutputPanelStandIn.h"

namespace Lumora::TesterGUI::Output {

OutputPanelStandIn::OutputPanelStandIn(std::shared_ptr<IElementFactory> factory) : factory_(std::move(factory)) {}

void OutputPanelStandIn::Setup() { setUp_ = true; }

void OutputPanelStandIn::Teardown() { setUp_ = false; }

}  // namespace Lumora::TesterGUI::Output
