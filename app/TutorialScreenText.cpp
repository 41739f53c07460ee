/*
 * Turns a TutorialScreen into `tutorial ...` lines and reads such lines back, with no access to
 * the game. Text writes the lines; Parse splits its input at newlines and ParseLine picks a reader
 * by the word after the prefix. Some of the wording is in shared constants and some is spelled out
 * on both sides, so writer and reader must change together. The round trip loses detail: points
 * are rounded to pixels, times to milliseconds, and a typing or waiting box comes back without its
 * continueId.
 */
#include "app/TutorialScreen.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace App {
namespace {

constexpr std::string_view Prefix = "tutorial ";
constexpr std::string_view PressOpen = " (press ";
constexpr std::string_view TypedAt = " typed out at ";
constexpr std::string_view Tap = " tap ";

// Consumes `word` only on a match; a miss leaves `text` untouched, so else-if chains can try one
// word after another on the same view.
bool Take(std::string_view& text, std::string_view word) {
    if (!text.starts_with(word)) return false;
    text.remove_prefix(word.size());
    return true;
}

// Blank-separated numbers; false when fewer than `out` hold or one is not a number.
template <std::size_t N>
bool Numbers(std::string_view text, float (&out)[N]) {
    for (float& value : out) {
        while (text.starts_with(' ')) text.remove_prefix(1);
        // from_chars does not skip blanks itself, hence the loop above. On failure `out` may be
        // partly filled, so callers use it only on true.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc()) return false;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    }
    return true;
}

std::optional<TutorialScreen::Narrator> ParseNarrator(std::string_view line) {
    // The text runs from the first quote to the last: it may hold quotes of its own.
    if (!Take(line, "\"")) return std::nullopt;
    // With the opening quote gone, `Say "hi"" typing` splits at its third quote: the text is `Say
    // "hi"`, the state ` typing`.
    const std::size_t close = line.rfind('"');
    if (close == std::string_view::npos) return std::nullopt;
    TutorialScreen::Narrator box;
    box.text = std::string(line.substr(0, close));
    std::string_view state = line.substr(close + 1);
    if (Take(state, " typing")) {
        box.state = TutorialScreen::BoxState::Typing;
    } else if (Take(state, " waits")) {
        // Text may list pointed controls after this word; they are left unread here, as the hand
        // lines carry them.
        box.state = TutorialScreen::BoxState::Waits;
    } else if (Take(state, " tap to continue")) {
        box.state = TutorialScreen::BoxState::TapToContinue;
        if (Take(state, PressOpen)) {
            const std::size_t end = state.find(')');
            if (end == std::string_view::npos) return std::nullopt;
            box.continueId = std::string(state.substr(0, end));
            state.remove_prefix(end + 1);
        }
        if (Take(state, TypedAt)) {
            double at = -1.0;
            // An unreadable time keeps -1, which the autoplay takes as not yet complete, so it
            // does not press.
            if (std::from_chars(state.data(), state.data() + state.size(), at).ec == std::errc()) box.completedAt = at;
        }
    } else {
        return std::nullopt;
    }
    return box;
}

std::optional<TutorialScreen::Hand> ParseHand(std::string_view line, bool step) {
    TutorialScreen::Hand hand;
    hand.step = step;
    hand.world = Take(line, "world ");
    // The id may hold blanks: the point is what follows the last " tap ".
    const std::size_t tap = line.rfind(Tap);
    float point[2];
    // The npos test has to come first: npos + 5 wraps round to 4, and Numbers would then read from
    // inside the line.
    if (tap == std::string_view::npos || !Numbers(line.substr(tap + Tap.size()), point)) return std::nullopt;
    hand.id = std::string(line.substr(0, tap));
    hand.point = {point[0], point[1]};
    return hand;
}

void ParseLine(std::string_view line, TutorialScreen& screen) {
    if (!Take(line, Prefix)) return;
    if (Take(line, "narrator ")) {
        // A later narrator line replaces the earlier one, and a malformed one clears it; hands add
        // up instead.
        screen.narrator = ParseNarrator(line);
    } else if (Take(line, "hand ")) {
        if (auto hand = ParseHand(line, true)) screen.hands.push_back(*hand);
    } else if (Take(line, "hint ")) {
        if (auto hand = ParseHand(line, false)) screen.hands.push_back(*hand);
    } else if (Take(line, "highlight ")) {
        screen.highlight = std::string(line);
    } else if (Take(line, "clean drag ")) {
        float drag[4];
        if (Numbers(line, drag)) screen.clean = TutorialScreen::Clean{{drag[0], drag[1]}, {drag[2], drag[3]}};
    } else if (Take(line, "choose")) {
        // For ` press A | press B` the first pass stores A and leaves ` | press B`, the second
        // stores B and leaves nothing, which ends the loop.
        while (Take(line, " press ") || Take(line, " | press ")) {
            const std::size_t next = line.find(" | press ");
            screen.choices.emplace_back(line.substr(0, next));
            line = next == std::string_view::npos ? std::string_view() : line.substr(next);
        }
    }
}

}  // namespace

TutorialScreen TutorialScreen::Parse(std::string_view text) {
    TutorialScreen screen;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        ParseLine(text.substr(0, end), screen);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return screen;
}

bool TutorialScreen::StepOnScreen() const {
    // A narrator box counts in any state, typing and waiting included. Machine hints alone do not,
    // so they leave the other autoplay actions free.
    if (narrator || highlight || clean || !choices.empty()) return true;
    for (const Hand& hand : hands)
        if (hand.step) return true;
    return false;
}

std::string TutorialScreen::Text() const {
    std::ostringstream out;
    if (narrator) {
        out << "tutorial narrator \"" << narrator->text << "\" ";
        switch (narrator->state) {
            case BoxState::Typing: out << "typing"; break;
            case BoxState::TapToContinue: {
                out << "tap to continue";
                if (!narrator->continueId.empty()) out << PressOpen << narrator->continueId << ')';
                if (narrator->completedAt >= 0.0) {
                    char at[32];
                    // Fixed to three decimals, as the autoplay compares the parsed value for
                    // equality to know a text it has pressed. A stream's default six digits would
                    // turn 12345.678 into 12345.7.
                    std::snprintf(at, sizeof at, "%.3f", narrator->completedAt);
                    out << TypedAt << at;
                }
                break;
            }
            case BoxState::Waits: {
                out << "waits";
                for (const Hand& hand : hands)
                    if (hand.step && !hand.world) out << PressOpen << hand.id << ")";
                break;
            }
        }
        out << '\n';
    }
    for (const Hand& hand : hands) {
        out << Prefix << (hand.step ? "hand " : "hint ") << (hand.world ? "world " : "") << hand.id << Tap
            << std::lround(hand.point.x) << ' ' << std::lround(hand.point.y) << '\n';
    }
    if (highlight) out << "tutorial highlight " << *highlight << '\n';
    // The drag's duration comes last, after the four coordinates: ParseLine reads just those four
    // and ignores it.
    if (clean)
        out << "tutorial clean drag " << std::lround(clean->from.x) << ' ' << std::lround(clean->from.y) << ' '
            << std::lround(clean->to.x) << ' ' << std::lround(clean->to.y) << ' ' << CleanDragSeconds << '\n';
    if (!choices.empty()) {
        out << "tutorial choose";
        for (std::size_t i = 0; i < choices.size(); ++i) out << (i == 0 ? " press " : " | press ") << choices[i];
        out << '\n';
    }
    return out.str();
}

}  // namespace App
