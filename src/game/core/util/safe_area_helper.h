#pragma once
// Keeps a stretched screen element clear of a cut-out on the screen's left: on its first frame it moves the
// element right by half the safe area's left inset and narrows it by the whole inset.

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class SafeAreaHelper : public engine::Component {
 protected:
  void OnStart() override;
};

}  // namespace game
