# Runs PROGRAM RUNS times (offscreen): each must end with exit code 1 and print exactly MESSAGE on
# stderr, and nothing else (no crash, no warning of Qt torn down under a running thread).
# Usage: cmake -DPROGRAM=... -DMESSAGE=... -DRUNS=20 -P exits_cleanly.cmake
set(ENV{QT_QPA_PLATFORM} offscreen)
foreach(run RANGE 1 ${RUNS})
    execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
    # Qt's note on a missing runtime folder is the environment's, not the program's.
    string(REGEX REPLACE "QStandardPaths: [^\n]*\n" "" err "${err}")
    if(NOT code STREQUAL "1" OR NOT err STREQUAL "${MESSAGE}\n")
        message(FATAL_ERROR "run ${run} of ${RUNS}: exit ${code}, stderr:\n${err}")
    endif()
endforeach()
message(STATUS "${RUNS} of ${RUNS} runs: exit code 1 and the message alone")
