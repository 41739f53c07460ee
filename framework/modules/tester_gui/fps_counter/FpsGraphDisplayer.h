#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/imgui/GuiStyle.h"
#include "engine/math/Rect.h"
#include "engine/media/Texture.h"
#include "framework/modules/tester_gui/configuration/FPSCounterSettings.h"
#include "framework/modules/tester_gui/fps_counter/FrameTimeBuffer.h"

namespace Engine {
class World;
}

namespace Lumora::TesterGUI::FpsCounter {

// Paints the recent frame times as a bar graph into a small texture (one
// column per sample, at most one repaint per refresh interval of real time)
// and draws it with two lines of figures in the GUI pass.
class FpsGraphDisplayer {
public:
    using Color32 = Configuration::FPSCounterSettings::Color32;
    static constexpr float specialMarkerValue = FrameTimeBuffer::MarkerValue;
    static constexpr float averageWeight = 0.1f;
    static constexpr float maxFrameTime = 0.1f;
    static constexpr float minFrameTime = 1.0f / 90.0f;

    // The settings' sizes must lie in their bounds (the service holds them there).
    FpsGraphDisplayer(std::shared_ptr<Configuration::FPSCounterSettings> settings,
                      std::shared_ptr<FrameTimeBuffer> buffer, Engine::World& world);

    // The edges as fractions of the screen, y from the top; each set recomputes the rectangle.
    float XStart() const { return xStart; }
    float XEnd() const { return xEnd; }
    float YStart() const { return yStart; }
    float YEnd() const { return yEnd; }
    void SetXStart(float value);
    void SetXEnd(float value);
    void SetYStart(float value);
    void SetYEnd(float value);
    // All four, with one recomputation.
    void SetEdges(float newXStart, float newXEnd, float newYStart, float newYEnd);
    // x, y, width, height; in screen pixels unless normalized.
    void SetRect(const Engine::Rect& rect, bool normalized);

    float Opacity() const { return settings->opacity; }
    // Stored in the settings; the picture is prepared again.
    void SetOpacity(float value);

    void RedrawTexture();
    void OnGUI();

    const std::shared_ptr<Engine::Texture>& texture() const { return texture_; }
    // In GUI space: pixels from the top-left corner.
    const Engine::Rect& currentRect() const { return currentRect_; }
    const std::array<std::string, 2>& stats() const { return stats_; }
    float averageTime() const { return averageTime_; }

private:
    void RecalculateRect();
    void PrepareTexture();
    void UpdateFigures();
    Color32 Scaled(const Configuration::ConfigColor& color) const;
    void FillColumn(int x, int rows, Color32 color);
    void AppendMs(std::string& out, float seconds) const;
    void AppendFps(std::string& out, float seconds) const;

    std::shared_ptr<Configuration::FPSCounterSettings> settings;
    std::shared_ptr<FrameTimeBuffer> buffer;
    Engine::World* world_;
    std::shared_ptr<Engine::Texture> texture_;
    std::vector<Color32> mPixelsBg;
    std::vector<Color32> mPixels;
    double lastRefresh = 0.0;
    float timeToPixelRatio = 1.0f;
    Engine::Rect currentRect_;
    // The screen the rectangle was computed for.
    int rectScreenWidth_ = 0;
    int rectScreenHeight_ = 0;
    float xStart = 0.0f;
    float xEnd = 0.0f;
    float yStart = 0.0f;
    float yEnd = 0.0f;
    Color32 plotColor{};
    Color32 markerColor{};
    std::optional<Engine::GuiStyle> labelStyle;
    float averageTime_ = 0.0f;
    std::array<std::string, 2> stats_;
};

}  // namespace Lumora::TesterGUI::FpsCounter
