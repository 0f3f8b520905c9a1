# The layer declarations behind cmake/Layers.cmake: qb_layer records a layer's folders,
# what it may include and the toolkits it may use, qb_library makes a library that is a
# layer, qb_write_layers writes the declared layers for cmake/CheckLayers.cmake. Usable
# from a script too.

# The toolkits: for each, the angle includes that are its headers and the link targets
# that bring it. A layer that declares none is toolkit-free. SDL_ttf comes before SDL,
# whose pattern its headers match as well.
set(QB_TOOLKITS Qt SDL_ttf SDL OpenGL fontconfig FreeType glm X11 Wayland Vulkan)
set(QB_TOOLKIT_Qt_INCLUDES "^Qt[A-Za-z0-9]*/|^Q[A-Za-z0-9_]*$")
set(QB_TOOLKIT_Qt_LINKS "^Qt[56]?::")
set(QB_TOOLKIT_SDL_ttf_INCLUDES "^(SDL2/)?SDL_ttf\\.h$")
set(QB_TOOLKIT_SDL_ttf_LINKS "^SDL2_ttf::")
set(QB_TOOLKIT_SDL_INCLUDES "^SDL[0-9]*/|^SDL[A-Za-z0-9_]*\\.h$")
set(QB_TOOLKIT_SDL_LINKS "^SDL2::")
set(QB_TOOLKIT_OpenGL_INCLUDES "^(epoxy|GL|GLES[0-9]*|EGL|KHR|glad)/")
set(QB_TOOLKIT_OpenGL_LINKS "^PkgConfig::EPOXY$|^OpenGL::")
set(QB_TOOLKIT_fontconfig_INCLUDES "^fontconfig/")
set(QB_TOOLKIT_fontconfig_LINKS "^PkgConfig::FONTCONFIG$|^Fontconfig::")
set(QB_TOOLKIT_FreeType_INCLUDES "^ft2build\\.h$|^freetype2?/")
set(QB_TOOLKIT_FreeType_LINKS "^Freetype::|^PkgConfig::FREETYPE")
set(QB_TOOLKIT_glm_INCLUDES "^glm/")
set(QB_TOOLKIT_glm_LINKS "^glm::")
set(QB_TOOLKIT_X11_INCLUDES "^X11/|^xcb/")
set(QB_TOOLKIT_X11_LINKS "^X11::")
set(QB_TOOLKIT_Wayland_INCLUDES "^wayland-")
set(QB_TOOLKIT_Wayland_LINKS "^PkgConfig::WAYLAND")
set(QB_TOOLKIT_Vulkan_INCLUDES "^vulkan/")
set(QB_TOOLKIT_Vulkan_LINKS "^Vulkan::")

# qb_link_toolkits(<var> <link target>...): the toolkits the link targets bring, in
# the order of QB_TOOLKITS; targets of no toolkit bring none.
function(qb_link_toolkits var)
    set(found "")
    foreach(toolkit IN LISTS QB_TOOLKITS)
        foreach(target IN LISTS ARGN)
            if(target MATCHES "${QB_TOOLKIT_${toolkit}_LINKS}")
                list(APPEND found ${toolkit})
                break()
            endif()
        endforeach()
    endforeach()
    set(${var} ${found} PARENT_SCOPE)
endfunction()

# qb_include_toolkit(<var> <angle include>): the toolkit whose header the include
# names, or "" for the C++ and system headers.
function(qb_include_toolkit var name)
    foreach(toolkit IN LISTS QB_TOOLKITS)
        if(name MATCHES "${QB_TOOLKIT_${toolkit}_INCLUDES}")
            set(${var} ${toolkit} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${var} "" PARENT_SCOPE)
endfunction()

# qb_layer(<name> FOLDER <dir>... [DEPS <layer>...] [TOOLKITS <toolkit>...]) (or GROUP
# instead of FOLDER, a layer of no folder of its own): records that the files in the
# folders (relative to the source root, not recursive) may include from their own
# folders and those of the DEPS layers and theirs, and the headers of the TOOLKITS (of
# QB_TOOLKITS; toolkits are not inherited from DEPS). DEPS must be declared before, so
# the layer graph has no cycles.
function(qb_layer name)
    cmake_parse_arguments(ARG "GROUP" "" "FOLDER;DEPS;TOOLKITS" ${ARGN})
    get_property(layers GLOBAL PROPERTY QB_LAYERS)
    if(NOT ARG_FOLDER AND NOT ARG_GROUP)
        message(FATAL_ERROR "qb_layer(${name}): no FOLDER")
    endif()
    if(name IN_LIST layers)
        message(FATAL_ERROR "qb_layer(${name}): declared twice")
    endif()
    set(reach ${ARG_FOLDER})
    foreach(dep IN LISTS ARG_DEPS)
        if(NOT dep IN_LIST layers)
            message(FATAL_ERROR "qb_layer(${name}): ${dep} is not a layer declared before it")
        endif()
        get_property(depReach GLOBAL PROPERTY QB_LAYER_${dep}_REACH)
        list(APPEND reach ${depReach})
    endforeach()
    list(REMOVE_DUPLICATES reach)
    foreach(toolkit IN LISTS ARG_TOOLKITS)
        if(NOT toolkit IN_LIST QB_TOOLKITS)
            message(FATAL_ERROR "qb_layer(${name}): ${toolkit} is not a toolkit (${QB_TOOLKITS})")
        endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY QB_LAYERS ${name})
    set_property(GLOBAL PROPERTY QB_LAYER_${name}_TOOLKITS ${ARG_TOOLKITS})
    set_property(GLOBAL PROPERTY QB_LAYER_${name}_DEPS ${ARG_DEPS})
    set_property(GLOBAL PROPERTY QB_LAYER_${name}_FOLDERS ${ARG_FOLDER})
    set_property(GLOBAL PROPERTY QB_LAYER_${name}_REACH ${reach})
endfunction()

# qb_group(<target> DEPS <layer>...): an interface library of no folder of its own that
# stands for its DEPS, for layers that use all of them.
function(qb_group name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    qb_layer(${name} GROUP DEPS ${ARG_DEPS})
endfunction()

# qb_library(<target> FOLDER <dir> [QT] [EXCLUDE <regex>...] [DEPS <layer>...]
#            [LINK <external target>...]): a static library of the folder's sources
# (an interface library while it has none), linking its DEPS and LINK targets, and
# declared as a layer that may use the toolkits of its LINK targets. QT turns on
# AUTOMOC, takes the headers in as well and allows Qt.
function(qb_library name)
    cmake_parse_arguments(ARG "QT" "FOLDER" "EXCLUDE;DEPS;LINK" ${ARGN})
    set(dir ${PROJECT_SOURCE_DIR}/${ARG_FOLDER})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    foreach(pattern IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    if(sources)
        if(ARG_QT)
            file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
            list(APPEND sources ${headers})
        endif()
        add_library(${name} STATIC ${sources})
        set(scope PUBLIC)
        if(ARG_QT)
            set_target_properties(${name} PROPERTIES AUTOMOC ON)
        endif()
    else()
        add_library(${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} ${scope} ${ARG_DEPS} ${ARG_LINK})
    qb_link_toolkits(toolkits ${ARG_LINK})
    if(ARG_QT AND NOT Qt IN_LIST toolkits)
        list(APPEND toolkits Qt)
    endif()
    qb_layer(${name} FOLDER ${ARG_FOLDER} DEPS ${ARG_DEPS} TOOLKITS ${toolkits})
endfunction()

# The declared layers, for the layering test: each layer's folders, the layers it
# declared, the folders it may include from (its own and those of every layer it
# depends on) and its toolkits.
function(qb_write_layers file)
    get_property(layers GLOBAL PROPERTY QB_LAYERS)
    set(text "# Generated by cmake/Layers.cmake: the declared layers.\n")
    string(APPEND text "set(QB_LAYERS \"${layers}\")\n")
    foreach(layer IN LISTS layers)
        get_property(folders GLOBAL PROPERTY QB_LAYER_${layer}_FOLDERS)
        get_property(reach GLOBAL PROPERTY QB_LAYER_${layer}_REACH)
        get_property(toolkits GLOBAL PROPERTY QB_LAYER_${layer}_TOOLKITS)
        get_property(deps GLOBAL PROPERTY QB_LAYER_${layer}_DEPS)
        string(APPEND text "set(QB_LAYER_${layer}_FOLDERS \"${folders}\")\n")
        string(APPEND text "set(QB_LAYER_${layer}_DEPS \"${deps}\")\n")
        string(APPEND text "set(QB_LAYER_${layer}_REACH \"${reach}\")\n")
        string(APPEND text "set(QB_LAYER_${layer}_TOOLKITS \"${toolkits}\")\n")
    endforeach()
    file(WRITE ${file} "${text}")
endfunction()
