# Compiles the system unit at build time, into the build directory (the built
# compiler's installation directory): copies SOURCE to DIR/system.pas and runs
# "kvr -Cs -Bx" there, which writes SYSTEM.KVR and assembles SYSTEM.OBJ.
#   cmake -DKVR=<compiler> -DSOURCE=<rtl/system.pas> -DDIR=<build dir> -P build_system.cmake
# The copy is dated ten seconds back: a unit file counts as out of date when
# it is not newer than its source, and file stamps have a two-second grain.
foreach(v KVR SOURCE DIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "build_system.cmake: ${v} is not set")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${SOURCE} ${DIR}/system.pas RESULT_VARIABLE rc)
string(TIMESTAMP now "%s" UTC)
math(EXPR back "${now} - 10")
if(rc EQUAL 0)
  execute_process(COMMAND touch -d @${back} ${DIR}/system.pas RESULT_VARIABLE rc)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "build_system.cmake: cannot copy ${SOURCE} to ${DIR}/system.pas")
endif()
file(REMOVE ${DIR}/SYSTEM.KVR ${DIR}/SYSTEM.OBJ)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env KVR=${DIR}/ --unset=COMSPEC ${KVR} -Cs -Bx
  WORKING_DIRECTORY ${DIR}
  OUTPUT_FILE ${DIR}/system.log ERROR_FILE ${DIR}/system.log
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS ${DIR}/SYSTEM.KVR OR NOT EXISTS ${DIR}/SYSTEM.OBJ)
  file(READ ${DIR}/system.log log)
  string(REGEX REPLACE "[^\n]*\r" "" log "${log}")  # the progress display
  file(REMOVE ${DIR}/SYSTEM.KVR ${DIR}/SYSTEM.OBJ)
  message(FATAL_ERROR "Compiling the system unit failed (exit code ${rc}):\n${log}")
endif()
