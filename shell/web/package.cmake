# The finished web edition in DIR (cmake -DDIR=... -DTEMPLATE=... -DGZIP=...
# [-DBROTLI=...] -P package.cmake): sw.js, whose version is the hash of the
# files it keeps offline, and beside every file its .gz (and .br with a
# brotli) for a server that sends them as they are.
# The calculator comes in two, for browsers with and without JavaScript
# Promise Integration: each browser keeps only its own.
set(_all "")
foreach(_set FILES:index.html,page.js,manifest.webmanifest,icon-192.png,icon-512.png,favicon.ico
             JSPI:qktcalc.js,qktcalc.wasm ASYNCIFY:qktcalc_asyncify.js,qktcalc_asyncify.wasm)
  string(REGEX REPLACE ":.*" "" _name ${_set})
  string(REGEX REPLACE ".*:" "" _files ${_set})
  string(REPLACE "," ";" _files ${_files})
  set(_list "")
  foreach(f ${_files})
    if(NOT EXISTS ${DIR}/${f})
      message(FATAL_ERROR "${DIR}/${f} is missing")
    endif()
    file(SHA256 ${DIR}/${f} _hash)
    string(APPEND _all "${f} ${_hash}\n")
    if(_list)
      string(APPEND _list ", ")
    endif()
    string(APPEND _list "'${f}'")
  endforeach()
  set(QKT_WEB_${_name} ${_list})
endforeach()
string(SHA256 _version "${_all}")
string(SUBSTRING ${_version} 0 16 QKT_WEB_VERSION)
configure_file(${TEMPLATE} ${DIR}/sw.js @ONLY)

# The pictures are compressed already (no copies, none left from before);
# the rest shrinks.
foreach(f icon-192.png icon-512.png favicon.ico)
  file(REMOVE ${DIR}/${f}.gz ${DIR}/${f}.br)
endforeach()
foreach(f index.html page.js qktcalc.js qktcalc.wasm qktcalc_asyncify.js qktcalc_asyncify.wasm manifest.webmanifest sw.js)
  execute_process(COMMAND ${GZIP} -9 -n -c ${DIR}/${f} OUTPUT_FILE ${DIR}/${f}.gz RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "gzip ${f}: ${_rc}")
  endif()
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -f -q 11 -o ${DIR}/${f}.br ${DIR}/${f} RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "brotli ${f}: ${_rc}")
    endif()
  endif()
endforeach()
