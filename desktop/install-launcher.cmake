# Run by `cmake --install`: links the launcher on the PATH to the installed
# program and writes the desktop entry that starts it, for the prefix given
# now. A symbolic link will do: the program takes its folder from the path of
# the file actually running, so it still finds its data folder.
# Expects app_id, bin_dir, program, applications_dir (each relative to the
# prefix or absolute) and entry_template. ZUMONAPPA_LAUNCHER_DIR in the
# environment names another folder for the launcher than bin_dir: the Debian
# package sets it, since Debian keeps the commands of games in /usr/games.

if(DEFINED ENV{ZUMONAPPA_LAUNCHER_DIR})
  set(bin_dir "$ENV{ZUMONAPPA_LAUNCHER_DIR}")
endif()

foreach(dir bin_dir program applications_dir)
  cmake_path(ABSOLUTE_PATH ${dir} BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
endforeach()

set(launcher "${bin_dir}/zumonappa")
file(RELATIVE_PATH link_target "${bin_dir}" "${program}")
message(STATUS "Installing: $ENV{DESTDIR}${launcher} -> ${link_target}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${bin_dir}")
file(CREATE_LINK "${link_target}" "$ENV{DESTDIR}${launcher}" SYMBOLIC)

set(entry "${applications_dir}/${app_id}.desktop")
message(STATUS "Installing: $ENV{DESTDIR}${entry}")
configure_file("${entry_template}" "$ENV{DESTDIR}${entry}" @ONLY)

list(APPEND CMAKE_INSTALL_MANIFEST_FILES "$ENV{DESTDIR}${launcher}" "$ENV{DESTDIR}${entry}")
