# `cmake --install <build> [--prefix <folder>]`: the game in <prefix>/bin, its assets in
# <prefix>/share/kenzuli. The game looks for them relative to its own file (engine/sdl/asset_root.h),
# so an installed tree runs from any folder and may be moved as a whole; the build folder links the
# source tree's assets beside its programs, so they run there as they would installed.
include(GNUInstallDirs)
set(KZ_ASSET_FOLDERS graphics sounds fonts themes)

file(RELATIVE_PATH kz_data_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR})
set_property(SOURCE engine/sdl/asset_root.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  KZ_ASSETS_FROM_PROGRAM="${kz_data_from_bin}/kenzuli" KZ_INSTALLED_ASSETS="${CMAKE_INSTALL_FULL_DATADIR}/kenzuli")

install(TARGETS kenzuli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
list(TRANSFORM KZ_ASSET_FOLDERS PREPEND ${CMAKE_SOURCE_DIR}/assets/ OUTPUT_VARIABLE kz_asset_sources)
install(DIRECTORY ${kz_asset_sources} DESTINATION ${CMAKE_INSTALL_DATADIR}/kenzuli)

# <folder>/assets/<each asset folder>, links to the source tree's, for the programs in <folder>.
function(kz_assets_beside folder)
  file(MAKE_DIRECTORY ${folder}/assets)
  foreach(dir ${KZ_ASSET_FOLDERS})
    set(link ${folder}/assets/${dir})
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} target)
      if(NOT target STREQUAL ${CMAKE_SOURCE_DIR}/assets/${dir})
        file(REMOVE ${link})  # made before the assets had a folder of their own
      endif()
    endif()
    if(NOT IS_SYMLINK ${link})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets/${dir} ${folder}/assets/${dir} SYMBOLIC)
    endif()
  endforeach()
endfunction()
# The game, the tests and the benchmarks that open a real window.
foreach(folder ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/tests ${CMAKE_BINARY_DIR}/bench)
  kz_assets_beside(${folder})
endforeach()
