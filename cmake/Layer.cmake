# Headers nearly every source of a layer includes: precompiled once per target
# so a unity batch does not parse them again.
set(RESTAURANT_COMMON_HEADERS
  <algorithm> <array> <atomic> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <mutex>
  <optional> <stdexcept> <string> <string_view> <unordered_map> <utility> <vector>
  [["engine/core/World.h"]] [["engine/core/GameObject.h"]] [["engine/core/Component.h"]]
  [["engine/core/Ref.h"]] [["engine/log/Log.h"]])

function(restaurant_precompile target)
  if(RESTAURANT_PCH)
    target_precompile_headers(${target} PRIVATE ${RESTAURANT_COMMON_HEADERS} ${ARGN})
  endif()
endfunction()

# Each layer is one library (static, shared under the sanitizers) built from
# every .cpp under its folder, so a new source file needs no CMake edit and, in
# the plain build, a wrong-way include fails to link.
function(restaurant_layer name)
  cmake_parse_arguments(L "" "" "DEPS;PCH" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    set(_stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${_stub} "// layer without sources yet\n")
    set(_src ${_stub})
  endif()
  add_library(${name} ${RESTAURANT_LIBRARY_TYPE} ${_src})
  target_link_libraries(${name} PUBLIC project_options ${L_DEPS})
  list(LENGTH _src _count)
  if(_count GREATER 4)
    restaurant_precompile(${name} ${L_PCH})
  endif()
endfunction()
