# cmake -DROOT=<source root> -P TestHeadersTest.cmake
# tests/ is on the include path of the tests, so a test header at a product-looking
# path could shadow the product's header: every header under tests/ lies in
# tests/support/ (or is data in tests/fixtures/), and every include of the tests that
# finds its file under tests/ (beside the including file or from tests/) names it by a
# support/ path. Fails listing each offending header and include.

cmake_minimum_required(VERSION 3.25)
include(${ROOT}/cmake/IncludeLookup.cmake)

get_filename_component(tests "${ROOT}/tests" ABSOLUTE)
set(problems "")
file(GLOB_RECURSE headers RELATIVE ${tests} ${tests}/*.h ${tests}/*.hpp)
foreach(header IN LISTS headers)
    if(NOT header MATCHES "^(support|fixtures)/")
        list(APPEND problems "tests/${header} lies outside tests/support/")
    endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE ${tests} ${tests}/*.h ${tests}/*.cpp)
list(FILTER sources EXCLUDE REGEX "^fixtures/")
foreach(source IN LISTS sources)
    cmake_path(GET source PARENT_PATH folder)
    file(STRINGS ${tests}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "include[ \t]*[\"<]([^\">]+)[\">]")
            continue()
        endif()
        set(name ${CMAKE_MATCH_1})
        qb_find_include(candidate ${tests} "${folder}" "${name}")
        if(candidate AND (NOT name MATCHES "^support/" OR NOT candidate MATCHES "^support/"))
            list(APPEND problems "tests/${source} includes \"${name}\", found at tests/${candidate}")
        endif()
    endforeach()
endforeach()

if(problems)
    list(LENGTH problems count)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Test headers: ${count} problem(s)\n  ${text}\n"
        "Test helpers live in tests/support/ and are included as \"support/...\".")
endif()
list(LENGTH sources count)
message(STATUS "Test headers: ${count} files, every helper in support/")
