# cmake -DROOT=<source root> -DWORK=<scratch folder> -P CheckLayersTest.cmake
# Declares layers over tests/fixtures/layering (base in shared/; mid <- top <- top_qt
# (Qt) and side in editor/; play and platform (SDL, SDL_ttf, OpenGL) in game/), runs the
# layering check there and expects exactly the tree's thirteen faults: an include
# upwards, sideways through an angle include and through a relative path, of a missing
# file, a folder of no layer, a game layer using an editor one, SDL and epoxy headers in
# a toolkit-free layer, a Qt header in a layer of other toolkits, and a README graph
# that leaves out a layer and an edge and names two edges that are not declared.
# Transitive and relative includes within the layers, C++ and system headers, the
# headers of a layer's own toolkits and the graph's other lines pass. Also checks which
# toolkits link targets bring.

cmake_minimum_required(VERSION 3.25)

include(${ROOT}/cmake/LayerFunctions.cmake)
qb_layer(base FOLDER shared)
qb_layer(mid FOLDER editor/mid DEPS base)
qb_layer(top FOLDER editor/top DEPS mid)
qb_layer(top_qt FOLDER editor/top/qt DEPS top TOOLKITS Qt)
qb_layer(side FOLDER editor/side DEPS base)
qb_layer(play FOLDER game/play DEPS mid)
qb_layer(platform FOLDER game/platform DEPS base TOOLKITS SDL SDL_ttf OpenGL)
qb_write_layers(${WORK}/Layers.cmake)

execute_process(
    COMMAND ${CMAKE_COMMAND} -DLAYERS=${WORK}/Layers.cmake -DROOT=${ROOT}/tests/fixtures/layering
        -DSCAN=shared,editor,game -DREADME=${ROOT}/tests/fixtures/layering/README.md
        -P ${ROOT}/cmake/CheckLayers.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

set(expected
    "shared/Wrong.h includes \"editor/mid/Mid.h\": base may not use layer mid"
    "editor/mid/Angle.h includes \"editor/side/Side.h\": mid may not use layer side"
    "editor/side/Side.cpp includes \"../mid/Mid.h\": side may not use layer mid"
    "editor/mid/Gone.cpp includes \"shared/Gone.h\", which is not in the tree"
    "editor/stray/ belongs to no layer"
    "play (game/play/) may not depend on editor/mid/"
    "editor/mid/Keys.h includes <SDL2/SDL_scancode.h>: mid is toolkit-free and may not use SDL"
    "editor/mid/Keys.h includes <epoxy/gl.h>: mid is toolkit-free and may not use OpenGL"
    "game/platform/Window.cpp includes <QImage>: platform may use SDL, SDL_ttf, OpenGL only, not Qt"
    "README.md: its library graph leaves out play"
    "README.md: top_qt uses top, which its graph leaves out"
    "README.md: top_qt does not use mid, as its graph says"
    "README.md: side does not use mid, as its graph says"
    "Layering: 13 problem(s)")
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

# The toolkits of link targets, in the order of QB_TOOLKITS; other targets bring none.
qb_link_toolkits(toolkits Threads::Threads PkgConfig::FONTCONFIG Qt6::Widgets SDL2::SDL2
    PkgConfig::EPOXY SDL2_ttf::SDL2_ttf Qt6::OpenGL OpenGL::GL)
if(NOT toolkits STREQUAL "Qt;SDL_ttf;SDL;OpenGL;fontconfig")
    list(APPEND failures "link targets bring \"${toolkits}\"")
endif()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "${text}\nOutput of the check:\n${output}")
endif()
