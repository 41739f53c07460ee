/*
 * Writes and reads a run as text with one JSON object per line: first the start with its options,
 * then entries in frame order, the last being the end. StartLine and EntryLine write what
 * RecordStartOf and RecordEntryOf read back, so a key changed on one side must change on the
 * other. Read drives the parsing line by line and gives either a whole, checked record or none,
 * with the reason in its error. The digests are MD5 texts for comparing the store and the screen.
 */
#include "app/RunRecord.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "app/RunnerSession.h"
#include "engine/codec/Md5.h"
#include "engine/input/Key.h"
#include "engine/json/JsonText.h"
#include "engine/text/DateTimeFormat.h"

namespace App {
namespace {

using RecordTree = Engine::Json::Tree;
using RecordInputKind = Engine::InputEvent::Kind;

// The key that names an input entry's kind, in the order of InputEvent::Kind.
struct RecordInputName {
    RecordInputKind kind;
    const char* key;
};
// Writer and reader share this table. The reader takes the first row whose key the line holds, so
// companion keys such as "finger", "down" or "byMouse" must never equal a name here, and each kind
// needs its own row.
constexpr RecordInputName RecordInputNames[] = {
    {RecordInputKind::TouchDown, "touchDown"}, {RecordInputKind::TouchMove, "touchMove"}, {RecordInputKind::TouchUp, "touchUp"},
    {RecordInputKind::TouchCancel, "touchCancel"}, {RecordInputKind::MousePosition, "mouse"}, {RecordInputKind::MouseButton, "button"},
    {RecordInputKind::Scroll, "scroll"}, {RecordInputKind::Tap, "tap"}, {RecordInputKind::Key, "key"}, {RecordInputKind::Text, "text"},
    {RecordInputKind::Press, "press"}, {RecordInputKind::WorldTap, "worldTap"}, {RecordInputKind::GuiPress, "guiPress"},
};

const char* RecordInputKey(RecordInputKind kind) {
    for (const RecordInputName& name : RecordInputNames)
        if (name.kind == kind) return name.key;
    return "?";
}

RecordTree RecordPoint(Engine::Vector2 point) {
    return RecordTree::array({Engine::Json::FloatAsTreeNumber(point.x), Engine::Json::FloatAsTreeNumber(point.y)});
}

// Leaves `out` alone when it refuses. The bound keeps the narrowing defined, as a float ends near
// 3.4e38 and casting a larger double has no defined result.
bool RecordFloat(const RecordTree& value, float& out) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > 1e30) return false;
    out = static_cast<float>(number);
    return true;
}

bool RecordPointOf(const RecordTree& value, Engine::Vector2& out) {
    return value.is_array() && value.size() == 2 && RecordFloat(value[0], out.x) && RecordFloat(value[1], out.y);
}

// Takes whole numbers from low to high, both included; `high` must not be negative because it is
// compared as unsigned. `out` may be written even when the answer is false.
bool RecordWhole(const RecordTree& value, std::int64_t low, std::int64_t high, std::int64_t& out) {
    if (!value.is_number_integer()) return false;
    // Tested before the signed read, where 18446744073709551615 would wrap to -1.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) return false;
    out = value.get<std::int64_t>();
    return out >= low && out <= high;
}

// The entry an input line holds; false (with `why`) when it does not fit.
bool RecordInputOf(const RecordTree& line, RunRecord::Entry& entry, std::string& why) {
    for (const RecordInputName& name : RecordInputNames) {
        const auto found = line.find(name.key);
        if (found == line.end()) continue;
        Engine::InputEvent& input = entry.input;
        input.kind = name.kind;
        const RecordTree& value = *found;
        std::int64_t number = 0;
        // A case that breaks out of the switch falls to the general message below it; a fitting
        // value returns true from inside.
        switch (name.kind) {
        case RecordInputKind::TouchDown:
        case RecordInputKind::TouchMove:
        case RecordInputKind::TouchUp:
        case RecordInputKind::TouchCancel: {
            const auto finger = line.find("finger");
            if (finger == line.end() || !RecordWhole(*finger, 0, 1000, number)) {
                why = std::string(name.key) + " needs a finger from 0 to 1000";
                return false;
            }
            input.number = static_cast<int>(number);
            // A cancel has no position, so whatever value its key holds is ignored and only the
            // finger counts.
            if (name.kind != RecordInputKind::TouchCancel && !RecordPointOf(value, input.position)) {
                why = std::string(name.key) + " needs a point [x, y]";
                return false;
            }
            return true;
        }
        case RecordInputKind::MousePosition:
        case RecordInputKind::WorldTap:
            if (!RecordPointOf(value, input.position)) break;
            return true;
        case RecordInputKind::Tap:
        case RecordInputKind::GuiPress:
            // A GUI press has two forms, told apart by `down`: by text it is true, by point false.
            // EntryLine picks the form to write by the same flag.
            if (value.is_string() && name.kind == RecordInputKind::GuiPress) {
                input.down = true;
                entry.inputText = value.get<std::string>();
                return true;
            }
            if (!RecordPointOf(value, input.position)) break;
            // For a tap, `down` is true unless the line has "byMouse". Only the key's presence
            // counts, not its value.
            input.down = name.kind == RecordInputKind::Tap && !line.contains("byMouse");
            return true;
        case RecordInputKind::MouseButton: {
            const auto down = line.find("down");
            if (!RecordWhole(value, 0, 2, number) || down == line.end() || !down->is_boolean()) {
                why = "button needs a button from 0 to 2 and down true or false";
                return false;
            }
            input.number = static_cast<int>(number);
            input.down = down->get<bool>();
            return true;
        }
        case RecordInputKind::Scroll:
            if (!RecordFloat(value, input.wheel)) break;
            return true;
        case RecordInputKind::Key:
            // The highest key accepted is one below Key::Count.
            if (!RecordWhole(value, 0, static_cast<std::int64_t>(Engine::Key::Count) - 1, number)) break;
            input.number = static_cast<int>(number);
            return true;
        case RecordInputKind::Text:
        case RecordInputKind::Press:
            if (!value.is_string()) break;
            // Only the entry's own string is filled here; Read points input.text at it once the
            // entries have stopped moving.
            entry.inputText = value.get<std::string>();
            return true;
        }
        why = std::string(name.key) + " holds a value that does not fit it";
        return false;
    }
    why = "no command, input or end";
    return false;
}

// Fills `start` as it goes, so after a refusal it may be half set and must be dropped, as Read
// does. Format and version are checked first, so a record of another version is refused as such
// and not for a field it lacks.
bool RecordStartOf(const RecordTree& line, RunRecord::Start& start, std::string& why) {
    if (!line.is_object() || line.value("record", std::string()) != RunRecord::Format) {
        why = "not a run record (its first line names no \"record\": \"" + std::string(RunRecord::Format) + "\")";
        return false;
    }
    const auto version = line.find("version");
    if (version == line.end() || !version->is_number_integer() || version->get<std::int64_t>() != RunRecord::Version) {
        why = "a run record of another version (this runner reads version " + std::to_string(RunRecord::Version) + ")";
        return false;
    }
    // A missing key or a value of the wrong type throws from `at` or `get`, and the catch turns it
    // into one message. The checks inside throw too, to end up in the same place.
    try {
        const RecordTree& seed = line.at("seed");
        // A negative seed would wrap when read as unsigned, -1 becoming 18446744073709551615; a
        // fraction would lose its digits.
        if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<std::int64_t>() >= 0))
            throw std::invalid_argument("seed");
        start.seed = seed.get<std::uint64_t>();
        start.startTime = line.at("startTime").get<std::string>();
        start.store = line.at("store").get<std::string>();
        const RecordTree& options = line.at("options");
        // Null is how StartLine writes a run without seconds.
        if (options.at("seconds").is_null()) start.seconds.reset();
        else start.seconds = options.at("seconds").get<double>();
        start.autoplay = options.at("autoplay").get<bool>();
        // Checked after narrowing: 1e-60 is above zero as a double but becomes 0 as a float, and
        // is refused here.
        if (!RecordFloat(options.at("frame"), start.frame) || !(start.frame > 0.0f) || start.frame > 1.0f)
            throw std::invalid_argument("frame");
        start.dumpScreen = options.at("dumpScreen").get<bool>();
        start.screenshot = options.at("screenshot").get<std::string>();
        start.ads = options.at("ads").get<std::string>();
        start.awaySeconds = options.at("away").get<double>();
        // The one option that may be absent, since StartLine leaves it out when empty.
        if (const auto overrides = options.find("configOverrides"); overrides != options.end())
            start.configOverrides = overrides->get<std::string>();
        start.commands = line.at("commands").get<std::string>();
        start.prompt = line.at("prompt").get<bool>();
    } catch (const std::exception& e) {
        why = std::string("its first line lacks a fitting value (") + e.what() + ")";
        return false;
    }
    // Parsed only to check it; the record keeps the text.
    if (Engine::DateTime clock; !Engine::TextFormat::TryParseRoundTrip(start.startTime, clock)) {
        why = "its start time '" + start.startTime + "' is not a round-trip date and time";
        return false;
    }
    if (start.commands != "batch" && start.commands != "script" && start.commands != "stdin") {
        why = "its commands came from '" + start.commands + "', not batch, script or stdin";
        return false;
    }
    // Both sides must agree: batch with null seconds is refused, and so is script with 10 seconds.
    if ((start.commands == "batch") != start.seconds.has_value()) {
        why = "a batch run needs its seconds, and only a batch run has them";
        return false;
    }
    return true;
}

// Expects a fresh entry and an empty `why`, because `why` also tells below whether a key that was
// found held a fitting value. A command is looked for first, then an end; a line with neither must
// be an input.
bool RecordEntryOf(const RecordTree& line, RunRecord::Entry& entry, std::string& why) {
    if (!line.is_object()) {
        why = "not a JSON object";
        return false;
    }
    const auto frame = line.find("frame");
    if (frame == line.end() || !RecordWhole(*frame, 0, INT64_MAX, entry.frame)) {
        why = "no frame";
        return false;
    }
    if (const auto screen = line.find("screen"); screen != line.end()) {
        if (!screen->is_string()) {
            why = "a screen digest that is not text";
            return false;
        }
        entry.screen = screen->get<std::string>();
    }
    // Answers whether the key is there, not whether it fits: a value that is not text also gives
    // true, with `why` set. The callers therefore test `why` afterwards.
    auto textOf = [&](const char* key, RunRecord::Entry::Kind kind) {
        const auto found = line.find(key);
        if (found == line.end()) return false;
        if (!found->is_string()) {
            why = std::string(key) + " is not text";
            return true;
        }
        entry.kind = kind;
        entry.text = found->get<std::string>();
        return true;
    };
    if (textOf("command", RunRecord::Entry::Kind::Command))
        return why.empty();
    if (textOf("end", RunRecord::Entry::Kind::End)) {
        if (!why.empty()) return false;
        // Only this end carries a number, from 1 to 64; the other three are complete by their
        // text.
        if (entry.text == "signal") {
            std::int64_t signal = 0;
            if (!line.contains("signal") || !RecordWhole(line.at("signal"), 1, 64, signal)) {
                why = "a signal end without its signal";
                return false;
            }
            entry.signal = static_cast<int>(signal);
        } else if (entry.text != "time" && entry.text != "input" && entry.text != "quit") {
            why = "an end of '" + entry.text + "', not time, input, quit or signal";
            return false;
        }
        return true;
    }
    entry.kind = RunRecord::Entry::Kind::Input;
    return RecordInputOf(line, entry, why);
}

}  // namespace

// Hashes the store's bytes followed by those of its "-wal" file, so data held only in that
// write-ahead log changes the digest too. A log that is not there adds no bytes. "absent" cannot
// be mistaken for a digest, which is 32 hex digits; it is also the answer when the file's
// existence cannot be determined.
std::string RunRecord::StoreDigest(const std::filesystem::path& store) {
    std::error_code ec;
    if (!std::filesystem::exists(store, ec)) return "absent";
    std::string bytes;
    for (const std::filesystem::path& file : {store, std::filesystem::path(store.string() + "-wal")}) {
        std::ifstream in(file, std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return Engine::Md5::Hex(std::string_view(bytes));
}

std::string RunRecord::ScreenDigest(Engine::World& world) { return Engine::Md5::Hex(RunnerSession::ScreenText(world)); }

std::string RunRecord::StartLine(const Start& start) {
    RecordTree line;
    line["record"] = Format;
    line["version"] = Version;
    line["seed"] = start.seed;
    line["startTime"] = start.startTime;
    line["store"] = start.store;
    RecordTree& options = line["options"];
    options["seconds"] = start.seconds ? RecordTree(*start.seconds) : RecordTree(nullptr);
    options["autoplay"] = start.autoplay;
    options["frame"] = Engine::Json::FloatAsTreeNumber(start.frame);
    options["dumpScreen"] = start.dumpScreen;
    options["screenshot"] = start.screenshot;
    options["ads"] = start.ads;
    options["away"] = start.awaySeconds;
    // Written only when set; the reader then leaves its field at the default.
    if (!start.configOverrides.empty()) options["configOverrides"] = start.configOverrides;
    line["commands"] = start.commands;
    line["prompt"] = start.prompt;
    return Engine::Json::Dump(line);
}

// Writes the frame, the screen digest if there is one, and the keys of the entry's kind. A key
// input with number 5 at frame 12 becomes an object with "frame" 12 and "key" 5.
std::string RunRecord::EntryLine(const Entry& entry) {
    RecordTree line;
    line["frame"] = entry.frame;
    if (!entry.screen.empty()) line["screen"] = entry.screen;
    switch (entry.kind) {
    case Entry::Kind::Command:
        line["command"] = entry.text;
        break;
    case Entry::Kind::End:
        line["end"] = entry.text;
        if (entry.text == "signal") line["signal"] = entry.signal;
        break;
    case Entry::Kind::Input: {
        const Engine::InputEvent& input = entry.input;
        const char* key = RecordInputKey(input.kind);
        switch (input.kind) {
        case RecordInputKind::TouchDown:
        case RecordInputKind::TouchMove:
        case RecordInputKind::TouchUp:
            line[key] = RecordPoint(input.position);
            line["finger"] = input.number;
            break;
        case RecordInputKind::TouchCancel:
            // There is no point to write, but the key must be present, since it is what names the
            // kind to the reader.
            line[key] = true;
            line["finger"] = input.number;
            break;
        case RecordInputKind::MouseButton:
            line[key] = input.number;
            line["down"] = input.down;
            break;
        case RecordInputKind::Scroll:
            line[key] = Engine::Json::FloatAsTreeNumber(input.wheel);
            break;
        case RecordInputKind::Key:
            line[key] = input.number;
            break;
        case RecordInputKind::Text:
        case RecordInputKind::Press:
            line[key] = entry.inputText;
            break;
        case RecordInputKind::GuiPress:
            // `down` marks a press by text, so the text is written; otherwise the point is, and
            // the reader sets the flag back from the value's type.
            if (input.down) line[key] = entry.inputText;
            else line[key] = RecordPoint(input.position);
            break;
        case RecordInputKind::Tap:
            line[key] = RecordPoint(input.position);
            // Written only for a tap that is not `down`, matching the reader's test for the key
            // alone.
            if (!input.down) line["byMouse"] = true;
            break;
        case RecordInputKind::MousePosition:
        case RecordInputKind::WorldTap:
            line[key] = RecordPoint(input.position);
            break;
        }
        break;
    }
    }
    return Engine::Json::Dump(line);
}

// Stops at the first line that does not fit. The error names the line and the reason but not the
// file, which is left to the caller.
std::optional<RunRecord> RunRecord::Read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    RunRecord record;
    std::string text;
    std::int64_t lineNumber = 0;
    std::int64_t lastFrame = 0;
    bool ended = false;
    while (std::getline(in, text)) {
        ++lineNumber;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        // Tested before parsing, so even an empty line after the end is refused.
        if (ended) return fail("input after the run's end");
        RecordTree line;
        if (const Engine::Json::JsonResult parsed = Engine::Json::Parse(text, line); !parsed) return fail(parsed.error);
        std::string why;
        if (lineNumber == 1) {
            if (!RecordStartOf(line, record.start, why)) return fail(why);
            continue;
        }
        Entry entry;
        if (!RecordEntryOf(line, entry, why)) return fail(why);
        // Equal frames are fine and keep their order in the file: 120, 120, 121 passes, while 119
        // after 120 is refused.
        if (entry.frame < lastFrame) return fail("frame " + std::to_string(entry.frame) + " comes after frame " +
                                                 std::to_string(lastFrame));
        lastFrame = entry.frame;
        ended = entry.kind == Entry::Kind::End;
        record.entries.push_back(std::move(entry));
    }
    if (lineNumber == 0) {
        error = "empty";
        return std::nullopt;
    }
    // Also refuses a record that holds nothing but its first line.
    if (!ended) {
        error = "cut short: it ends before the run's end (line " + std::to_string(lineNumber) + ")";
        return std::nullopt;
    }
    // The inputs' texts point into their own entries, which no longer move.
    for (Entry& entry : record.entries) entry.input.text = entry.inputText;
    // Returning moves the entries' buffer as a whole, so the texts linked above still point at the
    // right strings.
    return record;
}

}  // namespace App
