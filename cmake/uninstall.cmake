# Removes what the last `cmake --install` of this build put, as its
# install_manifest.txt lists it (under $DESTDIR as the install was);
# directories stay (others may share them).
set(manifest "${CMAKE_CURRENT_BINARY_DIR}/install_manifest.txt")
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "nothing to uninstall: no ${manifest} (make install writes it)")
endif()
file(STRINGS "${manifest}" files)
foreach(installed IN LISTS files)
  set(f "$ENV{DESTDIR}${installed}")
  if(EXISTS "${f}" OR IS_SYMLINK "${f}")
    message(STATUS "Removing ${f}")
    file(REMOVE "${f}")
  endif()
endforeach()
