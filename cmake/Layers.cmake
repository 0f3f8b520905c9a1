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
qb_editor_lib(surfaces DEPS scene view lights)
qb_editor_lib(lights DEPS scene view)
qb_editor_lib(modelling DEPS scene view)
qb_editor_lib(preview DEPS scene view surfaces lights)
qb_editor_lib(export DEPS scene view surfaces)
qb_editor_lib(mainwindow DEPS scene view surfaces lights modelling preview export)

set(QB_EDITOR_SUBSYSTEMS ui scene view surfaces lights modelling preview export mainwindow)

# game/play/: the game's rules, round, menu and files (no toolkit).
file(GLOB BOLTO_PLAY_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/play/*.cpp)
add_library(bolto_play STATIC ${BOLTO_PLAY_SOURCES})
target_link_libraries(bolto_play PUBLIC shared_core)

# Qt parts of the editor: editor/<subsystem>/qt/*.cpp form quobix_qt, editor/app/ the program.
if(NOT QB_LOGIC_ONLY)
    find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets OpenGL Test)
    file(GLOB QUOBIX_QT_SOURCES CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/editor/*/qt/*.cpp ${PROJECT_SOURCE_DIR}/editor/*/qt/*.h)
    if(QUOBIX_QT_SOURCES)
        add_library(quobix_qt STATIC ${QUOBIX_QT_SOURCES})
        set_target_properties(quobix_qt PROPERTIES AUTOMOC ON)
        target_link_libraries(quobix_qt PUBLIC quobix_mainwindow shared_render Qt6::Widgets Qt6::OpenGL)
    endif()
    file(GLOB QUOBIX_APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/editor/app/*.cpp)
    if(QUOBIX_APP_SOURCES AND QUOBIX_QT_SOURCES)
        # build/quobix/ is a complete program folder.
        set(QUOBIX_FOLDER ${CMAKE_BINARY_DIR}/quobix)
        add_executable(quobix ${QUOBIX_APP_SOURCES})
        set_target_properties(quobix PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUOBIX_FOLDER})
        target_link_libraries(quobix PRIVATE quobix_qt)
        add_custom_command(TARGET quobix POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E make_directory
                ${QUOBIX_FOLDER}/Objects ${QUOBIX_FOLDER}/Textures ${QUOBIX_FOLDER}/Materials)
    endif()
endif()

# shared/render/: the fixed-function device on OpenGL 3.3 core (no window toolkit).
if(NOT QB_LOGIC_ONLY)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
    file(GLOB SHARED_RENDER_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/shared/render/*.cpp)
    add_library(shared_render STATIC ${SHARED_RENDER_SOURCES})
    target_link_libraries(shared_render PUBLIC shared_core PkgConfig::EPOXY)
endif()

# tools/content/: make_content, the generator of the shipped content. Building quobix
# lays the editor's Objects/, Textures/ and Materials/ into build/quobix/, and every
# build lays the game's Objects/, Textures/, Materials/ and Data/ into build/bolto/,
# each whenever the tool changed or its stamp (the manifest of what it wrote) is missing.
if(NOT QB_LOGIC_ONLY)
    find_package(SDL2 REQUIRED CONFIG)
    file(GLOB CONTENT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/content/*.cpp)
    list(FILTER CONTENT_SOURCES EXCLUDE REGEX "/main\\.cpp$")
    add_library(content_core STATIC ${CONTENT_SOURCES})
    target_link_libraries(content_core PUBLIC quobix_scene quobix_modelling quobix_surfaces
        quobix_lights shared_core SDL2::SDL2)
    add_executable(make_content ${PROJECT_SOURCE_DIR}/tools/content/main.cpp)
    target_link_libraries(make_content PRIVATE content_core)
    if(TARGET quobix)
        add_custom_command(OUTPUT ${QUOBIX_FOLDER}/.make_content
            COMMAND make_content editor ${QUOBIX_FOLDER}
            DEPENDS make_content
            COMMENT "Laying the editor's content into ${QUOBIX_FOLDER}")
        add_custom_target(quobix_content DEPENDS ${QUOBIX_FOLDER}/.make_content)
        add_dependencies(quobix quobix_content)
    endif()
    # build/bolto/ is the game's program folder; the game program goes there as well.
    set(BOLTO_FOLDER ${CMAKE_BINARY_DIR}/bolto)
    add_custom_command(OUTPUT ${BOLTO_FOLDER}/.make_content
        COMMAND make_content game ${BOLTO_FOLDER}
        DEPENDS make_content
        COMMENT "Laying the game's content into ${BOLTO_FOLDER}")
    add_custom_target(bolto_content ALL DEPENDS ${BOLTO_FOLDER}/.make_content)
endif()

# game/runtime/: runtime objects and the game's device module over shared::Device, and
# the interfaces the game logic reaches the platform through (no toolkit).
file(GLOB BOLTO_RUNTIME_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/runtime/*.cpp)
add_library(bolto_runtime STATIC ${BOLTO_RUNTIME_SOURCES})
target_link_libraries(bolto_runtime PUBLIC shared_core)

# game/platform/: the game's SDL window, GL device, 2D drawing, input and message boxes.
if(NOT QB_LOGIC_ONLY)
    find_package(SDL2 REQUIRED CONFIG)
    find_package(SDL2_ttf REQUIRED CONFIG)
    pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
    file(GLOB BOLTO_PLATFORM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/platform/*.cpp)
    add_library(bolto_platform STATIC ${BOLTO_PLATFORM_SOURCES})
    target_link_libraries(bolto_platform PUBLIC bolto_runtime bolto_play shared_render SDL2::SDL2
        SDL2_ttf::SDL2_ttf PkgConfig::FONTCONFIG)
endif()

# game/app/: the menu loop and the round's wiring over the services (no toolkit) in
# bolto_app, and main.cpp, the bolto program, whose folder build/bolto/ is its program
# folder with the content beside it.
file(GLOB BOLTO_APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/app/*.cpp)
list(FILTER BOLTO_APP_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(bolto_app STATIC ${BOLTO_APP_SOURCES})
target_link_libraries(bolto_app PUBLIC bolto_play bolto_runtime)
if(NOT QB_LOGIC_ONLY)
    add_executable(bolto ${PROJECT_SOURCE_DIR}/game/app/main.cpp)
    set_target_properties(bolto PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bolto)
    target_link_libraries(bolto PRIVATE bolto_app bolto_platform)
    if(TARGET bolto_content)
        add_dependencies(bolto bolto_content)
    endif()
endif()
