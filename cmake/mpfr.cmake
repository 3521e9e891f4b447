# GMP and MPFR as the imported targets GMP::GMP and MPFR::MPFR (which brings
# GMP::GMP along): Debian's libmpfr-dev natively; for WebAssembly and the
# arm64 cross build, the static libraries that cmake/gmp_mpfr.sh built from
# Debian's sources into QKT_DEPS_PREFIX.
set(QKT_DEPS_PREFIX "" CACHE PATH "Where cmake/gmp_mpfr.sh installed GMP and MPFR for this target")
if(QKT_DEPS_PREFIX)
  foreach(_lib gmp mpfr)
    if(NOT EXISTS ${QKT_DEPS_PREFIX}/lib/lib${_lib}.a)
      message(FATAL_ERROR "${QKT_DEPS_PREFIX}/lib/lib${_lib}.a is missing: cmake/gmp_mpfr.sh builds it (make web, make arm64)")
    endif()
  endforeach()
  set(QKT_GMP_LIBRARY ${QKT_DEPS_PREFIX}/lib/libgmp.a)
  set(QKT_MPFR_LIBRARY ${QKT_DEPS_PREFIX}/lib/libmpfr.a)
  set(QKT_MPFR_INCLUDE_DIR ${QKT_DEPS_PREFIX}/include)
else()
  find_path(QKT_MPFR_INCLUDE_DIR mpfr.h REQUIRED)
  find_library(QKT_GMP_LIBRARY gmp REQUIRED)
  find_library(QKT_MPFR_LIBRARY mpfr REQUIRED)
endif()
add_library(GMP::GMP UNKNOWN IMPORTED)
set_target_properties(GMP::GMP PROPERTIES IMPORTED_LOCATION ${QKT_GMP_LIBRARY}
                      INTERFACE_INCLUDE_DIRECTORIES ${QKT_MPFR_INCLUDE_DIR})
add_library(MPFR::MPFR UNKNOWN IMPORTED)
set_target_properties(MPFR::MPFR PROPERTIES IMPORTED_LOCATION ${QKT_MPFR_LIBRARY}
                      INTERFACE_INCLUDE_DIRECTORIES ${QKT_MPFR_INCLUDE_DIR}
                      INTERFACE_LINK_LIBRARIES GMP::GMP)
