# Libraries free of widgets: the computation and drawing code that tests and
# benchmarks call without a window, and the parts of the platform it stands on.
# vespal_widget_free() marks one; vespal_check_widget_free(), called once every
# library exists, makes the build hold each marked library to these rules:
#
# - It links only marked libraries of ours, and of Qt only Core and Gui,
#   whether the link names a Qt target (Qt6::Widgets, Qt::Widgets) or the
#   library itself (Qt6Widgets, -lQt6Widgets, a path to libQt6Widgets.so): a
#   configure error otherwise. So Qt Widgets is not on its include path, and
#   an #include <QWidget>, <QLabel>... in it fails to compile.
# - A link the configure step can't read (written inside a generator
#   expression) is read as the build evaluates it: one to a Qt module other
#   than Core and Gui stops the build before the library compiles.
# - However Qt Widgets or Network reaches it (a link written inside a generator
#   expression such as $<BUILD_INTERFACE:...> or a condition, which the
#   configure step can't read, or through another library), the module's
#   QT_WIDGETS_LIB or QT_NETWORK_LIB is defined where it compiles: a source
#   the build adds to it then stops its compilation, naming the library.
# - None of its sources includes a header of one of our other libraries (a
#   window, a control, a form, the service accessor), even one that only
#   declares its widgets ahead: a check that runs before the library compiles
#   stops the build and names the file and the header.

# The Qt module that a link item names, Qt target or library ("Widgets" for
# Qt6::Widgets, Qt::Widgets, Qt6Widgets, -lQt6Widgets, /usr/lib/libQt6Widgets.so.6);
# empty for any other item.
function(vespal_qt_module link out)
  set(module "")
  if(link MATCHES "^Qt[0-9]*::([A-Za-z]+)$")
    set(module ${CMAKE_MATCH_1})
  else()
    string(REGEX REPLACE "^.*/" "" name "${link}")
    if(name MATCHES "^(-l)?(lib)?Qt[0-9]*([A-Z][A-Za-z]*)(\\.(so|a|dylib)[.0-9]*)?$")
      set(module ${CMAKE_MATCH_3})
    endif()
  endif()
  set(${out} "${module}" PARENT_SCOPE)
endfunction()

function(vespal_widget_free)
  foreach(tgt ${ARGN})
    set_property(TARGET ${tgt} PROPERTY VESPAL_WIDGET_FREE ON)
    set_property(GLOBAL APPEND PROPERTY VESPAL_WIDGET_FREE_TARGETS ${tgt})
  endforeach()
endfunction()

# Every target defined in `dir` and the folders below it.
function(vespal_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    vespal_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The target's sources as absolute paths.
function(vespal_absolute_sources tgt out)
  get_target_property(sources ${tgt} SOURCES)
  get_target_property(dir ${tgt} SOURCE_DIR)
  set(paths "")
  if(sources)
    foreach(source ${sources})
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
      list(APPEND paths ${path})
    endforeach()
  endif()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

function(vespal_check_widget_free)
  set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  set(root ${PROJECT_SOURCE_DIR}/src)
  set(work ${PROJECT_BINARY_DIR}/widget-free)
  get_property(free GLOBAL PROPERTY VESPAL_WIDGET_FREE_TARGETS)

  # The headers of the libraries that may use widgets, each with its library,
  # as the sources include them (from src/).
  vespal_targets_below(${root} all_targets)
  set(widget_headers "")
  foreach(tgt ${all_targets})
    if(tgt IN_LIST free)
      continue()
    endif()
    vespal_absolute_sources(${tgt} sources)
    foreach(source ${sources})
      if(source MATCHES "\\.h$")
        cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${root} OUTPUT_VARIABLE header)
        string(APPEND widget_headers "${header} ${tgt}\n")
      endif()
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${work}/widget-headers.txt CONTENT "${widget_headers}")

  foreach(tgt ${free})
    get_target_property(links ${tgt} LINK_LIBRARIES)
    get_target_property(interface_links ${tgt} INTERFACE_LINK_LIBRARIES)
    foreach(link ${links} ${interface_links})
      # Plain wrappers are read through; what another generator expression
      # links is left to the guard below.
      set(unwrapped "")
      while(NOT unwrapped STREQUAL link)
        set(unwrapped "${link}")
        string(REGEX REPLACE "^\\$<(LINK_ONLY|BUILD_INTERFACE):(.*)>$" "\\2" link "${link}")
      endwhile()
      if(NOT link OR link MATCHES "-NOTFOUND$")
        continue()
      endif()
      vespal_qt_module("${link}" module)
      if(module MATCHES "^(Core|Gui)$")
        continue()
      elseif(module)
        message(FATAL_ERROR "${tgt} must stay free of widgets but links ${link}: of Qt it may use Core and Gui only.")
      endif()
      if(TARGET ${link})
        get_target_property(imported ${link} IMPORTED)
        get_target_property(link_free ${link} VESPAL_WIDGET_FREE)
        if(NOT imported AND NOT link_free)
          message(FATAL_ERROR "${tgt} must stay free of widgets but links ${link}, which may use them. "
                              "Move what it needs into a widget-free library, or the code that needs "
                              "${link} into a window's library.")
        endif()
      endif()
    endforeach()

    vespal_absolute_sources(${tgt} sources)
    set(guard ${work}/${tgt}_links_no_widgets.cpp)
    file(CONFIGURE OUTPUT ${guard} @ONLY CONTENT [[
// Made by cmake/WidgetFree.cmake: @tgt@ must stay free of widgets.
#ifdef QT_WIDGETS_LIB
#error "@tgt@ must stay free of widgets, but Qt Widgets reaches it (QT_WIDGETS_LIB is defined): find what links Qt6::Widgets, itself or through another library, and move that into a window's library."
#endif
#ifdef QT_NETWORK_LIB
#error "@tgt@ must stay free of widgets, but Qt Network reaches it (QT_NETWORK_LIB is defined): of Qt it may use Core and Gui only."
#endif
]])
    target_sources(${tgt} PRIVATE ${guard})
    list(JOIN sources "\n" source_list)
    file(CONFIGURE OUTPUT ${work}/${tgt}.sources CONTENT "${source_list}\n")
    # Its links as the build evaluates them, one a line.
    file(GENERATE OUTPUT ${work}/${tgt}.links CONTENT "$<JOIN:$<TARGET_GENEX_EVAL:${tgt},$<TARGET_PROPERTY:${tgt},LINK_LIBRARIES>>,\n>\n")
    set(stamp ${work}/${tgt}.checked)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DLIBRARY=${tgt} -DSOURCE_ROOT=${root} -DSOURCES=${work}/${tgt}.sources
              -DWIDGET_HEADERS=${work}/widget-headers.txt -DLINKS=${work}/${tgt}.links -DSTAMP=${stamp}
              -P ${here}/CheckWidgetFreeIncludes.cmake
      DEPENDS ${sources} ${work}/${tgt}.sources ${work}/widget-headers.txt ${work}/${tgt}.links
              ${here}/WidgetFree.cmake ${here}/CheckWidgetFreeIncludes.cmake
      COMMENT "Checking that ${tgt} links no widget library and includes no widget header"
      VERBATIM)
    add_custom_target(${tgt}_widget_free_check DEPENDS ${stamp})
    add_dependencies(${tgt} ${tgt}_widget_free_check)
  endforeach()
endfunction()
