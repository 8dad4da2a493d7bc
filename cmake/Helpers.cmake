# zt_headers(<target> <scope> <base>)
# A target's headers are reachable only through an include root of its own, which holds links to
# the entries of its folder under their path below <base> (subfolders that are targets of their own
# left out). So a target sees its own headers and those of the targets it links, and an include of
# any other folder fails to compile.
function(zt_headers target scope base)
  file(RELATIVE_PATH path ${base} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${path})
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry ${entries})
    if((IS_DIRECTORY ${entry} AND NOT EXISTS ${entry}/CMakeLists.txt) OR entry MATCHES "\\.(h|hpp)$")
      get_filename_component(name ${entry} NAME)
      file(CREATE_LINK ${entry} ${root}/${path}/${name} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# zt_library(NAME <target> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# One library per source folder: every .cpp below the folder belongs to it, so adding a
# file needs no CMake edit; a subfolder with its own CMakeLists.txt is its own target. A folder
# without sources yet is an interface target. DEPS are the targets the folder's headers and
# sources include; PRIVATE_DEPS only its sources.
function(zt_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list ${own_lists})
    get_filename_component(subfolder ${list} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${subfolder}/")
  endforeach()
  if(sources)
    add_library(${ARG_NAME} STATIC ${sources})
    zt_headers(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${ARG_NAME} INTERFACE)
    zt_headers(${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# zt_tests(NAME <executable> [DEPS <targets...>])
# Every *_test.cpp below the folder goes into one GoogleTest executable; each TEST is one CTest case.
function(zt_tests)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} zt_testsupport GTest::gmock GTest::gtest_main)
  target_compile_definitions(${ARG_NAME} PRIVATE
    ZT_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ZT_SOURCE_DIR=${PROJECT_SOURCE_DIR};ZT_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()

# zt_bench(NAME <executable> SOURCES <files...> [DEPS <targets...>])
function(zt_bench)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
