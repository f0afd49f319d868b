# Run after juceaide: a file whose bytes equal those of an earlier file in the
# list is embedded once. The later name's pointer is set to the earlier file's
# array, so both names, and both lookups, give the same data and size while the
# module carries the bytes a single time.
#
# juceaide writes file i (from 0, in list order) as temp_binary_data_<i> into
# BinaryData<i + 1>.cpp; the first of those also holds the lookups.
file(STRINGS "${FILE_LIST}" files)

set(hashes)
set(index 0)

foreach(path IN LISTS files)
    file(SHA256 "${path}" hash)
    list(FIND hashes "${hash}" first)
    list(APPEND hashes "${hash}")

    if(NOT first EQUAL -1)
        math(EXPR first_source "${first} + 1")
        math(EXPR this_source "${index} + 1")
        set(first_file "${DIR}/BinaryData${first_source}.cpp")
        set(this_file "${DIR}/BinaryData${this_source}.cpp")

        # Give the first copy's array external linkage (once, however many share it).
        file(READ "${first_file}" text)
        set(local_array "static const unsigned char temp_binary_data_${first}[] =")
        string(FIND "${text}" "${local_array}" at)
        if(NOT at EQUAL -1)
            string(REPLACE "${local_array}"
                "extern const unsigned char temp_binary_data_${first}[];\nconst unsigned char temp_binary_data_${first}[] ="
                text "${text}")
            file(WRITE "${first_file}" "${text}")
        endif()

        file(READ "${this_file}" text)
        string(FIND "${text}" "(const char*) temp_binary_data_${first};" shared_already)
        if(NOT shared_already EQUAL -1)
            math(EXPR index "${index} + 1")
            continue()
        endif()
        string(REGEX MATCH "const char\\* ([A-Za-z0-9_]+) = \\(const char\\*\\) temp_binary_data_${index};" pointer "${text}")
        if(pointer STREQUAL "")
            message(FATAL_ERROR "${this_file} does not hold the resource pointer this step knows how to share")
        endif()
        set(name "${CMAKE_MATCH_1}")
        list(GET files ${first} first_path)
        get_filename_component(first_name "${first_path}" NAME)

        file(WRITE "${this_file}"
"// Generated: the same bytes as ${first_name}, embedded there once for both.\n\
\n\
namespace BinaryData\n\
{\n\
extern const unsigned char temp_binary_data_${first}[];\n\
const char* ${name} = (const char*) temp_binary_data_${first};\n\
}\n")
    endif()

    math(EXPR index "${index} + 1")
endforeach()
