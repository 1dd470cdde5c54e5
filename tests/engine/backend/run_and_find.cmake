# Runs COMMAND with ARGS after removing EXPECT_FILE; checks the exit code (EXPECT_CODE), that the
# output matches EXPECT_OUTPUT and that EXPECT_FILE exists afterwards.
file(REMOVE "${EXPECT_FILE}")
execute_process(COMMAND ${COMMAND} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT code EQUAL EXPECT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\n${all}")
endif()
if(NOT all MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "output does not match \"${EXPECT_OUTPUT}\":\n${all}")
endif()
if(NOT EXISTS "${EXPECT_FILE}")
  message(FATAL_ERROR "no file ${EXPECT_FILE}\n${all}")
endif()
