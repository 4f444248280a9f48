# Assembles the distribution folder as the front end expects to find itself
# installed. A program whose folder is not built (see the top CMakeLists.txt) is
# simply absent.
set(dist ${VELMORA_DIST_DIR})
set(zlib_dll /usr/x86_64-w64-mingw32/lib/zlib1.dll)
set(commands
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dist}/data ${dist}/i ${dist}/7z ${dist}/backgrounds
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${zlib_dll} ${dist}/zlib1.dll
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELMORA_7Z_DIR}/7z.exe ${VELMORA_7Z_DIR}/7z.dll ${dist}/7z/)
set(depends "")
# target=destination inside the distribution folder
set(dist_programs
  brindle=brindle.exe brindlec=brindlec.exe Pellworth=Pellworth.exe
  installer_program=data/install uninstall=data/uninstall sfx_module=data/package2)
foreach(entry IN LISTS dist_programs)
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 target)
  list(GET pair 1 destination)
  if(TARGET ${target})
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${dist}/${destination})
    list(APPEND depends ${target})
  endif()
endforeach()
get_property(dist_extra GLOBAL PROPERTY VELMORA_DIST_FILES)
foreach(entry IN LISTS dist_extra)
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 source)
  list(GET pair 1 destination)
  list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${dist}/${destination})
endforeach()
add_custom_target(dist ALL ${commands} VERBATIM)
if(depends)
  add_dependencies(dist ${depends})
endif()
# Targets that make files for the distribution (pictures) without a program.
get_property(dist_targets GLOBAL PROPERTY VELMORA_DIST_TARGETS)
if(dist_targets)
  add_dependencies(dist ${dist_targets})
endif()
