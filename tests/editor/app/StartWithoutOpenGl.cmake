# cmake -DPROGRAM=<quobix> -P StartWithoutOpenGl.cmake
# The editor on a platform without a screen and without OpenGL: the start-up ends at
# once with exit code 1 and the DirectX message on standard error.

cmake_minimum_required(VERSION 3.25)

set(ENV{QT_QPA_PLATFORM} offscreen)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
execute_process(COMMAND ${PROGRAM} TIMEOUT 60
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

set(message "Quobix: There was an error while loading DirectX. You need DirectX 7 or higher. Wasn't able to init Quobix.")
string(FIND "${output}" "${message}" at)
if(NOT result EQUAL 1 OR at EQUAL -1)
    message(FATAL_ERROR "Expected exit code 1 and \"${message}\"; got ${result}:\n${output}")
endif()
