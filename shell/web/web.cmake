# The web edition, built with Emscripten (make web) on the libraries of
# CMakeLists.txt: the page with the browser back-end, and qkt for node.
# The page's calculator, linked twice from the same objects: qktcalc.js for
# browsers that suspend WebAssembly themselves (JavaScript Promise
# Integration), none of its code instrumented; qktcalc_asyncify.js, with
# Asyncify, for the others. page.js loads the one the browser runs.
# The state and the key names as `qkt keys` has them.
add_library(qktcalc_page OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/tools/qkt/lib/state_json.cpp
                                ${CMAKE_CURRENT_SOURCE_DIR}/tools/qkt/lib/tokens.cpp
                                ${CMAKE_CURRENT_SOURCE_DIR}/tools/qkt/web/page_api.cpp)
qkt_sources(qktcalc_page shell/web)
# With qkt's own sources, which may include anything.
target_include_directories(qktcalc_page PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(qktcalc_page PRIVATE qkt_calc)
set(_library ${CMAKE_CURRENT_SOURCE_DIR}/shell/web/web_library.js)
# The calls into the page that may wait (web_library.js).
set(_waits qkt_page_wait qkt_page_yield qkt_page_mount_storage qkt_page_claim qkt_page_clipboard_text
           qkt_page_clipboard_write)
foreach(_page qktcalc qktcalc_asyncify)
  add_executable(${_page})
  set_target_properties(${_page} PROPERTIES SUFFIX ".js")
  target_link_libraries(${_page} PRIVATE qktcalc_page qkt_calc)
  set_property(TARGET ${_page} APPEND PROPERTY LINK_DEPENDS ${_library})
  target_link_options(${_page} PRIVATE
    --js-library ${_library}
    -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -sPRINTF_LONG_DOUBLE -sEXIT_RUNTIME=0
    -lidbfs.js -sFORCE_FILESYSTEM
    "-sEXPORTED_FUNCTIONS=['_main','_qkt_state','_qkt_key_place','_qkt_save_settings','_malloc','_free']"
    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','stringToUTF8']")
endforeach()

# The browser suspends main's stack at these imports, and at fsync
# (Emscripten's file systems keep a file there).
list(JOIN _waits "', '" _jspi_waits)
set(QKT_JSPI_WAITS "'${_jspi_waits}', 'fd_sync'")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/shell/web/jspi.js.in ${CMAKE_BINARY_DIR}/jspi.js @ONLY)
set_property(TARGET qktcalc APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/jspi.js)
target_link_options(qktcalc PRIVATE --pre-js ${CMAKE_BINARY_DIR}/jspi.js)

# Asyncify instruments what may be on the stack while the calculator waits:
# the pump, the window procedures (modal loops nest inside them: a deep
# stack), and what calls them. By itself it takes every function that makes
# an indirect call as one that may wait; these do, but never into a wait
# (GMP and MPFR through their function pointers; the C and C++ libraries'
# streams, formatting, locales, sorting and allocation; the platform's
# clock, screen size, fonts and beep), so they stay as they are: a fifth
# less code, a third more speed. fsync waits (Emscripten's file systems),
# so the file writer stays in.
set(_never_wait
  mpfr_* __gmp*
  std::__2::basic_ostream* std::__2::basic_ios* std::__2::ios_base* std::__2::basic_streambuf*
  std::__2::basic_stringbuf* std::__2::basic_filebuf* std::__2::ostreambuf_iterator* std::__2::istreambuf_iterator*
  std::__2::num_put* std::__2::num_get* std::__2::time_get* std::__2::moneypunct* std::__2::numpunct*
  std::__2::ctype* std::__2::codecvt* std::__2::locale* std::__2::__shared_count* std::__2::unique_ptr*
  *std::__2::__sort* *std::__2::__insertion_sort* __cxxabiv1::* __dynamic_cast operator*new*
  *printf* pop_arg __fwritex __toread __shgetc __fseeko_unlocked fflush fclose fread __ftello_unlocked *scanf* strtox
  qkt::detail::Now* qkt::detail::NobodyLooks* qkt::detail::BackendScreenSize* qkt::detail::KeepOnScreen*
  qkt::detail::UiTextWidth* qkt::detail::UiLineHeight* qkt::detail::DrawUiText* GetTextExtentPoint* MessageBeep*)
list(JOIN _never_wait "','" _never_wait)
list(JOIN _waits "','" _asyncify_waits)
target_link_options(qktcalc_asyncify PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144 "-sASYNCIFY_REMOVE=['${_never_wait}']"
  "-sASYNCIFY_IMPORTS=['${_asyncify_waits}']")

# The page beside the program, with its manifest and icons; then the
# service worker and the compressed copies of everything (package.cmake).
foreach(page index.html page.js manifest.webmanifest)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/shell/web/page/${page} ${CMAKE_BINARY_DIR}/${page} COPYONLY)
endforeach()
foreach(icon icon-192.png icon-512.png favicon.ico)
  configure_file(${QKT_NATIVE_GENERATED}/web/${icon} ${CMAKE_BINARY_DIR}/${icon} COPYONLY)
endforeach()
find_program(QKT_GZIP gzip REQUIRED)
find_program(QKT_BROTLI brotli)
set(_package_args -DDIR=${CMAKE_BINARY_DIR} -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/shell/web/page/sw.js.in
    -DGZIP=${QKT_GZIP})
if(QKT_BROTLI)
  list(APPEND _package_args -DBROTLI=${QKT_BROTLI})
endif()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} ${_package_args} -P ${CMAKE_CURRENT_SOURCE_DIR}/shell/web/package.cmake
  DEPENDS qktcalc qktcalc_asyncify ${CMAKE_CURRENT_SOURCE_DIR}/shell/web/package.cmake ${CMAKE_CURRENT_SOURCE_DIR}/shell/web/page/sw.js.in
          ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/page.js ${CMAKE_BINARY_DIR}/manifest.webmanifest
          ${CMAKE_BINARY_DIR}/icon-512.png
  COMMENT "Packing the web edition")
add_custom_target(qkt_web_package ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js)

# qkt for node (qkt.js): the same tool, on the machine's files through node.
# Compiled at once: the asynchronous way would fetch the .wasm through node's
# fetch, which takes no file path.
set_target_properties(qkt PROPERTIES SUFFIX ".js")
set(_node_files ${CMAKE_CURRENT_SOURCE_DIR}/tools/qkt/web/node_files.js)
set_property(TARGET qkt APPEND PROPERTY LINK_DEPENDS ${_node_files})
target_link_options(qkt PRIVATE --js-library ${_node_files} -sENVIRONMENT=node -sNODERAWFS -sALLOW_MEMORY_GROWTH -sPRINTF_LONG_DOUBLE
                    -sEXIT_RUNTIME -sWASM_ASYNC_COMPILATION=0)
