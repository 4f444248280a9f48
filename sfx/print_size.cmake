# Prints the size of the built module, which is meant to stay small.
file(SIZE ${FILE} bytes)
math(EXPR kib "(${bytes} + 1023) / 1024")
message(STATUS "Self-extractor module ${FILE}: ${bytes} bytes (${kib} KiB)")
