# Build helpers shared by every folder: one static library per folder, one test
# executable per folder (one ctest entry), fuzzers and shipped programs.
# The same CMakeLists files serve the MinGW cross build (everything, tests under
# Wine) and the native sanitizer build (portable sources only).

include_guard(GLOBAL)

set(VELMORA_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(VELMORA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(VELMORA_TEST_TMP ${CMAKE_BINARY_DIR}/test-tmp)
set(VELMORA_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs in the test command")
file(MAKE_DIRECTORY ${VELMORA_TEST_TMP} ${VELMORA_CORPUS_DIR} ${VELMORA_GENERATED_DIR})

set(VELMORA_TEST_ENVIRONMENT
  "VELMORA_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "VELMORA_BUILD_DIR=${VELMORA_BUILD_ROOT}"
  "VELMORA_DIST_DIR=${VELMORA_DIST_DIR}"
  "VELMORA_CORPUS_DIR=${VELMORA_CORPUS_DIR}"
  # Only failures are printed, so a shortened log of a long test still shows why it failed.
  "GTEST_BRIEF=1")

function(_velmora_sources out portable win32)
  if(VELMORA_NATIVE)
    set(${out} ${portable} PARENT_SCOPE)
  else()
    set(${out} ${portable} ${win32} PARENT_SCOPE)
  endif()
endfunction()

# velmora_library(NAME t PORTABLE srcs... WIN32 srcs... DEPS targets...)
# Natively a library without portable sources is an empty interface target, so
# that DEPS naming it resolve in both configurations.
function(velmora_library)
  cmake_parse_arguments(A "" "NAME" "PORTABLE;WIN32;DEPS" ${ARGN})
  _velmora_sources(srcs "${A_PORTABLE}" "${A_WIN32}")
  if(srcs)
    add_library(${A_NAME} STATIC ${srcs})
    target_link_libraries(${A_NAME} PUBLIC ${A_DEPS})
  else()
    add_library(${A_NAME} INTERFACE)
    target_link_libraries(${A_NAME} INTERFACE ${A_DEPS})
  endif()
endfunction()

# Whether one of the Windows test sources saves a screenshot.
function(_velmora_saves_screenshots out win32)
  set(found OFF)
  if(NOT VELMORA_NATIVE)
    foreach(source IN LISTS win32)
      get_filename_component(path ${source} ABSOLUTE)
      file(STRINGS ${path} calls REGEX "saveScreenshot\\(")
      if(calls)
        set(found ON)
      endif()
    endforeach()
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# velmora_test(NAME t PORTABLE srcs... WIN32 srcs... DEPS targets... VARIANTS overrides...
#              [APART entry CASES patterns...] [SHARDS n SHARDED patterns...])
# One executable, one ctest entry; each VARIANTS item ("zlib1=d") adds an entry
# that runs the same executable with that extra Wine DLL override. Under Wine,
# APART runs the cases matching CASES (GoogleTest patterns) as an entry of
# their own, so that a lock holds only them; the other entries skip them.
# SHARDS runs the cases matching SHARDED as n entries t_shard_<i>, each a share
# of them on a Wine machine of its own, so that they need no lock and run beside
# every other entry and each other; the other entries skip them.
function(velmora_test)
  cmake_parse_arguments(A "" "NAME;APART;SHARDS" "PORTABLE;WIN32;DEPS;VARIANTS;CASES;SHARDED" ${ARGN})
  _velmora_sources(srcs "${A_PORTABLE}" "${A_WIN32}")
  if(NOT srcs)
    return()
  endif()
  add_executable(${A_NAME} ${srcs})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} velmora_test_main)
  _velmora_saves_screenshots(screenshots "${A_WIN32}")
  set(skipped "")
  if(screenshots)
    list(APPEND skipped *Screenshot*)
  endif()
  set(apart "")
  if(A_APART AND NOT VELMORA_NATIVE)
    list(JOIN A_CASES ":" apart)
    list(APPEND skipped ${A_CASES})
  endif()
  set(sharded "")
  if(A_SHARDS AND NOT VELMORA_NATIVE)
    list(JOIN A_SHARDED ":" sharded)
    list(APPEND skipped ${A_SHARDED})
  endif()
  set(filter "")
  if(skipped)
    list(JOIN skipped ":" skipped)
    set(filter --gtest_filter=-${skipped})
  endif()
  add_test(NAME ${A_NAME} COMMAND ${A_NAME} ${filter})
  set(entries ${A_NAME})
  if(apart)
    set(apart_filter ${apart})
    if(screenshots)
      set(apart_filter ${apart}-*Screenshot*)
    endif()
    add_test(NAME ${A_APART} COMMAND ${A_NAME} --gtest_filter=${apart_filter})
    list(APPEND entries ${A_APART})
  endif()
  if(sharded)
    math(EXPR last "${A_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${A_NAME}_shard_${shard} COMMAND ${A_NAME} --gtest_filter=${sharded})
      set_property(TEST ${A_NAME}_shard_${shard} APPEND PROPERTY ENVIRONMENT "VELMORA_WINE_KIND=machine-${A_NAME}-${shard}"
        "GTEST_TOTAL_SHARDS=${A_SHARDS}" "GTEST_SHARD_INDEX=${shard}")
      list(APPEND entries ${A_NAME}_shard_${shard})
    endforeach()
  endif()
  if(NOT VELMORA_NATIVE)
    set(n 0)
    foreach(variant IN LISTS A_VARIANTS)
      math(EXPR n "${n} + 1")
      string(REGEX REPLACE "[^A-Za-z0-9]+" "_" suffix "${variant}")
      add_test(NAME ${A_NAME}_${suffix} COMMAND ${A_NAME} ${filter})
      set_property(TEST ${A_NAME}_${suffix} APPEND PROPERTY ENVIRONMENT "VELMORA_DLL_OVERRIDES=${variant}")
      list(APPEND entries ${A_NAME}_${suffix})
    endforeach()
  endif()
  # The tests named "Screenshot" run once more on the test command's virtual
  # display, one executable at a time, so no other window covers theirs.
  if(screenshots)
    add_test(NAME ${A_NAME}_screenshots COMMAND ${A_NAME} --gtest_filter=*Screenshot*)
    set_tests_properties(${A_NAME}_screenshots PROPERTIES RESOURCE_LOCK velmora_display
      ENVIRONMENT "VELMORA_WINE_KIND=shots;VELMORA_SCREENSHOTS=1")
    list(APPEND entries ${A_NAME}_screenshots)
  endif()
  set_property(TEST ${entries} APPEND PROPERTY ENVIRONMENT ${VELMORA_TEST_ENVIRONMENT})
  # Each entry gets its own scratch folder: variants of one executable run at
  # the same time and would otherwise share their fixtures.
  foreach(entry IN LISTS entries)
    file(MAKE_DIRECTORY ${VELMORA_TEST_TMP}/${entry})
    set_property(TEST ${entry} APPEND PROPERTY ENVIRONMENT "VELMORA_TEST_TMP=${VELMORA_TEST_TMP}/${entry}")
  endforeach()
  set_tests_properties(${entries} PROPERTIES
    WORKING_DIRECTORY ${VELMORA_BIN_DIR} TIMEOUT 900 FIXTURES_SETUP seeds)
endfunction()

# velmora_test_program(NAME exe SOURCES srcs... DEPS targets... [GUI])
# A helper program that a test starts; built next to the test executables.
function(velmora_test_program)
  cmake_parse_arguments(A "GUI" "NAME" "SOURCES;DEPS" ${ARGN})
  if(VELMORA_NATIVE)
    return()
  endif()
  if(A_GUI)
    add_executable(${A_NAME} WIN32 ${A_SOURCES})
  else()
    add_executable(${A_NAME} ${A_SOURCES})
  endif()
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS})
endfunction()

# velmora_program(NAME exe [GUI] SOURCES srcs... DEPS targets... [RC file.rc])
# A shipped program; without its own RC it gets the common icon and manifest.
function(velmora_program)
  cmake_parse_arguments(A "GUI" "NAME;RC" "SOURCES;DEPS" ${ARGN})
  if(VELMORA_NATIVE)
    return()
  endif()
  if(NOT A_RC)
    set(A_RC ${VELMORA_GENERATED_DIR}/program.rc)
  endif()
  if(A_GUI)
    add_executable(${A_NAME} WIN32 ${A_SOURCES} ${A_RC})
  else()
    add_executable(${A_NAME} ${A_SOURCES} ${A_RC})
  endif()
  add_dependencies(${A_NAME} velmora_resources)
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS})
  # Shipped without symbols: the loader maps every section of a program, and the runtime's
  # debugging sections are a quarter of its size. Sections lie in the file as in memory, so
  # Wine maps a program instead of reading it in section by section (a tenth of a first
  # window's time); Windows maps it either way.
  target_link_options(${A_NAME} PRIVATE -s -Wl,--file-alignment=4096)
  set_property(GLOBAL APPEND PROPERTY VELMORA_PROGRAMS ${A_NAME})
endfunction()

# velmora_delay_import(target dll functions...)
# A library that binds `functions` of `dll` on their first call instead of at
# program start. Only the functions named here are bound late; a program that
# calls another one of the DLL's still imports it at start.
function(velmora_delay_import TARGET DLL)
  set(def ${CMAKE_CURRENT_BINARY_DIR}/${TARGET}.def)
  set(lib ${CMAKE_CURRENT_BINARY_DIR}/lib${TARGET}.a)
  list(JOIN ARGN "\n" exports)
  file(CONFIGURE OUTPUT ${def} CONTENT "LIBRARY ${DLL}\nEXPORTS\n${exports}\n")
  add_custom_command(OUTPUT ${lib} COMMAND ${CMAKE_DLLTOOL} --def ${def} --output-delaylib ${lib} DEPENDS ${def} VERBATIM)
  add_custom_target(${TARGET}_lib DEPENDS ${lib})
  add_library(${TARGET} INTERFACE)
  add_dependencies(${TARGET} ${TARGET}_lib)
  target_link_libraries(${TARGET} INTERFACE ${lib})
endfunction()

# velmora_fuzzer(NAME t SOURCES srcs... DEPS targets... CORPUS name)
# Native only: a libFuzzer target run for VELMORA_FUZZ_SECONDS after the tests
# have written its seeds into the corpus folder.
function(velmora_fuzzer)
  cmake_parse_arguments(A "" "NAME;CORPUS" "SOURCES;DEPS" ${ARGN})
  if(NOT VELMORA_NATIVE)
    return()
  endif()
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS})
  target_link_options(${A_NAME} PRIVATE -fsanitize=fuzzer)
  add_test(NAME ${A_NAME} COMMAND ${CMAKE_SOURCE_DIR}/tests/fuzz/run-fuzzer.sh
    $<TARGET_FILE:${A_NAME}> ${VELMORA_CORPUS_DIR}/${A_CORPUS} ${VELMORA_FUZZ_SECONDS})
  set_tests_properties(${A_NAME} PROPERTIES FIXTURES_REQUIRED seeds TIMEOUT 900 LABELS fuzz)
endfunction()

# velmora_dist_file(SOURCE file DESTINATION relative/path)
# A data file (picture, manifest) copied into the distribution folder.
function(velmora_dist_file)
  cmake_parse_arguments(A "" "SOURCE;DESTINATION" "" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VELMORA_DIST_FILES "${A_SOURCE}=${A_DESTINATION}")
endfunction()

# velmora_pictures(TARGET library SCRIPT script PICTURES names...)
# Pictures a script draws into the "i" folder beside the programs and tests,
# each also copied into the distribution; the library is built after them.
function(velmora_pictures)
  cmake_parse_arguments(A "" "TARGET;SCRIPT" "PICTURES" ${ARGN})
  set(picture_files "")
  foreach(picture IN LISTS A_PICTURES)
    list(APPEND picture_files ${VELMORA_BIN_DIR}/i/${picture})
    velmora_dist_file(SOURCE ${VELMORA_BIN_DIR}/i/${picture} DESTINATION i/${picture})
  endforeach()
  add_custom_command(OUTPUT ${picture_files}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/${A_SCRIPT} ${VELMORA_BIN_DIR}/i
    DEPENDS ${A_SCRIPT} VERBATIM)
  add_custom_target(${A_TARGET}_pictures DEPENDS ${picture_files})
  add_dependencies(${A_TARGET} ${A_TARGET}_pictures)
endfunction()

# The shell, COM and common-control libraries bind at their first call: under Wine
# loading them costs a program's start more than its whole first window, and most
# runs reach their first window before they need any of them. A known system
# library comes from the system folder (or the manifest's common controls) however
# it loads. A function not named here still imports its library at start.
if(NOT VELMORA_NATIVE)
  velmora_delay_import(delayed_comdlg32 comdlg32.dll GetOpenFileNameA)
  velmora_delay_import(delayed_comctl32 comctl32.dll DefSubclassProc ImageList_Create ImageList_Destroy
    InitCommonControls InitCommonControlsEx RemoveWindowSubclass SetWindowSubclass _TrackMouseEvent)
  velmora_delay_import(delayed_ole32 ole32.dll CLSIDFromProgID CoCreateInstance CoGetObject CoInitializeEx
    CoTaskMemFree CoUninitialize CreateStreamOnHGlobal GetHGlobalFromStream)
  velmora_delay_import(delayed_oleaut32 oleaut32.dll OleCreatePictureIndirect OleLoadPicture OleTranslateColor
    SysAllocString SysFreeString VariantChangeType VariantClear VariantInit)
  velmora_delay_import(delayed_shell32 shell32.dll SHBrowseForFolderA SHGetFolderPathA SHGetPathFromIDListA
    ShellExecuteA ShellExecuteExA ShellExecuteExW)
  foreach(dll comdlg32 comctl32 ole32 oleaut32 shell32)
    target_link_libraries(delayed_${dll} INTERFACE ${dll})
  endforeach()
endif()
