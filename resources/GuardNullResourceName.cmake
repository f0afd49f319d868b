# Run after juceaide on the source that holds the lookups: makes the generated
# getNamedResourceOriginalFilename answer null for a null name instead of
# passing it to strcmp.
set(unguarded "if (strcmp (namedResourceList[i], resourceNameUTF8) == 0)")
set(guarded "if (resourceNameUTF8 != nullptr && strcmp (namedResourceList[i], resourceNameUTF8) == 0)")

file(READ "${SOURCE}" text)
string(FIND "${text}" "${guarded}" at)

if(at EQUAL -1)
    string(FIND "${text}" "${unguarded}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${SOURCE} does not hold the name lookup this step knows how to guard")
    endif()
    string(REPLACE "${unguarded}" "${guarded}" text "${text}")
    file(WRITE "${SOURCE}" "${text}")
endif()
