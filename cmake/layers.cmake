# The layers of layers.txt as libraries. Each line's folder becomes one library of the
# sources under it that no other line claims, linked to the folders the line names. A
# library is compiled against an include root of its own in the build tree: a folder of
# links to the source folders it may use (through the table, so also what those may use),
# never the source root itself, so that including a header of any other folder does not
# compile. Consumers (tests, benchmarks, tools) see what the libraries they link see.
#
#   tarvik_read_layers(file)                 the table, into tarvik_layers and
#                                            tarvik_layer_uses_<folder>
#   tarvik_make_layers(PROGRAMS folder...)   the libraries; a PROGRAMS folder holds programs'
#                                            main sources, so its library is only what they
#                                            may use and the programs link it
#   tarvik_layer_link(folder item...)        packages a layer's library links
#   tarvik_layer_target(folder var)          the library of a folder
#   tarvik_layer_of(path var)                the folder (line) a source path belongs to
#   tarvik_layer_includes(target folder)     compile a target's own sources as that folder's

# The library of a folder: platform/<name> is tv_<name>, any other tarvik_<last part>.
function(tarvik_layer_target folder var)
  if(folder MATCHES "^platform/(.+)$")
    string(REPLACE "/" "_" name "${CMAKE_MATCH_1}")
    set(${var} tv_${name} PARENT_SCOPE)
  else()
    get_filename_component(name ${folder} NAME)
    set(${var} tarvik_${name} PARENT_SCOPE)
  endif()
endfunction()

macro(tarvik_read_layers file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(STRINGS ${file} tarvik_layer_lines)
  set(tarvik_layers)
  foreach(tarvik_line IN LISTS tarvik_layer_lines)
    string(REGEX REPLACE "#.*" "" tarvik_line "${tarvik_line}")
    string(STRIP "${tarvik_line}" tarvik_line)
    if(tarvik_line STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" tarvik_words "${tarvik_line}")
    list(POP_FRONT tarvik_words tarvik_folder)
    # Only lines above may be used: the table is lowest first and has no cycle.
    foreach(tarvik_used IN LISTS tarvik_words)
      if(NOT tarvik_used IN_LIST tarvik_layers)
        message(FATAL_ERROR "${file}: ${tarvik_folder} uses ${tarvik_used}, which is no line above it")
      endif()
    endforeach()
    list(APPEND tarvik_layers ${tarvik_folder})
    set(tarvik_layer_uses_${tarvik_folder} ${tarvik_words})
  endforeach()
endmacro()

function(tarvik_layer_of path var)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${path})
  set(best "")
  string(LENGTH "${best}" best_length)
  foreach(folder IN LISTS tarvik_layers)
    string(LENGTH "${folder}" length)
    string(FIND "${rel}" "${folder}/" at)
    if(at EQUAL 0 AND length GREATER best_length)
      set(best ${folder})
      set(best_length ${length})
    endif()
  endforeach()
  set(${var} ${best} PARENT_SCOPE)
endfunction()

function(tarvik_layer_includes target folder)
  tarvik_layer_target(${folder} library)
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/include-roots/${library})
endfunction()

# Links for a layer's library, whether it has sources or not.
function(tarvik_layer_link folder)
  tarvik_layer_target(${folder} target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE ${ARGN})
  else()
    target_link_libraries(${target} PUBLIC ${ARGN})
  endif()
endfunction()

# The folder's include root: links to every folder it sees. A folder seen whole hides nothing
# inside it, so a line nested in it that it may not see cannot be staged.
function(tarvik_stage_root root seen)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS seen)
    set(covered FALSE)
    foreach(other IN LISTS seen)
      string(FIND "${folder}" "${other}/" at)
      if(at EQUAL 0)
        set(covered TRUE)
      endif()
    endforeach()
    if(covered)
      continue()
    endif()
    foreach(inner IN LISTS tarvik_layers)
      string(FIND "${inner}" "${folder}/" at)
      if(at EQUAL 0 AND NOT inner IN_LIST seen)
        message(FATAL_ERROR "layers.txt: what sees ${folder} sees ${inner} inside it too")
      endif()
    endforeach()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
endfunction()

# One header of a folder (its own, not of a line nested in it), to probe it by; empty when
# it has none.
function(tarvik_layer_header folder var)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
       ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  list(SORT headers)
  foreach(header IN LISTS headers)
    tarvik_layer_of(${CMAKE_SOURCE_DIR}/${header} owner)
    if(owner STREQUAL folder)
      set(${var} ${header} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${var} "" PARENT_SCOPE)
endfunction()

# A unit compiled as the folder's library's consumers are, that fails to compile when a
# folder it may use is not found or one it may not use is: the build proves its own
# include roots.
function(tarvik_layer_probe folder seen)
  tarvik_layer_target(${folder} target)
  set(text "// Generated from layers.txt: what ${folder} finds and what it does not.\n")
  foreach(other IN LISTS tarvik_layers)
    set(header "${tarvik_layer_header_${other}}")
    if(header STREQUAL "")
      continue()
    endif()
    if(other IN_LIST seen)
      string(APPEND text "#if !__has_include(\"${header}\")\n"
             "#error \"${folder} may use ${other}, yet ${header} is not found\"\n#endif\n")
    else()
      string(APPEND text "#if __has_include(\"${header}\")\n"
             "#error \"${folder} may not use ${other}, yet ${header} is found\"\n#endif\n")
    endif()
  endforeach()
  set(probe ${CMAKE_BINARY_DIR}/layer-probes/${target}.cpp)
  file(CONFIGURE OUTPUT ${probe} CONTENT "${text}" @ONLY)
  add_library(${target}_probe OBJECT ${probe})
  target_link_libraries(${target}_probe PRIVATE ${target})
endfunction()

function(tarvik_make_layers)
  cmake_parse_arguments(LAYERS "" "" "PROGRAMS" ${ARGN})
  # What each folder sees: itself and, through the lines it uses (all above it), theirs.
  foreach(folder IN LISTS tarvik_layers)
    set(seen_${folder} ${folder})
    foreach(used IN LISTS tarvik_layer_uses_${folder})
      list(APPEND seen_${folder} ${seen_${used}})
    endforeach()
    list(REMOVE_DUPLICATES seen_${folder})
  endforeach()

  foreach(folder IN LISTS tarvik_layers)
    tarvik_layer_target(${folder} target)
    set(srcs)
    if(NOT folder IN_LIST LAYERS_PROGRAMS)
      file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
      foreach(src IN LISTS all)
        tarvik_layer_of(${src} owner)
        if(owner STREQUAL folder)
          list(APPEND srcs ${src})
        endif()
      endforeach()
    endif()
    set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
    tarvik_stage_root(${root} "${seen_${folder}}")
    set(links)
    foreach(used IN LISTS tarvik_layer_uses_${folder})
      tarvik_layer_target(${used} used_target)
      list(APPEND links ${used_target})
    endforeach()
    if(srcs)
      add_library(${target} STATIC ${srcs})
      target_include_directories(${target} PUBLIC ${root})
      target_link_libraries(${target} PUBLIC ${links})
    else()
      add_library(${target} INTERFACE)
      target_include_directories(${target} INTERFACE ${root})
      target_link_libraries(${target} INTERFACE ${links})
    endif()
  endforeach()
  foreach(folder IN LISTS tarvik_layers)
    tarvik_layer_header(${folder} tarvik_layer_header_${folder})
  endforeach()
  foreach(folder IN LISTS tarvik_layers)
    tarvik_layer_probe(${folder} "${seen_${folder}}")
  endforeach()
endfunction()
