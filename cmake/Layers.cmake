# The layers, lowest first. A target may link and include only targets of its own layer or below,
# and never one that depends back on it; the layer check test holds every quoted include in src/
# and apps/ to that and to the targets' own link lists. A new subsystem folder needs its line here.
set(ZT_LAYERS
  "src/platform"
  "src/lua"
  "src/logging src/util src/resources src/net src/debuglib"
  "src/boot src/update src/sdk src/ui src/camera src/audio src/gpuskinning src/worldmap"
  "apps")

function(zt_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    zt_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# zt_write_layer_graph(<file>): the layers and every target of src/ and apps/ with its folder and
# the targets it links, for the layer check. Call it after every target is defined.
function(zt_write_layer_graph file)
  set(text "")
  set(index 0)
  foreach(layer ${ZT_LAYERS})
    string(REPLACE " " ";" folders "${layer}")
    foreach(folder ${folders})
      string(APPEND text "layer ${index} ${folder}\n")
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()
  foreach(top src apps)
    zt_collect_targets(${PROJECT_SOURCE_DIR}/${top} targets)
    foreach(target ${targets})
      get_target_property(folder ${target} SOURCE_DIR)
      file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
      string(APPEND text "target ${target} ${folder}\n")
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
      else()
        get_target_property(links ${target} LINK_LIBRARIES)
      endif()
      if(links)
        foreach(linked ${links})
          string(APPEND text "link ${target} ${linked}\n")
        endforeach()
      endif()
    endforeach()
  endforeach()
  # Rewritten only when it changes, so a re-run of CMake does not make the check stale.
  set(old "")
  if(EXISTS ${file})
    file(READ ${file} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${file} "${text}")
  endif()
endfunction()
