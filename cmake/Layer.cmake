# Each layer is one static library built from every .cpp under its folder, so a
# new source file needs no CMake edit and a wrong-way include fails to link.
function(restaurant_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    set(_stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${_stub} "// layer without sources yet\n")
    set(_src ${_stub})
  endif()
  add_library(${name} STATIC ${_src})
  target_link_libraries(${name} PUBLIC project_options ${L_DEPS})
endfunction()
