# Runs pdbot on LEVEL at DIFFICULTY and requires it to clear the level; with PAD set it plays
# on a virtual gamepad.
set(padOption)
if(PAD)
  set(padOption --pad)
endif()
execute_process(COMMAND ${PDBOT} --game ${GAME} --level ${LEVEL} --difficulty ${DIFFICULTY} ${padOption}
                RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "^cleared level ${LEVEL} difficulty ${DIFFICULTY} in [0-9.]+ s, lives lost [0-9]+, score [0-9]+\n$")
  message(FATAL_ERROR "pdbot (exit ${result}): ${output}")
endif()
