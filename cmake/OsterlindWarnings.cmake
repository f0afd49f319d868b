# -Wall -Wextra for targets that compile the project's own code.
function(osterlind_target_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
