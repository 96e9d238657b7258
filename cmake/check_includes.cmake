# Run at every build (cmake -P): a quoted include that climbs out of its own
# folder ("../forms/form.h") would reach past the layer its source belongs
# to, where the staged include folders cannot see it; and above the toolkit
# (the setup components, the driver binding, the program) no source speaks
# Qt itself, so that Qt stays behind the toolkit's types. Each is named,
# with its line, and the build stops.
#   cmake -DROOT=<source tree> -P check_includes.cmake
set(found "")
foreach(folder toolkit driver setupctrls app tests bench tools)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.h")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(.*/)?\\.\\./")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH shown "${ROOT}" "${source}")
      string(APPEND found "\n  ${shown}: ${line}")
    endforeach()
  endforeach()
endforeach()
set(qt "")
foreach(folder driver setupctrls app)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.h")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*<Q")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH shown "${ROOT}" "${source}")
      string(APPEND qt "\n  ${shown}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "an include climbs out of its folder; name it from the top of the tree instead:${found}")
endif()
if(qt)
  message(FATAL_ERROR "Qt is the toolkit's to speak; use or add a toolkit type or call instead:${qt}")
endif()
