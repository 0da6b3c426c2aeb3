#pragma once
// Named layers of objects (physics filters and drawing use them): up to 32, "Default" is 0.

#include <string>
#include <string_view>
#include <vector>

namespace engine::Layers {

/// Sets the names in order; index 0 stays "Default".
void Define(const std::vector<std::string>& names);
/// The layer's index, or -1.
int Find(std::string_view name);
const std::string& Name(int index);
std::vector<std::string> Names();
/// A mask with the bits of the named layers.
unsigned Mask(std::initializer_list<std::string_view> names);

}  // namespace engine::Layers
