#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "framework/modules/foundation/NodeArena.h"

namespace Lumora {

class PropertyTree;

// One level of a parsed document as the parser left it: a word per value and,
// for an object, a word per key, in one block of the document's arena. A word
// holds a text of up to seven bytes itself, or points to a text block or to
// the holder of a child tree in the same arena. A sequence's keys are its
// indices and take no room. The observable leaves are made from it on first
// use (PropertyTree::Entries), after which the level is no longer used.
class PackedLevel {
public:
    using Word = std::uint64_t;
    static_assert(std::endian::native == std::endian::little, "inline texts sit in a word's upper bytes");
    static constexpr std::size_t InlineLimit = 7;

    // Kinds as JsonObjectType numbers them (text 0, number 2, boolean 3, null 5).
    static Word Text(NodeArena& arena, std::string_view text, std::uint8_t kind) {
        if (text.size() <= InlineLimit) {
            Word word = 1 | (static_cast<Word>(text.size()) << 1) | (static_cast<Word>(kind) << 4);
            if (!text.empty()) std::memcpy(reinterpret_cast<char*>(&word) + 1, text.data(), text.size());
            return word;
        }
        auto* block = static_cast<TextBlock*>(arena.Carve(sizeof(TextBlock) + text.size(), 8));
        block->length = static_cast<std::uint32_t>(text.size());
        block->kind = kind;
        std::memcpy(block + 1, text.data(), text.size());
        return reinterpret_cast<Word>(block);
    }
    // The tree is held from the arena until the level is destroyed or gives it up.
    static Word Tree(NodeArena& arena, std::shared_ptr<PropertyTree> tree) {
        void* holder = arena.Carve(sizeof(std::shared_ptr<PropertyTree>), 8);
        new (holder) std::shared_ptr<PropertyTree>(std::move(tree));
        return reinterpret_cast<Word>(holder) | TreeTag;
    }

    static bool IsTree(Word word) { return (word & 7) == TreeTag; }
    static std::shared_ptr<PropertyTree>& TreeOf(Word word) {
        return *reinterpret_cast<std::shared_ptr<PropertyTree>*>(word & ~Word{7});
    }
    // The text of a word that stays where it is while the view is used.
    static std::string_view TextOf(const Word& word) {
        if (word & 1) return {reinterpret_cast<const char*>(&word) + 1, (word >> 1) & 7};
        const auto* block = reinterpret_cast<const TextBlock*>(word);
        return {reinterpret_cast<const char*>(block + 1), block->length};
    }
    static std::uint8_t KindOf(Word word) {
        if (word & 1) return static_cast<std::uint8_t>((word >> 4) & 7);
        return reinterpret_cast<const TextBlock*>(word)->kind;
    }
    // Destroys the tree holder of a word that is being replaced or dropped.
    static void Drop(Word word) {
        if (IsTree(word)) std::destroy_at(&TreeOf(word));
    }

    // Whether two text words hold the same text: an inline word holds every
    // text of its length, and its unused bytes are zero.
    static bool SameText(const Word& a, const Word& b) {
        if ((a & 1) != 0 || (b & 1) != 0) return a == b;
        return TextOf(a) == TextOf(b);
    }

    // A level of `count` values, with keys unless it is a sequence. It lives
    // in a tree that the parser made in the same arena, whose block keeps the
    // arena; a tree that takes the level over from another calls HoldArena.
    static PackedLevel* Create(NodeArena& arena, std::size_t count, bool keyed) {
        const std::size_t words = count * (keyed ? 2 : 1);
        void* memory = arena.Carve(sizeof(PackedLevel) + words * sizeof(Word), alignof(PackedLevel));
        return new (memory) PackedLevel(arena, count, keyed);
    }
    void HoldArena() noexcept {
        if (holdsArena_) return;
        arena_->Hold();
        holdsArena_ = true;
    }
    // Drops the trees still held and lets go of the arena if it holds it.
    void Destroy() noexcept {
        for (std::size_t i = 0; i < count_; ++i) Drop(Values()[i]);
        NodeArena* arena = holdsArena_ ? arena_ : nullptr;
        this->~PackedLevel();
        if (arena != nullptr) arena->Release();
    }

    std::size_t Count() const { return count_; }
    bool Keyed() const { return keyed_; }
    Word* Values() { return reinterpret_cast<Word*>(this + 1); }
    const Word* Values() const { return reinterpret_cast<const Word*>(this + 1); }
    // Only for a keyed level.
    Word* Keys() { return Values() + count_; }
    const Word* Keys() const { return Values() + count_; }

private:
    static constexpr Word TreeTag = 2;
    struct alignas(8) TextBlock {
        std::uint32_t length;
        std::uint8_t kind;
    };

    PackedLevel(NodeArena& arena, std::size_t count, bool keyed)
        : arena_(&arena), count_(static_cast<std::uint32_t>(count)), keyed_(keyed) {}
    ~PackedLevel() = default;

    NodeArena* arena_;
    std::uint32_t count_;
    bool keyed_;
    bool holdsArena_ = false;
};

}  // namespace Lumora
