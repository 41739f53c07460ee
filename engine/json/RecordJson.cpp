/*
 * Collects read errors with their paths and holds the read loops shared by all record and list
 * types. ReadRecordWith matches keys against a table of fields and calls each field's reader,
 * which for nested records and lists leads back into these loops. A false result means something
 * inside did not fit and reading can go on; reader.Failed() means the text is broken, and each
 * loop then stops at once.
 */
#include "engine/json/RecordJson.h"

namespace Engine::Json::Detail {

void ReadContext::Error(std::string_view what, std::string_view found) {
    // Counted even past the limit, so that Result can tell how many were left out: 10 errors give
    // 8 messages and "; and 2 more".
    ++count_;
    if (count_ > kMaxReported) return;
    if (!errors_.empty()) errors_ += "; ";
    errors_ += path_.empty() ? std::string("(root)") : path_;
    errors_ += ": ";
    errors_ += what;
    errors_ += ", found ";
    errors_ += found;
}

void ReadContext::PushField(std::string_view name) {
    // No dot at the start of a path. Callers take PathSize before a push and give it to Pop
    // afterwards, which also removes the dot.
    if (!path_.empty()) path_ += '.';
    path_ += name;
}

void ReadContext::PushIndex(std::size_t index) {
    path_ += '[';
    path_ += std::to_string(index);
    path_ += ']';
}

bool ReadBooleanValue(JsonReader& reader, void* value, const void* fallback, ReadContext& context) {
    bool& target = *static_cast<bool*>(value);
    if (reader.Peek() != JsonReader::Kind::Boolean)
        return Mismatch(reader, target, static_cast<const bool*>(fallback), context, "expected a boolean");
    return reader.ReadBoolean(target);
}

bool ReadStringValue(JsonReader& reader, void* value, const void* fallback, ReadContext& context) {
    std::string& target = *static_cast<std::string*>(value);
    if (reader.Peek() != JsonReader::Kind::String)
        return Mismatch(reader, target, static_cast<const std::string*>(fallback), context, "expected a string");
    return reader.ReadString(target);
}

namespace {

// As Mismatch and TooDeep, for a value of any type.
bool RecordJsonMismatch(JsonReader& reader, void* value, const void* fallback, ReadContext& context, std::string_view what,
                        AssignFn assign) {
    // Must come before SkipValue: the kind is that of the value still waiting to be read.
    context.Error(what, JsonReader::KindName(reader.Peek()));
    reader.SkipValue();
    if (fallback) assign(value, fallback);
    return false;
}

}  // namespace

bool ReadRecordWith(JsonReader& reader, void* value, const void* fallback, ReadContext& context, const RecordReader& record) {
    if (reader.Peek() != JsonReader::Kind::Object)
        return RecordJsonMismatch(reader, value, fallback, context, "expected an object", record.assign);
    if (!reader.BeginObject())
        return RecordJsonMismatch(reader, value, fallback, context, "nested deeper than 512 levels", record.assign);
    bool ok = true;
    std::string_view key;
    while (reader.NextKey(key)) {
        const FieldReader* field = nullptr;
        for (std::size_t i = 0; i < record.count && field == nullptr; ++i)
            if (record.fields[i].name == key) field = &record.fields[i];
        if (field != nullptr) {
            auto mark = context.PathSize();
            context.PushField(field->name);
            // The cast only satisfies the signature of at; the result is passed on as a const
            // pointer.
            void* other = fallback ? field->at(const_cast<void*>(fallback)) : nullptr;
            // The read stands before "&& ok" so that it runs even after an earlier field failed;
            // otherwise its value would be left unread.
            ok = field->read(reader, field->at(value), other, context) && ok;
            context.Pop(mark);
        } else if (!reader.SkipValue() && !reader.Failed()) {
            context.Error("nested deeper than 512 levels", "unknown key");
            ok = false;
        }
        if (reader.Failed()) return false;
    }
    // NextKey returns false both at the closing brace and on broken text, so Failed has to tell
    // them apart.
    return ok && !reader.Failed();
}

bool ReadListWith(JsonReader& reader, void* value, const void* fallback, ReadContext& context, void* items,
                  const ListReader& list) {
    if (reader.Peek() != JsonReader::Kind::Array)
        return RecordJsonMismatch(reader, value, fallback, context, "expected a list", list.assign);
    if (!reader.BeginArray())
        return RecordJsonMismatch(reader, value, fallback, context, "nested deeper than 512 levels", list.assign);
    bool ok = true;
    for (std::size_t index = 0; reader.NextElement(); ++index) {
        auto mark = context.PathSize();
        context.PushIndex(index);
        // Items gather in a separate list, so the old contents of value last until the outcome is
        // known.
        ok = list.readItem(reader, items, fallback, index, context) && ok;
        context.Pop(mark);
        if (reader.Failed()) return false;
    }
    if (reader.Failed()) return false;
    // With [1,"x",3] read into an int list holding 7, one item fails: the list takes its fallback,
    // or stays at 7 without one. A partial read of records keeps all items, yet still returns
    // false.
    if (ok || (context.partial() && list.itemIsRecord))
        list.take(value, items);
    else if (fallback)
        list.assign(value, fallback);
    return ok;
}

// The header declares these same instantiations extern, from the same list of kinds, so a kind
// added there is also compiled here.
#define ENGINE_JSON_INSTANTIATE_READ_(fn, type) template bool fn<type>(JsonReader&, void*, const void*, ReadContext&);
ENGINE_JSON_READ_KINDS_(ENGINE_JSON_INSTANTIATE_READ_)
#undef ENGINE_JSON_INSTANTIATE_READ_

JsonResult ReadContext::Result() const {
    if (count_ == 0) return {};
    std::string message = errors_;
    if (count_ > kMaxReported) message += "; and " + std::to_string(count_ - kMaxReported) + " more";
    return {message};
}

}  // namespace Engine::Json::Detail
