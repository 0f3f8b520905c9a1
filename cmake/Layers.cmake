# Libraries by layer. Toolkit-free logic never links Qt, SDL or OpenGL; only the
# *_qt / *_platform libraries and the programs do. Each editor subsystem is its own
# library, globbed from its folder (files under qt/ excluded).

# shared/: records, rotation, text values, paths, file formats of both programs.
file(GLOB SHARED_CORE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/shared/*.cpp)
add_library(shared_core STATIC ${SHARED_CORE_SOURCES})
target_include_directories(shared_core PUBLIC ${PROJECT_SOURCE_DIR})

# qb_editor_lib(<subsystem> [DEPS <subsystem>...]) -> quobix_<subsystem>
function(qb_editor_lib name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/editor/${name}/*.cpp)
    if(sources)
        add_library(quobix_${name} STATIC ${sources})
        set(scope PUBLIC)
    else()
        add_library(quobix_${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_link_libraries(quobix_${name} ${scope} shared_core)
    foreach(dep IN LISTS ARG_DEPS)
        target_link_libraries(quobix_${name} ${scope} quobix_${dep})
    endforeach()
endfunction()

qb_editor_lib(ui)
qb_editor_lib(scene DEPS ui)
qb_editor_lib(view DEPS scene)
qb_editor_lib(surfaces DEPS scene)
qb_editor_lib(lights DEPS scene view)
qb_editor_lib(modelling DEPS scene view)
qb_editor_lib(preview DEPS scene view surfaces)
qb_editor_lib(export DEPS scene view surfaces)
qb_editor_lib(mainwindow DEPS scene view surfaces lights modelling preview export)

set(QB_EDITOR_SUBSYSTEMS ui scene view surfaces lights modelling preview export mainwindow)
