# cmake -DROOT=<source root> -DWORK=<scratch folder> -P CheckLayersTest.cmake
# Declares layers over tests/fixtures/layering (base <- mid <- top <- top_qt, side <- base),
# runs the layering check there and expects exactly the tree's five faults: an include
# upwards, sideways through an angle include and through a relative path, of a missing
# file, and a folder of no layer. Transitive and relative includes within the layers pass.

cmake_minimum_required(VERSION 3.25)

include(${ROOT}/cmake/LayerFunctions.cmake)
qb_layer(base FOLDER src/base)
qb_layer(mid FOLDER src/mid DEPS base)
qb_layer(top FOLDER src/top DEPS mid)
qb_layer(top_qt FOLDER src/top/qt DEPS top)
qb_layer(side FOLDER src/side DEPS base)
qb_write_layers(${WORK}/Layers.cmake)

execute_process(
    COMMAND ${CMAKE_COMMAND} -DLAYERS=${WORK}/Layers.cmake -DROOT=${ROOT}/tests/fixtures/layering
        -DSCAN=src -P ${ROOT}/cmake/CheckLayers.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

set(expected
    "src/base/Wrong.h includes \"src/mid/Mid.h\": base may not use layer mid"
    "src/mid/Angle.h includes \"src/side/Side.h\": mid may not use layer side"
    "src/side/Side.cpp includes \"../mid/Mid.h\": side may not use layer mid"
    "src/mid/Gone.cpp includes \"src/base/Gone.h\", which is not in the tree"
    "src/stray/ belongs to no layer"
    "Layering: 5 problem(s)")
set(failures "")
if(result EQUAL 0)
    list(APPEND failures "the check passed")
endif()
foreach(text IN LISTS expected)
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
        list(APPEND failures "missing: ${text}")
    endif()
endforeach()
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "${text}\nOutput of the check:\n${output}")
endif()
