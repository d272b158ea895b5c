# Several checkouts of the game (worktrees, CI's clean clone) compile the same
# sources; ccache lets them share objects. Paths are made relative to the build
# folder and the folder itself is left out of the hash, so two checkouts at the
# same commit hit each other's cache.
option(GLZ_CCACHE "Compile through ccache when it is installed" ON)
find_program(GLZ_CCACHE_PROGRAM ccache)
if(GLZ_CCACHE AND GLZ_CCACHE_PROGRAM)
  get_filename_component(_glz_ccache_base "${CMAKE_SOURCE_DIR}/.." ABSOLUTE)
  set(_glz_launcher ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${_glz_ccache_base} CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=20G
      ${GLZ_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${_glz_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_glz_launcher})
endif()
