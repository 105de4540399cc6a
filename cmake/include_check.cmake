# SPDX-License-Identifier: GPL-3.0-or-later
# The layers as the libraries link them. A folder's files may include their own headers and those
# of the libraries their library links, and through those what those link PUBLIC: CMake's own rule
# for what a library's users see. The check runs with every build and refuses an include that
# names no folder, or a folder its library does not reach, so the link lines are the one map of
# what may include what.

function(kalvento_record_layer name public private)
  set_property(GLOBAL APPEND PROPERTY KALVENTO_LAYERS ${name})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set_property(GLOBAL PROPERTY KALVENTO_LAYER_${name}_FOLDER ${folder})
  set_property(GLOBAL PROPERTY KALVENTO_LAYER_${name}_PUBLIC "${public}")
  set_property(GLOBAL PROPERTY KALVENTO_LAYER_${name}_PRIVATE "${private}")
endfunction()

# The folders a user of the library name sees: its own, and through its PUBLIC libraries theirs.
function(kalvento_layer_interface name out)
  set(result)
  get_property(layers GLOBAL PROPERTY KALVENTO_LAYERS)
  if(name IN_LIST layers)
    get_property(folder GLOBAL PROPERTY KALVENTO_LAYER_${name}_FOLDER)
    list(APPEND result ${folder})
    get_property(public GLOBAL PROPERTY KALVENTO_LAYER_${name}_PUBLIC)
    foreach(dependency ${public})
      kalvento_layer_interface(${dependency} seen)
      list(APPEND result ${seen})
    endforeach()
  endif()
  list(REMOVE_DUPLICATES result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Called once every library is declared: writes each folder's reach and checks src/ against it.
function(kalvento_add_include_check)
  set(rules ${CMAKE_BINARY_DIR}/include_rules.cmake)
  set(text "")
  get_property(layers GLOBAL PROPERTY KALVENTO_LAYERS)
  foreach(name ${layers})
    get_property(folder GLOBAL PROPERTY KALVENTO_LAYER_${name}_FOLDER)
    get_property(public GLOBAL PROPERTY KALVENTO_LAYER_${name}_PUBLIC)
    get_property(private GLOBAL PROPERTY KALVENTO_LAYER_${name}_PRIVATE)
    set(allowed ${folder})
    foreach(dependency ${public} ${private})
      kalvento_layer_interface(${dependency} seen)
      list(APPEND allowed ${seen})
    endforeach()
    list(REMOVE_DUPLICATES allowed)
    string(APPEND text "set(KALVENTO_ALLOWED_${folder} \"${allowed}\")\n")
  endforeach()
  file(CONFIGURE OUTPUT ${rules} CONTENT "${text}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h
       ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.c)
  set(stamp ${CMAKE_BINARY_DIR}/include_check.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DRULES=${rules} -DSRC=${PROJECT_SOURCE_DIR}/src -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${sources} ${rules} ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking that every include reaches a folder its library links"
    VERBATIM)
  add_custom_target(kalvento_include_check ALL DEPENDS ${stamp})
endfunction()
