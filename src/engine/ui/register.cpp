/*
 * Enters the interface's component classes in the registry that the caller passes, with Pointable,
 * Button and LayoutGroup ahead of the classes built on them.
 */
#include "engine/ui/register.h"

#include "engine/scene/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"
#include "engine/ui/widgets.h"

namespace engine {

void RegisterUiComponents(Registry& registry) {
  REGISTER(Pointable);
  REGISTER(Button);
  REGISTER(RectTransform);
  REGISTER(Canvas);
  REGISTER(CanvasGroup);
  REGISTER(SafeArea);
  REGISTER(RectMask);
  REGISTER(UiGraphic);
  REGISTER(UiImage);
  REGISTER(UiText);
  // Abstract, as PreferredSize is pure virtual, yet listed, so REGISTER has to work for a class
  // that cannot be constructed.
  REGISTER(LayoutGroup);
  REGISTER(HorizontalLayout);
  REGISTER(VerticalLayout);
  REGISTER(GridLayout);
  REGISTER(LayoutElement);
  REGISTER(ContentFit);
  REGISTER(Toggle);
  REGISTER(ToggleGroup);
  REGISTER(Slider);
  REGISTER(ScrollView);
  REGISTER(TextField);
  REGISTER(PointerRelay);
}

}  // namespace engine
