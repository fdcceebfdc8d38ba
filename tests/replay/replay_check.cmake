# Plays LEVEL with the KEYS script in pdsnap and compares the per-frame digest with GOLDEN.
# Optional: FRAMES (from the script's "# N frames" line, else 600), DIFFICULTY (as the
# settings leave it), DIGEST_EVERY (every frame),
# END_STATE, the screen state the replay must end in (14: the stage is complete), and NO_DRAW
# to run without drawing (full speed; nothing but the digest is written).
if(NOT FRAMES)
  # A recorded run ends its script with "# N frames": read here, so a renewed script needs no
  # new configure.
  file(STRINGS ${KEYS} lastLine REGEX "^# [0-9]+ frames")
  string(REGEX MATCH "[0-9]+" FRAMES "${lastLine}")
endif()
if(NOT FRAMES)
  set(FRAMES 600)
endif()
if(NOT DIGEST_EVERY)
  set(DIGEST_EVERY 1)
endif()
set(extra)
if(DIFFICULTY)
  list(APPEND extra --difficulty ${DIFFICULTY})
endif()
if(NO_DRAW)
  list(APPEND extra --no-draw)
else()
  list(APPEND extra --out ${OUT})
endif()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${PDSNAP} --game ${GAME} --state 11 --level ${LEVEL} --seed 1 --frames ${FRAMES} ${extra}
          --keys ${KEYS} --digest ${OUT}/digest.txt --digest-every ${DIGEST_EVERY}
  RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pdsnap failed: ${result}")
endif()
if(END_STATE AND NOT output MATCHES "state ${END_STATE}\n")
  message(FATAL_ERROR "replay: the game ended in ${output}, not in state ${END_STATE}")
endif()
file(STRINGS ${GOLDEN} expected)
file(STRINGS ${OUT}/digest.txt actual)
list(LENGTH expected expectedCount)
list(LENGTH actual actualCount)
if(NOT expectedCount EQUAL actualCount)
  message(FATAL_ERROR "replay: ${actualCount} frames, the golden file has ${expectedCount}")
endif()
math(EXPR last "${expectedCount} - 1")
foreach(i RANGE ${last})
  list(GET expected ${i} e)
  list(GET actual ${i} a)
  if(NOT e STREQUAL a)
    message(FATAL_ERROR "replay differs from frame ${i} on (${OUT}/digest.txt):\n  expected: ${e}\n  actual:   ${a}")
  endif()
endforeach()
