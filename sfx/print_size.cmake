# Prints the size of the built module and stops the build when it passes
# 100 KB: every package an author ships carries the module.
file(SIZE ${FILE} bytes)
math(EXPR kib "(${bytes} + 1023) / 1024")
message(STATUS "Self-extractor module ${FILE}: ${bytes} bytes (${kib} KiB)")
if(bytes GREATER_EQUAL 100000)
  message(FATAL_ERROR "The self-extractor module has grown to ${bytes} bytes; it must stay under 100000.")
endif()
