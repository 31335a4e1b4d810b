# `nimbrel` PROGRAM starts fast because the dynamic loader brings in no library of the window
# system, the GUI, sound or pictures: LD_TRACE_LOADED_OBJECTS lists what it would load.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_TRACE_LOADED_OBJECTS=1 ${PROGRAM}
  OUTPUT_VARIABLE loaded RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT loaded MATCHES "libQt6Core")
  message(FATAL_ERROR "the loader could not list what ${PROGRAM} loads: ${status}\n${loaded}")
endif()
string(REGEX MATCHALL "lib(Qt6Gui|Qt6Widgets|X11|xcb|GL|EGL|fontconfig|freetype|asound|gif|jpeg)[^ ]*"
  gui "${loaded}")
if(gui)
  message(FATAL_ERROR "${PROGRAM} loads ${gui}")
endif()
