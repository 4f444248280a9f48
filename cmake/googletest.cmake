# GoogleTest from the machine's sources, built with this configuration's compiler.
set(GTEST_SOURCE_DIR /usr/src/googletest/googletest CACHE PATH "GoogleTest sources")
add_library(gtest STATIC ${GTEST_SOURCE_DIR}/src/gtest-all.cc)
target_include_directories(gtest SYSTEM PUBLIC ${GTEST_SOURCE_DIR}/include PRIVATE ${GTEST_SOURCE_DIR})
target_compile_options(gtest PRIVATE -w)
if(NOT VELMORA_NATIVE)
  target_compile_definitions(gtest PUBLIC GTEST_HAS_PTHREAD=0)
endif()
