# Fuzz corpora and old findings, replayed with the build's own compiler.
include(${CMAKE_SOURCE_DIR}/fuzz/replay.cmake)
