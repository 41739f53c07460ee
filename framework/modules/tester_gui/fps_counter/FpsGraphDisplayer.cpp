/*
 * Turns the ring of frame times into a picture and two lines of text, and draws both over the
 * game. PrepareTexture builds the background and the colours, and runs again when the opacity
 * changes. RedrawTexture, called once per update while visible, copies that background, paints a
 * bar or marker per sample and uploads the result; it also refreshes the figures. OnGUI only draws
 * what the last repaint left. The position is kept as screen fractions, from which RecalculateRect
 * derives the pixels.
 */
#include "framework/modules/tester_gui/fps_counter/FpsGraphDisplayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/imgui/Gui.h"
#include "engine/time/Time.h"

namespace Lumora::TesterGUI::FpsCounter {

using Configuration::ConfigColor;
using Configuration::FPSCounterSettings;

namespace {

constexpr FpsGraphDisplayer::Color32 FpsGraphSecondLastColumnGrey{128, 128, 128, 128};
// Long enough for both figure lines, so repaints write into kept capacity.
constexpr std::size_t FpsGraphStatsCapacity = 96;

}  // namespace

// Turns the initial rectangle's position and size into edges, then prepares the background so that
// the first repaint has something to copy.
FpsGraphDisplayer::FpsGraphDisplayer(std::shared_ptr<FPSCounterSettings> settingsIn,
                                     std::shared_ptr<FrameTimeBuffer> bufferIn, Engine::World& world)
    : settings(std::move(settingsIn)), buffer(std::move(bufferIn)), world_(&world) {
    for (std::string& line : stats_) line.reserve(FpsGraphStatsCapacity);
    const auto& rect = settings->initialRectNormalized;
    xStart = rect.x;
    xEnd = rect.x + rect.width;
    yStart = rect.y;
    yEnd = rect.y + rect.height;
    RecalculateRect();
    PrepareTexture();
}

void FpsGraphDisplayer::SetXStart(float value) {
    xStart = value;
    RecalculateRect();
}
void FpsGraphDisplayer::SetXEnd(float value) {
    xEnd = value;
    RecalculateRect();
}
void FpsGraphDisplayer::SetYStart(float value) {
    yStart = value;
    RecalculateRect();
}
void FpsGraphDisplayer::SetYEnd(float value) {
    yEnd = value;
    RecalculateRect();
}

void FpsGraphDisplayer::SetEdges(float newXStart, float newXEnd, float newYStart, float newYEnd) {
    xStart = newXStart;
    xEnd = newXEnd;
    yStart = newYStart;
    yEnd = newYEnd;
    RecalculateRect();
}

// Pixels are divided by the current screen size: on a 1920 wide screen, x 192 and width 960 give
// the edges 0.1 and 0.6.
void FpsGraphDisplayer::SetRect(const Engine::Rect& rect, bool normalized) {
    Engine::Rect r = rect;
    if (!normalized) {
        const float w = static_cast<float>(world_->device().ScreenWidth());
        const float h = static_cast<float>(world_->device().ScreenHeight());
        r = {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
    }
    SetEdges(r.x, r.x + r.width, r.y, r.y + r.height);
}

void FpsGraphDisplayer::SetOpacity(float value) {
    settings->opacity = value;
    PrepareTexture();
}

// Sorts each pair of edges, so crossed ones still give a positive size. On 1920x1080 the edges
// 0.025-0.98 and 0.01-0.12 give about x 48, y 10.8, width 1833.6 and height 118.8. The screen size
// is remembered for the comparison in OnGUI.
void FpsGraphDisplayer::RecalculateRect() {
    rectScreenWidth_ = world_->device().ScreenWidth();
    rectScreenHeight_ = world_->device().ScreenHeight();
    const float w = static_cast<float>(rectScreenWidth_);
    const float h = static_cast<float>(rectScreenHeight_);
    const float left = std::min(xStart, xEnd);
    const float top = std::min(yStart, yEnd);
    currentRect_ = {left * w, top * h, (std::max(xStart, xEnd) - left) * w, (std::max(yStart, yEnd) - top) * h};
}

FpsGraphDisplayer::Color32 FpsGraphDisplayer::Scaled(const ConfigColor& color) const {
    Color32 rgba = FPSCounterSettings::ToColor32(color);
    // Truncated; an opacity above 1 cannot wrap the byte round.
    const float alpha = settings->opacity * static_cast<float>(rgba[3]);
    // Opacity 0.5 with alpha 255 gives 127.5, stored as 127. NaN fails both comparisons and ends
    // as 0.
    rgba[3] = alpha >= 255.0f ? 255 : (alpha > 0.0f ? static_cast<std::uint8_t>(alpha) : 0);
    return rgba;
}

// Layers are written in order and later ones win: background, alternate columns, the grey column,
// then the guide rows across everything. The texture is created only once, so the sizes in the
// settings must not change afterwards.
void FpsGraphDisplayer::PrepareTexture() {
    const int width = settings->sampleCount;
    const int height = settings->textureHeight;
    if (!texture_) {
        texture_ = std::make_shared<Engine::Texture>(width, height);
        texture_->SetFilterMode(Engine::FilterMode::Point);
    }
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Pixels per second of frame time: a height of 100 over 0.1 s gives 1000, or one row per
    // millisecond.
    timeToPixelRatio = static_cast<float>(height) / maxFrameTime;
    plotColor = Scaled(settings->plotColor);
    markerColor = Scaled(settings->markerColor);
    mPixelsBg.assign(count, Scaled(settings->bgColor));
    mPixels.assign(count, Color32{});
    const auto at = [width](int x, int y) { return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); };
    const Color32 alt = Scaled(settings->bgColorAlt);
    const int step = width / 16;
    // A width of 256 colours every 16th column. Below 16 the step is 0, and without the check the
    // loop would never end.
    for (int x = 0; step > 0 && x < width; x += step)
        for (int y = 0; y < height; ++y) mPixelsBg[at(x, y)] = alt;
    if (width >= 2)
        for (int y = 0; y < height; ++y) mPixelsBg[at(width - 2, y)] = FpsGraphSecondLastColumnGrey;
    const Color32 guides = Scaled(settings->guidesColor);
    for (const float share : {0.3f, 0.6f}) {
        const int row = static_cast<int>(std::floor(static_cast<float>(height) * share));
        if (row >= height) continue;
        for (int x = 0; x < width; ++x) mPixelsBg[at(x, row)] = guides;
    }
}

// Checks no bounds: x must be below sampleCount and rows at most textureHeight, which
// RedrawTexture ensures.
void FpsGraphDisplayer::FillColumn(int x, int rows, Color32 color) {
    const auto width = static_cast<std::size_t>(settings->sampleCount);
    for (int y = 0; y < rows; ++y) mPixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width] = color;
}

void FpsGraphDisplayer::RedrawTexture() {
    const double now = world_->time().realtimeSinceStartup();
    // Limits the figures as well as the picture, so the running average advances per repaint, not
    // per frame.
    if (now - lastRefresh < static_cast<double>(settings->textureRefreshInterval)) return;
    if (mPixels.empty()) PrepareTexture();
    UpdateFigures();
    std::copy(mPixelsBg.begin(), mPixelsBg.end(), mPixels.begin());
    // A shorter buffer leaves the rest of the columns empty.
    const int width = std::min(settings->sampleCount, buffer->Length());
    const int height = settings->textureHeight;
    for (int i = 0; i < width; ++i) {
        const float sample = (*buffer)[i];
        // Exact comparison works because markers are stored from this same constant. It must come
        // before the bar's arithmetic, which would treat the marker as a time.
        if (sample == specialMarkerValue) {
            FillColumn(i, height - 1, markerColor);
            continue;
        }
        // Bars start at 1/90 s plus three rows. With height 100, a frame of 1/60 s gives
        // ceil(5.56) + 3 = 9 rows, 1/90 s gives 3, and 1/144 s gives -1 and no bar.
        const float rows = std::ceil((sample - minFrameTime) * timeToPixelRatio) + 3.0f;
        if (!(rows >= 1.0f)) continue;  // short, zero or not a number
        // Compared as float before the cast, so a huge or infinite time fills the column instead
        // of overflowing the int.
        FillColumn(i, rows >= static_cast<float>(height) ? height : static_cast<int>(rows), plotColor);
    }
    texture_->SetPixelsBottomUp(mPixels);
    lastRefresh = now;
}

// Rounds up to whole milliseconds: 0.0162 s reads "17ms". Zero stands for no measurement and reads
// "NaN".
void FpsGraphDisplayer::AppendMs(std::string& out, float seconds) const {
    if (seconds == 0.0f || !std::isfinite(seconds)) {
        out += "NaN";
        return;
    }
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, std::ceil(seconds * 1000.0f), std::chars_format::fixed);
    out.append(digits, written.ptr);
    out += "ms";
}

// Zero is caught first because the time is the divisor. For 0.03 s, 10 / 0.03 rounds to 333 and
// reads "33.3 FPS".
void FpsGraphDisplayer::AppendFps(std::string& out, float seconds) const {
    if (seconds == 0.0f || !std::isfinite(seconds)) {
        out += "NaN";
        return;
    }
    // Tenths of a frame per second, halves to even; always a decimal point.
    const float fps = std::nearbyint(10.0f / seconds) / 10.0f;
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, fps, std::chars_format::fixed);
    out.append(digits, written.ptr);
    out += " FPS";
}

void FpsGraphDisplayer::UpdateFigures() {
    const float last = buffer->GetLastFrameTime();
    // The new time counts for a tenth: average 0.02 and last 0.03 give 0.021. An average of 0
    // means none yet and is replaced by the last time.
    averageTime_ = last * averageWeight + (averageTime_ != 0.0f ? averageTime_ : last) * (1.0f - averageWeight);
    auto [min, max] = buffer->GetMinMaxFromRange();
    if (min > max) min = max = 0.0f;  // no positive sample: both read "NaN"
    std::string& low = stats_[0];
    low.clear();
    low += "Low: ";
    // The longest frame time is the lowest frame rate, hence max under "Low" and min under "High".
    AppendMs(low, max);
    low += '/';
    AppendFps(low, max);
    low += " High: ";
    AppendMs(low, min);
    low += '/';
    AppendFps(low, min);
    std::string& current = stats_[1];
    current.clear();
    current += "Current average  ";
    AppendFps(current, averageTime_);
    current += " last time ";
    AppendMs(current, last);
    current += ' ';
}

void FpsGraphDisplayer::OnGUI() {
    const Engine::Device& device = world_->device();
    // No event reports a changed screen size here, so each draw compares it with the one the
    // rectangle was computed for.
    if (device.ScreenWidth() != rectScreenWidth_ || device.ScreenHeight() != rectScreenHeight_) RecalculateRect();
    Engine::Gui& gui = world_->GetSystem<Engine::Gui>();
    // Drawn before the labels so that the text lies on top.
    gui.DrawTexture(currentRect_, texture_);
    if (!labelStyle) {
        Engine::GuiStyle style;
        style.fontSize = settings->fontSize;
        // Text is half again as opaque as the graph, up to full: opacity 0.5 gives 0.75, and 0.8
        // gives 1.
        style.textColor = Engine::Color::white().WithAlpha(std::min(settings->opacity * 1.5f, 1.0f));
        labelStyle = style;
    }
    const float lineHeight = static_cast<float>(settings->fontSize);
    for (std::size_t i = 0; i < stats_.size(); ++i) {
        // With font size 12 the lines start 5 and 20 pixels below the graph's top edge.
        const Engine::Rect line(currentRect_.x + 5.0f, currentRect_.y + 5.0f + static_cast<float>(i) * (lineHeight + 3.0f),
                                currentRect_.width, lineHeight + 5.0f);
        gui.Label(line, stats_[i], *labelStyle);
    }
}

}  // namespace Lumora::TesterGUI::FpsCounter
