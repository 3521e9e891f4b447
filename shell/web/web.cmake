# The web edition, built with Emscripten (make web) on the libraries of
# CMakeLists.txt: the page with the browser back-end, and qkt for node.
# The state and the key names as `qkt keys` has them.
add_executable(qktcalc ${CMAKE_CURRENT_SOURCE_DIR}/tools/qkt/lib/state_json.cpp
                       ${CMAKE_CURRENT_SOURCE_DIR}/tools/qkt/lib/tokens.cpp
                       ${CMAKE_CURRENT_SOURCE_DIR}/tools/qkt/web/page_api.cpp)
qkt_sources(qktcalc shell/web)
set_target_properties(qktcalc PROPERTIES SUFFIX ".js")
# With qkt's own sources, which may include anything.
target_include_directories(qktcalc PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(qktcalc PRIVATE qkt_calc)
set(_library ${CMAKE_CURRENT_SOURCE_DIR}/shell/web/web_library.js)
set_property(TARGET qktcalc APPEND PROPERTY LINK_DEPENDS ${_library})
# Modal loops nest inside the one suspended pump: a deep Asyncify stack.
# GMP and MPFR never reach the page's waits: Asyncify leaves them as they are
# (it would take them for possible waiters, through their function pointers,
# for 40 KB more of gzipped download).
target_link_options(qktcalc PRIVATE
  --js-library ${_library}
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144
  "-sASYNCIFY_IMPORTS=['qkt_page_wait','qkt_page_yield','qkt_page_mount_storage','qkt_page_clipboard_text','qkt_page_clipboard_write']"
  "-sASYNCIFY_REMOVE=['mpfr_*','__gmp*']"
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -sPRINTF_LONG_DOUBLE -sEXIT_RUNTIME=0
  -lidbfs.js -sFORCE_FILESYSTEM
  "-sEXPORTED_FUNCTIONS=['_main','_qkt_state','_qkt_key_place','_qkt_save_settings','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','stringToUTF8']")

# The page beside the program.
foreach(page index.html page.js)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/shell/web/page/${page} ${CMAKE_BINARY_DIR}/${page} COPYONLY)
endforeach()

# qkt for node (qkt.js): the same tool, on the machine's files through node.
# Compiled at once: the asynchronous way would fetch the .wasm through node's
# fetch, which takes no file path.
set_target_properties(qkt PROPERTIES SUFFIX ".js")
set(_node_files ${CMAKE_CURRENT_SOURCE_DIR}/tools/qkt/web/node_files.js)
set_property(TARGET qkt APPEND PROPERTY LINK_DEPENDS ${_node_files})
target_link_options(qkt PRIVATE --js-library ${_node_files} -sENVIRONMENT=node -sNODERAWFS -sALLOW_MEMORY_GROWTH -sPRINTF_LONG_DOUBLE
                    -sEXIT_RUNTIME -sWASM_ASYNC_COMPILATION=0)
