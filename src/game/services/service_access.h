#pragma once
// The outside services as the game's services reach them: one of the installed set, or a GoneError (logged,
// ending only the callback it happened in) when there is none.

#include <memory>

#include "engine/base/handle.h"
#include "outside/services.h"

namespace game {

template <class T>
T& Outside(std::unique_ptr<T> outside::Services::*service) {
  T* found = (outside::Services::Get().*service).get();
  if (!found) throw engine::GoneError("that outside service is not installed");
  return *found;
}

}  // namespace game
