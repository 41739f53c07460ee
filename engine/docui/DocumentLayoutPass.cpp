/*
 * Turns the element trees of the shown documents into rectangles, clips, opacity and visibility in
 * panel units. For one document, LayOut resolves styles from the root down, Place sizes and
 * positions the tree recursively through PlaceFlow and PlaceAbsolute, and Finish then walks the
 * settled tree to derive what depends on final rectangles. A parent has to be resolved before its
 * children, because font size and colour are looked up through its resolved style. The recursive
 * steps share members as scratch space: the class table in use, a stack of main-axis sizes and the
 * list of moved elements. Geometry handlers run last, when the document's tree is consistent.
 */
#include "engine/docui/DocumentLayoutPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/docui/Button.h"
#include "engine/docui/Documents.h"
#include "engine/docui/DropdownField.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/Label.h"
#include "engine/docui/ListView.h"
#include "engine/docui/ScrollView.h"
#include "engine/docui/Slider.h"
#include "engine/docui/TextField.h"
#include "engine/docui/Toggle.h"
#include "engine/docui/UiDocument.h"
#include "engine/render/FontFace.h"

namespace Engine::DocUi {

namespace {

// Inner room of the controls, in panel units.
constexpr float kControlPadding = 3.0f;
// Serves both axes: it is added to a toggle's intrinsic width and is the least height a toggle
// gets.
constexpr float kToggleBox = 14.0f;
constexpr float kSliderTrackHeight = 16.0f;
constexpr float kFieldLabelGap = 4.0f;

// Reads the child's resolved style, so Resolve must have run on the child first; otherwise the
// answer comes from an earlier layout.
bool Shown(const VisualElement& parent, const VisualElement& child) {
    return parent.ShowsChild(child) && child.resolvedStyle().display != Display::None;
}

// The text an element shows on its own (beside its children).
const std::string* OwnText(const VisualElement& element) {
    if (const auto* label = ElementAs<Label>(&element)) return &label->text;
    if (const auto* button = ElementAs<Button>(&element)) return &button->text;
    if (const auto* toggle = ElementAs<Toggle>(&element)) return &toggle->label;
    // Fields give their label and not the value they hold, so their intrinsic width does not
    // follow what is entered.
    if (const auto* field = ElementAs<TextField>(&element)) return &field->label;
    if (const auto* dropdown = ElementAs<DropdownField>(&element)) return &dropdown->label;
    return nullptr;
}

}  // namespace

void DocumentLayoutPass::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::EndOfFrame) Run();
}

// The list holds plain pointers, so it is filled just before use and emptied right after; keeping
// the vector as a member reuses its storage from run to run.
void DocumentLayoutPass::Run() {
    auto* documents = world().FindSystem<Documents>();
    if (documents == nullptr) return;
    documents->ShownDocuments(documents_);
    for (UiDocument* document : documents_) LayOut(*document);
    documents_.clear();
}

// Without a regular face the height is 1.2 times the size, so size 12 gives 14.4. MeasureText uses
// the same factor when it cannot lay text out.
float DocumentLayoutPass::LineHeight(float fontSize) {
    if (Render::FontFace* face = fonts_.Regular()) return face->LineHeight(fontSize);
    return fontSize * 1.2f;
}

// Empty text has no width but still one line of height, so an empty label keeps its row. The
// characters go through the shared chars_ buffer, which is overwritten by the next call.
std::pair<float, float> DocumentLayoutPass::MeasureText(const std::string& text, float fontSize, float wrapWidth) {
    if (text.empty()) return {0.0f, LineHeight(fontSize)};
    chars_.clear();
    Render::RichText::Parse(text, false, Render::TextStyle{Color::white(), false, fontSize}, chars_);
    if (text_.Lay(chars_, fonts_, wrapWidth, 0.0f, TextAnchor::UpperLeft, wrapWidth > 0.0f, fontSize))
        return {text_.textWidth(), text_.textHeight()};
    // No font on this machine: a plain estimate keeps the layout going.
    const float width = static_cast<float>(chars_.size()) * fontSize * 0.55f;
    // Ten characters at size 12 are estimated 66 wide. Wrapped at 50 that is ceil(1.32) = 2 lines,
    // so the result is 50 by 28.8.
    const float lines = wrapWidth > 0.0f ? std::max(1.0f, std::ceil(width / wrapWidth)) : 1.0f;
    return {wrapWidth > 0.0f ? std::min(width, wrapWidth) : width, lines * fontSize * 1.2f};
}

// Starts at the element itself, so its own size wins over an ancestor's. The ancestors must
// already be resolved in this layout.
float DocumentLayoutPass::InheritedFontSize(const VisualElement& element) {
    for (const VisualElement* up = &element; up != nullptr; up = up->parent())
        if (up->resolvedStyle().fontSize) return *up->resolvedStyle().fontSize;
    return DefaultFontSize;
}

Color DocumentLayoutPass::InheritedColor(const VisualElement& element) {
    for (const VisualElement* up = &element; up != nullptr; up = up->parent())
        if (up->resolvedStyle().color) return *up->resolvedStyle().color;
    return Color::white();
}

// Rectangles that do not meet give a zero size and not a negative one: x ranges 0 to 10 and 20 to
// 30 yield xMin 20 and xMax raised from 10 to 20.
Rect DocumentLayoutPass::Intersect(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.xMin(), b.xMin()), yMin = std::max(a.yMin(), b.yMin());
    const float xMax = std::min(a.xMax(), b.xMax()), yMax = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
}

// Starts over from the inline style on each call, so repeating it within one layout is harmless,
// but anything written to resolved_ afterwards is lost. Since FillUnsetFrom is applied in list
// order, an earlier class beats a later one.
void DocumentLayoutPass::Resolve(VisualElement& element) {
    element.resolved_ = element.style;
    if (classes_ == nullptr) return;
    // The inline style wins, then the classes in the order the element lists them.
    for (const std::string& className : element.classList())
        if (const Style* rule = classes_->ClassStyle(className)) element.resolved_.FillUnsetFrom(*rule);
}

void DocumentLayoutPass::LayOut(UiDocument& document) {
    const auto& root = document.rootVisualElement();
    if (!root) return;
    // Borrowed for this document alone. Each way out below resets it, so that no later Resolve
    // reads another document's classes.
    classes_ = document.visualTreeAsset().get();
    Resolve(*root);
    if (root->resolvedStyle().display == Display::None) {
        ForgetLayout(*root);  // a hidden panel shows and takes nothing
        classes_ = nullptr;
        return;
    }
    const Vector2 size = document.PanelSize();
    // The root fills the panel whatever its own style asks for. This has to follow Resolve, which
    // would overwrite it.
    root->resolved_.width = Length::Pixels(size.x);
    root->resolved_.height = Length::Pixels(size.y);
    Place(*root, 0.0f, 0.0f, size.x, size.y);
    // Needs the final rectangles: growth, shrinking, scrolling and scaling inside Place can all
    // move an element after it was first placed.
    Finish(*root, Rect(0.0f, 0.0f, size.x, size.y), 1.0f, true);
    classes_ = nullptr;
    // Raised once the tree is consistent: a handler may change it.
    for (const auto& element : moved_) element->geometryChanged().Invoke();
    moved_.clear();
}

// Gives the width an element wants when nothing else fixes it. Percent padding and margins are
// taken of 0, because the parent's width is not settled here. A button with 40 of text and 5 of
// padding on both sides wants 10 + 40 + 6 = 56.
float DocumentLayoutPass::IntrinsicWidth(VisualElement& element) {
    const Style& st = element.resolvedStyle();
    if (st.width && st.width->unit == LengthUnit::Pixel) return st.width->value;
    float width = Length::Of(st.paddingLeft, 0) + Length::Of(st.paddingRight, 0) + st.borderLeftWidth.value_or(0.0f) + st.borderRightWidth.value_or(0.0f);
    if (const std::string* text = OwnText(element)) {
        float own = MeasureText(*text, InheritedFontSize(element), 0.0f).first;
        if (ElementAs<Toggle>(&element) != nullptr) own += kToggleBox + kFieldLabelGap;
        if (ElementAs<Button>(&element) != nullptr) own += 2 * kControlPadding;
        width += own;
    }
    // Children add up along a row. In a column they are not counted, so a column without text of
    // its own asks just for its padding and borders.
    if (st.flexDirection == FlexDirection::Row || element.kind() == ElementKind::Slider) {
        for (const auto& child : element.HierarchyChildren()) {
            // This can run before PlaceFlow reaches the child, so the style must be resolved here
            // for Shown and the margins to be current.
            Resolve(*child);
            if (Shown(element, *child) && child->resolvedStyle().position != Position::Absolute)
                width += IntrinsicWidth(*child) + Length::Of(child->resolvedStyle().marginLeft, 0) +
                         Length::Of(child->resolvedStyle().marginRight, 0);
        }
    }
    return width;
}

// Returns the height of the control's own content, without padding or borders; Place takes it as a
// minimum beside what the children use. Kinds without a rule here return 0 and are sized by their
// children.
float DocumentLayoutPass::ControlHeight(VisualElement& element, float contentW) {
    const float size = InheritedFontSize(element);
    if (auto* label = ElementAs<Label>(&element)) {
        // One layout may place a label several times, and most frames change nothing, so the last
        // measurement is kept. Text, font size and wrap width together are its key; whatever else
        // comes to affect the measured size must join them.
        auto& m = label->measure_;
        if (m.text != label->text || m.size != size || m.wrapWidth != contentW) {
            const auto [w, h] = MeasureText(label->text, size, contentW);
            m.text = label->text;
            m.size = size;
            m.wrapWidth = contentW;
            m.width = w;
            m.height = h;
        }
        return m.height;
    }
    if (ElementAs<Button>(&element) != nullptr) return LineHeight(size) + 2 * kControlPadding;
    if (ElementAs<Toggle>(&element) != nullptr) return std::max(kToggleBox, LineHeight(size));
    if (ElementAs<TextField>(&element) != nullptr || ElementAs<DropdownField>(&element) != nullptr)
        return LineHeight(size) + 2 * kControlPadding;
    if (ElementAs<Slider>(&element) != nullptr) return kSliderTrackHeight;
    return 0.0f;
}

// Stops at an element that is already forgotten, so a subtree that stays hidden is not walked
// again each frame. The old rectangle stays in layout_; laidOut_ is what tells whether it counts.
void DocumentLayoutPass::ForgetLayout(VisualElement& element) {
    if (!element.laidOut_) return;
    element.laidOut_ = false;
    element.clip_ = Rect();
    for (const auto& child : element.HierarchyChildren()) ForgetLayout(*child);
}

// Places an element and its subtree and returns its outer height. Width and height include borders
// and padding; no height means fit the content. At width 200 with borders of 1 and padding of 10,
// the content is 178 wide. Percent padding is taken of the width on all four sides, so it does not
// depend on a height still unknown.
float DocumentLayoutPass::Place(VisualElement& element, float x, float y, float width, std::optional<float> height) {
    const Style& st = element.resolvedStyle();
    const float pl = Length::Of(st.paddingLeft, width), pr = Length::Of(st.paddingRight, width);
    const float pt = Length::Of(st.paddingTop, width), pb = Length::Of(st.paddingBottom, width);
    const float left = st.borderLeftWidth.value_or(0.0f) + pl, right = st.borderRightWidth.value_or(0.0f) + pr;
    const float top = st.borderTopWidth.value_or(0.0f) + pt, bottom = st.borderBottomWidth.value_or(0.0f) + pb;
    const float contentX = x + left, contentY = y + top;
    const float contentW = std::max(0.0f, width - left - right);
    std::optional<float> contentH;
    if (height) contentH = std::max(0.0f, *height - top - bottom);

    // With a known height the row capacity is set before the rows are placed. It rounds up so that
    // a partly visible row counts: 105 over rows of 20 gives 6. The small subtraction keeps
    // rounding noise from adding a row, so 100.01 still gives 5. Item heights below 1 count as 1,
    // which rules out division by zero.
    auto* list = ElementAs<ListView>(&element);
    if (list != nullptr && contentH)
        list->SetRowCapacity(static_cast<int>(std::ceil(*contentH / std::max(1.0f, list->fixedItemHeight) - 1e-3f)));

    float usedW = 0.0f, usedH = 0.0f;
    auto* scroll = ElementAs<ScrollView>(&element);
    if (scroll != nullptr) {
        VisualElement& content = scroll->contentContainer();
        Resolve(content);
        // The content is placed without a height, so it takes its natural one even if that exceeds
        // the window, and it starts above the window's top by the scroll offset.
        const float contentHeight = Place(content, contentX, contentY - scroll->scrollOffset(), contentW, std::nullopt);
        usedH = contentHeight;
        const float view = contentH.value_or(contentHeight);
        const float before = scroll->scrollOffset();
        // Setting the new extent may change the offset the content was just placed with. If it
        // falls from 80 to 50, the content moves down by 30 to match, with no second placement.
        scroll->SetContentExtent(contentHeight, view);
        if (scroll->scrollOffset() != before) Shift(content, 0.0f, before - scroll->scrollOffset());
    } else {
        PlaceFlow(element, contentX, contentY, contentW, contentH, usedW, usedH);
        if (list != nullptr && list->dynamicItemHeight) {
            // A view of its rows: sized by its parent, it asks for no height of its
            // own (else tall rows would push its parent past the room it has).
            if (!contentH) usedH = 0.0f;
            else if (usedH > *contentH && list->ShowsEnd()) usedH -= KeepListEndInView(*list, usedH - *contentH);
        }
    }
    usedH = std::max(usedH, ControlHeight(element, contentW));
    // A height given by the caller wins even if the content is taller; the excess then overflows.
    const float finalH = height ? *height : top + usedH + bottom;

    // The track takes what the children leave on the right: content 180 wide with 60 used leaves a
    // track of 120.
    if (auto* slider = ElementAs<Slider>(&element)) {
        const float trackX = contentX + usedW;
        slider->SetTrackRect(Rect(trackX, contentY, std::max(0.0f, contentX + contentW - trackX), finalH - top - bottom));
    }
    // Absolute children are placed against the area inside the borders, padding included. They
    // come after the flow because their offsets may need the final height.
    PlaceAbsolute(element, x + st.borderLeftWidth.value_or(0.0f), y + st.borderTopWidth.value_or(0.0f), width - st.borderLeftWidth.value_or(0.0f) - st.borderRightWidth.value_or(0.0f),
                  finalH - st.borderTopWidth.value_or(0.0f) - st.borderBottomWidth.value_or(0.0f));

    const Rect placed(x, y, width, finalH);
    element.layout_ = placed;
    // Must be set before scaling, since ScaleAbout skips elements that are not laid out. Scaling
    // comes last so that it catches the whole subtree, and the height returned is the unscaled
    // one, so siblings keep their places.
    element.laidOut_ = true;
    if (st.scale != 1.0f) ScaleAbout(element, x + width * 0.5f, y + finalH * 0.5f, st.scale);
    return finalH;
}

// Places the children that take part in the flow one after another, then spreads spare room or
// overflow along the main axis. The space used comes back in usedW and usedH, which Place turns
// into a height or a slider track.
void DocumentLayoutPass::PlaceFlow(VisualElement& element, float contentX, float contentY, float contentW,
                                   std::optional<float> contentH, float& usedW, float& usedH) {
    // A slider's label and track sit side by side whatever its style says.
    const bool row = element.resolvedStyle().flexDirection == FlexDirection::Row || element.kind() == ElementKind::Slider;
    auto* list = ElementAs<ListView>(&element);
    // heights_ is a stack shared by all nesting levels. This call owns the entries from mark
    // upward, and nested calls cut back to their own mark before returning. The entries are
    // main-axis sizes, so in a row they hold widths.
    const std::size_t mark = heights_.size();
    float grow = 0.0f;
    float shrink = 0.0f;  // the shrinking children's weights: factor times own size
    float cursor = 0.0f;
    float cross = 0.0f;
    const auto& children = element.HierarchyChildren();
    // First pass: every child at its own size.
    for (const auto& childPtr : children) {
        VisualElement& child = *childPtr;
        Resolve(child);
        if (!Shown(element, child)) {
            ForgetLayout(child);
            continue;
        }
        const Style& cs = child.resolvedStyle();
        if (cs.position == Position::Absolute) continue;
        const float ml = Length::Of(cs.marginLeft, contentW), mr = Length::Of(cs.marginRight, contentW);
        const float mt = Length::Of(cs.marginTop, contentW), mb = Length::Of(cs.marginBottom, contentW);
        std::optional<float> h;
        // A percent height counts only when the content height is known; otherwise the child fits
        // its content. With 200 available, 50% gives 100. Rows of a fixed-height list fall back to
        // the list's item height.
        if (cs.height && (cs.height->unit == LengthUnit::Pixel || contentH)) h = Length::Of(cs.height, contentH.value_or(0.0f));
        else if (list != nullptr && !list->dynamicItemHeight) h = list->fixedItemHeight;
        float outer = 0.0f;
        if (row) {
            // In a row, a growing child without a width starts from 0 and gets its size in the
            // second pass. In a width of 300 beside a fixed 100, two such children of equal factor
            // end up 100 wide each. In a column, growth is added to the natural height instead.
            const float w = cs.width ? Length::Of(cs.width, contentW) : (cs.flexGrow > 0.0f ? 0.0f : IntrinsicWidth(child));
            const float placedH = Place(child, contentX + cursor + ml, contentY + mt, w, h);
            outer = ml + w + mr;
            cross = std::max(cross, mt + placedH + mb);
            heights_.push_back(w);
        } else {
            const float w = cs.width ? Length::Of(cs.width, contentW) : std::max(0.0f, contentW - ml - mr);
            const float placedH = Place(child, contentX + ml, contentY + cursor + mt, w, h);
            outer = mt + placedH + mb;
            cross = std::max(cross, ml + w + mr);
            heights_.push_back(placedH);
        }
        cursor += outer;
        grow += cs.flexGrow;
        // Reads the size pushed just above, so a larger child gives up more at the same factor.
        shrink += cs.flexShrink * heights_.back();
    }
    // A column that fits its content has no main size, so its children neither grow nor shrink.
    const std::optional<float> mainSize = row ? std::optional<float>(contentW) : contentH;
    if (grow > 0.0f && mainSize && *mainSize > cursor) {
        // Second pass: the growing children share what is left, the rest move along.
        const float rest = *mainSize - cursor;
        float offset = 0.0f;
        std::size_t k = mark;
        for (const auto& childPtr : children) {
            VisualElement& child = *childPtr;
            // The same children must be skipped as in the first pass, or k would pair a child with
            // another one's size.
            if (!Shown(element, child) || child.resolvedStyle().position == Position::Absolute) continue;
            const Style& cs = child.resolvedStyle();
            const float own = heights_[k++];
            if (cs.flexGrow > 0.0f) {
                // With 60 left and factors 1 and 2, the children gain 20 and 40, and whatever
                // follows the first starts 20 further on. A grown child is placed again and not
                // just stretched, because its own children are laid out against its size.
                const float extra = rest * cs.flexGrow / grow;
                const Rect& was = child.layout();
                if (row) Place(child, was.x + offset, was.y, own + extra, was.height);
                else Place(child, was.x, was.y + offset, was.width, own + extra);
                offset += extra;
            } else if (offset != 0.0f) {
                if (row) Shift(child, offset, 0.0f);
                else Shift(child, 0.0f, offset);
            }
        }
        cursor = *mainSize;
    } else if (shrink > 0.0f && mainSize && cursor > *mainSize) {
        // Too long: the shrinking children give up the overflow by their weights, the rest move along.
        const float overflow = cursor - *mainSize;
        float offset = 0.0f;
        float given = 0.0f;
        std::size_t k = mark;
        for (const auto& childPtr : children) {
            VisualElement& child = *childPtr;
            if (!Shown(element, child) || child.resolvedStyle().position == Position::Absolute) continue;
            const Style& cs = child.resolvedStyle();
            const float own = heights_[k++];
            if (cs.flexShrink > 0.0f && own > 0.0f) {
                // With an overflow of 60 and children of 100 and 200 at factor 1, the weights sum
                // to 300 and they lose 20 and 40. The cap at the child's own size keeps sizes from
                // going negative.
                const float less = std::min(own, overflow * cs.flexShrink * own / shrink);
                const Rect& was = child.layout();
                if (row) Place(child, was.x + offset, was.y, own - less, was.height);
                else Place(child, was.x, was.y + offset, was.width, own - less);
                offset -= less;
                given += less;
            } else if (offset != 0.0f) {
                if (row) Shift(child, offset, 0.0f);
                else Shift(child, 0.0f, offset);
            }
        }
        // Because of that cap the children may give up less than the overflow, so the length is
        // reduced by what was really given and can still exceed the room.
        cursor -= given;
    }
    // Drops this call's entries so that the caller finds its own at the indexes it expects.
    heights_.resize(mark);
    usedW = row ? cursor : cross;
    usedH = row ? cross : cursor;
}

// Places children outside the flow against the given area. Where both sides of an axis are set,
// left and top decide the position; the opposite side then matters only for a size the style
// leaves open.
void DocumentLayoutPass::PlaceAbsolute(VisualElement& parent, float x, float y, float width, float height) {
    for (const auto& childPtr : parent.HierarchyChildren()) {
        VisualElement& child = *childPtr;
        if (!Shown(parent, child) || child.resolvedStyle().position != Position::Absolute) continue;
        const Style& cs = child.resolvedStyle();
        const float l = Length::Of(cs.left, width) + Length::Of(cs.marginLeft, width);
        const float r = Length::Of(cs.right, width) + Length::Of(cs.marginRight, width);
        // Offsets from top and bottom take their percentages of the height, but margins take
        // theirs of the width, as in the flow.
        const float t = Length::Of(cs.top, height) + Length::Of(cs.marginTop, width);
        const float b = Length::Of(cs.bottom, height) + Length::Of(cs.marginBottom, width);
        // A margin alone is enough to pin a side, even when the offset itself is unset.
        const bool hasLeft = cs.left || cs.marginLeft, hasRight = cs.right || cs.marginRight;
        const bool hasTop = cs.top || cs.marginTop, hasBottom = cs.bottom || cs.marginBottom;
        // Pinned on both sides, the child stretches between them: 10 left and 20 right in 200
        // gives 170. An explicit width goes before that, and with neither the intrinsic width is
        // used.
        float w = cs.width ? Length::Of(cs.width, width) : (hasLeft && hasRight ? width - l - r : IntrinsicWidth(child));
        w = std::max(0.0f, w);
        std::optional<float> h;
        if (cs.height) h = Length::Of(cs.height, height);
        else if (hasTop && hasBottom) h = std::max(0.0f, height - t - b);
        const float cx = hasLeft ? x + l : (hasRight ? x + width - r - w : x);
        const float placedH = Place(child, cx, y + t, w, h);
        // A child pinned to the bottom alone can be moved there only once its height is known. In
        // an area 100 high, with a bottom offset of 10 and a placed height of 30, it ends up from
        // 60 to 90.
        if (!hasTop && hasBottom) Shift(child, 0.0f, height - b - placedH - t);
    }
}

// Returns the height taken away, which the caller subtracts from what the rows use. At least one
// row goes and at least the last one stays. Four rows of 20 with an overflow of 25 lose two rows,
// because dropping one frees just 20; the result is 40.
float DocumentLayoutPass::KeepListEndInView(ListView& list, float overflow) {
    // Rows taller than the count assumed: the leading ones that overflow give way to the last.
    const auto rows = list.HierarchyChildren();
    // Bounded by the rows that exist, since the loops below index them directly.
    const int shown = std::min(list.shownRowCount(), static_cast<int>(rows.size()));
    if (shown < 2) return 0.0f;
    const float top = rows[0]->layout().y;
    int drop = 1;
    while (drop < shown - 1 && rows[static_cast<std::size_t>(drop)]->layout().y - top < overflow) ++drop;
    const float dropped = rows[static_cast<std::size_t>(drop)]->layout().y - top;
    for (int r = 0; r < drop; ++r) ForgetLayout(*rows[static_cast<std::size_t>(r)]);
    list.DropLeadingRows(drop);
    // The remaining rows close the gap, so the first one kept starts where the first dropped one
    // did.
    for (int r = drop; r < shown; ++r) Shift(*rows[static_cast<std::size_t>(r)], 0.0f, -dropped);
    return dropped;
}

// Moves a placed subtree without measuring it again, which is enough when no size changes. Slider
// tracks are stored in panel units like the rectangles, so they have to move along. Clips are left
// alone because Finish computes them later.
void DocumentLayoutPass::Shift(VisualElement& element, float dx, float dy) {
    if (!element.laidOut_) return;
    element.layout_.x += dx;
    element.layout_.y += dy;
    if (auto* slider = ElementAs<Slider>(&element)) {
        Rect track = slider->trackRect();
        track.x += dx;
        track.y += dy;
        slider->SetTrackRect(track);
    }
    for (const auto& child : element.HierarchyChildren()) Shift(*child, dx, dy);
}

// The whole subtree is scaled about the same centre, so it keeps its proportions as one picture.
// About 50 with factor 2, a rectangle at 40 and 20 wide goes to 30 and 40 wide.
void DocumentLayoutPass::ScaleAbout(VisualElement& element, float cx, float cy, float factor) {
    if (!element.laidOut_) return;
    auto scaled = [&](Rect r) {
        return Rect(cx + (r.x - cx) * factor, cy + (r.y - cy) * factor, r.width * factor, r.height * factor);
    };
    element.layout_ = scaled(element.layout_);
    if (auto* slider = ElementAs<Slider>(&element)) slider->SetTrackRect(scaled(slider->trackRect()));
    for (const auto& child : element.HierarchyChildren()) ScaleAbout(*child, cx, cy, factor);
}

// Passes clip, opacity and visibility down from parent to child. Opacity multiplies, so 0.5 inside
// 0.5 gives 0.25, and a hidden parent hides its children whatever their own visibility says.
void DocumentLayoutPass::Finish(VisualElement& element, const Rect& clip, float opacity, bool visible) {
    const Style& st = element.resolvedStyle();
    element.resolvedOpacity_ = opacity * std::clamp(st.opacity, 0.0f, 1.0f);
    element.visible_ = visible && st.visibility == Visibility::Visible;
    element.clip_ = Intersect(clip, element.layout_);
    // Against the rectangle last reported, so the passes a layout takes (growth, shrinking, offsets) count once.
    if (element.layout_ != element.reportedLayout_) {
        element.reportedLayout_ = element.layout_;
        // Shared ownership keeps the element alive until LayOut raises its event, even if an
        // earlier handler takes it out of the tree.
        if (!element.geometryChanged_.Empty()) moved_.push_back(element.SharedSelf());
    }
    // Children inherit the incoming clip unless this element clips, so they may show outside its
    // rectangle although its own clip_ ends there.
    Rect inner = clip;
    // Scroll and list views always clip to their window.
    const bool clips = st.overflow == Overflow::Hidden || element.kind() == ElementKind::ScrollView ||
                       element.kind() == ElementKind::ListView;
    if (clips) inner = Intersect(clip, element.layout_);
    for (const auto& child : element.HierarchyChildren()) {
        if (!Shown(element, *child) || !child->laidOut_) continue;
        Finish(*child, inner, element.resolvedOpacity_, element.visible_);
    }
}

}  // namespace Engine::DocUi
