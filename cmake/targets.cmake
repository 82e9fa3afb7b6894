include(GoogleTest)

# Adds those of the folders that exist: not every layer has tests or benchmarks of its own.
function(kq_add_folders root)
  foreach(folder ${ARGN})
    if(EXISTS ${PROJECT_SOURCE_DIR}/${root}/${folder}/CMakeLists.txt)
      add_subdirectory(${root}/${folder})
    endif()
  endforeach()
endfunction()

# The .cpp files of this folder and of its subfolders, except those that have a CMakeLists.txt of their own.
function(kq_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
  file(GLOB nested RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
  foreach(list ${nested})
    get_filename_component(folder ${list} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(kq_link_packages target)
  foreach(package ${ARGN})
    string(MAKE_C_IDENTIFIER ${package} id)
    pkg_check_modules(${id} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
    target_link_libraries(${target} PRIVATE PkgConfig::${id})
  endforeach()
endfunction()

# The hand-written C# of these targets and of all that they use.
function(kq_managed_sources out)
  set(all)
  foreach(target ${ARGN})
    if(TARGET ${target})
      get_property(sources TARGET ${target} PROPERTY KQ_MANAGED_SOURCES)
      list(APPEND all ${sources})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES all)
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Notes the target's own managed/*.cs, and those of the targets that it uses.
function(kq_note_managed_sources target)
  file(GLOB own CONFIGURE_DEPENDS managed/*.cs)
  kq_managed_sources(inherited ${ARGN})
  set_property(TARGET ${target} PROPERTY KQ_MANAGED_SOURCES ${inherited} ${own})
endfunction()

# kq_layer(<name> [USES <targets>] [PACKAGES <pkg-config names>])
function(kq_layer name)
  cmake_parse_arguments(arg "" "" "USES;PACKAGES" ${ARGN})
  kq_sources(sources)
  add_library(${name} STATIC ${sources})
  set_property(GLOBAL APPEND PROPERTY KQ_LAYER_TARGETS ${name})
  target_link_libraries(${name} PUBLIC ${arg_USES})
  kq_note_managed_sources(${name} ${arg_USES})
  kq_link_packages(${name} ${arg_PACKAGES})
endfunction()

# Nothing refers to a class that only a template names, and the linker would leave it out.
function(kq_link_layers_whole program)
  get_property(layers GLOBAL PROPERTY KQ_LAYER_TARGETS)
  list(JOIN layers "," layers)
  set_property(TARGET ${program} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${layers}")
endfunction()

# kq_program(<name> <folder of the build tree> [USES <targets>] [PACKAGES <pkg-config names>])
function(kq_program name folder)
  cmake_parse_arguments(arg "" "" "USES;PACKAGES" ${ARGN})
  kq_sources(sources)
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${folder})
  target_link_libraries(${name} PRIVATE ${arg_USES})
  kq_link_packages(${name} ${arg_PACKAGES})
  kq_link_layers_whole(${name})
  add_dependencies(${name} builtin_assets)
  # For a program that makes a C# API of what it links: see docs/hot-code.md.
  kq_note_managed_sources(${name} ${arg_USES})
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/sources/${name}.txt
       CONTENT "$<JOIN:$<TARGET_PROPERTY:${name},KQ_MANAGED_SOURCES>,\n>")
endfunction()

# kq_tests(<label> ...) builds test_<label>. CTest runs each of its tests in a process of its own.
function(kq_tests label)
  kq_program(test_${label} tests ${ARGN})
  target_link_libraries(test_${label} PRIVATE test_support)
  # Tests are many and rarely hot, so the release build does not spend its time optimising them.
  target_compile_options(test_${label} PRIVATE -O0)
  gtest_discover_tests(test_${label} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS ${label})
endfunction()

# kq_bench(<label> ...) builds bench_<label>.
function(kq_bench label)
  kq_program(bench_${label} bench ${ARGN})
  target_link_libraries(bench_${label} PRIVATE bench_support)
endfunction()

# kq_fuzzer(<kind> [USES <targets>]) builds fuzz_<kind> from fuzz/<kind>.cpp. In the fuzz preset it is a
# libFuzzer program; elsewhere it replays files, and the test fuzz.<kind> feeds it all of fuzz/cases/<kind>.
function(kq_fuzzer kind)
  cmake_parse_arguments(arg "" "" "USES" ${ARGN})
  if(KQ_FUZZERS)
    add_executable(fuzz_${kind} ${kind}.cpp)
    target_link_options(fuzz_${kind} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers fuzz_${kind})
  else()
    add_executable(fuzz_${kind} ${kind}.cpp replay.cpp)
    add_test(NAME fuzz.${kind} COMMAND fuzz_${kind} ${CMAKE_CURRENT_SOURCE_DIR}/cases/${kind})
    set_tests_properties(fuzz.${kind} PROPERTIES LABELS fuzz)
  endif()
  set_target_properties(fuzz_${kind} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  target_link_libraries(fuzz_${kind} PRIVATE fuzz_support ${arg_USES})
  kq_link_layers_whole(fuzz_${kind})
  add_dependencies(fuzz_${kind} builtin_assets)
endfunction()
