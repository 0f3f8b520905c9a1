# Libraries by layer. Toolkit-free logic never links Qt, SDL or OpenGL; only the
# *_qt / *_platform libraries, shared/render/gl, the content tool and the programs do.
# Every library is declared with its folder, the layers it may use and the toolkits of
# its LINK targets (QT: Qt); the layering test (cmake/CheckLayers.cmake) fails when a
# file includes a header from a folder, or a toolkit's header, that its layer did not
# declare. shared/ uses nothing of editor/ or game/. The game adds its layers the same
# way, e.g.
#   qb_library(bolto_runtime FOLDER game/runtime DEPS shared_core)
#   qb_library(bolto_play FOLDER game/play DEPS bolto_runtime)
#   qb_library(bolto_platform FOLDER game/platform DEPS bolto_play shared_render_gl LINK SDL2::SDL2)
#   qb_layer(bolto FOLDER game/app DEPS bolto_platform TOOLKITS SDL)

include(${CMAKE_CURRENT_LIST_DIR}/LayerFunctions.cmake)

# qb_editor_lib(<subsystem> [DEPS <subsystem>...]) -> quobix_<subsystem> from editor/<subsystem>/.
function(qb_editor_lib name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    list(TRANSFORM ARG_DEPS PREPEND quobix_)
    qb_library(quobix_${name} FOLDER editor/${name} DEPS shared_core ${ARG_DEPS})
endfunction()

# qb_editor_qt(<subsystem> [DEPS <layer>...] [LINK ...]) -> quobix_<subsystem>_qt from
# editor/<subsystem>/qt/: the subsystem's widgets over the Qt base and its own logic.
function(qb_editor_qt name)
    cmake_parse_arguments(ARG "" "" "DEPS;LINK" ${ARGN})
    qb_library(quobix_${name}_qt FOLDER editor/${name}/qt QT
        DEPS quobix_ui_qt quobix_${name} ${ARG_DEPS} LINK ${ARG_LINK})
endfunction()

# shared/, the code of both programs in layers: math (records, vectors, matrices,
# rotation, rounded constants, colour, tables), text (the text value form, the code
# page), files (paths, writing sets of files safely, the journal, syncs, termination
# signals), formats (object, list, level and setting files, bitmap reading), rules (the
# game's map rules, which the level files follow) and render (the device interface
# and its state, no toolkit).
qb_library(shared_math FOLDER shared/math)
qb_library(shared_text FOLDER shared/text)
qb_library(shared_files FOLDER shared/files DEPS shared_text)
qb_library(shared_rules FOLDER shared/rules DEPS shared_math shared_text)
qb_library(shared_formats FOLDER shared/formats DEPS shared_math shared_text shared_files
    shared_rules)
qb_library(shared_render FOLDER shared/render DEPS shared_math shared_formats)
qb_group(shared_core DEPS shared_math shared_text shared_files shared_formats shared_rules
    shared_render)

qb_editor_lib(ui)
qb_editor_lib(scene DEPS ui)
qb_editor_lib(view DEPS scene)
qb_editor_lib(lights DEPS scene view)
qb_editor_lib(surfaces DEPS scene view lights)
qb_editor_lib(modelling DEPS scene view surfaces)
qb_editor_lib(preview DEPS scene view surfaces lights)
qb_editor_lib(export DEPS ui scene view surfaces)
qb_editor_lib(mainwindow DEPS scene view surfaces lights modelling preview export)

set(QB_EDITOR_SUBSYSTEMS ui scene view surfaces lights modelling preview export mainwindow)

# game/runtime/: runtime objects and the game's device module over shared::Device, and
# the interfaces the game logic reaches the platform through.
qb_library(bolto_runtime FOLDER game/runtime DEPS shared_core)

# game/play/: the game's rules, the round over the runtime objects, menu, highscore
# and settings files (no toolkit).
qb_library(bolto_play FOLDER game/play DEPS bolto_runtime shared_core)

if(NOT QB_LOGIC_ONLY)
    find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets OpenGL Test)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
    find_package(SDL2 REQUIRED CONFIG)

    # shared/render/gl/: the fixed-function device on OpenGL 3.3 core (no window toolkit).
    qb_library(shared_render_gl FOLDER shared/render/gl DEPS shared_render LINK PkgConfig::EPOXY)

    # The Qt side of the editor, layered like the logic: editor/ui/qt is the base (the
    # Ui service, byte and name conversions, the form host, locale numbers, the image
    # canvas, dialog parts); each subsystem's widgets use only it and their own logic;
    # editor/mainwindow/qt alone combines them.
    qb_library(quobix_ui_qt FOLDER editor/ui/qt QT DEPS quobix_ui quobix_view LINK Qt6::Widgets)
    qb_editor_qt(lights)
    qb_editor_qt(surfaces)
    qb_editor_qt(modelling)
    qb_editor_qt(preview DEPS shared_render_gl LINK Qt6::OpenGL)
    qb_editor_qt(export)
    qb_editor_qt(mainwindow DEPS quobix_lights_qt quobix_surfaces_qt quobix_modelling_qt
        quobix_preview_qt quobix_export_qt)

    # editor/app/: the program; build/quobix/ is a complete program folder.
    set(QUOBIX_FOLDER ${CMAKE_BINARY_DIR}/quobix)
    file(GLOB QUOBIX_APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/editor/app/*.cpp)
    add_executable(quobix ${QUOBIX_APP_SOURCES})
    set_target_properties(quobix PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUOBIX_FOLDER})
    target_link_libraries(quobix PRIVATE quobix_mainwindow_qt)
    qb_layer(quobix FOLDER editor/app DEPS quobix_mainwindow_qt TOOLKITS Qt)
    add_custom_command(TARGET quobix POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory
            ${QUOBIX_FOLDER}/Objects ${QUOBIX_FOLDER}/Textures ${QUOBIX_FOLDER}/Materials)

    # tools/screenshots/: the user guide's pictures of the editor (./run screenshots).
    add_executable(quobix_screenshots ${PROJECT_SOURCE_DIR}/tools/screenshots/main.cpp)
    target_link_libraries(quobix_screenshots PRIVATE quobix_mainwindow_qt Qt6::Test)
    qb_layer(quobix_screenshots FOLDER tools/screenshots DEPS quobix_mainwindow_qt TOOLKITS Qt)

    # tools/content/: make_content, the generator of the shipped content. Building quobix
    # lays the editor's Objects/, Textures/ and Materials/ into build/quobix/, and every
    # build lays the game's Objects/, Textures/, Materials/ and Data/ into build/bolto/,
    # each whenever the tool changed or its stamp (the manifest of what it wrote) is missing.
    qb_library(content_core FOLDER tools/content EXCLUDE "/main\\.cpp$"
        DEPS quobix_scene quobix_modelling quobix_surfaces quobix_lights quobix_export shared_core
        LINK SDL2::SDL2)
    add_executable(make_content ${PROJECT_SOURCE_DIR}/tools/content/main.cpp)
    target_link_libraries(make_content PRIVATE content_core)
    add_custom_command(OUTPUT ${QUOBIX_FOLDER}/.make_content
        COMMAND make_content editor ${QUOBIX_FOLDER}
        DEPENDS make_content
        COMMENT "Laying the editor's content into ${QUOBIX_FOLDER}")
    add_custom_target(quobix_content DEPENDS ${QUOBIX_FOLDER}/.make_content)
    add_dependencies(quobix quobix_content)

    # Every build lays the game's Objects/, Textures/, Materials/ and Data/ into
    # build/bolto/, the game's program folder, whenever the tool changed or its stamp is
    # missing; the game program goes there as well.
    set(BOLTO_FOLDER ${CMAKE_BINARY_DIR}/bolto)
    add_custom_command(OUTPUT ${BOLTO_FOLDER}/.make_content
        COMMAND make_content game ${BOLTO_FOLDER}
        DEPENDS make_content
        COMMENT "Laying the game's content into ${BOLTO_FOLDER}")
    add_custom_target(bolto_content ALL DEPENDS ${BOLTO_FOLDER}/.make_content)
endif()

# The rest of the game: game/menu/ the full-screen menu loop over the services (no
# toolkit); game/platform/ the SDL window, GL device, 2D drawing, input, message boxes
# and the start screen; game/app/ the program.
qb_library(bolto_menu FOLDER game/menu DEPS bolto_play)
if(NOT QB_LOGIC_ONLY)
    find_package(SDL2_ttf REQUIRED CONFIG)
    pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
    qb_library(bolto_platform FOLDER game/platform DEPS bolto_play shared_render_gl
        LINK SDL2::SDL2 SDL2_ttf::SDL2_ttf PkgConfig::FONTCONFIG PkgConfig::EPOXY)
    add_executable(bolto ${PROJECT_SOURCE_DIR}/game/app/main.cpp)
    set_target_properties(bolto PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BOLTO_FOLDER})
    target_link_libraries(bolto PRIVATE bolto_menu bolto_platform)
    qb_layer(bolto FOLDER game/app DEPS bolto_menu bolto_platform TOOLKITS SDL)
    add_dependencies(bolto bolto_content)
endif()

qb_write_layers(${CMAKE_BINARY_DIR}/Layers.generated.cmake)
