# GMP and MPFR as the imported targets GMP::GMP and MPFR::MPFR (which brings
# GMP::GMP along): Debian's libmpfr-dev natively; for WebAssembly and arm64
# the static libraries that cmake/debian_libs.sh built from Debian's sources
# (in QKT_DEPS_PREFIX, searched first there).
find_path(QKT_MPFR_INCLUDE_DIR mpfr.h REQUIRED)
find_library(QKT_GMP_LIBRARY gmp REQUIRED)
find_library(QKT_MPFR_LIBRARY mpfr REQUIRED)
add_library(GMP::GMP UNKNOWN IMPORTED)
set_target_properties(GMP::GMP PROPERTIES IMPORTED_LOCATION ${QKT_GMP_LIBRARY}
                      INTERFACE_INCLUDE_DIRECTORIES ${QKT_MPFR_INCLUDE_DIR})
add_library(MPFR::MPFR UNKNOWN IMPORTED)
set_target_properties(MPFR::MPFR PROPERTIES IMPORTED_LOCATION ${QKT_MPFR_LIBRARY}
                      INTERFACE_INCLUDE_DIRECTORIES ${QKT_MPFR_INCLUDE_DIR}
                      INTERFACE_LINK_LIBRARIES GMP::GMP)
