# The web edition, built with Emscripten (make web): the platform, the
# calculator and the browser back-end. The pictures, the display font and the
# UI fonts' glyphs come from a native build (QKT_NATIVE_GENERATED), made
# there by the generators that need FreeType.
if(NOT QKT_NATIVE_GENERATED OR NOT EXISTS ${QKT_NATIVE_GENERATED}/resource_data.cpp)
  message(FATAL_ERROR "QKT_NATIVE_GENERATED must name the generated/ folder of a native build (make web does it)")
endif()
add_compile_options(-Wall -Wextra)
include(cmake/mpfr.cmake)

add_library(qkt_protocol STATIC)
qkt_sources(qkt_protocol protocol)
target_include_directories(qkt_protocol PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

add_library(qkt_resources STATIC ${QKT_NATIVE_GENERATED}/resource_data.cpp)
qkt_sources(qkt_resources resources)
target_include_directories(qkt_resources PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

add_library(qkt_platform STATIC ${QKT_NATIVE_GENERATED}/ui_font_data.cpp)
qkt_sources(qkt_platform platform)
target_link_libraries(qkt_platform PUBLIC qkt_resources)

add_library(qkt_calc STATIC)
foreach(dir frame face display compute memory program)
  qkt_sources(qkt_calc ${dir})
endforeach()
target_link_libraries(qkt_calc PUBLIC qkt_platform qkt_protocol)

# The state and the key names as `qkt keys` has them.
add_executable(qktcalc ${CMAKE_CURRENT_SOURCE_DIR}/tools/qkt/lib/state_json.cpp
                       ${CMAKE_CURRENT_SOURCE_DIR}/tools/qkt/lib/tokens.cpp
                       ${CMAKE_CURRENT_SOURCE_DIR}/tools/qkt/web/page_api.cpp)
qkt_sources(qktcalc shell/web)
set_target_properties(qktcalc PROPERTIES SUFFIX ".js")
target_link_libraries(qktcalc PRIVATE qkt_calc)
set(_library ${CMAKE_CURRENT_SOURCE_DIR}/shell/web/web_library.js)
set_property(TARGET qktcalc APPEND PROPERTY LINK_DEPENDS ${_library})
# Modal loops nest inside the one suspended pump: a deep Asyncify stack.
target_link_options(qktcalc PRIVATE
  --js-library ${_library}
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144
  "-sASYNCIFY_IMPORTS=['qkt_page_wait','qkt_page_yield','qkt_page_mount_storage','qkt_page_clipboard_text','qkt_page_clipboard_write']"
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -sPRINTF_LONG_DOUBLE -sEXIT_RUNTIME=0
  -lidbfs.js -sFORCE_FILESYSTEM
  "-sEXPORTED_FUNCTIONS=['_main','_qkt_state','_qkt_key_place','_qkt_save_settings','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','stringToUTF8']")

# The page beside the program.
foreach(page index.html page.js)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/shell/web/page/${page} ${CMAKE_BINARY_DIR}/${page} COPYONLY)
endforeach()
