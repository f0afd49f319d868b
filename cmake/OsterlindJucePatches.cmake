# Debian's JUCE 7.0.5 has a few faults the plug-in cannot live with. The
# installed modules are never touched: the configure step copies them into the
# build tree, applies every patch in cmake/juce-patches (in name order), and
# then finds JUCE through a copy of its package files that points at that
# copy. A patch that no longer applies exactly stops the configure, so an
# updated JUCE is looked at again instead of being patched blindly.

set(OSTERLIND_JUCE_INSTALLED_CONFIG "/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5")
set(OSTERLIND_JUCE_INSTALLED_MODULES "/usr/share/juce/modules")
set(OSTERLIND_JUCE_PATCHED "${CMAKE_BINARY_DIR}/juce-patched")

function(osterlind_prepare_patched_juce)
    if(NOT EXISTS "${OSTERLIND_JUCE_INSTALLED_CONFIG}/JUCEConfig.cmake"
       OR NOT EXISTS "${OSTERLIND_JUCE_INSTALLED_MODULES}/juce_core/juce_core.h")
        message(FATAL_ERROR "Debian's JUCE 7.0.5 (juce-modules-source) is not installed where expected")
    endif()

    file(GLOB patches "${PROJECT_SOURCE_DIR}/cmake/juce-patches/*.patch")
    list(SORT patches)
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${patches} "${PROJECT_SOURCE_DIR}/cmake/OsterlindJucePatches.cmake")

    # The copy is made again only when the patches (or this file) change, so a
    # plain reconfigure does not rebuild all of JUCE.
    set(stamp_text "${OSTERLIND_JUCE_INSTALLED_MODULES}")
    foreach(p IN LISTS patches "${PROJECT_SOURCE_DIR}/cmake/OsterlindJucePatches.cmake")
        file(SHA256 "${p}" h)
        string(APPEND stamp_text "\n${p} ${h}")
    endforeach()
    set(stamp "${OSTERLIND_JUCE_PATCHED}/stamp")
    if(EXISTS "${stamp}")
        file(READ "${stamp}" old_stamp)
        if(old_stamp STREQUAL stamp_text)
            return()
        endif()
    endif()

    find_program(OSTERLIND_PATCH patch REQUIRED)
    file(REMOVE_RECURSE "${OSTERLIND_JUCE_PATCHED}")
    file(COPY "${OSTERLIND_JUCE_INSTALLED_MODULES}" DESTINATION "${OSTERLIND_JUCE_PATCHED}")
    file(COPY "${OSTERLIND_JUCE_INSTALLED_CONFIG}/" DESTINATION "${OSTERLIND_JUCE_PATCHED}/cmake")

    # The copied package file names the installed modules folder in two places
    # (the cache entry and the module loop): both must name the copy.
    set(config "${OSTERLIND_JUCE_PATCHED}/cmake/JUCEConfig.cmake")
    file(READ "${config}" text)
    string(REPLACE "\"${OSTERLIND_JUCE_INSTALLED_MODULES}" "\"${OSTERLIND_JUCE_PATCHED}/modules" patched_text "${text}")
    string(REGEX MATCHALL "${OSTERLIND_JUCE_PATCHED}/modules" uses "${patched_text}")
    list(LENGTH uses count)
    if(NOT count EQUAL 2)
        message(FATAL_ERROR "JUCEConfig.cmake no longer names the modules folder as expected (${count} uses)")
    endif()
    file(WRITE "${config}" "${patched_text}")

    foreach(p IN LISTS patches)
        execute_process(
            COMMAND "${OSTERLIND_PATCH}" -p1 --forward --fuzz=0 --no-backup-if-mismatch -i "${p}"
            WORKING_DIRECTORY "${OSTERLIND_JUCE_PATCHED}/modules"
            RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
        if(NOT result EQUAL 0)
            file(REMOVE_RECURSE "${OSTERLIND_JUCE_PATCHED}")
            message(FATAL_ERROR "The JUCE patch ${p} does not apply to the installed JUCE:\n${out}${err}")
        endif()
        message(STATUS "Patched JUCE: ${p}")
    endforeach()

    file(WRITE "${stamp}" "${stamp_text}")
endfunction()

osterlind_prepare_patched_juce()
# A build folder configured before this copy existed remembers the installed
# package in JUCE_DIR, which find_package would prefer.
set(JUCE_DIR "${OSTERLIND_JUCE_PATCHED}/cmake" CACHE PATH "The patched copy of JUCE's package files" FORCE)
find_package(JUCE 7.0.5 CONFIG REQUIRED PATHS "${OSTERLIND_JUCE_PATCHED}/cmake" NO_DEFAULT_PATH)
