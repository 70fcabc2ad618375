# Compiles a unit of the run-time library at build time, into the build
# directory (the built compiler's installation directory): copies SOURCE to
# DIR/<unit>.pas and runs "kvr -Cs -Bx" there for the system unit, "kvr -Bx
# <unit>.pas" for the others, which writes <UNIT>.KVR and assembles <UNIT>.OBJ.
#   cmake -DKVR=<compiler> -DSOURCE=<rtl/system.pas> -DDIR=<build dir> [-DUNIT=crt] -P build_system.cmake
# UNIT defaults to system; any other unit is compiled after the system unit.
# The copy is dated ten seconds back: a unit file counts as out of date when
# it is not newer than its source, and file stamps have a two-second grain.
foreach(v KVR SOURCE DIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "build_system.cmake: ${v} is not set")
  endif()
endforeach()
if(NOT DEFINED UNIT)
  set(UNIT system)
endif()
string(TOUPPER ${UNIT} NAME)
if(UNIT STREQUAL "system")
  set(ARGS -Cs -Bx)
else()
  set(ARGS -Bx ${UNIT}.pas)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${SOURCE} ${DIR}/${UNIT}.pas RESULT_VARIABLE rc)
string(TIMESTAMP now "%s" UTC)
math(EXPR back "${now} - 10")
if(rc EQUAL 0)
  execute_process(COMMAND touch -d @${back} ${DIR}/${UNIT}.pas RESULT_VARIABLE rc)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "build_system.cmake: cannot copy ${SOURCE} to ${DIR}/${UNIT}.pas")
endif()
file(REMOVE ${DIR}/${NAME}.KVR ${DIR}/${NAME}.OBJ)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env KVR=${DIR}/ --unset=COMSPEC ${KVR} ${ARGS}
  WORKING_DIRECTORY ${DIR}
  OUTPUT_FILE ${DIR}/${UNIT}.log ERROR_FILE ${DIR}/${UNIT}.log
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS ${DIR}/${NAME}.KVR OR NOT EXISTS ${DIR}/${NAME}.OBJ)
  file(READ ${DIR}/${UNIT}.log log)
  string(REGEX REPLACE "[^\n]*\r" "" log "${log}")  # the progress display
  file(REMOVE ${DIR}/${NAME}.KVR ${DIR}/${NAME}.OBJ)
  message(FATAL_ERROR "Compiling the ${UNIT} unit failed (exit code ${rc}):\n${log}")
endif()
