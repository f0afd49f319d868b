# Runs the resource generator into a fresh folder and fails unless it writes
# exactly the files, byte for byte, that the build embedded.
file(REMOVE_RECURSE "${OUTPUT}")
execute_process(COMMAND "${GENERATOR}" "${OUTPUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the generator failed with ${rc}")
endif()

file(GLOB expected RELATIVE "${EXPECTED}" "${EXPECTED}/*")
file(GLOB produced RELATIVE "${OUTPUT}" "${OUTPUT}/*")
list(SORT expected)
list(SORT produced)
if(NOT expected STREQUAL produced)
    message(FATAL_ERROR "file sets differ:\n  built: ${expected}\n  again: ${produced}")
endif()

set(differing)
foreach(name IN LISTS expected)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${EXPECTED}/${name}" "${OUTPUT}/${name}"
                    RESULT_VARIABLE different)
    if(different)
        list(APPEND differing "${name}")
    endif()
endforeach()

file(REMOVE_RECURSE "${OUTPUT}")

if(differing)
    message(FATAL_ERROR "a second run gave other bytes for: ${differing}")
endif()
