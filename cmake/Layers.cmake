# Libraries by layer. Toolkit-free logic never links Qt, SDL or OpenGL; only the
# *_qt / *_platform libraries and the programs do.

# shared/: records, rotation, text values, paths, file formats of both programs.
file(GLOB SHARED_CORE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/shared/*.cpp)
add_library(shared_core STATIC ${SHARED_CORE_SOURCES})
target_include_directories(shared_core PUBLIC ${PROJECT_SOURCE_DIR})

# editor/<subsystem>/: the editor's logic and form models.
file(GLOB_RECURSE QUOBIX_CORE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/editor/*.cpp)
list(FILTER QUOBIX_CORE_SOURCES EXCLUDE REGEX "/qt/|/editor/app/")
add_library(quobix_core STATIC ${QUOBIX_CORE_SOURCES})
target_link_libraries(quobix_core PUBLIC shared_core)
