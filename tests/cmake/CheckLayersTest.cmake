# cmake -DROOT=<source root> -DWORK=<scratch folder> -P CheckLayersTest.cmake
# Declares layers over tests/fixtures/layering (base in shared/; mid <- top <- top_qt
# and side in editor/; play in game/), runs the layering check there and expects
# exactly the tree's six faults: an include upwards, sideways through an angle include
# and through a relative path, of a missing file, a folder of no layer, and a game
# layer using an editor one. Transitive and relative includes within the layers pass.

cmake_minimum_required(VERSION 3.25)

include(${ROOT}/cmake/LayerFunctions.cmake)
qb_layer(base FOLDER shared)
qb_layer(mid FOLDER editor/mid DEPS base)
qb_layer(top FOLDER editor/top DEPS mid)
qb_layer(top_qt FOLDER editor/top/qt DEPS top)
qb_layer(side FOLDER editor/side DEPS base)
qb_layer(play FOLDER game/play DEPS mid)
qb_write_layers(${WORK}/Layers.cmake)

execute_process(
    COMMAND ${CMAKE_COMMAND} -DLAYERS=${WORK}/Layers.cmake -DROOT=${ROOT}/tests/fixtures/layering
        -DSCAN=shared,editor,game -P ${ROOT}/cmake/CheckLayers.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

set(expected
    "shared/Wrong.h includes \"editor/mid/Mid.h\": base may not use layer mid"
    "editor/mid/Angle.h includes \"editor/side/Side.h\": mid may not use layer side"
    "editor/side/Side.cpp includes \"../mid/Mid.h\": side may not use layer mid"
    "editor/mid/Gone.cpp includes \"shared/Gone.h\", which is not in the tree"
    "editor/stray/ belongs to no layer"
    "play (game/play/) may not depend on editor/mid/"
    "Layering: 6 problem(s)")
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
