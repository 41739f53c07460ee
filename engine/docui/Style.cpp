/*
 * Merges one style into another, property by property, without overwriting what the target already
 * has. Optional properties count as unset when empty, the others when they equal the value in a
 * default-constructed Style. A filled property then counts as set, so when several rules are
 * applied in turn, the first one to give a property wins.
 */
#include "engine/docui/Style.h"

namespace Engine::DocUi {

namespace {

// An engaged target keeps its value even when that value is zero: a margin of 0 blocks a rule's 8.
template <class T>
void FillOptional(std::optional<T>& target, const std::optional<T>& rule) {
    if (!target && rule) target = rule;
}

// These fields have no empty state, so a value equal to the default can't be told from an unset
// one: opacity 1 yields to a rule's 0.5, while 0.3 stays.
template <class T>
void FillPlain(T& target, const T& rule, const T& unset) {
    if (target == unset && !(rule == unset)) target = rule;
}

}  // namespace

void Style::FillUnsetFrom(const Style& rule) {
    // Supplies the unset values, so they follow the initializers in the struct.
    const Style unset;
    FillPlain(opacity, rule.opacity, unset.opacity);
    FillPlain(backgroundColor, rule.backgroundColor, unset.backgroundColor);
    FillOptional(marginLeft, rule.marginLeft);
    FillOptional(marginRight, rule.marginRight);
    FillOptional(marginTop, rule.marginTop);
    FillOptional(marginBottom, rule.marginBottom);
    FillOptional(paddingLeft, rule.paddingLeft);
    FillOptional(paddingRight, rule.paddingRight);
    FillOptional(paddingTop, rule.paddingTop);
    FillOptional(paddingBottom, rule.paddingBottom);
    FillOptional(borderLeftWidth, rule.borderLeftWidth);
    FillOptional(borderRightWidth, rule.borderRightWidth);
    FillOptional(borderTopWidth, rule.borderTopWidth);
    FillOptional(borderBottomWidth, rule.borderBottomWidth);
    FillOptional(borderLeftColor, rule.borderLeftColor);
    FillOptional(borderRightColor, rule.borderRightColor);
    FillOptional(borderTopColor, rule.borderTopColor);
    FillOptional(borderBottomColor, rule.borderBottomColor);
    FillOptional(width, rule.width);
    FillOptional(height, rule.height);
    FillOptional(left, rule.left);
    FillOptional(right, rule.right);
    FillOptional(top, rule.top);
    FillOptional(bottom, rule.bottom);
    FillPlain(position, rule.position, unset.position);
    FillPlain(flexGrow, rule.flexGrow, unset.flexGrow);
    FillPlain(flexDirection, rule.flexDirection, unset.flexDirection);
    FillPlain(display, rule.display, unset.display);
    FillPlain(visibility, rule.visibility, unset.visibility);
    FillPlain(overflow, rule.overflow, unset.overflow);
    FillPlain(scale, rule.scale, unset.scale);
    FillOptional(fontSize, rule.fontSize);
    FillOptional(color, rule.color);
    FillOptional(borderTopLeftRadius, rule.borderTopLeftRadius);
    FillOptional(borderTopRightRadius, rule.borderTopRightRadius);
    FillOptional(borderBottomLeftRadius, rule.borderBottomLeftRadius);
    FillOptional(borderBottomRightRadius, rule.borderBottomRightRadius);
    FillPlain(flexShrink, rule.flexShrink, unset.flexShrink);
    // A null pointer marks the picture as unset; once filled, both styles share one texture.
    if (!backgroundImage && rule.backgroundImage) backgroundImage = rule.backgroundImage;
}

}  // namespace Engine::DocUi
