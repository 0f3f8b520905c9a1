# qb_find_include(<out> <root> <folder> <name>): the file an #include of name in a file
# of folder (both relative to root) finds, as the compiler looks: beside the including
# file, then from the root. Relative to root; empty when no file there matches (a
# folder, or a path leaving the root, is no match).
function(qb_find_include out root folder name)
    set(found "")
    foreach(base IN ITEMS ${folder} "")
        if(base STREQUAL "")
            set(candidate ${name})
        else()
            set(candidate ${base}/${name})
        endif()
        cmake_path(NORMAL_PATH candidate)
        if(EXISTS ${root}/${candidate} AND NOT IS_DIRECTORY ${root}/${candidate}
                AND NOT candidate MATCHES "^\\.\\./")
            set(found ${candidate})
            break()
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()
