# Run by the build (see WidgetFree.cmake) before LIBRARY compiles: fails when
# it links a Qt module other than Core and Gui (as the build evaluates its
# links), or when one of its sources includes a header of a library that may
# use widgets, or a header of Qt's widget or network modules by its module path.
#   LIBRARY         the library checked
#   SOURCE_ROOT     the src/ folder, from which includes are written
#   SOURCES         a file listing the library's sources, one a line
#   WIDGET_HEADERS  a file of lines "header library" for the other libraries
#   LINKS           a file listing the library's links, one a line
#   STAMP           the file touched when the check passes

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/WidgetFree.cmake)

file(STRINGS ${LINKS} links)
foreach(link ${links})
  vespal_qt_module("${link}" module)
  if(module AND NOT module MATCHES "^(Core|Gui)$")
    message(FATAL_ERROR "${LIBRARY} must stay free of widgets but links ${link}: of Qt it may use Core and Gui only.")
  endif()
endforeach()

file(STRINGS ${WIDGET_HEADERS} entries)
set(widget_headers "")
foreach(entry ${entries})
  string(REPLACE " " ";" pair "${entry}")
  list(GET pair 0 header)
  list(GET pair 1 owner)
  list(APPEND widget_headers ${header})
  set(owner_of_${header} ${owner})
endforeach()

file(STRINGS ${SOURCES} sources)
set(faults "")
foreach(source ${sources})
  cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${SOURCE_ROOT} OUTPUT_VARIABLE relative)
  cmake_path(GET relative PARENT_PATH folder)
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" name "${line}")
    # A name without a folder may be a neighbour of the including file.
    set(candidates ${name})
    if(NOT name MATCHES "/" AND folder)
      list(APPEND candidates "${folder}/${name}")
    endif()
    foreach(candidate ${candidates})
      if(candidate IN_LIST widget_headers)
        string(APPEND faults "  src/${relative} includes ${name}, a header of ${owner_of_${candidate}}\n")
        break()
      endif()
    endforeach()
    if(name MATCHES "^Qt(Widgets|Network)/")
      string(APPEND faults "  src/${relative} includes ${name}\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "${LIBRARY} must stay free of widgets, but:\n${faults}"
                      "Move the code that needs these into a window's library (an frm file of the lesson), "
                      "or what it needs from them into a widget-free library.")
endif()
file(TOUCH ${STAMP})
