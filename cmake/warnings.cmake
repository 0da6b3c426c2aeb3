# Shared compile settings: strict warnings, exact 32-bit float arithmetic (no fast-math, no contraction).
add_library(verov_options INTERFACE)
target_compile_options(verov_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
  -ffp-contract=off -fno-fast-math)
if(VEROV_SANITIZE)
  target_compile_options(verov_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(verov_options INTERFACE -fsanitize=address,undefined)
endif()
