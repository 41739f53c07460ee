/*
 * Looks up the graphic's canvas and rectangle through its components at each call, caching
 * neither.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }
RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace Engine
